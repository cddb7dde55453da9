#include "platform/xls/BiffWorkbook.h"

#include "platform/xls/BiffCellReading.h"
#include "platform/xls/BiffCellRecords.h"
#include "platform/xls/BiffCellRewrite.h"
#include "platform/xls/BiffRecordList.h"
#include "platform/xls/BiffStreamOffsets.h"
#include "platform/xls/CodePage.h"
#include "platform/xls/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace biff;

namespace {

struct SplitStream {
    std::vector<BiffRecord> records;
    QByteArray trailing; // zero padding after the last substream
};

XlsResult<SplitStream> splitIntoRecords(const QByteArray& stream) {
    SplitStream split;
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
        if (recordId == droppedRecord) {
            return malformed(QStringLiteral("bad record id"));
        }
        split.records.push_back(BiffRecord{recordId, stream.mid(at + 4, length)});
        if (isBof(recordId)) {
            ++depth;
        } else if (recordId == EOF_ && depth > 0) {
            substreamDone = --depth == 0;
        }
        at += 4 + length;
    }
    split.trailing = stream.mid(at);
    return split;
}

XlsStatus checkGlobalsBof(const std::vector<BiffRecord>& records) {
    if (records.empty() || !isBof(records[0].id)) {
        return malformed(QStringLiteral("no BOF"));
    }
    if (records[0].id != BOF || records[0].body.size() < 4) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("older than Excel 5.0"));
    }
    const std::uint16_t version = le::u16(records[0].body, 0);
    if (version == biff8Version) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("an Excel 97 workbook"));
    }
    if (version != biff5Version) {
        return xlsError(XlsError::Kind::NotBiff5, QStringLiteral("not an Excel 5.0 workbook"));
    }
    if (le::u16(records[0].body, 2) != globalsSubstream) {
        return malformed(QStringLiteral("no workbook globals"));
    }
    return {};
}

// What the workbook's globals say about its sheets and their cells.
struct Globals {
    int codePage = codepage::windowsLatin1;
    int xfCount = 0;
    std::vector<std::size_t> boundSheets; // record indexes, in the order of the sheets
    std::size_t end = 0;                  // record index of the globals' EOF
};

XlsResult<Globals> readGlobals(const std::vector<BiffRecord>& records) {
    Globals globals;
    for (std::size_t i = 1; i < records.size() && globals.end == 0; ++i) {
        const BiffRecord& record = records[i];
        switch (record.id) {
        case EOF_:
            globals.end = i;
            break;
        case FILEPASS:
            return xlsError(XlsError::Kind::Encrypted, QStringLiteral("encrypted workbook"));
        case CODEPAGE:
            if (record.body.size() >= 2) {
                globals.codePage = le::u16(record.body, 0);
            }
            break;
        case BOUNDSHEET:
            if (record.body.size() < 7 ||
                record.body.size() < 7 + static_cast<std::uint8_t>(record.body.at(6))) {
                return malformed(QStringLiteral("short BOUNDSHEET"));
            }
            globals.boundSheets.push_back(i);
            break;
        case XF:
            ++globals.xfCount;
            break;
        default:
            if (isBof(record.id)) {
                return malformed(QStringLiteral("BOF inside the globals"));
            }
            break;
        }
    }
    if (globals.end == 0) {
        return malformed(QStringLiteral("globals without EOF"));
    }
    return globals;
}

// Readers that seek use the BOUNDSHEET offset; readers that read on take the k-th substream.
std::optional<std::size_t> sheetBof(const std::vector<BiffRecord>& records,
                                    const std::vector<qsizetype>& offsets, std::uint32_t offset,
                                    std::size_t globalsEnd,
                                    std::optional<std::size_t> kthSubstream) {
    const auto found = std::lower_bound(offsets.begin(), offsets.end() - 1, offset);
    if (found != offsets.end() - 1 && *found == offset) {
        const auto index = static_cast<std::size_t>(found - offsets.begin());
        if (index > globalsEnd && records[index].id == BOF) {
            return index;
        }
    }
    return kthSubstream;
}

XlsResult<std::vector<BiffSheet>> readSheets(const std::vector<BiffRecord>& records,
                                             const Globals& globals) {
    const std::vector<qsizetype> offsets = offsetsOf(records);
    const auto substreams = substreamsAfter(records, globals.end);
    if (!substreams) {
        return substreams.error();
    }
    std::vector<bool> claimed(records.size(), false);
    std::vector<BiffSheet> sheets;
    for (std::size_t k = 0; k < globals.boundSheets.size(); ++k) {
        const QByteArray& body = records[globals.boundSheets[k]].body;
        BiffSheet sheet;
        sheet.name =
            codepage::decode(body.mid(7, static_cast<std::uint8_t>(body.at(6))), globals.codePage);
        const auto bof = sheetBof(records, offsets, le::u32(body, 0), globals.end,
                                  k < substreams->size() ? std::optional(substreams.value()[k].bof)
                                                         : std::nullopt);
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
        if (records[*bof].id != BOF || bofBody.size() < 4) {
            return malformed(QStringLiteral("bad sheet BOF"));
        }
        sheet.isWorksheet = le::u16(bofBody, 2) == worksheetSubstream;
        if (sheet.isWorksheet) {
            const auto cells = readCells(records, sheet, globals.codePage);
            if (!cells) {
                return cells.error();
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace

XlsResult<BiffWorkbook> BiffWorkbook::parse(const QByteArray& stream) {
    auto split = splitIntoRecords(stream);
    if (!split) {
        return split.error();
    }
    BiffWorkbook workbook;
    workbook.m_records = std::move(split->records);
    workbook.m_trailing = std::move(split->trailing);
    const std::vector<BiffRecord>& records = workbook.m_records;
    if (const auto bof = checkGlobalsBof(records); !bof) {
        return bof.error();
    }
    const auto globals = readGlobals(records);
    if (!globals) {
        return globals.error();
    }
    workbook.m_codePage = globals->codePage;
    // Cells use the first cell XF after the 15 style XFs when the workbook has one.
    workbook.m_cellXf = globals->xfCount > 15 ? 15 : std::max(0, globals->xfCount - 1);
    auto sheets = readSheets(records, globals.value());
    if (!sheets) {
        return sheets.error();
    }
    workbook.m_sheets = std::move(sheets.value());
    return workbook;
}

XlsResult<BiffWorkbook> BiffWorkbook::assemble(std::vector<BiffRecord> records) {
    // Find the sheets by reading on, as the offsets are what is being computed.
    const auto sheets = substreamsAfter(records, firstEof(records));
    if (!sheets) {
        return sheets.error();
    }
    std::vector<std::size_t> sheetBofs;
    for (const SheetRange& sheet : sheets.value()) {
        recomputeDbCells(records, sheet.bof, sheet.eof);
        recomputeIndex(records, sheet.bof, sheet.eof);
        sheetBofs.push_back(sheet.bof);
    }
    recomputeBoundSheets(records, sheetBofs);
    return reread(std::move(records), QByteArray());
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

XlsStatus BiffWorkbook::writeCells(int sheet, const std::vector<CellWrite>& writes) {
    if (sheet < 0 || sheet >= static_cast<int>(m_sheets.size()) || !m_sheets[sheet].isWorksheet) {
        return xlsError(XlsError::Kind::NoSuchSheet, QStringLiteral("no such worksheet"));
    }
    // Everything is checked before anything changes.
    auto cells = cellRecordsFor(writes);
    if (!cells) {
        return cells.error();
    }
    const BiffSheet& target = m_sheets[sheet];
    BiffCellRewrite rewrite(m_records, target.bofIndex, target.eofIndex,
                            static_cast<std::uint16_t>(m_cellXf));
    for (std::size_t w = 0; w < writes.size(); ++w) {
        rewrite.writeCell(writes[w].row, writes[w].column, std::move(cells.value()[w]));
    }
    std::vector<BiffRecord> records = rewrite.takeRecords();
    followMovedRecords(records, static_cast<std::size_t>(sheet), rewrite.eofIndex());
    auto rewritten = reread(std::move(records), m_trailing);
    if (!rewritten) {
        return rewritten.error();
    }
    *this = std::move(rewritten.value());
    return {};
}

// Read back from the stream the records make, so that the sheets and cells are exactly what a
// file of them gives.
XlsResult<BiffWorkbook> BiffWorkbook::reread(std::vector<BiffRecord> records,
                                             const QByteArray& trailing) {
    BiffWorkbook built;
    built.m_records = std::move(records);
    built.m_trailing = trailing;
    return parse(built.toStream());
}

// A NUMBER or LABEL record for each write, its XF left to the rewrite.
XlsResult<std::vector<BiffRecord>>
BiffWorkbook::cellRecordsFor(const std::vector<CellWrite>& writes) const {
    std::vector<BiffRecord> cells;
    for (const CellWrite& write : writes) {
        if (write.row < 0 || write.row >= maxRows || write.column < 0 ||
            write.column >= maxColumns) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("cell out of range"));
        }
        if (write.value.type == CellValue::Type::Number) {
            if (!std::isfinite(write.value.number)) {
                return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("not a number"));
            }
            cells.push_back(numberRecord(write.row, write.column, 0, write.value.number));
        } else if (write.value.type == CellValue::Type::Text) {
            const auto bytes = codepage::encode(write.value.text, m_codePage);
            if (!bytes || bytes->size() > maxTextLength) {
                return xlsError(XlsError::Kind::CannotEncode,
                                QStringLiteral("text the workbook cannot hold"));
            }
            cells.push_back(labelRecord(write.row, write.column, 0, countedText(*bytes)));
        } else {
            return xlsError(XlsError::Kind::CannotWrite,
                            QStringLiteral("only numbers and texts are written"));
        }
    }
    return cells;
}

// The written sheet's DBCELLs, the INDEX of it and of every sheet after it, and every
// BOUNDSHEET offset follow the records that moved.
void BiffWorkbook::followMovedRecords(std::vector<BiffRecord>& records, std::size_t sheet,
                                      std::size_t newEof) const {
    const std::size_t bof = m_sheets[sheet].bofIndex;
    const std::ptrdiff_t growth =
        static_cast<std::ptrdiff_t>(newEof) - static_cast<std::ptrdiff_t>(m_sheets[sheet].eofIndex);
    recomputeDbCells(records, bof, newEof);
    std::vector<std::size_t> sheetBofs;
    for (const BiffSheet& other : m_sheets) {
        const std::ptrdiff_t shift = other.bofIndex > bof ? growth : 0;
        sheetBofs.push_back(other.bofIndex + shift);
        if (other.bofIndex >= bof) {
            recomputeIndex(records, other.bofIndex + shift,
                           other.bofIndex == bof ? newEof : other.eofIndex + shift);
        }
    }
    recomputeBoundSheets(records, sheetBofs);
}
