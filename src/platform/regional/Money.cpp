// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regional/Money.h"

#include <cmath>
#include <limits>

namespace regional {

namespace {

constexpr std::int64_t kScale = 10000;
__extension__ typedef __int128 Int128; // wide enough for the product of two amounts

// Rounds numerator / kScale to the nearest integer, a tie going to the even one.
Int128 divideByScaleToEven(Int128 numerator) {
    Int128 quotient = numerator / kScale;
    Int128 remainder = numerator % kScale;
    if (remainder < 0) {
        remainder += kScale;
        quotient -= 1;
    }
    if (remainder * 2 > kScale || (remainder * 2 == kScale && (quotient & 1) != 0))
        quotient += 1;
    return quotient;
}

std::optional<Money> checked(Int128 count) {
    if (count > std::numeric_limits<std::int64_t>::max() ||
        count < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Money::fromTenThousandths(static_cast<std::int64_t>(count));
}

} // namespace

std::optional<Money> Money::fromDouble(double value) {
    const double scaled = std::nearbyint(value * kScale); // default rounding: ties to even
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(scaled) || scaled >= limit || scaled < -limit)
        return std::nullopt;
    return Money(static_cast<std::int64_t>(scaled));
}

std::optional<Money> Money::plus(Money other) const {
    return checked(static_cast<Int128>(m_count) + other.m_count);
}

std::optional<Money> Money::minus(Money other) const {
    return checked(static_cast<Int128>(m_count) - other.m_count);
}

std::optional<Money> Money::times(Money other) const {
    const Int128 product = static_cast<Int128>(m_count) * other.m_count;
    return checked(divideByScaleToEven(product));
}

QString Money::plainText() const {
    const bool negative = m_count < 0;
    // Work on the magnitude as unsigned so that the most negative amount does not overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(m_count) : static_cast<std::uint64_t>(m_count);
    QString text = QString::number(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace regional
