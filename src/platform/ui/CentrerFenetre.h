// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of the given size stands when centred on a screen of the given size, all in
// twips: a window larger than the screen gets a negative left or top.
QPoint centredPosition(QSize screenTwips, QSize windowTwips);

// The primary screen's size in twips.
QSize screenSizeInTwips();

// Centres the window on the primary screen; every window does it first thing when it loads.
void CentrerFenetre(QWidget* window);
