// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundNode.h"

// Looks up direct children by a linear, case-insensitive search that the other lookups share; the
// pointers they return last only until the children vector changes.
std::optional<std::size_t> CompoundNode::childIndex(const QString& childName) const {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].name.compare(childName, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

CompoundNode* CompoundNode::child(const QString& childName) {
    const auto index = childIndex(childName);
    return index ? &children[*index] : nullptr;
}

const CompoundNode* CompoundNode::child(const QString& childName) const {
    // The overload called here modifies nothing, so casting const away has no effect on the node.
    return const_cast<CompoundNode*>(this)->child(childName);
}
