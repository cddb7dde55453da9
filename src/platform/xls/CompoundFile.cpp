#include "platform/xls/CompoundFile.h"

#include "platform/xls/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr std::uint32_t freeSector = 0xFFFFFFFFu;
constexpr std::uint32_t endOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t fatSectorMark = 0xFFFFFFFDu;
constexpr std::uint32_t difatSectorMark = 0xFFFFFFFCu;
constexpr std::uint32_t noStream = 0xFFFFFFFFu;
constexpr std::uint32_t miniStreamCutoff = 4096;
constexpr int miniSectorSize = 64;
constexpr int directoryEntrySize = 128;
constexpr int headerFatSlots = 109;
const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");

XlsError malformed(const QString& why) {
    return xlsError(XlsError::Kind::Malformed, QStringLiteral("compound file: ") + why);
}

// The sectors of the chain being followed, marked in one array for all the chains of a table:
// following many short chains then costs their length, not the table's size each time.
class ChainMarks {
public:
    explicit ChainMarks(std::size_t sectors) : m_marks(sectors, 0) {}
    void startChain() { ++m_stamp; }
    // False when the sector is already part of this chain.
    bool mark(std::uint32_t sector) {
        if (m_marks[sector] == m_stamp) {
            return false;
        }
        m_marks[sector] = m_stamp;
        return true;
    }

private:
    std::vector<std::uint32_t> m_marks;
    std::uint32_t m_stamp = 0;
};

// Reads sectors of a file whose size bounds every count taken from it.
class SectorReader {
public:
    SectorReader(const QByteArray& file, int shift)
        : m_file(file), m_sectorSize(1 << shift),
          m_sectorCount(static_cast<std::uint32_t>((file.size() - 1) / m_sectorSize)) {}

    int sectorSize() const { return m_sectorSize; }
    std::uint32_t sectorCount() const { return m_sectorCount; }

    // The last sector may be short: the file ends there and the rest reads as zeros.
    QByteArray sector(std::uint32_t index) const {
        QByteArray bytes(m_sectorSize, Qt::Uninitialized);
        copySector(index, bytes.data());
        return bytes;
    }
    void copySector(std::uint32_t index, char* to) const {
        const qsizetype start = (static_cast<qsizetype>(index) + 1) * m_sectorSize;
        const qsizetype present = std::clamp<qsizetype>(m_file.size() - start, 0, m_sectorSize);
        std::memcpy(to, m_file.constData() + start, static_cast<std::size_t>(present));
        std::memset(to + present, 0, static_cast<std::size_t>(m_sectorSize - present));
    }

    // Follows a chain through a table; at most `limit` sectors; loops and exits are errors.
    // `marks` covers the `available` sectors.
    XlsResult<std::vector<std::uint32_t>> chain(std::uint32_t start,
                                                const std::vector<std::uint32_t>& table,
                                                std::uint32_t available, std::size_t limit,
                                                const QString& what, ChainMarks& marks) const {
        std::vector<std::uint32_t> sectors;
        marks.startChain();
        std::uint32_t current = start;
        while (current != endOfChain) {
            if (current >= available || current >= table.size()) {
                return malformed(what + QStringLiteral(" leaves the file"));
            }
            if (!marks.mark(current)) {
                return malformed(what + QStringLiteral(" loops"));
            }
            if (sectors.size() >= limit) {
                break;
            }
            sectors.push_back(current);
            current = table[current];
        }
        return sectors;
    }

private:
    const QByteArray& m_file;
    int m_sectorSize;
    std::uint32_t m_sectorCount;
};

struct DirectoryEntry {
    QString name;
    std::uint8_t type = 0;
    std::uint32_t left = noStream;
    std::uint32_t right = noStream;
    std::uint32_t child = noStream;
    QByteArray clsid;
    std::uint32_t stateBits = 0;
    QByteArray times;
    std::uint32_t start = endOfChain;
    std::uint64_t size = 0;
};

XlsResult<DirectoryEntry> parseEntry(const char* p, bool version4) {
    DirectoryEntry entry;
    const std::uint16_t nameBytes = le::u16(p + 64);
    entry.type = static_cast<std::uint8_t>(p[66]);
    if (entry.type == 0) {
        return entry;
    }
    if (nameBytes > 64 || nameBytes % 2 != 0) {
        // Only an error if the tree links it.
        entry.type = 0xFF;
        return entry;
    }
    const int chars = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;
    entry.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(p), chars);
    entry.left = le::u32(p + 68);
    entry.right = le::u32(p + 72);
    entry.child = le::u32(p + 76);
    entry.clsid = QByteArray(p + 80, 16);
    entry.stateBits = le::u32(p + 96);
    entry.times = QByteArray(p + 100, 16);
    entry.start = le::u32(p + 116);
    // Version 3 files may leave garbage in the high half of the size.
    entry.size = version4 ? le::u64(p + 120) : le::u32(p + 120);
    return entry;
}

// The sectors' bytes copied straight from the file into one buffer: a large stream has
// thousands of sectors, and a copy of each on its own would cost as much as reading the cells.
QByteArray gather(const SectorReader& reader, const std::vector<std::uint32_t>& sectors) {
    QByteArray bytes(static_cast<qsizetype>(sectors.size()) * reader.sectorSize(),
                     Qt::Uninitialized);
    char* to = bytes.data();
    for (const std::uint32_t sector : sectors) {
        reader.copySector(sector, to);
        to += reader.sectorSize();
    }
    return bytes;
}

} // namespace

CompoundNode* CompoundNode::child(const QString& childName) {
    for (CompoundNode& node : children) {
        if (node.name.compare(childName, Qt::CaseInsensitive) == 0) {
            return &node;
        }
    }
    return nullptr;
}

const CompoundNode* CompoundNode::child(const QString& childName) const {
    return const_cast<CompoundNode*>(this)->child(childName);
}

CompoundFile::CompoundFile() {
    m_root.name = QStringLiteral("Root Entry");
    m_root.type = CompoundNode::Type::Root;
}

XlsResult<CompoundFile> CompoundFile::read(const QByteArray& file) {
    if (file.size() < 512 || !file.startsWith(signature)) {
        return xlsError(XlsError::Kind::NotCompoundFile, QStringLiteral("not a compound file"));
    }
    const char* header = file.constData();
    const std::uint16_t major = le::u16(header + 26);
    const std::uint16_t shift = le::u16(header + 30);
    if (le::u16(header + 28) != 0xFFFE) {
        return malformed(QStringLiteral("bad byte order mark"));
    }
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) {
        return malformed(QStringLiteral("unsupported version or sector size"));
    }
    if (le::u16(header + 32) != 6 || le::u32(header + 56) != miniStreamCutoff) {
        return malformed(QStringLiteral("unsupported mini sector size or cutoff"));
    }
    const bool version4 = major == 4;
    if (file.size() <= (1 << shift)) {
        return malformed(QStringLiteral("no sectors"));
    }
    const SectorReader reader(file, shift);
    const std::uint32_t sectors = reader.sectorCount();
    const int entriesPerSector = reader.sectorSize() / 4;

    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    const std::uint32_t fatCount = le::u32(header + 44);
    if (fatCount == 0 || fatCount > sectors) {
        return malformed(QStringLiteral("bad FAT sector count"));
    }
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatCount);
    for (int i = 0; i < headerFatSlots && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(le::u32(header + 76 + 4 * i));
    }
    std::uint32_t difat = le::u32(header + 68);
    const std::uint32_t difatCount = le::u32(header + 72);
    std::vector<bool> difatSeen(sectors, false);
    std::uint32_t difatRead = 0;
    while (fatSectors.size() < fatCount) {
        if (difat >= sectors || difatSeen[difat] || difatRead >= difatCount) {
            return malformed(QStringLiteral("bad DIFAT chain"));
        }
        difatSeen[difat] = true;
        ++difatRead;
        const QByteArray block = reader.sector(difat);
        for (int i = 0; i < entriesPerSector - 1 && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(le::u32(block.constData() + 4 * i));
        }
        difat = le::u32(block.constData() + 4 * (entriesPerSector - 1));
    }
    std::vector<std::uint32_t> fat;
    fat.reserve(static_cast<std::size_t>(fatCount) * entriesPerSector);
    for (const std::uint32_t sector : fatSectors) {
        if (sector >= sectors) {
            return malformed(QStringLiteral("FAT sector outside the file"));
        }
        const QByteArray block = reader.sector(sector);
        for (int i = 0; i < entriesPerSector; ++i) {
            fat.push_back(le::u32(block.constData() + 4 * i));
        }
    }

    // The directory.
    ChainMarks fatMarks(sectors);
    auto directoryChain = reader.chain(le::u32(header + 48), fat, sectors, sectors,
                                       QStringLiteral("directory chain"), fatMarks);
    if (!directoryChain) {
        return directoryChain.error();
    }
    if (directoryChain->empty()) {
        return malformed(QStringLiteral("no directory"));
    }
    const QByteArray directory = gather(reader, directoryChain.value());
    const auto entryCount = static_cast<std::uint32_t>(directory.size() / directoryEntrySize);
    std::vector<DirectoryEntry> entries;
    entries.reserve(entryCount);
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        auto entry = parseEntry(directory.constData() + i * directoryEntrySize, version4);
        if (!entry) {
            return entry.error();
        }
        entries.push_back(entry.value());
    }
    if (entries.front().type != static_cast<std::uint8_t>(CompoundNode::Type::Root)) {
        return malformed(QStringLiteral("first directory entry is not the root"));
    }

    // A stream's bytes, from the FAT or, under the cutoff, from the mini stream. Streams that
    // share sectors could otherwise make us hold the file's bytes many times over: together
    // they may not hold more than the file (or the mini stream) does.
    auto regularBytesLeft = static_cast<std::uint64_t>(file.size());
    std::uint64_t miniBytesLeft = 0;
    auto readRegular = [&](std::uint32_t start, std::uint64_t size) -> XlsResult<QByteArray> {
        if (size > regularBytesLeft) {
            return malformed(QStringLiteral("streams larger than the file"));
        }
        regularBytesLeft -= size;
        const std::size_t needed = (size + reader.sectorSize() - 1) / reader.sectorSize();
        auto chain =
            reader.chain(start, fat, sectors, needed, QStringLiteral("stream chain"), fatMarks);
        if (!chain) {
            return chain.error();
        }
        if (chain->size() < needed) {
            return malformed(QStringLiteral("stream shorter than its size"));
        }
        QByteArray bytes = gather(reader, chain.value());
        bytes.truncate(static_cast<qsizetype>(size));
        return bytes;
    };

    const DirectoryEntry& rootEntry = entries.front();
    QByteArray miniStream;
    std::vector<std::uint32_t> miniFat;
    std::optional<ChainMarks> miniMarks;
    bool miniLoaded = false;
    auto loadMini = [&]() -> XlsStatus {
        if (miniLoaded) {
            return {};
        }
        miniLoaded = true;
        auto container = readRegular(rootEntry.start, rootEntry.size);
        if (!container) {
            return container.error();
        }
        miniStream = container.value();
        miniBytesLeft = static_cast<std::uint64_t>(miniStream.size());
        const std::uint32_t miniFatCount = le::u32(header + 64);
        if (miniFatCount > sectors) {
            return malformed(QStringLiteral("bad MiniFAT sector count"));
        }
        auto chain = reader.chain(le::u32(header + 60), fat, sectors, sectors,
                                  QStringLiteral("MiniFAT chain"), fatMarks);
        if (!chain) {
            return chain.error();
        }
        const QByteArray table = gather(reader, chain.value());
        miniFat.reserve(static_cast<std::size_t>(table.size() / 4));
        for (qsizetype i = 0; i + 4 <= table.size(); i += 4) {
            miniFat.push_back(le::u32(table.constData() + i));
        }
        return {};
    };
    auto readMini = [&](std::uint32_t start, std::uint64_t size) -> XlsResult<QByteArray> {
        auto loaded = loadMini();
        if (!loaded) {
            return loaded.error();
        }
        const auto available = static_cast<std::uint32_t>(miniStream.size() / miniSectorSize);
        const std::size_t needed = (size + miniSectorSize - 1) / miniSectorSize;
        if (needed > available || size > miniBytesLeft) {
            return malformed(QStringLiteral("mini stream shorter than its streams"));
        }
        miniBytesLeft -= size;
        if (!miniMarks) {
            miniMarks.emplace(available);
        }
        auto chain = reader.chain(start, miniFat, available, needed,
                                  QStringLiteral("mini stream chain"), *miniMarks);
        if (!chain) {
            return chain.error();
        }
        if (chain->size() < needed) {
            return malformed(QStringLiteral("stream shorter than its size"));
        }
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(size));
        for (const std::uint32_t mini : chain.value()) {
            bytes.append(miniStream.constData() + static_cast<qsizetype>(mini) * miniSectorSize,
                         miniSectorSize);
        }
        bytes.truncate(static_cast<qsizetype>(size));
        return bytes;
    };

    // The tree: each storage's children are a binary tree of siblings; every entry may be
    // reached once only, so a loop or a shared entry is an error.
    std::vector<bool> visited(entries.size(), false);
    visited[0] = true;
    std::function<XlsStatus(std::uint32_t, CompoundNode&, int)> collect;
    collect = [&](std::uint32_t top, CompoundNode& parent, int depth) -> XlsStatus {
        std::vector<std::uint32_t> pending;
        if (top != noStream) {
            pending.push_back(top);
        }
        if (depth > 64) {
            return malformed(QStringLiteral("storages nested too deep"));
        }
        while (!pending.empty()) {
            const std::uint32_t index = pending.back();
            pending.pop_back();
            if (index >= entries.size() || visited[index]) {
                return malformed(QStringLiteral("bad directory tree"));
            }
            visited[index] = true;
            const DirectoryEntry& entry = entries[index];
            if (entry.type != 1 && entry.type != 2) {
                return malformed(QStringLiteral("bad directory entry type"));
            }
            for (const std::uint32_t sibling : {entry.left, entry.right}) {
                if (sibling != noStream) {
                    pending.push_back(sibling);
                }
            }
            CompoundNode node;
            node.name = entry.name;
            node.type = static_cast<CompoundNode::Type>(entry.type);
            node.clsid = entry.clsid;
            node.stateBits = entry.stateBits;
            node.times = entry.times;
            if (entry.type == 2 && entry.size > 0) {
                auto data = entry.size < miniStreamCutoff ? readMini(entry.start, entry.size)
                                                          : readRegular(entry.start, entry.size);
                if (!data) {
                    return data.error();
                }
                node.data = data.value();
            } else if (entry.type == 1) {
                auto nested = collect(entry.child, node, depth + 1);
                if (!nested) {
                    return nested.error();
                }
            }
            parent.children.push_back(std::move(node));
        }
        return {};
    };

    CompoundFile result;
    result.m_root.clsid = rootEntry.clsid;
    result.m_root.stateBits = rootEntry.stateBits;
    result.m_root.times = rootEntry.times;
    auto tree = collect(rootEntry.child, result.m_root, 0);
    if (!tree) {
        return tree.error();
    }
    return result;
}

namespace {

struct FlatEntry {
    const CompoundNode* node = nullptr;
    std::uint32_t left = noStream;
    std::uint32_t right = noStream;
    std::uint32_t child = noStream;
    std::uint32_t start = endOfChain;
    std::uint32_t size = 0;
};

bool siblingLess(const CompoundNode* a, const CompoundNode* b) {
    if (a->name.size() != b->name.size()) {
        return a->name.size() < b->name.size();
    }
    return a->name.toUpper() < b->name.toUpper();
}

// Lays out the siblings as a balanced tree (all black: readers never check colours).
std::uint32_t placeSiblings(const std::vector<const CompoundNode*>& sorted, std::size_t from,
                            std::size_t to, std::vector<FlatEntry>& flat,
                            const std::vector<std::uint32_t>& indexOf) {
    if (from >= to) {
        return noStream;
    }
    const std::size_t middle = from + (to - from) / 2;
    const std::uint32_t index = indexOf[middle];
    flat[index].left = placeSiblings(sorted, from, middle, flat, indexOf);
    flat[index].right = placeSiblings(sorted, middle + 1, to, flat, indexOf);
    return index;
}

std::uint32_t flatten(const CompoundNode& storage, std::vector<FlatEntry>& flat) {
    std::vector<const CompoundNode*> sorted;
    for (const CompoundNode& node : storage.children) {
        sorted.push_back(&node);
    }
    std::sort(sorted.begin(), sorted.end(), siblingLess);
    std::vector<std::uint32_t> indexOf;
    for (const CompoundNode* node : sorted) {
        indexOf.push_back(static_cast<std::uint32_t>(flat.size()));
        flat.push_back(FlatEntry{node});
    }
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->type != CompoundNode::Type::Stream) {
            const std::uint32_t child = flatten(*sorted[i], flat);
            flat[indexOf[i]].child = child;
        }
    }
    return placeSiblings(sorted, 0, sorted.size(), flat, indexOf);
}

} // namespace

XlsResult<QByteArray> CompoundFile::write() const {
    constexpr int sectorSize = 512;
    constexpr int perSector = sectorSize / 4;

    std::vector<FlatEntry> flat;
    flat.push_back(FlatEntry{&m_root});
    flat[0].child = flatten(m_root, flat);
    for (const FlatEntry& entry : flat) {
        if (entry.node->name.size() > 31) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("entry name too long"));
        }
        if (entry.node->data.size() > 0x7FFFFFFF) {
            return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("stream too large"));
        }
    }

    // Small streams go to the mini stream, the others to sectors of their own.
    QByteArray miniStream;
    std::vector<std::uint32_t> miniFat;
    QByteArray body; // sector data after the header, built in order
    std::vector<std::uint32_t> fat;
    auto appendChain = [&](const QByteArray& data) -> std::uint32_t {
        const auto first = static_cast<std::uint32_t>(fat.size());
        const auto count = static_cast<std::uint32_t>((data.size() + sectorSize - 1) / sectorSize);
        for (std::uint32_t i = 0; i < count; ++i) {
            fat.push_back(i + 1 == count ? endOfChain : first + i + 1);
        }
        body.append(data);
        body.append(QByteArray(count * sectorSize - data.size(), '\0'));
        return count == 0 ? endOfChain : first;
    };
    for (std::size_t i = 1; i < flat.size(); ++i) {
        FlatEntry& entry = flat[i];
        if (entry.node->type != CompoundNode::Type::Stream || entry.node->data.isEmpty()) {
            continue;
        }
        const QByteArray& data = entry.node->data;
        entry.size = static_cast<std::uint32_t>(data.size());
        if (static_cast<std::uint32_t>(data.size()) < miniStreamCutoff) {
            const auto first = static_cast<std::uint32_t>(miniFat.size());
            const auto count =
                static_cast<std::uint32_t>((data.size() + miniSectorSize - 1) / miniSectorSize);
            for (std::uint32_t k = 0; k < count; ++k) {
                miniFat.push_back(k + 1 == count ? endOfChain : first + k + 1);
            }
            miniStream.append(data);
            miniStream.append(QByteArray(count * miniSectorSize - data.size(), '\0'));
            entry.start = first;
        } else {
            entry.start = appendChain(data);
        }
    }
    if (!miniStream.isEmpty()) {
        flat[0].start = appendChain(miniStream);
        flat[0].size = static_cast<std::uint32_t>(miniStream.size());
    }
    std::uint32_t miniFatStart = endOfChain;
    std::uint32_t miniFatSectors = 0;
    if (!miniFat.empty()) {
        QByteArray table(static_cast<qsizetype>(miniFat.size()) * 4, '\0');
        for (std::size_t i = 0; i < miniFat.size(); ++i) {
            le::put32(table, static_cast<qsizetype>(i) * 4, miniFat[i]);
        }
        table.append(QByteArray((sectorSize - table.size() % sectorSize) % sectorSize, '\xFF'));
        miniFatSectors = static_cast<std::uint32_t>(table.size() / sectorSize);
        miniFatStart = appendChain(table);
    }

    QByteArray directory(static_cast<qsizetype>(flat.size()) * directoryEntrySize, '\0');
    for (std::size_t i = 0; i < flat.size(); ++i) {
        const FlatEntry& entry = flat[i];
        const qsizetype at = static_cast<qsizetype>(i) * directoryEntrySize;
        const QString& name = entry.node->name;
        for (qsizetype c = 0; c < name.size(); ++c) {
            le::put16(directory, at + 2 * c, name.at(c).unicode());
        }
        le::put16(directory, at + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
        directory[at + 66] = static_cast<char>(entry.node->type);
        directory[at + 67] = 1; // black
        le::put32(directory, at + 68, entry.left);
        le::put32(directory, at + 72, entry.right);
        le::put32(directory, at + 76, entry.child);
        directory.replace(at + 80, 16, entry.node->clsid.left(16).leftJustified(16, '\0'));
        le::put32(directory, at + 96, entry.node->stateBits);
        directory.replace(at + 100, 16, entry.node->times.left(16).leftJustified(16, '\0'));
        le::put32(directory, at + 116, entry.start);
        le::put32(directory, at + 120, entry.size);
    }
    while (directory.size() % sectorSize != 0) {
        QByteArray unused(directoryEntrySize, '\0');
        le::put32(unused, 68, noStream);
        le::put32(unused, 72, noStream);
        le::put32(unused, 76, noStream);
        directory.append(unused);
    }
    const std::uint32_t directoryStart = appendChain(directory);

    // The FAT covers itself and the DIFAT sectors that list it beyond the header's 109.
    const auto dataSectors = static_cast<std::uint32_t>(fat.size());
    std::uint32_t fatSectors = 1;
    std::uint32_t difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > headerFatSlots
                           ? (fatSectors - headerFatSlots + perSector - 2) / (perSector - 1)
                           : 0;
        if (dataSectors + fatSectors + difatSectors <= fatSectors * perSector) {
            break;
        }
        ++fatSectors;
    }
    const std::uint32_t firstFatSector = dataSectors;
    const std::uint32_t firstDifatSector = dataSectors + fatSectors;
    for (std::uint32_t i = 0; i < fatSectors; ++i) {
        fat.push_back(fatSectorMark);
    }
    for (std::uint32_t i = 0; i < difatSectors; ++i) {
        fat.push_back(difatSectorMark);
    }
    fat.resize(static_cast<std::size_t>(fatSectors) * perSector, freeSector);
    QByteArray fatBytes(static_cast<qsizetype>(fat.size()) * 4, '\0');
    for (std::size_t i = 0; i < fat.size(); ++i) {
        le::put32(fatBytes, static_cast<qsizetype>(i) * 4, fat[i]);
    }
    body.append(fatBytes);
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        QByteArray block(sectorSize, '\xFF');
        for (int k = 0; k < perSector - 1; ++k) {
            const std::uint32_t fatIndex = headerFatSlots + d * (perSector - 1) + k;
            if (fatIndex < fatSectors) {
                le::put32(block, 4 * k, firstFatSector + fatIndex);
            }
        }
        le::put32(block, sectorSize - 4,
                  d + 1 == difatSectors ? endOfChain : firstDifatSector + d + 1);
        body.append(block);
    }

    QByteArray header(512, '\0');
    header.replace(0, signature.size(), signature);
    le::put16(header, 24, 0x003E);
    le::put16(header, 26, 3);
    le::put16(header, 28, 0xFFFE);
    le::put16(header, 30, 9);
    le::put16(header, 32, 6);
    le::put32(header, 44, fatSectors);
    le::put32(header, 48, directoryStart);
    le::put32(header, 56, miniStreamCutoff);
    le::put32(header, 60, miniFatStart);
    le::put32(header, 64, miniFatSectors);
    le::put32(header, 68, difatSectors > 0 ? firstDifatSector : endOfChain);
    le::put32(header, 72, difatSectors);
    for (int i = 0; i < headerFatSlots; ++i) {
        le::put32(header, 76 + 4 * i,
                  static_cast<std::uint32_t>(i) < fatSectors ? firstFatSector + i : freeSector);
    }
    return header + body;
}
