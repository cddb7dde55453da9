// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the identification screen stores when the user confirms: the four identification texts
// of row 1 and the year of every row, each as the table will take it.
struct IdentificationCells {
    QString marque;
    QString immatriculation;
    QString prixAchat;
    QString prixRevente;
    // Row 1 first: the first year as typed, then the whole numbers after it, one per row.
    QStringList years;
};

// The cells for `rowCount` rows from the five entry box texts, or nothing when the table would
// refuse one of the numbers: the two prices must read as numbers with the decimal comma and the
// first year must be a whole number. Checked before anything is written, so that a refused
// value never leaves row 1 stored without the years of the other rows.
std::optional<IdentificationCells>
identificationCells(const QString& marque, const QString& immatriculation, const QString& prixAchat,
                    const QString& prixRevente, const QString& firstYear, int rowCount);
