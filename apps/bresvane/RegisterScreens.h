// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Registers every screen of the main program under its name, and the menu's file entries;
// used by main and by the tests.
void registerScreens();
