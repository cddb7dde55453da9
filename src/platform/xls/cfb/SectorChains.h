// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// The chains of sectors through one allocation table of a compound file: the FAT over the file's
// sectors, or the MiniFAT over the mini stream's.
class SectorChains {
public:
    // `available` sectors may be named; a table entry past them leaves the file.
    SectorChains(std::vector<std::uint32_t> table, std::uint32_t available);

    std::uint32_t available() const { return m_available; }

    // The chain from `start` to its end, or its first `limit` sectors (the sector after them is
    // still checked); a sector outside the available ones or met twice in the chain is an error
    // that names `what`.
    XlsResult<std::vector<std::uint32_t>> follow(std::uint32_t start, std::size_t limit,
                                                 const QString& what);

private:
    std::vector<std::uint32_t> m_table;
    std::uint32_t m_available;
    // The sectors of the chain being followed, marked in one array for all the chains: following
    // many short chains then costs their length, not the table's size each time.
    std::vector<std::uint32_t> m_marks;
    std::uint32_t m_stamp = 0;
};
