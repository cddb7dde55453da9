// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/Form4.h"

#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "recap/Form9.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using designlook::kBlack;
using designlook::kDarkGrey;
using designlook::kDarkRed;
using designlook::kGrey;
using designlook::kMagenta;
using designlook::kRed;
using designlook::kWhite;
using vehicletable::Column;

// Shows the recap of yearly expenses: a grid of fifteen years with a Total row, and two frames of
// prices and consumption below. The constructor builds the controls, binds hidden fields to the
// workbook and starts a timer. walkRows() then hides the window, reads the rows through those
// fields and computes m_costs, from which fillGrid() writes the amounts; half a second later
// showCostsPerKilometre() shows the window and fills in the rest. Both steps also store the
// program-wide values handed to the graph. Failures and the buttons that change screen go through
// leaveFor(), while the frame's close control ends the program.
const DesignFont kPlain{8.25};
const DesignFont kBold{8.25, {.bold = true}};

constexpr int kClientWidth = 11355;
constexpr int kClientHeight = 6510;
constexpr int kHeaderTop = 240;
constexpr int kHeaderHeight = 435;
// A row is 315 high but starts 300 below the one before, so neighbours overlap by 15 and their
// borders coincide. Year 15 starts at 660 + 300 * 14 = 4860 and ends at 5175, again 15 past the
// top of the Total row.
constexpr int kFirstRowTop = 660;
constexpr int kRowStep = 300;
constexpr int kRowHeight = 315;
constexpr int kTotalRowTop = 5160;

// From this column on the cells hold computed results, not table values; they have their own label
// numbers, colours and darker headings.
constexpr int kTotalSpentColumn = 9;
constexpr int kColumnCount = 12;

// One grid column: `header` is the label number of its heading, while `left` and `width` serve the
// heading, the year cells and the total alike.
struct GridColumn {
    int header;
    const char16_t* caption;
    int left;
    int width;
};

// The position in this array is the column number used by yearCell(), totalCell() and fillGrid(),
// so reordering the entries would put the figures under other headings. Each `left` lies 15 before
// the end of the previous column, as 660 against 0 + 675, and the last column ends at 10380 + 975
// = 11355, the window's width.
const GridColumn kColumns[kColumnCount] = {
    {.header = 90, .caption = u"Année", .left = 0, .width = 675},
    {.header = 302, .caption = u"Km parcourus", .left = 660, .width = 975},
    {.header = 303, .caption = u"Dépense carburant", .left = 1620, .width = 975},
    {.header = 304, .caption = u"Assureur", .left = 2580, .width = 975},
    {.header = 305, .caption = u"Vignette", .left = 3540, .width = 975},
    {.header = 306, .caption = u"Entretien", .left = 4500, .width = 975},
    {.header = 307, .caption = u" Répara- tions", .left = 5460, .width = 975},
    {.header = 308, .caption = u"Anti - corrosion", .left = 6420, .width = 975},
    {.header = 309, .caption = u"Divers", .left = 7380, .width = 975},
    {.header = 310, .caption = u"Total dépensé ", .left = 8340, .width = 1095},
    {.header = 311, .caption = u"Prix\\km", .left = 9420, .width = 975},
    {.header = 312, .caption = u"Prix\\km +amort.", .left = 10380, .width = 975},
};

// A column's heading as a screen reader says it, before each of the column's cells too.
QString spokenHeading(int column) {
    return controls::spokenText(QString::fromUtf16(kColumns[column].caption));
}

// The cell of year 1 to 15 in grid column 0 to 11.
int yearCell(int year, int column) {
    // Columns 0 to 8 are numbered in tens: year 1 has 1 to 9, year 2 has 11 to 19, year 15 has 141
    // to 149, which leaves the multiples of ten to the title row, the first heading and the
    // frames. The result columns are numbered in threes: year 1 has 160 to 162, year 15 has 202 to
    // 204.
    return column < kTotalSpentColumn ? 10 * year - 9 + column
                                      : 157 + 3 * year + column - kTotalSpentColumn;
}

// The cell of the Total row in grid column 0 to 11.
int totalCell(int column) {
    // These numbers fill the gaps left by yearCell(): 151 to 159 for columns 0 to 8, then 205 to
    // 207 for the results, so no total shares a key of m_labels with a year cell.
    return column < kTotalSpentColumn ? 151 + column : 205 + column - kTotalSpentColumn;
}

// With CustomizeWindowHint only the title bar buttons listed here are asked for: close and
// minimise, but not maximise, as the grid is laid out for one size.
const WindowDesign kDesign{
    .name = screen::Form4,
    .size = {kClientWidth, kClientHeight},
    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
    .caption = QStringLiteral("Récapitulatif des dépenses réalisées pour le véhicule."),
    .font = {8.25}};

// One of the two frames under the grid.
struct RecapFrame {
    const char* name;
    const char16_t* caption;
    QRect place;
    // The member of Form4 in which buildFrames() stores the frame it makes.
    QGroupBox* Form4::*kept;
};

// A caption in a frame under the grid, beside the cell of its value.
struct FrameValue {
    // Read through the form when the row is built, so the frame it names must exist by then.
    QGroupBox* Form4::*frame;
    int caption;
    const char16_t* captionText;
    QPoint captionAt;
    int value;
    QRect valuePlace;
    QLabel* Form4::*kept;
    bool emphasised = false; // red bold
};

const QString kTitle = QStringLiteral("ATTENTION");

// For column Servicing, year 3 and the year text "1998" this gives: La colonne "Entretien" de
// l'année 1998 (ligne 3) ne contient pas un nombre.
QString unreadableCellMessage(const UnreadableCell& cell, const QString& yearText) {
    const QString where =
        yearText.trimmed().isEmpty()
            ? QStringLiteral("de la ligne %1").arg(cell.year)
            : QStringLiteral("de l'année %1 (ligne %2)").arg(yearText).arg(cell.year);
    return QStringLiteral("La colonne \"%1\" %2 ne contient pas un nombre.")
        .arg(vehicletable::columnName(cell.column), where);
}

} // namespace

// The order matters: the fields are bound to m_data, so it comes first, and the lines after the
// build steps use m_label20 from buildTitleRow() and m_timer1 from buildBinding().
Form4::Form4(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);
    m_data = addDataControl(this);

    buildGrid();
    buildTitleRow();
    buildFrames();
    buildButtons();
    buildBinding();

    // Load handling.
    CentrerFenetre(this);
    // A failure is only noted here; walkRows() tells the user and leaves.
    m_bound = LierFichierEnCours(*m_data);
    m_label20->setText(regional::longDateText(Services::instance().today()));
    fitTextInto(m_label20);
    // walkRows() runs from the event loop, after the constructor has returned, because it may open
    // another screen and close this one.
    m_timer1->start(1);
}

// Makes a centred, bordered label and files it in m_labels under its number, by which the later
// steps find it. Numbers must be unique: a second insert under the same key would replace the
// first and put that cell out of reach.
QLabel* Form4::addCell(QWidget* parent, int number, QRect place, const QColor& text,
                       const QColor& background, DesignFont font) {
    QLabel* cell = controls::label(parent, {.name = QStringLiteral("Label%1").arg(number),
                                            .place = place,
                                            .font = font,
                                            .textColour = text,
                                            .background = background,
                                            .alignment = Qt::AlignCenter,
                                            .border = Border::Single});
    m_labels.insert(number, cell);
    return cell;
}

// Lays the grid out column by column. Only the headings and the word "Total" get their text here;
// the other cells stay empty until fillGrid() and showCostsPerKilometre() write them.
void Form4::buildGrid() {
    for (int column = 0; column < kColumnCount; ++column) {
        const GridColumn& place = kColumns[column];
        const QColor headerBackground = column < kTotalSpentColumn ? kGrey : kDarkGrey;
        QLabel* header =
            addCell(this, place.header, QRect(place.left, kHeaderTop, place.width, kHeaderHeight),
                    column == 0 ? kBlack : kWhite, headerBackground, kBold);
        header->setText(QString::fromUtf16(place.caption));
        header->setWordWrap(true);
        header->setAccessibleName(spokenHeading(column));

        for (int year = 1; year <= vehicletable::yearCount; ++year) {
            const QRect geometry(place.left, kFirstRowTop + kRowStep * (year - 1), place.width,
                                 kRowHeight);
            if (column == 0)
                addCell(this, yearCell(year, column), geometry, kBlack, kGrey,
                        {9.75, {.bold = true}});
            else if (column == 1)
                addCell(this, yearCell(year, column), geometry, kDarkRed, kWhite);
            else if (column < kTotalSpentColumn)
                addCell(this, yearCell(year, column), geometry, kBlack, kWhite);
            else
                addCell(this, yearCell(year, column), geometry, kMagenta, kWhite);
        }

        // In the Total row, red marks the kilometres and the computed results, magenta the totals
        // of the single expenses.
        const QRect total(place.left, kTotalRowTop, place.width, kRowHeight);
        if (column == 0)
            addCell(this, totalCell(column), total, kRed, kGrey, kBold)
                ->setText(QStringLiteral("Total"));
        else if (column == 1 || column >= kTotalSpentColumn)
            addCell(this, totalCell(column), total, kRed, kWhite, kBold);
        else
            addCell(this, totalCell(column), total, kMagenta, kWhite);
    }

    // Drawn over the cells' borders: along the top of the Total row, and between the sundries
    // and the total spent.
    controls::line(this, {.name = QStringLiteral("Line1"),
                          .ends = {0, kTotalRowTop, kClientWidth, kTotalRowTop},
                          .colour = kRed});
    controls::line(this, {.name = QStringLiteral("Line2"),
                          .ends = {8340, kFirstRowTop, 8340, 5460},
                          .colour = kMagenta});
}

// Starting at -60 puts the left and top borders outside the window. The row ends at -60 + 315 =
// 255, 15 into the headings, and the date cell ends at 8340 + 3015 = 11355, the right edge.
void Form4::buildTitleRow() {
    m_label10 = addCell(this, 10, QRect(-60, -60, 8415, 315), kBlack, kWhite, {12, {.bold = true}});
    m_label20 = addCell(this, 20, QRect(8340, -60, 3015, 315), kBlack, kWhite, {12});
}

// Makes the frames first, then the captions and values inside them, since each value looks its
// frame up in the member that the first loop sets.
void Form4::buildFrames() {
    const RecapFrame frames[] = {
        {.name = "Frame1",
         .caption = u"Prix",
         .place = {0, 5520, 3135, 975},
         .kept = &Form4::m_frame1},
        {.name = "Frame2",
         .caption = u"Consommation",
         .place = {3180, 5520, 4995, 975},
         .kept = &Form4::m_frame2},
    };
    for (const RecapFrame& design : frames) {
        QGroupBox* frame = controls::frame(this, {.name = QString::fromLatin1(design.name),
                                                  .text = QString::fromUtf16(design.caption),
                                                  .place = design.place,
                                                  .font = kBold,
                                                  .background = designlook::kLightGrey});
        this->*design.kept = frame;
        // Frames and their captions share the window's grey; they are collected so that
        // setPaperLook() can recolour them with it.
        m_greyParts.append(frame);
    }

    const FrameValue values[] = {
        {.frame = &Form4::m_frame1,
         .caption = 80,
         .captionText = u"Prix d'achat véhicule",
         .captionAt = {120, 300},
         .value = 40,
         .valuePlace = {1740, 240, 1275, 300},
         .kept = &Form4::m_label40},
        {.frame = &Form4::m_frame1,
         .caption = 100,
         .captionText = u"Prix   de   revente",
         .captionAt = {120, 630},
         .value = 50,
         .valuePlace = {1740, 570, 1275, 300},
         .kept = &Form4::m_label50},
        {.frame = &Form4::m_frame2,
         .caption = 120,
         .captionText = u"Volume de carburant",
         .captionAt = {120, 300},
         .value = 130,
         .valuePlace = {1860, 240, 1035, 300},
         .kept = &Form4::m_label130},
        {.frame = &Form4::m_frame2,
         .caption = 30,
         .captionText = u"Total de km",
         .captionAt = {2985, 300},
         .value = 110,
         .valuePlace = {3945, 240, 975, 300},
         .kept = &Form4::m_label110},
        {.frame = &Form4::m_frame2,
         .caption = 70,
         .captionText = u"Consommation moyenne ",
         .captionAt = {120, 630},
         .value = 60,
         .valuePlace = {2160, 570, 2715, 300},
         .kept = &Form4::m_label60,
         .emphasised = true},
    };
    for (const FrameValue& design : values) {
        QGroupBox* frame = this->*design.frame;
        QLabel* caption =
            controls::label(frame, {.name = QStringLiteral("Label%1").arg(design.caption),
                                    .text = QString::fromUtf16(design.captionText),
                                    .place = {design.captionAt, QSize(0, 0)},
                                    .font = {8.25},
                                    .textColour = kBlack,
                                    .background = designlook::kLightGrey});
        m_labels.insert(design.caption, caption);
        m_greyParts.append(caption);
        // The cell is a child of the frame, so its place counts from the frame's corner, not the
        // window's.
        QLabel* value =
            addCell(frame, design.value, design.valuePlace, design.emphasised ? kRed : kBlack,
                    kWhite, design.emphasised ? kBold : kPlain);
        this->*design.kept = value;
        // Kept as a pair so that nameCells() can announce the value together with its caption.
        m_frameValues.append(std::pair(caption, value));
    }
}

void Form4::buildButtons() {
    const struct {
        const char* name;
        const char* caption;
        int left;
        int top;
        void (Form4::*clicked)();
        // Set only for a button that is needed again by name; null otherwise.
        QPushButton* Form4::*kept = nullptr;
    } buttons[] = {
        {.name = "cmdInfo",
         .caption = "In&formation",
         .left = 8220,
         .top = 5580,
         .clicked = &Form4::showInformation},
        {.name = "cmdImprimer",
         .caption = "&Imprimer",
         .left = 9780,
         .top = 5580,
         .clicked = &Form4::print},
        {.name = "cmdGraphique",
         .caption = "&Graphique",
         .left = 8220,
         .top = 6060,
         .clicked = &Form4::graphique,
         .kept = &Form4::m_cmdGraphique},
        {.name = "cmdQuitter",
         .caption = "S&ommaire",
         .left = 9780,
         .top = 6060,
         .clicked = &Form4::sommaire},
    };
    for (const auto& design : buttons) {
        QPushButton* button =
            controls::button(this, {.name = QString::fromLatin1(design.name),
                                    .text = QString::fromLatin1(design.caption),
                                    .place = {design.left, design.top, 1455, 435}});
        connect(button, &QPushButton::clicked, this, design.clicked);
        // Collected so that setPaperLook() can hide the buttons on paper.
        m_buttons.append(button);
        if (design.kept != nullptr)
            this->*design.kept = button;
    }
    // Has to follow the loop, which is what sets m_cmdGraphique.
    m_cmdGraphique->setDefault(true);
}

void Form4::buildBinding() {
    // Text1 is the year column and Text2 to Text10 the columns after it, then Text11 to
    // Text14 the four identification columns that come first in the table.
    for (int index = 0; index < vehicletable::columnCount; ++index) {
        // Index 0 gives column 4, FirstYear, and index 9 gives 13, Sundries; index 10 wraps round,
        // 14 % 14 = 0, to Make, and index 13 ends on ResalePrice.
        const auto column = static_cast<Column>((index + 4) % vehicletable::columnCount);
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text%1").arg(index + 1));
        text->setReadOnly(true);
        // The boxes are never shown: they only carry the current row's values from the data
        // control to field().
        text->hide();
        bindControl(*m_data, text, vehicletable::columnName(column));
        // Filed by table column, not by Text number: Text1 goes to place 4, where
        // field(Column::FirstYear) looks for it.
        m_fields[vehicletable::columnIndex(column)] = text;
    }

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &Form4::walkRows);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setSingleShot(true);
    connect(m_timer2, &QTimer::timeout, this, &Form4::showCostsPerKilometre);
}

// Gives the text of the row the data control is on, so the result changes with each moveNext().
QString Form4::field(Column column) const {
    return m_fields[vehicletable::columnIndex(column)]->text();
}

// Walks the table once, from row 1 where LierFichierEnCours() left it, and gathers the cells as
// text without judging them; readRecapTexts() does that afterwards. It does not rewind, so it
// expects to be called once per binding.
RecapTexts Form4::readRows() {
    RecapTexts texts;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        // Fifteen rows need fourteen moves: row 1 is already current, and moving first would skip
        // it. The binding has checked that the table has at least fifteen rows.
        if (year > 1)
            m_data->moveNext();
        m_years[year - 1] = field(Column::FirstYear);
        RecapRowTexts& row = texts.years[year - 1];
        row.kilometres = field(Column::Kilometres);
        for (int kind = 0; kind < kExpenseKinds; ++kind)
            row.expenses[kind] = field(expenseColumn(kind));
        row.fuelLitres = field(Column::FuelLitres);
        // The identification and the two prices are taken from row 1 alone; what other rows hold
        // in these columns is ignored.
        if (year == 1) {
            m_make = field(Column::Make);
            m_plate = field(Column::Registration);
            texts.purchasePrice = field(Column::PurchasePrice);
            texts.resalePrice = field(Column::ResalePrice);
        }
    }
    return texts;
}

// First timer step: reads and checks the whole table before anything is written to the grid or to
// the program-wide values, so an unreadable cell leaves the graph's values untouched.
void Form4::walkRows() {
    hide();
    m_timer1->stop();
    m_timer1->setInterval(0);
    if (!m_bound) {
        // Clears the mark of a workbook in use, from which the menu restores its look, before
        // returning there. An unreadable cell, below, does not clear it.
        FichierOuvert.clear();
        giveUp(bindingFailureMessage);
        return;
    }
    const RecapTexts texts = readRows();
    const auto reading = readRecapTexts(texts);
    // The reading holds either the first obstacle or the numbers. Its year counts from 1, hence
    // the - 1 into m_years.
    if (const auto* unreadable = std::get_if<UnreadableCell>(&reading)) {
        giveUp(unreadableCellMessage(*unreadable, m_years[unreadable->year - 1]));
        return;
    }
    const RecapInputs& inputs = std::get<RecapInputs>(reading);
    // Kept in a member because showCostsPerKilometre() needs the costs after this call has ended.
    m_costs.emplace(inputs);
    fillGrid(texts, inputs);
    // The window stays hidden until this timer fires, half a second later.
    m_timer2->start(500);
}

// Writes what comes from the table and its sums. It takes both forms of the data: `texts` for
// cells shown as they were typed, `inputs` for amounts to be formatted.
void Form4::fillGrid(const RecapTexts& texts, const RecapInputs& inputs) {
    MarqueVehicule = m_make;
    ImmatriculationVehicule = m_plate;
    m_label10->setText(QStringLiteral("Véhicule:  ") + MarqueVehicule +
                       QStringLiteral("     immatriculation:  ") + ImmatriculationVehicule);
    fitTextInto(m_label10);
    m_label40->setText(regional::standardText(inputs.purchasePrice));
    m_label50->setText(regional::standardText(inputs.resalePrice));

    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        AnneeLigne[year - 1] = m_years[year - 1];
        m_labels[yearCell(year, 0)]->setText(m_years[year - 1]);
        // Kilometres appear as the workbook's own text, while the expenses below are formatted
        // again from the numbers read.
        m_labels[yearCell(year, 1)]->setText(texts.years[year - 1].kilometres);
        // Kind 0 goes to grid column 2, kind 1 to column 3 and so on, so the order of
        // expenseColumn() must match the headings in kColumns.
        for (int kind = 0; kind < kExpenseKinds; ++kind)
            m_labels[yearCell(year, 2 + kind)]->setText(
                regional::standardText(inputs.years[year - 1].expenses[kind]));
    }

    const RecapCosts& costs = *m_costs;
    // The same text serves the Total row and, with its unit, the consumption frame, so the two
    // cannot differ.
    const QString totalKilometres = regional::plainText(costs.totalKilometres());
    m_labels[totalCell(1)]->setText(totalKilometres);
    for (int kind = 0; kind < kExpenseKinds; ++kind)
        m_labels[totalCell(2 + kind)]->setText(regional::standardText(costs.columnTotal(kind)));
    m_label110->setText(totalKilometres + QStringLiteral(" km"));
    m_label130->setText(regional::plainText(costs.totalFuelLitres()) + QStringLiteral(" L"));
    // When there is no average to give, the label keeps the empty text it was built with.
    if (const std::optional<double> average = costs.averageConsumption())
        m_label60->setText(regional::standardText(*average) +
                           QStringLiteral("  litres aux 100 km"));

    for (int year = 1; year <= vehicletable::yearCount; ++year)
        m_labels[yearCell(year, kTotalSpentColumn)]->setText(
            regional::plainText(costs.yearTotal(year)));
}

// Second timer step: brings the window back and fills the two cost columns and the totals of the
// results, from the costs walkRows() stored.
void Form4::showCostsPerKilometre() {
    show();
    // Hidden during the row walk, the window comes back with the focus on its default button,
    // so that Enter presses it rather than whichever button the focus had moved to.
    m_cmdGraphique->setFocus();
    m_timer2->stop();
    m_timer2->setInterval(0);
    if (!m_costs)
        return;
    const RecapCosts& costs = *m_costs;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        // Stored first and shown from the stored value, so the grid and the graph use the same
        // number. Year 1 goes to index 0, year 15 to index 14.
        PrixKm[year - 1] = costs.costPerKilometre(year);
        m_labels[yearCell(year, kTotalSpentColumn + 1)]->setText(
            regional::plainText(PrixKm[year - 1]));
        PrixKmAmort[year - 1] = costs.costWithDepreciation(year);
        m_labels[yearCell(year, kTotalSpentColumn + 2)]->setText(
            regional::plainText(PrixKmAmort[year - 1]));
    }
    m_labels[totalCell(kTotalSpentColumn)]->setText(regional::standardText(costs.totalSpent()));
    m_labels[totalCell(kTotalSpentColumn + 1)]->setText(
        regional::standardText(costs.overallCostPerKilometre()));
    m_labels[totalCell(kTotalSpentColumn + 2)]->setText(
        regional::standardText(costs.overallCostWithDepreciation()));
    // Comes last because the spoken names are composed from the texts now in the cells; a cell
    // changed later would keep its old name.
    nameCells();
}

void Form4::nameCells() {
    // A screen reader reads a cell by its column and its year, then its value: "Vignette,
    // 1996 : 450,00".
    const auto value = [this](int number) { return m_labels[number]->text(); };
    for (int column = 0; column < kColumnCount; ++column) {
        const QString heading = spokenHeading(column);
        for (int year = 1; year <= vehicletable::yearCount; ++year) {
            const int cell = yearCell(year, column);
            // Year cells are named by heading and year alone, as "Année 1996". For the others the
            // three parts go into a single arg() call, so a percent sign in a cell's text is not
            // taken for a place marker.
            m_labels[cell]->setAccessibleName(
                column == 0 ? heading + QLatin1Char(' ') + value(cell)
                            : QStringLiteral("%1, %2 : %3")
                                  .arg(heading, value(yearCell(year, 0)), value(cell)));
        }
        // Column 0 is left out: its cell is the word "Total" itself, which serves here as the
        // row's name, as in "Vignette, Total : 450,00".
        if (column > 0) {
            m_labels[totalCell(column)]->setAccessibleName(
                QStringLiteral("%1, %2 : %3")
                    .arg(heading, value(totalCell(0)), value(totalCell(column))));
        }
    }
    // The frame values belong to no grid column, so each takes its name from the caption beside
    // it.
    for (const auto& [caption, frameValue] : std::as_const(m_frameValues)) {
        frameValue->setAccessibleName(QStringLiteral("%1 : %2").arg(
            controls::spokenText(caption->text()), frameValue->text()));
    }
}

// Ends a recap that cannot be shown: the user reads why, then lands on the main menu. Callers
// return straight after, since this window is closed by then.
void Form4::giveUp(const QString& message) {
    Services::tell(message, kTitle);
    leaveFor(screen::Form1);
}

// The one path by which the recap gives way to another screen.
void Form4::leaveFor(const QString& screen) {
    // The next window comes up before this one goes, so that the program is never left
    // without a window in between.
    Screens::show(screen);
    // Set before close(), which calls closeEvent() at once; without it, changing screen would end
    // the program.
    m_leaving = true;
    close();
}

void Form4::graphique() {
    leaveFor(screen::Form5);
}

void Form4::sommaire() {
    leaveFor(screen::Form1);
}

// The information window opens over the recap, which stays loaded, so this does not go through
// leaveFor().
void Form4::showInformation() {
    openOver(this, new Form9);
}

// Switches to the paper look only for the time of the call, then puts the screen look back
// whatever became of the printing.
void Form4::print() {
    setPaperLook(true);
    Services::printWindow(this);
    setPaperLook(false);
}

// Turns the grey ground white and hides the buttons, or undoes both. The grid's cells are not
// among m_greyParts and keep their own colours on paper.
void Form4::setPaperLook(bool paper) {
    const QColor background = paper ? kWhite : designlook::kLightGrey;
    designlook::setBackground(this, background);
    for (QWidget* part : std::as_const(m_greyParts))
        designlook::setBackground(part, background);
    for (QPushButton* button : std::as_const(m_buttons))
        button->setVisible(!paper);
}

void Form4::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closed by its frame's close control, the recap leaves the program without a window:
    // the program ends.
    if (!m_leaving)
        Services::instance().endProgram();
}
