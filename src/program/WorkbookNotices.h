// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/LockOwner.h"
#include "platform/files/WriteAccess.h"

#include <QString>

class DataControl;
class DocumentLock;

// Once a screen that writes the workbook has bound it: when the workbook cannot be saved where
// it stands, the user is told why; else, when another program (or another run of this one) has
// the file open, who and since when. Each once a run, before anything is typed. Nothing is
// refused: the user decides.
void tellBeforeTyping(const DataControl& data);

// When "Nouveau fichier" or "Enregistrer sous" is about to replace a workbook that `target`, its
// lock, says another program has open: tells who, and answers true; the file is then left as
// it stands.
bool tellIfHeldElsewhere(const DocumentLock& target);

// "Ce fichier est ouvert par jdupont (portable) depuis le 14.12.2026 à 11:20. …": the holder's
// full name, else login; the host when it is not `thisHost`.
QString openElsewhereMessage(const LockOwner& holder, const QString& thisHost);
// The same holder, for a file that was not replaced.
QString notReplacedMessage(const LockOwner& holder, const QString& thisHost);
// Why a workbook that is shown cannot be saved where it stands.
QString readOnlyMessage(WriteAccess access);
