// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/WriteLock.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// Whether `fd` is still the file that `path` names: a replace renames a new file over the old
// one, so a lock taken on the old one after that guards nothing.
bool isStillNamed(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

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
