// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xls/WorkbookFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace workbookfile {

namespace {

XlsError tooLarge() {
    return xlsError(XlsError::Kind::CannotOpen, QStringLiteral("file too large"));
}

} // namespace

XlsStatus open(QFile& file) {
    // A share that replaces a file by removing it first (SMB through FUSE) shows no file for a
    // moment while another program saves it, and some FUSE media refuse to open a name whose
    // file was just replaced: a missing file is looked for again, briefly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        const QFileInfo info(file.fileName());
        if (!info.exists() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (!info.isFile()) {
            return xlsError(XlsError::Kind::CannotOpen,
                            QStringLiteral("not a file: ") + file.fileName());
        }
        if (info.size() > maxSize) {
            return tooLarge();
        }
        if (file.open(QIODevice::ReadOnly)) {
            break;
        }
        // FUSE media may also refuse the open of a name whose file was just replaced.
        if (errno != ENOENT || std::chrono::steady_clock::now() >= deadline) {
            return xlsError(XlsError::Kind::CannotOpen, file.errorString());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
