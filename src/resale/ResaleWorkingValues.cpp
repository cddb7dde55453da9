// SPDX-License-Identifier: GPL-3.0-or-later

#include "resale/ResaleWorkingValues.h"

ResaleWorkingValues& resaleWorkingValues() {
    static ResaleWorkingValues values;
    return values;
}

void resetResaleWorkingValues() {
    // Assigns over the one shared object, so references already held see the reset values.
    resaleWorkingValues() = ResaleWorkingValues{};
}
