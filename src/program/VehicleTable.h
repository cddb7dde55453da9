// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/TableSchema.h"

#include <QStringList>

// The vehicle table: fifteen rows, one per year of use, and fourteen named columns.
namespace vehicletable {

inline constexpr int yearCount = 15; // rows of the table, one per year of use
inline const QString sheetName = QStringLiteral("TableA");

// The columns in the table's order, which is also that of the menu's fields Text1 to Text14.
enum class Column {
    Make,
    Registration,
    PurchasePrice,
    ResalePrice,
    FirstYear,
    Kilometres,
    FuelSpent,
    FuelLitres,
    Insurance,
    RoadTax,
    Servicing,
    Repairs,
    AntiCorrosion,
    Sundries,
};
inline constexpr int columnCount = static_cast<int>(Column::Sundries) + 1;

// The column's place in the table, from 0.
constexpr int columnIndex(Column column) {
    return static_cast<int>(column);
}
// The column's name in the table's first row, by which the data control finds it.
QString columnName(Column column);
// Every column's name, in the table's order.
QStringList columnNames();

// The make and the registration hold text, the twelve other columns numbers.
TableSchema schema();

} // namespace vehicletable
