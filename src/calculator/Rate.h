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

    // The rate for arithmetic: an empty rate counts as 0, a typed one is read with the decimal
    // comma; nothing when the typed text does not read.
    std::optional<double> value() const;

    // As shown: a number in its plain form, a typed rate as typed, nothing when empty.
    QString text() const;

    // As written to the rates file, with a point for the decimal separator.
    QString fileText() const;

    friend bool operator==(const Rate&, const Rate&) = default;

private:
    std::variant<std::monostate, double, QString> m_value;
};
