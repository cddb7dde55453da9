// SPDX-License-Identifier: GPL-3.0-or-later

#include "bresvane/RegisterScreens.h"

#include "entry/Form2.h"
#include "entry/Form3.h"
#include "platform/ui/Screens.h"
#include "program/FileEntries.h"
#include "program/ScreenNames.h"
#include "recap/Form4.h"
#include "recap/Form5.h"
#include "recap/Form9.h"
#include "resale/Form10.h"
#include "resale/Form6.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "workbook/MenuFileEntries.h"

// Hands over factories and builds no window itself: each lambda runs its new only when called, and
// every call makes another object. main therefore calls this before it shows Form7, which it asks
// for by the name given here.
void registerScreens() {
    Screens::registerScreen(screen::Form1, [] { return new Form1; });
    Screens::registerScreen(screen::Form2, [] { return new Form2; });
    Screens::registerScreen(screen::Form3, [] { return new Form3; });
    Screens::registerScreen(screen::Form4, [] { return new Form4; });
    Screens::registerScreen(screen::Form5, [] { return new Form5; });
    Screens::registerScreen(screen::Form6, [] { return new Form6; });
    Screens::registerScreen(screen::Form7, [] { return new Form7; });
    Screens::registerScreen(screen::Form9, [] { return new Form9; });
    Screens::registerScreen(screen::Form10, [] { return new Form10; });
    FileEntries::registerFactory(
        [](QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine) -> FileEntries* {
            // The list is the lambda's own parameter, so it can be moved on; it holds pointers,
            // and the widgets themselves are not copied.
            return new MenuFileEntries(menu, std::move(workbookEntries), pathLine);
        });
}
