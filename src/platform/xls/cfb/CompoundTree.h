// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/cfb/CompoundDirectoryEntry.h"
#include "platform/xls/cfb/CompoundNode.h"
#include "platform/xls/cfb/CompoundStreams.h"

#include <cstdint>
#include <vector>

// Puts a compound file's directory together as storages and streams. Each storage's children
// are a binary tree of siblings; every entry may be reached once only, so a loop or a shared
// entry is an error.
class CompoundTree {
public:
    CompoundTree(const std::vector<CompoundDirectoryEntry>& entries, CompoundStreams& streams);

    // The root's children, from the root entry's child link. With `rootStreams`, no stream is
    // read: where each of the root's children lies goes there instead, in the same order.
    XlsStatus collectRoot(CompoundNode& root, std::vector<CompoundStreamPlace>* rootStreams);

private:
    // The siblings reached from `top`, appended to `parent`, `depth` storages down.
    XlsStatus collect(std::uint32_t top, CompoundNode& parent, int depth);
    XlsResult<CompoundNode> nodeOf(const CompoundDirectoryEntry& entry, int depth,
                                   CompoundStreamPlace& place);

    const std::vector<CompoundDirectoryEntry>& m_entries;
    CompoundStreams& m_streams;
    std::vector<CompoundStreamPlace>* m_rootStreams = nullptr;
    std::vector<bool> m_visited;
};
