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

void fitTextToWidth(QLabel* label, double minimumPointSize) {
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2 * label->margin();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room &&
           font.pointSizeF() - 0.5 >= minimumPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}
