#pragma once

#include <QString>

class DataControl;
class QLineEdit;

// Binds a line edit to a column of a data control: it shows the current row's cell, and
// setting its text marks the row changed.
void bindLineEdit(DataControl& control, QLineEdit* edit, const QString& column);
