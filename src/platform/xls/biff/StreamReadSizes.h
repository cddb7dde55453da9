// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// How many bytes of a stream read where it lies are taken at once: by the scan of its records,
// and by the window its cells are read through. Small enough to stay in the processor's cache,
// large enough that each read is worth its call; tests and fuzzing make them tiny so that
// records fall across every edge.
struct StreamReadSizes {
    static constexpr qsizetype defaultSize = 64 * 1024;

    qsizetype chunk = defaultSize;  // the scan's; 4 bytes at least
    qsizetype window = defaultSize; // the cells' first window; it grows for a larger record
};
