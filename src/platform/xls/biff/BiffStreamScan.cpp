// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffStreamScan.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffCellReading.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <algorithm>

using namespace biff;

// The stream's bytes through one buffer that moves along it.
class BiffStreamScan::Reader {
public:
    // No larger than the stream: a small one costs no more than its size. A record's header and
    // a BOF's first 4 bytes are read at once, so a chunk holds 4 bytes at least.
    Reader(const StreamSource& stream, qsizetype chunkSize)
        : m_stream(stream), m_chunkSize(std::max<qsizetype>(4, chunkSize)),
          m_buffer(std::min(m_chunkSize, stream.size()), Qt::Uninitialized) {}

    // `length` bytes (at most the chunk size) from `at`, within the stream.
    const char* at(qsizetype at, qsizetype length) {
        if (at < m_start || at + length > m_start + m_filled) {
            m_start = at;
            m_filled = std::min(m_buffer.size(), m_stream.size() - at);
            m_stream.copy(at, m_filled, m_buffer.data());
        }
        return m_buffer.constData() + (at - m_start);
    }

    qsizetype size() const { return m_stream.size(); }

    // Where the zero bytes that end the stream begin.
    qsizetype paddingStart() {
        qsizetype end = m_stream.size();
        while (end > 0) {
            const qsizetype from = std::max<qsizetype>(0, end - m_chunkSize);
            const char* bytes = at(from, end - from);
            const char* last = bytes + (end - from);
            while (last > bytes && last[-1] == '\0') {
                --last;
            }
            if (last > bytes) {
                return from + (last - bytes);
            }
            end = from;
        }
        return 0;
    }

private:
    const StreamSource& m_stream;
    qsizetype m_chunkSize;
    QByteArray m_buffer;
    qsizetype m_start = 0;
    qsizetype m_filled = 0;
};

// The zero padding after the last substream ends the stream, and a record that runs past the
// end or has the id of a dropped one is an error.
template <typename Note> XlsResult<qsizetype> BiffStreamScan::walk(Reader& reader, Note note) {
    // Where the padding begins, found once: looking ahead from every record would take
    // quadratic time on a long run of empty records.
    const qsizetype paddingStart = reader.paddingStart();
    const qsizetype size = reader.size();
    qsizetype at = 0;
    std::size_t index = 0;
    int depth = 0;
    bool substreamDone = false;
    while (at + 4 <= size) {
        if (depth == 0 && substreamDone && at >= paddingStart) {
            break;
        }
        const char* header = reader.at(at, 4);
        const std::uint16_t recordId = le::u16(header);
        const std::uint16_t length = le::u16(header + 2);
        if (at + 4 + length > size) {
            return malformed(QStringLiteral("record runs past the end"));
        }
        if (recordId == droppedRecord) {
            return malformed(QStringLiteral("bad record id"));
        }
        note(BiffRecordSpan{recordId, length, static_cast<std::uint32_t>(at + 4)}, index++);
        if (isBof(recordId)) {
            ++depth;
        } else if (recordId == EOF_ && depth > 0) {
            substreamDone = --depth == 0;
        }
        at += 4 + length;
    }
    return at;
}

XlsResult<BiffStreamScan> BiffStreamScan::scan(const StreamSource& stream, qsizetype chunkSize) {
    BiffStreamScan scan;
    Reader reader(stream, chunkSize);
    const auto end = walk(reader, [&](const BiffRecordSpan& record, std::size_t index) {
        scan.noteRecord(reader, record, index);
    });
    if (!end) {
        return end.error();
    }
    if (scan.m_globalsCount == 0) {
        // No EOF closes the globals: they run to the end, as readGlobals() reads them.
        scan.m_globalsCount = scan.m_records.size();
        scan.m_globalsBytes = end.value();
    }
    scan.m_globals = QByteArray(scan.m_globalsBytes, Qt::Uninitialized);
    stream.copy(0, scan.m_globalsBytes, scan.m_globals.data());
    return scan;
}

XlsResult<BiffStreamScan::Index> BiffStreamScan::indexAll(const StreamSource& stream,
                                                          qsizetype chunkSize) {
    Index index;
    // Records of cell-heavy sheets take 14 to 20 bytes: growing the index is then rare.
    index.records.reserve(static_cast<std::size_t>(stream.size() / 16));
    Reader reader(stream, chunkSize);
    const auto end = walk(reader, [&](const BiffRecordSpan& record, std::size_t) {
        index.records.push_back(record);
    });
    if (!end) {
        return end.error();
    }
    index.trailingStart = end.value();
    return index;
}

// The globals end with the first EOF after their BOF, as readGlobals() finds it.
void BiffStreamScan::noteRecord(Reader& reader, const BiffRecordSpan& record, std::size_t index) {
    if (m_globalsCount == 0) {
        m_records.push_back(record);
        if (record.id == EOF_ && index >= 1) {
            m_globalsCount = m_records.size();
            m_globalsBytes = record.body + record.length;
        }
        return;
    }
    if (isBof(record.id) || record.id == EOF_) {
        m_records.push_back(record);
        m_indexes.push_back(index);
        m_cells.push_back(0);
        m_texts.push_back(0);
        const char* body = record.length >= 4 ? reader.at(record.body, 4) : "\0\0\0\0";
        m_bofBodies.append(body, 4);
        if (isBof(record.id)) {
            m_open.push_back(m_records.size() - 1);
        } else if (!m_open.empty()) {
            m_open.pop_back();
        }
    } else if (!m_open.empty() && isCellRecord(record.id)) {
        m_cells[m_open.back() - m_globalsCount] += cellsIn(record.id, record.length);
        m_texts[m_open.back() - m_globalsCount] += textsIn(record.id);
    }
}

std::size_t BiffStreamScan::recordIndex(std::size_t at) const {
    return at < m_globalsCount ? at : m_indexes[at - m_globalsCount];
}

const char* BiffStreamScan::bofBody(std::size_t at) const {
    return m_bofBodies.constData() + 4 * static_cast<qsizetype>(at - m_globalsCount);
}

std::size_t BiffStreamScan::cellCount(std::size_t at) const {
    return m_cells[at - m_globalsCount];
}

std::size_t BiffStreamScan::textCount(std::size_t at) const {
    return m_texts[at - m_globalsCount];
}
