// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The cells of a worksheet, kept compact because sheets are read far more often than written:
// one 16-byte entry per cell in (row, column) order, texts held once, in the workbook's shared
// string table or in the sheet's own list.
class SheetCells {
public:
    struct Entry {
        int row = 0;
        int column = 0;
        CellValue value;
    };

    std::size_t size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }
    Entry entry(std::size_t i) const;
    // An empty value when no record holds the cell.
    CellValue at(int row, int column) const;
    bool contains(int row, int column) const;
    // One more than the last row that holds a cell record; 0 for an empty sheet.
    int rowCount() const;

    // Filled while a sheet is read, in record order; a later record for the same cell wins.
    void setSharedStrings(std::shared_ptr<const std::vector<QString>> strings);
    void reserve(std::size_t cells, std::size_t ownTexts) {
        m_cells.reserve(cells);
        m_texts.reserve(ownTexts);
    }
    void addNumber(int row, int column, double value);
    // `index` is a valid index into the shared strings.
    void addSharedText(int row, int column, std::uint32_t index);
    void addText(int row, int column, QString text);
    void addBoolean(int row, int column, bool value);
    void addError(int row, int column, std::uint8_t code);
    void addEmpty(int row, int column);
    void finish();

private:
    enum class Kind : std::uint8_t { Empty, Number, SharedText, OwnText, Boolean, Error };
    struct Cell {
        std::uint32_t key = 0; // row in the high 16 bits, column in the low ones
        Kind kind = Kind::Empty;
        std::uint8_t code = 0;
        union {
            double number;
            std::uint32_t text;
        };
    };
    static std::uint32_t keyOf(int row, int column) {
        return (static_cast<std::uint32_t>(row) << 16) | static_cast<std::uint16_t>(column);
    }
    Cell& add(int row, int column, Kind kind);
    CellValue valueOf(const Cell& cell) const;
    const Cell* find(int row, int column) const;

    std::vector<Cell> m_cells;
    std::vector<QString> m_texts;
    std::shared_ptr<const std::vector<QString>> m_shared;
    bool m_sorted = true;
};
