// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/QtServices.h"
#include "support/TestMain.h"

// A self-check of the tests' watchdog, run by CTest, which expects the first test below to
// fail: a window that goes around the fake services opens a real modal message box, and the
// watchdog must fail that test and close the box, so that the run goes on instead of hanging.
class WatchdogProbe : public QObject {
    Q_OBJECT
private slots:
    void realMessageBoxFailsTheTest() {
        QtServices real;
        real.showMessage(QStringLiteral("Sonde"), QStringLiteral("Titre de la sonde"),
                         MessageButtons::Ok, MessageIcon::None);
    }
    void runGoesOnWithTheDialogClosed() { QCOMPARE(QApplication::activeModalWidget(), nullptr); }
};

BRESVANE_WIDGET_TEST_MAIN(WatchdogProbe)
#include "tst_watchdog_probe.moc"
