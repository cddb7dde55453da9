#pragma once

// Registers every screen of the main program under its name; used by main and by the tests.
void registerScreens();
