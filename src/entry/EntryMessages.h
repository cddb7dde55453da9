// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The messages of the identification and yearly expenses screens, all titled "ATTENTION".
namespace entrymessages {

inline const QString title = QStringLiteral("ATTENTION");
inline const QString notANumber = QStringLiteral("Vous devez entrer une valeur numérique");
inline const QString saveQuestion = QStringLiteral("Voulez vous enregistrer les modifications ?");
// A row of the expenses screen that the table refuses; its lines are joined by CR LF.
inline const QString refusedRow = QStringLiteral("Erreur de saisie dans les cellules.\r\n"
                                                 "Une cellule ne peut  pas être vide.\r\n"
                                                 "Si  vous  ne  voulez pas  entrer de\r\n"
                                                 "valeur tapez ''0''.");
// A text the workbook's code page cannot hold.
inline const QString textNotStorable =
    QStringLiteral("Ce texte ne peut pas être enregistré dans le fichier.");
// The workbook could not be read back or replaced: nothing the user types can fix it.
inline const QString cannotWrite = QStringLiteral("Impossible d'enregistrer le fichier.");

} // namespace entrymessages
