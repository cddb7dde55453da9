// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and prints the milliseconds from its start to its first mapped top-level
// window on the X display, then ends it.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    bool mapped = false;
    bool ended = false;
    while (!mapped) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                mapped = true;
        }
        if (mapped)
            break;
        // A program that ends (cannot start, crashes) is told at once, not after the wait.
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "map_timer: %s ended without a window\n", argv[1]);
            ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
            std::fprintf(stderr, "map_timer: no window within 10 s\n");
            break;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval limit{0, 50000};
        select(fd + 1, &readable, nullptr, nullptr, &limit);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!mapped)
        return 1;
    std::printf("%.2f\n", std::chrono::duration<double, std::milli>(elapsed).count());
    return 0;
}
