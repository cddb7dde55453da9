// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/RecapTestFiles.h"

#include "platform/xls/NewWorkbook.h"
#include "program/VehicleTable.h"

#include <QFile>

namespace recaptest {

// Builds vehicle tables in memory and saves them as workbooks. A test can alter the rows it gets
// from zeroRows, then hand them to writeVehicleWorkbook, which puts a header row above them, has
// newworkbook::create turn the sheet into bytes and writes those to the path. A failure to build,
// open or write comes back as false.
std::vector<std::vector<CellValue>> zeroRows() {
    std::vector<std::vector<CellValue>> rows;
    const int yearColumn = vehicletable::columnIndex(vehicletable::Column::FirstYear);
    for (int row = 0; row < vehicletable::yearCount; ++row) {
        std::vector<CellValue> cells;
        for (int column = 0; column < vehicletable::columnCount; ++column)
            cells.push_back(column <= vehicletable::columnIndex(vehicletable::Column::Registration)
                                ? CellValue::fromText(QStringLiteral("0"))
                                : CellValue::fromNumber(0));
        // Replaces the 0 the loop has just put there: row 0 gets 1994, row 14 gets 2008.
        cells[yearColumn] = CellValue::fromNumber(1994 + row);
        rows.push_back(cells);
    }
    return rows;
}

bool writeVehicleWorkbook(const QString& path, const std::vector<std::vector<CellValue>>& rows,
                          QStringList names) {
    if (names.isEmpty())
        names = vehicletable::columnNames();
    std::vector<std::vector<CellValue>> sheet;
    std::vector<CellValue> header;
    for (const QString& name : names)
        header.push_back(CellValue::fromText(name));
    sheet.push_back(header);
    sheet.insert(sheet.end(), rows.begin(), rows.end());
    const auto bytes = newworkbook::create(vehicletable::sheetName, sheet);
    if (!bytes)
        return false;
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes.value()) == bytes.value().size();
}

} // namespace recaptest
