// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// Enter on a focused push button presses it, in every window, as Space does. Enter elsewhere in
// a window that is not a dialog presses the window's default button (QPushButton::setDefault),
// multi-line boxes included; dialogs handle their default button themselves. Installed once by
// each program's main and by the tests.
void installButtonKeys(QApplication& application);
