// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/DocumentLock.h"

#include "platform/files/FileDescriptor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <unistd.h>

// A lock file this process made and holds: an open-file-description lock on it lives exactly
// as long as the file is open here, so when this process dies, others see at once that the lock
// file it left is stale. Removed on release, if it is still the one under the lock's name.
class HeldLockFile {
public:
    HeldLockFile(QByteArray path, FileDescriptor file)
        : m_path(std::move(path)), m_file(std::move(file)) {}
    ~HeldLockFile() { release(); }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

    bool isHeld() const { return m_file.isOpen(); }

    void release() {
        if (!m_file.isOpen()) {
            return;
        }
        if (isStillNamed(m_file.fd(), m_path)) {
            ::unlink(m_path.constData());
        }
        m_file.reset();
    }

private:
    QByteArray m_path;
    FileDescriptor m_file;
};

namespace {

// The locks this process holds, by document; released when the program ends, whichever way it
// ends, so that no lock of a running program outlives it.
class HeldLocks {
public:
    ~HeldLocks() { releaseAll(); }

    std::shared_ptr<HeldLockFile> find(const QString& document) const {
        const auto found = m_byDocument.find(document);
        if (found == m_byDocument.end()) {
            return nullptr;
        }
        auto held = found->second.lock();
        return held && held->isHeld() ? held : nullptr;
    }
    void add(const QString& document, const std::shared_ptr<HeldLockFile>& held) {
        m_byDocument[document] = held;
    }
    void releaseAll() {
        for (auto& [document, weak] : m_byDocument) {
            if (const auto held = weak.lock()) {
                held->release();
            }
        }
        m_byDocument.clear();
    }

private:
    std::map<QString, std::weak_ptr<HeldLockFile>> m_byDocument;
};

HeldLocks& heldLocks() {
    static HeldLocks locks;
    return locks;
}

// Taken on our own lock files, and to claim a stale one: it fails while the process that holds
// the file lives.
bool lockOpenFile(int fd) {
    flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET; // from the start, to the end: the whole file
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

QByteArray readLine(int fd) {
    QByteArray line(4096, Qt::Uninitialized);
    const ssize_t read = ::pread(fd, line.data(), static_cast<std::size_t>(line.size()), 0);
    line.resize(read > 0 ? read : 0);
    return line;
}

bool writeLine(int fd, const QByteArray& line) {
    return ::write(fd, line.constData(), static_cast<std::size_t>(line.size())) == line.size();
}

// Our lock file, written and locked before it takes the lock's name, so that nobody ever reads
// it half-written or unlocked. Unnamed where the system allows it, else under a spare name.
class NewLockFile {
public:
    NewLockFile(const QByteArray& lockPath, const QByteArray& line)
        : m_spare(lockPath + '.' + QByteArray::number(::getpid()) + ".tmp") {
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(lockPath)).path());
        m_file.reset(::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644));
        if (!m_file.isOpen()) {
            m_file.reset(::open(m_spare.constData(),
                                O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0644));
            m_named = m_file.isOpen();
        }
        if (m_file.isOpen() && !(writeLine(m_file.fd(), line) && lockOpenFile(m_file.fd()))) {
            m_file.reset();
        }
    }
    ~NewLockFile() {
        if (m_named) {
            ::unlink(m_spare.constData());
        }
    }
    NewLockFile(const NewLockFile&) = delete;
    NewLockFile& operator=(const NewLockFile&) = delete;

    bool isReady() const { return m_file.isOpen(); }

    // Gives it the name `target`, which must be free; errno says why when it is not.
    bool placeAt(const QByteArray& target) {
        if (m_named) {
            return ::link(m_spare.constData(), target.constData()) == 0;
        }
        return ::linkat(AT_FDCWD, selfPath().constData(), AT_FDCWD, target.constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    }
    // Puts it over the file that stands at `target`.
    bool replace(const QByteArray& target) {
        if (!m_named) {
            if (::linkat(AT_FDCWD, selfPath().constData(), AT_FDCWD, m_spare.constData(),
                         AT_SYMLINK_FOLLOW) != 0) {
                return false;
            }
            m_named = true;
        }
        if (::rename(m_spare.constData(), target.constData()) != 0) {
            return false;
        }
        m_named = false;
        return true;
    }

    FileDescriptor take() { return std::move(m_file); }

private:
    QByteArray selfPath() const { return "/proc/self/fd/" + QByteArray::number(m_file.fd()); }

    QByteArray m_spare;
    FileDescriptor m_file;
    bool m_named = false;
};

} // namespace

QString DocumentLock::lockPathFor(const QString& document) {
    const QFileInfo info(document);
    return QDir(info.absolutePath()).filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

void DocumentLock::releaseAll() {
    heldLocks().releaseAll();
}

DocumentLock DocumentLock::take(const QString& document) {
    const QFileInfo info(document);
    const QString canonical = info.canonicalFilePath();
    const QString key = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    DocumentLock lock;
    if (auto held = heldLocks().find(key)) {
        lock.m_state = State::Held;
        lock.m_held = std::move(held);
        return lock;
    }

    const QByteArray lockPath = QFile::encodeName(lockPathFor(key));
    const LockOwner self =
        LockOwner::thisProcess(QDateTime::currentDateTime(), QCoreApplication::applicationPid());
    NewLockFile fresh(lockPath, self.toLine());
    lock.m_state = State::Unavailable;
    if (!fresh.isReady()) {
        return lock;
    }
    bool placed = fresh.placeAt(lockPath);
    if (!placed && errno == EEXIST) {
        FileDescriptor existing(::open(lockPath.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (!existing.isOpen()) {
            existing.reset(::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        }
        const QByteArray line = existing.isOpen() ? readLine(existing.fd()) : QByteArray();
        const std::optional<LockOwner> owner = LockOwner::fromLine(line.trimmed());
        // Ours, and nobody holds it: its process is gone. Claiming it first keeps two of our
        // processes from both taking it over.
        const bool stale = owner && owner->isOurs() && lockOpenFile(existing.fd()) &&
                           isStillNamed(existing.fd(), lockPath);
        if (stale) {
            placed = fresh.replace(lockPath);
        } else {
            lock.m_state = State::HeldElsewhere;
            lock.m_holder = owner.value_or(LockOwner{});
            lock.m_holderKey = QFile::decodeName(lockPath) + u'\n' + QString::fromUtf8(line);
            return lock;
        }
    }
    if (placed) {
        lock.m_state = State::Held;
        lock.m_held = std::make_shared<HeldLockFile>(lockPath, fresh.take());
        heldLocks().add(key, lock.m_held);
    }
    return lock;
}
