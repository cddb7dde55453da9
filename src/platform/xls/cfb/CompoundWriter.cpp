// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundWriter.h"

#include "platform/xls/LittleEndian.h"

#include <algorithm>

namespace {

// Flattens a tree of nodes into directory entries and builds the file around them in memory.
// `m_fat` gains one link for each sector added to `m_body`, so its size is the next sector's id
// until the FAT itself is placed. The order in write() matters: streams fill the mini stream
// before that is placed, the directory records the starts of both, the FAT is sized once
// everything else has its sectors, and the header comes last because it records where the tables
// went. The steps append to members, so a writer serves for one write().
constexpr int sectorSize = 1 << cfb::version3SectorShift;
constexpr int idsPerSector = sectorSize / 4;

XlsError cannotWrite(const QString& why) {
    return xlsError(XlsError::Kind::CannotWrite, why);
}

// The format orders siblings by name length, then by their names in capitals.
bool siblingLess(const CompoundNode* a, const CompoundNode* b) {
    if (a->name.size() != b->name.size()) {
        return a->name.size() < b->name.size();
    }
    return a->name.toUpper() < b->name.toUpper();
}

// A sector id table as bytes.
QByteArray bytesOf(const std::vector<std::uint32_t>& ids) {
    QByteArray bytes(static_cast<qsizetype>(ids.size()) * 4, '\0');
    for (std::size_t i = 0; i < ids.size(); ++i) {
        le::put32(bytes, static_cast<qsizetype>(i) * 4, ids[i]);
    }
    return bytes;
}

// Appends `count` links of a chain whose sectors follow one another from `first`.
void appendLinks(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count) {
    // With `first` 5 and `count` 3 the links are 6, 7 and the end mark. `first` has to be the
    // table's size at the call, as a link's position is its sector's id.
    for (std::uint32_t i = 0; i < count; ++i) {
        table.push_back(i + 1 == count ? cfb::endOfChain : first + i + 1);
    }
}

} // namespace

// The root must be entry 0. Entries point at the caller's nodes, so the tree has to live,
// unchanged, until write() is done.
CompoundWriter::CompoundWriter(const CompoundNode& root) {
    m_flat.push_back(FlatEntry{&root});
    m_flat[0].child = flatten(root);
}

XlsResult<QByteArray> CompoundWriter::write() {
    if (auto checked = checkEntries(); !checked) {
        return checked.error();
    }
    placeStreams();
    // The root entry's start and size are those of the mini stream; with no small streams they
    // stay the end mark and 0.
    if (!m_miniStream.isEmpty()) {
        m_flat[0].start = appendChain(m_miniStream);
        m_flat[0].size = static_cast<std::uint32_t>(m_miniStream.size());
    }
    appendMiniFat();
    appendDirectory();
    sizeFat();
    appendFat();
    appendDifat();
    return header() + m_body;
}

// Adds the storage's children to the directory, each storage's children after it; the index of
// the top of their sibling tree.
std::uint32_t CompoundWriter::flatten(const CompoundNode& storage) {
    std::vector<const CompoundNode*> sorted;
    for (const CompoundNode& node : storage.children) {
        sorted.push_back(&node);
    }
    std::sort(sorted.begin(), sorted.end(), siblingLess);
    std::vector<std::uint32_t> indexOf;
    // All siblings are added before any of their children: a root with storage A, holding X, and
    // stream B gives root, A, B, X at 0 to 3.
    for (const CompoundNode* node : sorted) {
        indexOf.push_back(static_cast<std::uint32_t>(m_flat.size()));
        m_flat.push_back(FlatEntry{node});
    }
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->type != CompoundNode::Type::Stream) {
            // The nested call can grow `m_flat` and move its entries, so the entry is looked up by
            // index afterwards.
            const std::uint32_t child = flatten(*sorted[i]);
            m_flat[indexOf[i]].child = child;
        }
    }
    return placeSiblings(indexOf, 0, sorted.size());
}

// Lays out sorted siblings as a balanced tree (all black: readers never check colours).
std::uint32_t CompoundWriter::placeSiblings(const std::vector<std::uint32_t>& sortedIndexes,
                                            std::size_t from, std::size_t to) {
    if (from >= to) {
        return cfb::noStream;
    }
    // Siblings at 1, 2 and 3 put 2 on top with 1 to its left and 3 to its right; of two, the
    // second is on top.
    const std::size_t middle = from + (to - from) / 2;
    const std::uint32_t index = sortedIndexes[middle];
    m_flat[index].left = placeSiblings(sortedIndexes, from, middle);
    m_flat[index].right = placeSiblings(sortedIndexes, middle + 1, to);
    return index;
}

// Runs before anything is placed, because later steps write names into fixed fields and cast sizes
// to 32 bits without looking again.
XlsStatus CompoundWriter::checkEntries() const {
    for (const FlatEntry& entry : m_flat) {
        if (entry.node->name.size() > cfb::maxNameLength) {
            return cannotWrite(QStringLiteral("entry name too long"));
        }
        if (entry.node->data.size() > 0x7FFFFFFF) {
            return cannotWrite(QStringLiteral("stream too large"));
        }
    }
    return {};
}

// Small streams go to the mini stream, the others to sectors of their own.
void CompoundWriter::placeStreams() {
    // Entry 0 is skipped: write() fills in the root. Empty streams keep the end mark and size 0.
    for (std::size_t i = 1; i < m_flat.size(); ++i) {
        FlatEntry& entry = m_flat[i];
        if (entry.node->type != CompoundNode::Type::Stream || entry.node->data.isEmpty()) {
            continue;
        }
        const QByteArray& data = entry.node->data;
        entry.size = static_cast<std::uint32_t>(data.size());
        entry.start =
            entry.size < cfb::miniStreamCutoff ? appendToMiniStream(data) : appendChain(data);
    }
}

// Padding to whole mini sectors keeps the mini stream's size in step with `m_miniFat`, so the next
// stream starts at the id it is given. With 64-byte mini sectors, 100 bytes take two links and 28
// zeros.
std::uint32_t CompoundWriter::appendToMiniStream(const QByteArray& data) {
    const auto first = static_cast<std::uint32_t>(m_miniFat.size());
    const auto count =
        static_cast<std::uint32_t>((data.size() + cfb::miniSectorSize - 1) / cfb::miniSectorSize);
    appendLinks(m_miniFat, first, count);
    m_miniStream.append(data);
    m_miniStream.append(QByteArray(count * cfb::miniSectorSize - data.size(), '\0'));
    return first;
}

// Sectors of their own for `data`, after those already placed; the first one's id.
std::uint32_t CompoundWriter::appendChain(const QByteArray& data) {
    const auto first = static_cast<std::uint32_t>(m_fat.size());
    const auto count = static_cast<std::uint32_t>((data.size() + sectorSize - 1) / sectorSize);
    appendLinks(m_fat, first, count);
    m_body.append(data);
    // 1000 bytes take two sectors, with 24 zeros of padding; without it the next sector's id would
    // not match its offset.
    m_body.append(QByteArray(count * sectorSize - data.size(), '\0'));
    // Empty data adds no sector, and `first` would then name the next chain's.
    return count == 0 ? cfb::endOfChain : first;
}

void CompoundWriter::appendMiniFat() {
    if (m_miniFat.empty()) {
        return;
    }
    QByteArray table = bytesOf(m_miniFat);
    // The 0xFF bytes read as free entries. Five links, 20 bytes, get 492 more; the outer remainder
    // keeps a table that already fills its sectors from getting another.
    table.append(QByteArray((sectorSize - table.size() % sectorSize) % sectorSize, '\xFF'));
    m_miniFatSectors = static_cast<std::uint32_t>(table.size() / sectorSize);
    m_miniFatStart = appendChain(table);
}

void CompoundWriter::appendDirectory() {
    QByteArray directory(static_cast<qsizetype>(m_flat.size()) * cfb::directoryEntrySize, '\0');
    for (std::size_t i = 0; i < m_flat.size(); ++i) {
        const FlatEntry& entry = m_flat[i];
        const qsizetype at = static_cast<qsizetype>(i) * cfb::directoryEntrySize;
        const QString& name = entry.node->name;
        for (qsizetype c = 0; c < name.size(); ++c) {
            le::put16(directory, at + cfb::entry::name + 2 * c, name.at(c).unicode());
        }
        // Counts bytes with the closing zero, which the zero-filled buffer supplies: a name of 10
        // characters gives 22.
        le::put16(directory, at + cfb::entry::nameBytes,
                  static_cast<std::uint16_t>((name.size() + 1) * 2));
        directory[at + cfb::entry::type] = static_cast<char>(entry.node->type);
        directory[at + cfb::entry::colour] = cfb::entry::black;
        le::put32(directory, at + cfb::entry::left, entry.left);
        le::put32(directory, at + cfb::entry::right, entry.right);
        le::put32(directory, at + cfb::entry::child, entry.child);
        // Cut or padded to the field's exact size, since a replacement of another length would
        // shift everything after it.
        directory.replace(at + cfb::entry::clsid, cfb::entry::clsidSize,
                          entry.node->clsid.left(cfb::entry::clsidSize)
                              .leftJustified(cfb::entry::clsidSize, '\0'));
        le::put32(directory, at + cfb::entry::stateBits, entry.node->stateBits);
        directory.replace(at + cfb::entry::times, cfb::entry::timesSize,
                          entry.node->times.left(cfb::entry::timesSize)
                              .leftJustified(cfb::entry::timesSize, '\0'));
        le::put32(directory, at + cfb::entry::start, entry.start);
        le::put32(directory, at + cfb::entry::streamSize, entry.size);
    }
    // Unused entries fill the last sector.
    while (directory.size() % sectorSize != 0) {
        QByteArray unused(cfb::directoryEntrySize, '\0');
        // A zero here would be a link to entry 0, not the lack of one.
        le::put32(unused, cfb::entry::left, cfb::noStream);
        le::put32(unused, cfb::entry::right, cfb::noStream);
        le::put32(unused, cfb::entry::child, cfb::noStream);
        directory.append(unused);
    }
    m_directoryStart = appendChain(directory);
}

// The FAT covers itself and the DIFAT sectors that list it beyond the header's 109: the
// fewest FAT sectors that hold an entry for every sector.
void CompoundWriter::sizeFat() {
    const auto dataSectors = static_cast<std::uint32_t>(m_fat.size());
    m_fatSectors = 1;
    for (;;) {
        // Rounds up at 127 ids a sector: 110 to 236 FAT sectors need one DIFAT sector, 237 need
        // two.
        m_difatSectors =
            m_fatSectors > cfb::headerFatSlots
                ? (m_fatSectors - cfb::headerFatSlots + idsPerSector - 2) / (idsPerSector - 1)
                : 0;
        // For 1000 data sectors, 7 FAT sectors hold 896 entries and are too few; 8 hold 1024,
        // enough for 1008.
        if (dataSectors + m_fatSectors + m_difatSectors <= m_fatSectors * idsPerSector) {
            break;
        }
        ++m_fatSectors;
    }
    m_firstFatSector = dataSectors;
}

void CompoundWriter::appendFat() {
    // The marks follow the order in which the sectors are written, FAT then DIFAT. sizeFat() made
    // sure that the resize never cuts entries off.
    m_fat.insert(m_fat.end(), m_fatSectors, cfb::fatSectorMark);
    m_fat.insert(m_fat.end(), m_difatSectors, cfb::difatSectorMark);
    m_fat.resize(static_cast<std::size_t>(m_fatSectors) * idsPerSector, cfb::freeSector);
    m_body.append(bytesOf(m_fat));
}

// Each DIFAT sector lists the next 127 FAT sectors, then the id of the next DIFAT sector.
void CompoundWriter::appendDifat() {
    const std::uint32_t firstDifatSector = m_firstFatSector + m_fatSectors;
    for (std::uint32_t d = 0; d < m_difatSectors; ++d) {
        QByteArray block(sectorSize, '\xFF');
        for (int k = 0; k < idsPerSector - 1; ++k) {
            // The header lists indexes 0 to 108, so the first DIFAT sector starts at 109 and the
            // second at 236. Slots past the last FAT sector keep 0xFF, the free mark.
            const std::uint32_t fatIndex = cfb::headerFatSlots + d * (idsPerSector - 1) + k;
            if (fatIndex < m_fatSectors) {
                le::put32(block, 4 * k, m_firstFatSector + fatIndex);
            }
        }
        le::put32(block, sectorSize - 4,
                  d + 1 == m_difatSectors ? cfb::endOfChain : firstDifatSector + d + 1);
        m_body.append(block);
    }
}

QByteArray CompoundWriter::header() const {
    namespace field = cfb::header;
    QByteArray header(cfb::headerSize, '\0');
    header.replace(field::signature, cfb::signatureSize,
                   QByteArray(cfb::signature, cfb::signatureSize));
    le::put16(header, field::minorVersion, cfb::minorVersion);
    le::put16(header, field::majorVersion, cfb::version3);
    le::put16(header, field::byteOrder, cfb::byteOrderMark);
    le::put16(header, field::sectorShift, cfb::version3SectorShift);
    le::put16(header, field::miniSectorShift, cfb::miniSectorShift);
    le::put32(header, field::fatSectorCount, m_fatSectors);
    le::put32(header, field::firstDirectorySector, m_directoryStart);
    le::put32(header, field::miniStreamCutoff, cfb::miniStreamCutoff);
    le::put32(header, field::firstMiniFatSector, m_miniFatStart);
    le::put32(header, field::miniFatSectorCount, m_miniFatSectors);
    le::put32(header, field::firstDifatSector,
              m_difatSectors > 0 ? m_firstFatSector + m_fatSectors : cfb::endOfChain);
    le::put32(header, field::difatSectorCount, m_difatSectors);
    for (std::uint32_t i = 0; i < cfb::headerFatSlots; ++i) {
        // Slots beyond the FAT's sectors are marked free, since 0 would name a real sector.
        le::put32(header, field::fatSectors + 4 * static_cast<int>(i),
                  i < m_fatSectors ? m_firstFatSector + i : cfb::freeSector);
    }
    return header;
}
