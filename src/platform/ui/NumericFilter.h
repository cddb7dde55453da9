// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the last character of a number entry box may be.
enum class NumericFilter { Digits, DigitsAndComma };

// Whether an entry box's text passes the numeric filter: it is empty, or its last character is
// a digit (or, for decimal amounts, the comma). Only the last character is looked at, since the
// filter runs after every keystroke.
bool passesNumericFilter(const QString& text, NumericFilter filter);
