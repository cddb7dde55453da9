// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPicture;
class QSize;
class QWidget;

// Printing lives in a module of its own, which the program loads with its first print: Qt's
// print support is a large library, and linked into the programs it was loaded and relocated
// at every start, before the first window could come up.
namespace printmodule {

// The module's one entry point, as the module exports it and the services look it up: shows
// the print dialog over `parent` and prints the painting, recorded at `size` in pixels, fitted
// to the page of the chosen printer; false when cancelled or when printing failed.
using PrintPicture = bool (*)(const QPicture& picture, const QSize& size, QWidget* parent);
inline constexpr char kPrintPicture[] = "printPictureOnPrinter";

} // namespace printmodule
