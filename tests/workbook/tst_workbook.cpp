// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/DataControl.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/VehicleWorkbooks.h"
#include "support/WindowTest.h"
#include "support/WindowToolkit.h"
#include "workbook/CommonDialog.h"
#include "workbook/MenuFileEntries.h"
#include "workbook/TemplateLocator.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;
using vehicletable::Column;
using vehicletable::columnIndex;
using vehicleworkbooks::filledWith;

// A template whose cells all read "0" but each of the other type: a number in the two text
// columns, a text in the number columns.
QByteArray zerosOfTheWrongType() {
    // Row 0 is the header. Its names stay right, so only the types in the rows below are wrong.
    std::vector<std::vector<CellValue>> cells(1);
    for (const QString& name : vehicletable::columnNames()) {
        cells[0].push_back(CellValue::fromText(name));
    }
    for (int r = 0; r < vehicletable::yearCount; ++r) {
        std::vector<CellValue> row;
        for (int c = 0; c < vehicletable::columnCount; ++c) {
            // The text columns are the first ones, up to and including Registration, so comparing
            // the index is enough.
            const bool textColumn = c <= columnIndex(Column::Registration);
            row.push_back(textColumn ? CellValue::fromNumber(0) : CellValue::fromText("0"));
        }
        cells.push_back(row);
    }
    return newworkbook::create(vehicletable::sheetName, cells).value();
}

// The menu's parts the entries act on, as plain widgets.
struct Menu {
    // Declared first because the labels below take it as their parent when they are initialised.
    // It also deletes them.
    QWidget window;
    QLabel* label2 = new QLabel(&window);
    QLabel* label3 = new QLabel(&window);
    QLabel* label5 = new QLabel(&window);
    QLabel* label8 = new QLabel(&window);
    MenuFileEntries* entries = nullptr;

    Menu() {
        // The labels start disabled, so workbookLook() can only hold once the entries have enabled
        // them.
        for (QLabel* entry : {label2, label3, label5}) {
            entry->setEnabled(false);
        }
        // No program folder: the template is looked for in the working folder only.
        entries = new MenuFileEntries(&window, {label2, label3, label5}, label8, QString());
    }
    // Looks at the labels and the program values together, since the entries must keep both in
    // step. label8 has to show exactly the path in FichierEnCours.
    bool workbookLook() const {
        return label2->isEnabled() && label3->isEnabled() && label5->isEnabled() &&
               label8->text() == FichierEnCours && FichierOuvert == QLatin1String("1");
    }
    // Not the opposite of workbookLook(): a half-changed menu, say with one label enabled, fails
    // both. FichierEnCours is not looked at here, so a test that needs it empty checks it
    // separately.
    bool noWorkbookLook() const {
        return !label2->isEnabled() && !label3->isEnabled() && !label5->isEnabled() &&
               label8->text().isEmpty() && FichierOuvert.isEmpty();
    }
};

// Compared character by character, so the two spaces before XLS count.
const QString bindingMessage =
    QStringLiteral("Vous devez ouvrir un fichier ayant une extension  XLS.");

// The dialog is reached through the window's children by name; if it is missing the run ends
// inside control().
CommonDialog* dialog(const Menu& menu) {
    return toolkit::control<CommonDialog>(&menu.window, QStringLiteral("CommonDialog1"));
}

} // namespace

// The tests queue the dialog's answer in fileAnswers, call a menu entry directly, then look at the
// requests and messages the fake services recorded. Binding a workbook by opening or saving as
// happens later, from Timer1. A plain check right after the call therefore sees the state before
// binding, and a QTRY_ check runs the event loop until the binding is done.
class TestWorkbook : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    // Qt Test pairs a slot ending in _data with the function of the same name. The function runs
    // once for each row added, with init() and cleanup() around every run, so rows share no files
    // or services.
    void templateIsFoundInTheWorkingFolderFirst_data();
    void templateIsFoundInTheWorkingFolderFirst();
    void newVehicleFileHoldsZerosEverywhere_data();
    void newVehicleFileHoldsZerosEverywhere();
    void newVehicleFileWithoutTemplateDoesNothing();
    void failedNewVehicleFileStopsSilently_data();
    void failedNewVehicleFileStopsSilently();
    void openingBindsAfterTheTimer_data();
    void openingBindsAfterTheTimer();
    void badFilesGetTheMessageAndStayUntouched_data();
    void badFilesGetTheMessageAndStayUntouched();
    void cancelledOpenChangesNothing();
    void saveAsCopiesAndWorksOnTheCopy();
    void saveAsOntoItsOwnNameChangesNothing();
    void cancelledSaveAsBindsTheWorkbookInUseAgain();
    void failedSaveAsKeepsTheWorkbookInUse();
};

// FichierEnCours and FichierOuvert live outside the test object and would carry over from one test
// to the next. Tests such as cancelledOpenChangesNothing count on finding them empty.
void TestWorkbook::init() {
    WindowTest::init();
    resetProgramValues();
}

// Each row takes away the folder that won in the row before, so together the rows prove the whole
// order of search and not just the first choice.
void TestWorkbook::templateIsFoundInTheWorkingFolderFirst_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    QTest::newRow("working folder") << QStringList{"work", "bin", "share"} << "work";
    QTest::newRow("beside the program") << QStringList{"bin", "share"} << "bin";
    QTest::newRow("installed") << QStringList{"share"} << "share";
    QTest::newRow("none") << QStringList{} << "";
}

void TestWorkbook::templateIsFoundInTheWorkingFolderFirst() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    const QDir root(m_dir.path());
    // The locator is given only the first two folders. The third, prefix/share/bresvane, has to be
    // worked out from prefix/bin, so the two must keep this position relative to each other.
    const QMap<QString, QString> folders = {{"work", root.filePath("work")},
                                            {"bin", root.filePath("prefix/bin")},
                                            {"share", root.filePath("prefix/share/bresvane")}};
    // All three folders are created whether or not they hold a template, so the file alone decides
    // which one is found.
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        QVERIFY(QDir().mkpath(it.value()));
        if (present.contains(it.key())) {
            QVERIFY(writeAll(QDir(it.value()).filePath(QStringLiteral("pournf.mod")), "x"));
        }
    }
    const TemplateLocator locator(folders["work"], folders["bin"]);
    QCOMPARE(locator.locate(), found.isEmpty()
                                   ? QString()
                                   : QDir(folders[found]).filePath(QStringLiteral("pournf.mod")));
}

void TestWorkbook::newVehicleFileHoldsZerosEverywhere_data() {
    // The template's values do not matter: the new file is zeroed through the fields.
    QTest::addColumn<QByteArray>("templateFile");
    QTest::newRow("other values") << filledWith(vehicletable::yearCount, 7.5);
    // Every cell here already reads as zero, so only a comparison of types can show that the
    // fields were really rewritten.
    QTest::newRow("zeros of the wrong type") << zerosOfTheWrongType();
}

// The result is checked twice, with the program's own XlsDocument and with xlrd. A mistake shared
// by the program's writer and reader would otherwise go unseen.
void TestWorkbook::newVehicleFileHoldsZerosEverywhere() {
    QFETCH(QByteArray, templateFile);
    QVERIFY(writeAll(m_dir.filePath(QStringLiteral("pournf.mod")), templateFile));
    Menu menu;
    // An old name is left in the dialog on purpose: the empty offeredName below then proves that
    // the entry cleared it.
    dialog(menu)->setFileName(QStringLiteral("ancien.xls"));
    const QString path = m_dir.filePath(QStringLiteral("neuf.xls"));
    m_services->fileAnswers.enqueue(path);
    menu.entries->nouveauFichier();

    QCOMPARE(m_services->saveRequests.size(), 1);
    QCOMPARE(m_services->saveRequests[0].offeredName, QString());
    QCOMPARE(m_services->saveRequests[0].replacedWithoutQuestion, QString());
    QCOMPARE(m_services->saveRequests[0].filterDescription, QStringLiteral(" (*.xls)"));
    QCOMPARE(m_services->saveRequests[0].filterPattern, QStringLiteral("*.xls"));
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(FichierEnCours, path);
    QVERIFY(menu.workbookLook());
    QCOMPARE(menu.entries->data()->absolutePosition(), 0);
    QCOMPARE(menu.window.findChild<QLineEdit*>(QStringLiteral("Text5"))->text(),
             QStringLiteral("0"));

    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    const BiffSheet& sheet = document->workbook().sheets()[0];
    QProcess xlrd;
    // Rows 1 to 15 skip the header. repr() keeps the types apart: a text prints as '0' with its
    // quotes, a number as 0.0.
    xlrd.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys,xlrd\n"
                        "s=xlrd.open_workbook(sys.argv[1]).sheet_by_name('TableA')\n"
                        "print(s.nrows,s.ncols,*[repr(s.cell_value(r,c)) for r in range(1,16) "
                        "for c in range(14)])"),
         path});
    QVERIFY(xlrd.waitForFinished(60000));
    // No expected value contains a space, so splitting at spaces gives one part per value.
    // simplified() drops the final line break.
    const QStringList seen =
        QString::fromUtf8(xlrd.readAllStandardOutput()).simplified().split(' ');
    // The two counts come first, then 15 rows of 14 cells, which makes 210. Checking the size
    // first also keeps the indexing below in range if Python printed nothing.
    QCOMPARE(seen.size(), 2 + 210);
    QCOMPARE(seen[0], QStringLiteral("16"));
    QCOMPARE(seen[1], QStringLiteral("14"));
    for (int r = 1; r <= vehicletable::yearCount; ++r) {
        for (int c = 0; c < vehicletable::columnCount; ++c) {
            const bool text = c <= columnIndex(Column::Registration);
            QCOMPARE(sheet.cell(r, c),
                     text ? CellValue::fromText(QStringLiteral("0")) : CellValue::fromNumber(0));
            // Past the two counts the cells lie row by row. For r = 2 and c = 3 the index is 2 +
            // 14 + 3 = 19.
            QCOMPARE(seen[2 + (r - 1) * 14 + c],
                     text ? QStringLiteral("'0'") : QStringLiteral("0.0"));
        }
    }
}

// The scratch folder holds no pournf.mod and Menu passes an empty program folder, so the search
// finds nothing. The dialog is still shown once, but its answer leads to no file and no message.
void TestWorkbook::newVehicleFileWithoutTemplateDoesNothing() {
    Menu menu;
    const QString path = m_dir.filePath(QStringLiteral("neuf.xls"));
    m_services->fileAnswers.enqueue(path);
    menu.entries->nouveauFichier();
    QCOMPARE(m_services->saveRequests.size(), 1);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(FichierEnCours.isEmpty());
    QVERIFY(menu.noWorkbookLook());
}

// The rows stop the entry at three successive points: at the dialog, at the copy, and at the
// binding. The last template has one data row fewer than yearCount, so it can be copied but not
// bound.
void TestWorkbook::failedNewVehicleFileStopsSilently_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("ontoFolder");
    QTest::addColumn<QByteArray>("templateFile");
    QTest::newRow("dialog cancelled") << false << false << filledWith(vehicletable::yearCount, 0);
    // A folder already stands under the chosen name, so no file can be put there.
    QTest::newRow("copy refused") << true << true << filledWith(vehicletable::yearCount, 0);
    // The copy is made and stays; the workbook in use stays the one before.
    QTest::newRow("copy cannot be bound")
        << true << false << filledWith(vehicletable::yearCount - 1, 0);
}

// A workbook is opened first, so that each failure can be seen to leave it in use, with its bytes
// unchanged and the menu still showing it.
void TestWorkbook::failedNewVehicleFileStopsSilently() {
    QFETCH(bool, answered);
    QFETCH(bool, ontoFolder);
    QFETCH(QByteArray, templateFile);
    QVERIFY(writeAll(m_dir.filePath(QStringLiteral("pournf.mod")), templateFile));
    const QString inUse = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff5.xls")), inUse));
    const QByteArray inUseBefore = readAll(inUse);
    Menu menu;
    m_services->fileAnswers.enqueue(inUse);
    menu.entries->ouvrirUnFichier();
    // The deferred binding has to finish before the next entry is called. Otherwise the timer
    // check at the end could see the timer armed by this opening.
    QTRY_VERIFY(menu.entries->data()->isOpen());

    const QString path = m_dir.filePath(QStringLiteral("neuf.xls"));
    if (ontoFolder) {
        QVERIFY(QDir().mkpath(path));
    }
    // With no answer queued, the dialog counts as cancelled.
    if (answered) {
        m_services->fileAnswers.enqueue(path);
    }
    menu.entries->nouveauFichier();
    QCOMPARE(m_services->saveRequests.size(), 1);
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(FichierEnCours, inUse);
    QVERIFY(menu.workbookLook());
    QCOMPARE(readAll(inUse), inUseBefore);
    // The two checks cover all three rows: nothing at the path after a cancel, still a folder
    // after a refused copy, and a file when only the binding failed.
    QCOMPARE(QFileInfo(path).isDir(), ontoFolder);
    QCOMPARE(QFileInfo(path).isFile(), answered && !ontoFolder);
    if (answered && !ontoFolder) {
        // The copy still equals the template byte for byte, so no field was zeroed before the
        // binding failed.
        QCOMPARE(readAll(path), templateFile);
    }
    // Nothing is left to happen later: no deferred binding is armed.
    QVERIFY(!menu.window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

// Both a new and a filled workbook are taken from each of two spreadsheet programs, since their
// files may differ in layout while holding the same table.
void TestWorkbook::openingBindsAfterTheTimer_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("new LibreOffice") << "vehicule-neuf_libreoffice_biff5.xls";
    QTest::newRow("new Gnumeric") << "vehicule-neuf_gnumeric_biff5.xls";
    QTest::newRow("filled LibreOffice") << "vehicule-rempli_libreoffice_biff5.xls";
    QTest::newRow("filled Gnumeric") << "vehicule-rempli_gnumeric_biff5.xls";
}

// The name and the menu's look change at once, but the data control opens only when the timer
// fires. No event loop runs between the call and the first checks, so the control is certain to be
// seen still closed.
void TestWorkbook::openingBindsAfterTheTimer() {
    QFETCH(QString, file);
    const QString path = m_dir.filePath(file);
    QVERIFY(QFile::copy(fixture(file), path));
    Menu menu;
    m_services->fileAnswers.enqueue(path);
    menu.entries->ouvrirUnFichier();
    QCOMPARE(FichierEnCours, path);
    QVERIFY(menu.workbookLook());
    QVERIFY(!menu.entries->data()->isOpen());
    QTRY_VERIFY(menu.entries->data()->isOpen());
    QCOMPARE(menu.entries->data()->absolutePosition(), 0);
    QVERIFY(menu.workbookLook());
    QVERIFY(m_services->messages.isEmpty());
    // The timer must stop after its first shot, or the workbook would be bound again and again.
    QCOMPARE(menu.window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive(), false);
    QCOMPARE(dialog(menu)->fileName(), path);
}

// The rows go from files that are no workbook at all to readable workbooks whose table does not
// fit. All must end in the same message, so the user is told nothing finer than that.
void TestWorkbook::badFilesGetTheMessageAndStayUntouched_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("folder");
    const QByteArray good =
        readAll(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")));
    QTest::newRow("text named .xls") << QByteArray("Peugeot;405\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The first half of a good file keeps its valid beginning, so looking at the opening bytes
    // alone would not reject it.
    QTest::newRow("truncated") << good.left(good.size() / 2) << false;
    // The table is complete here and only the sheet's name is wrong.
    QTest::newRow("no TableA") << filledWith(vehicletable::yearCount, 0, QString(),
                                             QStringLiteral("Feuil1"))
                               << false;
    QTest::newRow("encrypted Excel 97")
        << readAll(fixture(QStringLiteral("vehicule-chiffre_libreoffice_biff8-excel97.xls")))
        << false;
    QTest::newRow("missing column")
        << filledWith(vehicletable::yearCount, 0, vehicletable::columnName(Column::Sundries))
        << false;
    // Ten data rows instead of fifteen: all the columns are there, but the table is too short.
    QTest::newRow("fewer than fifteen rows") << filledWith(10, 0) << false;
    QTest::newRow("folder") << QByteArray() << true;
}

// Unlike a failed new file or a failed save, a failed open does not fall back to the workbook that
// was in use before. The menu goes back to its look without a workbook.
void TestWorkbook::badFilesGetTheMessageAndStayUntouched() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, folder);
    // A good workbook first: the failed open leaves no workbook in use.
    const QString good = m_dir.filePath(QStringLiteral("bon.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-neuf_gnumeric_biff5.xls")), good));
    const QString path = m_dir.filePath(QStringLiteral("mauvais.xls"));
    QVERIFY(folder ? QDir().mkpath(path) : writeAll(path, contents));
    Menu menu;
    m_services->fileAnswers.enqueue(good);
    menu.entries->ouvrirUnFichier();
    // The good workbook must really be bound before the bad one is chosen; only then does the
    // closed control below show that the failed open released it.
    QTRY_VERIFY(menu.entries->data()->isOpen());
    m_services->fileAnswers.enqueue(path);
    menu.entries->ouvrirUnFichier();
    // The message comes from the deferred binding, not from the call itself, so it has to be
    // waited for.
    QTRY_COMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, bindingMessage);
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    QVERIFY(menu.noWorkbookLook());
    QVERIFY(!menu.entries->data()->isOpen());
    if (!folder) {
        QCOMPARE(readAll(path), contents);
    }
    // The binding ran once: its timer is stopped, so the message cannot come again.
    QVERIFY(!menu.window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

// No answer is queued, so the dialog is cancelled. The request is still recorded, which shows that
// the entry did ask.
void TestWorkbook::cancelledOpenChangesNothing() {
    Menu menu;
    menu.entries->ouvrirUnFichier();
    QCOMPARE(m_services->openRequests.size(), 1);
    QVERIFY(menu.noWorkbookLook());
    QVERIFY(FichierEnCours.isEmpty());
    QVERIFY(!menu.window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

// After saving, the copy is the workbook in use: the path, the label and the data control all have
// to move to it, the control only after the deferred binding.
void TestWorkbook::saveAsCopiesAndWorksOnTheCopy() {
    const QString original = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff5.xls")), original));
    Menu menu;
    m_services->fileAnswers.enqueue(original);
    menu.entries->ouvrirUnFichier();
    QTRY_VERIFY(menu.entries->data()->isOpen());

    // A name typed without an extension is used as it is.
    const QString copy = m_dir.filePath(QStringLiteral("copie"));
    m_services->fileAnswers.enqueue(copy);
    menu.entries->enregistrerSous();
    QCOMPARE(m_services->saveRequests.size(), 1);
    QCOMPARE(m_services->saveRequests[0].offeredName, original);
    // Both files are compared as bytes, so the copy is an exact one and not a workbook written
    // anew.
    QCOMPARE(readAll(copy), readAll(original));
    QCOMPARE(FichierEnCours, copy);
    QCOMPARE(menu.label8->text(), copy);
    QTRY_VERIFY(menu.entries->data()->isOpen());
    QCOMPARE(menu.entries->data()->databaseName(), copy);
    QVERIFY(menu.workbookLook());
    QVERIFY(m_services->messages.isEmpty());
}

// The chosen name is the file in use itself, where a careless copy could empty or remove its own
// source. The bytes are therefore compared before and after.
void TestWorkbook::saveAsOntoItsOwnNameChangesNothing() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-neuf_libreoffice_biff5.xls")), path));
    const QByteArray before = readAll(path);
    Menu menu;
    m_services->fileAnswers.enqueue(path);
    menu.entries->ouvrirUnFichier();
    QTRY_VERIFY(menu.entries->data()->isOpen());
    m_services->fileAnswers.enqueue(path);
    menu.entries->enregistrerSous();
    // Saving onto the workbook in use asks nothing, since nothing changes.
    QCOMPARE(m_services->saveRequests.last().replacedWithoutQuestion, path);
    // The control is released during the call and bound again by the timer. This check must come
    // before anything runs the event loop, or it would find the control open again.
    QVERIFY(!menu.entries->data()->isOpen());
    QTRY_VERIFY(menu.entries->data()->isOpen());
    QCOMPARE(FichierEnCours, path);
    QCOMPARE(readAll(path), before);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(menu.workbookLook());
}

void TestWorkbook::cancelledSaveAsBindsTheWorkbookInUseAgain() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    const QByteArray before = readAll(path);
    Menu menu;
    m_services->fileAnswers.enqueue(path);
    menu.entries->ouvrirUnFichier();
    QTRY_VERIFY(menu.entries->data()->isOpen());
    // The queue is empty by now, since the opening used the only answer, so this dialog is
    // cancelled.
    menu.entries->enregistrerSous();
    QCOMPARE(m_services->saveRequests.size(), 1);
    QCOMPARE(m_services->saveRequests[0].offeredName, path);
    // Released before the dialog, bound again by the deferred binding.
    QVERIFY(!menu.entries->data()->isOpen());
    QVERIFY(menu.window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QTRY_VERIFY(menu.entries->data()->isOpen());
    QCOMPARE(menu.entries->data()->databaseName(), path);
    QCOMPARE(FichierEnCours, path);
    QVERIFY(menu.workbookLook());
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(readAll(path), before);
    // Only the workbook itself may be left in the folder: no copy and no temporary file.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

// The target is a folder, so the copy fails. Unlike the binding message, this one is there as soon
// as the call returns, so it is checked without waiting.
void TestWorkbook::failedSaveAsKeepsTheWorkbookInUse() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-neuf_libreoffice_biff5.xls")), path));
    const QString folder = m_dir.filePath(QStringLiteral("dossier.xls"));
    QVERIFY(QDir().mkpath(folder));
    Menu menu;
    m_services->fileAnswers.enqueue(path);
    menu.entries->ouvrirUnFichier();
    QTRY_VERIFY(menu.entries->data()->isOpen());
    m_services->fileAnswers.enqueue(folder);
    menu.entries->enregistrerSous();
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Impossible d'enregistrer le fichier sous ce nom."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(FichierEnCours, path);
    QCOMPARE(menu.label8->text(), path);
    // The workbook in use has to be bound again after the failure, and under its old path.
    QTRY_VERIFY(menu.entries->data()->isOpen());
    QCOMPARE(menu.entries->data()->databaseName(), path);
    QVERIFY(menu.workbookLook());
    QVERIFY(QFileInfo(folder).isDir());
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that its meta-object would be missing at link time.
BRESVANE_WIDGET_TEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
