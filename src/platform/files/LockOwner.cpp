// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/LockOwner.h"

#include <QCoreApplication>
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
            account.fullName = QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0);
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
    // The program's name, as the application takes it from the command, says whose it is.
    return LockOwner{account.fullName, account.login, QSysInfo::machineHostName(),
                     now.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                     kProfilePrefix + QString::number(processId) + u' ' +
                         QCoreApplication::applicationName()};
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
