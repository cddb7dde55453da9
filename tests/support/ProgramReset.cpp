// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramReset.h"

#include "bresvane/RegisterScreens.h"
#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QWidget>

#include <memory>

// Empties the set of screens before filling it again, so that what one test registered does not
// carry over to the next.
void resetProgram() {
    resetProgramValues();
    Screens::clear();
    registerScreens();
}

void passStartUpWindow() {
    const std::unique_ptr<QWidget> startUp(Screens::create(screen::Form7));
}
