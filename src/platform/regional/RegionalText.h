// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/regional/Money.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// French text forms of numbers, money and dates, whatever the machine's locale:
// decimal comma, thousands grouped by an ordinary space, the franc sign after an amount.
namespace regional {

// The default conversion of a double: at most 15 significant digits, no grouping, no trailing
// zeros, exponent form ("1E+15", "1,5E-05") when the decimal exponent is 15 or more or below -4.
QString plainText(double value);

// The named format "standard": grouping and exactly two decimals, rounded half away from zero
// on the 15-significant-digit decimal form of the value ("1 234,50", "0,00").
QString standardText(double value);
QString standardText(Money amount);

// The named format "currency": "standard" then " F".
QString currencyText(double value);
QString currencyText(Money amount);

// The named format "long date": "dimanche 13 décembre 2026".
QString longDateText(QDate date);

// Reads an optional "-", digits with optional grouping spaces, an optional separator and
// decimals (a trailing separator is accepted) and an optional exponent ("E+15").
// An empty text, a letter or any other separator does not read.
std::optional<double> readNumber(QStringView text, QChar decimalSeparator = QLatin1Char(','));

// readNumber, then the nearest ten-thousandth; nothing when it does not read or fit.
std::optional<Money> readMoney(QStringView text);

} // namespace regional
