// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// When the desktop ends the program (SIGTERM at logout or shutdown, SIGHUP when its terminal
// goes, SIGINT), `end` runs on the event loop, as if the user had left the program: what the
// program does at its end then runs too, instead of the process vanishing mid-way.
void endOnTerminationSignals(std::function<void()> end);
