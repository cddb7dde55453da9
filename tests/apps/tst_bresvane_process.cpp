// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as the desktop runs it: its own process, ended by the desktop's signals.
class TestBresvaneProcess : public QObject {
    Q_OBJECT
private slots:
    void logoutEndsTheProgramAndReleasesItsWorkbook();
};

void TestBresvaneProcess::logoutEndsTheProgramAndReleasesItsWorkbook() {
    QTemporaryDir folder;
    const QString workbook = folder.filePath("vehicule.xls");
    QVERIFY(QFile::copy(testfiles::fixture("vehicule-rempli_libreoffice_biff5.xls"), workbook));
    QVERIFY(QFile::setPermissions(workbook, QFile::ReadOwner | QFile::WriteOwner));
    const QString lock = folder.filePath(".~lock.vehicule.xls#");

    QProcess bresvane;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", BRESVANE_USER_MODULE);
    environment.insert("BRESVANE_TEST_WORKBOOK", workbook);
    // A program built with AddressSanitizer wants its runtime loaded before any other library,
    // the preloaded one included.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    bresvane.setProcessEnvironment(environment);
    bresvane.setWorkingDirectory(folder.path());
    bresvane.start(BRESVANE_PROGRAM, {});
    QVERIFY2(bresvane.waitForStarted(), qPrintable(bresvane.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(lock), bresvane.readAllStandardError().constData(),
                              60000);

    bresvane.terminate(); // SIGTERM, as the desktop ends the session's programs at logout
    QVERIFY(bresvane.waitForFinished(60000));
    QCOMPARE(bresvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(bresvane.exitCode(), 0);
    QVERIFY(!QFile::exists(lock));
}

BRESVANE_TEST_MAIN(TestBresvaneProcess, QCoreApplication)
#include "tst_bresvane_process.moc"
