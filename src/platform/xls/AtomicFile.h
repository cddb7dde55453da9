// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QString>

// Replacing a file atomically: the new bytes go to a temporary file beside it, flushed, then
// renamed over the old one, whose permissions it keeps. The temporary file is named after the
// file it replaces, so that what a killed save left is found and removed by the next save of
// that file.
namespace atomicfile {

XlsStatus replace(const QString& path, const QByteArray& bytes);

// The name under which the process `processId` makes the new copy of `path`, beside it.
QString temporaryPath(const QString& path, qint64 processId);

} // namespace atomicfile
