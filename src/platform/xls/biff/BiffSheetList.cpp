// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/biff/BiffSheetList.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecordList.h"

#include <algorithm>

namespace biff {
namespace {

using Records = std::vector<BiffRecordSpan>;

// Readers that seek use the BOUNDSHEET offset; readers that read on take the k-th substream.
std::optional<std::size_t> sheetBof(const Records& records, std::uint32_t offset,
                                    std::size_t globalsEnd,
                                    std::optional<std::size_t> kthSubstream) {
    // A record's body starts after its 4-byte header, so body - 4 is where the record itself
    // begins: a body at 516 answers to offset 512. The binary search relies on the records being
    // in stream order.
    const auto found = std::lower_bound(
        records.begin(), records.end(), offset,
        [](const BiffRecordSpan& record, std::uint32_t at) { return record.body - 4 < at; });
    if (found != records.end() && found->body - 4 == offset) {
        const auto index = static_cast<std::size_t>(found - records.begin());
        // An offset that lands inside the globals, or on a record that is no BOF, counts as not
        // found, and the k-th substream is taken instead.
        if (index > globalsEnd && found->id == BOF) {
            return index;
        }
    }
    return kthSubstream;
}

} // namespace

XlsResult<std::vector<BiffSheet>> readSheets(BiffSheetSource& source,
                                             const QByteArray& globalsStream,
                                             const Globals& globals, const CellTexts& texts) {
    const Records& records = source.records();
    const auto substreams = substreamsAfter(records, globals.end);
    if (!substreams) {
        return substreams.error();
    }
    std::vector<bool> claimed(records.size(), false);
    std::vector<BiffSheet> sheets;
    for (std::size_t k = 0; k < globals.boundSheets.size(); ++k) {
        const BiffRecordSpan& boundSheet = records[globals.boundSheets[k]];
        // Offsets in the stream serve as offsets in globalsStream, since both count from the
        // stream's first byte.
        const char* body = globalsStream.constData() + boundSheet.body;
        BiffSheet sheet;
        sheet.name = sheetName(body, boundSheet.length, texts.excel97, texts.codePage).value();
        const auto bof = sheetBof(records, le::u32(body), globals.end,
                                  k < substreams->size() ? std::optional(substreams.value()[k].bof)
                                                         : std::nullopt);
        // Two BOUNDSHEETs may not share a substream: the second to reach the same BOF, by offset
        // or by position, fails the whole read.
        if (!bof || claimed[*bof]) {
            return malformed(QStringLiteral("sheet not found"));
        }
        claimed[*bof] = true;
        const auto eof = matchingEof(records, *bof);
        if (!eof) {
            return malformed(QStringLiteral("sheet without EOF"));
        }
        // `bof` and `eof` are positions in records(), which may leave out records between sheets'
        // BOFs and EOFs; the sheet keeps their indexes in the whole stream.
        sheet.bofIndex = source.recordIndex(*bof);
        sheet.eofIndex = source.recordIndex(*eof);
        // This has to come before bofBody(), which needs a BOF of at least 4 bytes. The id is
        // tested again because the fallback substream did not pass the test in sheetBof().
        if (records[*bof].id != BOF || records[*bof].length < 4) {
            return malformed(QStringLiteral("bad sheet BOF"));
        }
        sheet.isWorksheet = le::u16(source.bofBody(*bof) + 2) == worksheetSubstream;
        // Other kinds of sheet stay in the list with their name and indexes but no cells, so the
        // order of the BOUNDSHEETs is kept.
        if (sheet.isWorksheet) {
            if (const auto cells = source.readCells(sheet, *bof, *eof, texts); !cells) {
                return cells.error();
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace biff
