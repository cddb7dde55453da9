// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"
#include "platform/xls/biff/SheetCells.h"

#include <QString>

#include <cstddef>

// One sheet of a workbook: its name and, for a worksheet, the values of its cells.
struct BiffSheet {
    QString name;
    bool isWorksheet = false;
    std::size_t bofIndex = 0; // record index of the sheet's BOF
    std::size_t eofIndex = 0; // record index of its EOF
    SheetCells cells;

    // One more than the last row that holds a cell record; 0 for an empty sheet.
    int rowCount() const { return cells.rowCount(); }
    CellValue cell(int row, int column) const { return cells.at(row, column); }
};
