// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and prints the milliseconds from its start to its first mapped top-level
// window on the X display, then ends it.
//   map_timer PROGRAM [ARGS...]
//   map_timer --frames [--list] PROGRAM [ARGS...]
// With --frames it also watches what is drawn on the screen (X damage events) and prints three
// times on one line: the map, the first frame drawn after it, and the complete window, the last
// drawing before the screen has rested for a while. --list also writes every drawing after the
// map to stderr, its time from the map and the box it covered.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long the screen must rest after the last drawing for the window to count as complete: far
// longer than any step a program defers to after its first show, far shorter than a blink.
constexpr auto kQuietSpell = std::chrono::milliseconds(400);
constexpr auto kLongestWait = std::chrono::seconds(10);

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Options {
    bool frames = false;
    bool list = false;
    char** program = nullptr;
};

Options readOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            options.frames = true;
        else if (std::strcmp(argv[i], "--list") == 0)
            options.list = true;
        else
            return {};
    }
    if (i < argc)
        options.program = argv + i;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    if (options.program == nullptr) {
        std::fprintf(stderr, "usage: map_timer [--frames [--list]] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    int damageEvent = 0;
    if (options.frames) {
        int damageError = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
            std::fprintf(stderr, "map_timer: the X server has no damage extension\n");
            return 2;
        }
        // Drawing into any window is drawing into the root's area, which it reports: the watch
        // starts before the program, so no frame of it can come before the watch does.
        XDamageCreate(display, root, XDamageReportRawRectangles);
        // The pointer rests in the screen's far corner, where no window comes: a window that
        // maps under it is drawn again for the pointer, as a key lights up under it.
        XWindowAttributes screen;
        XGetWindowAttributes(display, root, &screen);
        XWarpPointer(display, None, root, 0, 0, 0, 0, screen.width - 1, screen.height - 1);
    }
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(options.program[0], options.program);
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    Clock::time_point mapped{};
    Clock::time_point firstFrame{};
    Clock::time_point lastFrame{};
    bool ended = false;
    const auto waitedEnough = [&] {
        if (mapped == Clock::time_point{})
            return false;
        if (!options.frames)
            return true;
        return lastFrame != Clock::time_point{} && Clock::now() - lastFrame >= kQuietSpell;
    };
    while (!waitedEnough()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const auto now = Clock::now();
            if (event.type == MapNotify && mapped == Clock::time_point{})
                mapped = now;
            if (event.type != damageEvent + XDamageNotify || mapped == Clock::time_point{})
                continue;
            if (firstFrame == Clock::time_point{})
                firstFrame = now;
            lastFrame = now;
            if (options.list) {
                const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
                std::fprintf(stderr, "%8.2f ms after the map: %dx%d at %d,%d\n",
                             millisecondsBetween(mapped, now), drawn.width, drawn.height, drawn.x,
                             drawn.y);
            }
        }
        if (waitedEnough())
            break;
        // A program that ends (cannot start, crashes) is told at once, not after the wait.
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "map_timer: %s ended %s\n", options.program[0],
                         mapped == Clock::time_point{} ? "without a window" : "before it rested");
            ended = true;
            break;
        }
        if (Clock::now() - start > kLongestWait) {
            std::fprintf(stderr, "map_timer: no %s within 10 s\n",
                         mapped == Clock::time_point{} ? "window" : "rest");
            break;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval limit{0, 20000};
        select(fd + 1, &readable, nullptr, nullptr, &limit);
    }
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!waitedEnough())
        return 1;
    if (options.frames) {
        std::printf("%.2f %.2f %.2f\n", millisecondsBetween(start, mapped),
                    millisecondsBetween(start, firstFrame), millisecondsBetween(start, lastFrame));
    } else {
        std::printf("%.2f\n", millisecondsBetween(start, mapped));
    }
    return 0;
}
