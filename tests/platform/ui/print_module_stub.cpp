// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for the printing module, for the tests of how the services load it: no dialog, no
// printing. Built as a module of this build, whose entry point says it printed, and as one of
// another build, whose entry point the services must never reach.

#include "platform/ui/PrintModule.h"

#include <QtGlobal>

#include <cstdlib>

extern "C" {
Q_DECL_EXPORT extern const char printModuleBuild[];
const char printModuleBuild[] = PRINT_MODULE_BUILD;
}

extern "C" Q_DECL_EXPORT bool printPictureOnPrinter(const QPicture&, const QSize&, QWidget*) {
#ifdef OTHER_BUILD
    std::abort();
#else
    return true;
#endif
}
