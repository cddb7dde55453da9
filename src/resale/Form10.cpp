// SPDX-License-Identifier: GPL-3.0-or-later

#include "resale/Form10.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowDesign.h"
#include "program/ScreenNames.h"

#include <QLabel>
#include <QPushButton>

namespace {

using designlook::kMagenta;
using designlook::kRed;

constexpr double kDefaultSize = 8.25;
constexpr double kBiggerSize = 9.75;
constexpr int kRightMargin = 60; // twips left free at the window's right edge

// Sizes are in twips, 15 to the pixel, so the window is designed as 399 by 481 pixels.
// CustomizeWindowHint drops the default title bar buttons, and the close button is the one asked
// for again.
const WindowDesign kDesign{.name = screen::Form10,
                           .size = {5985, 7215},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint,
                           .caption = QStringLiteral("Calcul du prix de revente"),
                           .font = {kDefaultSize}};

// One line of the explanation.
struct TextLine {
    // Position in twips, measured from the window's top left corner.
    int top;
    int left;
    const char16_t* text;
    double points;
    bool bold = false;
    // A default QColor is invalid, which marks a line that asks for no colour of its own.
    QColor colour = {};
};

// Adds a line of the explanation. The window was laid out for a narrower font: a line that
// would run past its right edge is set smaller to end just before it.
void addText(QWidget* window, const TextLine& line) {
    // The zero width and height leave the label sized to its text, so its geometry tells how far
    // the line really runs.
    QLabel* label = controls::label(window, {.text = QString::fromUtf16(line.text),
                                             .place = {line.left, line.top, 0, 0},
                                             .font = {line.points, {.bold = line.bold}},
                                             .textColour = line.colour});
    // The limit depends on the window's current width, so the window must have its design size
    // before a line is added. With 399 pixels and a margin of 60 twips, or 4 pixels, the limit is
    // 395.
    const int end = window->width() - twips::toPixels(kRightMargin);
    // QRect::right() is the last pixel covered, not the one after it, hence >=: a label may cover
    // pixel 394 but not 395.
    if (label->geometry().right() >= end) {
        // The box is narrowed first because fitTextInto works from the label's size. A line
        // starting at 180 twips is at pixel 12 and gets 383 pixels, so it ends on pixel 394.
        label->resize(end - label->x(), label->height());
        fitTextInto(label);
    }
}

// What the price depends on, and the formulas down to the coefficient.
void addFormulas(QWidget* window) {
    // These figures are display text: changing one here does not change the estimate. By the
    // formulas shown, a petrol car used from 06/1995 to 06/1997 has (2 x 12) + 0 = 24 months and
    // an expected 24 x 1250 = 30000 km. Having driven 40000 km with a coefficient of 0,30, it gets
    // (30000 - 40000) x 0,30 = -3000 F.
    const TextLine lines[] = {
        {.top = 60,
         .left = 180,
         .text = u"Le prix de revente d'un véhicule se calcul en fonction:",
         .points = kBiggerSize},
        {.top = 360,
         .left = 780,
         .text = u"-Du nombre de mois d'utilisation (NombreMois).",
         .points = kBiggerSize},
        {.top = 660,
         .left = 780,
         .text = u"-Du kilométrage moyen effectué par mois (KmMoyen).",
         .points = kBiggerSize},
        {.top = 960, .left = 780, .text = u"-De son prix argus.", .points = kBiggerSize},
        {.top = 1260,
         .left = 780,
         .text = u"-D'un coefficient (Coeff) qui est fonction de l'age et de",
         .points = kBiggerSize},
        {.top = 1560, .left = 780, .text = u"la puissance du véhicule.", .points = kBiggerSize},
        {.top = 1860,
         .left = 180,
         .text = u"NombreMois =",
         .points = kBiggerSize,
         .colour = kMagenta},
        {.top = 1860,
         .left = 1560,
         .text = u"((Année2 - Année1) x 12) + (Mois2 - Mois1)",
         .points = kBiggerSize},
        {.top = 2160,
         .left = 1740,
         .text = u"Année1=année de mise en circulation du véhicule.",
         .points = kDefaultSize},
        {.top = 2340,
         .left = 1740,
         .text = u"Année2=année de revente du véhicule.",
         .points = kDefaultSize},
        {.top = 2520,
         .left = 1740,
         .text = u"Mois1=mois de l'année de mise en circulation du véhicule.",
         .points = kDefaultSize},
        {.top = 2700,
         .left = 1740,
         .text = u"Mois2=mois de l'année de revente du véhicule.",
         .points = kDefaultSize},
        {.top = 2940, .left = 180, .text = u"KmMoyen =", .points = kBiggerSize, .colour = kMagenta},
        {.top = 2940, .left = 1320, .text = u"NombreMois x (KmMoy/mois)", .points = kBiggerSize},
        {.top = 3240,
         .left = 1740,
         .text = u"KmMoy/mois=1250 km pour un véhicule à essence.",
         .points = kDefaultSize},
        {.top = 3420,
         .left = 2760,
         .text = u"1700 km pour un véhicule GPL.",
         .points = kDefaultSize},
        {.top = 3600,
         .left = 2760,
         .text = u"2100 km pour un véhicul diesel.",
         .points = kDefaultSize},
        {.top = 3840,
         .left = 180,
         .text = u"PlusValue =",
         .points = kBiggerSize,
         .colour = kMagenta},
        {.top = 3840, .left = 1320, .text = u"(KmMoyen - KmTotal) x Coeff", .points = kBiggerSize},
        {.top = 4140,
         .left = 1740,
         .text = u"KmTotal=km parcourus depuis la 1ere mise en service.",
         .points = kDefaultSize},
        {.top = 4320, .left = 1740, .text = u"Calcul du Coeff:", .points = kDefaultSize},
    };
    for (const TextLine& line : lines)
        addText(window, line);
}

// The price itself, under the table of coefficients.
void addConclusion(QWidget* window) {
    // The first line, at 6120, leaves 105 twips under the table that addCoefficientGrid ends at
    // 6015. Moving or lengthening the table means moving these lines too.
    const TextLine lines[] = {
        {.top = 6120,
         .left = 180,
         .text = u"Prix de revente =",
         .points = kBiggerSize,
         .colour = kRed},
        {.top = 6120, .left = 1740, .text = u"Prix argus + PlusValue", .points = kBiggerSize},
        {.top = 6480, .left = 180, .text = u"Remarque:", .points = kDefaultSize, .bold = true},
        {.top = 6480,
         .left = 1140,
         .text = u"un résultat négatif indique une  surestimation  du  prix  de  revente.",
         .points = kDefaultSize},
    };
    for (const TextLine& line : lines)
        addText(window, line);
}

} // namespace

// designWindow comes first because addText measures lines against the window's width. The texts
// and the table are placed by their own coordinates, so the order of the three calls that add them
// sets no position.
Form10::Form10(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);
    addFormulas(this);
    addCoefficientGrid();
    addConclusion(this);

    QPushButton* quit = controls::button(this, {.name = QStringLiteral("cmdQuitter"),
                                                .text = QStringLiteral("&Quitter"),
                                                .place = {4800, 6780, 1095, 375}});
    // close() sends the same close event as the title bar's button, so both ways out behave alike
    // for whoever waits for the window to close.
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // Load handling.
    CentrerFenetre(this);
}

// Row 0 holds the classes of fiscal horsepower and column 0 the age bands; a coefficient stands
// where the two meet. A vehicle of 25 to 36 months and 8 to 12 cv is at row 2, column 2: 0,35 F.
void Form10::addCoefficientGrid() {
    static const char16_t* const kCells[6][5] = {
        {u"Age/Cv", u"2 à 7", u"8 à 12", u"13 à 16", u"17 et >"},
        {u"10 à 24 mois", u"0,30 F", u"0,45 F", u"0,80 F", u"1,00 F"},
        {u"25 à 36 mois", u"0,25 F", u"0,35 F", u"0,60 F", u"0,75 F"},
        {u"37 à 48 mois", u"0,20 F", u"0,25 F", u"0,45 F", u"0,55 F"},
        {u"49 à 60 mois", u"0,15 F", u"0,20 F", u"0,35 F", u"0,40 F"},
        {u"60 mois et >", u"0,10 F", u"0,15 F", u"0,25 F", u"0,30 F"},
    };
    // Neighbouring cells share their border line, so each cell starts one pixel before the
    // previous one ends: the six rows fill 4560 to 6015.
    constexpr int kTop = 4560;
    // The five columns start at 1740, 2700, 3420, 4140 and 4860, and the last one ends at 5595,
    // inside the window's 5985.
    constexpr int kLeft = 1740;
    constexpr int kRowStep = 240;
    constexpr int kHeight = 255;
    constexpr int kFirstWidth = 975;
    constexpr int kOtherWidth = 735;
    for (int row = 0; row < 6; ++row) {
        int left = kLeft;
        for (int column = 0; column < 5; ++column) {
            const int width = column == 0 ? kFirstWidth : kOtherWidth;
            // The name is made of the row and the column, so row 2, column 3 is Cell23. It stays
            // unambiguous while both are single digits.
            controls::label(this, {.name = QStringLiteral("Cell%1%2").arg(row).arg(column),
                                   .text = QString::fromUtf16(kCells[row][column]),
                                   .place = {left, kTop + row * kRowStep, width, kHeight},
                                   .font = {kDefaultSize, {.bold = row == 0}},
                                   .alignment = Qt::AlignCenter,
                                   .border = Border::Single});
            // The step is one pixel short of the width: after the first column, 1740 + 975 - 15 =
            // 2700.
            left += width - twips::kTwipsPerPixel;
        }
    }
}
