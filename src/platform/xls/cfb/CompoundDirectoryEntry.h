// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/cfb/CompoundLayout.h"
#include "platform/xls/cfb/CompoundNode.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// One 128-byte entry of a compound file's directory, as the file gives it: its links are only
// checked when the tree is put together.
struct CompoundDirectoryEntry {
    // The type of an entry whose name no entry may have: only an error if the tree links it.
    static constexpr std::uint8_t unusable = 0xFF;

    QString name;
    std::uint8_t type = 0; // a CompoundNode::Type, 0 for an unused entry, or unusable
    std::uint32_t left = cfb::noStream;
    std::uint32_t right = cfb::noStream;
    std::uint32_t child = cfb::noStream;
    QByteArray clsid;
    std::uint32_t stateBits = 0;
    QByteArray times;
    std::uint32_t start = cfb::endOfChain;
    std::uint64_t size = 0;

    // `at` holds directoryEntrySize bytes.
    static CompoundDirectoryEntry parse(const char* at, bool version4);

    bool is(CompoundNode::Type nodeType) const {
        return type == static_cast<std::uint8_t>(nodeType);
    }
};
