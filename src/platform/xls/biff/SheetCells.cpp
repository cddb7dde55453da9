// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/SheetCells.h"

#include <algorithm>

// Collects a sheet's cells as entries keyed by row and column, then finds them again by binary
// search on that key. finish() belongs between the two: until it has run, cells added out of order
// stay unsorted and lookups can miss them. An entry holds a text only as an index into the shared
// or the sheet's own list, and valueOf() turns it back into a CellValue.
SheetCells::Entry SheetCells::entry(std::size_t i) const {
    const Cell& cell = m_cells[i];
    return Entry{static_cast<int>(cell.key >> 16), static_cast<int>(cell.key & 0xFFFFu),
                 valueOf(cell)};
}

CellValue SheetCells::at(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell != nullptr ? valueOf(*cell) : CellValue();
}

// True for a cell added by addEmpty() too, though at() gives the same empty value for it as for a
// missing one.
bool SheetCells::contains(int row, int column) const {
    return find(row, column) != nullptr;
}

// Looks at the last entry alone, so it relies on the keys being in order.
int SheetCells::rowCount() const {
    return m_cells.empty() ? 0 : static_cast<int>(m_cells.back().key >> 16) + 1;
}

void SheetCells::setSharedStrings(std::shared_ptr<const std::vector<QString>> strings) {
    m_shared = std::move(strings);
}

void SheetCells::addNumber(int row, int column, double value) {
    add(row, column, Kind::Number).number = value;
}

void SheetCells::addSharedText(int row, int column, std::uint32_t index) {
    add(row, column, Kind::SharedText).text = index;
}

void SheetCells::addText(int row, int column, QString text) {
    // The index is taken before the push, so it is the place the text is about to get.
    add(row, column, Kind::OwnText).text = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(std::move(text));
}

void SheetCells::addBoolean(int row, int column, bool value) {
    add(row, column, Kind::Boolean).code = value ? 1 : 0;
}

void SheetCells::addError(int row, int column, std::uint8_t code) {
    add(row, column, Kind::Error).code = code;
}

void SheetCells::addEmpty(int row, int column) {
    add(row, column, Kind::Empty);
}

// Writers put the cells in row order; only a file that does not is sorted here, and of two
// records for one cell the later one stays, as spreadsheet programs read it.
void SheetCells::finish() {
    if (m_sorted) {
        return;
    }
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Cell& a, const Cell& b) { return a.key < b.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // Only the last of a run of equal keys is kept, and the stable sort made that the latest:
        // keys 5, 3 (old), 3 (new) become 3 (new), 5.
        if (i + 1 < m_cells.size() && m_cells[i + 1].key == m_cells[i].key) {
            continue;
        }
        m_cells[kept++] = m_cells[i];
    }
    m_cells.resize(kept);
    m_sorted = true;
}

SheetCells::Cell& SheetCells::add(int row, int column, Kind kind) {
    const std::uint32_t key = keyOf(row, column);
    // An equal key counts as out of order too, so that finish() runs and drops the duplicate.
    if (!m_cells.empty() && m_cells.back().key >= key) {
        m_sorted = false;
    }
    Cell& cell = m_cells.emplace_back();
    cell.key = key;
    cell.kind = kind;
    cell.number = 0.0;
    return cell;
}

CellValue SheetCells::valueOf(const Cell& cell) const {
    switch (cell.kind) {
    case Kind::Number:
        return CellValue::fromNumber(cell.number);
    case Kind::SharedText:
        // Needs setSharedStrings() to have been called; the index is not checked here.
        return CellValue::fromText((*m_shared)[cell.text]);
    case Kind::OwnText:
        return CellValue::fromText(m_texts[cell.text]);
    case Kind::Boolean:
        return CellValue::fromBoolean(cell.code != 0);
    case Kind::Error:
        return CellValue::fromError(cell.code);
    case Kind::Empty:
        break;
    }
    return CellValue();
}

const SheetCells::Cell* SheetCells::find(int row, int column) const {
    // keyOf() would wrap such numbers onto another cell: column 65536 would find column 0.
    if (row < 0 || row > 0xFFFF || column < 0 || column > 0xFFFF) {
        return nullptr;
    }
    const std::uint32_t key = keyOf(row, column);
    const auto found =
        std::lower_bound(m_cells.begin(), m_cells.end(), key,
                         [](const Cell& cell, std::uint32_t k) { return cell.key < k; });
    return found != m_cells.end() && found->key == key ? &*found : nullptr;
}
