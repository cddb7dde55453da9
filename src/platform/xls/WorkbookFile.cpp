// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/WorkbookFile.h"

#include <QFileInfo>

#include <algorithm>

namespace workbookfile {

namespace {

XlsError tooLarge() {
    return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
}

} // namespace

XlsStatus open(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.isFile()) {
        return xlsError(XlsError::Kind::CannotOpen,
                        QStringLiteral("not a file: ") + file.fileName());
    }
    if (info.size() > maxSize) {
        return tooLarge();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return xlsError(XlsError::Kind::CannotOpen, file.errorString());
    }
    // It may have grown between the look and the open.
    if (file.size() > maxSize) {
        file.close();
        return tooLarge();
    }
    return {};
}

XlsResult<QByteArray> readWhole(QFile& file) {
    // Asking for no more than the file holds: QIODevice::read sets aside what it is asked for,
    // and 256 MiB for a file of 8 KiB costs more than reading the whole workbook.
    QByteArray bytes = file.read(std::min(file.size(), maxSize) + 1);
    if (bytes.size() > maxSize) {
        return tooLarge();
    }
    return bytes;
}

} // namespace workbookfile
