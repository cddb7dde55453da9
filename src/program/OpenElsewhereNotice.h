// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/files/LockOwner.h"

#include <QString>

class DataControl;

// Once a screen that writes the workbook has bound it: when another program (or another run of
// this one) has the file open, the user is told who and since when, once for each such lock,
// before anything is typed. Nothing is refused: the user decides.
void tellIfOpenElsewhere(const DataControl& data);

// "Ce fichier est ouvert par jdupont (portable) depuis le 14.12.2026 à 11:20. …": the holder's
// full name, else login; the host when it is not `thisHost`.
QString openElsewhereMessage(const LockOwner& holder, const QString& thisHost);
