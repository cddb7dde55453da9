// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/XlsDocument.h"

#include "platform/files/AtomicFile.h"
#include "platform/xls/WorkbookStream.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const CompoundNode* streamNamed(const CompoundNode& root, const QString& name) {
    const CompoundNode* node = root.child(name);
    return node != nullptr && node->type == CompoundNode::Type::Stream ? node : nullptr;
}

const CompoundNode* workbookStream(const CompoundNode& root) {
    return workbookstream::choose(streamNamed(root, workbookstream::bookName()),
                                  streamNamed(root, workbookstream::workbookName()),
                                  [](const CompoundNode* node) {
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
    document.m_streamName = stream->name;
    document.m_workbook = std::move(workbook.value());
    document.m_container = std::move(container.value());
    return document;
}

XlsResult<XlsDocument> XlsDocument::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("not a file: ") + path);
    }
    if (info.size() > maxFileSize) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return xlsError(XlsError::Kind::CannotOpen, file.errorString());
    }
    // Asking for no more than the file holds: QIODevice::read sets aside what it is asked for,
    // and 256 MiB for a file of 8 KiB costs more than reading the whole workbook.
    QByteArray bytes = file.read(std::min(info.size(), maxFileSize) + 1);
    if (bytes.size() > maxFileSize) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
    }
    // The file's bytes go once its streams are copied out, before the cells are read.
    auto container = CompoundFile::read(bytes);
    bytes = QByteArray();
    return fromContainer(std::move(container));
}

XlsResult<QByteArray> XlsDocument::toBytes() const {
    CompoundFile container = m_container;
    CompoundNode* stream = container.root().child(m_streamName);
    if (stream == nullptr) {
        return xlsError(XlsError::Kind::CannotWrite, QStringLiteral("workbook stream lost"));
    }
    stream->data = m_workbook.toStream();
    return container.write();
}

XlsStatus XlsDocument::save(const QString& path) const {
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
