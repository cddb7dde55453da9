// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "program/VehicleTable.h"

#include <QString>

#include <array>

// What the main program holds for the whole run, whichever window is loaded. Windows are
// unloaded and built afresh on every visit; these values are not.

// Full path of the workbook in use, as the file dialog returned it; empty when none.
extern QString FichierEnCours;
// "1" once a workbook is in use, else empty; the menu restores its look from it.
extern QString FichierOuvert;
// The program-wide line break, carriage return then line feed, set when the start-up window
// loads; multi-line texts are assembled from lines joined with it.
extern QString SautDeLigne;
// 1 once the user has changed an entry box of the identification screen since its last
// "&Suivant   >>"; it outlives the screen, so a change left by "S&ommaire" is asked about later.
extern int Modifie;

// What the last recap hands to the graph. Year r (1 to 15) is at index r - 1.
extern QString MarqueVehicule;
extern QString ImmatriculationVehicule;
extern std::array<QString, vehicletable::yearCount> AnneeLigne;
extern std::array<double, vehicletable::yearCount> PrixKm;      // rounded to two decimals
extern std::array<double, vehicletable::yearCount> PrixKmAmort; // rounded to two decimals

// Puts every program-wide value back to what it is when the program starts.
void resetProgramValues();
