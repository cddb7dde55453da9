// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundReader.h"

#include "platform/xls/LittleEndian.h"
#include "platform/xls/cfb/CompoundError.h"
#include "platform/xls/cfb/CompoundLayout.h"
#include "platform/xls/cfb/CompoundStreams.h"
#include "platform/xls/cfb/CompoundTree.h"

// Turns the bytes of a compound file into a CompoundFile, each step resting on the one before: the
// header gives the sector size, the FAT gives the chains, the first chain followed gives the
// directory, and the directory gives the tree. The header is copied once here and its fields are
// decoded from that copy whenever a step needs them. A step that fails ends the reading with its
// error. read() and locate() run the same steps and differ only in the list of stream places
// handed down to the tree.
CompoundReader::CompoundReader(const FileBytes& file) : m_file(file) {
    if (file.size() >= cfb::headerSize) {
        m_header = QByteArray(cfb::headerSize, Qt::Uninitialized);
        file.copy(0, cfb::headerSize, m_header.data());
    }
}

XlsResult<CompoundFile> CompoundReader::read() {
    return readOrLocate(nullptr);
}

XlsResult<CompoundFile> CompoundReader::locate(std::vector<CompoundStreamPlace>& rootStreams) {
    return readOrLocate(&rootStreams);
}

XlsResult<CompoundFile>
CompoundReader::readOrLocate(std::vector<CompoundStreamPlace>* rootStreams) {
    const auto format = readHeader();
    if (!format) {
        return format.error();
    }
    // Set only once the header is accepted; until then sectorShift() gives 0.
    m_sectorShift = format->sectorShift;
    const CompoundSectors sectors(m_file, m_sectorShift);
    auto fatTable = readFat(sectors);
    if (!fatTable) {
        return fatTable.error();
    }
    SectorChains fat(std::move(fatTable.value()), sectors.count());
    const auto entries = readDirectory(sectors, fat, format->version4);
    if (!entries) {
        return entries.error();
    }
    auto file = readTree(sectors, fat, entries.value(), rootStreams);
    // Asked even when the tree gave an error, so that a read that failed is reported as such and
    // not as a malformed file.
    if (m_file.failed()) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("the file could not be read"));
    }
    return file;
}

// Both field readers need the full header copy, so readHeader() checks the file's size before it
// uses them.
std::uint16_t CompoundReader::header16(int field) const {
    return le::u16(m_header.constData() + field);
}

std::uint32_t CompoundReader::header32(int field) const {
    return le::u32(m_header.constData() + field);
}

XlsResult<CompoundReader::Format> CompoundReader::readHeader() const {
    // The size comes first: for a shorter file the constructor leaves the header copy empty.
    if (m_file.size() < cfb::headerSize ||
        !m_header.startsWith(QByteArrayView(cfb::signature, cfb::signatureSize))) {
        return xlsError(XlsError::Kind::NotCompoundFile, QStringLiteral("not a compound file"));
    }
    const std::uint16_t major = header16(cfb::header::majorVersion);
    const std::uint16_t shift = header16(cfb::header::sectorShift);
    if (header16(cfb::header::byteOrder) != cfb::byteOrderMark) {
        return cfb::malformed(QStringLiteral("bad byte order mark"));
    }
    // Version and shift must match as a pair: version 3 with shift 12 is refused, although each
    // value is valid in the other pairing.
    if (!((major == cfb::version3 && shift == cfb::version3SectorShift) ||
          (major == cfb::version4 && shift == cfb::version4SectorShift))) {
        return cfb::malformed(QStringLiteral("unsupported version or sector size"));
    }
    if (header16(cfb::header::miniSectorShift) != cfb::miniSectorShift ||
        header32(cfb::header::miniStreamCutoff) != cfb::miniStreamCutoff) {
        return cfb::malformed(QStringLiteral("unsupported mini sector size or cutoff"));
    }
    // The header takes up the first sector's worth of bytes, so a version 4 file of 4096 bytes or
    // fewer has no sector after it.
    if (m_file.size() <= (1 << shift)) {
        return cfb::malformed(QStringLiteral("no sectors"));
    }
    return Format{shift, major == cfb::version4};
}

// The FAT's sectors: 109 in the header, the rest in the DIFAT chain, whose sectors end with
// the id of the next one.
XlsResult<std::vector<std::uint32_t>>
CompoundReader::fatSectorIds(const CompoundSectors& sectors) const {
    const std::uint32_t fatCount = header32(cfb::header::fatSectorCount);
    // Each FAT sector is a sector of the file, so a larger count cannot be true. Checking it here
    // also bounds the reserve below.
    if (fatCount == 0 || fatCount > sectors.count()) {
        return cfb::malformed(QStringLiteral("bad FAT sector count"));
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(fatCount);
    // The ids are collected as they stand; readFat() checks each against the sector count.
    for (int i = 0; i < cfb::headerFatSlots && ids.size() < fatCount; ++i) {
        ids.push_back(header32(cfb::header::fatSectors + 4 * i));
    }
    const int idsPerSector = sectors.sectorSize() / 4;
    std::uint32_t difat = header32(cfb::header::firstDifatSector);
    const std::uint32_t difatCount = header32(cfb::header::difatSectorCount);
    std::vector<bool> seen(sectors.count(), false);
    std::uint32_t difatRead = 0;
    // Not entered for 109 FAT sectors or fewer, and then the DIFAT fields are ignored. With
    // 512-byte sectors a DIFAT sector gives 127 ids, so 300 FAT sectors need two: 109 + 127 + 64.
    while (ids.size() < fatCount) {
        // An end-of-chain mark is larger than any sector count, so a chain that stops too early
        // fails here as well. The seen flags catch a chain that loops back on itself.
        if (difat >= sectors.count() || seen[difat] || difatRead >= difatCount) {
            return cfb::malformed(QStringLiteral("bad DIFAT chain"));
        }
        seen[difat] = true;
        ++difatRead;
        const QByteArray block = sectors.sector(difat);
        for (int i = 0; i < idsPerSector - 1 && ids.size() < fatCount; ++i) {
            ids.push_back(le::u32(block.constData() + 4 * i));
        }
        // The last slot is the link to the next DIFAT sector, which is why the loop above stops
        // one short.
        difat = le::u32(block.constData() + 4 * (idsPerSector - 1));
    }
    return ids;
}

XlsResult<std::vector<std::uint32_t>>
CompoundReader::readFat(const CompoundSectors& sectors) const {
    const auto ids = fatSectorIds(sectors);
    if (!ids) {
        return ids.error();
    }
    const int entriesPerSector = sectors.sectorSize() / 4;
    std::vector<std::uint32_t> fat;
    fat.reserve(ids->size() * entriesPerSector);
    // Order matters: entry n of the joined table describes sector n, so with 512-byte sectors the
    // second FAT sector starts at entry 128.
    for (const std::uint32_t sector : ids.value()) {
        if (sector >= sectors.count()) {
            return cfb::malformed(QStringLiteral("FAT sector outside the file"));
        }
        const QByteArray block = sectors.sector(sector);
        for (int i = 0; i < entriesPerSector; ++i) {
            fat.push_back(le::u32(block.constData() + 4 * i));
        }
    }
    return fat;
}

XlsResult<std::vector<CompoundDirectoryEntry>>
CompoundReader::readDirectory(const CompoundSectors& sectors, SectorChains& fat,
                              bool version4) const {
    auto chain = fat.follow(header32(cfb::header::firstDirectorySector), sectors.count(),
                            QStringLiteral("directory chain"));
    if (!chain) {
        return chain.error();
    }
    // Without this check front() below would have no entry to look at.
    if (chain->empty()) {
        return cfb::malformed(QStringLiteral("no directory"));
    }
    const QByteArray directory = sectors.gather(chain.value());
    // A 512-byte sector holds 4 entries, a 4096-byte one 32.
    const auto entryCount = static_cast<std::uint32_t>(directory.size() / cfb::directoryEntrySize);
    std::vector<CompoundDirectoryEntry> entries;
    entries.reserve(entryCount);
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        entries.push_back(CompoundDirectoryEntry::parse(
            directory.constData() + static_cast<qsizetype>(i) * cfb::directoryEntrySize, version4));
    }
    // readTree() takes the first entry as the root without looking at its type again.
    if (!entries.front().is(CompoundNode::Type::Root)) {
        return cfb::malformed(QStringLiteral("first directory entry is not the root"));
    }
    return entries;
}

XlsResult<CompoundFile>
CompoundReader::readTree(const CompoundSectors& sectors, SectorChains& fat,
                         const std::vector<CompoundDirectoryEntry>& entries,
                         std::vector<CompoundStreamPlace>* rootStreams) const {
    const CompoundDirectoryEntry& rootEntry = entries.front();
    CompoundStreams streams(
        sectors, fat, rootEntry,
        {header32(cfb::header::firstMiniFatSector), header32(cfb::header::miniFatSectorCount)});
    // The constructor has already given the root its name and type, so only the other properties
    // are copied from the entry.
    CompoundFile file;
    file.root().clsid = rootEntry.clsid;
    file.root().stateBits = rootEntry.stateBits;
    file.root().times = rootEntry.times;
    // A null rootStreams asks for the streams' bytes, a list for their places instead.
    if (auto tree = CompoundTree(entries, streams).collectRoot(file.root(), rootStreams); !tree) {
        return tree.error();
    }
    return file;
}
