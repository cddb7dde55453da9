#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The look every window of the programs was designed with, written once.
namespace designlook {

inline const QColor kLightGrey{192, 192, 192};

// Names the window, fixes its client area to the design size in twips, fills it with the
// background colour (light grey unless told otherwise) and has it deleted when it closes, so
// that the next visit builds it afresh. While disabled under another window it ignores a
// window manager's close request as it ignores every other input.
void apply(QWidget* window, const QString& objectName, int widthTwips, int heightTwips,
           const QColor& background = kLightGrey);

// Draws a widget's text (label, frame caption) in that colour whether its window is active.
void setTextColour(QWidget* widget, const QColor& colour);

// Fills a widget's background with that colour.
void setBackground(QWidget* widget, const QColor& colour);

} // namespace designlook
