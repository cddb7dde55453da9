// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramWindowTest.h"

#include "support/ProgramReset.h"

// Runs before each test function, with the base set-up first.
void ProgramWindowTest::init() {
    WindowTest::init();
    resetProgram();
}
