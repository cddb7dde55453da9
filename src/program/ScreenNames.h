// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The windows of the main program, by the names under which the screens registry builds them.
namespace screen {

inline const QString Form1 = QStringLiteral("Form1"); // main menu
inline const QString Form2 = QStringLiteral("Form2"); // vehicle identification
inline const QString Form3 = QStringLiteral("Form3"); // yearly expenses
inline const QString Form4 = QStringLiteral("Form4"); // recap
inline const QString Form5 = QStringLiteral("Form5"); // graph
inline const QString Form6 = QStringLiteral("Form6"); // resale estimate
inline const QString Form7 = QStringLiteral("Form7"); // start-up window and about box

// Opened over the screen that calls them.
inline const QString Form9 = QStringLiteral("Form9");   // information window over the recap
inline const QString Form10 = QStringLiteral("Form10"); // explanation of the resale estimate

} // namespace screen
