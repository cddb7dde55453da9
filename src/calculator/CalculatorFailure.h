// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The calculator's failures. The load and the conversion show them as "Erreur numéro N ." with
// the number users of such programs know from the run-time errors of old; the keys show their
// own texts (engineFailureText).
enum class Failure {
    FileNotFound,        // 53
    FileAccess,          // 75: the file is there but cannot be opened
    BadFileNameOrNumber, // 52: reading from a file that failed to open
    InputPastEndOfFile,  // 62
    DivisionByZero,      // 11
    Overflow,            // 6
    TypeMismatch,        // 13: a text that does not read as a number
};

int failureNumber(Failure failure);

// "Erreur numéro 53 ."
QString failureMessage(Failure failure);

// The title of every failure message of the calculator.
QString failureTitle();
