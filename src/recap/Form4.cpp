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

const DesignFont kPlain{8.25};
const DesignFont kBold{8.25, {.bold = true}};

constexpr int kClientWidth = 11355;
constexpr int kClientHeight = 6510;
constexpr int kHeaderTop = 240;
constexpr int kHeaderHeight = 435;
constexpr int kFirstRowTop = 660;
constexpr int kRowStep = 300;
constexpr int kRowHeight = 315;
constexpr int kTotalRowTop = 5160;

constexpr int kTotalSpentColumn = 9;
constexpr int kColumnCount = 12;

struct GridColumn {
    int header;
    const char16_t* caption;
    int left;
    int width;
};

const GridColumn kColumns[kColumnCount] = {
    {90, u"Année", 0, 675},
    {302, u"Km parcourus", 660, 975},
    {303, u"Dépense carburant", 1620, 975},
    {304, u"Assureur", 2580, 975},
    {305, u"Vignette", 3540, 975},
    {306, u"Entretien", 4500, 975},
    {307, u" Répara- tions", 5460, 975},
    {308, u"Anti - corrosion", 6420, 975},
    {309, u"Divers", 7380, 975},
    {310, u"Total dépensé ", 8340, 1095},
    {311, u"Prix\\km", 9420, 975},
    {312, u"Prix\\km +amort.", 10380, 975},
};

// The cell of year 1 to 15 in grid column 0 to 11.
int yearCell(int year, int column) {
    return column < kTotalSpentColumn ? 10 * year - 9 + column
                                      : 157 + 3 * year + column - kTotalSpentColumn;
}

// The cell of the Total row in grid column 0 to 11.
int totalCell(int column) {
    return column < kTotalSpentColumn ? 151 + column : 205 + column - kTotalSpentColumn;
}

const WindowDesign kDesign{
    .name = screen::Form4,
    .size = {kClientWidth, kClientHeight},
    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
    .caption = QStringLiteral("Récapitulatif des dépenses réalisées pour le véhicule."),
    .font = {8.25}};

// The two frames under the grid, and in them each caption beside the cell of its value.
struct RecapFrame {
    const char* name;
    const char16_t* caption;
    QRect place;
};

constexpr RecapFrame kFrames[] = {
    {"Frame1", u"Prix", {0, 5520, 3135, 975}},
    {"Frame2", u"Consommation", {3180, 5520, 4995, 975}},
};

struct FrameValue {
    int frame; // its index in kFrames
    int caption;
    const char16_t* captionText;
    QPoint captionAt;
    int value;
    QRect valuePlace;
    bool emphasised; // red bold
};

constexpr FrameValue kFrameValues[] = {
    {0, 80, u"Prix d'achat véhicule", {120, 300}, 40, {1740, 240, 1275, 300}, false},
    {0, 100, u"Prix   de   revente", {120, 630}, 50, {1740, 570, 1275, 300}, false},
    {1, 120, u"Volume de carburant", {120, 300}, 130, {1860, 240, 1035, 300}, false},
    {1, 30, u"Total de km", {2985, 300}, 110, {3945, 240, 975, 300}, false},
    {1, 70, u"Consommation moyenne ", {120, 630}, 60, {2160, 570, 2715, 300}, true},
};

struct RecapButton {
    const char* name;
    const char* caption;
    int left;
    int top;
};

constexpr RecapButton kButtons[] = {
    {"cmdInfo", "In&formation", 8220, 5580},
    {"cmdImprimer", "&Imprimer", 9780, 5580},
    {"cmdGraphique", "&Graphique", 8220, 6060},
    {"cmdQuitter", "S&ommaire", 9780, 6060},
};

const QString kTitle = QStringLiteral("ATTENTION");

QString unreadableCellMessage(const UnreadableCell& cell, const QString& yearText) {
    const QString where =
        yearText.trimmed().isEmpty()
            ? QStringLiteral("de la ligne %1").arg(cell.year)
            : QStringLiteral("de l'année %1 (ligne %2)").arg(yearText).arg(cell.year);
    return QStringLiteral("La colonne \"%1\" %2 ne contient pas un nombre.")
        .arg(vehicletable::columnName(cell.column), where);
}

} // namespace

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
    m_bound = LierFichierEnCours(*m_data);
    m_labels[20]->setText(regional::longDateText(Services::instance().today()));
    fitTextInto(m_labels[20]);
    m_timer1->start(1);
}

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

void Form4::buildGrid() {
    for (int column = 0; column < kColumnCount; ++column) {
        const GridColumn& place = kColumns[column];
        const QColor headerBackground = column < kTotalSpentColumn ? kGrey : kDarkGrey;
        QLabel* header =
            addCell(this, place.header, QRect(place.left, kHeaderTop, place.width, kHeaderHeight),
                    column == 0 ? kBlack : kWhite, headerBackground, kBold);
        header->setText(QString::fromUtf16(place.caption));
        header->setWordWrap(true);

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

void Form4::buildTitleRow() {
    addCell(this, 10, QRect(-60, -60, 8415, 315), kBlack, kWhite, {12, {.bold = true}});
    addCell(this, 20, QRect(8340, -60, 3015, 315), kBlack, kWhite, {12});
}

void Form4::buildFrames() {
    std::array<QGroupBox*, std::size(kFrames)> frames{};
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const RecapFrame& design = kFrames[index];
        frames[index] = controls::frame(this, {.name = QString::fromLatin1(design.name),
                                               .text = QString::fromUtf16(design.caption),
                                               .place = design.place,
                                               .font = kBold,
                                               .background = designlook::kLightGrey});
        m_greyParts.append(frames[index]);
        for (const FrameValue& value : kFrameValues) {
            if (value.frame != static_cast<int>(index))
                continue;
            QLabel* caption = controls::label(frames[index],
                                              {.name = QStringLiteral("Label%1").arg(value.caption),
                                               .text = QString::fromUtf16(value.captionText),
                                               .place = {value.captionAt, QSize(0, 0)},
                                               .font = {8.25},
                                               .textColour = kBlack,
                                               .background = designlook::kLightGrey});
            m_labels.insert(value.caption, caption);
            m_greyParts.append(caption);
            addCell(frames[index], value.value, value.valuePlace, value.emphasised ? kRed : kBlack,
                    kWhite, value.emphasised ? kBold : kPlain);
        }
    }
    m_frame1 = frames[0];
    m_frame2 = frames[1];
}

void Form4::buildButtons() {
    for (const RecapButton& design : kButtons) {
        m_buttons.append(controls::button(this, {.name = QString::fromLatin1(design.name),
                                                 .text = QString::fromLatin1(design.caption),
                                                 .place = {design.left, design.top, 1455, 435}}));
    }
    QPushButton* graph = m_buttons[2];
    graph->setDefault(true);
    m_cmdGraphique = graph;
    connect(m_buttons[0], &QPushButton::clicked, this, &Form4::showInformation);
    connect(m_buttons[1], &QPushButton::clicked, this, &Form4::print);
    connect(graph, &QPushButton::clicked, this, [this] { leaveFor(screen::Form5); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { leaveFor(screen::Form1); });
}

void Form4::buildBinding() {
    // Text1 is the year column and Text2 to Text10 the columns after it, then Text11 to
    // Text14 the four identification columns that come first in the table.
    const QStringList columns = vehicletable::columnNames();
    for (int index = 0; index < static_cast<int>(m_texts.size()); ++index) {
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text%1").arg(index + 1));
        text->setReadOnly(true);
        text->hide();
        bindControl(*m_data, text, columns[(index + 4) % vehicletable::columnCount]);
        m_texts[index] = text;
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

RecapTexts Form4::readRows() {
    RecapTexts texts;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        if (year > 1)
            m_data->moveNext();
        m_years[year - 1] = m_texts[0]->text();
        RecapRowTexts& row = texts.years[year - 1];
        row.kilometres = m_texts[1]->text();
        row.expenses = {m_texts[2]->text(), m_texts[4]->text(), m_texts[5]->text(),
                        m_texts[6]->text(), m_texts[7]->text(), m_texts[8]->text(),
                        m_texts[9]->text()};
        row.fuelLitres = m_texts[3]->text();
        if (year == 1) {
            m_make = m_texts[10]->text();
            m_plate = m_texts[11]->text();
            texts.purchasePrice = m_texts[12]->text();
            texts.resalePrice = m_texts[13]->text();
        }
    }
    return texts;
}

void Form4::walkRows() {
    hide();
    m_timer1->stop();
    m_timer1->setInterval(0);
    if (!m_bound) {
        FichierOuvert.clear();
        giveUp(bindingFailureMessage);
        return;
    }
    const RecapTexts texts = readRows();
    const auto reading = readRecapTexts(texts);
    if (const auto* unreadable = std::get_if<UnreadableCell>(&reading)) {
        giveUp(unreadableCellMessage(*unreadable, m_years[unreadable->year - 1]));
        return;
    }
    const RecapInputs& inputs = std::get<RecapInputs>(reading);
    m_costs.emplace(inputs);
    fillGrid(texts, inputs);
    m_timer2->start(500);
}

void Form4::fillGrid(const RecapTexts& texts, const RecapInputs& inputs) {
    MarqueVehicule = m_make;
    ImmatriculationVehicule = m_plate;
    m_labels[10]->setText(QStringLiteral("Véhicule:  ") + MarqueVehicule +
                          QStringLiteral("     immatriculation:  ") + ImmatriculationVehicule);
    fitTextInto(m_labels[10]);
    m_labels[40]->setText(regional::standardText(inputs.purchasePrice));
    m_labels[50]->setText(regional::standardText(inputs.resalePrice));

    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        AnneeLigne[year - 1] = m_years[year - 1];
        m_labels[yearCell(year, 0)]->setText(m_years[year - 1]);
        m_labels[yearCell(year, 1)]->setText(texts.years[year - 1].kilometres);
        for (int kind = 0; kind < kExpenseKinds; ++kind)
            m_labels[yearCell(year, 2 + kind)]->setText(
                regional::standardText(inputs.years[year - 1].expenses[kind]));
    }

    const RecapCosts& costs = *m_costs;
    m_labels[152]->setText(regional::plainText(costs.totalKilometres()));
    for (int kind = 0; kind < kExpenseKinds; ++kind)
        m_labels[totalCell(2 + kind)]->setText(regional::standardText(costs.columnTotal(kind)));
    m_labels[110]->setText(m_labels[152]->text() + QStringLiteral(" km"));
    m_labels[130]->setText(regional::plainText(costs.totalFuelLitres()) + QStringLiteral(" L"));
    if (const std::optional<double> average = costs.averageConsumption())
        m_labels[60]->setText(regional::standardText(*average) +
                              QStringLiteral("  litres aux 100 km"));

    for (int year = 1; year <= vehicletable::yearCount; ++year)
        m_labels[yearCell(year, kTotalSpentColumn)]->setText(
            regional::plainText(costs.yearTotal(year)));
}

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
        PrixKm[year - 1] = costs.costPerKilometre(year);
        m_labels[yearCell(year, kTotalSpentColumn + 1)]->setText(
            regional::plainText(PrixKm[year - 1]));
        PrixKmAmort[year - 1] = costs.costWithDepreciation(year);
        m_labels[yearCell(year, kTotalSpentColumn + 2)]->setText(
            regional::plainText(PrixKmAmort[year - 1]));
    }
    m_labels[205]->setText(regional::standardText(costs.totalSpent()));
    m_labels[206]->setText(regional::standardText(costs.overallCostPerKilometre()));
    m_labels[207]->setText(regional::standardText(costs.overallCostWithDepreciation()));
    nameCells();
}

void Form4::nameCells() {
    // A screen reader reads a cell by its column and its year, then its value: "Vignette,
    // 1996 : 450,00".
    const auto value = [this](int number) { return m_labels[number]->text(); };
    for (int column = 0; column < kColumnCount; ++column) {
        const QString heading = controls::spokenText(QString::fromUtf16(kColumns[column].caption));
        for (int year = 1; year <= vehicletable::yearCount; ++year) {
            const int cell = yearCell(year, column);
            m_labels[cell]->setAccessibleName(
                column == 0 ? heading + QLatin1Char(' ') + value(cell)
                            : QStringLiteral("%1, %2 : %3")
                                  .arg(heading, value(yearCell(year, 0)), value(cell)));
        }
        if (column > 0) {
            m_labels[totalCell(column)]->setAccessibleName(
                QStringLiteral("%1, %2 : %3")
                    .arg(heading, value(totalCell(0)), value(totalCell(column))));
        }
    }
    for (const FrameValue& pair : kFrameValues) {
        m_labels[pair.value]->setAccessibleName(QStringLiteral("%1 : %2").arg(
            controls::spokenText(QString::fromUtf16(pair.captionText)), value(pair.value)));
    }
}

void Form4::giveUp(const QString& message) {
    Services::tell(message, kTitle);
    leaveFor(screen::Form1);
}

void Form4::leaveFor(const QString& screen) {
    // The next window comes up before this one goes, so that the program is never left
    // without a window in between.
    Screens::show(screen);
    m_leaving = true;
    close();
}

void Form4::showInformation() {
    openOver(this, new Form9);
}

void Form4::print() {
    setPaperLook(true);
    Services::printWindow(this);
    setPaperLook(false);
}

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
