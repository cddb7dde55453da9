// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffWorkbook.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffCellReading.h"
#include "platform/xls/biff/BiffCellRecords.h"
#include "platform/xls/biff/BiffCellRewrite.h"
#include "platform/xls/biff/BiffGlobals.h"
#include "platform/xls/biff/BiffRecordList.h"
#include "platform/xls/biff/BiffSheetList.h"
#include "platform/xls/biff/BiffSheetSource.h"
#include "platform/xls/biff/BiffStreamOffsets.h"
#include "platform/xls/biff/BiffStreamScan.h"
#include "platform/xls/biff/BiffStreamedSheets.h"
#include "platform/xls/biff/BiffStrings.h"
#include "platform/xls/biff/ByteArraySource.h"
#include "platform/xls/biff/CodePage.h"
#include "platform/xls/biff/SharedStringAppend.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace biff;

namespace {

QByteArray streamOf(const std::vector<BiffRecord>& records, const QByteArray& trailing) {
    QByteArray stream;
    qsizetype size = trailing.size();
    for (const BiffRecord& record : records) {
        size += 4 + record.body.size();
    }
    stream.reserve(size);
    for (const BiffRecord& record : records) {
        stream.append(le::bytes16(record.id));
        stream.append(le::bytes16(static_cast<std::uint16_t>(record.body.size())));
        stream.append(record.body);
    }
    stream.append(trailing);
    return stream;
}

using Records = std::vector<BiffRecordSpan>;

std::int64_t countOf(const std::vector<BiffRecord>& records, std::uint16_t recordId) {
    return std::count_if(records.begin(), records.end(),
                         [recordId](const BiffRecord& record) { return record.id == recordId; });
}

// A formula keeps the result its program stored when it saved the file, which the cells just
// written may have changed. Gnumeric shows that stored result unless the formula's option flags
// say fAlwaysCalc (bit 0), which Excel honours too: in FORMULA after the row, column, XF and the
// 8-byte result; in ARRAY and TABLE after their 6-byte range. SHRFMLA has no such flags: the
// cells of a shared formula are FORMULA records of their own, marked with the others. Nothing
// else of these records changes.
void markFormulasAlwaysCalculated(std::vector<BiffRecord>& records) {
    for (BiffRecord& record : records) {
        qsizetype flags = -1;
        if (isFormula(record.id)) {
            flags = 14;
        } else if (record.id == ARRAY || record.id == TABLE) {
            flags = 6;
        }
        if (flags >= 0 && record.body.size() >= flags + 2) {
            record.body[flags] = static_cast<char>(record.body.at(flags) | 0x01);
        }
    }
}

std::size_t moved(std::size_t index, std::ptrdiff_t shift) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + shift);
}

// The sheets of a stream held in memory, found and read through its every record.
class IndexedSheets : public BiffSheetSource {
public:
    IndexedSheets(const QByteArray& stream, const Records& records)
        : m_stream(stream), m_records(records) {}

    const Records& records() const override { return m_records; }
    std::size_t recordIndex(std::size_t at) const override { return at; }
    const char* bofBody(std::size_t at) const override {
        return m_stream.constData() + m_records[at].body;
    }
    XlsStatus readCells(BiffSheet& sheet, std::size_t, std::size_t,
                        const CellTexts& texts) override {
        return biff::readCells(m_stream, m_records, sheet, texts);
    }

private:
    const QByteArray& m_stream;
    const Records& m_records;
};

} // namespace

XlsResult<BiffWorkbook> BiffWorkbook::parse(const QByteArray& stream) {
    auto indexed = BiffStreamScan::indexAll(ByteArraySource(stream));
    if (!indexed) {
        return indexed.error();
    }
    BiffWorkbook workbook;
    workbook.m_stream = stream;
    workbook.m_records = std::move(indexed->records);
    workbook.m_trailingStart = indexed->trailingStart;
    IndexedSheets sheets(workbook.m_stream, workbook.m_records);
    if (auto read = workbook.readContents(workbook.m_stream, sheets); !read) {
        return read.error();
    }
    return workbook;
}

XlsResult<BiffWorkbook> BiffWorkbook::readCellsOnly(const StreamSource& stream,
                                                    StreamReadSizes sizes) {
    auto scanned = BiffStreamScan::scan(stream, sizes.chunk);
    if (!scanned) {
        return scanned.error();
    }
    BiffWorkbook workbook;
    BiffStreamedSheets sheets(stream, scanned.value(), sizes.window);
    if (auto read = workbook.readContents(scanned->globalsStream(), sheets); !read) {
        return read.error();
    }
    return workbook;
}

// The version, the globals, the shared strings, then the sheets; `globalsStream` holds the
// stream up to the globals' end at least.
XlsStatus BiffWorkbook::readContents(const QByteArray& globalsStream, BiffSheetSource& sheets) {
    const Records& records = sheets.records();
    const auto excel97 = excel97Stream(globalsStream, records);
    if (!excel97) {
        return excel97.error();
    }
    m_excel97 = excel97.value();
    const auto globals = readGlobals(globalsStream, records, m_excel97);
    if (!globals) {
        return globals.error();
    }
    CellTexts texts;
    texts.excel97 = m_excel97;
    texts.codePage = globals->codePage;
    if (globals->sst) {
        auto strings = sharedStrings(globalsStream, records, *globals->sst, globals->end);
        if (!strings) {
            return malformed(QStringLiteral("short SST"));
        }
        texts.sharedStrings =
            std::make_shared<const std::vector<QString>>(std::move(strings->strings));
        m_sharedStrings = texts.sharedStrings;
        m_sharedStringsExtendable = strings->wholeChain;
    }
    m_globalsEnd = globals->end;
    m_codePage = globals->codePage;
    // Cells use the first cell XF after the 15 style XFs when the workbook has one.
    m_cellXf = globals->xfCount > 15 ? 15 : std::max(0, globals->xfCount - 1);
    auto read = readSheets(sheets, globalsStream, globals.value(), texts);
    if (!read) {
        return read.error();
    }
    m_sheets = std::move(read.value());
    return {};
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
    return reread(records, QByteArray());
}

std::vector<BiffRecord> BiffWorkbook::records() const {
    std::vector<BiffRecord> records;
    records.reserve(m_records.size());
    for (const BiffRecordSpan& span : m_records) {
        records.push_back(BiffRecord{span.id, m_stream.mid(span.body, span.length)});
    }
    return records;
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
    if (m_records.empty()) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("read for its cells only"));
    }
    // Everything is checked before anything changes.
    auto cells = cellRecordsFor(writes);
    if (!cells) {
        return cells.error();
    }
    std::vector<BiffRecord> records = this->records();
    // Excel 97 texts go to the shared string table, which moves every sheet after it.
    std::ptrdiff_t globalsGrowth = 0;
    if (!cells->newStrings.empty()) {
        if (!m_sharedStringsExtendable) {
            return xlsError(XlsError::Kind::CannotWrite,
                            QStringLiteral("bytes past the shared strings' count"));
        }
        const auto added =
            appendSharedStrings(records, m_globalsEnd, sharedStringCount(), cells->newStrings);
        if (!added) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("short SST"));
        }
        globalsGrowth = *added;
    }
    const std::int64_t labelSstBefore = m_excel97 ? countOf(records, LABELSST) : 0;
    const BiffSheet& target = m_sheets[sheet];
    BiffCellRewrite rewrite(std::move(records), moved(target.bofIndex, globalsGrowth),
                            moved(target.eofIndex, globalsGrowth),
                            static_cast<std::uint16_t>(m_cellXf));
    for (std::size_t w = 0; w < writes.size(); ++w) {
        rewrite.writeCell(writes[w].row, writes[w].column, std::move(cells->records[w]));
    }
    records = rewrite.takeRecords();
    if (!writes.empty()) {
        markFormulasAlwaysCalculated(records);
    }
    if (m_excel97) {
        countSharedStringReferences(records, countOf(records, LABELSST) - labelSstBefore);
    }
    followMovedRecords(records, static_cast<std::size_t>(sheet), rewrite.eofIndex(), globalsGrowth,
                       !cells->newStrings.empty());
    auto rewritten = reread(records, m_stream.mid(m_trailingStart));
    if (!rewritten) {
        return rewritten.error();
    }
    *this = std::move(rewritten.value());
    return {};
}

// Read back from the stream the records make, so that the sheets and cells are exactly what a
// file of them gives.
XlsResult<BiffWorkbook> BiffWorkbook::reread(const std::vector<BiffRecord>& records,
                                             const QByteArray& trailing) {
    return parse(streamOf(records, trailing));
}

std::uint32_t BiffWorkbook::sharedStringCount() const {
    return m_sharedStrings ? static_cast<std::uint32_t>(m_sharedStrings->size()) : 0;
}

// A NUMBER for each number; for each text a LABEL in the code page (Excel 5.0) or a LABELSST
// (Excel 97), whose string is found in the shared string table or added to its end. Their XFs
// are left to the rewrite.
XlsResult<BiffWorkbook::CellRecords>
BiffWorkbook::cellRecordsFor(const std::vector<CellWrite>& writes) const {
    CellRecords cells;
    const int rowLimit = m_excel97 ? excel97MaxRows : maxRows;
    QHash<QString, std::uint32_t> stringIndex;
    if (m_excel97 && m_sharedStrings) {
        for (std::uint32_t i = 0; i < m_sharedStrings->size(); ++i) {
            stringIndex.insert((*m_sharedStrings)[i], i);
        }
    }
    for (const CellWrite& write : writes) {
        if (write.row < 0 || write.row >= rowLimit || write.column < 0 ||
            write.column >= maxColumns) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("cell out of range"));
        }
        if (write.value.type == CellValue::Type::Number) {
            if (!std::isfinite(write.value.number)) {
                return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("not a number"));
            }
            cells.records.push_back(numberRecord(write.row, write.column, 0, write.value.number));
        } else if (write.value.type == CellValue::Type::Text && m_excel97) {
            if (write.value.text.size() > excel97MaxTextLength) {
                return xlsError(XlsError::Kind::CannotEncode,
                                QStringLiteral("text the workbook cannot hold"));
            }
            auto found = stringIndex.constFind(write.value.text);
            if (found == stringIndex.constEnd()) {
                found = stringIndex.insert(write.value.text,
                                           sharedStringCount() +
                                               static_cast<std::uint32_t>(cells.newStrings.size()));
                cells.newStrings.push_back(write.value.text);
            }
            cells.records.push_back(labelSstRecord(write.row, write.column, 0, found.value()));
        } else if (write.value.type == CellValue::Type::Text) {
            const auto bytes = codepage::encode(write.value.text, m_codePage);
            if (!bytes || bytes->size() > maxTextLength) {
                return xlsError(XlsError::Kind::CannotEncode,
                                QStringLiteral("text the workbook cannot hold"));
            }
            cells.records.push_back(labelRecord(write.row, write.column, 0, countedText(*bytes)));
        } else {
            return xlsError(XlsError::Kind::CannotWrite,
                            QStringLiteral("only numbers and texts are written"));
        }
    }
    return cells;
}

// The written sheet's DBCELLs, the INDEX of it and of every sheet after it (of every sheet when
// the globals changed size), and every BOUNDSHEET offset follow the records that moved. The
// globals gained `globalsGrowth` records.
void BiffWorkbook::followMovedRecords(std::vector<BiffRecord>& records, std::size_t sheet,
                                      std::size_t newEof, std::ptrdiff_t globalsGrowth,
                                      bool globalsResized) const {
    const std::size_t bof = m_sheets[sheet].bofIndex;
    const std::ptrdiff_t growth =
        static_cast<std::ptrdiff_t>(newEof) -
        static_cast<std::ptrdiff_t>(moved(m_sheets[sheet].eofIndex, globalsGrowth));
    recomputeDbCells(records, moved(bof, globalsGrowth), newEof);
    std::vector<std::size_t> sheetBofs;
    for (const BiffSheet& other : m_sheets) {
        const std::ptrdiff_t shift = globalsGrowth + (other.bofIndex > bof ? growth : 0);
        sheetBofs.push_back(moved(other.bofIndex, shift));
        if (other.bofIndex >= bof || globalsResized) {
            recomputeIndex(records, moved(other.bofIndex, shift),
                           other.bofIndex == bof ? newEof : moved(other.eofIndex, shift));
        }
    }
    recomputeBoundSheets(records, sheetBofs);
}
