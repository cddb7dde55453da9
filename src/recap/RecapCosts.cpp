// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/RecapCosts.h"

#include "platform/regional/RegionalText.h"

// Text that does not read back as a number gives 0, so callers have no failure to handle.
double RecapCosts::storedRounded(double value) {
    return regional::readNumber(regional::standardText(value)).value_or(0.0);
}

// Columns are summed exactly over the years and rounded once, at the end: two years of 0.004 make
// 0.008, stored as 0.01, where rounding each year first would give 0. Year totals are rounded one
// by one instead.
RecapCosts::RecapCosts(const RecapInputs& inputs)
    : m_purchasePrice(inputs.purchasePrice), m_resalePrice(inputs.resalePrice) {
    for (const RecapRow& row : inputs.years) {
        m_totalKilometres += row.kilometres;
        m_totalFuelLitres += row.fuelLitres;
        for (int kind = 0; kind < kExpenseKinds; ++kind)
            m_columnTotals[kind] += row.expenses[kind];
    }
    for (int kind = 0; kind < kExpenseKinds; ++kind) {
        m_storedColumnTotals[kind] = storedRounded(m_columnTotals[kind]);
        m_totalSpent += m_storedColumnTotals[kind];
    }

    const double firstKilometres = inputs.years[0].kilometres;
    double cumulativeSpent = 0.0;
    double cumulativeKilometres = 0.0;
    for (int index = 0; index < vehicletable::yearCount; ++index) {
        const RecapRow& row = inputs.years[index];
        double spent = 0.0;
        for (double expense : row.expenses)
            spent += expense;
        const double total = storedRounded(spent);
        m_yearTotals[index] = total;
        // The running sum takes the rounded year total, and a year that spent nothing still adds
        // its kilometres. Bought at 10000, resold at 4000, with 1000 spent over 10000 km each
        // year: year 1 gives (1000 + 6000) / 10000 = 0.70, year 2 gives (2000 + 6000) / 20000 =
        // 0.40.
        cumulativeSpent += total;
        cumulativeKilometres += row.kilometres;

        // A year that fails either test keeps the 0 its array was initialised with.
        if (total != 0.0 && row.kilometres != 0.0)
            m_costPerKilometre[index] = storedRounded(total / row.kilometres);
        // The test is on the year's own total and on the first year's kilometres; negative
        // kilometres typed elsewhere can still bring the cumulative ones to 0.
        if (total != 0.0 && firstKilometres != 0.0 && cumulativeKilometres != 0.0)
            m_costWithDepreciation[index] = storedRounded(
                (cumulativeSpent + m_purchasePrice - m_resalePrice) / cumulativeKilometres);
    }
}

std::optional<double> RecapCosts::averageConsumption() const {
    if (m_totalKilometres == 0.0)
        return std::nullopt;
    // 60 litres over 1000 km give 0.06 x 100 = 6.
    return m_totalFuelLitres / m_totalKilometres * 100.0;
}

double RecapCosts::overallCostPerKilometre() const {
    return m_totalKilometres == 0.0 ? 0.0 : m_totalSpent / m_totalKilometres;
}

double RecapCosts::overallCostWithDepreciation() const {
    return m_totalKilometres == 0.0
               ? 0.0
               : (m_totalSpent + m_purchasePrice - m_resalePrice) / m_totalKilometres;
}
