#include "platform/xls/BiffWorkbook.h"

#include "platform/xls/CodePage.h"
#include "platform/xls/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

XlsError malformed(const QString& why) {
    return xlsError(XlsError::Kind::Malformed, QStringLiteral("workbook stream: ") + why);
}

double rkValue(std::uint32_t rk) {
    double value = 0.0;
    if (rk & 2u) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1u) ? value / 100.0 : value;
}

// Where a cell record stands: its row and the columns it covers.
struct CellSpan {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

std::optional<CellSpan> spanOf(const BiffRecord& record) {
    const QByteArray& body = record.body;
    if (record.id == biff::MULRK || record.id == biff::MULBLANK) {
        const int slot = record.id == biff::MULRK ? 6 : 2;
        if (body.size() < 4 + 2 + slot || (body.size() - 6) % slot != 0) {
            return std::nullopt;
        }
        const int count = static_cast<int>((body.size() - 6) / slot);
        const int first = le::u16(body, 2);
        return CellSpan{le::u16(body, 0), first, first + count - 1};
    }
    if (body.size() < 6) {
        return std::nullopt;
    }
    return CellSpan{le::u16(body, 0), le::u16(body, 2), le::u16(body, 2)};
}

// A record's body with the CONTINUE records that carry it on.
QByteArray logicalBody(const std::vector<BiffRecord>& records, std::size_t at, std::size_t end) {
    QByteArray body = records[at].body;
    for (std::size_t next = at + 1; next < end && records[next].id == biff::CONTINUE; ++next) {
        body.append(records[next].body);
    }
    return body;
}

std::optional<QByteArray> counted8BitText(const QByteArray& body, qsizetype at) {
    if (body.size() < at + 2) {
        return std::nullopt;
    }
    const qsizetype length = le::u16(body, at);
    if (body.size() < at + 2 + length) {
        return std::nullopt;
    }
    return body.mid(at + 2, length);
}

// The STRING record that holds a text formula's result, after any SHRFMLA/ARRAY/TABLE.
std::optional<std::size_t> stringAfter(const std::vector<BiffRecord>& records, std::size_t at,
                                       std::size_t end) {
    for (std::size_t next = at + 1; next < end; ++next) {
        const std::uint16_t recordId = records[next].id;
        if (recordId == biff::STRING) {
            return next;
        }
        if (recordId != biff::CONTINUE && recordId != biff::SHRFMLA && recordId != biff::ARRAY &&
            recordId != biff::TABLE && recordId != biff::droppedRecord) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

XlsStatus readCells(const std::vector<BiffRecord>& records, BiffSheet& sheet, int codePage) {
    int depth = 0;
    const std::size_t end = sheet.eofIndex;
    for (std::size_t i = sheet.bofIndex + 1; i < end; ++i) {
        const BiffRecord& record = records[i];
        if (biff::isBof(record.id)) {
            ++depth;
            continue;
        }
        if (record.id == biff::EOF_) {
            --depth;
            continue;
        }
        if (depth > 0 || !biff::isCellRecord(record.id)) {
            continue;
        }
        const QByteArray body = logicalBody(records, i, end);
        const auto span = spanOf(record);
        if (!span) {
            return malformed(QStringLiteral("short cell record"));
        }
        const auto key = [&](int column) { return std::make_pair(span->row, column); };
        switch (record.id) {
        case biff::NUMBER:
            if (body.size() < 14) {
                return malformed(QStringLiteral("short NUMBER"));
            }
            sheet.cells[key(span->firstColumn)] = CellValue::fromNumber(le::f64(body, 6));
            break;
        case biff::RK:
            if (body.size() < 10) {
                return malformed(QStringLiteral("short RK"));
            }
            sheet.cells[key(span->firstColumn)] = CellValue::fromNumber(rkValue(le::u32(body, 6)));
            break;
        case biff::MULRK:
            for (int column = span->firstColumn; column <= span->lastColumn; ++column) {
                const qsizetype at = 4 + 6 * (column - span->firstColumn);
                sheet.cells[key(column)] = CellValue::fromNumber(rkValue(le::u32(body, at + 2)));
            }
            break;
        case biff::LABEL:
        case biff::RSTRING: {
            const auto text = counted8BitText(body, 6);
            if (!text) {
                return malformed(QStringLiteral("short LABEL"));
            }
            sheet.cells[key(span->firstColumn)] =
                CellValue::fromText(codepage::decode(*text, codePage));
            break;
        }
        case biff::BLANK:
            sheet.cells[key(span->firstColumn)] = CellValue();
            break;
        case biff::MULBLANK:
            for (int column = span->firstColumn; column <= span->lastColumn; ++column) {
                sheet.cells[key(column)] = CellValue();
            }
            break;
        case biff::BOOLERR:
            if (body.size() < 8) {
                return malformed(QStringLiteral("short BOOLERR"));
            }
            sheet.cells[key(span->firstColumn)] =
                body.at(7) != 0 ? CellValue::fromError(static_cast<std::uint8_t>(body.at(6)))
                                : CellValue::fromBoolean(body.at(6) != 0);
            break;
        case biff::FORMULA: {
            if (body.size() < 20) {
                return malformed(QStringLiteral("short FORMULA"));
            }
            CellValue value;
            if (le::u16(body, 12) != 0xFFFF) {
                value = CellValue::fromNumber(le::f64(body, 6));
            } else {
                switch (body.at(6)) {
                case 0: {
                    value = CellValue::fromText(QString());
                    if (const auto at = stringAfter(records, i, end)) {
                        const auto text = counted8BitText(logicalBody(records, *at, end), 0);
                        if (!text) {
                            return malformed(QStringLiteral("short STRING"));
                        }
                        value.text = codepage::decode(*text, codePage);
                    }
                    break;
                }
                case 1:
                    value = CellValue::fromBoolean(body.at(8) != 0);
                    break;
                case 2:
                    value = CellValue::fromError(static_cast<std::uint8_t>(body.at(8)));
                    break;
                default:
                    value = CellValue::fromText(QString());
                    break;
                }
            }
            sheet.cells[key(span->firstColumn)] = value;
            break;
        }
        default:
            break;
        }
    }
    return {};
}

std::vector<qsizetype> offsetsOf(const std::vector<BiffRecord>& records) {
    std::vector<qsizetype> offsets;
    offsets.reserve(records.size() + 1);
    qsizetype at = 0;
    for (const BiffRecord& record : records) {
        offsets.push_back(at);
        at += 4 + record.body.size();
    }
    offsets.push_back(at);
    return offsets;
}

// The records of a sheet that belong to it, not to a chart nested in it.
template <typename Visit>
void forEachTopLevel(const std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof,
                     Visit visit) {
    int depth = 0;
    for (std::size_t i = bof + 1; i < eof; ++i) {
        const std::uint16_t recordId = records[i].id;
        if (biff::isBof(recordId)) {
            ++depth;
        } else if (recordId == biff::EOF_) {
            --depth;
        } else if (depth == 0) {
            visit(i);
        }
    }
}

// DBCELL: the offset back to its block's first ROW, then for each ROW of the block the offset
// of the row's first cell, the first from the record after that first ROW, each next one from
// the previous row's first cell.
void fixDbCells(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof) {
    const std::vector<qsizetype> offsets = offsetsOf(records);
    std::vector<std::size_t> blockRows;
    std::map<int, qsizetype> firstCell;
    forEachTopLevel(records, bof, eof, [&](std::size_t i) {
        const BiffRecord& record = records[i];
        if (record.id == biff::ROW && record.body.size() >= 2) {
            blockRows.push_back(i);
        } else if (biff::isCellRecord(record.id)) {
            if (const auto span = spanOf(record)) {
                firstCell.try_emplace(span->row, offsets[i]);
            }
        } else if (record.id == biff::DBCELL) {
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

// INDEX: its fixed part, then the absolute offset of every DBCELL of the sheet.
void fixIndex(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof) {
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<qsizetype> offsets = offsetsOf(records);
        std::optional<std::size_t> indexAt;
        std::vector<std::uint32_t> dbCells;
        forEachTopLevel(records, bof, eof, [&](std::size_t i) {
            if (records[i].id == biff::INDEX && !indexAt) {
                indexAt = i;
            } else if (records[i].id == biff::DBCELL) {
                dbCells.push_back(static_cast<std::uint32_t>(offsets[i]));
            }
        });
        if (!indexAt || records[*indexAt].body.size() < 12) {
            return;
        }
        QByteArray body = records[*indexAt].body.left(12);
        for (const std::uint32_t offset : dbCells) {
            body.append(4, '\0');
            le::put32(body, body.size() - 4, offset);
        }
        records[*indexAt].body = body;
    }
}

struct SheetRange {
    std::size_t bof;
    std::size_t eof;
};

std::optional<std::size_t> matchingEof(const std::vector<BiffRecord>& records, std::size_t bof) {
    int depth = 0;
    for (std::size_t i = bof; i < records.size(); ++i) {
        if (biff::isBof(records[i].id)) {
            ++depth;
        } else if (records[i].id == biff::EOF_ && --depth == 0) {
            return i;
        }
    }
    return std::nullopt;
}

QByteArray cellHeader(int row, int column, std::uint16_t xf) {
    QByteArray body(6, '\0');
    le::put16(body, 0, static_cast<std::uint16_t>(row));
    le::put16(body, 2, static_cast<std::uint16_t>(column));
    le::put16(body, 4, xf);
    return body;
}

BiffRecord numberRecord(int row, int column, std::uint16_t xf, double value) {
    return BiffRecord{biff::NUMBER, cellHeader(row, column, xf) + le::bytesF64(value)};
}

// A text cell from the counted 8-bit text of a LABEL or STRING body (length, bytes).
BiffRecord labelRecord(int row, int column, std::uint16_t xf, const QByteArray& countedText) {
    return BiffRecord{biff::LABEL, cellHeader(row, column, xf) + countedText};
}

std::uint16_t xfOf(const BiffRecord& record, int column) {
    if (record.id == biff::MULRK) {
        return le::u16(record.body, 4 + 6 * (column - le::u16(record.body, 2)));
    }
    if (record.id == biff::MULBLANK) {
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
    const bool numbers = record.id == biff::MULRK;
    const int slot = numbers ? 6 : 2;
    const int first = le::u16(record.body, 2);
    const int row = le::u16(record.body, 0);
    const QByteArray entries = record.body.mid(4 + slot * (from - first), slot * (to - from + 1));
    if (from == to) {
        QByteArray body = cellHeader(row, from, le::u16(entries, 0));
        if (numbers) {
            body.append(entries.mid(2, 4));
        }
        return {BiffRecord{numbers ? biff::RK : biff::BLANK, body}};
    }
    QByteArray body(4, '\0');
    le::put16(body, 0, static_cast<std::uint16_t>(row));
    le::put16(body, 2, static_cast<std::uint16_t>(from));
    body.append(entries);
    body.append(le::bytes16(static_cast<std::uint16_t>(to)));
    return {BiffRecord{record.id, body}};
}

void dropContinuations(std::vector<BiffRecord>& records, std::size_t at, std::size_t end) {
    for (std::size_t next = at + 1; next < end && records[next].id == biff::CONTINUE; ++next) {
        records[next].id = biff::droppedRecord;
    }
}

// The record that replaces a formula by the value it last computed.
BiffRecord formulaAsValue(const std::vector<BiffRecord>& records, std::size_t at, std::size_t end) {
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
            const QByteArray text = logicalBody(records, *stringAt, end);
            if (counted8BitText(text, 0)) {
                return labelRecord(row, column, xf, text.left(2 + le::u16(text, 0)));
            }
        }
        return labelRecord(row, column, xf, QByteArray(2, '\0'));
    case 1:
    case 2:
        flags[0] = body.at(8);
        flags[1] = body.at(6) == 2 ? 1 : 0;
        return BiffRecord{biff::BOOLERR, cellHeader(row, column, xf) + flags};
    default:
        return labelRecord(row, column, xf, QByteArray(2, '\0'));
    }
}

// The cell that a formula's first token names when it is tExp or tTbl: the anchor of the shared
// or array formula (or table) the formula belongs to.
std::optional<std::pair<int, int>> anchorOf(const BiffRecord& record) {
    const QByteArray& body = record.body;
    if (record.id != biff::FORMULA || body.size() < 27 ||
        (body.at(22) != 0x01 && body.at(22) != 0x02)) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(le::u16(body, 23)), static_cast<int>(le::u16(body, 25)));
}

// Drops what belonged to a formula record about to be replaced: its CONTINUEs, its STRING and,
// for the anchor of a shared or array formula, the SHRFMLA/ARRAY/TABLE record, whose member
// formulas are turned into their values since they can no longer refer to it. A member may be
// an anchor in turn: the work is a list, not a recursion, so a long chain cannot exhaust the
// stack, and the members are found through one index of the sheet.
void dropFormulaTail(std::vector<BiffRecord>& records, std::size_t at, std::size_t bof,
                     std::size_t end) {
    std::optional<std::map<std::pair<int, int>, std::vector<std::size_t>>> membersOf;
    std::vector<std::size_t> pending = {at};
    while (!pending.empty()) {
        const std::size_t current = pending.back();
        pending.pop_back();
        // A member already replaced by its value keeps the row and column of the formula.
        const int row = le::u16(records[current].body, 0);
        const int column = le::u16(records[current].body, 2);
        dropContinuations(records, current, end);
        std::size_t next = current + 1;
        while (next < end && records[next].id == biff::droppedRecord) {
            ++next;
        }
        if (next < end && (records[next].id == biff::SHRFMLA || records[next].id == biff::ARRAY ||
                           records[next].id == biff::TABLE)) {
            records[next].id = biff::droppedRecord;
            dropContinuations(records, next, end);
            if (!membersOf) {
                membersOf.emplace();
                for (std::size_t member = bof + 1; member < end; ++member) {
                    if (const auto anchor = anchorOf(records[member])) {
                        (*membersOf)[*anchor].push_back(member);
                    }
                }
            }
            const auto found = membersOf->find({row, column});
            if (found != membersOf->end()) {
                for (const std::size_t member : found->second) {
                    if (member == at || records[member].id != biff::FORMULA) {
                        continue;
                    }
                    records[member] = formulaAsValue(records, member, end);
                    pending.push_back(member);
                }
            }
        }
        if (const auto stringAt = stringAfter(records, current, end)) {
            records[*stringAt].id = biff::droppedRecord;
            dropContinuations(records, *stringAt, end);
        }
    }
}

} // namespace

int BiffSheet::rowCount() const {
    return cells.empty() ? 0 : cells.rbegin()->first.first + 1;
}

CellValue BiffSheet::cell(int row, int column) const {
    const auto found = cells.find({row, column});
    return found == cells.end() ? CellValue() : found->second;
}

XlsResult<BiffWorkbook> BiffWorkbook::parse(const QByteArray& stream) {
    BiffWorkbook workbook;
    // Where the zero padding after the last substream begins, found once: looking ahead from
    // every record would take quadratic time on a long run of empty records.
    qsizetype paddingStart = stream.size();
    while (paddingStart > 0 && stream.at(paddingStart - 1) == '\0') {
        --paddingStart;
    }
    qsizetype at = 0;
    int depth = 0;
    bool substreamDone = false;
    while (at + 4 <= stream.size()) {
        if (depth == 0 && substreamDone && at >= paddingStart) {
            break;
        }
        const std::uint16_t recordId = le::u16(stream, at);
        const qsizetype length = le::u16(stream, at + 2);
        if (at + 4 + length > stream.size()) {
            return malformed(QStringLiteral("record runs past the end"));
        }
        if (recordId == biff::droppedRecord) {
            return malformed(QStringLiteral("bad record id"));
        }
        workbook.m_records.push_back(BiffRecord{recordId, stream.mid(at + 4, length)});
        if (biff::isBof(recordId)) {
            ++depth;
        } else if (recordId == biff::EOF_ && depth > 0) {
            substreamDone = --depth == 0;
        }
        at += 4 + length;
    }
    workbook.m_trailing = stream.mid(at);

    const std::vector<BiffRecord>& records = workbook.m_records;
    if (records.empty() || !biff::isBof(records[0].id)) {
        return malformed(QStringLiteral("no BOF"));
    }
    if (records[0].id != biff::BOF || records[0].body.size() < 4) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("older than Excel 5.0"));
    }
    const std::uint16_t version = le::u16(records[0].body, 0);
    if (version == biff::biff8Version) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("an Excel 97 workbook"));
    }
    if (version != biff::biff5Version) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("not an Excel 5.0 workbook"));
    }
    if (le::u16(records[0].body, 2) != biff::globalsSubstream) {
        return malformed(QStringLiteral("no workbook globals"));
    }

    std::vector<std::size_t> boundSheets;
    int xfCount = 0;
    std::size_t globalsEnd = 0;
    for (std::size_t i = 1; i < records.size() && globalsEnd == 0; ++i) {
        const BiffRecord& record = records[i];
        switch (record.id) {
        case biff::EOF_:
            globalsEnd = i;
            break;
        case biff::FILEPASS:
            return xlsError(XlsError::Kind::Encrypted, QStringLiteral("encrypted workbook"));
        case biff::CODEPAGE:
            if (record.body.size() >= 2) {
                workbook.m_codePage = le::u16(record.body, 0);
            }
            break;
        case biff::BOUNDSHEET:
            if (record.body.size() < 7 ||
                record.body.size() < 7 + static_cast<std::uint8_t>(record.body.at(6))) {
                return malformed(QStringLiteral("short BOUNDSHEET"));
            }
            boundSheets.push_back(i);
            break;
        case biff::XF:
            ++xfCount;
            break;
        default:
            if (biff::isBof(record.id)) {
                return malformed(QStringLiteral("BOF inside the globals"));
            }
            break;
        }
    }
    if (globalsEnd == 0) {
        return malformed(QStringLiteral("globals without EOF"));
    }
    // Cells use the first cell XF after the 15 style XFs when the workbook has one.
    workbook.m_cellXf = xfCount > 15 ? 15 : std::max(0, xfCount - 1);

    const std::vector<qsizetype> offsets = offsetsOf(records);
    std::vector<std::size_t> topLevelBofs;
    for (std::size_t i = globalsEnd + 1; i < records.size(); ++i) {
        if (biff::isBof(records[i].id)) {
            topLevelBofs.push_back(i);
            const auto eof = matchingEof(records, i);
            if (!eof) {
                return malformed(QStringLiteral("sheet without EOF"));
            }
            i = *eof;
        }
    }
    std::vector<bool> claimed(records.size(), false);
    for (std::size_t k = 0; k < boundSheets.size(); ++k) {
        const QByteArray& body = records[boundSheets[k]].body;
        BiffSheet sheet;
        sheet.name = codepage::decode(body.mid(7, static_cast<std::uint8_t>(body.at(6))),
                                      workbook.m_codePage);
        // Readers that seek use the BOUNDSHEET offset; readers that read on take the k-th.
        const std::uint32_t offset = le::u32(body, 0);
        const auto found = std::lower_bound(offsets.begin(), offsets.end() - 1, offset);
        std::optional<std::size_t> bof;
        if (found != offsets.end() - 1 && *found == offset) {
            const auto index = static_cast<std::size_t>(found - offsets.begin());
            if (index > globalsEnd && records[index].id == biff::BOF) {
                bof = index;
            }
        }
        if (!bof && k < topLevelBofs.size()) {
            bof = topLevelBofs[k];
        }
        if (!bof || claimed[*bof]) {
            return malformed(QStringLiteral("sheet not found"));
        }
        claimed[*bof] = true;
        const auto eof = matchingEof(records, *bof);
        if (!eof) {
            return malformed(QStringLiteral("sheet without EOF"));
        }
        sheet.bofIndex = *bof;
        sheet.eofIndex = *eof;
        const QByteArray& bofBody = records[*bof].body;
        if (records[*bof].id != biff::BOF || bofBody.size() < 4) {
            return malformed(QStringLiteral("bad sheet BOF"));
        }
        sheet.isWorksheet = le::u16(bofBody, 2) == biff::worksheetSubstream;
        if (sheet.isWorksheet) {
            auto cells = readCells(records, sheet, workbook.m_codePage);
            if (!cells) {
                return cells.error();
            }
        }
        workbook.m_sheets.push_back(std::move(sheet));
    }
    return workbook;
}

XlsResult<BiffWorkbook> BiffWorkbook::assemble(std::vector<BiffRecord> records) {
    // Find the sheets by reading on, as the offsets are what is being computed.
    std::vector<SheetRange> ranges;
    std::vector<std::size_t> boundSheets;
    std::size_t i = 0;
    for (; i < records.size() && records[i].id != biff::EOF_; ++i) {
        if (records[i].id == biff::BOUNDSHEET && records[i].body.size() >= 4) {
            boundSheets.push_back(i);
        }
    }
    for (++i; i < records.size(); ++i) {
        if (biff::isBof(records[i].id)) {
            const auto eof = matchingEof(records, i);
            if (!eof) {
                return malformed(QStringLiteral("sheet without EOF"));
            }
            ranges.push_back({i, *eof});
            i = *eof;
        }
    }
    for (const SheetRange& range : ranges) {
        fixDbCells(records, range.bof, range.eof);
        fixIndex(records, range.bof, range.eof);
    }
    const std::vector<qsizetype> offsets = offsetsOf(records);
    for (std::size_t k = 0; k < boundSheets.size() && k < ranges.size(); ++k) {
        le::put32(records[boundSheets[k]].body, 0,
                  static_cast<std::uint32_t>(offsets[ranges[k].bof]));
    }
    BiffWorkbook built;
    built.m_records = std::move(records);
    return parse(built.toStream());
}

QByteArray BiffWorkbook::toStream() const {
    QByteArray stream;
    qsizetype size = m_trailing.size();
    for (const BiffRecord& record : m_records) {
        size += 4 + record.body.size();
    }
    stream.reserve(size);
    for (const BiffRecord& record : m_records) {
        stream.append(le::bytes16(record.id));
        stream.append(le::bytes16(static_cast<std::uint16_t>(record.body.size())));
        stream.append(record.body);
    }
    stream.append(m_trailing);
    return stream;
}

int BiffWorkbook::sheetIndex(const QString& name) const {
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

XlsStatus BiffWorkbook::writeCells(int sheetIndex, const std::vector<CellWrite>& writes) {
    if (sheetIndex < 0 || sheetIndex >= static_cast<int>(m_sheets.size()) ||
        !m_sheets[sheetIndex].isWorksheet) {
        return xlsError(XlsError::Kind::NoSuchSheet, QStringLiteral("no such worksheet"));
    }
    // Everything is checked before anything changes.
    std::vector<BiffRecord> replacements;
    for (const CellWrite& write : writes) {
        if (write.row < 0 || write.row >= maxRows || write.column < 0 ||
            write.column >= maxColumns) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("cell out of range"));
        }
        if (write.value.type == CellValue::Type::Number) {
            if (!std::isfinite(write.value.number)) {
                return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("not a number"));
            }
            replacements.push_back(numberRecord(write.row, write.column, 0, write.value.number));
        } else if (write.value.type == CellValue::Type::Text) {
            const auto bytes = codepage::encode(write.value.text, m_codePage);
            if (!bytes || bytes->size() > maxTextLength) {
                return xlsError(XlsError::Kind::CannotEncode,
                                QStringLiteral("text the workbook cannot hold"));
            }
            replacements.push_back(labelRecord(
                write.row, write.column, 0,
                le::bytes16(static_cast<std::uint16_t>(bytes->size())) + bytes.value()));
        } else {
            return xlsError(XlsError::Kind::CannotWrite,
                            QStringLiteral("only numbers and texts are written"));
        }
    }

    std::vector<BiffRecord> records = m_records;
    const std::size_t bof = m_sheets[sheetIndex].bofIndex;
    std::size_t eof = m_sheets[sheetIndex].eofIndex;
    for (std::size_t w = 0; w < writes.size(); ++w) {
        const int row = writes[w].row;
        const int column = writes[w].column;
        BiffRecord replacement = replacements[w];

        std::optional<std::size_t> holder;
        std::optional<std::size_t> before;
        std::optional<std::size_t> sameRowBefore;
        std::optional<std::size_t> lastCell;
        std::optional<std::size_t> dimensionsAt;
        std::optional<std::size_t> rowAt;
        std::optional<std::size_t> indexAt;
        std::optional<std::size_t> tableEnd; // DBCELL or WINDOW2: cells go before it
        forEachTopLevel(records, bof, eof, [&](std::size_t i) {
            const BiffRecord& record = records[i];
            if (record.id == biff::DIMENSIONS) {
                dimensionsAt = i;
            } else if (record.id == biff::INDEX) {
                indexAt = i;
            } else if (record.id == biff::ROW && record.body.size() >= 6 &&
                       le::u16(record.body, 0) == row) {
                rowAt = i;
            } else if ((record.id == biff::DBCELL || record.id == biff::WINDOW2) && !tableEnd) {
                tableEnd = i;
            }
            if (!biff::isCellRecord(record.id)) {
                return;
            }
            const auto span = spanOf(record);
            if (!span) {
                return;
            }
            lastCell = i;
            if (span->row == row && span->firstColumn <= column && column <= span->lastColumn) {
                holder = i;
            } else if (std::make_pair(span->row, span->firstColumn) < std::make_pair(row, column)) {
                if (span->row == row) {
                    sameRowBefore = i;
                }
            } else if (!before) {
                before = i;
            }
        });

        if (holder) {
            const BiffRecord old = records[*holder];
            le::put16(replacement.body, 4, xfOf(old, column));
            if (old.id == biff::MULRK || old.id == biff::MULBLANK) {
                const auto span = spanOf(old);
                std::vector<BiffRecord> parts = multiplePart(old, span->firstColumn, column - 1);
                parts.push_back(replacement);
                for (BiffRecord& part : multiplePart(old, column + 1, span->lastColumn)) {
                    parts.push_back(part);
                }
                records[*holder] = parts[0];
                records.insert(records.begin() + static_cast<std::ptrdiff_t>(*holder) + 1,
                               parts.begin() + 1, parts.end());
                eof += parts.size() - 1;
            } else {
                if (old.id == biff::FORMULA) {
                    dropFormulaTail(records, *holder, bof, eof);
                } else {
                    dropContinuations(records, *holder, eof);
                }
                records[*holder] = replacement;
            }
            continue;
        }

        // A new cell: in row order among the cells, its row and the sheet's extent widened.
        le::put16(replacement.body, 4, static_cast<std::uint16_t>(m_cellXf));
        std::size_t insertAt = eof;
        auto after = [&](std::size_t cell) {
            std::size_t next = cell + 1;
            while (next < eof &&
                   (records[next].id == biff::CONTINUE || records[next].id == biff::STRING ||
                    records[next].id == biff::SHRFMLA || records[next].id == biff::ARRAY ||
                    records[next].id == biff::TABLE || records[next].id == biff::droppedRecord)) {
                ++next;
            }
            return next;
        };
        if (sameRowBefore) {
            insertAt = after(*sameRowBefore);
        } else if (before) {
            insertAt = *before;
        } else if (lastCell) {
            insertAt = after(*lastCell);
        } else if (tableEnd) {
            insertAt = *tableEnd;
        }
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(insertAt), replacement);
        ++eof;
        auto shifted = [&](std::optional<std::size_t> at) {
            return at && *at >= insertAt ? *at + 1 : at.value_or(0);
        };
        if (rowAt) {
            QByteArray& body = records[shifted(rowAt)].body;
            le::put16(body, 2, static_cast<std::uint16_t>(std::min<int>(le::u16(body, 2), column)));
            le::put16(body, 4,
                      static_cast<std::uint16_t>(std::max<int>(le::u16(body, 4), column + 1)));
        }
        if (dimensionsAt && records[shifted(dimensionsAt)].body.size() >= 8) {
            QByteArray& body = records[shifted(dimensionsAt)].body;
            const bool empty = le::u16(body, 2) == 0 || le::u16(body, 6) == 0;
            le::put16(
                body, 0,
                static_cast<std::uint16_t>(empty ? row : std::min<int>(le::u16(body, 0), row)));
            le::put16(body, 2,
                      static_cast<std::uint16_t>(empty ? row + 1
                                                       : std::max<int>(le::u16(body, 2), row + 1)));
            le::put16(body, 4,
                      static_cast<std::uint16_t>(empty ? column
                                                       : std::min<int>(le::u16(body, 4), column)));
            le::put16(body, 6,
                      static_cast<std::uint16_t>(
                          empty ? column + 1 : std::max<int>(le::u16(body, 6), column + 1)));
        }
        if (indexAt && records[shifted(indexAt)].body.size() >= 12) {
            QByteArray& body = records[shifted(indexAt)].body;
            const bool empty = le::u16(body, 6) == 0;
            le::put16(
                body, 4,
                static_cast<std::uint16_t>(empty ? row : std::min<int>(le::u16(body, 4), row)));
            le::put16(body, 6,
                      static_cast<std::uint16_t>(empty ? row + 1
                                                       : std::max<int>(le::u16(body, 6), row + 1)));
        }
    }

    std::size_t removedInSheet = 0;
    for (std::size_t i = bof; i < eof; ++i) {
        removedInSheet += records[i].id == biff::droppedRecord ? 1 : 0;
    }
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const BiffRecord& r) { return r.id == biff::droppedRecord; }),
                  records.end());
    eof -= removedInSheet;
    const std::ptrdiff_t growth = static_cast<std::ptrdiff_t>(eof) -
                                  static_cast<std::ptrdiff_t>(m_sheets[sheetIndex].eofIndex);

    // The written sheet's DBCELLs, the INDEX of it and of every sheet after it, and every
    // BOUNDSHEET offset follow the records that moved.
    fixDbCells(records, bof, eof);
    for (const BiffSheet& sheet : m_sheets) {
        if (sheet.bofIndex >= bof) {
            const std::ptrdiff_t shift = sheet.bofIndex > bof ? growth : 0;
            fixIndex(records, sheet.bofIndex + shift,
                     sheet.bofIndex == bof ? eof : sheet.eofIndex + shift);
        }
    }
    const std::vector<qsizetype> offsets = offsetsOf(records);
    std::size_t k = 0;
    for (BiffRecord& record : records) {
        if (record.id == biff::EOF_) {
            break;
        }
        if (record.id == biff::BOUNDSHEET && k < m_sheets.size()) {
            const std::size_t sheetBof = m_sheets[k].bofIndex;
            le::put32(
                record.body, 0,
                static_cast<std::uint32_t>(offsets[sheetBof > bof ? sheetBof + growth : sheetBof]));
            ++k;
        }
    }

    BiffWorkbook rewritten;
    rewritten.m_records = std::move(records);
    rewritten.m_trailing = m_trailing;
    auto reread = parse(rewritten.toStream());
    if (!reread) {
        return reread.error();
    }
    *this = std::move(reread.value());
    return {};
}
