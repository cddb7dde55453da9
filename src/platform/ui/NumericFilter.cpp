// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/NumericFilter.h"

bool passesNumericFilter(const QString& text, NumericFilter filter) {
    if (text.isEmpty())
        return true;
    const QChar last = text.back();
    if (last >= u'0' && last <= u'9')
        return true;
    return filter == NumericFilter::DigitsAndComma && last == u',';
}
