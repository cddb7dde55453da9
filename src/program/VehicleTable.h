#pragma once

#include "platform/data/TableSchema.h"

#include <QStringList>

// The vehicle table: fifteen rows, one per year of use, and fourteen named columns.
namespace vehicletable {

inline constexpr int rowCount = 15;
inline constexpr int columnCount = 14;
inline const QString sheetName = QStringLiteral("TableA");

// In the order of the menu's fields Text1 to Text14.
QStringList columnNames();

// "Marque" and "Immatriculation" hold text, the twelve others numbers.
TableSchema schema();

} // namespace vehicletable
