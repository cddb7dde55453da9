// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/AtomicFile.h"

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

XlsError failure(const QString& step, int error) {
    return xlsError(XlsError::Kind::CannotWrite,
                    step + QStringLiteral(": ") +
                        QString::fromStdString(std::generic_category().message(error)));
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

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
    const Descriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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

XlsStatus writeAll(int fd, const QByteArray& bytes) {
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

    XlsStatus run() {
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
    XlsStatus fill() {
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

    XlsStatus renameOver() {
        if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
            return failure(QStringLiteral("rename"), errno);
        }
        m_named = false;
        // The rename itself is on the disk once the folder is.
        const Descriptor folder(::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.fd() >= 0) {
            ::fsync(folder.fd());
        }
        return {};
    }

    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary;
    const QByteArray& m_bytes;
    Descriptor m_file;
    bool m_named = false; // the temporary name exists and is ours to remove on failure
};

} // namespace

QString temporaryPath(const QString& path, qint64 processId) {
    return path + kInfix + QString::number(processId) + kSuffix;
}

XlsStatus replace(const QString& path, const QByteArray& bytes) {
    const QFileInfo target = finalTarget(path);
    if (target.isDir()) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("a folder: ") + path);
    }
    if (target.exists() && !target.isWritable()) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("not writable: ") + path);
    }
    removeLeftovers(target);
    Replacement replacement(target, bytes);
    return replacement.run();
}

} // namespace atomicfile
