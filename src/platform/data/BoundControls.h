// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DataControl;
class QWidget;

// Binds a control to a column of a data control: it shows the current row's cell, and a change
// of its text marks the row changed. Line edits, multi-line boxes and labels (shown as plain
// text, never read as markup) can be bound. Returns the control's field, for a caller that sets
// the text it already shows and wants the row marked changed all the same.
int bindControl(DataControl& data, QWidget* control, const QString& column);
