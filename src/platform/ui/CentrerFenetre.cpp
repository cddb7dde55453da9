// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/CentrerFenetre.h"

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Centres a window by halving the difference between the screen's and the window's sizes, in
// twips. CentrerFenetre converts the window's pixels, gets the corner from centredPosition and
// converts it back for the move. The window must already have its final size, which is read once.
QPoint centredPosition(QSize screenTwips, QSize windowTwips) {
    return QPoint((screenTwips.width() - windowTwips.width()) / 2,
                  (screenTwips.height() - windowTwips.height()) / 2);
}

QSize screenSizeInTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QSize();
    const QSize pixels = screen->geometry().size();
    return QSize(twips::fromPixels(pixels.width()), twips::fromPixels(pixels.height()));
}

void CentrerFenetre(QWidget* window) {
    const QSize windowTwips(twips::fromPixels(window->width()),
                            twips::fromPixels(window->height()));
    const QPoint topLeft = centredPosition(screenSizeInTwips(), windowTwips);
    window->move(twips::toPixels(topLeft.x()), twips::toPixels(topLeft.y()));
}
