#include "support/ProgramWindowTest.h"

#include "support/ProgramReset.h"

void ProgramWindowTest::init() {
    WindowTest::init();
    resetProgram();
}
