#include "platform/ui/DesignFont.h"

QFont designFont(double pointSize, FontStyle style)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}
