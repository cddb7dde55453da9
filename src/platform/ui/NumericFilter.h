// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the last character of a number entry box may be.
enum class NumericFilter { Digits, DigitsAndComma };

// Whether an entry box's text passes the numeric filter: it is empty, or its last character is
// a digit (or, for decimal amounts, the comma). Only the last character is looked at, since the
// filter runs after every keystroke.
bool passesNumericFilter(const QString& text, NumericFilter filter);

// How a screen tells the user a refused character: the message (one OK button, no icon) and
// whether the box is emptied before it (the rate dialog) rather than after it.
struct NumericRefusal {
    QString text;
    QString title;
    bool emptiedFirst = false;
};

// The filter every screen runs after a change of a number entry box (a line edit or a
// multi-line box): a text that does not pass brings the message, then `refused` (what the
// screen resets with the box) and the box emptied. While that message is up, a change of the
// same box does not run the filter again: an input method may send the box events from the
// message's event loop, and the box report its change again with the refused text still in it,
// which would bring message after message. So one refused character gives one message, and the
// box ends empty.
void filterNumericEntry(QWidget* box, NumericFilter filter, const NumericRefusal& refusal,
                        const std::function<void()>& refused = {});
