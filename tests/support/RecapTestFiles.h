// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"

#include <QString>
#include <QStringList>

#include <vector>

// Vehicle workbooks for the recap's tests, written the way the program's own new files are.
namespace recaptest {

// The fifteen rows of a vehicle table, row by row in the order of vehicletable::columnNames():
// every cell 0 ("0" in the two text columns), the years 1994 to 2008.
std::vector<std::vector<CellValue>> zeroRows();

// Writes a workbook whose sheet TableA holds the column names then the given rows; false when
// it cannot be written. Without names, those of the vehicle table.
bool writeVehicleWorkbook(const QString& path, const std::vector<std::vector<CellValue>>& rows,
                          QStringList names = {});

} // namespace recaptest
