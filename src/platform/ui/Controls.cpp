// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Controls.h"

#include "platform/ui/ClickLabel.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/LineShape.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Which colours of a control's palette the design's text and background colours are.
enum class Colouring {
    Caption, // the text drawn on the control and the control's own background
    Entry,   // the text typed into a box and the box's background
};

// The fields of a design that a kind of control cannot show.
enum class Field {
    Text = 1,
    Picture = 2,
    Colours = 4,
    Alignment = 8,
    Border = 16,
    WordWrap = 32,
};
Q_DECLARE_FLAGS(Fields, Field)
Q_DECLARE_OPERATORS_FOR_FLAGS(Fields)

void assertUnset(const ControlDesign& design, Fields unshown) {
    Q_ASSERT_X(!unshown.testFlag(Field::Text) || design.text.isEmpty(), qPrintable(design.name),
               "this kind of control shows no text");
    Q_ASSERT_X(!unshown.testFlag(Field::Picture) || design.picture.isEmpty(),
               qPrintable(design.name), "only a picture shows a picture");
    Q_ASSERT_X(!unshown.testFlag(Field::Colours) ||
                   (!design.textColour.isValid() && !design.background.isValid()),
               qPrintable(design.name), "this kind of control takes the window's colours");
    Q_ASSERT_X(!unshown.testFlag(Field::Alignment) || design.alignment == Qt::Alignment(),
               qPrintable(design.name), "this kind of control has an alignment of its own");
    Q_ASSERT_X(!unshown.testFlag(Field::Border) || design.border == Border::Own,
               qPrintable(design.name), "this kind of control has an edge of its own");
    Q_ASSERT_X(!unshown.testFlag(Field::WordWrap) || !design.wordWrap, qPrintable(design.name),
               "only a label chooses whether its text wraps");
    Q_UNUSED(design);
    Q_UNUSED(unshown);
}

// Gives the control its design font and colours. Each control makes its own: sharing them
// between the controls of a window through a cache cost more than it saved (the recap's 330
// labels took 2.0 ms with one and 1.7 ms without).
void applyLook(QWidget* control, const ControlDesign& design, Colouring colouring) {
    if (design.font.points > 0)
        control->setFont(designFont(design.font.points, design.font.style));
    const bool coloured = design.textColour.isValid() || design.background.isValid();
    if (!coloured)
        return;
    QPalette palette = control->palette();
    if (colouring == Colouring::Caption) {
        if (design.textColour.isValid())
            palette = designlook::withTextColour(palette, design.textColour);
        if (design.background.isValid()) {
            palette = designlook::withBackground(palette, design.background);
            control->setAutoFillBackground(true);
        }
    } else {
        if (design.textColour.isValid())
            palette = designlook::withEntryTextColour(palette, design.textColour);
        if (design.background.isValid())
            palette = designlook::withEntryBackground(palette, design.background);
    }
    control->setPalette(palette);
}

void applyBorder(QFrame* control, Border border) {
    switch (border) {
    case Border::Own:
        break;
    case Border::None:
        control->setFrameShape(QFrame::NoFrame);
        break;
    case Border::Single:
        control->setFrameShape(QFrame::Box);
        control->setFrameShadow(QFrame::Plain);
        break;
    case Border::Sunken:
        control->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Border::Etched:
        control->setFrameShape(QFrame::Box);
        control->setFrameShadow(QFrame::Sunken);
        break;
    }
}

// Places the control; without a design size it takes the size of its text, once its font and
// border are set.
void place(QWidget* control, const ControlDesign& design) {
    const QRect& twipsPlace = design.place;
    if (twipsPlace.size().isEmpty()) {
        control->move(twips::point(twipsPlace.x(), twipsPlace.y()));
        control->adjustSize();
    } else {
        control->setGeometry(
            twips::rect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height()));
    }
}

void describe(QWidget* control, const ControlDesign& design) {
    if (!design.accessibleName.isEmpty())
        control->setAccessibleName(design.accessibleName);
    if (!design.accessibleDescription.isEmpty())
        control->setAccessibleDescription(design.accessibleDescription);
}

// What every control takes from its design once its kind's own settings are made: its name,
// font and colours, its place (sized to its text once these are set), and what a screen reader
// says of it.
template <typename Control>
Control* finish(Control* control, const ControlDesign& design, Colouring colouring) {
    control->setObjectName(design.name);
    applyLook(control, design, colouring);
    place(control, design);
    describe(control, design);
    return control;
}

template <typename Label> Label* makeLabel(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Picture);
    auto* label = new Label(design.text, parent);
    label->setTextFormat(Qt::PlainText);
    applyBorder(label, design.border);
    if (design.alignment != Qt::Alignment())
        label->setAlignment(design.alignment);
    if (design.wordWrap)
        label->setWordWrap(true);
    return finish(label, design, Colouring::Caption);
}

template <typename Button> Button* makeButton(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Picture | Field::Alignment | Field::Border | Field::WordWrap);
    return finish(new Button(design.text, parent), design, Colouring::Caption);
}

} // namespace

namespace controls {

QLabel* label(QWidget* parent, const ControlDesign& design) {
    return makeLabel<QLabel>(parent, design);
}

ClickLabel* clickLabel(QWidget* parent, const ControlDesign& design) {
    return makeLabel<ClickLabel>(parent, design);
}

QFrame* panel(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Text | Field::Picture | Field::Alignment | Field::WordWrap);
    auto* panel = new QFrame(parent);
    applyBorder(panel, design.border);
    return finish(panel, design, Colouring::Caption);
}

QGroupBox* frame(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Picture | Field::Border | Field::WordWrap);
    auto* frame = new QGroupBox(design.text, parent);
    if (design.alignment != Qt::Alignment())
        frame->setAlignment(static_cast<int>(design.alignment));
    return finish(frame, design, Colouring::Caption);
}

QLineEdit* lineBox(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Picture | Field::WordWrap);
    Q_ASSERT_X(design.border == Border::Own || design.border == Border::None,
               qPrintable(design.name), "a one-line box has its own edge or none");
    auto* box = new QLineEdit(design.text, parent);
    if (design.alignment != Qt::Alignment())
        box->setAlignment(design.alignment);
    if (design.border == Border::None)
        box->setFrame(false);
    return finish(box, design, Colouring::Entry);
}

QPlainTextEdit* textBox(QWidget* parent, const ControlDesign& design) {
    // Its text is centred and wraps, as the boxes it stands for do.
    assertUnset(design, Field::Picture | Field::Alignment | Field::WordWrap);
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    applyBorder(box, design.border);
    designlook::centreTextBox(box);
    if (!design.text.isEmpty())
        box->setPlainText(design.text);
    return finish(box, design, Colouring::Entry);
}

QPushButton* button(QWidget* parent, const ControlDesign& design) {
    // Its text and face are drawn in the button colours, which the window's palette sets.
    assertUnset(design, Field::Colours);
    return makeButton<QPushButton>(parent, design);
}

QRadioButton* option(QWidget* parent, const ControlDesign& design) {
    return makeButton<QRadioButton>(parent, design);
}

QCheckBox* checkBox(QWidget* parent, const ControlDesign& design) {
    return makeButton<QCheckBox>(parent, design);
}

QComboBox* pickList(QWidget* parent, const ControlDesign& design) {
    assertUnset(design,
                Field::Text | Field::Picture | Field::Alignment | Field::Border | Field::WordWrap);
    auto* list = finish(new QComboBox(parent), design, Colouring::Entry);
    QPalette colours = list->palette();
    const QColor boxBackground = colours.color(QPalette::Active, QPalette::Base);
    colours.setColor(QPalette::Active, QPalette::Button, boxBackground);
    colours.setColor(QPalette::Inactive, QPalette::Button, boxBackground);
    colours.setColor(QPalette::Disabled, QPalette::Button, designlook::kLightGrey);
    list->setPalette(colours);
    return list;
}

PictureBox* picture(QWidget* parent, const ControlDesign& design) {
    assertUnset(design, Field::Text | Field::Alignment | Field::Border | Field::WordWrap);
    return finish(new PictureBox(design.picture, parent), design, Colouring::Caption);
}

QString spokenText(const QString& caption) {
    // Compiled once: windows name their headings while they load.
    static const QRegularExpression accessKey(QStringLiteral("&(?=[^&])"));
    static const QRegularExpression brokenWord(QStringLiteral("(\\w)- (\\w)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString spoken = caption;
    spoken.remove(accessKey);
    spoken.replace(brokenWord, QStringLiteral("\\1\\2"));
    spoken.replace(QLatin1Char('\\'), QStringLiteral(" par "));
    spoken = spoken.simplified();
    if (spoken.endsWith(QLatin1Char(':')))
        spoken = spoken.chopped(1).trimmed();
    return spoken;
}

LineShape* line(QWidget* parent, const LineDesign& design) {
    return new LineShape(parent, design);
}

} // namespace controls
