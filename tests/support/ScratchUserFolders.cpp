// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScratchUserFolders.h"

#include <QFile>

ScratchUserFolders::ScratchUserFolders() {
    if (!m_folder.isValid())
        qFatal("no scratch folder for the user's folders: %s", qPrintable(m_folder.errorString()));
    // The folders of the XDG base directory rules, which Qt and the libraries under it follow.
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const QString path = m_folder.filePath(QString::fromLatin1(variable).toLower());
        qputenv(variable, QFile::encodeName(path));
    }
}
