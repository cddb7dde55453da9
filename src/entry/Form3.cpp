// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry/Form3.h"

#include "entry/EntryMessages.h"
#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/data/NavigationBar.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowDesign.h"
#include "program/LierFichierEnCours.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "program/WorkbookNotices.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using designlook::kBlue;
using designlook::kGrey;
using designlook::kMagenta;
using designlook::kWhite;

constexpr int kHeadingHeight = 435;
constexpr int kCellTop = 420;
constexpr int kCellHeight = 360;
constexpr int kBottomTop = 840;
constexpr int kBottomHeight = 495;

struct Column {
    int left;
    int width;
    const char* headingName;
    const char16_t* heading;
    const char* cellName;
    vehicletable::Column column;
};

// The nine entry boxes in keyboard order, after the year label.
constexpr Column kColumns[] = {
    {.left = 600,
     .width = 855,
     .headingName = "Label2",
     .heading = u"Km parcourus",
     .cellName = "Text2",
     .column = vehicletable::Column::Kilometres},
    {.left = 1440,
     .width = 915,
     .headingName = "Label3",
     .heading = u"Dépense en carburant",
     .cellName = "Text3",
     .column = vehicletable::Column::FuelSpent},
    {.left = 2340,
     .width = 915,
     .headingName = "Label4",
     .heading = u"Volume de carburant",
     .cellName = "Text4",
     .column = vehicletable::Column::FuelLitres},
    {.left = 3240,
     .width = 915,
     .headingName = "Label5",
     .heading = u"Assurance",
     .cellName = "Text5",
     .column = vehicletable::Column::Insurance},
    {.left = 4140,
     .width = 915,
     .headingName = "Label6",
     .heading = u"Vignette",
     .cellName = "Text6",
     .column = vehicletable::Column::RoadTax},
    {.left = 5040,
     .width = 915,
     .headingName = "Label7",
     .heading = u"Entretien",
     .cellName = "Text7",
     .column = vehicletable::Column::Servicing},
    {.left = 5940,
     .width = 915,
     .headingName = "Label8",
     .heading = u"Réparation",
     .cellName = "Text8",
     .column = vehicletable::Column::Repairs},
    {.left = 6840,
     .width = 915,
     .headingName = "Label9",
     .heading = u"Anti - corrosion",
     .cellName = "Text9",
     .column = vehicletable::Column::AntiCorrosion},
    {.left = 7740,
     .width = 915,
     .headingName = "Label10",
     .heading = u"Divers",
     .cellName = "Text10",
     .column = vehicletable::Column::Sundries},
};

// The year of the row shown, before the boxes.
constexpr Column kYear = {.left = 0,
                          .width = 615,
                          .headingName = "Label1",
                          .heading = u"Année",
                          .cellName = "Label11",
                          .column = vehicletable::Column::FirstYear};

const WindowDesign kDesign{.name = screen::Form3,
                           .size = {8670, 1380},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                           .caption =
                               QStringLiteral("Dépenses réalisées dans l'année pour le véhicule."),
                           .font = {8.25}};

const DesignFont kCellFont{9.75};

// A column's heading over its cell, white on grey; a heading too long for its cell is set
// smaller.
void addHeading(QWidget* window, const Column& column) {
    fitTextInto(controls::label(window, {.name = QString::fromLatin1(column.headingName),
                                         .text = QString::fromUtf16(column.heading),
                                         .place = {column.left, 0, column.width, kHeadingHeight},
                                         .textColour = kWhite,
                                         .background = kGrey,
                                         .alignment = Qt::AlignCenter,
                                         .border = Border::Single,
                                         .wordWrap = true}));
}

QRect cellPlace(const Column& column) {
    return {column.left, kCellTop, column.width, kCellHeight};
}

QString spokenHeading(const Column& column) {
    return controls::spokenText(QString::fromUtf16(column.heading));
}

} // namespace

Form3::Form3(QWidget* parent) : QWidget(parent, kDesign.flags), m_next(screen::Form1) {
    designWindow(this, kDesign);
    m_data = addDataControl(this);
    connect(m_data, &DataControl::error, this, &Form3::tellRefusal);

    buildGrid();
    buildBottomLine();
    connect(m_data, &DataControl::rowShown, this, &Form3::nameCells);

    // Load handling.
    CentrerFenetre(this);
    m_bound = LierFichierEnCours(*m_data);
    tellBeforeTyping(*m_data);
}

void Form3::buildGrid() {
    addHeading(this, kYear);
    m_year = controls::label(this, {.name = QString::fromLatin1(kYear.cellName),
                                    .place = cellPlace(kYear),
                                    .font = kCellFont,
                                    .textColour = kMagenta,
                                    .alignment = Qt::AlignCenter,
                                    .border = Border::Single});
    bindControl(*m_data, m_year, vehicletable::columnName(kYear.column));

    for (const Column& column : kColumns) {
        addHeading(this, column);
        // Multi-line, so that the amount can be centred in its cell.
        QPlainTextEdit* box = controls::textBox(this, {.name = QString::fromLatin1(column.cellName),
                                                       .place = cellPlace(column),
                                                       .font = kCellFont,
                                                       .textColour = kBlue});
        // The filter is connected before the binding, so that it also runs on a row as it is
        // shown: a cell edited elsewhere into a refused text is caught at once.
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            filter(box);
            tellWhenUnbound();
        });
        bindControl(*m_data, box, vehicletable::columnName(column.column));
        if (!m_boxes.isEmpty())
            setTabOrder(m_boxes.last().box, box);
        m_boxes.append({.heading = spokenHeading(column), .box = box});
    }
}

void Form3::buildBottomLine() {
    auto* bar = new NavigationBar(*m_data,
                                  {.first = QStringLiteral("Première année"),
                                   .previous = QStringLiteral("Année précédente"),
                                   .next = QStringLiteral("Année suivante"),
                                   .last = QStringLiteral("Dernière année")},
                                  this);
    bar->setObjectName(QStringLiteral("Data1"));
    bar->setGeometry(twips::rect(1140, kBottomTop, 3315, kBottomHeight));
    // Two buttons at each end stay visible on either side of the grey box over the middle.
    bar->setButtonWidth(twips::toPixels(300));

    const QString hint = QStringLiteral("Sélectionnez \n  une année\n");
    QPlainTextEdit* text11 =
        controls::textBox(this, {.name = QStringLiteral("Text11"),
                                 .text = hint,
                                 .place = {1740, kBottomTop, 2115, kBottomHeight},
                                 .font = {8.25, {.bold = true}},
                                 .textColour = kWhite,
                                 .background = kGrey,
                                 .border = Border::None,
                                 .accessibleName = controls::spokenText(hint)});
    text11->setEnabled(false);
    text11->raise();

    QPushButton* cmdQuitter =
        controls::button(this, {.name = QStringLiteral("cmdQuitter"),
                                .text = QStringLiteral("S&ommaire"),
                                .place = {4980, kBottomTop, 1335, kBottomHeight}});
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { leaveFor(screen::Form1); });

    QPushButton* cmdSuite =
        controls::button(this, {.name = QStringLiteral("cmdSuite"),
                                .text = QStringLiteral("&Suivant   >>"),
                                .place = {6780, kBottomTop, 1335, kBottomHeight}});
    cmdSuite->setDefault(true);
    connect(cmdSuite, &QPushButton::clicked, this, [this] { leaveFor(screen::Form4); });

    setTabOrder(cmdSuite, cmdQuitter);
    setTabOrder(cmdQuitter, m_boxes.first().box);
    cmdSuite->setFocus();
}

void Form3::nameCells() {
    // The year label first, then the boxes: each is named by its heading and the year shown.
    const QString year = m_year->text();
    m_year->setAccessibleName(spokenHeading(kYear) + QLatin1Char(' ') + year);
    for (const NamedBox& named : std::as_const(m_boxes))
        named.box->setAccessibleName(named.heading + QStringLiteral(", année ") + year);
}

void Form3::filter(QPlainTextEdit* box) {
    filterNumericEntry(box, NumericFilter::DigitsAndComma,
                       {entrymessages::notANumber, entrymessages::title});
}

void Form3::tellWhenUnbound() {
    // The workbook went (deleted, or made read-only) between the menu and this screen: nothing
    // typed here can be stored. The user hears it at the first change; what was typed stays.
    if (m_bound || m_toldUnbound)
        return;
    m_toldUnbound = true;
    Services::tell(entrymessages::cannotWrite, entrymessages::title);
}

void Form3::tellRefusal(RowRefusal refusal) {
    m_refusal = refusal;
    // Leaving after a failed write was told already.
    if (m_leaving)
        return;
    Services::tell(refusal == RowRefusal::CannotWrite ? entrymessages::cannotWrite
                                                      : entrymessages::refusedRow,
                   entrymessages::title);
}

void Form3::leaveFor(const QString& screen) {
    m_next = screen;
    close();
    // A close turned down leaves the screen loaded: a later close request leads to the menu.
    m_next = screen::Form1;
}

void Form3::closeEvent(QCloseEvent* event) {
    // The data control has just tried to write a changed row, as the window is closing. A row
    // the table refused keeps the user on it to mend it; a file that cannot be written cannot
    // be mended here, so the screen goes all the same.
    if (m_data->isRowChanged() && m_refusal != RowRefusal::CannotWrite) {
        event->ignore();
        return;
    }
    m_leaving = true;
    // The next screen binds the workbook itself: this one lets go of it first.
    m_data->close();
    // A close request of the window manager leads to the menu, as "S&ommaire" does.
    Screens::show(m_next);
    QWidget::closeEvent(event);
}
