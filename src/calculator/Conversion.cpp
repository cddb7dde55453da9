// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/Conversion.h"

#include "platform/regional/Money.h"
#include "platform/regional/RegionalText.h"

namespace {

ConversionResult failed(Failure failure, QString cause) {
    return {QStringLiteral("0"), failure, std::move(cause)};
}

bool hasDigit(const QString& text) {
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

} // namespace

ConversionResult convertReadout(const QString& readout, const Rate& rate, bool reverse) {
    // Tested before any parsing, so a lone minus sign gives "0," and no failure.
    if (readout.startsWith(QLatin1Char('-')))
        return {QStringLiteral("0,"), std::nullopt, QString()};
    // A failure of the rate alone names only the rate, so typing more digits does not make it look
    // like a new one.
    const QString rateCause = QStringLiteral("rate ") + rate.text();
    const QString bothCause = QStringLiteral("display ") + readout + QLatin1Char(' ') + rateCause;
    const auto amount = regional::readNumber(readout);
    if (!amount) // digits that do not read hold more than a double can
        return failed(hasDigit(readout) ? Failure::Overflow : Failure::TypeMismatch, bothCause);
    const auto factor = rate.value();
    if (!factor)
        return failed(Failure::TypeMismatch, rateCause);
    // An unknown rate counts as 0: multiplying by it merely gives a zero amount, but converting
    // back would divide by it.
    if (reverse && *factor == 0.0)
        return failed(Failure::DivisionByZero, rateCause);
    // At a rate of 2, "10," becomes 20, or 5 when reversed.
    const auto money = regional::Money::fromDouble(reverse ? *amount / *factor : *amount * *factor);
    if (!money)
        return failed(Failure::Overflow, bothCause);
    return {money->plainText(), std::nullopt, QString()};
}
