// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/biff/CellValue.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>

// The cells of one sheet as Debian's python3-xlrd, an independent reader, reads them.
struct XlrdSheet {
    std::map<std::pair<int, int>, CellValue> cells;
    int rows = 0;
};

// Nothing when xlrd refuses the file or has no such sheet.
std::optional<XlrdSheet> readWithXlrd(const QString& path, const QString& sheetName);
