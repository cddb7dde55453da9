// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Read end, then write end. It is global because a signal handler receives nothing but the signal
// number; -1 means that no pipe exists yet.
int wakeUp[2] = {-1, -1};

// A signal handler may do almost nothing: it wakes the event loop through a pipe.
void onSignal(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

} // namespace

void endOnTerminationSignals(std::function<void()> end) {
    // Non-blocking, so that the handler cannot stall on a full pipe and the loop emptying it
    // stops.
    if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        char byte = 0;
        // Several signals may have queued up: emptying the pipe turns them into one call of `end`.
        while (::read(wakeUp[0], &byte, 1) > 0) {
        }
        end();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}
