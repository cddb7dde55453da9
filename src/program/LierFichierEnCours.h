// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DataControl;

// Binds a screen's data control to the workbook in use (FichierEnCours) and opens the table on
// row 1. A TableA that lacks one of the fourteen columns or has fewer than fifteen rows is
// refused like a file that is not a workbook: the control is then released and false returned.
bool LierFichierEnCours(DataControl& data);

// What the user is told when the workbook in use cannot be bound, by the menu and the recap.
inline const QString bindingFailureMessage =
    QStringLiteral("Vous devez ouvrir un fichier ayant une extension  XLS.");
