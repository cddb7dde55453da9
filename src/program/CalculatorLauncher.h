#pragma once

#include <QString>

class ProgramLocator;

// Starts the calculator program "mirandol", one more instance at each call, from beside this
// program or from the search path. When it cannot be started the user is told so.
namespace calculatorlauncher {
inline const QString failureMessage = QStringLiteral("Impossible de lancer la calculette.");
}

bool startCalculator(const ProgramLocator& locator);
bool startCalculator();
