// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffStreamOffsets.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <map>
#include <optional>

namespace biff {

// DBCELL: the offset back to its block's first ROW, then for each ROW of the block the offset
// of the row's first cell, the first from the record after that first ROW, each next one from
// the previous row's first cell.
void recomputeDbCells(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof) {
    const std::vector<qsizetype> offsets = offsetsOf(records);
    std::vector<std::size_t> blockRows;
    std::map<int, qsizetype> firstCell;
    forEachTopLevel(records, bof, eof, [&](std::size_t i) {
        const BiffRecord& record = records[i];
        if (record.id == ROW && record.body.size() >= 2) {
            blockRows.push_back(i);
        } else if (isCellRecord(record.id)) {
            if (const auto span = spanOf(record)) {
                firstCell.try_emplace(span->row, offsets[i]);
            }
        } else if (record.id == DBCELL) {
            if (!blockRows.empty()) {
                QByteArray body(4 + 2 * static_cast<qsizetype>(blockRows.size()), '\0');
                le::put32(body, 0, static_cast<std::uint32_t>(offsets[i] - offsets[blockRows[0]]));
                qsizetype reference = offsets[blockRows[0] + 1];
                for (std::size_t k = 0; k < blockRows.size(); ++k) {
                    const int rowNumber = le::u16(records[blockRows[k]].body, 0);
                    const auto found = firstCell.find(rowNumber);
                    std::uint16_t relative = 0;
                    if (found != firstCell.end() && found->second >= reference &&
                        found->second - reference <= 0xFFFF) {
                        relative = static_cast<std::uint16_t>(found->second - reference);
                        reference = found->second;
                    }
                    le::put16(body, 4 + 2 * static_cast<qsizetype>(k), relative);
                }
                records[i].body = body;
            }
            blockRows.clear();
            firstCell.clear();
        }
    });
}

// INDEX: its fixed part (12 bytes, 16 in Excel 97 where rows take 4 bytes), then the absolute
// offset of every DBCELL of the sheet. Its own length moves the DBCELLs after it, hence a second
// pass with the length it now has.
void recomputeIndex(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof) {
    const qsizetype fixedPart = isExcel97Bof(records[bof]) ? 16 : 12;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<qsizetype> offsets = offsetsOf(records);
        std::optional<std::size_t> indexAt;
        std::vector<std::uint32_t> dbCells;
        forEachTopLevel(records, bof, eof, [&](std::size_t i) {
            if (records[i].id == INDEX && !indexAt) {
                indexAt = i;
            } else if (records[i].id == DBCELL) {
                dbCells.push_back(static_cast<std::uint32_t>(offsets[i]));
            }
        });
        if (!indexAt || records[*indexAt].body.size() < fixedPart) {
            return;
        }
        QByteArray body = records[*indexAt].body.left(fixedPart);
        for (const std::uint32_t offset : dbCells) {
            body.append(4, '\0');
            le::put32(body, body.size() - 4, offset);
        }
        records[*indexAt].body = body;
    }
}

void recomputeBoundSheets(std::vector<BiffRecord>& records,
                          const std::vector<std::size_t>& sheetBofs) {
    const std::vector<qsizetype> offsets = offsetsOf(records);
    std::size_t k = 0;
    for (BiffRecord& record : records) {
        if (record.id == EOF_) {
            break;
        }
        if (record.id == BOUNDSHEET && record.body.size() >= 4 && k < sheetBofs.size()) {
            le::put32(record.body, 0, static_cast<std::uint32_t>(offsets[sheetBofs[k]]));
            ++k;
        }
    }
}

} // namespace biff
