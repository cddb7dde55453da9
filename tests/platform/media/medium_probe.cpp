// SPDX-License-Identifier: GPL-3.0-or-later

// What a user does with a vehicle workbook on one medium, step by step, in a process of its own
// (so that a fault shim can be loaded into it):
//   medium_probe FOLDER WORKBOOK     copies WORKBOOK into FOLDER and goes through the steps,
//                                    printing one line a step; leaves FOLDER as it found it
//   medium_probe --read-only FILE    opens FILE, which cannot be saved where it stands, and tries
//   medium_probe --take FILE         prints the state of FILE's lock as this process finds it
//   medium_probe --hold FILE         takes FILE's lock, prints "held", and holds it until killed
#include "platform/data/DataControl.h"
#include "platform/files/DocumentLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <string_view>

#include <unistd.h>

namespace {

const QString kColumn = QStringLiteral("Divers");

void say(const char* step, const QString& result) {
    std::printf("%s: %s\n", step, result.toUtf8().constData());
    std::fflush(stdout);
}

QString stateName(DocumentLock::State state) {
    switch (state) {
    case DocumentLock::State::Held:
        return QStringLiteral("held");
    case DocumentLock::State::HeldElsewhere:
        return QStringLiteral("elsewhere");
    case DocumentLock::State::Unavailable:
        return QStringLiteral("unavailable");
    default:
        return QStringLiteral("none");
    }
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The folder's entries once they are `expected`, or as they stand after three seconds: a share
// may list a removed file for a moment.
QStringList settledEntriesOf(const QString& folder, const QStringList& expected) {
    QElapsedTimer waited;
    waited.start();
    QStringList entries = entriesOf(folder);
    while (entries != expected && waited.elapsed() < 3000) {
        QThread::msleep(50);
        entries = entriesOf(folder);
    }
    return entries;
}

// A data control bound to one column, as the expenses screen binds its boxes.
struct Bound {
    DataControl control;
    QString text;
    int field = -1;

    bool open(const QString& path) {
        control.setRecordSource(QStringLiteral("TableA"));
        control.setSchema({{kColumn, ColumnType::Number}});
        field = control.bindField(
            kColumn, [this] { return text; }, [this](const QString& shown) { text = shown; });
        control.setDatabaseName(path);
        return control.refresh();
    }
};

QString runProbe(const QString& option, const QString& file) {
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {option, file});
    other.waitForFinished(60000);
    return QString::fromUtf8(other.readAllStandardOutput()).trimmed();
}

int walkThrough(const QString& folder, const QString& source) {
    const QString suffix = QString::number(::getpid()) + QStringLiteral(".xls");
    const QString path = QDir(folder).filePath(QStringLiteral("vehicule-") + suffix);
    const QString other = QDir(folder).filePath(QStringLiteral("autre-") + suffix);
    const QStringList before = entriesOf(folder);
    if (!QFile::copy(source, path) || !QFile::copy(source, other)) {
        say("copied", QStringLiteral("no"));
        return 1;
    }

    // Another program has a workbook open: said before anything is typed, and left alone.
    const QString foreignLock = DocumentLock::lockPathFor(other);
    const QByteArray foreignLine = ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.lo;";
    {
        QFile lock(foreignLock);
        if (lock.open(QIODevice::WriteOnly)) {
            lock.write(foreignLine);
        }
    }
    {
        Bound elsewhere;
        const bool bound = elsewhere.open(other);
        const DocumentLock& lock = elsewhere.control.documentLock();
        say("foreign lock", bound && lock.holder()
                                ? stateName(lock.state()) + u' ' + lock.holder()->login
                                : QStringLiteral("not bound"));
    }
    say("foreign lock kept", QFile(foreignLock).open(QIODevice::ReadOnly) &&
                                     QFile(foreignLock).size() == foreignLine.size()
                                 ? QStringLiteral("yes")
                                 : QStringLiteral("no"));
    QFile::remove(foreignLock);
    QFile::remove(other);

    {
        Bound bound;
        const bool opened = bound.open(path);
        say("held", opened ? stateName(bound.control.documentLock().state()) : "not bound");
        say("seen by another process", runProbe(QStringLiteral("--take"), path));
        bound.text = QStringLiteral("4242,5");
        bound.control.fieldChanged(bound.field);
        const bool stored = bound.control.moveNext();
        Bound again;
        say("stored", stored && again.open(path) ? again.text : QStringLiteral("refused"));
        again.control.setDatabaseName(QString());
    }
    say("lock after release", QFile::exists(DocumentLock::lockPathFor(path))
                                  ? QStringLiteral("left")
                                  : QStringLiteral("gone"));

    // A run killed while it held the workbook: its lock is known for stale and replaced.
    QProcess killed;
    killed.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
    const bool held = killed.waitForReadyRead(60000) && killed.readLine().trimmed() == "held";
    killed.kill();
    killed.waitForFinished();
    {
        const DocumentLock lock = DocumentLock::take(path);
        say("killed run's lock", held && lock.state() == DocumentLock::State::Held
                                     ? QStringLiteral("replaced")
                                     : stateName(lock.state()));
    }
    QFile::remove(path);
    const QStringList after = settledEntriesOf(folder, before);
    say("left in folder", after == before ? QStringLiteral("nothing") : after.join(u' '));
    return 0;
}

int tryReadOnly(const QString& path) {
    Bound bound;
    const QStringList before = entriesOf(QFileInfo(path).absolutePath());
    say("opened", bound.open(path) ? bound.text : QStringLiteral("no"));
    say("access", QString::number(static_cast<int>(bound.control.writeAccess())));
    say("lock", stateName(bound.control.documentLock().state()));
    bound.text = QStringLiteral("1");
    bound.control.fieldChanged(bound.field);
    say("stored", bound.control.moveNext() ? QStringLiteral("yes") : QStringLiteral("refused"));
    bound.control.setDatabaseName(QString());
    say("left in folder", entriesOf(QFileInfo(path).absolutePath()) == before
                              ? QStringLiteral("nothing")
                              : entriesOf(QFileInfo(path).absolutePath()).join(u' '));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--take")) {
        std::printf("%s\n", stateName(DocumentLock::take(arguments[2]).state()).toUtf8().data());
        return 0;
    }
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--hold")) {
        const DocumentLock lock = DocumentLock::take(arguments[2]);
        std::printf("%s\n", stateName(lock.state()).toUtf8().constData());
        std::fflush(stdout);
        for (;;) {
            ::pause();
        }
    }
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--read-only")) {
        return tryReadOnly(arguments[2]);
    }
    if (arguments.size() == 3) {
        return walkThrough(arguments[1], arguments[2]);
    }
    std::fprintf(stderr, "usage: medium_probe FOLDER WORKBOOK | --read-only FILE | --take FILE | "
                         "--hold FILE\n");
    return 2;
}
