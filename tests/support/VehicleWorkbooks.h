// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Vehicle workbooks made up for the binding's and the menu's tests.
namespace vehicleworkbooks {

// A vehicle workbook of `rows` table rows holding `value` everywhere, without the column
// `missing` (named "Autre" instead), its table in the sheet `sheet` (the vehicle table's when
// empty).
QByteArray filledWith(int rows, double value, const QString& missing = QString(),
                      const QString& sheet = QString());

} // namespace vehicleworkbooks
