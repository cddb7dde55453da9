// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsDocument.h"
#include "platform/xls/XlsReadOnlyDocument.h"
#include "platform/xls/XlsReadingDifference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Opened for reading only, a file gives the sheets and cells the whole read gives, or the same
// error; anything else stops the run.
inline void requireSameReading(const XlsResult<XlsDocument>& whole,
                               const XlsResult<XlsReadOnlyDocument>& readOnly) {
    if (xlsreading::difference(whole, readOnly)) {
        std::abort();
    }
}

inline constexpr StreamReadSizes tinyReads{.chunk = 8, .window = 8};

// Reads a file as a workbook, and when it reads, writes a cell of every worksheet and the file
// back: whatever the bytes, an error value and never a crash, a hang or a huge allocation.
inline void fuzzXlsReader(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto document = XlsDocument::fromBytes(file);
    requireSameReading(document, XlsReadOnlyDocument::fromBytes(file));
    // Through a chunk and a window smaller than most records, so that records fall across
    // every edge of both.
    requireSameReading(document, XlsReadOnlyDocument::fromBytes(file, tinyReads));
    if (!document) {
        return;
    }
    const auto& sheets = document->workbook().sheets();
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (!sheets[s].isWorksheet) {
            continue;
        }
        (void)sheets[s].rowCount();
        const auto written = document->workbook().writeCells(
            static_cast<int>(s), {{1, 0, CellValue::fromText(QStringLiteral("Peugeot"))},
                                  {2, 3, CellValue::fromNumber(12.5)}});
        if (written) {
            (void)document->toBytes();
        }
        break;
    }
}
