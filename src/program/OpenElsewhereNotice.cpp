// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/OpenElsewhereNotice.h"

#include "platform/data/DataControl.h"
#include "platform/ui/Services.h"

#include <QSet>
#include <QSysInfo>

namespace {

// The locks already told of in this run, so that the menu and then the screen binding the same
// file do not say it twice.
QSet<QString>& toldLocks() {
    static QSet<QString> told;
    return told;
}

} // namespace

QString openElsewhereMessage(const LockOwner& holder, const QString& thisHost) {
    QString who = !holder.name.isEmpty() ? holder.name : holder.login;
    if (who.isEmpty()) {
        who = QStringLiteral("un autre programme");
    }
    if (!holder.host.isEmpty() && holder.host.compare(thisHost, Qt::CaseInsensitive) != 0) {
        who += QStringLiteral(" (") + holder.host + u')';
    }
    // Office programs write "14.12.2026 11:20"; anything else is shown as it stands.
    QString since;
    const QStringList dateAndTime = holder.since.split(u' ', Qt::SkipEmptyParts);
    if (dateAndTime.size() == 2) {
        since =
            QStringLiteral(" depuis le ") + dateAndTime[0] + QStringLiteral(" à ") + dateAndTime[1];
    } else if (!holder.since.isEmpty()) {
        since = QStringLiteral(" depuis le ") + holder.since;
    }
    return QStringLiteral("Ce fichier est ouvert par ") + who + since +
           QStringLiteral(". Fermez-le dans l'autre programme avant de saisir : en "
                          "l'enregistrant, il effacerait vos saisies.");
}

void tellIfOpenElsewhere(const DataControl& data) {
    const DocumentLock& lock = data.documentLock();
    if (lock.state() != DocumentLock::State::HeldElsewhere || !lock.holder() ||
        toldLocks().contains(lock.holderKey())) {
        return;
    }
    toldLocks().insert(lock.holderKey());
    Services::tell(openElsewhereMessage(*lock.holder(), QSysInfo::machineHostName()),
                   QStringLiteral("ATTENTION"));
}
