// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// Where a stream of a compound file lies: the file's sectors that hold it, or, for a stream in
// the mini stream, its bytes, already read.
struct CompoundStreamPlace {
    std::uint64_t size = 0;
    std::vector<std::uint32_t> sectors; // a stream in sectors of its own
    QByteArray bytes;                   // a stream in the mini stream
};
