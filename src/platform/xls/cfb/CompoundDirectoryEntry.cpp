// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundDirectoryEntry.h"

#include "platform/xls/LittleEndian.h"

// Decodes one directory entry from its raw bytes, settling the type first because it decides
// whether the other fields are read at all. Links and sizes are copied unchecked.
CompoundDirectoryEntry CompoundDirectoryEntry::parse(const char* at, bool version4) {
    CompoundDirectoryEntry entry;
    const std::uint16_t nameBytes = le::u16(at + cfb::entry::nameBytes);
    entry.type = static_cast<std::uint8_t>(at[cfb::entry::type]);
    if (entry.type == 0) {
        return entry;
    }
    // The length is checked before the name is read, which keeps the read inside the name field.
    if (nameBytes > cfb::entry::maxNameBytes || nameBytes % 2 != 0) {
        entry.type = unusable;
        return entry;
    }
    // The length counts the terminating zero: 10 bytes give 4 characters. Lengths of 0 and 2 both
    // give an empty name.
    const int chars = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;
    entry.name =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(at + cfb::entry::name), chars);
    entry.left = le::u32(at + cfb::entry::left);
    entry.right = le::u32(at + cfb::entry::right);
    entry.child = le::u32(at + cfb::entry::child);
    entry.clsid = QByteArray(at + cfb::entry::clsid, cfb::entry::clsidSize);
    entry.stateBits = le::u32(at + cfb::entry::stateBits);
    entry.times = QByteArray(at + cfb::entry::times, cfb::entry::timesSize);
    entry.start = le::u32(at + cfb::entry::start);
    // Version 3 files may leave garbage in the high half of the size.
    entry.size =
        version4 ? le::u64(at + cfb::entry::streamSize) : le::u32(at + cfb::entry::streamSize);
    return entry;
}
