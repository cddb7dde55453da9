// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/XlsDocument.h"

#include "platform/files/AtomicFile.h"
#include "platform/xls/WorkbookFile.h"
#include "platform/xls/WorkbookStream.h"

#include <QFile>

namespace {

// Turns a compound file's bytes into a parsed workbook and back again. Both ways in, from a path
// or from bytes, meet in fromContainer, which picks the workbook stream, parses it and keeps
// container, workbook and stream name together. toBytes needs all three: it writes the workbook
// into a copy of the container under that name. A failing step hands its error on, so a document
// is returned only when container and workbook were both read.
const CompoundNode* streamNamed(const CompoundNode& root, const QString& name) {
    const CompoundNode* node = root.child(name);
    return node != nullptr && node->type == CompoundNode::Type::Stream ? node : nullptr;
}

const CompoundNode* workbookStream(const CompoundNode& root) {
    return workbookstream::choose(streamNamed(root, workbookstream::bookName()),
                                  streamNamed(root, workbookstream::workbookName()),
                                  [](const CompoundNode* node) {
                                      // The size comes first because opensExcel97 reads bytes 0-1
                                      // and 4-5. A shorter stream counts as not Excel 97, yet
                                      // choose may still fall back to it.
                                      return node->data.size() >= workbookstream::startSize &&
                                             workbookstream::opensExcel97(node->data.constData());
                                  });
}

} // namespace

XlsResult<XlsDocument> XlsDocument::fromBytes(const QByteArray& file) {
    return fromContainer(CompoundFile::read(file));
}

XlsResult<XlsDocument> XlsDocument::fromContainer(XlsResult<CompoundFile> container) {
    if (!container) {
        return container.error();
    }
    const CompoundNode* stream = workbookStream(container->root());
    if (stream == nullptr) {
        return xlsError(XlsError::Kind::NotCompoundFile,
                        QStringLiteral("no workbook stream in the compound file"));
    }
    auto workbook = BiffWorkbook::parse(stream->data);
    if (!workbook) {
        return workbook.error();
    }
    XlsDocument document;
    // `stream` points into the container's tree, so its name is taken before the container is
    // moved away below.
    document.m_streamName = stream->name;
    document.m_workbook = std::move(workbook.value());
    document.m_container = std::move(container.value());
    return document;
}

XlsResult<XlsDocument> XlsDocument::load(const QString& path) {
    QFile file(path);
    if (auto opened = workbookfile::open(file); !opened) {
        return opened.error();
    }
    auto bytes = workbookfile::readWhole(file);
    if (!bytes) {
        return bytes.error();
    }
    // The file's bytes go once its streams are copied out, before the cells are read.
    auto container = CompoundFile::read(bytes.value());
    bytes.value() = QByteArray();
    return fromContainer(std::move(container));
}

XlsResult<QByteArray> XlsDocument::toBytes() const {
    // Works on a copy, so this const document keeps its container as it was read.
    CompoundFile container = m_container;
    CompoundNode* stream = container.root().child(m_streamName);
    if (stream == nullptr) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("workbook stream lost"));
    }
    stream->data = m_workbook.toStream();
    return container.write();
}

XlsStatus XlsDocument::save(const QString& path) const {
    // The bytes are complete before the file is touched: if they cannot be made, the file at
    // `path` stays as it was.
    auto bytes = toBytes();
    if (!bytes) {
        return bytes.error();
    }
    return replaceFile(path, bytes.value());
}

XlsStatus XlsDocument::replaceFile(const QString& path, const QByteArray& bytes) {
    const FileStatus replaced = atomicfile::replace(path, bytes);
    if (!replaced) {
        return xlsError(XlsError::Kind::CannotWrite, replaced.reason());
    }
    return {};
}
