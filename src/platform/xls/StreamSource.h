// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// A stream read where it lies, a part at a time, instead of being held whole.
class StreamSource {
public:
    virtual ~StreamSource() = default;

    virtual qsizetype size() const = 0;
    // `length` bytes from `at`, all within size().
    virtual void copy(qsizetype at, qsizetype length, char* to) const = 0;
};
