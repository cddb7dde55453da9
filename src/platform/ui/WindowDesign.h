// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"

#include <QColor>
#include <QSize>
#include <QString>

class DataControl;
class QWidget;

// How a window was designed: its name, the size of its client area in twips, its title bar,
// caption, font and background.
struct WindowDesign {
    QString name = {};
    QSize size = {}; // in twips
    // The window kind and title bar, given to the window's constructor.
    Qt::WindowFlags flags = {};
    QString caption = {}; // none: no title of its own
    DesignFont font = {}; // without a size: the application's font
    QColor background = designlook::kLightGrey;
    // What screen readers call a window without a caption.
    QString accessibleName = {};
};

// What every window does first when it loads: it takes its design's name, fixed size and
// background with the rules of designlook::apply, then its caption, its font and its name for
// screen readers.
void designWindow(QWidget* window, const WindowDesign& design);

// The window's hidden data control Data1, through which it reads and writes a workbook's table;
// it writes a changed row back when the window closes.
DataControl* addDataControl(QWidget* window);
