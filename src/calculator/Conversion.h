// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculator/CalculatorFailure.h"
#include "calculator/Rate.h"

#include <QString>

#include <optional>

// What the conversion display shows for one tick, and the failure to report if any.
struct ConversionResult {
    QString text;
    std::optional<Failure> failure;
    // What the failure came from (the rate, or the display and the rate), so that a failure
    // that recurs at every tick can be told apart from a new one.
    QString cause;
};

// Converts the calculator's display at the rate: euros to the currency, or back when reversed.
// A negative display is not converted and shows "0,"; a failure shows a zero amount, "0".
ConversionResult convertReadout(const QString& readout, const Rate& rate, bool reverse);
