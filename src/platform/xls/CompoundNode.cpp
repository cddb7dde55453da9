// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/CompoundNode.h"

// Finds a direct child by scanning the list in order, so a duplicate name yields the earliest
// entry; the const overload shares this search.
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
