// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/DesignFont.h"
#include "platform/ui/LineShape.h"

#include <QColor>
#include <QRect>
#include <QString>

class ClickLabel;
class PictureBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// How the edge of a control is drawn.
enum class Border {
    Own,    // the control's own: none for a label, the usual edge for a box
    None,   // none at all, for a box too
    Single, // one plain line: a bordered label, a grid cell
    Sunken, // a sunken panel: a display, a value shown in a well
    Etched, // a sunken box: a frame without a caption
};

// One control as it was designed: its name, its text, where it stands and how it looks. A
// window describes its controls as tables of these, and the same row places, names and labels
// the control for the screen and for screen readers.
struct ControlDesign {
    QString name = {};
    QString text = {};
    QString picture = {}; // a picture's image in the program's resources
    // In twips from the inside corner of the parent; without a size the control takes the size
    // of its text.
    QRect place = {};
    DesignFont font = {};         // without a size: the window's font
    QColor textColour = {};       // none: the parent's
    QColor background = {};       // none: the parent's, unpainted
    Qt::Alignment alignment = {}; // none: the control's own
    Border border = Border::Own;
    bool wordWrap = false;
    QString accessibleName = {}; // none: what the toolkit says (a label's or a button's text)
    QString accessibleDescription = {}; // what the name does not say
};

// Builds a window's controls from their designs, as children of `parent`. Labels are plain
// text, never markup. Each kind takes every field of the design it can show; a field it cannot
// show (a caption on a panel, a border on a button) is a mistake in the window's table, which a
// debug build stops at rather than leaving it silently unseen.
namespace controls {

QLabel* label(QWidget* parent, const ControlDesign& design);
// A label used as a button, with the pointing hand over it.
ClickLabel* clickLabel(QWidget* parent, const ControlDesign& design);
// An area with a border that holds other controls, without a caption.
QFrame* panel(QWidget* parent, const ControlDesign& design);
// A frame with its caption (the design's text) over its top edge, placed as the alignment says.
QGroupBox* frame(QWidget* parent, const ControlDesign& design);
// A one-line entry box, with its own edge or none; the text colour is that of the typed text.
QLineEdit* lineBox(QWidget* parent, const ControlDesign& design);
// A multi-line entry box standing for a one-line one, its text centred and wrapped without
// scroll bars; Tab leaves it. The text colour is that of the typed text, the background that of
// the box.
QPlainTextEdit* textBox(QWidget* parent, const ControlDesign& design);
// A push button in the window's button colours.
QPushButton* button(QWidget* parent, const ControlDesign& design);
QRadioButton* option(QWidget* parent, const ControlDesign& design);
QCheckBox* checkBox(QWidget* parent, const ControlDesign& design);
// A pick-only list, drawn as a button: the colour of an entry box while it can be used, the
// window's grey while disabled.
QComboBox* pickList(QWidget* parent, const ControlDesign& design);
// The design's picture, over the whole place.
PictureBox* picture(QWidget* parent, const ControlDesign& design);
LineShape* line(QWidget* parent, const LineDesign& design);

// A caption as a screen reader should say it: the access key's "&" dropped, spaces run
// together, without the colon that ends it, a word broken by a hyphen to fit its box mended
// ("Répara- tions") and a backslash between two words read as "par" ("Prix\km").
QString spokenText(const QString& caption);

} // namespace controls
