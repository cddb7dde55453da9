// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resale/ResaleDisplay.h"
#include "resale/ResaleWorkingValues.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a run reads from the screen besides the working values: the four date combos' texts
// (empty while nothing is chosen) and the professional buyer box.
struct ResaleScreenInputs {
    QString mois1;
    QString annee1;
    QString mois2;
    QString annee2;
    bool professionalBuyer = false;
};

// Horsepower class codes, as the option buttons store them in ClassePuissance.
namespace horsepower {
constexpr qint16 k2To7 = 27;
constexpr qint16 k8To12 = 812;
constexpr qint16 k13To16 = 1316;
constexpr qint16 k17AndMore = 17;
} // namespace horsepower

// Expected kilometres a month by fuel, as the option buttons store them in KmParMois.
namespace fuel {
constexpr qint16 kEssence = 1250;
constexpr qint16 kGpl = 1700;
constexpr qint16 kDiesel = 2100;
} // namespace fuel

// Francs per kilometre of difference for a class code and a number of months; nothing for a
// code that is no class.
std::optional<double> coefficientFor(qint16 classePuissance, double nombreMois);

// The whole estimate from the current inputs, each step shown as soon as it is worked out.
// An empty date combo or an amount beyond money goes straight to the end step, which unlocks
// the resale date and the guide value once their dates have been chosen.
void CalculPrixRevente(ResaleWorkingValues& values, const ResaleScreenInputs& inputs,
                       ResaleDisplay& display);

// The coefficient and the plus-value; false when the plus-value does not fit in money.
bool CalculCoeff(ResaleWorkingValues& values, ResaleDisplay& display);
