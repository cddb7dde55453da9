// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffCellReading.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffSheet.h"

#include <cstddef>
#include <vector>

// Where a workbook stream's sheets stand and how their cells are read: from every record of a
// stream held in memory, or from the globals' records and the BOFs and EOFs after them, with the
// cells read from the stream where it lies.
class BiffSheetSource {
public:
    virtual ~BiffSheetSource() = default;

    // Every record of the globals, then at least every BOF and EOF, in stream order.
    virtual const std::vector<BiffRecordSpan>& records() const = 0;
    // The index in the whole stream of records()[at].
    virtual std::size_t recordIndex(std::size_t at) const = 0;
    // The first 4 bytes of the body of records()[at], a BOF of 4 bytes or more.
    virtual const char* bofBody(std::size_t at) const = 0;
    // Fills sheet.cells from the records between records()[bof] and records()[eof], leaving out
    // any chart nested in the sheet.
    virtual XlsStatus readCells(BiffSheet& sheet, std::size_t bof, std::size_t eof,
                                const biff::CellTexts& texts) = 0;
};
