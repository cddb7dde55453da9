// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

// Every cell of every worksheet of a workbook, read by Debian's libfreexl when the benchmark was
// built with it: the number of cells it gave, or nothing when it is absent or refuses the file.
std::optional<long long> readEveryCellWithFreexl(const QString& path);

bool freexlAvailable();
