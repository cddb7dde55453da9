// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundStreamBytes.h"

#include <cstring>

// Copies a range of the stream from its file sectors, or from the bytes held in memory when no
// sectors are listed.
void CompoundStreamBytes::copy(qsizetype at, qsizetype length, char* to) const {
    if (m_place.sectors.empty()) {
        std::memcpy(to, m_place.bytes.constData() + at, static_cast<std::size_t>(length));
    } else {
        m_sectors.copyRange(m_place.sectors, at, length, to);
    }
}
