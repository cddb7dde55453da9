#pragma once

#include "platform/xls/BiffRecords.h"
#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// Finding one's way in a workbook stream split into records: where each record stands, where a
// substream ends, which records belong to a cell.
namespace biff {

XlsError malformed(const QString& why);

// The stream offset of every record, then the stream's length.
std::vector<qsizetype> offsetsOf(const std::vector<BiffRecord>& records);

// The EOF that closes the substream opened by the BOF at `bof`.
std::optional<std::size_t> matchingEof(const std::vector<BiffRecord>& records, std::size_t bof);

// The index of the first EOF, which closes the globals; the record count when there is none.
std::size_t firstEof(const std::vector<BiffRecord>& records);

struct SheetRange {
    std::size_t bof = 0;
    std::size_t eof = 0;
};

// The substreams after the globals, as a reader that reads on finds them.
XlsResult<std::vector<SheetRange>> substreamsAfter(const std::vector<BiffRecord>& records,
                                                   std::size_t globalsEnd);

// The records of a sheet that belong to it, not to a chart nested in it.
template <typename Visit>
void forEachTopLevel(const std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof,
                     Visit visit) {
    int depth = 0;
    for (std::size_t i = bof + 1; i < eof; ++i) {
        const std::uint16_t recordId = records[i].id;
        if (isBof(recordId)) {
            ++depth;
        } else if (recordId == EOF_) {
            --depth;
        } else if (depth == 0) {
            visit(i);
        }
    }
}

// A record's body with the CONTINUE records that carry it on.
QByteArray logicalBody(const std::vector<BiffRecord>& records, std::size_t at, std::size_t end);

// The 8-bit text of a LABEL or STRING body at `at`: its length (2 bytes), then its bytes.
std::optional<QByteArray> counted8BitText(const QByteArray& body, qsizetype at);

// The STRING record that holds a text formula's result, after any SHRFMLA/ARRAY/TABLE.
std::optional<std::size_t> stringAfter(const std::vector<BiffRecord>& records, std::size_t at,
                                       std::size_t end);

// Where a cell record stands: its row and the columns it covers.
struct CellSpan {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// Nothing when the record is too short to say.
std::optional<CellSpan> spanOf(const BiffRecord& record);

} // namespace biff
