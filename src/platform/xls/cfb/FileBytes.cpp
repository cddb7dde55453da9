// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

// Copies a range from memory or from the open file and fills with zeros whatever is missing, so
// all `length` bytes of `to` are written.
void FileBytes::copy(qsizetype at, qsizetype length, char* to) const {
    // With a size of 1000, 512 bytes from 900 leave 100 present; from 1200, none.
    const qsizetype present = std::clamp<qsizetype>(m_size - at, 0, length);
    if (m_bytes != nullptr) {
        if (present > 0) {
            std::memcpy(to, m_bytes->constData() + at, static_cast<std::size_t>(present));
        }
    } else {
        qsizetype done = 0;
        // pread() may return less than asked, so it is repeated; 0 means the file now ends before
        // `m_size`.
        while (done < present) {
            const ssize_t got = ::pread(m_descriptor, to + done,
                                        static_cast<std::size_t>(present - done), at + done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                m_failed = true;
                break;
            }
            done += got;
        }
        std::memset(to + done, 0, static_cast<std::size_t>(present - done));
    }
    std::memset(to + present, 0, static_cast<std::size_t>(length - present));
}
