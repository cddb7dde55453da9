// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/FrenchTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installFrenchTranslations(QCoreApplication& application) {
    // The programs' texts are French whatever the machine says, so Qt's own are too.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* translator = new QTranslator(&application);
    const bool loaded = translator->load(QStringLiteral("qtbase_fr"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return loaded;
}
