// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/regional/Money.h"

#include <QtGlobal>

// The values the resale screen's handlers and the calculation share; they live for the whole
// run, so a second visit to the screen starts with those of the first.
struct ResaleWorkingValues {
    double KmTotal = 0.0;
    regional::Money PrixArgus;
    qint16 KmParMois = 0;
    qint16 ClassePuissance = 0;
    bool ChoixMois1 = false;
    bool ChoixAnnee1 = false;
    bool ChoixMois2 = false;
    bool ChoixAnnee2 = false;
    double NombreMois = 0.0;
    double KmMoyen = 0.0;
    double Coeff = 0.0;
    regional::Money PlusValue;
    regional::Money PrixRevente;
};

// The working values of this run.
ResaleWorkingValues& resaleWorkingValues();

// Back to the values of a fresh start; only tests need it, as nothing in a run clears them.
void resetResaleWorkingValues();
