// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/CompoundDirectoryEntry.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/CompoundSectors.h"
#include "platform/xls/SectorChains.h"
#include "platform/xls/XlsError.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Reads a compound file held in memory, step by step: the header, the FAT, the directory, then
// the tree of storages with the streams' bytes. Every count, size, offset and chain taken from
// the file is checked before use.
class CompoundReader {
public:
    explicit CompoundReader(const QByteArray& file) : m_file(file) {}

    XlsResult<CompoundFile> read();

private:
    struct Format {
        int sectorShift = 0;
        bool version4 = false;
    };
    XlsResult<Format> readHeader() const;
    XlsResult<std::vector<std::uint32_t>> fatSectorIds(const CompoundSectors& sectors) const;
    XlsResult<std::vector<std::uint32_t>> readFat(const CompoundSectors& sectors) const;
    XlsResult<std::vector<CompoundDirectoryEntry>>
    readDirectory(const CompoundSectors& sectors, SectorChains& fat, bool version4) const;
    XlsResult<CompoundFile> readTree(const CompoundSectors& sectors, SectorChains& fat,
                                     const std::vector<CompoundDirectoryEntry>& entries) const;
    std::uint16_t header16(int field) const;
    std::uint32_t header32(int field) const;

    const QByteArray& m_file;
};
