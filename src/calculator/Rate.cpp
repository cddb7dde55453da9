// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/Rate.h"

#include "platform/regional/RegionalText.h"

#include <array>
#include <charconv>

Rate Rate::number(double value) {
    Rate rate;
    rate.m_value = value;
    return rate;
}

Rate Rate::typed(QString text) {
    Rate rate;
    rate.m_value = std::move(text);
    return rate;
}

Rate Rate::unreadableLine(QString line) {
    Rate rate;
    rate.m_value = UnreadableLine{std::move(line)};
    return rate;
}

std::optional<double> Rate::value() const {
    if (const auto* number = std::get_if<double>(&m_value))
        return *number;
    if (const auto* typed = std::get_if<QString>(&m_value))
        return regional::readNumber(*typed);
    return 0.0; // unknown, or an unreadable line
}

QString Rate::text() const {
    if (const auto* number = std::get_if<double>(&m_value))
        return regional::plainText(*number);
    if (const auto* typed = std::get_if<QString>(&m_value))
        return *typed;
    return QString();
}

QString Rate::fileText() const {
    if (const auto* unreadable = std::get_if<UnreadableLine>(&m_value))
        return unreadable->line;
    if (const auto* number = std::get_if<double>(&m_value)) {
        // The plain form keeps 15 digits; a rate read from the file with more must still be
        // written back unchanged in value, so then the shortest exact form is written.
        QString text = regional::plainText(*number).replace(QLatin1Char(','), QLatin1Char('.'));
        if (regional::readNumber(text, QLatin1Char('.')) == *number)
            return text;
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number);
        return QString::fromLatin1(buffer.data(), result.ptr - buffer.data()).toUpper();
    }
    QString text = this->text();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}
