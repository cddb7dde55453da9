// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
#include <variant>

// A conversion rate (units of a currency for one euro): unknown, a number read from the rates
// file, or a text as typed in the rate change dialog, decimal comma included.
class Rate {
public:
    Rate() = default;
    static Rate number(double value);
    static Rate typed(QString text);
    // A line of the rates file that does not read as a number, say a rate written there by hand
    // with a comma: unknown to the calculator, but written back as it was, so that quitting
    // does not wipe the user's rate.
    static Rate unreadableLine(QString line);

    // The rate for arithmetic: an unknown rate counts as 0, a typed one is read with the decimal
    // comma; nothing when the typed text does not read.
    std::optional<double> value() const;

    // As shown: a number in its plain form, a typed rate as typed, nothing when unknown.
    QString text() const;

    // As written to the rates file, with a point for the decimal separator; an unreadable line
    // as it was.
    QString fileText() const;

    friend bool operator==(const Rate&, const Rate&) = default;

private:
    struct UnreadableLine {
        QString line;
        friend bool operator==(const UnreadableLine&, const UnreadableLine&) = default;
    };

    std::variant<std::monostate, double, QString, UnreadableLine> m_value;
};
