// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/DocumentLock.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/NewFile.h"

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
// file it left is stale. Removed on release, if the file under the lock's name still says it is
// ours: inode numbers tell nothing on some media (sshfs gives two links of a file two numbers).
class HeldLockFile {
public:
    HeldLockFile(QByteArray path, QByteArray line, FileDescriptor file)
        : m_path(std::move(path)), m_line(std::move(line)), m_file(std::move(file)) {}
    ~HeldLockFile() { release(); }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

    bool isHeld() const { return m_file.isOpen(); }

    void release() {
        if (!m_file.isOpen()) {
            return;
        }
        if (saysOurs()) {
            removeClosingIfBusy(m_path, m_file);
        }
        m_file.reset();
    }

private:
    bool saysOurs() const;

    QByteArray m_path;
    QByteArray m_line;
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

// Taken on our own lock files: it lasts as long as the file is open in this process. Where the
// medium keeps no such locks the file is made all the same; its line names this process, which
// tells a stale one too.
void lockOpenFile(int fd) {
    flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET; // from the start, to the end: the whole file
    [[maybe_unused]] const int locked = ::fcntl(fd, F_OFD_SETLK, &lock);
}

// Whether a process holds a lock on the open file: the check needs only read access, so a lock
// file of another user is checked as well as ours.
bool isLockedByAnyone(int fd) {
    flock probe{};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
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

// A lock of ours that nobody holds and whose process is gone; a lock of an office program is
// taken as live, since nothing tells whether its program still runs.
bool isStale(const LockOwner& owner, int fd) {
    if (!owner.isOurs()) {
        return false;
    }
    return owner.isThisProcess() || (!isLockedByAnyone(fd) && !owner.mayStillRun());
}

std::function<void()>& claimWatcher() {
    static std::function<void()> watcher;
    return watcher;
}

enum class Removal { Removed, Live, Refused }; // Live: another process holds it

// Removes a stale lock file, claimed first with a lock of its own, so that of two of our
// processes starting at once only one takes it over; one opened as it stood, the other sees a
// lock, or a name that no longer names the file it judged.
Removal removeStale(FileDescriptor& judged, const QByteArray& lockPath) {
    FileDescriptor claim(::open(lockPath.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    const bool writable = claim.isOpen();
    if (writable) {
        judged.reset(); // one descriptor open, for a medium that cannot remove an open file
    } else {
        // Another user's: a shared lock is all a descriptor for reading can take.
        claim = std::move(judged);
    }
    if (claimWatcher()) {
        claimWatcher()();
    }
    flock lock{};
    lock.l_type = writable ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(claim.fd(), F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
        return Removal::Live;
    }
    if (!isStillNamed(claim.fd(), lockPath)) {
        return Removal::Removed; // replaced meanwhile: looked at afresh
    }
    if (!removeClosingIfBusy(lockPath, claim)) {
        return Removal::Refused;
    }
    return Removal::Removed;
}

// Our lock line, locked, under the lock's name, which must be free.
FileDescriptor makeLockFile(const QByteArray& lockPath, const QByteArray& line) {
    return makeNewFile(lockPath, 0644, [&line](int fd) {
        lockOpenFile(fd);
        return writeLine(fd, line);
    });
}

} // namespace

QString DocumentLock::lockPathFor(const QString& document) {
    const QFileInfo info(document);
    return QDir(info.absolutePath()).filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

void DocumentLock::releaseAll() {
    heldLocks().releaseAll();
}

void DocumentLock::watchClaims(std::function<void()> watcher) {
    claimWatcher() = std::move(watcher);
}

QString DocumentLock::keyFor(const QString& document) {
    // Through links, the document itself: its lock file goes beside it, where office programs
    // look for it.
    return fileNamedBy(document);
}

DocumentLock DocumentLock::take(const QString& document) {
    const QString key = keyFor(document);
    DocumentLock lock;
    if (auto held = heldLocks().find(key)) {
        lock.m_state = State::Held;
        lock.m_held = std::move(held);
        return lock;
    }

    const QByteArray lockPath = QFile::encodeName(lockPathFor(key));
    const QByteArray line =
        LockOwner::thisProcess(QDateTime::currentDateTime(), QCoreApplication::applicationPid())
            .toLine();
    lock.m_state = State::Unavailable;
    // Another program's lock is read first, and ours made only where there is none. A few
    // rounds, as another program may make or remove its lock between two looks.
    for (int round = 0; round < 4; ++round) {
        FileDescriptor existing(::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (existing.isOpen()) {
            const QByteArray text = readLine(existing.fd());
            const std::optional<LockOwner> owner = LockOwner::fromLine(text.trimmed());
            const Removal removal = owner && isStale(*owner, existing.fd())
                                        ? removeStale(existing, lockPath)
                                        : Removal::Live;
            if (removal == Removal::Refused) {
                return lock; // a folder that lets nobody but its owner remove it: work on
            }
            if (removal == Removal::Live) {
                lock.m_state = State::HeldElsewhere;
                lock.m_holder = owner.value_or(LockOwner{});
                lock.m_holderKey = QFile::decodeName(lockPath) + u'\n' + QString::fromUtf8(text);
                return lock;
            }
            continue;
        }
        if (errno != ENOENT) {
            return lock;
        }
        FileDescriptor mine = makeLockFile(lockPath, line);
        if (mine.isOpen()) {
            lock.m_state = State::Held;
            lock.m_held = std::make_shared<HeldLockFile>(lockPath, line, std::move(mine));
            heldLocks().add(key, lock.m_held);
            return lock;
        }
        if (errno != EEXIST) {
            return lock; // a folder that takes no new file: a read-only medium
        }
    }
    return lock;
}

bool HeldLockFile::saysOurs() const {
    const FileDescriptor named(::open(m_path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    return named.isOpen() && readLine(named.fd()) == m_line;
}
