// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundTree.h"

#include "platform/xls/cfb/CompoundError.h"
#include "platform/xls/cfb/CompoundLayout.h"

namespace {

// Deeper storages are refused: the tree is followed by recursion.
constexpr int maxDepth = 64;

} // namespace

// Walks the directory from the root entry and turns each entry it reaches into a node of its
// parent. Siblings wait in a list of pending indexes, while a nested storage is followed by
// recursion between collect() and nodeOf(). The marks of visited entries are shared by all levels
// and never cleared, so an object serves for one collectRoot() call.
CompoundTree::CompoundTree(const std::vector<CompoundDirectoryEntry>& entries,
                           CompoundStreams& streams)
    : m_entries(entries), m_streams(streams), m_visited(entries.size(), false) {}

XlsStatus CompoundTree::collectRoot(CompoundNode& root,
                                    std::vector<CompoundStreamPlace>* rootStreams) {
    m_rootStreams = rootStreams;
    // Entry 0 is the root itself; marking it refuses links that lead back to it. `m_entries` must
    // hold at least that entry.
    m_visited[0] = true;
    return collect(m_entries.front().child, root, 0);
}

XlsStatus CompoundTree::collect(std::uint32_t top, CompoundNode& parent, int depth) {
    std::vector<std::uint32_t> pending;
    if (top != cfb::noStream) {
        pending.push_back(top);
    }
    if (depth > maxDepth) {
        return cfb::malformed(QStringLiteral("storages nested too deep"));
    }
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index >= m_entries.size() || m_visited[index]) {
            return cfb::malformed(QStringLiteral("bad directory tree"));
        }
        m_visited[index] = true;
        const CompoundDirectoryEntry& entry = m_entries[index];
        if (!entry.is(CompoundNode::Type::Storage) && !entry.is(CompoundNode::Type::Stream)) {
            return cfb::malformed(QStringLiteral("bad directory entry type"));
        }
        // Children come out in the order they are popped, the right sibling first: a top 5 with
        // left 2 and right 8 gives 5, 8, 2.
        for (const std::uint32_t sibling : {entry.left, entry.right}) {
            if (sibling != cfb::noStream) {
                pending.push_back(sibling);
            }
        }
        CompoundStreamPlace place;
        auto node = nodeOf(entry, depth, place);
        if (!node) {
            return node.error();
        }
        parent.children.push_back(std::move(node.value()));
        // Storages and empty streams add an empty place too, which keeps the list in step with the
        // root's children.
        if (m_rootStreams != nullptr && depth == 0) {
            m_rootStreams->push_back(std::move(place));
        }
    }
    return {};
}

// A stream with its bytes, or a storage with its children.
XlsResult<CompoundNode> CompoundTree::nodeOf(const CompoundDirectoryEntry& entry, int depth,
                                             CompoundStreamPlace& place) {
    CompoundNode node;
    node.name = entry.name;
    node.type = static_cast<CompoundNode::Type>(entry.type);
    node.clsid = entry.clsid;
    node.stateBits = entry.stateBits;
    node.times = entry.times;
    // In this mode streams in nested storages are located as well, so their chains are checked,
    // but collect() drops their places.
    if (entry.is(CompoundNode::Type::Stream) && entry.size > 0 && m_rootStreams != nullptr) {
        auto located = m_streams.locate(entry);
        if (!located) {
            return located.error();
        }
        place = std::move(located.value());
    } else if (entry.is(CompoundNode::Type::Stream) && entry.size > 0) {
        auto data = m_streams.read(entry);
        if (!data) {
            return data.error();
        }
        node.data = data.value();
    } else if (entry.is(CompoundNode::Type::Storage)) {
        if (auto nested = collect(entry.child, node, depth + 1); !nested) {
            return nested.error();
        }
    }
    return node;
}
