// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/FileDescriptor.h"

#include <QByteArray>

#include <functional>
#include <sys/types.h>

// Makes a new file that no other process sees before it is whole: written while unnamed where
// the folder can hold such a file (O_TMPFILE), then linked under `name`; where the medium has
// neither unnamed files nor hard links (FAT and exFAT sticks, SMB and sshfs shares), created
// under `name` at once, exclusively, and written there. `fill` writes it (and may lock it); the
// name must be free: taken, the file is given up with errno EEXIST. The open file comes back,
// or nothing with errno saying why.
FileDescriptor makeNewFile(const QByteArray& name, mode_t mode,
                           const std::function<bool(int fd)>& fill);

// Removes `path` if it is still the file open as `file`, then closes it. The file stays open
// through the removal where the medium allows, so that a lock on it guards the name until the
// name is gone; a medium that cannot remove an open file (SMB) has it closed first.
void removeIfStillNamed(FileDescriptor& file, const QByteArray& path);

// Removes `path`; where the medium cannot remove an open file, closes `file` (the same file,
// open here) and tries again.
bool removeClosingIfBusy(const QByteArray& path, FileDescriptor& file);

// Calls `step` (a rename or a removal, 0 on success) again while it fails with EBUSY, for up to
// two seconds: a share that refuses it for an open file (SMB) lets go of a file a moment after
// its last descriptor is closed, and another program may be reading it.
bool retryWhileBusy(const std::function<int()>& step);
