#pragma once

#include "platform/xls/BiffRecords.h"
#include "platform/xls/BiffSheet.h"
#include "platform/xls/XlsError.h"

#include <vector>

// Reading the values of a worksheet's cells from its records.
namespace biff {

// Fills sheet.cells from the records between the sheet's BOF and EOF, leaving out any chart
// nested in it; texts are decoded in the workbook's code page.
XlsStatus readCells(const std::vector<BiffRecord>& records, BiffSheet& sheet, int codePage);

} // namespace biff
