// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdint>

// The bytes of a compound file: held in memory, or read from an open file as they are needed,
// so that a large file is never held whole to read a part of it.
class FileBytes {
public:
    explicit FileBytes(const QByteArray& bytes) : m_bytes(&bytes), m_size(bytes.size()) {}
    // The bytes are kept by reference: a temporary would be gone before they are read.
    explicit FileBytes(const QByteArray&&) = delete;
    // `descriptor` is open for reading and stays open; `size` is the file's size when opened.
    FileBytes(int descriptor, qsizetype size) : m_descriptor(descriptor), m_size(size) {}

    qsizetype size() const { return m_size; }

    // Copies `length` bytes from `at`; what lies past the end reads as zeros. A file that cannot
    // be read there (changed or failing since it was opened) reads as zeros too, and failed()
    // says so from then on.
    void copy(qsizetype at, qsizetype length, char* to) const;
    bool failed() const { return m_failed; }

private:
    const QByteArray* m_bytes = nullptr;
    int m_descriptor = -1;
    qsizetype m_size = 0;
    mutable bool m_failed = false;
};
