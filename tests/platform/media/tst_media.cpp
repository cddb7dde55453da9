// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/WorkbookTable.h"
#include "platform/files/WriteAccess.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using testfiles::fixture;

// The media mounted for this run: name, and the folder to keep workbooks in.
QMap<QString, QString> mountedMedia() {
    // A list that cannot be opened leaves the map empty. Every lookup then gives an empty folder,
    // and the tests skip rather than fail.
    QMap<QString, QString> media;
    QFile list(QStringLiteral(MEDIA_ROOT "/media.txt"));
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : list.readAll().split('\n')) {
            // Only the first space separates, so a folder may hold spaces itself: "vfat /mnt/a b"
            // gives the name "vfat" and the folder "/mnt/a b".
            const qsizetype space = line.indexOf(' ');
            // Passes over lines without a space, such as the empty piece after a final line break,
            // and lines that begin with one and so have no name.
            if (space > 0) {
                media.insert(QString::fromUtf8(line.left(space)),
                             QString::fromUtf8(line.mid(space + 1)));
            }
        }
    }
    return media;
}

// Where the kernel lacks the file system, processes run with the shim giving its replies.
QProcessEnvironment environmentFor(const QString& medium, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (medium == QStringLiteral("nfs") || medium == QStringLiteral("cifs")) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MEDIUM_SHIM));
        environment.insert(QStringLiteral("MEDIUM_SHIM"), medium);
        environment.insert(QStringLiteral("MEDIUM_SHIM_ROOT"), QDir(folder).canonicalPath());
        // The sanitizers' runtime wants to come first; the shim only passes calls on to it.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        // Options already set are kept and the new one goes after a colon: "detect_leaks=0"
        // becomes "detect_leaks=0:verify_asan_link_order=0".
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    }
    return environment;
}

// Gives the program's standard output, trimmed, as a list of lines. A program that does not start
// or prints nothing gives a list of one empty string, which matches no expected list here.
QStringList run(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The limit is five minutes, in milliseconds; the default of QProcess is thirty seconds.
    process.waitForFinished(300000);
    const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return output.split(u'\n');
}

// The rows are the same on every machine. A medium that is not mounted still has its row, which
// then shows as skipped.
void addMediaRows() {
    QTest::addColumn<QString>("medium");
    for (const char* medium :
         {"local", "vfat", "exfat", "ntfs", "bindfs", "sshfs", "smb", "nfs", "cifs"}) {
        QTest::newRow(medium) << QString::fromLatin1(medium);
    }
}

QString folderOf(const QString& medium) {
    return mountedMedia().value(medium);
}

} // namespace

// The work is done in separate processes, because locks and sharing matter between processes; this
// class starts them and compares what they print or leave in the file.
class TestMedia : public QObject {
    Q_OBJECT

private slots:
    void workbookIsSharedSafelyOnEveryMedium_data() { addMediaRows(); }
    void workbookIsSharedSafelyOnEveryMedium();
    void twoWritersKeepEveryValueOnEveryMedium_data() { addMediaRows(); }
    void twoWritersKeepEveryValueOnEveryMedium();
    void readOnlyMediumOpensForReading();
};

void TestMedia::workbookIsSharedSafelyOnEveryMedium() {
    QFETCH(QString, medium);
    const QString folder = folderOf(medium);
    if (folder.isEmpty())
        QSKIP("not mounted on this machine (FUSE media need root, /dev/fuse and their tools)");
    const QStringList steps =
        run(QStringLiteral(MEDIUM_PROBE),
            {folder, fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls"))},
            environmentFor(medium, folder));
    const QStringList expected = {
        QStringLiteral("foreign lock: elsewhere jdupont"),
        QStringLiteral("foreign lock kept: yes"),
        QStringLiteral("held: held"),
        QStringLiteral("seen by another process: elsewhere"),
        QStringLiteral("stored: 4242,5"),
        QStringLiteral("lock after release: gone"),
        QStringLiteral("killed run's lock: replaced"),
        QStringLiteral("left in folder: nothing"),
    };
    // The lists must agree in length, order and text, so a missing step or one extra line printed
    // by the probe fails too.
    QCOMPARE(steps, expected);
}

void TestMedia::twoWritersKeepEveryValueOnEveryMedium() {
    QFETCH(QString, medium);
    const QString folder = folderOf(medium);
    if (folder.isEmpty())
        QSKIP("not mounted on this machine (FUSE media need root, /dev/fuse and their tools)");
    const QString path = QDir(folder).filePath(QStringLiteral("deux-ecrivains.xls"));
    // QFile::copy does not overwrite, so a workbook left by an interrupted run would make the copy
    // below fail.
    QFile::remove(path);
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    const QStringList columns = {QStringLiteral("Divers"), QStringLiteral("Entretien")};
    std::vector<std::unique_ptr<QProcess>> writers;
    // Both writers are started before either is waited for, so they work on the same file at the
    // same time, each on a column of its own.
    for (const QString& column : columns) {
        auto writer = std::make_unique<QProcess>();
        writer->setProcessEnvironment(environmentFor(medium, folder));
        writer->start(QStringLiteral(TABLE_WRITER), {path, column, QStringLiteral("2")});
        writers.push_back(std::move(writer));
    }
    for (const auto& writer : writers) {
        QVERIFY(writer->waitForFinished(300000));
        QVERIFY2(writer->readAllStandardOutput().trimmed() == "0",
                 writer->readAllStandardError().constData());
    }
    auto table = WorkbookTable::open(path, QStringLiteral("TableA"), {});
    QVERIFY(table.ok());
    // Both columns must hold 200 in row 0 up to 214 in row 14. A writer that saved over the
    // other's work from an older reading would leave one column short.
    for (const QString& column : columns) {
        for (int row = 0; row < 15; ++row)
            QCOMPARE(table->cellText(row, table->columnIndex(column)), QString::number(200 + row));
    }
    // Once the workbook is gone the folder must be empty, hidden entries included, so a lock or
    // temporary file left by a writer fails the test.
    QVERIFY(QFile::remove(path));
    // A share may list a removed file for a moment.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot),
                              QStringList(), 3000);
}

void TestMedia::readOnlyMediumOpensForReading() {
    const QString folder = folderOf(QStringLiteral("readonly"));
    if (folder.isEmpty())
        QSKIP("a read-only mount needs root");
    // The workbook must already be on the medium, since nothing can be copied there. The
    // environment is passed on unchanged, without the shim.
    const QStringList steps =
        run(QStringLiteral(MEDIUM_PROBE),
            {QStringLiteral("--read-only"), QDir(folder).filePath(QStringLiteral("vehicule.xls"))},
            QProcessEnvironment::systemEnvironment());
    const QStringList expected = {
        QStringLiteral("opened: 125,8"),
        QStringLiteral("access: %1").arg(static_cast<int>(WriteAccess::ReadOnlyMedium)),
        QStringLiteral("lock: none"),
        QStringLiteral("stored: refused"),
        QStringLiteral("left in folder: nothing"),
    };
    QCOMPARE(steps, expected);
}

BRESVANE_TEST_MAIN(TestMedia, QCoreApplication)
#include "tst_media.moc"
