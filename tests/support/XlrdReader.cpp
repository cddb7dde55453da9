// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/XlrdReader.h"

#include <QProcess>
#include <QStringList>

namespace {

// Reads one sheet by running xlrd in a Python process and rebuilding the cells from what it
// prints. Each printed cell is a line of row, column, type letter and value, which readWithXlrd
// splits at the spaces. Texts travel as the hex of their UTF-8 bytes, so a space or line break
// inside one cannot upset the splitting. Dates and blank cells are not printed and so have no
// entry in the map.
const char* script = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_name(sys.argv[2])
print("rows", sheet.nrows)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_NUMBER:
            print(r, c, "n", repr(cell.value))
        elif cell.ctype == xlrd.XL_CELL_TEXT:
            print(r, c, "t", cell.value.encode("utf-8").hex())
        elif cell.ctype in (xlrd.XL_CELL_BOOLEAN, xlrd.XL_CELL_ERROR):
            print(r, c, "b" if cell.ctype == xlrd.XL_CELL_BOOLEAN else "e", cell.value)
)";

} // namespace

std::optional<XlrdSheet> readWithXlrd(const QString& path, const QString& sheetName) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path, sheetName});
    // An exception in the script, such as for a missing sheet, gives a non-zero exit code and so
    // lands here too.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        return std::nullopt;
    }
    XlrdSheet sheet;
    const QStringList lines =
        QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(' ');
        if (parts.size() == 2 && parts[0] == QLatin1String("rows")) {
            sheet.rows = parts[1].toInt();
            continue;
        }
        if (parts.size() != 4) {
            return std::nullopt;
        }
        const auto key = std::make_pair(parts[0].toInt(), parts[1].toInt());
        if (parts[2] == QLatin1String("n")) {
            // Python's repr() writes enough digits for the same double to be read back.
            sheet.cells[key] = CellValue::fromNumber(parts[3].toDouble());
        } else if (parts[2] == QLatin1String("t")) {
            // An empty text leaves an empty fourth part, "3 2 t ", so the line still counts four
            // parts.
            sheet.cells[key] =
                CellValue::fromText(QString::fromUtf8(QByteArray::fromHex(parts[3].toLatin1())));
        } else if (parts[2] == QLatin1String("b")) {
            sheet.cells[key] = CellValue::fromBoolean(parts[3].toInt() != 0);
        } else {
            sheet.cells[key] = CellValue::fromError(static_cast<std::uint8_t>(parts[3].toInt()));
        }
    }
    return sheet;
}
