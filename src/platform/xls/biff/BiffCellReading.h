// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffSheet.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Reading the values of a worksheet's cells from its records.
namespace biff {

// What the globals say that the cells need: how texts are stored.
struct CellTexts {
    bool excel97 = false; // Unicode strings and the shared string table, else 8-bit texts
    int codePage = 1252;
    std::shared_ptr<const std::vector<QString>> sharedStrings;
};

// Reads cell records into a sheet's cells, in place in the bytes that hold them; the CONTINUE
// and STRING records that carry a cell's text on are read up to the record at `end`.
class SheetCellReader {
public:
    SheetCellReader(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                    SheetCells& cells, const CellTexts& texts, std::size_t end);

    // records[i] is a cell record: its cells, or why it cannot be read.
    XlsStatus cell(std::size_t i);

private:
    std::optional<QString> text(std::size_t at, std::uint32_t skip);
    XlsStatus formula(std::size_t i, const char* body, int row, int column);

    const QByteArray& m_stream;
    const std::vector<BiffRecordSpan>& m_records;
    SheetCells& m_cells;
    const CellTexts& m_texts;
    std::size_t m_end;
};

// How many cells a record holds: those of a MULRK or MULBLANK, one for any other cell record.
std::size_t cellsIn(std::uint16_t recordId, std::uint16_t length);
// How many texts of its own a cell record holds (a LABEL's, not a shared string).
std::size_t textsIn(std::uint16_t recordId);

// Fills sheet.cells from the records between the sheet's BOF and EOF, leaving out any chart
// nested in it.
XlsStatus readCells(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                    BiffSheet& sheet, const CellTexts& texts);

} // namespace biff
