// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the vehicle template "pournf.mod": sheet TableA, the fourteen column names, fifteen
// rows holding "0" in the two text columns and 0 in the number columns.
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "program/VehicleTable.h"

#include <QCoreApplication>
#include <QTextStream>

// Builds the whole workbook in memory from the table's schema, then puts it in place of the file
// named by the single argument. The header row and the data rows both follow the schema's column
// order, so names and values stay aligned. The exit code is 2 for wrong usage and 1 when building
// or writing fails, with the reason on stderr.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 2) {
        errors << "usage: make_template <output file>\n";
        return 2;
    }
    std::vector<std::vector<CellValue>> rows(1);
    const TableSchema schema = vehicletable::schema();
    for (const TableColumn& column : schema) {
        rows[0].push_back(CellValue::fromText(column.name));
    }
    for (int r = 0; r < vehicletable::yearCount; ++r) {
        std::vector<CellValue> row;
        for (const TableColumn& column : schema) {
            row.push_back(column.type == ColumnType::Text ? CellValue::fromText(QStringLiteral("0"))
                                                          : CellValue::fromNumber(0));
        }
        rows.push_back(row);
    }
    const auto bytes = newworkbook::create(vehicletable::sheetName, rows);
    if (!bytes) {
        errors << bytes.error().message << '\n';
        return 1;
    }
    // Reached only once the bytes are complete, so a failed build leaves an existing file
    // untouched.
    const auto written = XlsDocument::replaceFile(arguments[1], bytes.value());
    if (!written) {
        errors << written.error().message << '\n';
        return 1;
    }
    return 0;
}
