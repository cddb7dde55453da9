#include "platform/ui/QtServices.h"
#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "recap/Form4.h"
#include "support/ProgramReset.h"
#include "support/TestFiles.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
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

} // namespace

// The recap printed through the real print dialog into a PDF file, as a user who picks the
// dialog's print to file. It answers the dialog itself, so it runs without the watchdog of the
// other widget tests.
class TestRecapPrinting : public QObject {
    Q_OBJECT
private slots:
    void recapPrintsOnePageWithItsImageToAFile();
};

void TestRecapPrinting::recapPrintsOnePageWithItsImageToAFile() {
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
    // The image is the whole window, at its size on screen.
    QVERIFY(written.contains("/Subtype /Image"));
    QVERIFY(written.contains(QStringLiteral("/Width %1").arg(recap->width()).toLatin1()));
    QVERIFY(written.contains(QStringLiteral("/Height %1").arg(recap->height()).toLatin1()));
    // The window is back as it was, buttons and all.
    QVERIFY(toolkit::control<QPushButton>(recap, QStringLiteral("cmdImprimer"))->isVisible());
    toolkit::closeAllWindows();
    Services::install(nullptr);
}

QTEST_MAIN(TestRecapPrinting)
#include "tst_recap_printing.moc"
