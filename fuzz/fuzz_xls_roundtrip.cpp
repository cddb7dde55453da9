// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer entry for the workbook round trip: a file that reads gets a number and a text
// written into its first worksheet and is written out; the bytes written must read again and
// hold both cells, and every sheet's other cells as they were.
#include "platform/xls/XlsDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void expect(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Equal values, a NaN read from a file equal to itself: numbers compare by their bits.
bool same(const CellValue& a, const CellValue& b) {
    return a.type == b.type && std::memcmp(&a.number, &b.number, sizeof a.number) == 0 &&
           a.text == b.text && a.code == b.code;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto document = XlsDocument::fromBytes(file);
    if (!document) {
        return 0;
    }
    const auto& sheets = document->workbook().sheets();
    std::size_t target = 0;
    while (target < sheets.size() && !sheets[target].isWorksheet) {
        ++target;
    }
    if (target == sheets.size()) {
        return 0;
    }
    const CellValue number = CellValue::fromNumber(12.5);
    const CellValue text = CellValue::fromText(QStringLiteral("Peugeot 405 é"));
    const std::vector<BiffSheet> before = sheets;
    if (!document->workbook().writeCells(static_cast<int>(target),
                                         {{2, 3, number}, {1, 0, text}})) {
        return 0;
    }
    const auto bytes = document->toBytes();
    if (!bytes) {
        return 0;
    }
    const auto reread = XlsDocument::fromBytes(bytes.value());
    expect(reread.ok());
    const auto& after = reread->workbook().sheets();
    expect(after.size() == before.size());
    expect(same(after[target].cell(2, 3), number) && same(after[target].cell(1, 0), text));
    for (std::size_t s = 0; s < before.size(); ++s) {
        const SheetCells& old = before[s].cells;
        for (std::size_t i = 0; i < old.size(); ++i) {
            const SheetCells::Entry entry = old.entry(i);
            const bool written = s == target && ((entry.row == 2 && entry.column == 3) ||
                                                 (entry.row == 1 && entry.column == 0));
            expect(written || same(after[s].cell(entry.row, entry.column), entry.value));
        }
    }
    return 0;
}
