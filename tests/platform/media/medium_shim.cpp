// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for a network file system this kernel cannot mount, loaded with LD_PRELOAD into a
// process of the media tests: files under $MEDIUM_SHIM_ROOT answer some calls as that file
// system does, by its documentation.
//   MEDIUM_SHIM=nfs   flock() is emulated with byte-range locks over the whole file, so an
//                     exclusive one needs a descriptor open for writing: EBADF otherwise
//                     (flock(2), "NFS details"). No unnamed files (O_TMPFILE: EOPNOTSUPP).
//   MEDIUM_SHIM=cifs  flock() becomes a mandatory byte-range lock of the whole file: while a
//                     descriptor holds it, reading or writing the file through any other
//                     descriptor fails with EACCES (flock(2), "CIFS details"). No unnamed files.
// Folders are locked by the kernel itself on both, as on any file system, and so go through.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

enum class Medium { None, Nfs, Cifs };

Medium medium() {
    const char* name = std::getenv("MEDIUM_SHIM");
    if (name == nullptr) {
        return Medium::None;
    }
    if (std::strcmp(name, "nfs") == 0) {
        return Medium::Nfs;
    }
    return std::strcmp(name, "cifs") == 0 ? Medium::Cifs : Medium::None;
}

bool isUnderRoot(const char* path) {
    const char* root = std::getenv("MEDIUM_SHIM_ROOT");
    char resolved[PATH_MAX];
    if (root == nullptr || path == nullptr || ::realpath(path, resolved) == nullptr) {
        return false;
    }
    return std::strncmp(resolved, root, std::strlen(root)) == 0;
}

// A regular file on the medium, open as `fd`: its device and inode.
bool mediumFile(int fd, struct stat& file) {
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    return ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && isUnderRoot(path);
}

// The mandatory locks this process holds: the file, and the descriptor that holds it.
struct MandatoryLock {
    dev_t device;
    ino_t inode;
    int fd;
};
std::mutex mandatoryMutex;
std::vector<MandatoryLock> mandatoryLocks;

bool barredByMandatoryLock(int fd) {
    if (medium() != Medium::Cifs) {
        return false;
    }
    struct stat file {};
    if (!mediumFile(fd, file)) {
        return false;
    }
    const std::lock_guard<std::mutex> guard(mandatoryMutex);
    for (const MandatoryLock& lock : mandatoryLocks) {
        if (lock.device == file.st_dev && lock.inode == file.st_ino && lock.fd != fd) {
            return true;
        }
    }
    return false;
}

// EACCES for a read or write through a descriptor that does not hold the file's mandatory lock.
bool refusedByMandatoryLock(int fd) {
    if (!barredByMandatoryLock(fd)) {
        return false;
    }
    errno = EACCES;
    return true;
}

bool makesFile(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// Neither file system makes unnamed files: EOPNOTSUPP.
int openOnMedium(const char* name, const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE && medium() != Medium::None && isUnderRoot(path)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = next<int (*)(const char*, int, ...)>(name);
    return real(path, flags, mode);
}

} // namespace

extern "C" {

int flock(int fd, int operation) {
    static const auto real = next<int (*)(int, int)>("flock");
    struct stat file {};
    if (medium() == Medium::None || !mediumFile(fd, file)) {
        return real(fd, operation);
    }
    if (medium() == Medium::Nfs) {
        const int mode = ::fcntl(fd, F_GETFL) & O_ACCMODE;
        if ((operation & LOCK_EX) != 0 && mode == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        return real(fd, operation);
    }
    const int result = real(fd, operation);
    if (result == 0) {
        const std::lock_guard<std::mutex> guard(mandatoryMutex);
        if ((operation & LOCK_UN) != 0) {
            std::erase_if(mandatoryLocks,
                          [fd](const MandatoryLock& lock) { return lock.fd == fd; });
        } else {
            mandatoryLocks.push_back({file.st_dev, file.st_ino, fd});
        }
    }
    return result;
}

int close(int fd) {
    static const auto real = next<int (*)(int)>("close");
    {
        const std::lock_guard<std::mutex> guard(mandatoryMutex);
        std::erase_if(mandatoryLocks, [fd](const MandatoryLock& lock) { return lock.fd == fd; });
    }
    return real(fd);
}

ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return refusedByMandatoryLock(fd) ? -1 : real(fd, buffer, count);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    return refusedByMandatoryLock(fd) ? -1 : real(fd, buffer, count, offset);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return refusedByMandatoryLock(fd) ? -1 : real(fd, buffer, count, offset);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return refusedByMandatoryLock(fd) ? -1 : real(fd, buffer, count);
}

// open and open64 take a mode only when they may make a file.
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = makesFile(flags) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openOnMedium("open64", path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = makesFile(flags) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openOnMedium("open", path, flags, mode);
}

} // extern "C"
