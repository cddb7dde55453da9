// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/BiffRecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Adds strings to the end of an Excel 97 workbook's shared string table (the SST record and its
// CONTINUEs) and keeps its index, EXTSST, right. Strings already there keep their bytes and
// their place in the stream, so the EXTSST entries for them stay true.
namespace biff {

// `strings` get the indexes from `firstIndex` on; `globalsEnd` is the record index of the
// globals' EOF. A workbook without an SST gets one, with its EXTSST, before that EOF. Returns
// how many records the globals gained (the sheets' records move by as many); nothing, and the
// records unchanged, when the SST is too short to hold its counts.
std::optional<std::ptrdiff_t> appendSharedStrings(std::vector<BiffRecord>& records,
                                                  std::size_t globalsEnd, std::uint32_t firstIndex,
                                                  const std::vector<QString>& strings);

// SST's count of references from cells, moved by `change` LABELSSTs added or removed.
void countSharedStringReferences(std::vector<BiffRecord>& records, std::int64_t change);

} // namespace biff
