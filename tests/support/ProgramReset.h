// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Puts the main program back as it starts, for the next test: program-wide values emptied,
// every screen registered afresh.
void resetProgram();

// Loads and unloads the start-up window, as every run begins, for tests that start past it: what
// it sets for the whole run (the program-wide line break) is then set.
void passStartUpWindow();
