#include "support/ProgramReset.h"

#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"
#include "program/RegisterScreens.h"

void resetProgram() {
    resetProgramValues();
    Screens::clear();
    registerScreens();
}
