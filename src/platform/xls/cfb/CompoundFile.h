// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/cfb/CompoundNode.h"

#include <QByteArray>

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
