/*
 * Locates the calculator program and starts it, turning either failure into one warning box and a
 * false result.
 */
#include "shell/CalculatorLauncher.h"

#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Services.h"

#include <QString>

bool startCalculator(const ProgramLocator& locator) {
    const QString path = locator.locate(QStringLiteral("mirandol"));
    // With an empty path the short circuit skips startProgram, and the same warning is shown.
    if (path.isEmpty() || !Services::instance().startProgram(path)) {
        Services::instance().showMessage(QStringLiteral("Impossible de lancer la calculette."),
                                         QStringLiteral("ATTENTION"), MessageButtons::Ok,
                                         MessageIcon::Warning);
        return false;
    }
    return true;
}

bool startCalculator() {
    return startCalculator(ProgramLocator::forThisProcess());
}
