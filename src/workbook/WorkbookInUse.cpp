/*
 * Program-wide workbook state, empty at start and written by the menu's file entries.
 */
#include "workbook/WorkbookInUse.h"

QString FichierEnCours;
QString FichierOuvert;
