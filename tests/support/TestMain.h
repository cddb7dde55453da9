// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/ButtonKeys.h"
#include "support/DialogWatchdog.h"

#include <QApplication>
#include <QTest>

// The main of a widget test: an application on the offscreen platform with the programs' key
// rules and the dialog watchdog.
#define BRESVANE_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        QApplication application(argc, argv);                                                      \
        application.setQuitOnLastWindowClosed(false);                                              \
        installButtonKeys(application);                                                            \
        DialogWatchdog watchdog;                                                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
