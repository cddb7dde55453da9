// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/RecapReading.h"

#include "platform/regional/RegionalText.h"

using vehicletable::Column;

// Kind 1 gives Insurance itself and kind 6 the fifth column after it, so those six columns must
// stay consecutive in Column, in the order of RecapRow::expenses. The kind must lie between 0 and
// 6.
Column expenseColumn(int kind) {
    // Fuel spent, then the six after the fuel volume, as the grid shows them.
    return kind == 0 ? Column::FuelSpent
                     : static_cast<Column>(vehicletable::columnIndex(Column::Insurance) + kind - 1);
}

std::optional<double> readCell(const QString& text) {
    if (text.isEmpty())
        return 0.0;
    return regional::readNumber(text);
}

namespace {

// Reads one cell into `value`; on failure records the cell in `unreadable` and keeps it.
bool readInto(double& value, const QString& text, int year, Column column,
              std::optional<UnreadableCell>& unreadable) {
    // On failure `value` is left as it was and `unreadable` is filled, which is why the caller may
    // dereference `unreadable` as soon as this returns false.
    const std::optional<double> number = readCell(text);
    if (!number) {
        unreadable = UnreadableCell{year, column, text};
        return false;
    }
    value = *number;
    return true;
}

} // namespace

// Stops at the first failure, so the reading order decides which cell is reported: the year's
// kilometres, its seven expenses, its litres and, for year 1, the two prices.
std::variant<RecapInputs, UnreadableCell> readRecapTexts(const RecapTexts& texts) {
    RecapInputs inputs;
    std::optional<UnreadableCell> unreadable;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        const RecapRowTexts& row = texts.years[year - 1];
        RecapRow& numbers = inputs.years[year - 1];
        if (!readInto(numbers.kilometres, row.kilometres, year, Column::Kilometres, unreadable))
            return *unreadable;
        for (int kind = 0; kind < kExpenseKinds; ++kind) {
            if (!readInto(numbers.expenses[kind], row.expenses[kind], year, expenseColumn(kind),
                          unreadable))
                return *unreadable;
        }
        if (!readInto(numbers.fuelLitres, row.fuelLitres, year, Column::FuelLitres, unreadable))
            return *unreadable;
        // The || skips the resale price once the purchase price has failed, so the cell recorded
        // first is not overwritten.
        if (year == 1 && (!readInto(inputs.purchasePrice, texts.purchasePrice, year,
                                    Column::PurchasePrice, unreadable) ||
                          !readInto(inputs.resalePrice, texts.resalePrice, year,
                                    Column::ResalePrice, unreadable)))
            return *unreadable;
    }
    return inputs;
}
