// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/BiffRecords.h"

#include <QByteArray>

#include <cstdint>

// The cell records the workbook engine writes: row, column and XF, then the value.
namespace biff {

QByteArray cellHeader(int row, int column, std::uint16_t xf);

BiffRecord numberRecord(int row, int column, std::uint16_t xf, double value);

// A text cell from the counted 8-bit text of a LABEL or STRING body (length, bytes).
BiffRecord labelRecord(int row, int column, std::uint16_t xf, const QByteArray& countedText);

// An Excel 97 text cell: the index of its string in the shared string table.
BiffRecord labelSstRecord(int row, int column, std::uint16_t xf, std::uint32_t index);

// 8-bit text as LABEL and STRING count it: its length (2 bytes), then its bytes.
QByteArray countedText(const QByteArray& bytes);

} // namespace biff
