#pragma once

#include <QString>

// Full path of the workbook in use, as the file dialog returned it; empty when none.
extern QString FichierEnCours;
// "1" once a workbook is in use, else empty; the menu restores its look from it.
extern QString FichierOuvert;
