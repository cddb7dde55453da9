// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/WriteAccess.h"

#include "platform/files/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

WriteAccess writeAccessOf(const QString& path) {
    const QFileInfo info(fileNamedBy(path));
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct statvfs medium {};
    if (::statvfs(folder.constData(), &medium) == 0 && (medium.f_flag & ST_RDONLY) != 0) {
        return WriteAccess::ReadOnlyMedium;
    }
    if (::faccessat(AT_FDCWD, file.constData(), R_OK | W_OK, AT_EACCESS) != 0) {
        return errno == EROFS ? WriteAccess::ReadOnlyMedium : WriteAccess::FileReadOnly;
    }
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        return errno == EROFS ? WriteAccess::ReadOnlyMedium : WriteAccess::FolderReadOnly;
    }
    // In a folder with the sticky bit (/tmp, a family's or a firm's shared folder), a file may be
    // replaced or removed only by its owner, the folder's owner, or root.
    struct stat named {};
    struct stat holder {};
    const uid_t self = ::geteuid();
    if (::stat(file.constData(), &named) == 0 && ::stat(folder.constData(), &holder) == 0 &&
        (holder.st_mode & S_ISVTX) != 0 && self != 0 && named.st_uid != self &&
        holder.st_uid != self) {
        return WriteAccess::OthersFileShared;
    }
    return WriteAccess::Writable;
}
