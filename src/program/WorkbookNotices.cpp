// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/WorkbookNotices.h"

#include "platform/data/DataControl.h"
#include "platform/files/DocumentLock.h"
#include "platform/ui/Services.h"

#include <QSet>
#include <QSysInfo>

namespace {

// What was already told in this run, so that the menu and then the screen binding the same
// file do not say it twice.
QSet<QString>& toldAlready() {
    static QSet<QString> told;
    return told;
}

// Shows the message unless its key was met before in this run, and returns whether it was shown.
bool tellOnce(const QString& key, const QString& message) {
    if (toldAlready().contains(key)) {
        return false;
    }
    // The key goes in before the message is shown, so a call made while the message is up finds it
    // already told.
    toldAlready().insert(key);
    Services::tell(message, QStringLiteral("ATTENTION"));
    return true;
}

// "jdupont (portable) depuis le 14.12.2026 à 11:20"
QString holderAndSince(const LockOwner& holder, const QString& thisHost) {
    QString who = !holder.name.isEmpty() ? holder.name : holder.login;
    // A lock may carry neither a full name nor a login; the sentence still needs a subject.
    if (who.isEmpty()) {
        who = QStringLiteral("un autre programme");
    }
    // The host is added only when it differs from this machine's, compared without regard to case,
    // so "PORTABLE" and "portable" count as the same.
    if (!holder.host.isEmpty() && holder.host.compare(thisHost, Qt::CaseInsensitive) != 0) {
        who += QStringLiteral(" (") + holder.host + u')';
    }
    // Office programs write "14.12.2026 11:20"; anything else is shown as it stands.
    const QStringList dateAndTime = holder.since.split(u' ', Qt::SkipEmptyParts);
    // Exactly two parts are read as date and time; a single word or three parts falls through to
    // the plain form below.
    if (dateAndTime.size() == 2) {
        return who + QStringLiteral(" depuis le ") + dateAndTime[0] + QStringLiteral(" à ") +
               dateAndTime[1];
    }
    if (!holder.since.isEmpty()) {
        return who + QStringLiteral(" depuis le ") + holder.since;
    }
    return who;
}

} // namespace

QString openElsewhereMessage(const LockOwner& holder, const QString& thisHost) {
    return QStringLiteral("Ce fichier est ouvert par ") + holderAndSince(holder, thisHost) +
           QStringLiteral(". Fermez-le dans l'autre programme avant de saisir : en "
                          "l'enregistrant, il effacerait vos saisies.");
}

QString notReplacedMessage(const LockOwner& holder, const QString& thisHost) {
    return QStringLiteral("Ce fichier est ouvert par ") + holderAndSince(holder, thisHost) +
           QStringLiteral(" : il n'a pas été remplacé. Fermez-le dans l'autre programme, ou "
                          "choisissez un autre nom.");
}

// Each case supplies only the reason; the common ending after the switch tells the user what can
// still be done.
QString readOnlyMessage(WriteAccess access) {
    QString why;
    switch (access) {
    case WriteAccess::ReadOnlyMedium:
        why = QStringLiteral("Ce fichier se trouve sur un support en lecture seule");
        break;
    case WriteAccess::FileReadOnly:
        why = QStringLiteral("Vous n'avez pas le droit de modifier ce fichier");
        break;
    case WriteAccess::FolderReadOnly:
        why = QStringLiteral("Vous n'avez pas le droit d'écrire dans le dossier de ce fichier");
        break;
    case WriteAccess::OthersFileShared:
        why = QStringLiteral("Ce fichier appartient à un autre utilisateur du dossier partagé, "
                             "qui seul peut le remplacer");
        break;
    case WriteAccess::Writable:
        // A writable workbook has nothing to explain, so the text is empty.
        return QString();
    }
    return why + QStringLiteral(" : vous pouvez le consulter, mais vos saisies n'y seront pas "
                                "enregistrées. Pour le modifier, enregistrez-en une copie "
                                "ailleurs avec « Enregistrer sous ».");
}

// Gives at most one notice per call, and none when no workbook is open.
void tellBeforeTyping(const DataControl& data) {
    if (!data.isOpen()) {
        return;
    }
    if (data.writeAccess() != WriteAccess::Writable) {
        // The key joins the file and the kind of refusal, so the same file is told of again if the
        // reason changes during the run.
        tellOnce(QStringLiteral("read-only\n") + DocumentLock::keyFor(data.databaseName()) + u'\n' +
                     QString::number(static_cast<int>(data.writeAccess())),
                 readOnlyMessage(data.writeAccess()));
        // Returns even when the notice was already given: entries that cannot be saved here cannot
        // be overwritten by another program's save either, so the lock is not mentioned.
        return;
    }
    const DocumentLock& lock = data.documentLock();
    // An unidentified holder is passed over here, whereas tellIfHeldElsewhere() speaks up all the
    // same.
    if (lock.state() == DocumentLock::State::HeldElsewhere && lock.holder()) {
        tellOnce(lock.holderKey(),
                 openElsewhereMessage(*lock.holder(), QSysInfo::machineHostName()));
    }
}

// Does not go through tellOnce(): each attempt to replace the file gets its answer, otherwise a
// second try would stop without a word.
bool tellIfHeldElsewhere(const DocumentLock& target) {
    if (target.state() != DocumentLock::State::HeldElsewhere) {
        return false;
    }
    // Without a known holder an empty LockOwner is used, which holderAndSince() words as "un autre
    // programme".
    Services::tell(
        notReplacedMessage(target.holder().value_or(LockOwner{}), QSysInfo::machineHostName()),
        QStringLiteral("ATTENTION"));
    return true;
}
