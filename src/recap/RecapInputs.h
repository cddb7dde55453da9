// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "program/VehicleTable.h"

#include <array>

inline constexpr int kExpenseKinds = 7;

// One year of the vehicle table as numbers. The expenses are in the grid's order: fuel spent,
// insurance, road tax sticker, servicing, repairs, anti-corrosion, sundries.
struct RecapRow {
    double kilometres = 0.0;
    std::array<double, kExpenseKinds> expenses{};
    double fuelLitres = 0.0;
};

// What the recap reckons from: the fifteen years (year r at index r - 1) and the two prices of
// the first row.
struct RecapInputs {
    std::array<RecapRow, vehicletable::yearCount> years{};
    double purchasePrice = 0.0;
    double resalePrice = 0.0;
};
