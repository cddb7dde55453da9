// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/PrintModule.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <type_traits>

extern "C" {
Q_DECL_EXPORT extern const char printModuleBuild[];
const char printModuleBuild[] = PRINT_MODULE_BUILD;
}

extern "C" Q_DECL_EXPORT bool printPictureOnPrinter(const QPicture& picture, const QSize& size,
                                                    QWidget* parent) {
    // The module's entry point must keep the type the services look it up with.
    static_assert(std::is_same_v<decltype(&printPictureOnPrinter), printmodule::PrintPicture>);
    QPrinter printer(QPrinter::HighResolution);
    // A window wider than tall (the recap, the graph) goes on a landscape page unless the user
    // turns it in the dialog.
    if (size.width() > size.height())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted || size.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A picture plays at its own size in inches: its pixels are scaled by the printer's
    // resolution over the picture's before the painter's own scale applies.
    const QRect page = painter.viewport();
    const qreal pictureWidth = qreal(size.width()) * printer.logicalDpiX() / picture.logicalDpiX();
    const qreal pictureHeight =
        qreal(size.height()) * printer.logicalDpiY() / picture.logicalDpiY();
    const qreal scale = std::min(page.width() / pictureWidth, page.height() / pictureHeight);
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}
