// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

// A currency the calculator converts the euro into.
enum class Currency { Franc, Dollar, Mark };

// In the order of their lines in the rates file.
inline constexpr std::array<Currency, 3> kCurrencies = {Currency::Franc, Currency::Dollar,
                                                        Currency::Mark};

// The currency's place in the rates file and in whatever is kept per currency.
constexpr std::size_t currencyIndex(Currency currency) {
    return static_cast<std::size_t>(currency);
}
