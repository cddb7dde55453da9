// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/CalculatorFailure.h"

// Turns a failure into the number and text shown to the user: failureMessage puts failureNumber's
// result into its sentence, so Overflow reads "Erreur numéro 6 .". TypeMismatch leaves the switch
// and gets 13.
int failureNumber(Failure failure) {
    switch (failure) {
    case Failure::FileNotFound:
        return 53;
    case Failure::FileAccess:
        return 75;
    case Failure::BadFileNameOrNumber:
        return 52;
    case Failure::InputPastEndOfFile:
        return 62;
    case Failure::DivisionByZero:
        return 11;
    case Failure::Overflow:
        return 6;
    case Failure::TypeMismatch:
        break;
    }
    return 13;
}

QString failureMessage(Failure failure) {
    return QStringLiteral("Erreur numéro %1 .").arg(failureNumber(failure));
}

QString failureTitle() {
    return QStringLiteral("Erreur");
}
