// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QPlainTextEdit;
class QWidget;

// The look every window of the programs was designed with, written once.
namespace designlook {

// The colours the windows were designed with.
inline const QColor kLightGrey{192, 192, 192};
inline const QColor kGrey{128, 128, 128};
inline const QColor kDarkGrey{64, 64, 64};
inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kDarkRed{128, 0, 0};
inline const QColor kMagenta{255, 0, 255};

// Every colour a window of that background shows, in every state: the desktop's colour scheme
// shows through nowhere. A control the program disables is drawn greyed, in the grey of a
// disabled control on the design's light grey.
QPalette designPalette(const QColor& background);

// Names the window, fixes its client area to the design size in twips, gives it the design's
// colours on its background colour (light grey unless told otherwise) and has it deleted when it
// closes, so that the next visit builds it afresh. While disabled under another window it ignores a
// window manager's close request as it ignores every other input.
void apply(QWidget* window, const QString& objectName, int widthTwips, int heightTwips,
           const QColor& background = kLightGrey);

// The palette with a widget's text (label, frame caption) in that colour whether its window is
// active; disabled, the text stays greyed.
QPalette withTextColour(QPalette palette, const QColor& colour);
// The palette with a widget's background in that colour.
QPalette withBackground(QPalette palette, const QColor& colour);
// The palette with the text typed into an entry box (line edit, multi-line box) in that colour.
QPalette withEntryTextColour(QPalette palette, const QColor& colour);
// The palette with an entry box's background in that colour.
QPalette withEntryBackground(QPalette palette, const QColor& colour);

// Draws a widget's text (label, frame caption) in that colour whether its window is active.
void setTextColour(QWidget* widget, const QColor& colour);

// Fills a widget's background with that colour.
void setBackground(QWidget* widget, const QColor& colour);

// Draws the text typed into an entry box (line edit, multi-line box) in that colour.
void setEntryTextColour(QWidget* box, const QColor& colour);

// A multi-line box standing for a one-line entry: its text centred, no scroll bars.
void centreTextBox(QPlainTextEdit* box);

} // namespace designlook
