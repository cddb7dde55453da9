// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/StreamSource.h"
#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/StreamReadSizes.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

// One pass over a workbook stream where it lies, a part at a time, checking its records: the
// one place that says where a stream's records end and which record is bad. It keeps the
// globals, bytes and records, and after them only the BOFs and EOFs, with the cells each
// substream holds: enough to find the sheets and size their cells before they are read.
class BiffStreamScan {
public:
    static XlsResult<BiffStreamScan> scan(const StreamSource& stream,
                                          qsizetype chunkSize = StreamReadSizes::defaultSize);

    // Every record, as a reader that keeps the stream needs them.
    struct Index {
        std::vector<BiffRecordSpan> records;
        qsizetype trailingStart = 0; // zero padding after the last substream
    };
    static XlsResult<Index> indexAll(const StreamSource& stream,
                                     qsizetype chunkSize = StreamReadSizes::defaultSize);

    // The stream from its first byte to the end of the globals' records.
    const QByteArray& globalsStream() const { return m_globals; }
    // The globals' records, then the BOFs and EOFs after them.
    const std::vector<BiffRecordSpan>& records() const { return m_records; }
    // The index in the whole stream of records()[at].
    std::size_t recordIndex(std::size_t at) const;
    // The first 4 bytes of the body of records()[at], after the globals (zeros past its end).
    const char* bofBody(std::size_t at) const;
    // The cells of the substream that records()[at], a BOF after the globals, opens (not those
    // of substreams nested in it).
    std::size_t cellCount(std::size_t at) const;
    // The texts of their own (LABELs') of those cells.
    std::size_t textCount(std::size_t at) const;

private:
    class Reader;
    // Calls note(record, index) for each record; gives the offset after the last one.
    template <typename Note> static XlsResult<qsizetype> walk(Reader& reader, Note note);
    void noteRecord(Reader& reader, const BiffRecordSpan& record, std::size_t index);

    QByteArray m_globals;
    std::vector<BiffRecordSpan> m_records;
    std::size_t m_globalsCount = 0; // records()[0, m_globalsCount) are the globals'
    qsizetype m_globalsBytes = 0;
    // For each record after the globals:
    std::vector<std::size_t> m_indexes;
    QByteArray m_bofBodies; // 4 bytes each
    std::vector<std::size_t> m_cells;
    std::vector<std::size_t> m_texts;
    std::vector<std::size_t> m_open; // BOFs whose EOF is still to come, innermost last
};
