// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/LockOwner.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// Ours reads as a profile that no office program writes: they write a file URL.
const QString kProfilePrefix = QStringLiteral("pid:");

QString escaped(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar ch : field) {
        if (ch == u',' || ch == u';' || ch == u'\\') {
            out += u'\\';
        }
        out += ch;
    }
    return out;
}

// The login and full name of the password entry, which a desktop's user settings fill in:
// "Jean Dupont,Bureau 12,," keeps its first field, as finger and office programs read it.
struct Account {
    QString login;
    QString fullName;
};

Account thisAccount() {
    Account account;
    if (const passwd* entry = ::getpwuid(::geteuid())) {
        account.login = QString::fromLocal8Bit(entry->pw_name);
        if (entry->pw_gecos != nullptr) {
            account.fullName = LockOwner::fullNameOf(QString::fromLocal8Bit(entry->pw_gecos));
        }
    }
    if (account.login.isEmpty()) {
        account.login = qEnvironmentVariable("LOGNAME", qEnvironmentVariable("USER"));
    }
    return account;
}

} // namespace

LockOwner LockOwner::thisProcess(const QDateTime& now, qint64 processId) {
    const Account account = thisAccount();
    // "pid:4242.1234567 bresvane": the process number and when it started tell this run from any
    // other; the program's name, as the application takes it from the command, says whose it is.
    QString profile = kProfilePrefix + QString::number(processId);
    if (const auto started = processStartTicks(processId)) {
        profile += u'.' + QString::number(*started);
    }
    return LockOwner{account.fullName, account.login, QSysInfo::machineHostName(),
                     now.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                     profile + u' ' + QCoreApplication::applicationName()};
}

QString LockOwner::fullNameOf(const QString& comment) {
    return comment.section(u',', 0, 0);
}

std::optional<qint64> processStartTicks(qint64 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (processId <= 0 || !stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // "4242 (name) S 1 …": the name may hold spaces and brackets, so fields count from the last
    // ")"; the start is the 22nd field, the 20th after it.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    return ok ? std::optional<qint64>(ticks) : std::nullopt;
}

QByteArray LockOwner::toLine() const {
    const QStringList fields = {escaped(name), escaped(login), escaped(host), escaped(since),
                                escaped(profile)};
    return (fields.join(u',') + u';').toUtf8();
}

std::optional<LockOwner> LockOwner::fromLine(const QByteArray& line) {
    const QString text = QString::fromUtf8(line);
    QStringList fields(1);
    bool ended = false;
    for (qsizetype i = 0; i < text.size() && !ended; ++i) {
        const QChar ch = text[i];
        if (ch == u'\\' && i + 1 < text.size()) {
            fields.last() += text[++i];
        } else if (ch == u',') {
            fields.append(QString());
        } else if (ch == u';') {
            ended = true;
        } else {
            fields.last() += ch;
        }
    }
    // Office programs add fields at the end as they grow; the first five keep their places.
    if (!ended || fields.size() < 5) {
        return std::nullopt;
    }
    return LockOwner{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

bool LockOwner::isOurs() const {
    return profile.startsWith(kProfilePrefix);
}

std::optional<LockOwner::Process> LockOwner::process() const {
    static const QRegularExpression form(QStringLiteral("^pid:(\\d+)(?:\\.(\\d+))?( |$)"));
    const QRegularExpressionMatch match = form.match(profile);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return Process{match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}

bool LockOwner::isThisProcess() const {
    const auto written = process();
    const auto started = processStartTicks(QCoreApplication::applicationPid());
    return written && host == QSysInfo::machineHostName() &&
           written->id == QCoreApplication::applicationPid() && started &&
           written->startTicks == *started;
}

bool LockOwner::mayStillRun() const {
    const auto written = process();
    if (!written || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0) {
        return true;
    }
    const auto started = processStartTicks(written->id);
    return started && (written->startTicks == 0 || written->startTicks == *started);
}
