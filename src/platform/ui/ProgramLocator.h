// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Finds a program to start: first in the folder of the running executable, then in the
// folders of the search path; never in the current working directory, where a planted
// program of the same name would run with the user's rights.
class ProgramLocator {
public:
    ProgramLocator(QString executableFolder, QString searchPath);

    // The running program's own folder and the PATH of its environment.
    static ProgramLocator forThisProcess();

    // The absolute path of an executable file of that name, or an empty text.
    QString locate(const QString& programName) const;

private:
    QString m_executableFolder;
    QStringList m_searchFolders;
};
