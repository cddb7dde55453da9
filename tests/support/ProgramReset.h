// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Puts the main program back as it starts, for the next test: program-wide values emptied,
// every screen registered afresh.
void resetProgram();
