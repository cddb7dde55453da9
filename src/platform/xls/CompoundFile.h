#pragma once

#include "platform/xls/XlsError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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

    // A direct child by name, letter case ignored as the format orders names; nullptr if none.
    CompoundNode* child(const QString& childName);
    const CompoundNode* child(const QString& childName) const;
};

// An OLE2 compound file (Microsoft's Compound File Binary format) held in memory:
// versions 3 and 4 are read, version 3 is written.
class CompoundFile {
public:
    CompoundFile();

    // Every count, size, offset and sector chain is checked before use: a malformed file gives
    // an error, never a crash, a hang or an allocation beyond what the file's size justifies.
    static XlsResult<CompoundFile> read(const QByteArray& file);

    // Version 3 with 512-byte sectors; streams under 4096 bytes go to the mini stream.
    XlsResult<QByteArray> write() const;

    CompoundNode& root() { return m_root; }
    const CompoundNode& root() const { return m_root; }

private:
    CompoundNode m_root;
};
