// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why the table refused to store a row; each screen words its own message from it.
enum class RowRefusal {
    EmptyCell,       // an empty text for a number column
    NotANumber,      // a text that does not read as a number, for a number column
    TextNotStorable, // a text the workbook cannot hold (its code page, its cell length)
    CannotWrite,     // the file could not be read back or replaced
};
