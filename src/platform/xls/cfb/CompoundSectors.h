// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/cfb/FileBytes.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The sectors of a compound file, counted from the one after the header; the file's size bounds
// every count taken from it.
class CompoundSectors {
public:
    CompoundSectors(const FileBytes& file, int sectorShift);
    // The file is kept by reference: a temporary would be gone before a sector is read.
    CompoundSectors(const FileBytes&&, int) = delete;

    int sectorSize() const { return m_sectorSize; }
    std::uint32_t count() const { return m_count; }
    qsizetype fileSize() const { return m_file.size(); }

    // `index` is below count(). The last sector may be short: the file ends there and the rest
    // reads as zeros.
    QByteArray sector(std::uint32_t index) const;
    void copySector(std::uint32_t index, char* to) const;

    // The sectors' bytes copied straight from the file into one buffer, runs of sectors that
    // follow one another at once: a large stream has thousands of sectors, and a copy of each on
    // its own would cost as much as reading the cells.
    QByteArray gather(const std::vector<std::uint32_t>& sectors) const;
    // `length` bytes from `from` on of the sectors' bytes put end to end, into `to`; they lie
    // within the sectors.
    void copyRange(const std::vector<std::uint32_t>& sectors, qsizetype from, qsizetype length,
                   char* to) const;

private:
    const FileBytes& m_file;
    int m_sectorSize;
    std::uint32_t m_count;
};
