// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// Why a workbook file could not be read or written.
struct XlsError {
    enum class Kind {
        CannotOpen,         // missing, a folder, unreadable
        NotCompoundFile,    // not an OLE2 compound file at all
        Malformed,          // a compound file or workbook stream that does not hold together
        UnsupportedVersion, // older than Excel 5.0, or a version not known
        Encrypted,
        NoSuchSheet,
        CannotEncode, // text the workbook's code page cannot hold
        CannotWrite,
    };
    Kind kind = Kind::Malformed;
    QString message;
};

// A value or the error that prevented it.
template <typename T> class XlsResult {
public:
    XlsResult(T value) : m_value(std::move(value)) {}
    XlsResult(XlsError error) : m_value(std::move(error)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(m_value); }
    const T& value() const { return std::get<0>(m_value); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const XlsError& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, XlsError> m_value;
};

// Success, or the error that stopped an operation that gives nothing back.
template <> class XlsResult<void> {
public:
    XlsResult() = default;
    XlsResult(XlsError error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const XlsError& error() const { return *m_error; }

private:
    std::optional<XlsError> m_error;
};

using XlsStatus = XlsResult<void>;

inline XlsError xlsError(XlsError::Kind kind, QString message) {
    return XlsError{kind, std::move(message)};
}
