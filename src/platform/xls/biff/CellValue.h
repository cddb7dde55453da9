// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

// The value a worksheet cell holds, as a workbook stores it.
struct CellValue {
    enum class Type { Empty, Number, Text, Boolean, Error };
    Type type = Type::Empty;
    double number = 0.0;
    QString text;
    std::uint8_t code = 0; // boolean value or error code

    // Takes infinities and NaN as they come; BiffWorkbook::writeCells refuses them later with
    // CannotWrite.
    static CellValue fromNumber(double value) {
        CellValue cell;
        cell.type = Type::Number;
        cell.number = value;
        return cell;
    }
    static CellValue fromText(QString value) {
        CellValue cell;
        cell.type = Type::Text;
        cell.text = std::move(value);
        return cell;
    }
    static CellValue fromBoolean(bool value) {
        CellValue cell;
        cell.type = Type::Boolean;
        // Shares the field with error codes, so true and error code 1 both hold 1 here and only
        // the type tells them apart.
        cell.code = value ? 1 : 0;
        return cell;
    }
    static CellValue fromError(std::uint8_t errorCode) {
        CellValue cell;
        cell.type = Type::Error;
        cell.code = errorCode;
        return cell;
    }

    // Compares every field, even those the type does not use, so these must keep their defaults
    // for equal values to match; a NaN number is unequal even to itself.
    bool operator==(const CellValue& other) const = default;
};
