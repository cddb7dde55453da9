// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/cfb/CompoundDirectoryEntry.h"
#include "platform/xls/cfb/CompoundSectors.h"
#include "platform/xls/cfb/CompoundStreamPlace.h"
#include "platform/xls/cfb/SectorChains.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// The bytes of a compound file's streams: from sectors of the FAT or, under the cutoff, from the
// mini stream, which is only read once a stream needs it. Streams that share sectors could
// otherwise make us hold the file's bytes many times over: together they may not hold more than
// the file (or the mini stream) does.
class CompoundStreams {
public:
    // Where the header says the MiniFAT is.
    struct MiniFatPlace {
        std::uint32_t start = 0;
        std::uint32_t sectorCount = 0;
    };

    // The root entry's chain holds the mini stream.
    CompoundStreams(const CompoundSectors& sectors, SectorChains& fat,
                    const CompoundDirectoryEntry& root, MiniFatPlace miniFat);

    XlsResult<QByteArray> read(const CompoundDirectoryEntry& stream);
    // Checked as read() checks it, but a stream in sectors of its own is not read.
    XlsResult<CompoundStreamPlace> locate(const CompoundDirectoryEntry& stream);

private:
    XlsResult<std::vector<std::uint32_t>> regularChain(std::uint32_t start, std::uint64_t size);
    XlsResult<QByteArray> readRegular(std::uint32_t start, std::uint64_t size);
    XlsResult<QByteArray> readMini(std::uint32_t start, std::uint64_t size);
    XlsStatus loadMini();
    XlsResult<std::vector<std::uint32_t>> readMiniFat();

    const CompoundSectors& m_sectors;
    SectorChains& m_fat;
    const CompoundDirectoryEntry& m_root;
    MiniFatPlace m_miniFatPlace;
    std::uint64_t m_regularBytesLeft;
    std::uint64_t m_miniBytesLeft = 0;
    bool m_miniLoaded = false;
    QByteArray m_miniStream;
    std::optional<SectorChains> m_miniFat;
};
