// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/BiffRecords.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace biff {

// Reads a record's body and the CONTINUE records after it as one run of bytes whose record
// boundaries stay known: an Excel 97 string split at a boundary repeats its option byte there.
// Every read is checked against the bytes the records hold.
class ContinuedReader {
public:
    // The body of the record at `at`, then the CONTINUEs that follow it before `end`.
    ContinuedReader(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                    std::size_t at, std::size_t end);

    std::optional<std::uint8_t> u8();
    std::optional<std::uint16_t> u16();
    std::optional<std::uint32_t> u32();
    bool skip(std::uint32_t bytes);

    // An Excel 97 string (XLUnicodeRichExtendedString and the simpler forms): its character
    // count in 1 or 2 bytes, an option byte, the formatting runs and phonetic part skipped.
    std::optional<QString> unicodeString(int countBytes);
    // Excel 5.0 text: a 2-byte count, then that many bytes in the workbook's code page.
    std::optional<QByteArray> counted8BitText();

    // No byte left in any record.
    bool atEnd();

private:
    bool nextRecord();
    std::uint32_t available() const { return m_records[m_record].length - m_at; }
    const char* here() const;
    bool read(char* to, std::uint32_t bytes);

    const QByteArray& m_stream;
    const std::vector<BiffRecordSpan>& m_records;
    std::size_t m_record;
    std::size_t m_end;
    std::uint32_t m_at = 0;
};

// The strings of an Excel 97 SST record and its CONTINUEs, in order; fewer than the record
// announces when its bytes run out first. `wholeChain` tells whether they fill the records:
// bytes past the announced count would stand between the last string and one appended.
struct SharedStrings {
    std::vector<QString> strings;
    bool wholeChain = true;
};
// Nothing when a string is cut.
std::optional<SharedStrings> sharedStrings(const QByteArray& stream,
                                           const std::vector<BiffRecordSpan>& records,
                                           std::size_t sst, std::size_t end);

} // namespace biff
