// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry/Form2.h"

#include "entry/EntryMessages.h"
#include "entry/IdentificationCells.h"
#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "program/WorkbookNotices.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

// A box of the screen under its caption, with the hidden field bound to its column.
struct Form2::Box {
    // The rows in buildBoxes name these fields in designated initializers, which must follow the
    // order of declaration; a field left out takes the default given here.
    QString captionName;
    QString caption;
    int captionTop = 0;
    QString name;
    int top = 0;
    int width = 0;
    // Says which member of Form2 receives the visible box, so that one loop can fill the named
    // pointers that save() reads. The pointer to the hidden field below works the same way.
    QLineEdit* Form2::*kept = nullptr;
    vehicletable::Column column = vehicletable::Column::Make;
    QString fieldName;
    QLineEdit* Form2::*field = nullptr;
    int maxLength = 0; // 0: no limit
    // Without a value the box takes any text, as those for the make and the registration do.
    std::optional<NumericFilter> numeric = std::nullopt;
};

namespace {

const WindowDesign kDesign{.name = screen::Form2,
                           .size = {3570, 4515},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                           .caption = QStringLiteral("Identification du véhicule"),
                           .font = {8.25}};

constexpr int kBoxLeft = 180;
// Boxes follow each other every 720 units from 480 down, so the fifth starts at 3360 and ends at
// 3720, inside the frame's height of 3915. A taller box or a sixth row needs a taller frame and
// lower buttons.
constexpr int kBoxHeight = 360;
const DesignFont kBoxFont{9.75};

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, kDesign.flags), m_next(screen::Form1) {
    designWindow(this, kDesign);
    m_data = addDataControl(this);
    // Moves in the table return only success or failure; the reason arrives through this signal
    // and is kept for save() to report.
    connect(m_data, &DataControl::error, this, [this](RowRefusal refusal) { m_refusal = refusal; });
    buildBoxes();
    buildButtons();

    // Load handling.
    CentrerFenetre(this);
    // Comes after buildBoxes has bound the hidden fields, because the loop below copies their
    // contents into the visible boxes. That copy uses setText, which runs the filter but does not
    // emit textEdited, so loading does not count as a change.
    LierFichierEnCours(*m_data);
    tellBeforeTyping(*m_data);
    for (const BoxAndField& row : std::as_const(m_boxes))
        row.box->setText(row.field->text());
}

// Makes a caption, a visible box and a hidden bound field from each row. The order of the rows is
// also that of m_boxes, and through it the tab order.
void Form2::buildBoxes() {
    QGroupBox* fra1 =
        controls::frame(this, {.name = QStringLiteral("fra1"), .place = {60, 0, 3375, 3915}});
    // Go by the column and not by the name of the box: txtKm holds the resale price.
    const Box boxes[] = {
        {.captionName = QStringLiteral("Label1"),
         .caption = QStringLiteral("Marque:"),
         .captionTop = 240,
         .name = QStringLiteral("txtMarque"),
         .top = 480,
         .width = 2955,
         .kept = &Form2::m_txtMarque,
         .column = vehicletable::Column::Make,
         .fieldName = QStringLiteral("Text11"),
         .field = &Form2::m_text11,
         .maxLength = 20},
        {.captionName = QStringLiteral("Label2"),
         .caption = QStringLiteral("Immatriculation:"),
         .captionTop = 960,
         .name = QStringLiteral("txtImmatri"),
         .top = 1200,
         .width = 2955,
         .kept = &Form2::m_txtImmatri,
         .column = vehicletable::Column::Registration,
         .fieldName = QStringLiteral("Text12"),
         .field = &Form2::m_text12,
         .maxLength = 20},
        {.captionName = QStringLiteral("Label3"),
         .caption = QStringLiteral("Prix d'achat:"),
         .captionTop = 1680,
         .name = QStringLiteral("txtPAchat"),
         .top = 1920,
         .width = 1335,
         .kept = &Form2::m_txtPAchat,
         .column = vehicletable::Column::PurchasePrice,
         .fieldName = QStringLiteral("Text13"),
         .field = &Form2::m_text13,
         .maxLength = 6,
         .numeric = NumericFilter::DigitsAndComma},
        {.captionName = QStringLiteral("Label4"),
         .caption = QStringLiteral("Prix de revente (éventuel):"),
         .captionTop = 2400,
         .name = QStringLiteral("txtKm"),
         .top = 2640,
         .width = 1335,
         .kept = &Form2::m_txtKm,
         .column = vehicletable::Column::ResalePrice,
         .fieldName = QStringLiteral("Text14"),
         .field = &Form2::m_text14,
         .numeric = NumericFilter::DigitsAndComma},
        {.captionName = QStringLiteral("Label5"),
         .caption = QStringLiteral("1ere année d'utilisation:"),
         .captionTop = 3120,
         .name = QStringLiteral("txtAnnee"),
         .top = 3360,
         .width = 1335,
         .kept = &Form2::m_txtAnnee,
         .column = vehicletable::Column::FirstYear,
         .fieldName = QStringLiteral("Text15"),
         .field = &Form2::m_text15,
         .maxLength = 4,
         .numeric = NumericFilter::Digits},
    };
    for (const Box& design : boxes) {
        controls::label(fra1, {.name = design.captionName,
                               .text = design.caption,
                               .place = {kBoxLeft, design.captionTop, 0, 0},
                               .font = kBoxFont});
        // Each box is named by the caption over it.
        QLineEdit* box =
            controls::lineBox(fra1, {.name = design.name,
                                     .place = {kBoxLeft, design.top, design.width, kBoxHeight},
                                     .font = kBoxFont,
                                     .textColour = designlook::kBlue,
                                     .accessibleName = controls::spokenText(design.caption)});
        // Lets eventFilter below see the focus and mouse events of the box before the box handles
        // them.
        box->installEventFilter(this);
        // The row is captured by value because the array is local to this function: a reference
        // would dangle at the first change of text after it returns.
        connect(box, &QLineEdit::textChanged, this, [this, box, design] { filter(box, design); });
        // Typing into a box is a change to ask about, however the box was reached.
        connect(box, &QLineEdit::textEdited, this, [] { Modifie = 1; });

        // Hidden and disabled: they carry row 1 between the table and the boxes.
        auto* field = new QLineEdit(this);
        field->setObjectName(design.fieldName);
        field->setEnabled(false);
        field->hide();
        // The hidden field is bound, not the box, so typing stays out of the table until save()
        // copies it over.
        bindControl(*m_data, field, vehicletable::columnName(design.column));

        this->*design.kept = box;
        this->*design.field = field;
        m_boxes.append(BoxAndField{.box = box, .field = field});
    }
}

void Form2::buildButtons() {
    QPushButton* cmdQuitter = controls::button(this, {.name = QStringLiteral("cmdQuitter"),
                                                      .text = QStringLiteral("S&ommaire"),
                                                      .place = {60, 4020, 1635, 435}});
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { leaveFor(screen::Form1); });

    QPushButton* cmdSuite = controls::button(this, {.name = QStringLiteral("cmdSuite"),
                                                    .text = QStringLiteral("&Suivant   >>"),
                                                    .place = {1740, 4020, 1695, 435}});
    cmdSuite->setDefault(true);
    connect(cmdSuite, &QPushButton::clicked, this, &Form2::suivant);

    // Each call places its second widget right after its first, so the chain is built from front
    // to back: "&Suivant", "S&ommaire", then the boxes from top to bottom.
    setTabOrder(cmdSuite, cmdQuitter);
    QWidget* previous = cmdQuitter;
    for (const BoxAndField& row : std::as_const(m_boxes)) {
        setTabOrder(previous, row.box);
        previous = row.box;
    }
    // Focus starts on a button because eventFilter empties a box that the user reaches.
    cmdSuite->setFocus();
}

// Runs at every change of text, including those made by code. A text over the limit is emptied,
// not cut: with a limit of 6, "1234567" leaves nothing. clear() changes the text and so runs this
// function again on the empty box, which is why the outer call returns at once.
void Form2::filter(QLineEdit* box, const Box& rule) {
    const QString text = box->text();
    if (rule.maxLength > 0 && text.size() > rule.maxLength) {
        box->clear();
        return;
    }
    if (rule.numeric)
        filterNumericEntry(box, *rule.numeric, {entrymessages::notANumber, entrymessages::title});
}

// Watches the boxes without holding anything back: each event still goes on to its box. Emptying a
// box on focus emits no textEdited, so moving through the boxes with Tab does not set Modifie,
// whereas a left click or typing does.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The user types every value anew. Focus coming back with the window (after a message)
        // or after the box's own context menu is not the user reaching the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            box->clear();
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Modifie = 1;
    }
    return QWidget::eventFilter(watched, event);
}

// Fills the empty boxes first, whatever the answer to the question will be, so that save() does
// not meet an empty text. setText leaves Modifie as it was, so with no change made the next screen
// opens without a question.
void Form2::suivant() {
    for (const BoxAndField& row : std::as_const(m_boxes)) {
        if (row.box->text().isEmpty())
            row.box->setText(QStringLiteral("0"));
    }
    // Two flags, because staying has two causes: goOn decides whether the screen is left, refused
    // whether the change stays pending. A successful save leaves with Modifie at 0; a refused one
    // stays with it at 1.
    bool goOn = true;
    bool refused = false;
    if (Modifie == 1) {
        switch (Services::instance().showMessage(entrymessages::saveQuestion, entrymessages::title,
                                                 MessageButtons::YesNoCancel, MessageIcon::None)) {
        case MessageAnswer::Yes:
            refused = !save();
            goOn = !refused;
            break;
        // Nothing has been copied to the hidden fields at this point, so the typed values are
        // dropped when the screen closes.
        case MessageAnswer::No:
            break;
        default:
            goOn = false;
            break;
        }
    }
    // A refused save keeps the change to be asked about again at the next press.
    if (!refused)
        Modifie = 0;
    if (goOn)
        leaveFor(screen::Form3);
}

// Copies the boxes to the hidden fields and walks the table so that each move writes the row it
// leaves. Returns true only when every step succeeded; on failure it has already told the user
// why, so the caller shows no message.
bool Form2::save() {
    const auto cells =
        identificationCells(m_txtMarque->text(), m_txtImmatri->text(), m_txtPAchat->text(),
                            m_txtKm->text(), m_txtAnnee->text(), vehicletable::yearCount);
    // Checked before any hidden field is touched, so values that do not convert leave the table as
    // it was.
    if (!cells) {
        tellRefusal(RowRefusal::NotANumber);
        return false;
    }
    // Forgets the reason of an earlier attempt. If a step then fails without sending one, the
    // message falls back to CannotWrite.
    m_refusal.reset();
    m_text11->setText(cells->marque);
    m_text12->setText(cells->immatriculation);
    m_text13->setText(cells->prixAchat);
    m_text14->setText(cells->prixRevente);
    m_text15->setText(cells->years.first());
    // Row 1 is written by the move, then the table is reopened on it and each following row
    // takes the next year; moving back to row 1 writes row 15.
    bool stored = m_data->moveNext() && m_data->moveFirst() && m_data->refresh();
    // The index counts from 0 while the rows count from 1: years[0] went into row 1 above, so the
    // loop starts with years[1] for row 2. From 2001, the first pass moves to row 2 and enters
    // 2002; the second writes that by moving to row 3, then enters 2003. The first failed move
    // ends the loop.
    for (qsizetype row = 1; stored && row < cells->years.size(); ++row) {
        stored = m_data->moveNext();
        if (stored)
            m_text15->setText(cells->years[row]);
    }
    stored = stored && m_data->moveFirst();
    if (!stored) {
        // Reopening the table on row 1 drops what it turned down from the hidden fields, so
        // that leaving the screen writes nothing; the boxes keep what was typed.
        m_data->refresh();
        tellRefusal(m_refusal.value_or(RowRefusal::CannotWrite));
        return false;
    }
    return true;
}

// An empty cell and a text that is not a number share one message. There is no default case, so a
// compiler that checks switches over enumerations can point out a value added later.
void Form2::tellRefusal(RowRefusal refusal) {
    switch (refusal) {
    case RowRefusal::EmptyCell:
    case RowRefusal::NotANumber:
        Services::tell(entrymessages::notANumber, entrymessages::title);
        break;
    case RowRefusal::TextNotStorable:
        Services::tell(entrymessages::textNotStorable, entrymessages::title);
        break;
    case RowRefusal::CannotWrite:
        Services::tell(entrymessages::cannotWrite, entrymessages::title);
        break;
    }
}

// m_next must be set before close(), which runs closeEvent before it returns, and closeEvent opens
// the screen named there.
void Form2::leaveFor(const QString& screen) {
    m_next = screen;
    close();
    // A close turned down leaves the screen loaded: a later close request leads to the menu.
    m_next = screen::Form1;
}

void Form2::closeEvent(QCloseEvent* event) {
    // A close request of the window manager leads to the menu, as "S&ommaire" does. The next
    // screen binds the workbook itself: this one lets go of it first.
    m_data->close();
    // The next screen is opened before the base handler lets this one close, and after the
    // workbook has been released.
    Screens::show(m_next);
    QWidget::closeEvent(event);
}
