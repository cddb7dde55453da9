// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/CompoundSectors.h"

#include "platform/xls/CompoundLayout.h"

#include <algorithm>
#include <cstring>

// Cuts a file in memory into equal sectors and copies them out singly or joined in the order of a
// list. The count leaves out the header and includes a partial last sector: 1537 bytes in 512-byte
// sectors give 1536 / 512 = 3.
CompoundSectors::CompoundSectors(const QByteArray& file, int sectorShift)
    : m_file(file), m_sectorSize(1 << sectorShift),
      m_count(static_cast<std::uint32_t>((file.size() - 1) / m_sectorSize)) {}

QByteArray CompoundSectors::sector(std::uint32_t index) const {
    QByteArray bytes(m_sectorSize, Qt::Uninitialized);
    copySector(index, bytes.data());
    return bytes;
}

void CompoundSectors::copySector(std::uint32_t index, char* to) const {
    // The header takes the place of sector -1, whatever the sector size.
    const qsizetype start = (static_cast<qsizetype>(index) + 1) * m_sectorSize;
    // A sector cut short by the end of the file keeps its present bytes and is zero-filled to full
    // size.
    const qsizetype present = std::clamp<qsizetype>(m_file.size() - start, 0, m_sectorSize);
    std::memcpy(to, m_file.constData() + start, static_cast<std::size_t>(present));
    std::memset(to + present, 0, static_cast<std::size_t>(m_sectorSize - present));
}

// The result is always whole sectors, in list order.
QByteArray CompoundSectors::gather(const std::vector<std::uint32_t>& sectors) const {
    QByteArray bytes(static_cast<qsizetype>(sectors.size()) * m_sectorSize, Qt::Uninitialized);
    char* to = bytes.data();
    for (const std::uint32_t sector : sectors) {
        copySector(sector, to);
        to += m_sectorSize;
    }
    return bytes;
}
