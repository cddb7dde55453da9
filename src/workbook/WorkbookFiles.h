// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

enum class CopyOutcome { Copied, SameFile, Failed };

// Copies a workbook file onto a name, replacing what stands there atomically (a new file in
// the same folder, flushed, renamed over it). Copying a file onto itself changes nothing.
CopyOutcome copyWorkbookFile(const QString& from, const QString& to);
