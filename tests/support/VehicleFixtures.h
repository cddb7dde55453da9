// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What the reference vehicle workbooks hold, as their README lists it.
namespace vehiclefixtures {

// Gives the expected contents of the reference vehicle workbooks, so that a sheet can be compared
// cell by cell. The column names make up the header, and expectedCell answers for the rows below
// it, with text in the first two columns and numbers from filledNumbers in the others. Sheet rows
// count from 1, while the number table counts from 0 and leaves out the two text columns, so both
// indexes are shifted on the way.
inline QStringList columnNames() {
    return {QStringLiteral("Marque"),
            QStringLiteral("Immatriculation"),
            QStringLiteral("Prix d'achat"),
            QStringLiteral("Prix de revente"),
            QStringLiteral("1ere annee d'utilisation"),
            QStringLiteral("Km parcourrus"),
            QStringLiteral("Dépense en carburant"),
            QStringLiteral("Volume de carburant"),
            QStringLiteral("Assurance"),
            QStringLiteral("Vignette"),
            QStringLiteral("Entretien"),
            QStringLiteral("Reparation"),
            QStringLiteral("Anticorrosion"),
            QStringLiteral("Divers")};
}

// Columns C to N of the filled vehicle, table rows 1 to 15.
inline const std::array<std::array<double, 12>, 15>& filledNumbers() {
    // Index 0 is column C, which puts the year at index 2. The table is static, so the returned
    // reference stays valid after the call.
    static const std::array<std::array<double, 12>, 15> rows = {{
        {98500, 45000, 1994, 15230, 6854.5, 1142.42, 3250, 450, 1234.5, 0, 0, 125.8},
        {0, 0, 1995, 14870, 6720, 1120, 3180, 450, 980, 0, 0, 60},
        {0, 0, 1996, 16012, 7250.75, 1208.46, 3100, 420, 1520, 350, 0, 0.005},
        {0, 0, 1997, 13950.5, 6310.2, 1051.7, 3050.5, 420, 875.25, 0, 900, 210},
        {0, 0, 1998, 12480, 5640, 940, 2980, 400, 2100, 1890.9, 0, 95.5},
        {0, 0, 1999, 12005, 5480.35, 913.39, 2900, 380, 1340, 0, 0, 0},
        {0, 0, 2000, 11230, 5120, 853.33, 2850, 380, 990, 2450, 0, 140},
        {0, 0, 2001, 10875, 4980.6, 830.1, 2800, 360, 1810.4, 620, 950, 75.25},
        {0, 0, 2002, 9870, 4530, 755, 2750, 340, 1100, 0, 0, 0},
        {0, 0, 2003, 9420, 4390.15, 731.69, 2700, 320, 1450, 3100, 0, 180},
        {0, 0, 2004, 8750, 4080, 680, 2650, 300, 1280, 780.55, 0, 55},
        {0, 0, 2005, 8010.5, 3760.5, 626.75, 2600, 300, 960, 0, 1000, 0},
        {0, 0, 2006, 7500, 3530, 588.33, 2550, 280, 1720, 12500, 0, 310},
        {0, 0, 2007, 6890, 3260.8, 543.47, 2500, 260, 1050, 420, 0, 45.6},
        {0, 0, 2008, 6120, 2910, 485, 2450, 0, 880, 0, 0, 20},
    }};
    return rows;
}

// The expected cell of sheet row `row` (1 to 15) and column `column` (0 to 13).
inline CellValue expectedCell(bool filled, int row, int column) {
    if (column < 2) {
        // Only the first row of the filled vehicle has real text; its other rows hold "0" like
        // those of the empty one.
        if (filled && row == 1) {
            return CellValue::fromText(column == 0 ? QStringLiteral("Peugeot 405")
                                                   : QStringLiteral("4521 TX 69"));
        }
        return CellValue::fromText(QStringLiteral("0"));
    }
    // For the filled vehicle, row 3 and column 13 read [2][11], which is 0.005. Nothing checks the
    // range, so row and column must stay within the limits given above.
    return CellValue::fromNumber(filled ? filledNumbers()[row - 1][column - 2] : 0.0);
}

} // namespace vehiclefixtures
