// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/FileDescriptor.h"

#include <QString>

#include <chrono>
#include <optional>

// One process's turn to read a file and replace it: an exclusive lock held from the read to the
// rename, so that the replaces of any number of processes follow one another and none writes
// back a stale copy of what another has just stored. The turn ends with the object.
//
// The lock is taken on the file's folder, not on the file: a waiting process then holds nothing
// open that a share refusing to replace an open file (SMB) would trip over, and no medium turns
// it into a lock on the file's bytes (CIFS) or refuses it for a descriptor opened for reading
// (NFS). Where the medium cannot lock at all, the turn is given unlocked, as saves went before.
class WriteLock {
public:
    // The turn for the file `path` names (through links), waiting up to `patience` for the
    // process that holds it; nothing when the folder cannot be opened or the wait runs out.
    static std::optional<WriteLock> acquire(const QString& path,
                                            std::chrono::milliseconds patience);

    // How long a save waits for another: saves take milliseconds, so only a holder that is
    // stuck, or a machine far beyond busy, keeps another waiting this long.
    static constexpr std::chrono::milliseconds patience{12000};

    // Whether the medium took the lock; false where it cannot lock.
    bool isLocked() const { return m_locked; }

private:
    WriteLock(FileDescriptor folder, bool locked) : m_folder(std::move(folder)), m_locked(locked) {}
    FileDescriptor m_folder;
    bool m_locked;
};
