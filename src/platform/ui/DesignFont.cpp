// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/DesignFont.h"

#include <QLabel>
#include <QStringList>

QFont designFont(double pointSize, FontStyle style) {
    QFont font;
    // Liberation Sans has the widths of the sans-serif the windows were laid out with, so
    // texts fit their labels; any sans-serif serves when it is missing.
    font.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

namespace {

bool overflows(const QLabel* label) {
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    return label->fontMetrics().horizontalAdvance(label->text()) >
           label->contentsRect().width() - 2 * label->margin();
}

} // namespace

void fitTextInto(QLabel* label, double minimumPointSize) {
    while (overflows(label) && label->font().pointSizeF() - 0.5 >= minimumPointSize) {
        QFont smaller = label->font();
        smaller.setPointSizeF(smaller.pointSizeF() - 0.5);
        label->setFont(smaller);
    }
}
