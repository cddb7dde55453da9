// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/ProgramLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The constructor keeps the absolute search folders in their order, and locate tries the
// executable's folder before them, returning the first match. The disk is read at each locate
// call, so a program installed later is found.
ProgramLocator::ProgramLocator(QString executableFolder, QString searchPath)
    : m_executableFolder(std::move(executableFolder)) {
    for (const QString& folder : searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        // A relative entry (".", "bin") would search the current directory after all.
        if (QDir::isAbsolutePath(folder))
            m_searchFolders.append(folder);
    }
}

ProgramLocator ProgramLocator::forThisProcess() {
    return ProgramLocator(QCoreApplication::applicationDirPath(),
                          QString::fromLocal8Bit(qgetenv("PATH")));
}

QString ProgramLocator::locate(const QString& programName) const {
    QStringList folders;
    // An empty or relative folder is skipped here too, since QDir would resolve it against the
    // current directory.
    if (QDir::isAbsolutePath(m_executableFolder))
        folders.append(m_executableFolder);
    folders += m_searchFolders;
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), programName);
        // Folders can carry the executable permission as well, hence the isFile test.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return QString();
}
