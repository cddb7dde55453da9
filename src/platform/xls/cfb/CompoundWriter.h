// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/cfb/CompoundLayout.h"
#include "platform/xls/cfb/CompoundNode.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes a tree of storages and streams as a version 3 compound file with 512-byte sectors, in
// named steps: the streams, the mini stream and its MiniFAT, the directory, the FAT with the
// DIFAT sectors that list it, then the header. Streams under 4096 bytes go to the mini stream.
class CompoundWriter {
public:
    explicit CompoundWriter(const CompoundNode& root);

    XlsResult<QByteArray> write();

private:
    // A directory entry as it will be written, in the order of the directory.
    struct FlatEntry {
        const CompoundNode* node = nullptr;
        std::uint32_t left = cfb::noStream;
        std::uint32_t right = cfb::noStream;
        std::uint32_t child = cfb::noStream;
        std::uint32_t start = cfb::endOfChain;
        std::uint32_t size = 0;
    };
    std::uint32_t flatten(const CompoundNode& storage);
    std::uint32_t placeSiblings(const std::vector<std::uint32_t>& sortedIndexes, std::size_t from,
                                std::size_t to);
    XlsStatus checkEntries() const;
    void placeStreams();
    std::uint32_t appendToMiniStream(const QByteArray& data);
    std::uint32_t appendChain(const QByteArray& data);
    void appendMiniFat();
    void appendDirectory();
    void sizeFat();
    void appendFat();
    void appendDifat();
    QByteArray header() const;

    std::vector<FlatEntry> m_flat;
    QByteArray m_body; // the sectors after the header, in order
    std::vector<std::uint32_t> m_fat;
    QByteArray m_miniStream;
    std::vector<std::uint32_t> m_miniFat;
    std::uint32_t m_miniFatStart = cfb::endOfChain;
    std::uint32_t m_miniFatSectors = 0;
    std::uint32_t m_directoryStart = cfb::endOfChain;
    std::uint32_t m_fatSectors = 1;
    std::uint32_t m_difatSectors = 0;
    std::uint32_t m_firstFatSector = 0;
};
