// SPDX-License-Identifier: GPL-3.0-or-later

// Takes a program's AppStream screenshot under an X server (Xvfb at release time): starts the
// program, waits for its first window, presses Return in it as often as asked (the about box's
// default button leads to the main menu), waits until the window on show stops changing, and
// saves its image as PNG.
//   window_shot OUT.png RETURNS PROGRAM [ARGS...]
// Qt's headers first: Xlib's macros (Status, None, Bool) break them.
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The next top-level window mapped on the display, or None after ten seconds.
Window nextMappedWindow(Display* display) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval limit{1, 0};
        select(fd + 1, &readable, nullptr, nullptr, &limit);
    }
    return None;
}

QImage grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return {};
    XImage* shot =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    const Visual* visual = attributes.visual;
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<int>(((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
    };
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.setPixel(x, y,
                           qRgb(channel(pixel, visual->red_mask),
                                channel(pixel, visual->green_mask),
                                channel(pixel, visual->blue_mask)));
        }
    }
    XDestroyImage(shot);
    return image;
}

// The window's image once two grabs a moment apart are alike: the program has drawn it.
QImage settledImage(Display* display, Window window) {
    QImage previous;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::this_thread::sleep_for(300ms);
        QImage current = grab(display, window);
        if (!current.isNull() && current == previous)
            return current;
        previous = current;
    }
    return previous;
}

void pressReturn(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        XSendEvent(display, window, True, KeyPressMask | KeyReleaseMask, &event);
    }
    XFlush(display);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_shot OUT.png RETURNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int returns = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_shot: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // The pointer out of the way: a menu label under it would be drawn highlighted.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
    XSync(display, False);

    const pid_t child = fork();
    if (child == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }
    Window window = nextMappedWindow(display);
    for (int i = 0; i < returns && window != None; ++i) {
        settledImage(display, window);
        pressReturn(display, window);
        window = nextMappedWindow(display);
    }
    QImage image;
    if (window != None)
        image = settledImage(display, window);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (image.isNull()) {
        std::fprintf(stderr, "window_shot: %s showed no window\n", argv[3]);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "window_shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
