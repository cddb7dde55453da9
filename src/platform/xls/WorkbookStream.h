// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/LittleEndian.h"
#include "platform/xls/biff/BiffRecords.h"

#include <QString>

#include <initializer_list>

// Which stream of a compound file holds the workbook. The BIFF5 stream is "Book", but some
// writers name it "Workbook". When a file holds a BIFF8 stream too, spreadsheet programs show
// that one, so it is the one to read.
namespace workbookstream {

inline QString bookName() {
    return QStringLiteral("Book");
}
inline QString workbookName() {
    return QStringLiteral("Workbook");
}

// Bytes needed to tell an Excel 97 stream from its start.
inline constexpr qsizetype startSize = 6;

// Whether a stream starting with these startSize bytes opens an Excel 97 workbook.
inline bool opensExcel97(const char* start) {
    return le::u16(start) == biff::BOF && le::u16(start + 4) == biff::biff8Version;
}

// The stream to read among the two names found, each empty (false) when absent: the first of
// "Workbook" and "Book" that holds Excel 97, otherwise "Book", otherwise "Workbook".
template <typename Stream, typename HoldsExcel97>
Stream choose(const Stream& book, const Stream& workbook, HoldsExcel97 holdsExcel97) {
    for (const Stream& candidate : {workbook, book}) {
        if (candidate && holdsExcel97(candidate)) {
            return candidate;
        }
    }
    return book ? book : workbook;
}

} // namespace workbookstream
