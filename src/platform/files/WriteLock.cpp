// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/WriteLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace {

// The replies of a medium that cannot lock, as the manual pages of flock and of the network
// file systems give them.
bool mediumCannotLock(int error) {
    return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ||
           error == EINVAL;
}

} // namespace

std::optional<WriteLock> WriteLock::acquire(const QString& path,
                                            std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    // flock, not fcntl: office programs take fcntl locks on what they open, and the two kinds do
    // not meet. The folder is the one the new copy goes to: the linked file's, through links.
    FileDescriptor folder(
        ::open(QFile::encodeName(QFileInfo(fileNamedBy(path)).absolutePath()).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        return std::nullopt;
    }
    for (;;) {
        if (::flock(folder.fd(), LOCK_EX | LOCK_NB) == 0) {
            return WriteLock(std::move(folder), true);
        }
        if (mediumCannotLock(errno)) {
            return WriteLock(std::move(folder), false);
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
            return std::nullopt;
        }
        // A save takes milliseconds: a short nap costs less than waking on every change.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
