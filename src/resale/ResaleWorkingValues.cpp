#include "resale/ResaleWorkingValues.h"

ResaleWorkingValues& resaleWorkingValues() {
    static ResaleWorkingValues values;
    return values;
}

void resetResaleWorkingValues() {
    resaleWorkingValues() = ResaleWorkingValues{};
}
