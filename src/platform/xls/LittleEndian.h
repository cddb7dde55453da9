// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

// Little-endian integers and doubles inside compound files and BIFF records: read at a position,
// written in place, or made as bytes to append. Positions are checked by the callers.
namespace le {

// The source needs no alignment, which matters because fields in packed records can start at odd
// addresses.
inline std::uint16_t u16(const char* at) {
    return qFromLittleEndian<std::uint16_t>(at);
}
inline std::uint32_t u32(const char* at) {
    return qFromLittleEndian<std::uint32_t>(at);
}
inline std::uint64_t u64(const char* at) {
    return qFromLittleEndian<std::uint64_t>(at);
}

// The bits are read as an integer first so that byte order is settled, then copied into the
// double; a pointer cast would break C++ aliasing rules.
inline double f64(const char* at) {
    const std::uint64_t bits = u64(at);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The position is a byte offset, not an element index, and the value's full width must lie inside
// the array.
inline std::uint16_t u16(const QByteArray& bytes, qsizetype at) {
    return u16(bytes.constData() + at);
}
inline std::uint32_t u32(const QByteArray& bytes, qsizetype at) {
    return u32(bytes.constData() + at);
}
inline double f64(const QByteArray& bytes, qsizetype at) {
    return f64(bytes.constData() + at);
}

// Overwrites existing bytes and never grows the array. The non-const data() detaches shared data,
// so other copies of the array keep their old contents.
inline void put16(QByteArray& bytes, qsizetype at, std::uint16_t value) {
    qToLittleEndian<std::uint16_t>(value, bytes.data() + at);
}
inline void put32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    qToLittleEndian<std::uint32_t>(value, bytes.data() + at);
}
inline void putF64(QByteArray& bytes, qsizetype at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<std::uint64_t>(bits, bytes.data() + at);
}

// Starts at full size because put16 needs room to write; 0x0809 becomes the bytes 09 08.
inline QByteArray bytes16(std::uint16_t value) {
    QByteArray bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}
inline QByteArray bytes32(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}
inline QByteArray bytesF64(double value) {
    QByteArray bytes(8, '\0');
    putF64(bytes, 0, value);
    return bytes;
}

} // namespace le
