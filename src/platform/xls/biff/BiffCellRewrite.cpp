// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffCellRewrite.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffCellRecords.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <algorithm>
#include <map>
#include <utility>

using namespace biff;

namespace {

std::uint16_t xfOf(const BiffRecord& record, int column) {
    if (record.id == MULRK) {
        return le::u16(record.body, 4 + 6 * (column - le::u16(record.body, 2)));
    }
    if (record.id == MULBLANK) {
        return le::u16(record.body, 4 + 2 * (column - le::u16(record.body, 2)));
    }
    return le::u16(record.body, 4);
}

// The part of a MULRK or MULBLANK for columns [from, to]: nothing, a single RK or BLANK, or a
// shorter MULRK or MULBLANK.
std::vector<BiffRecord> multiplePart(const BiffRecord& record, int from, int to) {
    if (from > to) {
        return {};
    }
    const bool numbers = record.id == MULRK;
    const int slot = numbers ? 6 : 2;
    const int first = le::u16(record.body, 2);
    const int row = le::u16(record.body, 0);
    const QByteArray entries = record.body.mid(4 + slot * (from - first), slot * (to - from + 1));
    if (from == to) {
        QByteArray body = cellHeader(row, from, le::u16(entries, 0));
        if (numbers) {
            body.append(entries.mid(2, 4));
        }
        return {BiffRecord{numbers ? RK : BLANK, body}};
    }
    QByteArray body(4, '\0');
    le::put16(body, 0, static_cast<std::uint16_t>(row));
    le::put16(body, 2, static_cast<std::uint16_t>(from));
    body.append(entries);
    body.append(le::bytes16(static_cast<std::uint16_t>(to)));
    return {BiffRecord{record.id, body}};
}

// An Excel 97 formula's text result as a LABEL: the STRING holds the same Unicode string a LABEL
// does, unless CONTINUEs split it, where its option byte repeats.
QByteArray excel97Text(const std::vector<BiffRecord>& records, std::size_t stringAt,
                       std::size_t end) {
    const QByteArray& body = records[stringAt].body;
    const bool continued = stringAt + 1 < end && records[stringAt + 1].id == CONTINUE;
    if (!continued && body.size() >= 3) {
        const qsizetype charSize = (body.at(2) & 0x01) != 0 ? 2 : 1;
        const qsizetype size = 3 + charSize * le::u16(body, 0);
        if (body.size() >= size && (body.at(2) & 0x0C) == 0) {
            return body.left(size);
        }
    }
    return QByteArray(3, '\0');
}

// The record that replaces a formula by the value it last computed.
BiffRecord formulaAsValue(const std::vector<BiffRecord>& records, std::size_t at, std::size_t end,
                          bool excel97) {
    const QByteArray emptyText(excel97 ? 3 : 2, '\0');
    const QByteArray& body = records[at].body;
    const int row = le::u16(body, 0);
    const int column = le::u16(body, 2);
    const std::uint16_t xf = le::u16(body, 4);
    if (le::u16(body, 12) != 0xFFFF) {
        return numberRecord(row, column, xf, le::f64(body, 6));
    }
    QByteArray flags(2, '\0');
    switch (body.at(6)) {
    case 0:
        if (const auto stringAt = stringAfter(records, at, end)) {
            if (excel97) {
                return labelRecord(row, column, xf, excel97Text(records, *stringAt, end));
            }
            const QByteArray text = logicalBody(records, *stringAt, end);
            if (counted8BitText(text, 0)) {
                return labelRecord(row, column, xf, text.left(2 + le::u16(text, 0)));
            }
        }
        return labelRecord(row, column, xf, emptyText);
    case 1:
    case 2:
        flags[0] = body.at(8);
        flags[1] = body.at(6) == 2 ? 1 : 0;
        return BiffRecord{BOOLERR, cellHeader(row, column, xf) + flags};
    default:
        return labelRecord(row, column, xf, emptyText);
    }
}

// The cell that a formula's first token names when it is tExp or tTbl: the anchor of the shared
// or array formula (or table) the formula belongs to.
std::optional<std::pair<int, int>> anchorOf(const BiffRecord& record) {
    const QByteArray& body = record.body;
    if (!isFormula(record.id) || body.size() < 27 || (body.at(22) != 0x01 && body.at(22) != 0x02)) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(le::u16(body, 23)), static_cast<int>(le::u16(body, 25)));
}

bool isFormulaRange(std::uint16_t recordId) {
    return recordId == SHRFMLA || recordId == ARRAY || recordId == TABLE;
}

} // namespace

BiffCellRewrite::BiffCellRewrite(std::vector<BiffRecord> records, std::size_t bof, std::size_t eof,
                                 std::uint16_t newCellXf)
    : m_records(std::move(records)), m_bof(bof), m_eof(eof), m_newCellXf(newCellXf),
      m_excel97(isExcel97Bof(m_records[bof])) {}

void BiffCellRewrite::writeCell(int row, int column, BiffRecord cell) {
    const Surroundings around = locate(row, column);
    if (around.holder) {
        replaceCell(*around.holder, column, std::move(cell));
    } else {
        insertCell(around, row, column, std::move(cell));
    }
}

std::vector<BiffRecord> BiffCellRewrite::takeRecords() {
    std::size_t removedInSheet = 0;
    for (std::size_t i = m_bof; i < m_eof; ++i) {
        removedInSheet += m_records[i].id == droppedRecord ? 1 : 0;
    }
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const BiffRecord& r) { return r.id == droppedRecord; }),
                    m_records.end());
    m_eof -= removedInSheet;
    return std::move(m_records);
}

BiffCellRewrite::Surroundings BiffCellRewrite::locate(int row, int column) const {
    Surroundings around;
    forEachTopLevel(m_records, m_bof, m_eof, [&](std::size_t i) {
        const BiffRecord& record = m_records[i];
        if (record.id == DIMENSIONS) {
            around.dimensionsAt = i;
        } else if (record.id == INDEX) {
            around.indexAt = i;
        } else if (record.id == ROW && record.body.size() >= 6 && le::u16(record.body, 0) == row) {
            around.rowAt = i;
        } else if ((record.id == DBCELL || record.id == WINDOW2) && !around.tableEnd) {
            around.tableEnd = i;
        }
        if (!isCellRecord(record.id)) {
            return;
        }
        const auto span = spanOf(record);
        if (!span) {
            return;
        }
        around.lastCell = i;
        if (span->row == row && span->firstColumn <= column && column <= span->lastColumn) {
            around.holder = i;
        } else if (std::make_pair(span->row, span->firstColumn) < std::make_pair(row, column)) {
            if (span->row == row) {
                around.previousInRow = i;
            }
        } else if (!around.nextCell) {
            around.nextCell = i;
        }
    });
    return around;
}

void BiffCellRewrite::replaceCell(std::size_t holder, int column, BiffRecord cell) {
    const BiffRecord& old = m_records[holder];
    le::put16(cell.body, 4, xfOf(old, column));
    if (old.id == MULRK || old.id == MULBLANK) {
        splitMultiple(holder, column, cell);
        return;
    }
    if (isFormula(old.id)) {
        dropFormulaTail(holder);
    } else {
        dropContinuations(holder);
    }
    m_records[holder] = std::move(cell);
}

// The MULRK or MULBLANK that holds the cell becomes the part before it, the cell, and the part
// after it.
void BiffCellRewrite::splitMultiple(std::size_t holder, int column, const BiffRecord& cell) {
    const BiffRecord old = m_records[holder];
    const auto span = spanOf(old);
    std::vector<BiffRecord> parts = multiplePart(old, span->firstColumn, column - 1);
    parts.push_back(cell);
    for (BiffRecord& part : multiplePart(old, column + 1, span->lastColumn)) {
        parts.push_back(part);
    }
    m_records[holder] = parts[0];
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(holder) + 1, parts.begin() + 1,
                     parts.end());
    m_eof += parts.size() - 1;
}

void BiffCellRewrite::dropContinuations(std::size_t at) {
    for (std::size_t next = at + 1; next < m_eof && m_records[next].id == CONTINUE; ++next) {
        m_records[next].id = droppedRecord;
    }
}

// Drops what belonged to a formula record about to be replaced: its CONTINUEs, its STRING and,
// for the anchor of a shared or array formula, the SHRFMLA/ARRAY/TABLE record, whose member
// formulas are turned into their values since they can no longer refer to it. A member may be
// an anchor in turn: the work is a list, not a recursion, so a long chain cannot exhaust the
// stack, and the members are found through one index of the sheet.
void BiffCellRewrite::dropFormulaTail(std::size_t at) {
    std::optional<std::map<std::pair<int, int>, std::vector<std::size_t>>> membersOf;
    std::vector<std::size_t> pending = {at};
    while (!pending.empty()) {
        const std::size_t current = pending.back();
        pending.pop_back();
        // A member already replaced by its value keeps the row and column of the formula.
        const int row = le::u16(m_records[current].body, 0);
        const int column = le::u16(m_records[current].body, 2);
        dropContinuations(current);
        std::size_t next = current + 1;
        while (next < m_eof && m_records[next].id == droppedRecord) {
            ++next;
        }
        if (next < m_eof && isFormulaRange(m_records[next].id)) {
            m_records[next].id = droppedRecord;
            dropContinuations(next);
            if (!membersOf) {
                membersOf.emplace();
                for (std::size_t member = m_bof + 1; member < m_eof; ++member) {
                    if (const auto anchor = anchorOf(m_records[member])) {
                        (*membersOf)[*anchor].push_back(member);
                    }
                }
            }
            const auto found = membersOf->find({row, column});
            if (found != membersOf->end()) {
                for (const std::size_t member : found->second) {
                    if (member == at || !isFormula(m_records[member].id)) {
                        continue;
                    }
                    m_records[member] = formulaAsValue(m_records, member, m_eof, m_excel97);
                    pending.push_back(member);
                }
            }
        }
        if (const auto stringAt = stringAfter(m_records, current, m_eof)) {
            m_records[*stringAt].id = droppedRecord;
            dropContinuations(*stringAt);
        }
    }
}

// A cell new to the sheet goes in row order among the cells; its row and the sheet's extent
// are widened to hold it.
void BiffCellRewrite::insertCell(const Surroundings& around, int row, int column, BiffRecord cell) {
    le::put16(cell.body, 4, m_newCellXf);
    const std::size_t insertAt = insertionPoint(around);
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(cell));
    ++m_eof;
    const auto shifted = [&](std::optional<std::size_t> at) {
        return at && *at >= insertAt ? *at + 1 : at.value_or(0);
    };
    if (around.rowAt) {
        widenRow(shifted(around.rowAt), column);
    }
    if (around.dimensionsAt) {
        widenDimensions(shifted(around.dimensionsAt), row, column);
    }
    if (around.indexAt) {
        widenIndexRows(shifted(around.indexAt), row);
    }
}

std::size_t BiffCellRewrite::insertionPoint(const Surroundings& around) const {
    if (around.previousInRow) {
        return pastCellTail(*around.previousInRow);
    }
    if (around.nextCell) {
        return *around.nextCell;
    }
    if (around.lastCell) {
        return pastCellTail(*around.lastCell);
    }
    if (around.tableEnd) {
        return *around.tableEnd;
    }
    return m_eof;
}

// The record after a cell and what belongs to it: CONTINUEs, a formula's STRING and the
// SHRFMLA/ARRAY/TABLE it anchors.
std::size_t BiffCellRewrite::pastCellTail(std::size_t cell) const {
    std::size_t next = cell + 1;
    while (next < m_eof &&
           (m_records[next].id == CONTINUE || m_records[next].id == STRING ||
            isFormulaRange(m_records[next].id) || m_records[next].id == droppedRecord)) {
        ++next;
    }
    return next;
}

// ROW: its first column and one more than its last.
void BiffCellRewrite::widenRow(std::size_t rowAt, int column) {
    QByteArray& body = m_records[rowAt].body;
    le::put16(body, 2, static_cast<std::uint16_t>(std::min<int>(le::u16(body, 2), column)));
    le::put16(body, 4, static_cast<std::uint16_t>(std::max<int>(le::u16(body, 4), column + 1)));
}

// DIMENSIONS: first row, one more than the last row, first column, one more than the last; rows
// take 2 bytes in Excel 5.0 and 4 in Excel 97.
void BiffCellRewrite::widenDimensions(std::size_t dimensionsAt, int row, int column) {
    QByteArray& body = m_records[dimensionsAt].body;
    const qsizetype rowSize = m_excel97 ? 4 : 2;
    if (body.size() < 2 * rowSize + 4) {
        return;
    }
    const auto get = [&](qsizetype at, qsizetype size) -> std::int64_t {
        return size == 4 ? le::u32(body, at) : le::u16(body, at);
    };
    const auto put = [&](qsizetype at, qsizetype size, std::int64_t value) {
        if (size == 4) {
            le::put32(body, at, static_cast<std::uint32_t>(value));
        } else {
            le::put16(body, at, static_cast<std::uint16_t>(value));
        }
    };
    const qsizetype lastRowAt = rowSize;
    const qsizetype firstColumnAt = 2 * rowSize;
    const qsizetype lastColumnAt = firstColumnAt + 2;
    const bool empty = get(lastRowAt, rowSize) == 0 || get(lastColumnAt, 2) == 0;
    put(0, rowSize, empty ? row : std::min<std::int64_t>(get(0, rowSize), row));
    put(lastRowAt, rowSize,
        empty ? row + 1 : std::max<std::int64_t>(get(lastRowAt, rowSize), row + 1));
    put(firstColumnAt, 2, empty ? column : std::min<std::int64_t>(get(firstColumnAt, 2), column));
    put(lastColumnAt, 2,
        empty ? column + 1 : std::max<std::int64_t>(get(lastColumnAt, 2), column + 1));
}

// INDEX: the first row and one more than the last, after 4 reserved bytes; 2 bytes each in
// Excel 5.0, 4 in Excel 97.
void BiffCellRewrite::widenIndexRows(std::size_t indexAt, int row) {
    QByteArray& body = m_records[indexAt].body;
    const qsizetype rowSize = m_excel97 ? 4 : 2;
    if (body.size() < (m_excel97 ? 16 : 12)) {
        return;
    }
    const auto get = [&](qsizetype at) -> std::int64_t {
        return rowSize == 4 ? le::u32(body, at) : le::u16(body, at);
    };
    const auto put = [&](qsizetype at, std::int64_t value) {
        if (rowSize == 4) {
            le::put32(body, at, static_cast<std::uint32_t>(value));
        } else {
            le::put16(body, at, static_cast<std::uint16_t>(value));
        }
    };
    const qsizetype lastRowAt = 4 + rowSize;
    const bool empty = get(lastRowAt) == 0;
    put(4, empty ? row : std::min<std::int64_t>(get(4), row));
    put(lastRowAt, empty ? row + 1 : std::max<std::int64_t>(get(lastRowAt), row + 1));
}
