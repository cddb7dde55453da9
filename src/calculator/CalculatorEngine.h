// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculator/CalculatorFailure.h"

#include <QString>

#include <optional>
#include <variant>

// What the last input to the calculator was.
enum class InputState { None, Nums, Ops, Neg, Ce };

// "NONE", "NUMS", "OPS", "NEG", "CE".
QString inputStateText(InputState state);

// What a refused operation shows: "Division par zero?", and texts in its manner for an operand
// that does not read (a lone minus sign) and for a result beyond a double. The engine stays
// usable and shows its first operand.
QString engineFailureText(Failure failure);

// The pocket calculator's engine: it works on the display text, which becomes a number only
// when an operation uses it.
class CalculatorEngine {
public:
    // The regional decimal separator, shown by the separator key.
    static constexpr QChar kSeparator = QLatin1Char(',');

    void pressDigit(QChar digit);
    void pressSeparator();
    // The operation chosen by the key's caption: "+", "-", "X", "/" or "=".
    std::optional<Failure> pressOperator(const QString& caption);
    // The C key: display and both operands cleared, then the engine reset.
    void fullClear();
    // The CE key: only the entry is cleared.
    void clearEntry();
    void reset();

    QString display() const { return m_display; }
    QString separatorCaption() const { return m_separatorCaption; }
    InputState inputState() const { return m_InputState; }
    int operandCount() const { return m_OperandCount; }
    QString pendingOperator() const { return m_PendingOperator; }
    bool pointEntered() const { return m_PointEntered; }

private:
    // A display text taken as is, or a computed result.
    using Value = std::variant<double, QString>;

    std::optional<Failure> carryOutPendingOperation();

    Value m_Accumulator = 0.0;
    Value m_Operand = 0.0;
    bool m_PointEntered = false;
    qint16 m_OperandCount = 0;
    InputState m_InputState = InputState::None;
    QString m_PendingOperator = QStringLiteral(" ");
    QString m_ReadoutCopy;
    QString m_display = QStringLiteral("0,");
    QString m_separatorCaption = QStringLiteral(".");
};
