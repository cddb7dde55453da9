// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Where things stand in a compound file (Microsoft's Compound File Binary format): the special
// sector ids, the header's fields and a directory entry's fields, named once for the reader and
// the writer.
namespace cfb {

// Sector ids that are no sector: they end a chain or mark what a FAT entry's sector holds.
constexpr std::uint32_t freeSector = 0xFFFFFFFFu;
constexpr std::uint32_t endOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t fatSectorMark = 0xFFFFFFFDu;
constexpr std::uint32_t difatSectorMark = 0xFFFFFFFCu;
// The directory link to no entry.
constexpr std::uint32_t noStream = 0xFFFFFFFFu;

constexpr int headerSize = 512;
constexpr char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr int signatureSize = 8;
constexpr std::uint16_t byteOrderMark = 0xFFFE;
constexpr std::uint16_t minorVersion = 0x003E;
// Version 3 has 512-byte sectors, version 4 4096-byte ones.
constexpr std::uint16_t version3 = 3;
constexpr std::uint16_t version3SectorShift = 9;
constexpr std::uint16_t version4 = 4;
constexpr std::uint16_t version4SectorShift = 12;
constexpr std::uint16_t miniSectorShift = 6;
constexpr int miniSectorSize = 1 << miniSectorShift;
// Streams smaller than this live in the mini stream.
constexpr std::uint32_t miniStreamCutoff = 4096;
// The header lists the first 109 FAT sectors; DIFAT sectors list the others.
constexpr int headerFatSlots = 109;
constexpr int directoryEntrySize = 128;
constexpr int maxNameLength = 31; // UTF-16 units, before the terminating zero

// Byte offsets of the header's fields.
namespace header {
constexpr int signature = 0;
constexpr int minorVersion = 24;
constexpr int majorVersion = 26;
constexpr int byteOrder = 28;
constexpr int sectorShift = 30;
constexpr int miniSectorShift = 32;
constexpr int fatSectorCount = 44;
constexpr int firstDirectorySector = 48;
constexpr int miniStreamCutoff = 56;
constexpr int firstMiniFatSector = 60;
constexpr int miniFatSectorCount = 64;
constexpr int firstDifatSector = 68;
constexpr int difatSectorCount = 72;
constexpr int fatSectors = 76; // headerFatSlots ids of 4 bytes
} // namespace header

// Byte offsets of a directory entry's fields.
namespace entry {
constexpr int name = 0; // UTF-16, 32 units at most with the terminating zero
constexpr int nameBytes = 64;
constexpr int type = 66;
constexpr int colour = 67;
constexpr int left = 68;
constexpr int right = 72;
constexpr int child = 76;
constexpr int clsid = 80;
constexpr int stateBits = 96;
constexpr int times = 100; // creation and modification FILETIMEs
constexpr int start = 116;
constexpr int streamSize = 120; // 8 bytes in version 4, 4 in version 3
constexpr int clsidSize = 16;
constexpr int timesSize = 16;
constexpr int maxNameBytes = 64;
constexpr char black = 1;
} // namespace entry

} // namespace cfb
