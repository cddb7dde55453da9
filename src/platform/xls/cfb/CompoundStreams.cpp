// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundStreams.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/cfb/CompoundError.h"
#include "platform/xls/cfb/CompoundLayout.h"

// Gets a stream's bytes, or only the place where they lie, by following its chain through the FAT
// or, for a size under the cutoff, the MiniFAT. The first small stream loads the mini stream and
// its table, which are then kept for later ones. Two budgets are shared by all calls and never
// refilled: one starts at the file's size, the other at the mini stream's. A stream asked for
// twice is therefore charged twice, and the mini stream itself is charged to the first budget.
CompoundStreams::CompoundStreams(const CompoundSectors& sectors, SectorChains& fat,
                                 const CompoundDirectoryEntry& root, MiniFatPlace miniFat)
    : m_sectors(sectors), m_fat(fat), m_root(root), m_miniFatPlace(miniFat),
      m_regularBytesLeft(static_cast<std::uint64_t>(sectors.fileSize())) {}

XlsResult<QByteArray> CompoundStreams::read(const CompoundDirectoryEntry& stream) {
    return stream.size < cfb::miniStreamCutoff ? readMini(stream.start, stream.size)
                                               : readRegular(stream.start, stream.size);
}

XlsResult<CompoundStreamPlace> CompoundStreams::locate(const CompoundDirectoryEntry& stream) {
    CompoundStreamPlace place;
    place.size = stream.size;
    // A small stream leaves `sectors` empty, which is how CompoundStreamBytes knows to use
    // `bytes`.
    if (stream.size < cfb::miniStreamCutoff) {
        auto bytes = readMini(stream.start, stream.size);
        if (!bytes) {
            return bytes.error();
        }
        place.bytes = std::move(bytes.value());
    } else {
        auto chain = regularChain(stream.start, stream.size);
        if (!chain) {
            return chain.error();
        }
        place.sectors = std::move(chain.value());
    }
    return place;
}

XlsResult<QByteArray> CompoundStreams::readRegular(std::uint32_t start, std::uint64_t size) {
    const auto chain = regularChain(start, size);
    if (!chain) {
        return chain.error();
    }
    QByteArray bytes = m_sectors.gather(chain.value());
    // The last sector is gathered whole, so what follows the stream's end in it is cut off.
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

// The sectors of a stream of `size` bytes from `start`, counted against the file's bytes.
XlsResult<std::vector<std::uint32_t>> CompoundStreams::regularChain(std::uint32_t start,
                                                                    std::uint64_t size) {
    // Checked before the chain is followed, so a size the file cannot hold is refused before any
    // buffer is made for it.
    if (size > m_regularBytesLeft) {
        return cfb::malformed(QStringLiteral("streams larger than the file"));
    }
    m_regularBytesLeft -= size;
    const auto sectorSize = static_cast<std::uint64_t>(m_sectors.sectorSize());
    // Rounds up: 5000 bytes in 512-byte sectors need 5511 / 512 = 10.
    const std::size_t needed = (size + sectorSize - 1) / sectorSize;
    auto chain = m_fat.follow(start, needed, QStringLiteral("stream chain"));
    if (!chain) {
        return chain.error();
    }
    // A shorter chain would give gather() fewer bytes than `size`, and truncate() cannot add the
    // rest.
    if (chain->size() < needed) {
        return cfb::malformed(QStringLiteral("stream shorter than its size"));
    }
    return chain;
}

XlsResult<QByteArray> CompoundStreams::readMini(std::uint32_t start, std::uint64_t size) {
    if (auto loaded = loadMini(); !loaded) {
        return loaded.error();
    }
    // Rounds up: with 64-byte mini sectors, 100 bytes need 163 / 64 = 2.
    const std::size_t needed = (size + cfb::miniSectorSize - 1) / cfb::miniSectorSize;
    if (needed > m_miniFat->available() || size > m_miniBytesLeft) {
        return cfb::malformed(QStringLiteral("mini stream shorter than its streams"));
    }
    m_miniBytesLeft -= size;
    auto chain = m_miniFat->follow(start, needed, QStringLiteral("mini stream chain"));
    if (!chain) {
        return chain.error();
    }
    if (chain->size() < needed) {
        return cfb::malformed(QStringLiteral("stream shorter than its size"));
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size));
    for (const std::uint32_t mini : chain.value()) {
        bytes.append(m_miniStream.constData() + static_cast<qsizetype>(mini) * cfb::miniSectorSize,
                     cfb::miniSectorSize);
    }
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

// The mini stream and its MiniFAT, read when the first stream in it is.
XlsStatus CompoundStreams::loadMini() {
    if (m_miniLoaded) {
        return {};
    }
    m_miniLoaded = true;
    // The root's chain is read as a regular one whatever its size, as the mini stream cannot lie
    // within itself.
    auto container = readRegular(m_root.start, m_root.size);
    if (!container) {
        return container.error();
    }
    m_miniStream = container.value();
    m_miniBytesLeft = static_cast<std::uint64_t>(m_miniStream.size());
    auto table = readMiniFat();
    if (!table) {
        return table.error();
    }
    // Only whole mini sectors are counted: readMini() copies a full one for each id, so a part of
    // one at the end of the mini stream cannot be used.
    m_miniFat.emplace(std::move(table.value()),
                      static_cast<std::uint32_t>(m_miniStream.size() / cfb::miniSectorSize));
    return {};
}

XlsResult<std::vector<std::uint32_t>> CompoundStreams::readMiniFat() {
    if (m_miniFatPlace.sectorCount > m_sectors.count()) {
        return cfb::malformed(QStringLiteral("bad MiniFAT sector count"));
    }
    // The table is as long as the chain found here; the header's count is only checked above.
    auto chain =
        m_fat.follow(m_miniFatPlace.start, m_sectors.count(), QStringLiteral("MiniFAT chain"));
    if (!chain) {
        return chain.error();
    }
    const QByteArray bytes = m_sectors.gather(chain.value());
    std::vector<std::uint32_t> table;
    table.reserve(static_cast<std::size_t>(bytes.size() / 4));
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        table.push_back(le::u32(bytes.constData() + i));
    }
    return table;
}
