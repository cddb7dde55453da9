// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regional/RegionalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace regional {

namespace {

// Turns doubles, Money amounts and dates into French text and reads numbers back. On the way out,
// decimalForm reduces a double to its significant decimal digits; plainText lays these out
// directly, while both standardText overloads split their value into integer and fraction digits
// and share standardFromDecimal, which rounds, groups and signs. On the way in, readNumber
// rewrites the text into the form std::from_chars takes, and readMoney builds on it. No state is
// kept between calls.
constexpr int kSignificantDigits = 15;

// The value's 15 significant digits (trailing zeros kept) and its decimal exponent:
// 1234.5 gives "123450000000000" and 3.
struct DecimalForm {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Lets to_chars do the rounding, then picks its output apart: -0.05 prints as
// "-5.00000000000000e-02" and gives negative, "500000000000000" and -2. The value must be finite:
// "inf" and "nan" carry no exponent, and std::stoi would throw on them.
DecimalForm decimalForm(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer.data(), result.ptr);
    DecimalForm form;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        form.negative = true;
        ++pos;
    }
    const std::size_t ePos = text.find('e');
    for (std::size_t i = pos; i < ePos; ++i) {
        if (text[i] != '.')
            form.digits += text[i];
    }
    form.exponent = std::stoi(text.substr(ePos + 1));
    return form;
}

QString groupThousands(const std::string& integerDigits) {
    QString grouped;
    const int count = static_cast<int>(integerDigits.size());
    for (int i = 0; i < count; ++i) {
        // A space precedes a digit when the digits from it to the end number a multiple of three:
        // "1234567" breaks at i = 1 (6 left) and i = 4 (3 left), giving "1 234 567". Without i >
        // 0, "123" would start with a space.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += QLatin1Char(integerDigits[static_cast<std::size_t>(i)]);
    }
    return grouped;
}

// Adds one to a string of decimal digits, growing it on a carry out of the first digit.
void incrementDigits(std::string& digits) {
    // Trailing nines turn to zeros until a smaller digit absorbs the carry: "1299" becomes "1300",
    // while "999" leaves the loop as "000" and needs the extra 1.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds on the digits of the magnitude, so halves go away from zero for either sign. With "0" and
// "999", kept is "099", the third decimal raises it to "100", and it splits again into "1" and
// "00": "1,00".
QString standardFromDecimal(bool negative, std::string integerPart, std::string fraction) {
    // The fraction may be empty, yet the third decimal is read below; padding keeps that index
    // valid.
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::string kept = integerPart + fraction.substr(0, 2);
    if (fraction[2] >= '5')
        incrementDigits(kept);
    integerPart = kept.substr(0, kept.size() - 2);
    const std::string decimals = kept.substr(kept.size() - 2);
    const auto firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    // Decided after rounding, so that -0.004 gives "0,00" and not "-0,00".
    const bool isZero = integerPart == "0" && decimals == "00";
    QString text = groupThousands(integerPart) + QLatin1Char(',') + QString::fromLatin1(decimals);
    return negative && !isZero ? QLatin1Char('-') + text : text;
}

} // namespace

QString plainText(double value) {
    // Also catches negative zero, which compares equal to 0.0 and so shows no sign.
    if (value == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    DecimalForm form = decimalForm(value);
    while (form.digits.size() > 1 && form.digits.back() == '0')
        form.digits.pop_back();
    const QString sign = form.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(form.digits);
    if (form.exponent >= kSignificantDigits || form.exponent < -4) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += QLatin1Char(',') + digits.mid(1);
        const QString exponent =
            QStringLiteral("%1").arg(std::abs(form.exponent), 2, 10, QLatin1Char('0'));
        return sign + mantissa + QLatin1Char('E') + (form.exponent < 0 ? u'-' : u'+') + exponent;
    }
    // 0.05 has exponent -2 and digits "5": one zero goes after the comma, giving "0,05".
    if (form.exponent < 0)
        return sign + QStringLiteral("0,") + QString(-form.exponent - 1, QLatin1Char('0')) + digits;
    const int integerCount = form.exponent + 1;
    // Puts back the integer zeros stripped above: 1200 is left with "12" and needs four places, so
    // two zeros are added.
    if (digits.size() <= integerCount)
        return sign + digits + QString(integerCount - digits.size(), QLatin1Char('0'));
    return sign + digits.left(integerCount) + QLatin1Char(',') + digits.mid(integerCount);
}

QString standardText(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0,00");
    const DecimalForm form = decimalForm(value);
    std::string integerPart;
    std::string fraction;
    // For 0.05 the fraction becomes "0" followed by the digits, "0500...", which restores the
    // place of the 5.
    if (form.exponent < 0) {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-form.exponent - 1), '0') + form.digits;
    } else {
        const auto integerCount = static_cast<std::size_t>(form.exponent + 1);
        std::string digits = form.digits;
        // An exponent of 15 or more needs more integer places than there are digits; zeros fill
        // them and the fraction is empty.
        if (digits.size() < integerCount)
            digits.resize(integerCount, '0');
        integerPart = digits.substr(0, integerCount);
        fraction = digits.substr(integerCount);
    }
    return standardFromDecimal(form.negative, integerPart, fraction);
}

QString standardText(Money amount) {
    const std::int64_t count = amount.tenThousandths();
    const bool negative = count < 0;
    // Negated as unsigned because the lowest int64 has no positive counterpart and negating it as
    // signed would overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::string integerPart = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    // Leading zeros hold the decimal places: 205 ten-thousandths must be "0205", giving "0,02",
    // not "205", which would give "0,21".
    fraction.insert(0, 4 - fraction.size(), '0');
    return standardFromDecimal(negative, integerPart, fraction);
}

QString currencyText(double value) {
    return standardText(value) + QStringLiteral(" F");
}

QString currencyText(Money amount) {
    return standardText(amount) + QStringLiteral(" F");
}

QString longDateText(QDate date) {
    static constexpr std::array<const char16_t*, 7> weekdays = {
        u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi", u"dimanche"};
    static constexpr std::array<const char16_t*, 12> months = {
        u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
        u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
    if (!date.isValid())
        return QString();
    // Qt numbers weekdays from Monday = 1 and months from 1, hence the - 1 on both indexes. The
    // day is not padded.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromUtf16(weekdays[static_cast<std::size_t>(date.dayOfWeek() - 1)]))
        .arg(date.day())
        .arg(QString::fromUtf16(months[static_cast<std::size_t>(date.month() - 1)]))
        .arg(date.year());
}

std::optional<double> readNumber(QStringView text, QChar decimalSeparator) {
    std::string plain; // the same number in the C form that from_chars reads
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    qsizetype end = n;
    while (end > i && text[end - 1] == u' ')
        --end;
    if (i < end && text[i] == u'-') {
        plain += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype at) { return at < end && text[at] >= u'0' && text[at] <= u'9'; };
    int mantissaDigits = 0;
    // A space is skipped only between two digits, so "1 234" reads but two spaces in a row stop
    // the scan. Group sizes are not checked: "12 34" reads as 1234.
    auto isGroupSpace = [&](qsizetype at) {
        return at < end && text[at] == u' ' && mantissaDigits > 0 && isDigit(at + 1);
    };
    while (isDigit(i) || isGroupSpace(i)) {
        if (text[i] != u' ') {
            plain += static_cast<char>(text[i].unicode());
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < end && text[i] == decimalSeparator) {
        if (mantissaDigits == 0)
            plain += '0';
        plain += '.';
        ++i;
        while (isDigit(i)) {
            plain += static_cast<char>(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    // Refuses "", "-" and "," alone, and an exponent without a mantissa.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            plain += static_cast<char>(text[i++].unicode());
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            plain += static_cast<char>(text[i++].unicode());
    }
    // Whatever the scan could not take, such as a letter or a second separator, rejects the whole
    // text.
    if (i != end)
        return std::nullopt;
    if (plain.back() == '.')
        plain.pop_back();
    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number beyond a double's range, such as "1E999", is reported by ec and does not read.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Money> readMoney(QStringView text) {
    const auto value = readNumber(text);
    if (!value)
        return std::nullopt;
    return Money::fromDouble(*value);
}

} // namespace regional
