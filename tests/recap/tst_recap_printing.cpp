// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/QtServices.h"
#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "recap/Form4.h"
#include "support/ProgramReset.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Waits for the real print dialog from the event loop of its exec(), then acts on it.
void whenPrintDialogOpens(std::function<void(QPrintDialog*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(5);
}

// The page objects of a PDF file, as Qt's PDF writer puts them in it (not the /Pages tree).
int pageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int pages = 0;
    for (auto match = page.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); match.next())
        ++pages;
    return pages;
}

// What a tool of poppler-utils prints about a PDF file.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(tool, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The recap printed through the real print dialog into a PDF file, as a user who picks the
// dialog's print to file. It answers the dialog itself, so it runs without the watchdog of the
// other widget tests.
class TestRecapPrinting : public QObject {
    Q_OBJECT
private slots:
    void recapPrintsOnePageOfTextAndLinesToAFile();
};

void TestRecapPrinting::recapPrintsOnePageOfTextAndLinesToAFile() {
    resetProgram();
    QtServices services;
    Services::install(&services);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FichierEnCours = dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(testfiles::fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")),
                        FichierEnCours));
    QVERIFY(QFile::setPermissions(FichierEnCours, QFile::ReadOwner | QFile::WriteOwner));
    FichierOuvert = QStringLiteral("1");
    const QString pdf = dir.filePath(QStringLiteral("recap.pdf"));

    auto* recap = qobject_cast<Form4*>(Screens::show(screen::Form4));
    QVERIFY(recap != nullptr);
    QTRY_VERIFY(recap->isVisible() && !recap->label(207)->text().isEmpty());

    bool dialogSeen = false;
    bool printToFileOffered = false;
    whenPrintDialogOpens([&](QPrintDialog* dialog) {
        dialogSeen = true;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        printToFileOffered = printers != nullptr && fileName != nullptr;
        if (!printToFileOffered) {
            dialog->reject();
            return;
        }
        // The print to file entry comes last.
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(pdf);
        dialog->accept();
    });
    toolkit::click(recap, QStringLiteral("cmdImprimer"));

    QVERIFY(dialogSeen);
    QVERIFY2(printToFileOffered, "the print dialog offers no printing to a file");
    const QByteArray written = testfiles::readAll(pdf);
    QVERIFY2(written.startsWith("%PDF-"), qPrintable(pdf));
    QCOMPARE(pageCount(written), 1);
    // The window is painted on the printer itself: its texts are text on the page, not the
    // pixels of a screen image.
    const QString text = popplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Peugeot 405")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("167 757,11")), qPrintable(text));
    const QString images =
        popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // What pictures there are, are the small pieces of frames the style draws; no screen
    // image of the window.
    const QStringList lines = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2 && lines[0].startsWith(QStringLiteral("page")), qPrintable(images));
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() > 4, qPrintable(line));
        QVERIFY2(columns[3].toInt() < recap->width() / 4 &&
                     columns[4].toInt() < recap->height() / 4,
                 qPrintable(line));
    }
    // A window wider than tall comes on a landscape page.
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression pageSize(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch size = pageSize.match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    // The window is back as it was, buttons and all.
    QVERIFY(toolkit::control<QPushButton>(recap, QStringLiteral("cmdImprimer"))->isVisible());
    toolkit::closeAllWindows();
    Services::install(nullptr);
}

BRESVANE_TEST_MAIN(TestRecapPrinting, QApplication)
#include "tst_recap_printing.moc"
