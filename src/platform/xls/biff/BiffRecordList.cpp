// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffRecordList.h"

#include "platform/xls/LittleEndian.h"

namespace biff {

// Does the arithmetic on record sizes that places records in the stream and cells in the sheet,
// and joins bodies split over CONTINUEs. counted8BitText and spanOf check the body's size before
// reading its fields and return nothing when it doesn't fit, so callers must test the result.
XlsError malformed(const QString& why) {
    return xlsError(XlsError::Kind::Malformed, QStringLiteral("workbook stream: ") + why);
}

std::vector<qsizetype> offsetsOf(const std::vector<BiffRecord>& records) {
    std::vector<qsizetype> offsets;
    offsets.reserve(records.size() + 1);
    qsizetype at = 0;
    for (const BiffRecord& record : records) {
        offsets.push_back(at);
        // Each record has a 4-byte header before its body: bodies of 10 and 0 bytes give the
        // offsets 0, 14 and 18.
        at += 4 + record.body.size();
    }
    offsets.push_back(at);
    return offsets;
}

QByteArray logicalBody(const std::vector<BiffRecord>& records, std::size_t at, std::size_t end) {
    QByteArray body = records[at].body;
    for (std::size_t next = at + 1; next < end && records[next].id == CONTINUE; ++next) {
        body.append(records[next].body);
    }
    return body;
}

std::optional<QByteArray> counted8BitText(const QByteArray& body, qsizetype at) {
    if (body.size() < at + 2) {
        return std::nullopt;
    }
    const qsizetype length = le::u16(body, at);
    if (body.size() < at + 2 + length) {
        return std::nullopt;
    }
    return body.mid(at + 2, length);
}

std::optional<CellSpan> spanOf(const BiffRecord& record) {
    const QByteArray& body = record.body;
    if (record.id == MULRK || record.id == MULBLANK) {
        const int slot = record.id == MULRK ? 6 : 2;
        if (body.size() < 4 + 2 + slot || (body.size() - 6) % slot != 0) {
            return std::nullopt;
        }
        // The 6 bytes outside the slots are row, first column and last column. The span comes from
        // the slot count, not the stored last column: an 18-byte MULRK starting at column 3 has 12
        // / 6 = 2 slots and covers columns 3 to 4.
        const int count = static_cast<int>((body.size() - 6) / slot);
        const int first = le::u16(body, 2);
        return CellSpan{le::u16(body, 0), first, first + count - 1};
    }
    if (body.size() < 6) {
        return std::nullopt;
    }
    return CellSpan{le::u16(body, 0), le::u16(body, 2), le::u16(body, 2)};
}

} // namespace biff
