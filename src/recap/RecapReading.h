// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recap/RecapInputs.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

// The column of an expense, by its index in the grid's order.
vehicletable::Column expenseColumn(int kind);

// The texts the data control shows for one row, in the columns the recap reads.
struct RecapRowTexts {
    QString kilometres;
    std::array<QString, kExpenseKinds> expenses;
    QString fuelLitres;
};

// The texts of the fifteen rows, and the two prices of the first row.
struct RecapTexts {
    std::array<RecapRowTexts, vehicletable::yearCount> years;
    QString purchasePrice;
    QString resalePrice;
};

// A cell that does not read as a number: its year (1 to 15), its column and its text.
struct UnreadableCell {
    int year = 0;
    vehicletable::Column column = vehicletable::Column::Kilometres;
    QString text;

    bool operator==(const UnreadableCell&) const = default;
};

// A cell's text as a number, with the decimal comma. An empty cell counts as 0, as a
// spreadsheet's sum counts it; any other text that does not read gives nothing.
std::optional<double> readCell(const QString& text);

// Every number the recap reckons from, or the first cell, year after year and in the grid's
// order, that does not read.
std::variant<RecapInputs, UnreadableCell> readRecapTexts(const RecapTexts& texts);
