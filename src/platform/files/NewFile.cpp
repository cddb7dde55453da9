// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Creates a file under a free name and removes one again, on media that differ in what they allow.
// Creation falls back from an unnamed file to a named one, and a failed fill there is undone by
// the same removal helpers callers use. The helpers pass failures along in errno, so no other call
// may come between a failing step and its check.
FileDescriptor makeNewFile(const QByteArray& name, mode_t mode,
                           const std::function<bool(int fd)>& fill) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    FileDescriptor file(::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (file.isOpen()) {
        if (!fill(file.fd())) {
            return FileDescriptor();
        }
        // An unnamed file has no path to link from, so its /proc entry stands in, followed as a
        // link.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            return file;
        }
        if (errno == EEXIST) {
            return FileDescriptor();
        }
        // Unnamed files but no links (a file system that refuses them): made again, named.
        file.reset();
    }
    // `fill` may run a second time here, on a new empty file, so it must not count on running
    // once.
    file.reset(::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!file.isOpen()) {
        return FileDescriptor();
    }
    if (!fill(file.fd())) {
        // The removal and the close may overwrite the errno that `fill` left.
        const int error = errno;
        removeIfStillNamed(file, name);
        errno = error;
        return FileDescriptor();
    }
    return file;
}

void removeIfStillNamed(FileDescriptor& file, const QByteArray& path) {
    if (file.isOpen() && isStillNamed(file.fd(), path)) {
        removeClosingIfBusy(path, file);
    }
    file.reset();
}

bool removeClosingIfBusy(const QByteArray& path, FileDescriptor& file) {
    if (::unlink(path.constData()) == 0) {
        return true;
    }
    if (errno != EBUSY || !file.isOpen()) {
        return false;
    }
    // Closing also drops a flock held through this descriptor alone, so the retries run unguarded.
    file.reset();
    return retryWhileBusy([&path] { return ::unlink(path.constData()); });
}

bool retryWhileBusy(const std::function<int()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (step() == 0) {
            return true;
        }
        // Checked after the step, so even a late start gets one try.
        if (errno != EBUSY || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
