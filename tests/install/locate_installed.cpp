// SPDX-License-Identifier: GPL-3.0-or-later

// Copied beside the installed programs and run from another working folder: prints what
// bresvane's own lookups find from there, the template that "Nouveau fichier" copies and the
// program that "Calculette Euro" starts, one "name=path" a line.
#include "program/CalculatorLauncher.h"
#include "support/FakeServices.h"
#include "workbook/TemplateLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    FakeServices services;
    startCalculator();
    QTextStream out(stdout);
    out << "template="
        << TemplateLocator(QDir::currentPath(), QCoreApplication::applicationDirPath()).locate()
        << "\ncalculator=" << services.startedPrograms.value(0)
        << "\nmessages=" << services.messageTexts().join(QLatin1Char('|')) << "\n";
    return 0;
}
