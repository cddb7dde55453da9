// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/CalculatorLauncher.h"

#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Services.h"

#include <QString>

bool startCalculator(const ProgramLocator& locator) {
    const QString path = locator.locate(QStringLiteral("mirandol"));
    if (path.isEmpty() || !Services::instance().startProgram(path)) {
        // Told like the program's other "ATTENTION" messages: one OK button, no icon.
        Services::tell(QStringLiteral("Impossible de lancer la calculette."),
                       QStringLiteral("ATTENTION"));
        return false;
    }
    return true;
}

bool startCalculator() {
    return startCalculator(ProgramLocator::forThisProcess());
}
