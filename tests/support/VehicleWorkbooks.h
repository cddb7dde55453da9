// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Vehicle workbooks made up for the tests, written by the writer that makes the program's own
// new files.
namespace vehicleworkbooks {

using Rows = std::vector<std::vector<CellValue>>;

// A workbook whose sheet `sheet` (the vehicle table's when empty) holds the column names (the
// vehicle table's when none are given), then the rows.
QByteArray vehicleWorkbook(const Rows& rows, QStringList names = {}, const QString& sheet = {});

// Writes such a workbook; false when it cannot be written.
bool writeVehicleWorkbook(const QString& path, const Rows& rows, QStringList names = {});

// The fifteen rows of a vehicle table, row by row in the order of vehicletable::columnNames():
// every cell 0 ("0" in the two text columns), the years 1994 to 2008.
Rows zeroRows();

// A vehicle workbook of `rows` table rows holding `value` everywhere, without the column
// `missing` (named "Autre" instead), its table in the sheet `sheet` (the vehicle table's when
// empty).
QByteArray filledWith(int rows, double value, const QString& missing = QString(),
                      const QString& sheet = QString());

} // namespace vehicleworkbooks
