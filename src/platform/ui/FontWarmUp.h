// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <future>
#include <thread>

// Reads the system's font configuration on a thread of its own while the application starts
// and connects to the display, so that a first window measuring text before it shows (a menu
// bar sizing its window) finds it read instead of reading it then (several milliseconds of a
// start). Made in main before the QApplication, it waits for its thread when the program ends.
// Worth it only for such a window: the two cores the start is measured on do not run two busy
// threads at full speed, so the thread slows the start beside it almost as much as the work it
// takes away.
class FontWarmUp {
public:
    FontWarmUp();

    // Waits until the configuration is read. Called before the first text is measured: the
    // toolkit would otherwise read the whole configuration a second time beside the thread
    // when the thread is late, as it is on a loaded machine.
    void waitUntilRead() const;

private:
    std::shared_future<void> m_read;
    std::jthread m_thread;
};
