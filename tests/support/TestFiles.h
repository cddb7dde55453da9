#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small file helpers for tests: the shared reference workbooks, and whole-file reads and writes.
namespace testfiles {

// A workbook of the shared reference set, by file name.
inline QString fixture(const QString& name) {
    return QStringLiteral(SHARED_FIXTURES_DIR "/xls/") + name;
}

// The file's bytes, or nothing when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testfiles
