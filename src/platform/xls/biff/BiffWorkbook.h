// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/StreamSource.h"
#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffSheet.h"
#include "platform/xls/biff/CellValue.h"
#include "platform/xls/biff/StreamReadSizes.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BiffSheetSource;

// An Excel 5.0 (BIFF5) or Excel 97 (BIFF8) workbook stream: the globals, every sheet, the
// cells' values; cells are changed by rewriting only their records and the offsets that depend
// on them, and the stream stays in its version.
class BiffWorkbook {
public:
    // Excel 5.0 holds 16,384 rows and 256 columns, texts of 255 characters.
    static constexpr int maxRows = 16384;
    static constexpr int maxColumns = 256;
    static constexpr int maxTextLength = 255;
    // Excel 97 holds 65,536 rows, texts of 32,767 characters.
    static constexpr int excel97MaxRows = 65536;
    static constexpr int excel97MaxTextLength = 32767;

    static XlsResult<BiffWorkbook> parse(const QByteArray& stream);
    // The same sheets and cells as parse() gives, or the same error, read from the stream where
    // it lies, a part at a time, and without keeping the stream or its records: such a workbook
    // cannot be written.
    static XlsResult<BiffWorkbook> readCellsOnly(const StreamSource& stream,
                                                 StreamReadSizes sizes = {});

    // Puts the records together again, with every stream offset (BOUNDSHEET, INDEX, DBCELL)
    // computed from where the records now stand.
    static XlsResult<BiffWorkbook> assemble(std::vector<BiffRecord> records);

    const QByteArray& toStream() const { return m_stream; }

    bool isExcel97() const { return m_excel97; }
    int codePage() const { return m_codePage; }
    const std::vector<BiffSheet>& sheets() const { return m_sheets; }
    // Every record, copied out of the stream.
    std::vector<BiffRecord> records() const;
    // Letter case ignored, as spreadsheet programs match sheet names; -1 when there is none.
    int sheetIndex(const QString& name) const;

    struct CellWrite {
        int row = 0;
        int column = 0;
        CellValue value; // a number (written as NUMBER) or a text
    };
    // All the writes or none: an error leaves the workbook as it was.
    XlsStatus writeCells(int sheet, const std::vector<CellWrite>& writes);

private:
    XlsStatus readContents(const QByteArray& globalsStream, BiffSheetSource& sheets);
    static XlsResult<BiffWorkbook> reread(const std::vector<BiffRecord>& records,
                                          const QByteArray& trailing);
    struct CellRecords {
        std::vector<BiffRecord> records; // one for each write
        std::vector<QString> newStrings; // to add to the shared string table, in index order
    };
    XlsResult<CellRecords> cellRecordsFor(const std::vector<CellWrite>& writes) const;
    std::uint32_t sharedStringCount() const;
    void followMovedRecords(std::vector<BiffRecord>& records, std::size_t sheet, std::size_t newEof,
                            std::ptrdiff_t globalsGrowth, bool globalsResized) const;

    QByteArray m_stream;
    std::vector<BiffRecordSpan> m_records;
    qsizetype m_trailingStart = 0; // zero padding after the last EOF, kept as it was
    std::size_t m_globalsEnd = 0;  // record index of the globals' EOF
    std::vector<BiffSheet> m_sheets;
    std::shared_ptr<const std::vector<QString>> m_sharedStrings; // Excel 97's SST
    bool m_sharedStringsExtendable = true; // nothing in the SST past its strings
    bool m_excel97 = false;
    int m_codePage = 1252;
    int m_cellXf = 15;
};
