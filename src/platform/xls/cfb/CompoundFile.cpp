// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/cfb/CompoundFile.h"

#include "platform/xls/cfb/CompoundReader.h"
#include "platform/xls/cfb/CompoundWriter.h"

// Holds the storage tree under one root node and leaves parsing to CompoundReader and layout to
// CompoundWriter.
CompoundFile::CompoundFile() {
    m_root.name = QStringLiteral("Root Entry");
    m_root.type = CompoundNode::Type::Root;
}

XlsResult<CompoundFile> CompoundFile::read(const QByteArray& file) {
    // A named object, since the reader keeps a reference to it and refuses temporaries.
    const FileBytes bytes(file);
    return CompoundReader(bytes).read();
}

XlsResult<QByteArray> CompoundFile::write() const {
    return CompoundWriter(m_root).write();
}
