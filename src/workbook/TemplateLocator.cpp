// SPDX-License-Identifier: GPL-3.0-or-later

#include "workbook/TemplateLocator.h"

#include <QDir>
#include <QFileInfo>

TemplateLocator::TemplateLocator(QString workingFolder, QString executableFolder)
    : m_workingFolder(std::move(workingFolder)), m_executableFolder(std::move(executableFolder)) {}

// The first candidate that is a regular file wins, so a template in the working folder hides an
// installed one, and a directory of that name is passed over.
QString TemplateLocator::locate() const {
    QStringList candidates = {QDir(m_workingFolder).filePath(fileName)};
    if (!m_executableFolder.isEmpty()) {
        const QDir beside(m_executableFolder);
        // From /usr/bin the second path becomes /usr/share/bresvane/pournf.mod.
        candidates << beside.filePath(fileName)
                   << QDir::cleanPath(
                          beside.filePath(QStringLiteral("../share/bresvane/") + fileName));
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return QString();
}
