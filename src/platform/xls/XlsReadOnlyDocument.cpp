// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/XlsReadOnlyDocument.h"

#include "platform/xls/WorkbookFile.h"
#include "platform/xls/WorkbookStream.h"
#include "platform/xls/cfb/CompoundReader.h"
#include "platform/xls/cfb/CompoundStreamBytes.h"
#include "platform/xls/cfb/FileBytes.h"

#include <QFile>

#include <optional>

namespace {

// A file this small is read whole at once: one read costs less than one for each of its parts.
constexpr qint64 readWholeUpTo = 1024 * 1024;

// A child of that name, as XlsDocument finds it, when it is a stream.
std::optional<std::size_t> streamNamed(const CompoundNode& root, const QString& name) {
    // Gives an index instead of a node, because the same index finds the stream's place in
    // `places`.
    const auto index = root.childIndex(name);
    return index && root.children[*index].type == CompoundNode::Type::Stream ? index : std::nullopt;
}

// An empty optional tells choose that the name is absent. A stream at index 0 still counts as
// found, since the optional tests for presence and not for the number it holds.
std::optional<std::size_t> workbookStream(const CompoundNode& root, const CompoundSectors& sectors,
                                          const std::vector<CompoundStreamPlace>& places) {
    return workbookstream::choose(streamNamed(root, workbookstream::bookName()),
                                  streamNamed(root, workbookstream::workbookName()),
                                  [&](std::optional<std::size_t> index) {
                                      // choose asks only about candidates that are present, so
                                      // `index` can be dereferenced here. Only the first startSize
                                      // bytes are copied out to tell the version, however long the
                                      // stream is.
                                      const CompoundStreamBytes stream(sectors, places[*index]);
                                      if (stream.size() < workbookstream::startSize) {
                                          return false;
                                      }
                                      char start[workbookstream::startSize];
                                      stream.copy(0, workbookstream::startSize, start);
                                      return workbookstream::opensExcel97(start);
                                  });
}

// locate gives the tree and fills `places`, workbookStream picks an index from them, and the cells
// are then read through `sectors` from that place. `bytes` has to stay alive until this returns,
// as the reading goes through it throughout.
XlsResult<BiffWorkbook> readWorkbook(const FileBytes& bytes, StreamReadSizes sizes = {}) {
    CompoundReader reader(bytes);
    std::vector<CompoundStreamPlace> places;
    const auto container = reader.locate(places);
    if (!container) {
        return container.error();
    }
    const CompoundSectors sectors(bytes, reader.sectorShift());
    const auto stream = workbookStream(container->root(), sectors, places);
    if (!stream) {
        return xlsError(XlsError::Kind::NotCompoundFile,
                        QStringLiteral("no workbook stream in the compound file"));
    }
    return BiffWorkbook::readCellsOnly(CompoundStreamBytes(sectors, places[*stream]), sizes);
}

} // namespace

XlsResult<XlsReadOnlyDocument> XlsReadOnlyDocument::fromBytes(const QByteArray& file,
                                                              StreamReadSizes sizes) {
    // The temporary FileBytes lives until the end of this statement, which covers the whole of
    // readWorkbook.
    auto workbook = readWorkbook(FileBytes(file), sizes);
    if (!workbook) {
        return workbook.error();
    }
    XlsReadOnlyDocument document;
    document.m_workbook = std::move(workbook.value());
    return document;
}

XlsResult<XlsReadOnlyDocument> XlsReadOnlyDocument::load(const QString& path) {
    QFile file(path);
    if (auto opened = workbookfile::open(file); !opened) {
        return opened.error();
    }
    // A file of exactly 1048576 bytes is still read whole; one byte more and it is read in parts
    // through its handle.
    const bool readWhole = file.size() <= readWholeUpTo;
    // Declared outside the branch so that it lives as long as `bytes`, which may be built on it.
    // `file` likewise stays open until load returns, after the last read through its handle.
    QByteArray whole;
    if (readWhole) {
        auto read = workbookfile::readWhole(file);
        if (!read) {
            return read.error();
        }
        whole = std::move(read.value());
    }
    const FileBytes bytes = readWhole ? FileBytes(whole) : FileBytes(file.handle(), file.size());
    auto workbook = readWorkbook(bytes);
    // Asked before the workbook's own result: a read that failed midway could otherwise show up as
    // a malformed workbook, or go unnoticed in one that seemed to parse.
    if (bytes.failed()) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("the file could not be read"));
    }
    if (!workbook) {
        return workbook.error();
    }
    XlsReadOnlyDocument document;
    document.m_workbook = std::move(workbook.value());
    return document;
}
