#pragma once

#include "calculator/Rate.h"

#include <QString>

// The calculator's program-wide values: they live for the whole run, also while its window is
// closed during the rate change dialog.

extern Rate TauxFranc;  // francs for one euro
extern Rate TauxDollar; // dollars for one euro
extern Rate TauxMark;   // marks for one euro
extern bool TauxLus;    // the rates file has been read in this run
// The rate the rate change dialog edits (1 franc, 2 dollar, 3 mark) and its name there.
extern int DeviseAChanger;
extern QString NomDevise;
// The calculator window's currency (1 franc, 2 dollar, 3 mark; 0 before the first load);
// the window keeps it while it is closed.
extern qint16 Devise;

// The rate of a currency by its number: 1 TauxFranc, 2 TauxDollar, 3 TauxMark.
Rate& rateOfCurrency(int currency);
