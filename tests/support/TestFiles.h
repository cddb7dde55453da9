// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Small file helpers for tests: the reference workbooks kept with the tests, whole-file reads
// and writes, and stand-in programs.
namespace testfiles {

// A workbook of tests/data/xls, by file name. A missing one ends the run with its path, rather
// than a chain of failures about a file that could not be opened.
inline QString fixture(const QString& name) {
    const QString path = QStringLiteral(TEST_DATA_DIR "/xls/") + name;
    if (!QFile::exists(path))
        qFatal("missing test data file %s", qPrintable(path));
    return path;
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

// A shell script that does nothing, executable by its owner: a program to be found and started.
inline void makeExecutable(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testfiles
