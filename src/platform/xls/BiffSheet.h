#pragma once

#include "platform/xls/CellValue.h"

#include <QString>

#include <cstddef>
#include <map>
#include <utility>

// One sheet of a workbook: its name and, for a worksheet, the values of its cells.
struct BiffSheet {
    QString name;
    bool isWorksheet = false;
    std::size_t bofIndex = 0;                       // record index of the sheet's BOF
    std::size_t eofIndex = 0;                       // record index of its EOF
    std::map<std::pair<int, int>, CellValue> cells; // (row, column), both from 0

    // One more than the last row that holds a cell record; 0 for an empty sheet.
    int rowCount() const;
    CellValue cell(int row, int column) const;
};
