// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/ProgramValues.h"

// Defines the values that outlive the windows and resets them together; a value added here also
// needs its line in resetProgramValues(), or it would carry over from one run of the values to the
// next.
QString FichierEnCours;
QString FichierOuvert;
QString SautDeLigne;
int Modifie = 0;
QString MarqueVehicule;
QString ImmatriculationVehicule;
std::array<QString, vehicletable::yearCount> AnneeLigne;
std::array<double, vehicletable::yearCount> PrixKm{};
std::array<double, vehicletable::yearCount> PrixKmAmort{};

void resetProgramValues() {
    FichierEnCours.clear();
    FichierOuvert.clear();
    SautDeLigne.clear();
    Modifie = 0;
    MarqueVehicule.clear();
    ImmatriculationVehicule.clear();
    AnneeLigne.fill(QString());
    PrixKm.fill(0.0);
    PrixKmAmort.fill(0.0);
}
