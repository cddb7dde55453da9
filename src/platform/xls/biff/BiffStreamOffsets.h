// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/BiffRecords.h"

#include <cstddef>
#include <vector>

// The stream offsets that records hold (BOUNDSHEET, INDEX, DBCELL), computed again from where
// the records now stand once records have moved.
namespace biff {

// Every DBCELL of the sheet between `bof` and `eof`.
void recomputeDbCells(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof);

// The INDEX of the sheet between `bof` and `eof`, when it has one.
void recomputeIndex(std::vector<BiffRecord>& records, std::size_t bof, std::size_t eof);

// The k-th BOUNDSHEET of the globals gets the offset of the BOF at sheetBofs[k].
void recomputeBoundSheets(std::vector<BiffRecord>& records,
                          const std::vector<std::size_t>& sheetBofs);

} // namespace biff
