// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/VehicleWorkbooks.h"

#include "platform/xls/NewWorkbook.h"
#include "program/VehicleTable.h"

#include <QFile>

namespace vehicleworkbooks {

// Makes vehicle workbooks as bytes and saves them when asked. Rows come from zeroRows, from
// filledWith's uniform table or from the test itself, and vehicleWorkbook puts the header above
// them before newworkbook::create builds the sheet. An empty byte array means the build failed;
// writeVehicleWorkbook checks for it before opening the file, so a failed build neither creates
// nor truncates anything.
QByteArray vehicleWorkbook(const Rows& rows, QStringList names, const QString& sheet) {
    if (names.isEmpty())
        names = vehicletable::columnNames();
    Rows cells(1);
    for (const QString& name : std::as_const(names))
        cells[0].push_back(CellValue::fromText(name));
    cells.insert(cells.end(), rows.begin(), rows.end());
    const auto bytes =
        newworkbook::create(sheet.isEmpty() ? vehicletable::sheetName : sheet, cells);
    return bytes ? bytes.value() : QByteArray();
}

bool writeVehicleWorkbook(const QString& path, const Rows& rows, QStringList names) {
    const QByteArray bytes = vehicleWorkbook(rows, std::move(names));
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Rows zeroRows() {
    Rows rows;
    const int yearColumn = vehicletable::columnIndex(vehicletable::Column::FirstYear);
    for (int row = 0; row < vehicletable::yearCount; ++row) {
        std::vector<CellValue> cells;
        for (int column = 0; column < vehicletable::columnCount; ++column)
            cells.push_back(column <= vehicletable::columnIndex(vehicletable::Column::Registration)
                                ? CellValue::fromText(QStringLiteral("0"))
                                : CellValue::fromNumber(0));
        // Takes the place of the 0 pushed by the loop, so the years rise by one a row from 1994.
        cells[yearColumn] = CellValue::fromNumber(1994 + row);
        rows.push_back(cells);
    }
    return rows;
}

QByteArray filledWith(int rows, double value, const QString& missing, const QString& sheet) {
    QStringList names = vehicletable::columnNames();
    for (QString& name : names) {
        // The column is renamed rather than removed, so the header stays as wide as the rows.
        if (name == missing)
            name = QStringLiteral("Autre");
    }
    // Every cell is a number here, even in the text columns and the year column.
    const Rows cells(
        rows, std::vector<CellValue>(vehicletable::columnCount, CellValue::fromNumber(value)));
    return vehicleWorkbook(cells, names, sheet);
}

} // namespace vehicleworkbooks
