// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/Form5.h"

#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using designlook::kBlue;
using designlook::kMagenta;
using designlook::kRed;
using designlook::kWhite;

// All places here are in twips. The two axes and the year step are shared by the scale, the year
// labels and the curves, so moving one of them moves ticks and curves together. The tables of grid
// lines and scale labels below hold fixed places and would have to be changed by hand.
constexpr int kVerticalAxis = 420;
constexpr int kHorizontalAxis = 6960;
// Fifteen steps of 540 from the vertical axis at 420 end at 8520, which is also where the grid
// lines stop.
constexpr int kYearStep = 540;

// The grid lines Line33 … Line44 and the tops of the scale labels "1" … "12" beside them.
constexpr int kGridLines[12] = {6555, 6060, 5565, 5055, 4560, 4065,
                                3555, 3060, 2565, 2055, 1560, 1065};
// Index 0 stands for 1 franc and index 11 for 12 in both tables, so they must keep the same length
// and order. The gaps are uneven (480 to 540 here), which is why the places are listed and not
// calculated.
constexpr int kScaleTops[12] = {6420, 5940, 5460, 4920, 4440, 3960,
                                3420, 2880, 2460, 1920, 1440, 960};

// The year ticks under the years 1 to 15.
int tickLine(int year) {
    // Years 1 to 8 give Line16 to Line23, 9 to 14 give Line25 to Line30, and 15 gives Line46. The
    // jumps keep clear of Line31 to Line44, which the axes and the grid use.
    return year <= 8 ? 15 + year : year <= 14 ? 16 + year : 46;
}

// Where a cost in francs per kilometre is drawn, in twips from the top: 500 twips a franc
// above 7000, neither clamped nor rescaled.
double heightOf(double francsPerKilometre) {
    // Y grows downwards, so a higher cost gives a smaller result: 4 francs give 7000 - 2000 =
    // 5000. At 14 francs the result is 0, the top edge of the window, and anything dearer falls
    // outside it.
    return 7000.0 - francsPerKilometre * 1000.0 / 2.0;
}

// A series as a screen reader says it: its legend, then each year with its value.
QString inWords(const QLabel* legend, const std::array<double, vehicletable::yearCount>& values) {
    // The legend is dereferenced for its text, so buildCaptions() must have run before this is
    // called.
    QStringList years;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        years.append(QStringLiteral("%1 : %2").arg(AnneeLigne[year - 1],
                                                   regional::standardText(values[year - 1])));
    }
    return QStringLiteral("%1, %2.").arg(controls::spokenText(legend->text()),
                                         years.join(QStringLiteral(" ; ")));
}

// Qt::CustomizeWindowHint without a title hint leaves the window with no title bar and so no close
// box; "&Retour" is the way out that the window itself offers. The accessible name gives screen
// readers the title that is not shown.
const WindowDesign kDesign{.name = screen::Form5,
                           .size = {8820, 7920},
                           .flags = Qt::Window | Qt::CustomizeWindowHint,
                           .font = {8.25},
                           .background = kWhite,
                           .accessibleName = QStringLiteral("Graphique")};

// A caption of the graph, and the member that keeps it if the graph fills it in.
struct GraphCaption {
    ControlDesign design;
    // Null for a caption whose text never changes after it is built; otherwise the Form5 member
    // that receives the label.
    QLabel* Form5::*kept = nullptr;
};

} // namespace

// The builders come first because the label pointers are null until then, and the rest of the
// constructor writes to them. The program's values are read once, here: a graph already open does
// not follow later changes to them.
Form5::Form5(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);
    buildCaptions();
    buildScale();
    buildYears();
    buildButtons();

    // Load handling.
    CentrerFenetre(this);
    m_label20->setText(QStringLiteral("Véhicule:") + MarqueVehicule +
                       QStringLiteral("   immatriculation:  ") + ImmatriculationVehicule);
    m_label21->setText(regional::longDateText(Services::instance().today()));
    // These two boxes have a fixed width but a text known only at run time, so the fitting has to
    // follow both setText() calls.
    for (QLabel* boxed : {m_label20, m_label21})
        fitTextInto(boxed);
    // The first number keeps the line names apart: the blue series takes Line1 to Line15, the red
    // one Line51 to Line65, with ticks, axes and grid in between.
    drawSeries(1, PrixKm, kBlue);
    drawSeries(51, PrixKmAmort, kRed);
    // The lines say nothing to a screen reader: the window gives their values in words.
    setAccessibleDescription(inWords(m_label18, PrixKm) + QLatin1Char(' ') +
                             inWords(m_label19, PrixKmAmort));
    for (int year = 1; year <= vehicletable::yearCount; ++year)
        m_years[year - 1]->setText(AnneeLigne[year - 1]);
}

void Form5::buildCaptions() {
    // Label16 and Label17 have no text: they are the colour samples of the legend. Their
    // backgrounds must stay the colours the constructor passes to drawSeries(), or the legend
    // would name the wrong curve.
    const GraphCaption captions[] = {
        {.design = {.name = QStringLiteral("Label20"),
                    .place = {0, 0, 6015, 315},
                    .font = {12, {.bold = true}},
                    .alignment = Qt::AlignCenter,
                    .border = Border::Single},
         .kept = &Form5::m_label20},
        {.design = {.name = QStringLiteral("Label21"),
                    .place = {6000, 0, 2775, 315},
                    .font = {12},
                    .alignment = Qt::AlignCenter,
                    .border = Border::Single},
         .kept = &Form5::m_label21},
        {.design = {.name = QStringLiteral("Label16"),
                    .place = {2400, 540, 255, 135},
                    .font = {8.25},
                    .background = kBlue}},
        {.design = {.name = QStringLiteral("Label18"),
                    .text = QStringLiteral("Prix au  kilométre"),
                    .place = {2700, 480, 2535, 255},
                    .font = {9.75}},
         .kept = &Form5::m_label18},
        {.design = {.name = QStringLiteral("Label17"),
                    .place = {2400, 780, 255, 135},
                    .font = {8.25},
                    .background = kRed}},
        {.design = {.name = QStringLiteral("Label19"),
                    .text = QStringLiteral("Prix au km + amortissement"),
                    .place = {2700, 720, 2535, 255},
                    .font = {9.75}},
         .kept = &Form5::m_label19},
        {.design = {.name = QStringLiteral("Label22"),
                    .text = QStringLiteral("Coût"),
                    .place = {0, 540, 495, 255},
                    .font = {8.25},
                    .textColour = kMagenta}},
        {.design = {.name = QStringLiteral("Label23"),
                    .text = QStringLiteral("Années"),
                    .place = {8160, 6720, 660, 255},
                    .font = {8.25},
                    .textColour = kMagenta}},
    };
    for (const GraphCaption& caption : captions) {
        QLabel* label = controls::label(this, caption.design);
        // The pointer to member lets one loop fill four different members.
        if (caption.kept != nullptr)
            this->*caption.kept = label;
    }
}

void Form5::buildScale() {
    controls::line(this, {.name = QStringLiteral("Line31"),
                          .ends = {kVerticalAxis, 600, kVerticalAxis, 7200},
                          .widthPixels = 2});
    controls::line(this, {.name = QStringLiteral("Line32"),
                          .ends = {180, kHorizontalAxis, 8700, kHorizontalAxis},
                          .widthPixels = 2});
    // Step 0 makes Line33 and Label41 with the text "1", step 11 makes Line44 and Label52 with
    // "12". Right alignment makes one and two digits end at the same edge, just left of the
    // vertical axis.
    for (int step = 0; step < 12; ++step) {
        controls::line(this, {.name = QStringLiteral("Line%1").arg(33 + step),
                              .ends = QLineF(300, kGridLines[step], 8520, kGridLines[step]),
                              .style = Qt::DashDotDotLine});
        controls::label(this, {.name = QStringLiteral("Label%1").arg(41 + step),
                               .text = QString::number(step + 1),
                               .place = {0, kScaleTops[step], 375, 255},
                               .font = {8.25},
                               .alignment = Qt::AlignRight | Qt::AlignTop});
    }
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        // 960 is one step right of the vertical axis, which puts the tick of year 15 at 8520.
        const double x = 960 + kYearStep * (year - 1);
        controls::line(this, {.name = QStringLiteral("Line%1").arg(tickLine(year)),
                              .ends = {x, kHorizontalAxis, x, 7140}});
    }
}

void Form5::buildYears() {
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        // Created empty; the constructor writes the years in. A width of 435 within a step of 540
        // keeps neighbours from overlapping.
        m_years[year - 1] =
            controls::label(this, {.name = QStringLiteral("Label%1").arg(year),
                                   .place = {720 + kYearStep * (year - 1), 7140, 435, 255},
                                   .font = {8.25},
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop});
    }
}

void Form5::buildButtons() {
    // Names and captions are read as Latin-1, one character per byte, so they should stay plain
    // ASCII.
    const struct {
        const char* name;
        const char* caption;
        int left;
        void (Form5::*clicked)();
    } buttons[] = {
        {.name = "cmdImprimer", .caption = "&Imprimer", .left = 2040, .clicked = &Form5::print},
        {.name = "cmdRetour", .caption = "&Retour", .left = 5160, .clicked = &Form5::retour},
    };
    for (const auto& design : buttons) {
        QPushButton* button = controls::button(this, {.name = QString::fromLatin1(design.name),
                                                      .text = QString::fromLatin1(design.caption),
                                                      .place = {design.left, 7380, 1575, 435}});
        connect(button, &QPushButton::clicked, this, design.clicked);
        // Kept so that print() can hide every button; one left out of this list would appear on
        // the paper.
        m_buttons.append(button);
    }
}

void Form5::drawSeries(int firstLine, const std::array<double, vehicletable::yearCount>& values,
                       const QColor& colour) {
    // Segment i runs from year i to year i + 1; the fifteenth is flat at year 15's value.
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        const double left = kVerticalAxis + kYearStep * (year - 1);
        // As the array starts at 0, the index "year" is already the following year: for year 1 the
        // line goes from values[0] at 420 to values[1] at 960. Year 15 would read past the end, so
        // it takes values[14] again.
        const double next =
            values[year < vehicletable::yearCount ? year : vehicletable::yearCount - 1];
        controls::line(
            this, {.name = QStringLiteral("Line%1").arg(firstLine + year - 1),
                   .ends = {left, heightOf(values[year - 1]), left + kYearStep, heightOf(next)},
                   .colour = colour});
    }
}

void Form5::retour() {
    // close() leads to closeEvent(), which brings the recap up, so nothing more is needed here.
    close();
}

void Form5::print() {
    // The buttons are hidden only while the window is printed, and shown again once the call
    // returns.
    for (QPushButton* button : std::as_const(m_buttons))
        button->hide();
    Services::printWindow(this);
    for (QPushButton* button : std::as_const(m_buttons))
        button->show();
}

void Form5::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A window without a title gets no border from a window manager: its fixed single border
    // is drawn here, one pixel around the client area.
    QPainter painter(this);
    painter.setPen(designlook::kBlack);
    // With a pen one pixel wide, drawRect() covers one pixel more than the rectangle's width and
    // height. Without the -1 the right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Form5::closeEvent(QCloseEvent* event) {
    // "&Retour" and a window manager's close request alike: the recap comes up, rebuilt from
    // the workbook, before the graph goes.
    Screens::show(screen::Form4);
    // The base class accepts the event, so the close is never refused here. By default Qt quits
    // when the last visible window closes, which is a further reason to show the recap first.
    QWidget::closeEvent(event);
}
