// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffWorkbook.h"
#include "platform/xls/biff/StreamReadSizes.h"

#include <QString>

// An Excel 5.0 or Excel 97 workbook file read for its sheets and cells only, as a user opens
// one: the file is read where it lies, a part at a time, and neither its streams nor its records
// are kept, so it cannot be written back (XlsDocument reads it again for that). It gives the
// sheets and cells XlsDocument::load gives, or the same error.
class XlsReadOnlyDocument {
public:
    static XlsResult<XlsReadOnlyDocument> load(const QString& path);
    // The same from a file's bytes, read the same way a part at a time.
    static XlsResult<XlsReadOnlyDocument> fromBytes(const QByteArray& file,
                                                    StreamReadSizes sizes = {});

    BiffWorkbook& workbook() { return m_workbook; }
    const BiffWorkbook& workbook() const { return m_workbook; }

private:
    BiffWorkbook m_workbook;
};
