// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/XlsReadOnlyDocument.h"

#include "platform/xls/BiffRecords.h"
#include "platform/xls/CompoundBytes.h"
#include "platform/xls/CompoundReader.h"
#include "platform/xls/CompoundStreamBytes.h"
#include "platform/xls/LittleEndian.h"
#include "platform/xls/XlsDocument.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// A file this small is read whole at once: one read costs less than one for each of its parts.
constexpr qint64 readWholeUpTo = 1024 * 1024;

// The first child of that name, as CompoundNode::child finds it, when it is a stream.
std::optional<std::size_t> streamNamed(const CompoundNode& root, const QString& name) {
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        if (root.children[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return root.children[i].type == CompoundNode::Type::Stream ? std::optional(i)
                                                                       : std::nullopt;
        }
    }
    return std::nullopt;
}

bool holdsBiff8(const CompoundStreamBytes& stream) {
    if (stream.size() < 6) {
        return false;
    }
    char start[6];
    stream.copy(0, 6, start);
    return le::u16(start) == biff::BOF && le::u16(start + 4) == biff::biff8Version;
}

// As XlsDocument chooses: "Book", or "Workbook", the one that holds Excel 97 first.
std::optional<std::size_t> workbookStream(const CompoundNode& root, const CompoundSectors& sectors,
                                          const std::vector<CompoundStreamPlace>& places) {
    const auto book = streamNamed(root, QStringLiteral("Book"));
    const auto workbook = streamNamed(root, QStringLiteral("Workbook"));
    for (const auto& candidate : {workbook, book}) {
        if (candidate && holdsBiff8(CompoundStreamBytes(sectors, places[*candidate]))) {
            return candidate;
        }
    }
    return book ? book : workbook;
}

XlsResult<BiffWorkbook> readWorkbook(const CompoundBytes& bytes) {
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
    return BiffWorkbook::readCellsOnly(CompoundStreamBytes(sectors, places[*stream]));
}

} // namespace

XlsResult<XlsReadOnlyDocument> XlsReadOnlyDocument::fromBytes(const QByteArray& file) {
    auto workbook = readWorkbook(CompoundBytes(file));
    if (!workbook) {
        return workbook.error();
    }
    XlsReadOnlyDocument document;
    document.m_workbook = std::move(workbook.value());
    return document;
}

XlsResult<XlsReadOnlyDocument> XlsReadOnlyDocument::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("not a file: ") + path);
    }
    if (info.size() > XlsDocument::maxFileSize) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return xlsError(XlsError::Kind::CannotOpen, file.errorString());
    }
    if (file.size() > XlsDocument::maxFileSize) {
        return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
    }
    QByteArray whole;
    if (file.size() <= readWholeUpTo) {
        whole = file.read(file.size() + 1);
    }
    const CompoundBytes bytes =
        whole.isNull() ? CompoundBytes(file.handle(), file.size()) : CompoundBytes(whole);
    auto workbook = readWorkbook(bytes);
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
