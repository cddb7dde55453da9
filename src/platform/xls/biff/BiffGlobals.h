// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffRecords.h"
#include "platform/xls/biff/CodePage.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a workbook stream's globals say about its sheets and their cells. `stream` holds at
// least the globals, from the stream's first byte; `records` holds at least the globals' ones.
namespace biff {

struct Globals {
    int codePage = codepage::windowsLatin1;
    int xfCount = 0;
    std::vector<std::size_t> boundSheets; // record indexes, in the order of the sheets
    std::optional<std::size_t> sst;
    std::size_t end = 0; // record index of the globals' EOF
};

// The globals' BOF says the version: Excel 5.0 (and 95) or Excel 97 and later.
XlsResult<bool> excel97Stream(const QByteArray& stream, const std::vector<BiffRecordSpan>& records);

XlsResult<Globals> readGlobals(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                               bool excel97);

// A BOUNDSHEET's sheet name; nothing when the record is too short for it.
std::optional<QString> sheetName(const char* body, std::uint32_t length, bool excel97,
                                 int codePage);

} // namespace biff
