// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramReset.h"

#include "bresvane/RegisterScreens.h"
#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"

void resetProgram() {
    resetProgramValues();
    Screens::clear();
    registerScreens();
}
