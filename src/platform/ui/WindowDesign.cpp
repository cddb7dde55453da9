// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/WindowDesign.h"

#include "platform/data/DataControl.h"

#include <QWidget>

void designWindow(QWidget* window, const WindowDesign& design) {
    // The size goes on in twips, not pixels: a width of 4800 stands for 320 pixels. The settings
    // below come afterwards, so a caption or font given in the design has the last word, and one
    // left out changes nothing.
    designlook::apply(window, design.name, design.size.width(), design.size.height(),
                      design.background);
    if (!design.caption.isEmpty())
        window->setWindowTitle(design.caption);
    if (design.font.points > 0)
        window->setFont(designFont(design.font.points, design.font.style));
    if (!design.accessibleName.isEmpty())
        window->setAccessibleName(design.accessibleName);
}

DataControl* addDataControl(QWidget* window) {
    auto* data = new DataControl(window);
    data->setObjectName(QStringLiteral("Data1"));
    return data;
}
