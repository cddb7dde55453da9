// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace regional {

// A fixed-point amount: a signed 64-bit count of ten-thousandths, as the currency type of old.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromTenThousandths(std::int64_t count) { return Money(count); }
    // The nearest ten-thousandth, a tie going to the even digit; nothing when out of range or NaN.
    static std::optional<Money> fromDouble(double value);

    constexpr std::int64_t tenThousandths() const { return m_count; }
    double toDouble() const { return static_cast<double>(m_count) / 10000.0; }

    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;
    // The exact product rounded to four decimals, a tie going to the even digit.
    std::optional<Money> times(Money other) const;

    // Decimal comma, no grouping, only the decimals needed: "2250", "6337,5", "-0,45".
    QString plainText() const;

    friend constexpr bool operator==(Money, Money) = default;

private:
    constexpr explicit Money(std::int64_t count) : m_count(count) {}
    std::int64_t m_count = 0;
};

} // namespace regional
