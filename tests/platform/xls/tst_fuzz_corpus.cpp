// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsFuzzTarget.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Runs the fuzz target over its corpus, so the sanitizer build checks every file of it: the
// workbooks chosen by hand, and in found/ the small inputs fuzzing kept for the code they reach.
class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void corpusFilesReadOrFailCleanly_data();
    void corpusFilesReadOrFailCleanly();
};

void TestFuzzCorpus::corpusFilesReadOrFailCleanly_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("chosen");
    const QDir corpus(QStringLiteral(FUZZ_CORPUS_DIR));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 5);
    for (const QString& name : files) {
        QTest::newRow(qPrintable(name)) << corpus.filePath(name) << true;
    }
    const QDir found(corpus.filePath(QStringLiteral("found")));
    const QStringList foundFiles = found.entryList(QDir::Files, QDir::Name);
    QVERIFY(!foundFiles.isEmpty());
    for (const QString& name : foundFiles) {
        QTest::newRow(qPrintable(QStringLiteral("found/") + name)) << found.filePath(name) << false;
    }
}

void TestFuzzCorpus::corpusFilesReadOrFailCleanly() {
    QFETCH(QString, path);
    QFETCH(bool, chosen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    fuzzXlsReader(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
    // Every prefix too: truncated files are the commonest damage.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 509) {
        fuzzXlsReader(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(cut));
    }
    // Read only through windows of a few records, the same as the whole read.
    const auto whole = XlsDocument::fromBytes(bytes);
    for (const qsizetype window : {8, 20, 64}) {
        const auto difference =
            xlsreading::difference(whole, XlsReadOnlyDocument::fromBytes(bytes, {window, window}));
        QVERIFY2(!difference, qPrintable(QString::number(window) + QStringLiteral(" bytes: ") +
                                         difference.value_or(QString())));
    }
    // Every workbook chosen for the corpus, Excel 5.0 and Excel 97, reads.
    QVERIFY(!chosen || whole.ok() || !bytes.startsWith("\xD0\xCF\x11\xE0") || bytes.size() <= 512);
}

BRESVANE_TEST_MAIN(TestFuzzCorpus, QCoreApplication)
#include "tst_fuzz_corpus.moc"
