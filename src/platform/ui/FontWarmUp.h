// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the application starts
// and connects to the display, so that the first window measuring or drawing text finds it
// read instead of reading it then (several milliseconds of a start). Made in main before the
// QApplication, it waits for its thread when the program ends.
class FontWarmUp {
public:
    FontWarmUp();

private:
    std::jthread m_thread;
};
