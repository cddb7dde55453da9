// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
#include <utility>

// Success, or what stopped a file operation: the step and the system's reason, for a log or a
// developer; the user is told in the caller's own words.
class FileStatus {
public:
    FileStatus() = default;
    static FileStatus failed(QString reason) {
        FileStatus status;
        status.m_reason = std::move(reason);
        return status;
    }

    bool ok() const { return !m_reason.has_value(); }
    explicit operator bool() const { return ok(); }
    // Empty on a success.
    QString reason() const { return m_reason.value_or(QString()); }

private:
    std::optional<QString> m_reason;
};
