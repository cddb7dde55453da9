// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Shows a window over its caller: the caller is disabled until the window goes, and enabled
// again whichever way it goes (its own button, the window manager's close request, deletion).
void openOver(QWidget* caller, QWidget* window);
