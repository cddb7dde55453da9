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
#include "program/OpenElsewhereNotice.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

struct Form2::Box {
    QString captionName;
    QString caption;
    int captionTop = 0;
    QString name;
    int top = 0;
    int width = 0;
    vehicletable::Column column;
    QString fieldName;
    int maxLength = 0; // 0: no limit
    std::optional<NumericFilter> numeric;
};

namespace {

const WindowDesign kDesign{.name = screen::Form2,
                           .size = {3570, 4515},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                           .caption = QStringLiteral("Identification du véhicule"),
                           .font = {8.25}};

constexpr int kBoxLeft = 180;
constexpr int kBoxHeight = 360;
const DesignFont kBoxFont{9.75};

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, kDesign.flags), m_next(screen::Form1) {
    designWindow(this, kDesign);
    m_data = addDataControl(this);

    QGroupBox* fra1 =
        controls::frame(this, {.name = QStringLiteral("fra1"), .place = {60, 0, 3375, 3915}});

    const std::array<Box, 5> boxes{{
        {QStringLiteral("Label1"), QStringLiteral("Marque:"), 240, QStringLiteral("txtMarque"), 480,
         2955, vehicletable::Column::Make, QStringLiteral("Text11"), 20, std::nullopt},
        {QStringLiteral("Label2"), QStringLiteral("Immatriculation:"), 960,
         QStringLiteral("txtImmatri"), 1200, 2955, vehicletable::Column::Registration,
         QStringLiteral("Text12"), 20, std::nullopt},
        {QStringLiteral("Label3"), QStringLiteral("Prix d'achat:"), 1680,
         QStringLiteral("txtPAchat"), 1920, 1335, vehicletable::Column::PurchasePrice,
         QStringLiteral("Text13"), 6, NumericFilter::DigitsAndComma},
        // The box of the expected resale price, whatever its name says.
        {QStringLiteral("Label4"), QStringLiteral("Prix de revente (éventuel):"), 2400,
         QStringLiteral("txtKm"), 2640, 1335, vehicletable::Column::ResalePrice,
         QStringLiteral("Text14"), 0, NumericFilter::DigitsAndComma},
        {QStringLiteral("Label5"), QStringLiteral("1ere année d'utilisation:"), 3120,
         QStringLiteral("txtAnnee"), 3360, 1335, vehicletable::Column::FirstYear,
         QStringLiteral("Text15"), 4, NumericFilter::Digits},
    }};

    connect(m_data, &DataControl::error, this, [this](RowRefusal refusal) { m_refusal = refusal; });

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        controls::label(fra1, {.name = box.captionName,
                               .text = box.caption,
                               .place = {kBoxLeft, box.captionTop, 0, 0},
                               .font = kBoxFont});
        // Each box is named by the caption over it.
        m_boxes[i] = controls::lineBox(fra1, {.name = box.name,
                                              .place = {kBoxLeft, box.top, box.width, kBoxHeight},
                                              .font = kBoxFont,
                                              .textColour = designlook::kBlue,
                                              .accessibleName = controls::spokenText(box.caption)});
        QLineEdit* entry = m_boxes[i];
        entry->installEventFilter(this);
        connect(entry, &QLineEdit::textChanged, this, [this, entry, box] { filter(entry, box); });
        // Typing into a box is a change to ask about, however the box was reached.
        connect(entry, &QLineEdit::textEdited, this, [] { Modifie = 1; });

        // Hidden and disabled: they carry row 1 between the table and the boxes.
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(box.fieldName);
        m_fields[i]->setEnabled(false);
        m_fields[i]->hide();
        bindControl(*m_data, m_fields[i], vehicletable::columnName(box.column));
    }

    QPushButton* cmdQuitter = controls::button(this, {.name = QStringLiteral("cmdQuitter"),
                                                      .text = QStringLiteral("S&ommaire"),
                                                      .place = {60, 4020, 1635, 435}});
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { leaveFor(screen::Form1); });

    QPushButton* cmdSuite = controls::button(this, {.name = QStringLiteral("cmdSuite"),
                                                    .text = QStringLiteral("&Suivant   >>"),
                                                    .place = {1740, 4020, 1695, 435}});
    cmdSuite->setDefault(true);
    connect(cmdSuite, &QPushButton::clicked, this, &Form2::suivant);

    setTabOrder(cmdSuite, cmdQuitter);
    setTabOrder(cmdQuitter, m_boxes[0]);
    for (std::size_t i = 1; i < m_boxes.size(); ++i)
        setTabOrder(m_boxes[i - 1], m_boxes[i]);
    cmdSuite->setFocus();

    // Load handling.
    CentrerFenetre(this);
    LierFichierEnCours(*m_data);
    tellIfOpenElsewhere(*m_data);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(m_fields[i]->text());
}

void Form2::filter(QLineEdit* box, const Box& rule) {
    const QString text = box->text();
    if (rule.maxLength > 0 && text.size() > rule.maxLength) {
        box->clear();
        return;
    }
    if (rule.numeric)
        filterNumericEntry(box, *rule.numeric, {entrymessages::notANumber, entrymessages::title});
}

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

void Form2::suivant() {
    for (QLineEdit* box : m_boxes) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }
    bool goOn = true;
    bool refused = false;
    if (Modifie == 1) {
        switch (Services::instance().showMessage(entrymessages::saveQuestion, entrymessages::title,
                                                 MessageButtons::YesNoCancel, MessageIcon::None)) {
        case MessageAnswer::Yes:
            refused = !save();
            goOn = !refused;
            break;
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

bool Form2::save() {
    const auto cells =
        identificationCells(m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(),
                            m_boxes[3]->text(), m_boxes[4]->text(), vehicletable::yearCount);
    if (!cells) {
        tellRefusal(RowRefusal::NotANumber);
        return false;
    }
    m_refusal.reset();
    m_fields[0]->setText(cells->marque);
    m_fields[1]->setText(cells->immatriculation);
    m_fields[2]->setText(cells->prixAchat);
    m_fields[3]->setText(cells->prixRevente);
    QLineEdit* year = m_fields[4];
    year->setText(cells->years.first());
    // Row 1 is written by the move, then the table is reopened on it and each following row
    // takes the next year; moving back to row 1 writes row 15.
    bool stored = m_data->moveNext() && m_data->moveFirst() && m_data->refresh();
    for (qsizetype row = 1; stored && row < cells->years.size(); ++row) {
        stored = m_data->moveNext();
        if (stored)
            year->setText(cells->years[row]);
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
    Screens::show(m_next);
    QWidget::closeEvent(event);
}
