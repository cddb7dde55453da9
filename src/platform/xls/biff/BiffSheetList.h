// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffCellReading.h"
#include "platform/xls/biff/BiffGlobals.h"
#include "platform/xls/biff/BiffSheet.h"
#include "platform/xls/biff/BiffSheetSource.h"

#include <QByteArray>

#include <vector>

namespace biff {

// The sheets the globals' BOUNDSHEETs name, in their order, with the cells of the worksheets.
// `globalsStream` holds the stream from its first byte to the globals' end at least.
XlsResult<std::vector<BiffSheet>> readSheets(BiffSheetSource& source,
                                             const QByteArray& globalsStream,
                                             const Globals& globals, const CellTexts& texts);

} // namespace biff
