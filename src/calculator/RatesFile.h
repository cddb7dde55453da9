// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculator/CalculatorFailure.h"
#include "calculator/Currency.h"
#include "calculator/Rate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The three rates of the file in their order (francs, dollars, marks for one euro, as
// kCurrencies): a rate whose line the file lacks is missing and keeps its earlier value.
struct RatesReading {
    std::array<std::optional<Rate>, 3> rates;
    QList<Failure> failures; // in the order they happened, one per failed step
};

// Reads "Change.txt": one rate a line, a point as decimal separator, an empty line for an
// unknown rate. A line that does not read is a failure and is kept as it was for the writing.
RatesReading readRatesFile(const QString& path);

// The file's bytes: each rate with a point, each line ended by CR LF.
QByteArray ratesFileContent(const std::array<Rate, 3>& rates);

// Replaces the file atomically, so that a crash never leaves a truncated rates file.
bool writeRatesFile(const QString& path, const std::array<Rate, 3>& rates);
