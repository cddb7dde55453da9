// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/BiffRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The records of a workbook while cells of one of its sheets are written: a write replaces the
// record that holds the cell, or adds one in row order and widens its ROW, DIMENSIONS and INDEX.
// Records that lose their meaning on the way are marked dropped and taken out at the end. The
// sheet's BOF says its version, Excel 5.0 or 97, and with it the layout of its records.
class BiffCellRewrite {
public:
    // The sheet's substream runs from the BOF at `bof` to the EOF at `eof`; a cell that is new
    // to the sheet takes the XF `newCellXf`, a replaced one keeps the XF it had.
    BiffCellRewrite(std::vector<BiffRecord> records, std::size_t bof, std::size_t eof,
                    std::uint16_t newCellXf);

    // `cell` is the NUMBER or LABEL record of (row, column), whose XF is set here.
    void writeCell(int row, int column, BiffRecord cell);

    // The records without those dropped; the sheet's EOF is then at eofIndex().
    std::vector<BiffRecord> takeRecords();
    std::size_t eofIndex() const { return m_eof; }

private:
    // Where a cell stands among the sheet's top-level records.
    struct Surroundings {
        std::optional<std::size_t> holder;        // the cell record that covers it
        std::optional<std::size_t> nextCell;      // the first cell record after it
        std::optional<std::size_t> previousInRow; // the last cell record before it in its row
        std::optional<std::size_t> lastCell;
        std::optional<std::size_t> dimensionsAt;
        std::optional<std::size_t> rowAt;
        std::optional<std::size_t> indexAt;
        std::optional<std::size_t> tableEnd; // DBCELL or WINDOW2: cells go before it
    };
    Surroundings locate(int row, int column) const;

    void replaceCell(std::size_t holder, int column, BiffRecord cell);
    void splitMultiple(std::size_t holder, int column, const BiffRecord& cell);
    void dropContinuations(std::size_t at);
    void dropFormulaTail(std::size_t at);

    void insertCell(const Surroundings& around, int row, int column, BiffRecord cell);
    std::size_t insertionPoint(const Surroundings& around) const;
    std::size_t pastCellTail(std::size_t cell) const;
    void widenRow(std::size_t rowAt, int column);
    void widenDimensions(std::size_t dimensionsAt, int row, int column);
    void widenIndexRows(std::size_t indexAt, int row);

    std::vector<BiffRecord> m_records;
    std::size_t m_bof;
    std::size_t m_eof;
    std::uint16_t m_newCellXf;
    bool m_excel97;
};
