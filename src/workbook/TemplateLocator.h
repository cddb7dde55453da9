// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Finds the template "pournf.mod": in the working directory first, then beside the program,
// then in ../share/bresvane/ next to it (an installed program started from a desktop menu).
class TemplateLocator {
public:
    static inline const QString fileName = QStringLiteral("pournf.mod");

    TemplateLocator(QString workingFolder, QString executableFolder);

    // The template's path, or an empty text when there is none.
    QString locate() const;

private:
    QString m_workingFolder;
    QString m_executableFolder;
};
