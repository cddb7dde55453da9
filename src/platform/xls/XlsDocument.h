// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/WorkbookFile.h"
#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffWorkbook.h"
#include "platform/xls/cfb/CompoundFile.h"

#include <QByteArray>
#include <QString>

// An Excel 5.0 or Excel 97 workbook file: its compound file and the BIFF5 or BIFF8 workbook
// stream in it.
class XlsDocument {
public:
    // Files larger than this are refused before they are read into memory.
    static constexpr qint64 maxFileSize = workbookfile::maxSize;

    static XlsResult<XlsDocument> fromBytes(const QByteArray& file);
    static XlsResult<XlsDocument> load(const QString& path);

    BiffWorkbook& workbook() { return m_workbook; }
    const BiffWorkbook& workbook() const { return m_workbook; }

    // The whole file with the workbook stream as it now stands; every other stream unchanged.
    XlsResult<QByteArray> toBytes() const;
    XlsStatus save(const QString& path) const;

    // Replaces a file atomically: a new file in the same folder, flushed, then renamed over the
    // old one, whose permissions it keeps; first removes what a killed save of it left.
    static XlsStatus replaceFile(const QString& path, const QByteArray& bytes);

private:
    static XlsResult<XlsDocument> fromContainer(XlsResult<CompoundFile> container);

    CompoundFile m_container;
    BiffWorkbook m_workbook;
    QString m_streamName;
};
