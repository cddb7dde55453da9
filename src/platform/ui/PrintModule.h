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

// The build the module comes from, a text it exports under this name as data, so that it is
// read without calling into the module: a module left by another version, or built against
// another Qt, takes other arguments than the program passes.
inline constexpr char kBuild[] = "printModuleBuild";

} // namespace printmodule
