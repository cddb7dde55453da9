// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/AtomicFile.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/NewFile.h"
#include "platform/files/WriteAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicfile {
namespace {

const QString kInfix = QStringLiteral(".save-");
const QString kSuffix = QStringLiteral(".tmp");

std::function<void(Step, const QString&)>& stepWatcher() {
    static std::function<void(Step, const QString&)> watcher;
    return watcher;
}

std::function<void(int)>& flushWatcher() {
    static std::function<void(int)> watcher;
    return watcher;
}

// fsync, and the descriptor shown to the watcher when it is on the disk.
bool flushed(int fd) {
    if (::fsync(fd) != 0) {
        return false;
    }
    if (flushWatcher()) {
        flushWatcher()(fd);
    }
    return true;
}

void passed(Step step, const QByteArray& temporary) {
    if (stepWatcher()) {
        stepWatcher()(step, QFile::decodeName(temporary));
    }
}

FileStatus failure(const QString& step, int error) {
    return FileStatus::failed(step + QStringLiteral(": ") +
                              QString::fromStdString(std::generic_category().message(error)));
}

// A save through a symbolic link replaces the file it names, not the link.
QFileInfo finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? QFileInfo(path) : info;
}

// "vehicule.xls.save-1234.tmp" for "vehicule.xls": the file's own name, then the process number.
bool isTemporaryNameOf(const QString& candidate, const QString& name) {
    const qsizetype digitsFrom = name.size() + kInfix.size();
    const qsizetype digitsTo = candidate.size() - kSuffix.size();
    if (digitsTo <= digitsFrom || !candidate.startsWith(name + kInfix) ||
        !candidate.endsWith(kSuffix)) {
        return false;
    }
    return std::all_of(candidate.begin() + digitsFrom, candidate.begin() + digitsTo,
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// A save under way holds a lock on its temporary file until the rename is done; a killed one
// holds none. Only a plain file of this user that nobody holds is taken for a leftover.
void removeIfLeftover(const QByteArray& path) {
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid()) {
        return;
    }
    FileDescriptor file(::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.isOpen() && ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
        removeIfStillNamed(file, path);
    }
}

void removeLeftovers(const QFileInfo& target) {
    const QDir folder = target.absoluteDir();
    const QString name = target.fileName();
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (isTemporaryNameOf(entry, name)) {
            removeIfLeftover(QFile::encodeName(folder.filePath(entry)));
        }
    }
}

FileStatus writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure(QStringLiteral("write"), errno);
        }
        at += written;
        left -= written;
    }
    return {};
}

// The new copy takes the old file's permissions and, where this user may give it, its group.
void keepPermissions(int fd, const QByteArray& target) {
    struct stat old {};
    if (::stat(target.constData(), &old) != 0) {
        return;
    }
    // Best effort, the group first: changing it may clear the set-group-ID bit that the mode
    // then restores; a group this user is not in leaves the user's own.
    [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    [[maybe_unused]] const int moded = ::fchmod(fd, old.st_mode & 07777);
}

class Replacement {
public:
    Replacement(const QFileInfo& target, const QByteArray& bytes)
        : m_target(QFile::encodeName(target.absoluteFilePath())),
          m_folder(QFile::encodeName(target.absolutePath())),
          m_temporary(QFile::encodeName(temporaryPath(target.absoluteFilePath(), ::getpid()))),
          m_bytes(bytes) {}

    ~Replacement() {
        if (m_named) {
            removeClosingIfBusy(m_temporary, m_file);
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    FileStatus run() {
        m_file = makeNewFile(m_temporary, 0666, [this](int fd) { return fill(fd); });
        if (!m_file.isOpen()) {
            return m_failure.ok()
                       ? failure(QStringLiteral("create ") + QFile::decodeName(m_temporary), errno)
                       : m_failure;
        }
        m_named = true;
        return renameOver();
    }

private:
    bool fill(int fd) {
        // Held until the file is closed, after the rename: another save of the same file sees
        // that this one is under way.
        ::flock(fd, LOCK_EX | LOCK_NB);
        keepPermissions(fd, m_target);
        m_failure = writeAll(fd, m_bytes);
        if (m_failure.ok() && !flushed(fd)) {
            m_failure = failure(QStringLiteral("flush"), errno);
        }
        return m_failure.ok();
    }

    FileStatus renameOver() {
        passed(Step::TemporaryNamed, m_temporary);
        if (!renamed()) {
            return failure(QStringLiteral("rename"), errno);
        }
        m_named = false;
        m_file.reset();
        passed(Step::Renamed, m_temporary);
        // The rename itself is on the disk once the folder is: before that, a power cut can
        // bring the old file back.
        const FileDescriptor folder(
            ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.fd() >= 0 && flushed(folder.fd())) {
            passed(Step::FolderFlushed, m_temporary);
        }
        return {};
    }

    bool renamed() {
        if (::rename(m_temporary.constData(), m_target.constData()) == 0) {
            return true;
        }
        if (errno != EBUSY) {
            return false;
        }
        // SMB shares refuse to rename a file that is open, even here: the copy is closed first.
        m_file.reset();
        return retryWhileBusy(
            [this] { return ::rename(m_temporary.constData(), m_target.constData()); });
    }

    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary;
    const QByteArray& m_bytes;
    FileDescriptor m_file;
    FileStatus m_failure;
    bool m_named = false; // the temporary name exists and is ours to remove on failure
};

} // namespace

void watchSteps(std::function<void(Step, const QString&)> watcher) {
    stepWatcher() = std::move(watcher);
}

void watchFlushes(std::function<void(int)> watcher) {
    flushWatcher() = std::move(watcher);
}

QString temporaryPath(const QString& path, qint64 processId) {
    return path + kInfix + QString::number(processId) + kSuffix;
}

FileStatus replace(const QString& path, const QByteArray& bytes) {
    const QFileInfo target = finalTarget(path);
    if (target.isDir()) {
        return FileStatus::failed(QStringLiteral("a folder: ") + path);
    }
    // A file marked read-only stays as it is, though its folder would let a copy replace it.
    if (target.exists() && writeAccessOf(path) != WriteAccess::Writable) {
        return FileStatus::failed(QStringLiteral("cannot be replaced here: ") + path);
    }
    removeLeftovers(target);
    Replacement replacement(target, bytes);
    return replacement.run();
}

} // namespace atomicfile
