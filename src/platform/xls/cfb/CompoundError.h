// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"

#include <QString>

namespace cfb {

// A compound file that does not hold together.
inline XlsError malformed(const QString& why) {
    return xlsError(XlsError::Kind::Malformed, QStringLiteral("compound file: ") + why);
}

} // namespace cfb
