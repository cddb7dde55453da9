// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffCellReading.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"
#include "platform/xls/biff/BiffStrings.h"
#include "platform/xls/biff/CodePage.h"

#include <cstring>

namespace biff {
namespace {

// Decodes cell records into a sheet's cells. readCells first counts cells and texts to reserve
// room, then walks the records between the sheet's BOF and EOF and gives its own cell records to
// SheetCellReader::cell. That checks the length each kind needs before reading its fields, and
// turns to formula for computed results and to text for strings that may run on into later
// records. The first record that cannot be read ends the sheet with an error.
double rkValue(std::uint32_t rk) {
    double value = 0.0;
    if (rk & 2u) {
        // Bit 1 set means a signed 30-bit integer above the two flag bits; the signed shift keeps
        // negative values negative.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise the upper 30 bits are the top of a double whose other bits are zero:
        // 0x3FF00000 gives 1.0.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    // Bit 0 means hundredths: 49383 is 12345 * 4 + 3, so both flags are set and the value is 12345
    // / 100 = 123.45.
    return (rk & 1u) ? value / 100.0 : value;
}

// Cells of a MULRK or MULBLANK stand in the columns a cell record can name.
constexpr int kLastColumn = 0xFFFF;

} // namespace

// The stream, records, cells and texts are kept by reference and must outlive the reader.
SheetCellReader::SheetCellReader(const QByteArray& stream,
                                 const std::vector<BiffRecordSpan>& records, SheetCells& cells,
                                 const CellTexts& texts, std::size_t end)
    : m_stream(stream), m_records(records), m_cells(cells), m_texts(texts), m_end(end) {}

// A LABEL's or STRING's text, `skip` bytes into the record, carried on by CONTINUEs.
std::optional<QString> SheetCellReader::text(std::size_t at, std::uint32_t skip) {
    if (!m_texts.excel97) {
        // Most texts lie whole in their record: read there, without a copy of their bytes.
        const BiffRecordSpan& record = m_records[at];
        const char* body = m_stream.constData() + record.body;
        // The first test keeps the 2-byte count inside the record before the second one reads it.
        // A LABEL (skip 6) with a 3-byte text needs 6 + 2 + 3 = 11 bytes; a shorter one goes on to
        // the ContinuedReader below.
        if (record.length >= skip + 2 && record.length >= skip + 2 + le::u16(body + skip)) {
            return codepage::decode(QByteArrayView(body + skip + 2, le::u16(body + skip)),
                                    m_texts.codePage);
        }
    }
    ContinuedReader reader(m_stream, m_records, at, m_end);
    if (!reader.skip(skip)) {
        return std::nullopt;
    }
    if (m_texts.excel97) {
        return reader.unicodeString(2);
    }
    const auto bytes = reader.counted8BitText();
    if (!bytes) {
        return std::nullopt;
    }
    return codepage::decode(*bytes, m_texts.codePage);
}

XlsStatus SheetCellReader::cell(std::size_t i) {
    const BiffRecordSpan& record = m_records[i];
    const char* body = m_stream.constData() + record.body;
    const std::uint32_t length = record.length;
    // Row, column and XF take 6 bytes in each kind handled below, so this check must come before
    // they are read.
    if (length < 6) {
        return malformed(QStringLiteral("short cell record"));
    }
    const int row = le::u16(body);
    const int column = le::u16(body + 2);
    switch (record.id) {
    case NUMBER:
        if (length < 14) {
            return malformed(QStringLiteral("short NUMBER"));
        }
        m_cells.addNumber(row, column, le::f64(body + 6));
        break;
    case RK:
        if (length < 10) {
            return malformed(QStringLiteral("short RK"));
        }
        m_cells.addNumber(row, column, rkValue(le::u32(body + 6)));
        break;
    case MULRK: {
        // Row, first column, then XF and RK for each column, then the last column.
        if (length < 12 || (length - 6) % 6 != 0) {
            return malformed(QStringLiteral("bad MULRK"));
        }
        // The 6 bytes taken off are row, first column and last column. A length of 18 gives (18 -
        // 6) / 6 = 2 cells, with their RKs at offsets 6 and 12.
        const int count = static_cast<int>((length - 6) / 6);
        // The count comes from the record's length, so the last column is worked out here: two
        // cells starting at column 65535 would reach 65536 and are refused.
        if (column + count - 1 > kLastColumn) {
            return malformed(QStringLiteral("MULRK past the last column"));
        }
        for (int k = 0; k < count; ++k) {
            m_cells.addNumber(row, column + k, rkValue(le::u32(body + 4 + 6 * k + 2)));
        }
        break;
    }
    case LABEL:
    case RSTRING: {
        auto value = text(i, 6);
        if (!value) {
            return malformed(QStringLiteral("short LABEL"));
        }
        m_cells.addText(row, column, std::move(*value));
        break;
    }
    case LABELSST: {
        if (length < 10) {
            return malformed(QStringLiteral("short LABELSST"));
        }
        const std::uint32_t index = le::u32(body + 6);
        // The table may be absent altogether, so the pointer is tested before its size.
        if (!m_texts.sharedStrings || index >= m_texts.sharedStrings->size()) {
            return malformed(QStringLiteral("LABELSST past the shared strings"));
        }
        m_cells.addSharedText(row, column, index);
        break;
    }
    case BLANK:
        m_cells.addEmpty(row, column);
        break;
    case MULBLANK: {
        if (length < 8 || (length - 6) % 2 != 0) {
            return malformed(QStringLiteral("bad MULBLANK"));
        }
        // Each column has only a 2-byte XF here: a length of 12 gives (12 - 6) / 2 = 3 empty
        // cells.
        const int count = static_cast<int>((length - 6) / 2);
        if (column + count - 1 > kLastColumn) {
            return malformed(QStringLiteral("MULBLANK past the last column"));
        }
        for (int k = 0; k < count; ++k) {
            m_cells.addEmpty(row, column + k);
        }
        break;
    }
    case BOOLERR:
        if (length < 8) {
            return malformed(QStringLiteral("short BOOLERR"));
        }
        // Byte 7 tells an error from a boolean, and byte 6 holds the error code or the truth
        // value.
        if (body[7] != 0) {
            m_cells.addError(row, column, static_cast<std::uint8_t>(body[6]));
        } else {
            m_cells.addBoolean(row, column, body[6] != 0);
        }
        break;
    case FORMULA:
    case FORMULA_BIFF3:
    case FORMULA_BIFF4:
        if (length < 20) {
            return malformed(QStringLiteral("short FORMULA"));
        }
        return formula(i, body, row, column);
    default:
        break;
    }
    return {};
}

// The result a FORMULA last computed: a double, unless its bytes 6 and 7 are 0xFFFF; then its
// first byte says text (in the STRING record after it), boolean, error or (Excel 97) an empty
// text.
XlsStatus SheetCellReader::formula(std::size_t i, const char* body, int row, int column) {
    // The result starts at body offset 6, so its bytes 6 and 7 are at offset 12 and its third
    // byte, used below, is at 8.
    if (le::u16(body + 12) != 0xFFFF) {
        m_cells.addNumber(row, column, le::f64(body + 6));
        return {};
    }
    switch (body[6]) {
    case 0: {
        QString result;
        // Without a STRING record the result stays an empty text and is no error.
        if (const auto stringAt = stringAfter(m_records, i, m_end)) {
            auto value = text(*stringAt, 0);
            if (!value) {
                return malformed(QStringLiteral("short STRING"));
            }
            result = std::move(*value);
        }
        m_cells.addText(row, column, std::move(result));
        break;
    }
    case 1:
        m_cells.addBoolean(row, column, body[8] != 0);
        break;
    case 2:
        m_cells.addError(row, column, static_cast<std::uint8_t>(body[8]));
        break;
    default:
        m_cells.addText(row, column, QString());
        break;
    }
    return {};
}

std::size_t textsIn(std::uint16_t recordId) {
    return recordId == LABEL || recordId == RSTRING ? 1 : 0;
}

// A MULRK or MULBLANK of a bad length counts as one cell. That only affects the room reserved,
// since cell refuses the record when it is read. The length tests also keep `length - 6` from
// going below zero.
std::size_t cellsIn(std::uint16_t recordId, std::uint16_t length) {
    if (recordId == MULRK && length >= 12 && (length - 6) % 6 == 0) {
        return (length - 6) / 6;
    }
    if (recordId == MULBLANK && length >= 8 && (length - 6) % 2 == 0) {
        return (length - 6) / 2;
    }
    return isCellRecord(recordId) ? 1 : 0;
}

XlsStatus readCells(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                    BiffSheet& sheet, const CellTexts& texts) {
    sheet.cells.setSharedStrings(texts.sharedStrings);
    // Sized once: growing the cells as they come would copy them and take up to twice the room.
    std::size_t cellCount = 0;
    std::size_t textCount = 0;
    // Only ids and lengths are looked at in this pass, so a text that a FORMULA computed is not in
    // textCount.
    forEachTopLevel(records, sheet.bofIndex, sheet.eofIndex, [&](std::size_t i) {
        cellCount += cellsIn(records[i].id, records[i].length);
        textCount += textsIn(records[i].id);
    });
    sheet.cells.reserve(cellCount, textCount);
    SheetCellReader reader(stream, records, sheet.cells, texts, sheet.eofIndex);
    int depth = 0;
    // Starts after the sheet's own BOF, so depth 0 is the sheet itself. A nested BOF raises it to
    // 1, and cell records are passed over until the matching EOF brings it back to 0.
    for (std::size_t i = sheet.bofIndex + 1; i < sheet.eofIndex; ++i) {
        const std::uint16_t recordId = records[i].id;
        if (isBof(recordId)) {
            ++depth;
        } else if (recordId == EOF_) {
            --depth;
        } else if (depth == 0 && isCellRecord(recordId)) {
            // Returning here leaves the cells added so far in the sheet without finish, so a
            // caller should not use them after an error.
            if (auto read = reader.cell(i); !read) {
                return read;
            }
        }
    }
    sheet.cells.finish();
    return {};
}

} // namespace biff
