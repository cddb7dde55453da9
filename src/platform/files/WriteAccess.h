// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Whether this user may replace a file where it stands (a new copy made in its folder, then
// renamed over it), and if not, why: each reason asks something else of the user.
enum class WriteAccess {
    Writable,
    ReadOnlyMedium,   // a read-only mount: a locked card, a disc, a share offered for reading
    FileReadOnly,     // the file itself may not be written by this user
    FolderReadOnly,   // its folder takes no new file from this user
    OthersFileShared, // a shared folder (sticky) where only a file's owner may replace it
};

// Asks the system itself, with the rights this process acts with: it knows them better than the
// permission bits do (groups, access lists, a read-only mount). Through links, the file they name.
WriteAccess writeAccessOf(const QString& path);
