// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffCellRecords.h"

#include "platform/xls/LittleEndian.h"

namespace biff {

// Builds the cell records: a 6-byte header of row, column and XF, each a little-endian 16-bit
// value, with the cell's own value appended. Row 5, column 2, XF 15 gives 05 00 02 00 0F 00.
QByteArray cellHeader(int row, int column, std::uint16_t xf) {
    QByteArray body(6, '\0');
    le::put16(body, 0, static_cast<std::uint16_t>(row));
    le::put16(body, 2, static_cast<std::uint16_t>(column));
    le::put16(body, 4, xf);
    return body;
}

BiffRecord numberRecord(int row, int column, std::uint16_t xf, double value) {
    return BiffRecord{NUMBER, cellHeader(row, column, xf) + le::bytesF64(value)};
}

BiffRecord labelRecord(int row, int column, std::uint16_t xf, const QByteArray& countedText) {
    return BiffRecord{LABEL, cellHeader(row, column, xf) + countedText};
}

BiffRecord labelSstRecord(int row, int column, std::uint16_t xf, std::uint32_t index) {
    return BiffRecord{LABELSST, cellHeader(row, column, xf) + le::bytes32(index)};
}

QByteArray countedText(const QByteArray& bytes) {
    // The count has 16 bits, so `bytes` may hold at most 65535.
    return le::bytes16(static_cast<std::uint16_t>(bytes.size())) + bytes;
}

} // namespace biff
