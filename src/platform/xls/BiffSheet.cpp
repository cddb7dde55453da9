#include "platform/xls/BiffSheet.h"

int BiffSheet::rowCount() const {
    return cells.empty() ? 0 : cells.rbegin()->first.first + 1;
}

CellValue BiffSheet::cell(int row, int column) const {
    const auto found = cells.find({row, column});
    return found == cells.end() ? CellValue() : found->second;
}
