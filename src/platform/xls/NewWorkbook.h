// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/CellValue.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Writes a new Excel 5.0 workbook file with one worksheet, using the record set that Excel 5.0
// itself needs (globals BOF, CODEPAGE 1252, WINDOW1, 5 FONTs, 15 style XFs and 1 cell XF,
// STYLE, BOUNDSHEET, EOF; sheet BOF, INDEX, DIMENSIONS, rows with their DBCELLs, WINDOW2, EOF).
namespace newworkbook {

// rows[r][c] is the cell of sheet row r, column c; empty cells are left out.
XlsResult<QByteArray> create(const QString& sheetName,
                             const std::vector<std::vector<CellValue>>& rows);

} // namespace newworkbook
