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

const WindowDesign kDesign{.name = screen::Form10,
                           .size = {5985, 7215},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint,
                           .caption = QStringLiteral("Calcul du prix de revente"),
                           .font = {kDefaultSize}};

} // namespace

// One line of the explanation.
struct Form10::TextLine {
    int top;
    int left;
    const char16_t* text;
    double points;
    bool bold = false;
    QColor colour = {};
};

Form10::Form10(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);

    const TextLine before[] = {
        {60, 180, u"Le prix de revente d'un véhicule se calcul en fonction:", kBiggerSize},
        {360, 780, u"-Du nombre de mois d'utilisation (NombreMois).", kBiggerSize},
        {660, 780, u"-Du kilométrage moyen effectué par mois (KmMoyen).", kBiggerSize},
        {960, 780, u"-De son prix argus.", kBiggerSize},
        {1260, 780, u"-D'un coefficient (Coeff) qui est fonction de l'age et de", kBiggerSize},
        {1560, 780, u"la puissance du véhicule.", kBiggerSize},
        {1860, 180, u"NombreMois =", kBiggerSize, false, kMagenta},
        {1860, 1560, u"((Année2 - Année1) x 12) + (Mois2 - Mois1)", kBiggerSize},
        {2160, 1740, u"Année1=année de mise en circulation du véhicule.", kDefaultSize},
        {2340, 1740, u"Année2=année de revente du véhicule.", kDefaultSize},
        {2520, 1740, u"Mois1=mois de l'année de mise en circulation du véhicule.", kDefaultSize},
        {2700, 1740, u"Mois2=mois de l'année de revente du véhicule.", kDefaultSize},
        {2940, 180, u"KmMoyen =", kBiggerSize, false, kMagenta},
        {2940, 1320, u"NombreMois x (KmMoy/mois)", kBiggerSize},
        {3240, 1740, u"KmMoy/mois=1250 km pour un véhicule à essence.", kDefaultSize},
        {3420, 2760, u"1700 km pour un véhicule GPL.", kDefaultSize},
        {3600, 2760, u"2100 km pour un véhicul diesel.", kDefaultSize},
        {3840, 180, u"PlusValue =", kBiggerSize, false, kMagenta},
        {3840, 1320, u"(KmMoyen - KmTotal) x Coeff", kBiggerSize},
        {4140, 1740, u"KmTotal=km parcourus depuis la 1ere mise en service.", kDefaultSize},
        {4320, 1740, u"Calcul du Coeff:", kDefaultSize},
    };
    const TextLine after[] = {
        {6120, 180, u"Prix de revente =", kBiggerSize, false, kRed},
        {6120, 1740, u"Prix argus + PlusValue", kBiggerSize},
        {6480, 180, u"Remarque:", kDefaultSize, true},
        {6480, 1140, u"un résultat négatif indique une  surestimation  du  prix  de  revente.",
         kDefaultSize},
    };
    for (const TextLine& line : before)
        addText(line);
    addCoefficientGrid();
    for (const TextLine& line : after)
        addText(line);

    QPushButton* quit = controls::button(this, {.name = QStringLiteral("cmdQuitter"),
                                                .text = QStringLiteral("&Quitter"),
                                                .place = {4800, 6780, 1095, 375}});
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // Load handling.
    CentrerFenetre(this);
}

void Form10::addText(const TextLine& line) {
    QLabel* label = controls::label(this, {.text = QString::fromUtf16(line.text),
                                           .place = {line.left, line.top, 0, 0},
                                           .font = {line.points, {.bold = line.bold}},
                                           .textColour = line.colour});
    // The window was laid out for a narrower font: a line that would run past its right edge is
    // set smaller to end just before it.
    const int end = width() - twips::toPixels(kRightMargin);
    if (label->geometry().right() >= end) {
        label->resize(end - label->x(), label->height());
        fitTextInto(label);
    }
}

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
    constexpr int kLeft = 1740;
    constexpr int kRowStep = 240;
    constexpr int kHeight = 255;
    constexpr int kFirstWidth = 975;
    constexpr int kOtherWidth = 735;
    for (int row = 0; row < 6; ++row) {
        int left = kLeft;
        for (int column = 0; column < 5; ++column) {
            const int width = column == 0 ? kFirstWidth : kOtherWidth;
            controls::label(this, {.name = QStringLiteral("Cell%1%2").arg(row).arg(column),
                                   .text = QString::fromUtf16(kCells[row][column]),
                                   .place = {left, kTop + row * kRowStep, width, kHeight},
                                   .font = {kDefaultSize, {.bold = row == 0}},
                                   .alignment = Qt::AlignCenter,
                                   .border = Border::Single});
            left += width - twips::kTwipsPerPixel;
        }
    }
}
