// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffStreamedSheets.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <algorithm>

using namespace biff;

namespace {

// A LABEL's text carries on in CONTINUEs; a FORMULA's text result in a STRING after it.
bool readsFollowers(std::uint16_t recordId) {
    return recordId == LABEL || recordId == RSTRING || isFormula(recordId);
}

// The records a cell's text may be read from after the cell record.
bool mayFollow(std::uint16_t recordId) {
    return recordId == CONTINUE || recordId == STRING || recordId == SHRFMLA || recordId == ARRAY ||
           recordId == TABLE || recordId == droppedRecord;
}

} // namespace

// A window holds a record's header at least, so that it can tell how long the record is.
BiffStreamedSheets::BiffStreamedSheets(const StreamSource& stream, const BiffStreamScan& scan,
                                       qsizetype windowSize)
    : m_stream(stream), m_scan(scan), m_windowSize(std::max<qsizetype>(4, windowSize)) {}

XlsStatus BiffStreamedSheets::readCells(BiffSheet& sheet, std::size_t bof, std::size_t eof,
                                        const CellTexts& texts) {
    sheet.cells.setSharedStrings(texts.sharedStrings);
    // Sized once, from the scan: growing the cells as they come would copy them.
    sheet.cells.reserve(m_scan.cellCount(bof), m_scan.textCount(bof));
    const BiffRecordSpan& open = records()[bof];
    m_end = records()[eof].body - 4;
    qsizetype from = open.body + open.length;
    int depth = 0;
    while (from < m_end) {
        fill(from, m_end);
        std::size_t done = 0;
        if (auto read = readWindow(sheet.cells, texts, depth, done); !read) {
            return read;
        }
        if (done == 0) {
            // The stream changed or was cut short since it was scanned: its bytes no longer split
            // into whole records up to the sheet's EOF, and no larger window would hold more.
            if (m_windowStart + m_window.size() >= m_end) {
                return malformed(QStringLiteral("record runs past the end of its sheet"));
            }
            // A record with its followers is larger than the window: the window grows.
            m_windowSize *= 2;
            continue;
        }
        from = m_windowStart +
               (done < m_spans.size() ? m_spans[done].body - 4 : m_spansEnd - m_windowStart);
    }
    sheet.cells.finish();
    return {};
}

// The whole records of the window, in order, until one whose followers the window does not
// hold; `done` says how many were read.
XlsStatus BiffStreamedSheets::readWindow(SheetCells& cells, const CellTexts& texts, int& depth,
                                         std::size_t& done) {
    SheetCellReader reader(m_window, m_spans, cells, texts, m_spans.size());
    for (done = 0; done < m_spans.size(); ++done) {
        const std::uint16_t recordId = m_spans[done].id;
        if (isBof(recordId)) {
            ++depth;
        } else if (recordId == EOF_) {
            --depth;
        } else if (depth == 0 && isCellRecord(recordId)) {
            if (readsFollowers(recordId) && !followersHeld(done, m_end)) {
                return {};
            }
            if (auto read = reader.cell(done); !read) {
                return read;
            }
        }
    }
    return {};
}

// The window takes the stream's bytes from `from` on; its records are those it holds whole.
void BiffStreamedSheets::fill(qsizetype from, qsizetype end) {
    const qsizetype size = std::min(m_windowSize, end - from);
    m_window.resize(size);
    m_stream.copy(from, size, m_window.data());
    m_windowStart = from;
    m_spans.clear();
    qsizetype at = 0;
    while (at + 4 <= size) {
        const std::uint16_t length = le::u16(m_window.constData() + at + 2);
        if (at + 4 + length > size) {
            break;
        }
        m_spans.push_back(
            {le::u16(m_window.constData() + at), length, static_cast<std::uint32_t>(at + 4)});
        at += 4 + length;
    }
    m_spansEnd = from + at;
}

// Whether every record the cell record at `at` may read its text from is in the window: a record
// that cannot carry it follows them there, or they run to the sheet's end.
bool BiffStreamedSheets::followersHeld(std::size_t at, qsizetype end) const {
    std::size_t next = at + 1;
    while (next < m_spans.size() && mayFollow(m_spans[next].id)) {
        ++next;
    }
    return next < m_spans.size() || m_spansEnd == end;
}
