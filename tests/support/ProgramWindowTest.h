// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/WindowTest.h"

// The base of a window test of the main program: a window test that also starts from the
// program as it starts (program-wide values emptied, every screen registered afresh).
class ProgramWindowTest : public WindowTest {
    Q_OBJECT
protected slots:
    void init();
};
