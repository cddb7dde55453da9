// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Who holds a document open, as office programs write it into the document's lock file: one
// line "name,login,host,date time,profile;" whose commas, semicolons and backslashes inside a
// field are escaped with a backslash.
struct LockOwner {
    QString name; // the user's full name; may be empty
    QString login;
    QString host;
    QString since;   // "14.12.2026 11:20", as the holder wrote it
    QString profile; // the holder's profile; ours names this program and its process

    // This user on this machine, holding from `now`, for the process `processId`.
    static LockOwner thisProcess(const QDateTime& now, qint64 processId);

    // The full name of a password entry's comment field, as a desktop's user settings or
    // adduser fill it in: "Jean Dupont,Bureau 12,," gives "Jean Dupont".
    static QString fullNameOf(const QString& comment);

    QByteArray toLine() const;
    // Nothing when the text is not such a line.
    static std::optional<LockOwner> fromLine(const QByteArray& line);

    // Whether the lock was written by one of our programs, which hold it in a way that ends with
    // their process: a stale one can then be told for certain.
    bool isOurs() const;
    // Whether this very process wrote it.
    bool isThisProcess() const;
    // Whether the process of ours that wrote it may still run: another machine's cannot be
    // checked and may; one of this machine runs while its number names the process that started
    // when the lock says, not one that ended nor a later one given the same number.
    bool mayStillRun() const;

    // The process number and its start, in clock ticks from boot, of a lock of ours; the start
    // is 0 where the lock does not give it.
    struct Process {
        qint64 id = 0;
        qint64 startTicks = 0;
    };
    std::optional<Process> process() const;
};

// When the process `processId` of this machine started, in clock ticks from boot; nothing when
// no such process runs.
std::optional<qint64> processStartTicks(qint64 processId);
