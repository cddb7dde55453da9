/*
 * Turns a worksheet's cell records into values in sheet.cells, keyed by row and column. One pass
 * over the records between the sheet's BOF and EOF skips nested substreams and decodes each cell
 * record by its id. Packed numbers are unpacked on the way, and a formula gives its stored result,
 * which for a text means looking ahead to a later STRING record. A record found too short ends the
 * pass with an error, and the cells read before it stay in the sheet.
 */
#include "platform/xls/BiffCellReading.h"

#include "platform/xls/BiffRecordList.h"
#include "platform/xls/CodePage.h"
#include "platform/xls/LittleEndian.h"

#include <cstring>

namespace biff {
namespace {

// An RK packs a number into 32 bits: bit 1 chooses between a 30-bit integer and the top 30 bits of
// a double, and bit 0 asks for a division by 100. For example, 4939 has both bits set; shifted
// right by two it gives 1234, so the value is 12.34.
double rkValue(std::uint32_t rk) {
    double value = 0.0;
    if (rk & 2u) {
        // Signed before the shift, so that negative numbers keep their sign: 0xFFFFFFFE gives -1.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // The low 34 bits of the double are taken as zero: 0x3FF00000 becomes 1.0.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1u) ? value / 100.0 : value;
}

// The result a FORMULA last computed: a double, unless its bytes 6 and 7 are 0xFFFF; then its
// first byte says text (in the STRING record after it), boolean or error.
XlsResult<CellValue> formulaResult(const std::vector<BiffRecord>& records, std::size_t at,
                                   std::size_t end, const QByteArray& body, int codePage) {
    // The result starts at offset 6 of the body, so its bytes 6 and 7 stand at 12. As a double,
    // 0xFFFF there would be a NaN, so no ordinary number is mistaken for a marker.
    if (le::u16(body, 12) != 0xFFFF) {
        return CellValue::fromNumber(le::f64(body, 6));
    }
    switch (body.at(6)) {
    case 0: {
        // Stays an empty text when no STRING record is found.
        CellValue value = CellValue::fromText(QString());
        if (const auto stringAt = stringAfter(records, at, end)) {
            const auto text = counted8BitText(logicalBody(records, *stringAt, end), 0);
            if (!text) {
                return malformed(QStringLiteral("short STRING"));
            }
            value.text = codepage::decode(*text, codePage);
        }
        return value;
    }
    case 1:
        return CellValue::fromBoolean(body.at(8) != 0);
    case 2:
        return CellValue::fromError(static_cast<std::uint8_t>(body.at(8)));
    default:
        return CellValue::fromText(QString());
    }
}

} // namespace

XlsStatus readCells(const std::vector<BiffRecord>& records, BiffSheet& sheet, int codePage) {
    int depth = 0;
    const std::size_t end = sheet.eofIndex;
    // Starting past the sheet's own BOF makes depth 0 mean the sheet itself; a nested BOF raises
    // it until its EOF.
    for (std::size_t i = sheet.bofIndex + 1; i < end; ++i) {
        const BiffRecord& record = records[i];
        if (isBof(record.id)) {
            ++depth;
            continue;
        }
        if (record.id == EOF_) {
            --depth;
            continue;
        }
        if (depth > 0 || !isCellRecord(record.id)) {
            continue;
        }
        // The values are read from the joined body, since a long text may run on into CONTINUE
        // records.
        const QByteArray body = logicalBody(records, i, end);
        const auto span = spanOf(record);
        if (!span) {
            return malformed(QStringLiteral("short cell record"));
        }
        const auto key = [&](int column) { return std::make_pair(span->row, column); };
        switch (record.id) {
        case NUMBER:
            // Six bytes of row, column and format index, then an eight-byte double.
            if (body.size() < 14) {
                return malformed(QStringLiteral("short NUMBER"));
            }
            sheet.cells[key(span->firstColumn)] = CellValue::fromNumber(le::f64(body, 6));
            break;
        case RK:
            if (body.size() < 10) {
                return malformed(QStringLiteral("short RK"));
            }
            sheet.cells[key(span->firstColumn)] = CellValue::fromNumber(rkValue(le::u32(body, 6)));
            break;
        case MULRK:
            for (int column = span->firstColumn; column <= span->lastColumn; ++column) {
                // After four bytes of row and first column, each column takes six: a format index
                // of two, then the RK. The third column starts at 4 + 12 = 16, its RK at 18.
                const qsizetype at = 4 + 6 * (column - span->firstColumn);
                sheet.cells[key(column)] = CellValue::fromNumber(rkValue(le::u32(body, at + 2)));
            }
            break;
        case LABEL:
        case RSTRING: {
            const auto text = counted8BitText(body, 6);
            if (!text) {
                return malformed(QStringLiteral("short LABEL"));
            }
            sheet.cells[key(span->firstColumn)] =
                CellValue::fromText(codepage::decode(*text, codePage));
            break;
        }
        case BLANK:
            // A blank cell still gets an entry, holding a default value.
            sheet.cells[key(span->firstColumn)] = CellValue();
            break;
        case MULBLANK:
            for (int column = span->firstColumn; column <= span->lastColumn; ++column) {
                sheet.cells[key(column)] = CellValue();
            }
            break;
        case BOOLERR:
            if (body.size() < 8) {
                return malformed(QStringLiteral("short BOOLERR"));
            }
            sheet.cells[key(span->firstColumn)] =
                body.at(7) != 0 ? CellValue::fromError(static_cast<std::uint8_t>(body.at(6)))
                                : CellValue::fromBoolean(body.at(6) != 0);
            break;
        case FORMULA: {
            // The stored result fills bytes 6 to 13, so this length covers the fixed offsets
            // formulaResult reads without checking.
            if (body.size() < 20) {
                return malformed(QStringLiteral("short FORMULA"));
            }
            auto value = formulaResult(records, i, end, body, codePage);
            if (!value) {
                return value.error();
            }
            sheet.cells[key(span->firstColumn)] = value.value();
            break;
        }
        default:
            break;
        }
    }
    return {};
}

} // namespace biff
