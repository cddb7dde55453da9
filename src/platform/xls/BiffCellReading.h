// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/BiffRecords.h"
#include "platform/xls/BiffSheet.h"
#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Reading the values of a worksheet's cells from its records.
namespace biff {

// What the globals say that the cells need: how texts are stored.
struct CellTexts {
    bool excel97 = false; // Unicode strings and the shared string table, else 8-bit texts
    int codePage = 1252;
    std::shared_ptr<const std::vector<QString>> sharedStrings;
};

// Fills sheet.cells from the records between the sheet's BOF and EOF, leaving out any chart
// nested in it.
XlsStatus readCells(const QByteArray& stream, const std::vector<BiffRecordSpan>& records,
                    BiffSheet& sheet, const CellTexts& texts);

} // namespace biff
