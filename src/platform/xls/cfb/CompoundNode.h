// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One storage or stream of a compound file, with everything needed to write it back unchanged.
struct CompoundNode {
    enum class Type : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };
    QString name;
    Type type = Type::Stream;
    QByteArray clsid = QByteArray(16, '\0');
    std::uint32_t stateBits = 0;
    QByteArray times = QByteArray(16, '\0'); // creation and modification FILETIMEs
    QByteArray data;                         // a stream's bytes
    std::vector<CompoundNode> children;      // a storage's entries

    // A direct child by name, letter case ignored as the format orders names: the first of that
    // name, as its position among the children or itself; nothing or nullptr if none.
    std::optional<std::size_t> childIndex(const QString& childName) const;
    CompoundNode* child(const QString& childName);
    const CompoundNode* child(const QString& childName) const;
};
