// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/ButtonKeys.h"
#include "support/DialogWatchdog.h"
#include "support/ScratchUserFolders.h"

#include <QApplication>
#include <QTest>

// Every test's main is one of these two, so that no test reaches the user's own folders.

// The main of a widget test: an application on the offscreen platform with the programs' key
// rules and the dialog watchdog.
#define BRESVANE_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        ScratchUserFolders userFolders;                                                            \
        QApplication application(argc, argv);                                                      \
        application.setQuitOnLastWindowClosed(false);                                              \
        installButtonKeys(application);                                                            \
        DialogWatchdog watchdog;                                                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The main of a test of code without windows (`Application` QCoreApplication), or of the real
// dialogs that the test answers itself (QApplication, without the watchdog).
#define BRESVANE_TEST_MAIN(TestClass, Application)                                                 \
    int main(int argc, char** argv) {                                                              \
        ScratchUserFolders userFolders;                                                            \
        Application application(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
