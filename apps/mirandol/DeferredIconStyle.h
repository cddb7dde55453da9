// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// The system's style, except that a standard icon asked for without a style option (a dialog
// button's, a message box's, the menu bar's overflow button's) is looked up only when it is
// first drawn. The lookup goes through the desktop's icon theme, which loads every icon engine
// and image format plugin (Qt's SVG renderer among them): done while the first window is
// built, it made the calculator, and the message about a missing rates file that comes before
// it on a first start, come up far slower than a bare window.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
