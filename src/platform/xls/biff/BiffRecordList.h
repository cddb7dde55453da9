// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffRecords.h"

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

// The EOF that closes the substream opened by the BOF at `bof`. `Records` is a list of
// BiffRecord or of BiffRecordSpan: only the ids count here.
template <typename Records>
std::optional<std::size_t> matchingEof(const Records& records, std::size_t bof) {
    int depth = 0;
    for (std::size_t i = bof; i < records.size(); ++i) {
        if (isBof(records[i].id)) {
            ++depth;
        } else if (records[i].id == EOF_ && --depth == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The index of the first EOF, which closes the globals; the record count when there is none.
template <typename Records> std::size_t firstEof(const Records& records) {
    std::size_t i = 0;
    while (i < records.size() && records[i].id != EOF_) {
        ++i;
    }
    return i;
}

struct SheetRange {
    std::size_t bof = 0;
    std::size_t eof = 0;
};

// The substreams after the globals, as a reader that reads on finds them.
template <typename Records>
XlsResult<std::vector<SheetRange>> substreamsAfter(const Records& records, std::size_t globalsEnd) {
    std::vector<SheetRange> ranges;
    for (std::size_t i = globalsEnd + 1; i < records.size(); ++i) {
        if (isBof(records[i].id)) {
            const auto eof = matchingEof(records, i);
            if (!eof) {
                return malformed(QStringLiteral("sheet without EOF"));
            }
            ranges.push_back({i, *eof});
            i = *eof;
        }
    }
    return ranges;
}

// The records of a sheet that belong to it, not to a chart nested in it.
template <typename Records, typename Visit>
void forEachTopLevel(const Records& records, std::size_t bof, std::size_t eof, Visit visit) {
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
template <typename Records>
std::optional<std::size_t> stringAfter(const Records& records, std::size_t at, std::size_t end) {
    for (std::size_t next = at + 1; next < end; ++next) {
        const std::uint16_t recordId = records[next].id;
        if (recordId == STRING) {
            return next;
        }
        if (recordId != CONTINUE && recordId != SHRFMLA && recordId != ARRAY && recordId != TABLE &&
            recordId != droppedRecord) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Where a cell record stands: its row and the columns it covers.
struct CellSpan {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// Nothing when the record is too short to say.
std::optional<CellSpan> spanOf(const BiffRecord& record);

} // namespace biff
