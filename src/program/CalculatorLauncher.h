// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class ProgramLocator;

// Starts the calculator program "mirandol", one more instance at each call, from beside this
// program or from the search path. When it cannot be started the user is told so.
bool startCalculator(const ProgramLocator& locator);
bool startCalculator();
