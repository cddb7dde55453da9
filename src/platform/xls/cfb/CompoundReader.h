// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/cfb/CompoundDirectoryEntry.h"
#include "platform/xls/cfb/CompoundFile.h"
#include "platform/xls/cfb/CompoundSectors.h"
#include "platform/xls/cfb/CompoundStreamPlace.h"
#include "platform/xls/cfb/FileBytes.h"
#include "platform/xls/cfb/SectorChains.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Reads a compound file step by step: the header, the FAT, the directory, then the tree of
// storages with the streams' bytes. Every count, size, offset and chain taken from the file is
// checked before use.
class CompoundReader {
public:
    explicit CompoundReader(const FileBytes& file);
    // The file is kept by reference: a temporary would be gone before it is read.
    explicit CompoundReader(const FileBytes&&) = delete;

    XlsResult<CompoundFile> read();
    // The same tree, checked the same way, but with no stream's bytes read: where the root's
    // streams lie instead, in the order of its children.
    XlsResult<CompoundFile> locate(std::vector<CompoundStreamPlace>& rootStreams);
    // Once the file is read: its sectors are 1 << sectorShift() bytes.
    int sectorShift() const { return m_sectorShift; }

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
                                     const std::vector<CompoundDirectoryEntry>& entries,
                                     std::vector<CompoundStreamPlace>* rootStreams) const;
    XlsResult<CompoundFile> readOrLocate(std::vector<CompoundStreamPlace>* rootStreams);
    std::uint16_t header16(int field) const;
    std::uint32_t header32(int field) const;

    const FileBytes& m_file;
    QByteArray m_header;
    int m_sectorShift = 0;
};
