// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/StreamSource.h"

#include <QByteArray>

#include <cstring>

// A stream held in memory, read as one read where it lies, so that both reads of a workbook
// go through the same scan of its records.
class ByteArraySource : public StreamSource {
public:
    explicit ByteArraySource(const QByteArray& bytes) : m_bytes(bytes) {}
    // It would keep a reference to a temporary.
    explicit ByteArraySource(const QByteArray&&) = delete;

    qsizetype size() const override { return m_bytes.size(); }
    void copy(qsizetype at, qsizetype length, char* to) const override {
        std::memcpy(to, m_bytes.constData() + at, static_cast<std::size_t>(length));
    }

private:
    const QByteArray& m_bytes;
};
