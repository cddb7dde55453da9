#pragma once

#include <QString>

class DataControl;
class QLineEdit;

// Binds a line edit to a column of a data control: it shows the current row's cell, and
// changing its text marks the row changed. Returns the control's field, for a caller that sets
// the text it already shows and wants the row marked changed all the same.
int bindLineEdit(DataControl& control, QLineEdit* edit, const QString& column);
