#pragma once

#include "platform/xls/BiffRecords.h"
#include "platform/xls/BiffSheet.h"
#include "platform/xls/CellValue.h"
#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// An Excel 5.0 (BIFF5) workbook stream: the globals, every sheet, the cells' values; cells are
// changed by rewriting only their records and the offsets that depend on them.
class BiffWorkbook {
public:
    // Excel 5.0 holds 16,384 rows and 256 columns.
    static constexpr int maxRows = 16384;
    static constexpr int maxColumns = 256;
    static constexpr int maxTextLength = 255;

    static XlsResult<BiffWorkbook> parse(const QByteArray& stream);

    // Puts the records together again, with every stream offset (BOUNDSHEET, INDEX, DBCELL)
    // computed from where the records now stand.
    static XlsResult<BiffWorkbook> assemble(std::vector<BiffRecord> records);

    QByteArray toStream() const;

    int codePage() const { return m_codePage; }
    const std::vector<BiffSheet>& sheets() const { return m_sheets; }
    const std::vector<BiffRecord>& records() const { return m_records; }
    // Letter case ignored, as spreadsheet programs match sheet names; -1 when there is none.
    int sheetIndex(const QString& name) const;

    struct CellWrite {
        int row = 0;
        int column = 0;
        CellValue value; // a number (written as NUMBER) or a text (written as LABEL)
    };
    // All the writes or none: an error leaves the workbook as it was.
    XlsStatus writeCells(int sheet, const std::vector<CellWrite>& writes);

private:
    static XlsResult<BiffWorkbook> reread(std::vector<BiffRecord> records,
                                          const QByteArray& trailing);
    XlsResult<std::vector<BiffRecord>> cellRecordsFor(const std::vector<CellWrite>& writes) const;
    void followMovedRecords(std::vector<BiffRecord>& records, std::size_t sheet,
                            std::size_t newEof) const;

    std::vector<BiffRecord> m_records;
    QByteArray m_trailing; // zero padding after the last EOF, kept as it was
    std::vector<BiffSheet> m_sheets;
    int m_codePage = 1252;
    int m_cellXf = 15;
};
