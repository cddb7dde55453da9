// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/VehicleWorkbooks.h"

#include "platform/xls/NewWorkbook.h"
#include "program/VehicleTable.h"

#include <vector>

namespace vehicleworkbooks {

QByteArray filledWith(int rows, double value, const QString& missing, const QString& sheet) {
    std::vector<std::vector<CellValue>> cells(1);
    for (const QString& name : vehicletable::columnNames()) {
        cells[0].push_back(CellValue::fromText(name == missing ? QStringLiteral("Autre") : name));
    }
    for (int r = 0; r < rows; ++r) {
        cells.push_back(
            std::vector<CellValue>(vehicletable::columnCount, CellValue::fromNumber(value)));
    }
    return newworkbook::create(sheet.isEmpty() ? vehicletable::sheetName : sheet, cells).value();
}

} // namespace vehicleworkbooks
