// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QFile>

// Opening a workbook file for reading, as both documents open one: the same checks, the same
// errors, whichever way its bytes are then read.
namespace workbookfile {

// Files larger than this are refused before they are read into memory.
inline constexpr qint64 maxSize = 256 * 1024 * 1024;

// Opens `file` (named, not yet open) for reading when it is a file no larger than maxSize.
XlsStatus open(QFile& file);

// The bytes of an open file, refused when it has grown past maxSize since it was opened.
XlsResult<QByteArray> readWhole(QFile& file);

} // namespace workbookfile
