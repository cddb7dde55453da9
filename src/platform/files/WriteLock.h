// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/FileDescriptor.h"

#include <QString>

#include <chrono>
#include <optional>

// One process's turn to read a file and replace it: an exclusive lock held from the read to the
// rename, so that the replaces of any number of processes follow one another and none writes
// back a stale copy of what another has just stored. The turn ends with the object.
class WriteLock {
public:
    // The lock on the file `path` names now (through links), waiting up to `patience` for the
    // process that holds it; nothing when the file cannot be opened or the wait runs out.
    static std::optional<WriteLock> acquire(const QString& path,
                                            std::chrono::milliseconds patience);

private:
    explicit WriteLock(FileDescriptor file) : m_file(std::move(file)) {}
    FileDescriptor m_file;
};
