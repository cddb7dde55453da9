// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/AtomicFile.h"

#include "platform/files/FileDescriptor.h"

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
    const FileDescriptor file(
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.fd() < 0 || ::fstat(file.fd(), &opened) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || ::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    ::unlink(path.constData());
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
            ::unlink(m_temporary.constData());
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    FileStatus run() {
        // Unnamed until it is whole, where the system allows it: a save killed on the way then
        // leaves nothing behind.
        m_file.reset(::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (m_file.fd() >= 0) {
            if (const auto written = fill(); !written) {
                return written;
            }
            if (link()) {
                return renameOver();
            }
            m_file.reset();
        }
        m_file.reset(
            ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (m_file.fd() < 0) {
            return failure(QStringLiteral("create ") + QFile::decodeName(m_temporary), errno);
        }
        m_named = true;
        if (const auto written = fill(); !written) {
            return written;
        }
        return renameOver();
    }

private:
    FileStatus fill() {
        // Held until the file is closed, after the rename: another save of the same file sees
        // that this one is under way.
        ::flock(m_file.fd(), LOCK_EX | LOCK_NB);
        keepPermissions(m_file.fd(), m_target);
        if (const auto written = writeAll(m_file.fd(), m_bytes); !written) {
            return written;
        }
        if (::fsync(m_file.fd()) != 0) {
            return failure(QStringLiteral("flush"), errno);
        }
        return {};
    }

    bool link() {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.fd());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_temporary.constData(),
                     AT_SYMLINK_FOLLOW) != 0) {
            return false;
        }
        m_named = true;
        return true;
    }

    FileStatus renameOver() {
        passed(Step::TemporaryNamed, m_temporary);
        if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
            return failure(QStringLiteral("rename"), errno);
        }
        m_named = false;
        passed(Step::Renamed, m_temporary);
        // The rename itself is on the disk once the folder is: before that, a power cut can
        // bring the old file back.
        const FileDescriptor folder(
            ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.fd() >= 0 && ::fsync(folder.fd()) == 0) {
            passed(Step::FolderFlushed, m_temporary);
        }
        return {};
    }

    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary;
    const QByteArray& m_bytes;
    FileDescriptor m_file;
    bool m_named = false; // the temporary name exists and is ours to remove on failure
};

} // namespace

void watchSteps(std::function<void(Step, const QString&)> watcher) {
    stepWatcher() = std::move(watcher);
}

QString temporaryPath(const QString& path, qint64 processId) {
    return path + kInfix + QString::number(processId) + kSuffix;
}

FileStatus replace(const QString& path, const QByteArray& bytes) {
    const QFileInfo target = finalTarget(path);
    if (target.isDir()) {
        return FileStatus::failed(QStringLiteral("a folder: ") + path);
    }
    if (target.exists() && !target.isWritable()) {
        return FileStatus::failed(QStringLiteral("not writable: ") + path);
    }
    removeLeftovers(target);
    Replacement replacement(target, bytes);
    return replacement.run();
}

} // namespace atomicfile
