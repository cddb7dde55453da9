// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculator/Currency.h"
#include "calculator/Rate.h"

#include <QString>

// The calculator's program-wide values: they live for the whole run, also while its window is
// closed during the rate change dialog.

extern Rate TauxFranc;  // francs for one euro
extern Rate TauxDollar; // dollars for one euro
extern Rate TauxMark;   // marks for one euro
extern bool TauxLus;    // the rates file has been read in this run
// The rate the rate change dialog edits and the currency's name shown there.
extern Currency DeviseAChanger;
extern QString NomDevise;
// The calculator window's currency; the window keeps it while it is closed. The calculator
// starts on the franc.
extern Currency Devise;

// TauxFranc, TauxDollar or TauxMark.
Rate& rateOfCurrency(Currency currency);

// Back to the values of a fresh start; only tests need it, as nothing in a run clears them.
void resetCalculatorValues();
