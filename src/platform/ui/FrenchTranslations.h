// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

// Loads Qt's own French texts, so that standard buttons read "Oui", "Non", "Annuler" and the
// file and print dialogs speak French. Returns false when the translation files are missing.
bool installFrenchTranslations(QCoreApplication& application);
