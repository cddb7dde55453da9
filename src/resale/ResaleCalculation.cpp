// SPDX-License-Identifier: GPL-3.0-or-later

#include "resale/ResaleCalculation.h"

#include <array>
#include <limits>

using regional::Money;

namespace {

// One row per age band, one column per class: 2 to 7, 8 to 12, 13 to 16, 17 and more.
constexpr std::array<std::array<double, 4>, 5> kCoefficients{{
    {0.30, 0.45, 0.80, 1.00},
    {0.25, 0.35, 0.60, 0.75},
    {0.20, 0.25, 0.45, 0.55},
    {0.15, 0.20, 0.35, 0.40},
    {0.10, 0.15, 0.25, 0.30},
}};

std::optional<std::size_t> classColumn(qint16 classePuissance) {
    switch (classePuissance) {
    case horsepower::k2To7:
        return 0;
    case horsepower::k8To12:
        return 1;
    case horsepower::k13To16:
        return 2;
    case horsepower::k17AndMore:
        return 3;
    default:
        return std::nullopt;
    }
}

// The first band has no lower bound: a single month of use falls in it.
std::size_t ageRow(double nombreMois) {
    if (nombreMois < 25)
        return 0;
    if (nombreMois > 24 && nombreMois < 37)
        return 1;
    if (nombreMois > 36 && nombreMois < 49)
        return 2;
    if (nombreMois > 48 && nombreMois < 61)
        return 3;
    return 4;
}

// A combo's text as a 16-bit whole number ("01" is 1); nothing while no item is chosen.
std::optional<int> readComboNumber(const QString& text) {
    bool ok = false;
    const short value = text.toShort(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool fitsSixteenBits(int value) {
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

// Months between the two dates, worked out in 16-bit integers; nothing on overflow.
std::optional<int> monthsBetween(int mois1, int annee1, int mois2, int annee2) {
    const int years = annee2 - annee1;
    if (!fitsSixteenBits(years) || !fitsSixteenBits(years * 12))
        return std::nullopt;
    const int withMonth2 = years * 12 + mois2;
    if (!fitsSixteenBits(withMonth2) || !fitsSixteenBits(withMonth2 - mois1))
        return std::nullopt;
    return withMonth2 - mois1;
}

// The buyer rule: a professional takes 15 % of the guide value plus the plus-value.
void applyBuyerRule(ResaleWorkingValues& values, bool professionalBuyer, ResaleDisplay& display) {
    const auto base = values.PrixArgus.plus(values.PlusValue);
    if (!base)
        return;
    if (!professionalBuyer) {
        values.PrixRevente = *base;
        display.showResalePrice(values.PrixRevente);
        return;
    }
    // The rate is money (0.1500) before the product, which is rounded to four decimals.
    const auto deduction = base->times(Money::fromTenThousandths(1500));
    if (!deduction)
        return;
    const auto price = base->minus(*deduction);
    if (!price)
        return;
    values.PrixRevente = *price;
    display.showDeduction(*deduction);
    display.showResalePrice(values.PrixRevente);
}

// The steps after a valid period of use. A failure leaves what was shown so far.
void estimate(ResaleWorkingValues& values, bool professionalBuyer, ResaleDisplay& display) {
    display.showMonthsOfUse(values.NombreMois);
    values.KmMoyen = values.KmParMois * values.NombreMois;
    display.showExpectedKilometres(values.KmMoyen);
    if (CalculCoeff(values, display))
        applyBuyerRule(values, professionalBuyer, display);
}

void unlockNextInputs(const ResaleWorkingValues& values, ResaleDisplay& display) {
    if (values.ChoixMois1 && values.ChoixAnnee1)
        display.enableResaleDate();
    if (values.ChoixMois2 && values.ChoixAnnee2)
        display.revealGuideValue();
}

} // namespace

std::optional<double> coefficientFor(qint16 classePuissance, double nombreMois) {
    const auto column = classColumn(classePuissance);
    if (!column)
        return std::nullopt;
    return kCoefficients[ageRow(nombreMois)][*column];
}

void CalculPrixRevente(ResaleWorkingValues& values, const ResaleScreenInputs& inputs,
                       ResaleDisplay& display) {
    const auto mois1 = readComboNumber(inputs.mois1);
    const auto annee1 = readComboNumber(inputs.annee1);
    const auto mois2 = readComboNumber(inputs.mois2);
    const auto annee2 = readComboNumber(inputs.annee2);
    if (mois1 && annee1 && mois2 && annee2) {
        if (const auto months = monthsBetween(*mois1, *annee1, *mois2, *annee2)) {
            values.NombreMois = *months;
            if (values.NombreMois < 1) {
                display.reportDateError();
                return;
            }
            estimate(values, inputs.professionalBuyer, display);
        }
    }
    unlockNextInputs(values, display);
}

bool CalculCoeff(ResaleWorkingValues& values, ResaleDisplay& display) {
    // With no class chosen the coefficient keeps its last value.
    if (const auto coefficient = coefficientFor(values.ClassePuissance, values.NombreMois))
        values.Coeff = *coefficient;
    // Equal kilometres count as more than expected: the label shows the negated coefficient.
    display.showCoefficient(values.KmTotal < values.KmMoyen ? values.Coeff : -values.Coeff);
    const auto plusValue = Money::fromDouble((values.KmMoyen - values.KmTotal) * values.Coeff);
    if (!plusValue)
        return false;
    values.PlusValue = *plusValue;
    display.showPlusValue(values.PlusValue);
    return true;
}
