// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/SectorChains.h"

#include "platform/xls/cfb/CompoundError.h"
#include "platform/xls/cfb/CompoundLayout.h"

// Walks sector chains through an allocation table. Each call to follow() raises m_stamp and marks
// visited sectors with it, so marks left by earlier calls count as unvisited without clearing the
// array.
SectorChains::SectorChains(std::vector<std::uint32_t> table, std::uint32_t available)
    : m_table(std::move(table)), m_available(available), m_marks(available, 0) {}

XlsResult<std::vector<std::uint32_t>> SectorChains::follow(std::uint32_t start, std::size_t limit,
                                                           const QString& what) {
    std::vector<std::uint32_t> sectors;
    ++m_stamp;
    std::uint32_t current = start;
    while (current != cfb::endOfChain) {
        // Checked before either array is indexed: m_marks has m_available entries, and m_table may
        // be shorter or longer.
        if (current >= m_available || current >= m_table.size()) {
            return cfb::malformed(what + QStringLiteral(" leaves the file"));
        }
        if (m_marks[current] == m_stamp) {
            return cfb::malformed(what + QStringLiteral(" loops"));
        }
        m_marks[current] = m_stamp;
        if (sectors.size() >= limit) {
            break;
        }
        sectors.push_back(current);
        current = m_table[current];
    }
    return sectors;
}
