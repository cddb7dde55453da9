// SPDX-License-Identifier: GPL-3.0-or-later

#include "workbook/WorkbookFiles.h"

#include "platform/files/WriteLock.h"
#include "platform/xls/XlsDocument.h"

#include <QFile>
#include <QFileInfo>

// The target is replaced only by the last call, once the whole source is in memory.
CopyOutcome copyWorkbookFile(const QString& from, const QString& to) {
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (!source.isFile() || to.isEmpty()) {
        return CopyOutcome::Failed;
    }
    // Canonical paths resolve symbolic links, so a link to the source counts as the same file.
    // They are empty for a missing file, hence the test for existence first.
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath()) {
        return CopyOutcome::SameFile;
    }
    if (target.exists() && !target.isFile()) {
        return CopyOutcome::Failed;
    }
    if (source.size() > XlsDocument::maxFileSize) {
        return CopyOutcome::Failed;
    }
    QFile file(from);
    if (!file.open(QIODevice::ReadOnly)) {
        return CopyOutcome::Failed;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns no error of its own; a short read would otherwise replace the target with a
    // truncated workbook.
    if (bytes.size() != source.size()) {
        return CopyOutcome::Failed;
    }
    // In turn with the saves of other programs, as a save is.
    const auto turn = WriteLock::acquire(to, WriteLock::patience);
    if (!turn) {
        return CopyOutcome::Failed;
    }
    return XlsDocument::replaceFile(to, bytes).ok() ? CopyOutcome::Copied : CopyOutcome::Failed;
}
