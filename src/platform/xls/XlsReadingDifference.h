// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsDocument.h"
#include "platform/xls/XlsReadOnlyDocument.h"
#include "platform/xls/biff/BiffWorkbook.h"

#include <QString>

#include <cstddef>
#include <cstring>
#include <optional>

// What a workbook opened for reading only gives that the whole read of the same bytes does not:
// one comparison for the tests and the fuzz target, so neither checks less than the other.
namespace xlsreading {

// Nothing when both give the same version, code page, sheets, kinds and cells, in the same order.
inline std::optional<QString> difference(const BiffWorkbook& whole, const BiffWorkbook& readOnly) {
    if (whole.isExcel97() != readOnly.isExcel97()) {
        return QStringLiteral("Excel 97 or not");
    }
    if (whole.codePage() != readOnly.codePage()) {
        return QStringLiteral("code page");
    }
    const auto& sheets = whole.sheets();
    const auto& others = readOnly.sheets();
    if (sheets.size() != others.size()) {
        return QStringLiteral("sheet count");
    }
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const QString where = QStringLiteral("sheet %1: ").arg(s);
        if (sheets[s].name != others[s].name) {
            return where + QStringLiteral("name");
        }
        if (sheets[s].isWorksheet != others[s].isWorksheet) {
            return where + QStringLiteral("worksheet or not");
        }
        if (sheets[s].cells.size() != others[s].cells.size()) {
            return where + QStringLiteral("cell count");
        }
        for (std::size_t i = 0; i < sheets[s].cells.size(); ++i) {
            const auto a = sheets[s].cells.entry(i);
            const auto b = others[s].cells.entry(i);
            // Numbers compare by their bits: a NaN read from a file is one value too.
            if (a.row != b.row || a.column != b.column || a.value.type != b.value.type ||
                a.value.text != b.value.text || a.value.code != b.value.code ||
                std::memcmp(&a.value.number, &b.value.number, sizeof(double)) != 0) {
                return where + QStringLiteral("cell %1 (row %2, column %3)")
                                   .arg(i)
                                   .arg(a.row)
                                   .arg(a.column);
            }
        }
    }
    return std::nullopt;
}

// The same for two opens of one file, which fail alike or read alike.
inline std::optional<QString> difference(const XlsResult<XlsDocument>& whole,
                                         const XlsResult<XlsReadOnlyDocument>& readOnly) {
    if (whole.ok() != readOnly.ok()) {
        return whole.ok()
                   ? QStringLiteral("read only fails: ") + readOnly.error().message
                   : QStringLiteral("read only reads; whole read fails: ") + whole.error().message;
    }
    if (!whole.ok()) {
        if (whole.error().kind != readOnly.error().kind ||
            whole.error().message != readOnly.error().message) {
            return QStringLiteral("errors: ") + whole.error().message + QStringLiteral(" / ") +
                   readOnly.error().message;
        }
        return std::nullopt;
    }
    return difference(whole->workbook(), readOnly->workbook());
}

} // namespace xlsreading
