// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/FileStatus.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Replacing a file atomically: the new bytes go to a temporary file beside it, flushed, then
// renamed over the old one, whose permissions it keeps. The temporary file is named after the
// file it replaces, so that what a killed save left is found and removed by the next save of
// that file.
namespace atomicfile {

FileStatus replace(const QString& path, const QByteArray& bytes);

// The name under which the process `processId` makes the new copy of `path`, beside it.
QString temporaryPath(const QString& path, qint64 processId);

// The steps of a replace that a power cut or another process could otherwise undo.
enum class Step {
    TemporaryNamed, // the flushed copy stands under its temporary name, not yet renamed
    Renamed,        // the copy has taken the file's name
    FolderFlushed,  // the rename itself is on the disk
};
// Called after each step, with the temporary name; for tests that must see a step happen or
// act between two. None by default.
void watchSteps(std::function<void(Step, const QString& temporary)> watcher);
// Called with each descriptor just flushed to the disk, for tests that must see what was.
void watchFlushes(std::function<void(int fd)> watcher);

} // namespace atomicfile
