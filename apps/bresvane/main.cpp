// SPDX-License-Identifier: GPL-3.0-or-later

#include "bresvane/RegisterScreens.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/FrenchTranslations.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/Screens.h"
#include "platform/ui/TerminationSignals.h"
#include "program/ScreenNames.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The about box goes to the display before it measures any text: the system's font
    // configuration is read after, for its first paint. (Reading it on a thread of its own
    // beside the start slowed the start down on two busy cores.)
    QApplication application(argc, argv);
    // Ties the windows to the desktop entry, for its icon and name in the task list.
    QGuiApplication::setDesktopFileName(QStringLiteral("bresvane"));
    PictureBox::setApplicationIconOnceStarted(QStringLiteral(":/art/bresvane-icon"));
    installFrenchTranslations(application);
    installButtonKeys(application);
    QtServices services;
    Services::install(&services);
    // Logging out ends the program as "Quitter" does: the workbook's lock file goes with it.
    endOnTerminationSignals([] { Services::instance().endProgram(); });

    registerScreens();
    Screens::show(screen::Form7);
    return application.exec();
}
