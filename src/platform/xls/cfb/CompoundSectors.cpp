// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundSectors.h"

#include <algorithm>

// Turns sector ids into file offsets and copies whole sectors or byte ranges of a chain into a
// buffer. Every copy ends in FileBytes, which fills with zeros what lies past the end of the file.
// The sector count includes a last sector that is cut short: with 512-byte sectors, a file of 1025
// bytes gives 1024 / 512 = 2.
CompoundSectors::CompoundSectors(const FileBytes& file, int sectorShift)
    : m_file(file), m_sectorSize(1 << sectorShift),
      m_count(static_cast<std::uint32_t>((file.size() - 1) / m_sectorSize)) {}

QByteArray CompoundSectors::sector(std::uint32_t index) const {
    QByteArray bytes(m_sectorSize, Qt::Uninitialized);
    copySector(index, bytes.data());
    return bytes;
}

void CompoundSectors::copySector(std::uint32_t index, char* to) const {
    // The header takes the place of sector -1, whatever the sector size.
    m_file.copy((static_cast<qsizetype>(index) + 1) * m_sectorSize, m_sectorSize, to);
}

QByteArray CompoundSectors::gather(const std::vector<std::uint32_t>& sectors) const {
    const qsizetype size = static_cast<qsizetype>(sectors.size()) * m_sectorSize;
    QByteArray bytes(size, Qt::Uninitialized);
    copyRange(sectors, 0, size, bytes.data());
    return bytes;
}

void CompoundSectors::copyRange(const std::vector<std::uint32_t>& sectors, qsizetype from,
                                qsizetype length, char* to) const {
    // With 512-byte sectors {5, 6, 9}, `from` 600 and `length` 900, this starts 88 bytes into
    // sector 6 and copies 424 bytes, then takes the other 476 from sector 9.
    std::size_t first = static_cast<std::size_t>(from / m_sectorSize);
    qsizetype within = from % m_sectorSize;
    while (length > 0) {
        // The sectors after `first` that follow it in the file are copied with it.
        std::size_t last = first;
        while (last + 1 < sectors.size() && sectors[last + 1] == sectors[last] + 1 &&
               static_cast<qsizetype>(last + 1 - first) * m_sectorSize - within < length) {
            ++last;
        }
        const qsizetype run = std::min<qsizetype>(
            static_cast<qsizetype>(last + 1 - first) * m_sectorSize - within, length);
        m_file.copy((static_cast<qsizetype>(sectors[first]) + 1) * m_sectorSize + within, run, to);
        to += run;
        length -= run;
        first = last + 1;
        // Only the first run can start inside a sector.
        within = 0;
    }
}
