// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/CalculatorEngine.h"

#include "platform/regional/RegionalText.h"

#include <cmath>

namespace {

const QString kMinus = QStringLiteral("-");

QString textOf(const std::variant<double, QString>& value) {
    if (const auto* number = std::get_if<double>(&value))
        return regional::plainText(*number);
    return std::get<QString>(value);
}

// A display text always reads unless it is a lone minus sign; one with digits that does not
// read holds more than a double can.
Failure readingFailure(const QString& text) {
    for (const QChar c : text) {
        if (c.isDigit())
            return Failure::Overflow;
    }
    return Failure::TypeMismatch;
}

// The failure counts only when number is empty; a reading that succeeded still carries the default
// TypeMismatch.
struct Reading {
    std::optional<double> number;
    Failure failure = Failure::TypeMismatch;
};

// A computed result passes through as it is; only a display text has to be parsed, and only that
// can fail.
Reading numberOf(const std::variant<double, QString>& value) {
    if (const auto* number = std::get_if<double>(&value))
        return {*number};
    const QString& text = std::get<QString>(value);
    const auto number = regional::readNumber(text, CalculatorEngine::kSeparator);
    if (!number)
        return {std::nullopt, readingFailure(text)};
    return {number};
}

} // namespace

QString inputStateText(InputState state) {
    switch (state) {
    case InputState::None:
        return QStringLiteral("NONE");
    case InputState::Nums:
        return QStringLiteral("NUMS");
    case InputState::Ops:
        return QStringLiteral("OPS");
    case InputState::Neg:
        return QStringLiteral("NEG");
    case InputState::Ce:
        break;
    }
    return QStringLiteral("CE");
}

QString engineFailureText(Failure failure) {
    switch (failure) {
    case Failure::DivisionByZero:
        return QStringLiteral("Division par zero?");
    case Failure::TypeMismatch:
        return QStringLiteral("Opération impossible : le signe - n'est suivi d'aucun nombre.");
    case Failure::Overflow:
        return QStringLiteral("Dépassement de capacité : le nombre est trop grand.");
    default: // the keys touch no file
        return failureMessage(failure);
    }
}

void CalculatorEngine::pressDigit(QChar digit) {
    // After anything but a digit or the separator, the next digit starts a new number. The bare
    // separator put here gives the integer digits something to stand in front of.
    if (m_InputState != InputState::Nums) {
        m_display = QString(kSeparator);
        m_PointEntered = false;
    }
    if (m_PointEntered) {
        m_display += digit;
    } else {
        // The display keeps its separator at the end while the integer part is typed, so a digit
        // goes in before it: "12," and 3 give "123,".
        const qsizetype separator = m_display.indexOf(kSeparator);
        m_display =
            m_display.left(separator < 0 ? m_display.size() : separator) + digit + kSeparator;
    }
    // The lone minus was wiped with the old display and is put back before the first digit, as in
    // "-5,". The state then turns to Nums, so it is added only once.
    if (m_InputState == InputState::Neg)
        m_display.prepend(kMinus);
    m_InputState = InputState::Nums;
}

// Within a number the display already holds its separator, so the flag alone changes: from then on
// pressDigit appends, and "12," and 5 give "12,5".
void CalculatorEngine::pressSeparator() {
    if (m_InputState == InputState::Neg)
        m_display = QStringLiteral("-0") + kSeparator;
    else if (m_InputState != InputState::Nums)
        m_display = QStringLiteral("0") + kSeparator;
    m_PointEntered = true;
    m_InputState = InputState::Nums;
}

// An operation is carried out when the next operator key arrives, not when its own key is pressed.
// For 2 + 3 =, "+" stores "2," and becomes pending, then "=" finds a second operand, adds, shows 5
// and becomes pending itself.
std::optional<Failure> CalculatorEngine::pressOperator(const QString& caption) {
    std::optional<Failure> failure;
    m_ReadoutCopy = m_display;
    // Only a typed number counts as an operand, so pressing operator keys in a row replaces the
    // pending one without calculating.
    if (m_InputState == InputState::Nums)
        ++m_OperandCount;
    switch (m_OperandCount) {
    case 0:
        if (caption == kMinus && m_InputState != InputState::Neg) {
            m_display.prepend(kMinus);
            m_InputState = InputState::Neg;
        }
        break;
    case 1:
        m_Accumulator = m_display;
        // A minus right after an operator key starts a negative operand; after a number or
        // after "=" it subtracts.
        if (caption == kMinus && m_InputState != InputState::Nums &&
            m_PendingOperator != QStringLiteral("=")) {
            m_display = kMinus;
            m_InputState = InputState::Neg;
        }
        break;
    default:
        m_Operand = m_ReadoutCopy;
        failure = carryOutPendingOperation();
        // A refused operation leaves the accumulator alone, so this shows the first operand again;
        // otherwise it shows the result.
        m_display = textOf(m_Accumulator);
        // The result is the first operand of what follows, which lets 2 + 3 + 4 = run on without
        // "=" in between.
        m_OperandCount = 1;
        break;
    }
    // A minus that opens a negative operand must not replace the pending operator: in 2 X - 3 =
    // the "X" stays pending and the result is -6.
    if (m_InputState != InputState::Neg) {
        m_InputState = InputState::Ops;
        m_PendingOperator = caption;
    }
    return failure;
}

// The accumulator is written only once nothing can fail any more; pressOperator relies on this to
// show the first operand after a failure.
std::optional<Failure> CalculatorEngine::carryOutPendingOperation() {
    const Reading operand = numberOf(m_Operand);
    if (!operand.number)
        return operand.failure;
    // A number typed after "=" begins a new calculation, so it replaces the old result, which is
    // not even read.
    if (m_PendingOperator == QStringLiteral("=")) {
        m_Accumulator = *operand.number;
        return std::nullopt;
    }
    const Reading accumulator = numberOf(m_Accumulator);
    if (!accumulator.number)
        return accumulator.failure;
    const double a = *accumulator.number;
    const double b = *operand.number;
    double result = a;
    if (m_PendingOperator == QStringLiteral("+")) {
        result = a + b;
    } else if (m_PendingOperator == kMinus) {
        result = a - b;
    } else if (m_PendingOperator == QStringLiteral("X")) {
        result = a * b;
    } else if (m_PendingOperator == QStringLiteral("/")) {
        // Negative zero compares equal to 0.0, so a divisor of "-0," is refused too.
        if (b == 0.0)
            return Failure::DivisionByZero;
        result = a / b;
    }
    if (!std::isfinite(result))
        return Failure::Overflow;
    m_Accumulator = result;
    return std::nullopt;
}

void CalculatorEngine::fullClear() {
    m_display = QStringLiteral("0") + kSeparator;
    m_Accumulator = 0.0;
    m_Operand = 0.0;
    reset();
}

// The operand count and the pending operator stay, so 2 + 3, CE, 4 = gives 6.
void CalculatorEngine::clearEntry() {
    m_display = QStringLiteral("0") + kSeparator;
    m_PointEntered = false;
    m_InputState = InputState::Ce;
}

// The stored operands are left as they are; with the count at 0 the next typed number overwrites
// the accumulator before it is used.
void CalculatorEngine::reset() {
    m_PointEntered = false;
    m_OperandCount = 0;
    m_InputState = InputState::None;
    m_PendingOperator = QStringLiteral(" ");
    m_display = QStringLiteral("0") + kSeparator;
    // The caption starts as a point and becomes the regional comma here.
    m_separatorCaption = QString(kSeparator);
}
