#include "resale/Form10.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

using designlook::kMagenta;
using designlook::kRed;

constexpr double kDefaultSize = 8.25;
constexpr double kBiggerSize = 9.75;
constexpr int kRightMargin = 60; // twips left free at the window's right edge

} // namespace

Form10::Form10(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    designlook::apply(this, QStringLiteral("Form10"), 5985, 7215);
    setWindowTitle(QStringLiteral("Calcul du prix de revente"));
    setFont(designFont(kDefaultSize));

    addText(60, 180, QStringLiteral("Le prix de revente d'un véhicule se calcul en fonction:"),
            kBiggerSize);
    addText(360, 780, QStringLiteral("-Du nombre de mois d'utilisation (NombreMois)."),
            kBiggerSize);
    addText(660, 780, QStringLiteral("-Du kilométrage moyen effectué par mois (KmMoyen)."),
            kBiggerSize);
    addText(960, 780, QStringLiteral("-De son prix argus."), kBiggerSize);
    addText(1260, 780, QStringLiteral("-D'un coefficient (Coeff) qui est fonction de l'age et de"),
            kBiggerSize);
    addText(1560, 780, QStringLiteral("la puissance du véhicule."), kBiggerSize);
    addText(1860, 180, QStringLiteral("NombreMois ="), kBiggerSize, false, kMagenta);
    addText(1860, 1560, QStringLiteral("((Année2 - Année1) x 12) + (Mois2 - Mois1)"), kBiggerSize);
    addText(2160, 1740, QStringLiteral("Année1=année de mise en circulation du véhicule."),
            kDefaultSize);
    addText(2340, 1740, QStringLiteral("Année2=année de revente du véhicule."), kDefaultSize);
    addText(2520, 1740, QStringLiteral("Mois1=mois de l'année de mise en circulation du véhicule."),
            kDefaultSize);
    addText(2700, 1740, QStringLiteral("Mois2=mois de l'année de revente du véhicule."),
            kDefaultSize);
    addText(2940, 180, QStringLiteral("KmMoyen ="), kBiggerSize, false, kMagenta);
    addText(2940, 1320, QStringLiteral("NombreMois x (KmMoy/mois)"), kBiggerSize);
    addText(3240, 1740, QStringLiteral("KmMoy/mois=1250 km pour un véhicule à essence."),
            kDefaultSize);
    addText(3420, 2760, QStringLiteral("1700 km pour un véhicule GPL."), kDefaultSize);
    addText(3600, 2760, QStringLiteral("2100 km pour un véhicul diesel."), kDefaultSize);
    addText(3840, 180, QStringLiteral("PlusValue ="), kBiggerSize, false, kMagenta);
    addText(3840, 1320, QStringLiteral("(KmMoyen - KmTotal) x Coeff"), kBiggerSize);
    addText(4140, 1740, QStringLiteral("KmTotal=km parcourus depuis la 1ere mise en service."),
            kDefaultSize);
    addText(4320, 1740, QStringLiteral("Calcul du Coeff:"), kDefaultSize);
    addCoefficientGrid();
    addText(6120, 180, QStringLiteral("Prix de revente ="), kBiggerSize, false, kRed);
    addText(6120, 1740, QStringLiteral("Prix argus + PlusValue"), kBiggerSize);
    addText(6480, 180, QStringLiteral("Remarque:"), kDefaultSize, true);
    addText(6480, 1140,
            QStringLiteral("un résultat négatif indique une  surestimation  du  prix  de  "
                           "revente."),
            kDefaultSize);

    auto* quit = new QPushButton(QStringLiteral("&Quitter"), this);
    quit->setObjectName(QStringLiteral("cmdQuitter"));
    quit->setGeometry(twips::rect(4800, 6780, 1095, 375));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // Load handling.
    CentrerFenetre(this);
}

void Form10::addText(int top, int left, const QString& text, double pointSize, bool bold,
                     const QColor& colour) {
    auto* label = new QLabel(text, this);
    label->setFont(designFont(pointSize, {.bold = bold}));
    if (colour.isValid())
        designlook::setTextColour(label, colour);
    label->move(twips::point(left, top));
    label->adjustSize();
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
            auto* cell = new QLabel(QString::fromUtf16(kCells[row][column]), this);
            cell->setObjectName(QStringLiteral("Cell%1%2").arg(row).arg(column));
            cell->setFont(designFont(kDefaultSize, {.bold = row == 0}));
            cell->setFrameShape(QFrame::Box);
            cell->setFrameShadow(QFrame::Plain);
            cell->setAlignment(Qt::AlignCenter);
            cell->setGeometry(twips::rect(left, kTop + row * kRowStep, width, kHeight));
            left += width - twips::kTwipsPerPixel;
        }
    }
}
