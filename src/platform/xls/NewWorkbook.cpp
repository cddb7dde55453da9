// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/NewWorkbook.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/WorkbookStream.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/BiffWorkbook.h"
#include "platform/xls/biff/CodePage.h"
#include "platform/xls/cfb/CompoundFile.h"

#include <algorithm>
#include <cmath>

namespace newworkbook {
namespace {

// Builds a record's payload field by field. Each appender returns the same object, so a chain of
// calls lists the fields in file order, and the width of each field is set by the method chosen.
class Body {
public:
    Body& u8(std::uint8_t value) {
        m_bytes.append(static_cast<char>(value));
        return *this;
    }
    Body& u16(std::uint16_t value) {
        m_bytes.append(le::bytes16(value));
        return *this;
    }
    Body& u32(std::uint32_t value) {
        m_bytes.append(le::bytes32(value));
        return *this;
    }
    Body& f64(double value) {
        m_bytes.append(le::bytesF64(value));
        return *this;
    }
    Body& bytes(const QByteArray& value) {
        m_bytes.append(value);
        return *this;
    }
    // The record gets its own hold on the bytes, so it outlives the temporary Body that most
    // chains start from.
    BiffRecord record(std::uint16_t id) const { return BiffRecord{id, m_bytes}; }

private:
    QByteArray m_bytes;
};

// Index of the XF that cells refer to. It must equal the number of style XFs written ahead of the
// cell XF in create(): those take 0 to 14, so the next is 15.
constexpr std::uint16_t cellXf = 15;
constexpr int rowsPerBlock = 32;

BiffRecord bof(std::uint16_t type) {
    // Version 5.0 with the build and year Excel 5.0 wrote.
    return Body().u16(biff::biff5Version).u16(type).u16(2412).u16(1993).record(biff::BOF);
}

// The height is in twentieths of a point, so 200 / 20 = 10. The name follows a one-byte length,
// which limits it to 255 bytes.
BiffRecord font() {
    const QByteArray name = QByteArrayLiteral("Arial");
    return Body()
        .u16(200) // 10 points
        .u16(0)
        .u16(0x7FFF) // automatic colour
        .u16(400)    // normal weight
        .u16(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(static_cast<std::uint8_t>(name.size()))
        .bytes(name)
        .record(biff::FONT);
}

// In the third field the low bit locks the cell, bit 2 marks a style and the upper twelve bits
// hold the parent. 0xFFF5 is therefore parent 0xFFF with style and lock set, while 0x0001 is a
// locked cell XF whose parent is XF 0.
BiffRecord xf(bool style) {
    return Body()
        .u16(0)                       // font
        .u16(0)                       // format "General"
        .u16(style ? 0xFFF5 : 0x0001) // locked; a style XF has no parent
        .u16(0x0020)                  // bottom aligned
        .u32(0x000020C0)              // automatic pattern colours
        .u32(0)
        .record(biff::XF);
}

} // namespace

// Checks the input, lists the workbook globals and then one worksheet as records, assembles them
// into a stream and wraps that in a compound file. Any failure returns an error at once, so no
// partial workbook comes out.
XlsResult<QByteArray> create(const QString& sheetName,
                             const std::vector<std::vector<CellValue>>& rows) {
    // The limit applies to the encoded bytes, because that is the length BOUNDSHEET stores in one
    // byte.
    const auto name = codepage::encode(sheetName, codepage::windowsLatin1);
    if (!name || name->isEmpty() || name->size() > 31) {
        return xlsError(XlsError::Kind::CannotEncode, QStringLiteral("bad sheet name"));
    }
    // Row numbers are narrowed to 16 bits further down, so the limit has to be enforced first.
    if (rows.size() > static_cast<std::size_t>(BiffWorkbook::maxRows)) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("too many rows"));
    }

    std::vector<BiffRecord> records;
    records.push_back(bof(biff::globalsSubstream));
    records.push_back(Body().u16(codepage::windowsLatin1).record(biff::CODEPAGE));
    records.push_back(Body()
                          .u16(0x0168)
                          .u16(0x001E)
                          .u16(0x3A5C)
                          .u16(0x2328)
                          .u16(0x0038)
                          .u16(0)
                          .u16(0)
                          .u16(1)
                          .u16(0x0258)
                          .record(biff::WINDOW1));
    for (int i = 0; i < 5; ++i) {
        records.push_back(font());
    }
    // XF records are numbered by their order, so adding or removing one here shifts the cell XF
    // and cellXf must follow.
    for (int i = 0; i < 15; ++i) {
        records.push_back(xf(true));
    }
    records.push_back(xf(false));
    records.push_back(Body().u16(0x8000).u8(0).u8(0xFF).record(biff::STYLE)); // "Normal"
    // The leading four bytes are the sheet's stream position, which cannot be known before the
    // records are laid out, so they start as zero.
    records.push_back(Body()
                          .u32(0)
                          .u8(0)
                          .u8(0)
                          .u8(static_cast<std::uint8_t>(name->size()))
                          .bytes(*name)
                          .record(biff::BOUNDSHEET));
    records.push_back(Body().record(biff::EOF_));

    // The used range starts inverted, so the first filled cell sets every bound; lastRow stays -1
    // when no cell is filled.
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = BiffWorkbook::maxColumns;
    int lastColumn = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Counts the row's full length, so trailing empty cells can also exceed the limit.
        if (rows[r].size() > static_cast<std::size_t>(BiffWorkbook::maxColumns)) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("too many columns"));
        }
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Rows come in ascending order, so the latest hit is the last row, but columns need
            // min and max. With only B3 and D5 filled the bounds become rows 2 to 4 and columns 1
            // to 3.
            if (rows[r][c].type != CellValue::Type::Empty) {
                firstRow = firstRow < 0 ? static_cast<int>(r) : firstRow;
                lastRow = static_cast<int>(r);
                firstColumn = std::min(firstColumn, static_cast<int>(c));
                lastColumn = std::max(lastColumn, static_cast<int>(c));
            }
        }
    }
    const bool empty = lastRow < 0;

    records.push_back(bof(biff::worksheetSubstream));
    records.push_back(Body()
                          .u32(0)
                          .u16(static_cast<std::uint16_t>(empty ? 0 : firstRow))
                          .u16(static_cast<std::uint16_t>(empty ? 0 : lastRow + 1))
                          .u32(0)
                          .record(biff::INDEX));
    // Upper bounds are one past the last used index: B3 and D5 give rows 2, 5 and columns 1, 4. An
    // empty sheet gives zeros.
    records.push_back(Body()
                          .u16(static_cast<std::uint16_t>(empty ? 0 : firstRow))
                          .u16(static_cast<std::uint16_t>(empty ? 0 : lastRow + 1))
                          .u16(static_cast<std::uint16_t>(empty ? 0 : firstColumn))
                          .u16(static_cast<std::uint16_t>(empty ? 0 : lastColumn + 1))
                          .u16(0)
                          .record(biff::DIMENSIONS));

    // Blocks are counted from row 0, not from the first used row. With rows 40 to 70 used, the
    // blocks are 0–31, 32–63 and 64–70, and the first one writes nothing.
    for (int blockStart = 0; !empty && blockStart <= lastRow; blockStart += rowsPerBlock) {
        const int blockEnd = std::min(lastRow + 1, blockStart + rowsPerBlock);
        // Cell records wait here so that all ROW records of the block come before them.
        std::vector<BiffRecord> cells;
        int rowsInBlock = 0;
        for (int r = blockStart; r < blockEnd; ++r) {
            const auto& row = rows[static_cast<std::size_t>(r)];
            int first = -1;
            int last = -1;
            for (std::size_t c = 0; c < row.size(); ++c) {
                const CellValue& cell = row[c];
                Body body;
                // NUMBER, LABEL and BOOLERR share this opening of row, column and XF index; for an
                // empty cell it is dropped.
                body.u16(static_cast<std::uint16_t>(r))
                    .u16(static_cast<std::uint16_t>(c))
                    .u16(cellXf);
                if (cell.type == CellValue::Type::Number) {
                    // A NUMBER record has no way to show NaN or infinity, so either one fails the
                    // whole workbook.
                    if (!std::isfinite(cell.number)) {
                        return xlsError(XlsError::Kind::CannotWrite,
                                        QStringLiteral("not a number"));
                    }
                    cells.push_back(body.f64(cell.number).record(biff::NUMBER));
                } else if (cell.type == CellValue::Type::Text) {
                    // The size is checked after encoding and before it is narrowed to the 16-bit
                    // length field.
                    const auto text = codepage::encode(cell.text, codepage::windowsLatin1);
                    if (!text || text->size() > BiffWorkbook::maxTextLength) {
                        return xlsError(XlsError::Kind::CannotEncode,
                                        QStringLiteral("text the workbook cannot hold"));
                    }
                    cells.push_back(body.u16(static_cast<std::uint16_t>(text->size()))
                                        .bytes(*text)
                                        .record(biff::LABEL));
                } else if (cell.type == CellValue::Type::Boolean ||
                           cell.type == CellValue::Type::Error) {
                    // The second byte tells the reader whether the first is an error code (1) or a
                    // boolean (0).
                    cells.push_back(body.u8(cell.code)
                                        .u8(cell.type == CellValue::Type::Error ? 1 : 0)
                                        .record(biff::BOOLERR));
                } else {
                    // Skipping here also leaves first and last alone, so empty cells at either end
                    // do not widen the row's range.
                    continue;
                }
                first = first < 0 ? static_cast<int>(c) : first;
                last = static_cast<int>(c);
            }
            // A row without cells gets no ROW record and is not counted, which keeps the DBCELL
            // size in step with the rows written.
            if (first < 0) {
                continue;
            }
            ++rowsInBlock;
            records.push_back(Body()
                                  .u16(static_cast<std::uint16_t>(r))
                                  .u16(static_cast<std::uint16_t>(first))
                                  .u16(static_cast<std::uint16_t>(last + 1))
                                  .u16(0x00FF) // default height
                                  .u16(0)
                                  .u16(0)
                                  .u16(0x0100)
                                  .u16(cellXf)
                                  .record(biff::ROW));
        }
        if (rowsInBlock == 0) {
            continue;
        }
        // The order within a block is ROW records, cells, then DBCELL. DBCELL holds a four-byte
        // offset plus two bytes per written row, so three rows take 4 + 2 * 3 = 10 bytes.
        records.insert(records.end(), cells.begin(), cells.end());
        // Its offsets are computed when the records are assembled.
        records.push_back(BiffRecord{biff::DBCELL, QByteArray(4 + 2 * rowsInBlock, '\0')});
    }
    records.push_back(Body().u16(0x06B6).u16(0).u16(0).u32(0).record(biff::WINDOW2));
    records.push_back(Body().record(biff::EOF_));

    // The records are moved away here and must not be used afterwards.
    auto workbook = BiffWorkbook::assemble(std::move(records));
    if (!workbook) {
        return workbook.error();
    }
    CompoundFile container;
    CompoundNode book;
    book.name = workbookstream::bookName();
    book.type = CompoundNode::Type::Stream;
    book.data = workbook->toStream();
    // push_back copies the node, so its name, type and data must be set before this point.
    container.root().children.push_back(book);
    return container.write();
}

} // namespace newworkbook
