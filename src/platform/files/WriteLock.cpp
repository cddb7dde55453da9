// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/WriteLock.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

std::optional<WriteLock> WriteLock::acquire(const QString& path,
                                            std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = Clock::now() + patience;
    // flock, not fcntl: office programs take fcntl locks on the documents they open, and the two
    // kinds do not meet, so a document open elsewhere can still be saved here.
    FileDescriptor file;
    for (;;) {
        if (!file.isOpen()) {
            file.reset(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
            if (!file.isOpen()) {
                return std::nullopt;
            }
        }
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
            if (isStillNamed(file.fd(), name)) {
                return WriteLock(std::move(file));
            }
            // Replaced while this process waited: the turn is taken on the new file.
            file.reset();
            continue;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
            return std::nullopt;
        }
        // A save takes milliseconds: a short nap costs less than waking on every change.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
