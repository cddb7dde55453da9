// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recap/RecapInputs.h"

#include <array>
#include <optional>

// Sums the fifteen years of a vehicle table into totals and costs per kilometre. Years are
// numbered 1 to 15; expense kinds 0 to 6 in the grid's order.
class RecapCosts {
public:
    explicit RecapCosts(const RecapInputs& inputs);

    // A value as the recap stores it: its "standard" text read back, so rounded to two
    // decimals half away from zero on its 15-digit form (0,005 gives 0,01).
    static double storedRounded(double value);

    double totalKilometres() const { return m_totalKilometres; }        // unrounded
    double columnTotal(int kind) const { return m_columnTotals[kind]; } // exact
    double storedColumnTotal(int kind) const { return m_storedColumnTotals[kind]; }
    double yearTotal(int year) const { return m_yearTotals[year - 1]; } // stored rounded
    double totalFuelLitres() const { return m_totalFuelLitres; }
    // Litres per 100 km; nothing when no kilometre was driven.
    std::optional<double> averageConsumption() const;

    // The year's cost per kilometre (PrixKm), stored rounded; 0 when the year spent nothing or
    // drove nothing.
    double costPerKilometre(int year) const { return m_costPerKilometre[year - 1]; }
    // The cumulative cost per kilometre with the loss of value (PrixKmAmort), stored rounded;
    // 0 when the year spent nothing, when the first year drove nothing, or when the cumulative
    // kilometres come to 0.
    double costWithDepreciation(int year) const { return m_costWithDepreciation[year - 1]; }

    // The Total row: the sum of the seven stored column totals, what each kilometre cost over
    // all the years, without and with the loss of value; the last two are not rounded.
    double totalSpent() const { return m_totalSpent; }
    double overallCostPerKilometre() const;
    double overallCostWithDepreciation() const;

private:
    double m_purchasePrice = 0.0;
    double m_resalePrice = 0.0;
    double m_totalKilometres = 0.0;
    double m_totalFuelLitres = 0.0;
    double m_totalSpent = 0.0;
    std::array<double, kExpenseKinds> m_columnTotals{};
    std::array<double, kExpenseKinds> m_storedColumnTotals{};
    std::array<double, vehicletable::yearCount> m_yearTotals{};
    std::array<double, vehicletable::yearCount> m_costPerKilometre{};
    std::array<double, vehicletable::yearCount> m_costWithDepreciation{};
};
