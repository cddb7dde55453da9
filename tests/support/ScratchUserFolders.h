// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTemporaryDir>

// The user's own folders (settings, caches, data) moved into a scratch folder for a test run,
// before anything asks where they are: Qt's file dialog keeps its state among the settings, and
// a test run must neither change a developer's own settings nor read what an earlier run left.
class ScratchUserFolders {
public:
    ScratchUserFolders();
    ScratchUserFolders(const ScratchUserFolders&) = delete;
    ScratchUserFolders& operator=(const ScratchUserFolders&) = delete;

private:
    QTemporaryDir m_folder;
};
