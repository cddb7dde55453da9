// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/regional/Money.h"

// Where a resale calculation shows its steps, in the order it reaches them; the screen turns
// each value into its label's text.
class ResaleDisplay {
public:
    virtual ~ResaleDisplay() = default;

    virtual void showMonthsOfUse(double months) = 0;
    // The dates give fewer than one month: the user is told, and the months are emptied.
    virtual void reportDateError() = 0;
    virtual void showExpectedKilometres(double kilometres) = 0;
    virtual void showCoefficient(double francsPerKilometre) = 0;
    virtual void showPlusValue(regional::Money amount) = 0;
    virtual void showDeduction(regional::Money amount) = 0;
    virtual void showResalePrice(regional::Money amount) = 0;
    virtual void enableResaleDate() = 0;
    virtual void revealGuideValue() = 0;
};
