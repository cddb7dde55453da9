// SPDX-License-Identifier: GPL-3.0-or-later

#include "DeferredIconStyle.h"
#include "calculator/frmCalc.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/FrenchTranslations.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/QtServices.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Ties the windows to the desktop entry, for its icon and name in the task list.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirandol"));
    QApplication::setStyle(new DeferredIconStyle);
    PictureBox::setApplicationIconOnceStarted(QStringLiteral(":/art/mirandol-icon"));
    installFrenchTranslations(application);
    installButtonKeys(application);
    QtServices services;
    Services::install(&services);
    // The program ends through "&Quitter" only, not when a message box or the window closes
    // for the rate change dialog.
    application.setQuitOnLastWindowClosed(false);
    (new frmCalc())->show();
    return QApplication::exec();
}
