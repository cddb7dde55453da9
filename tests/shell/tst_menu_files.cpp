// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/DataControl.h"
#include "platform/files/DocumentLock.h"
#include "platform/ui/Screens.h"
#include "platform/xls/XlsDocument.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "shell/Form1.h"
#include "support/OrdinaryUser.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSysInfo>

#include <QTimer>
#include <sys/stat.h>

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;
using toolkit::click;
using vehicletable::Column;
using vehicletable::columnIndex;

} // namespace

// The menu's file entries driven through the menu window itself.
class TestMenuFiles : public ProgramWindowTest {
    Q_OBJECT
private slots:
    void menuHoldsTheHiddenParts();
    void newFileFromTheMenuIsZeroedAndShown();
    void failedOpenLeavesTheNoWorkbookLookAlsoOnTheNextMenu();
    void unloadedMenuWritesBackItsChangedRow();
    void workbookOpenElsewhereIsToldOnceBeforeAnythingIsTyped();
    void ownLockStandsWhileAScreenHoldsTheWorkbook();
    void workbookThatCannotBeSavedOpensForReadingAndSaysWhy();
    void fileEntriesReplaceNoWorkbookOpenElsewhere_data();
    void fileEntriesReplaceNoWorkbookOpenElsewhere();

private:
    Form1* showMenu();
    // Becomes null by itself when the menu is destroyed, as happens when one of its entries leads
    // to another screen. The delete in showMenu() is then a harmless delete of a null pointer.
    QPointer<Form1> m_menu;
};

// Builds the menu with new rather than through Screens::show, after deleting the one from the call
// before. A pointer kept from an earlier call dangles from then on, so a test that calls this
// twice takes the new return value.
Form1* TestMenuFiles::showMenu() {
    delete m_menu;
    m_menu = new Form1;
    m_menu->show();
    // Only a warning: QVERIFY leaves through a bare return, which a function returning a pointer
    // does not allow. The checks in the calling test decide the result.
    if (!QTest::qWaitForWindowExposed(m_menu))
        qWarning("menu not exposed");
    return m_menu;
}

void TestMenuFiles::menuHoldsTheHiddenParts() {
    Form1* menu = showMenu();
    auto* data = menu->findChild<DataControl*>(QStringLiteral("Data1"));
    QVERIFY(data != nullptr);
    // Until a file is chosen the data control is bound to no workbook.
    QVERIFY(data->databaseName().isEmpty());
    // The boxes are numbered from 1, so the last name is "Text" followed by columnCount itself.
    // The visibility check means something only because showMenu() has shown the window: the
    // children of an unshown window count as invisible anyway.
    for (int i = 1; i <= vehicletable::columnCount; ++i) {
        auto* text = menu->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
        QVERIFY(text != nullptr);
        QVERIFY(!text->isVisible());
    }
    auto* timer = menu->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer != nullptr);
    // The timer has to exist but stay idle on a menu where nothing has been chosen yet.
    QVERIFY(!timer->isActive());
    QVERIFY(menu->findChild<QObject*>(QStringLiteral("CommonDialog1")) != nullptr);
}

void TestMenuFiles::newFileFromTheMenuIsZeroedAndShown() {
    // The template found by bare name in the working folder.
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff5.xls")),
                        QDir(m_dir.path()).filePath(QStringLiteral("pournf.mod"))));
    Form1* menu = showMenu();
    const QString path = m_dir.filePath(QStringLiteral("neuf.xls"));
    // The answer to the file dialog has to be queued before the click, because the menu asks for
    // the name while it handles the entry.
    m_services->fileAnswers.enqueue(path);
    click(menu, QStringLiteral("Label4"));
    // These checks follow without waiting, so the new file has to be complete and bound by the
    // time click() returns.
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(FichierEnCours, path);
    // The flag is a text, not a boolean: "1" stands for a workbook in use.
    QCOMPARE(FichierOuvert, QStringLiteral("1"));
    QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("Label8"))->text(), path);
    for (const char* name : {"Label2", "Label3", "Label5"})
        QVERIFY(menu->findChild<QLabel*>(name)->isEnabled());
    QCOMPARE(menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("0"));

    // Reads the result back from the disk, independently of what the menu's own controls show.
    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    const BiffSheet& sheet = document->workbook().sheets()[0];
    // Sheet rows are counted from 0 and row 0 is left out here; the rows checked are 1 to
    // yearCount, both included.
    for (int r = 1; r <= vehicletable::yearCount; ++r) {
        for (int c = 0; c < vehicletable::columnCount; ++c) {
            // The kind of zero depends on the column: up to and including Registration the cell
            // holds the text "0", after it the number 0.
            QCOMPARE(sheet.cell(r, c), c <= columnIndex(Column::Registration)
                                           ? CellValue::fromText(QStringLiteral("0"))
                                           : CellValue::fromNumber(0));
        }
    }
}

// Opens a plain text file that merely carries the XLS extension. The entries light up straight
// after the click and the refusal comes later, from the event loop; the lasting effect is
// therefore checked on a second menu, which takes its look from the program values.
void TestMenuFiles::failedOpenLeavesTheNoWorkbookLookAlsoOnTheNextMenu() {
    const QString path = m_dir.filePath(QStringLiteral("texte.xls"));
    QFile text(path);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Marque;Immatriculation\r\n");
    text.close();
    Form1* menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    click(menu, QStringLiteral("Label1"));
    // Has to come before the wait below: at this point the file has been chosen but not yet
    // refused.
    QVERIFY(menu->findChild<QLabel*>(QStringLiteral("Label2"))->isEnabled());
    // Waits for the message, and also makes sure that there is one before messages[0] is read.
    QTRY_COMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Vous devez ouvrir un fichier ayant une extension  XLS."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    // The refused file keeps its length: 6 letters, a semicolon, 15 letters and the two line-end
    // characters make 24 bytes. It was opened without QIODevice::Text, so the line end is written
    // as it stands.
    QCOMPARE(QFile(path).size(), qint64(24));

    // Deletes the first menu, so the old pointer must not be used past this line.
    menu = showMenu();
    for (const char* name : {"Label2", "Label3", "Label5"})
        QVERIFY(!menu->findChild<QLabel*>(name)->isEnabled());
    QVERIFY(menu->findChild<QLabel*>(QStringLiteral("Label8"))->text().isEmpty());
}

// Changes two fields by program, leaves the menu through another entry and checks the file twice:
// from inside the next screen's factory, then again once the menu is gone. The first check proves
// the order, the second the final content.
void TestMenuFiles::unloadedMenuWritesBackItsChangedRow() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    // QFile::copy takes over the permissions of the source, so a write-protected fixture would
    // give a copy that cannot be saved.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // Keeps its default value if the factory does not run or the file cannot be loaded, and the
    // comparison with 2001 then fails.
    CellValue yearSeenByNextScreen;
    // Takes the place of the real Form6, so that the test's own code runs at the very moment the
    // next screen is created.
    Screens::registerScreen(QStringLiteral("Form6"), [&yearSeenByNextScreen, path] {
        // The next screen reads the workbook as it loads: the menu's row must be there already.
        if (auto loaded = XlsDocument::load(path); loaded.ok())
            yearSeenByNextScreen =
                loaded->workbook().sheets()[0].cell(1, columnIndex(Column::FirstYear));
        auto* next = new QWidget;
        next->setObjectName(QStringLiteral("Form6"));
        return next;
    });
    QPointer<Form1> menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    click(menu, QStringLiteral("Label1"));
    // The workbook is opened after the click, from the event loop. Text set before that would be
    // overwritten when the row is shown.
    QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());
    // Entered as text, but expected in the file as the number 2001, whereas the make set on the
    // next line stays a text.
    menu->findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(QStringLiteral("2001"));
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Renault 19"));

    // "Calcul prix de revente" unloads the menu.
    click(menu, QStringLiteral("Label9"));
    // The menu is destroyed some time after the click; the QPointer turning null shows when.
    QTRY_VERIFY(menu.isNull());
    auto document = XlsDocument::load(path);
    QVERIFY(document.ok());
    const BiffSheet& sheet = document->workbook().sheets()[0];
    QCOMPARE(sheet.cell(1, columnIndex(Column::FirstYear)), CellValue::fromNumber(2001));
    QCOMPARE(yearSeenByNextScreen, CellValue::fromNumber(2001));
    QCOMPARE(sheet.cell(1, columnIndex(Column::Make)),
             CellValue::fromText(QStringLiteral("Renault 19")));
    // Fields that were not touched must come through the write-back unchanged, the text ones as
    // well as the numeric ones.
    QCOMPARE(sheet.cell(1, columnIndex(Column::Registration)),
             CellValue::fromText(QStringLiteral("4521 TX 69")));
    QCOMPARE(sheet.cell(1, columnIndex(Column::Kilometres)), CellValue::fromNumber(15230));
}

void TestMenuFiles::workbookOpenElsewhereIsToldOnceBeforeAnythingIsTyped() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // LibreOffice Calc on another machine has the file open.
    const QString lockPath = DocumentLock::lockPathFor(path);
    // The line is a list of comma-separated fields ended by a semicolon. The first is empty; the
    // second, third and fourth (user, machine, date and time) come back in the message, the fifth
    // does not.
    const QByteArray theirs(
        ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.config/libreoffice/4;");
    QVERIFY(writeAll(lockPath, theirs));
    QPointer<Form1> menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    click(menu, QStringLiteral("Label1"));
    // The foreign lock does not prevent opening: the workbook is bound and the user is merely
    // told.
    QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Ce fichier est ouvert par jdupont (portable) depuis le 14.12.2026 à "
                            "11:20. Fermez-le dans l'autre programme avant de saisir : en "
                            "l'enregistrant, il effacerait vos saisies."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::None);

    // The identification screen binds the same file, still open there: told already.
    click(menu, QStringLiteral("Label3"));
    QTRY_VERIFY(Screens::find(screen::Form2) != nullptr);
    QCOMPARE(m_services->messages.size(), 1);
    // The other program's lock file has to stay byte for byte as it was, neither taken over nor
    // removed when the screens change.
    QCOMPARE(readAll(lockPath), theirs);
}

// Follows the program's lock file through its life: taken over from a dead process when the menu
// opens the workbook, present while the next screen has it, and removed after the return to the
// menu.
void TestMenuFiles::ownLockStandsWhileAScreenHoldsTheWorkbook() {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // Left by a run of the program that was killed: replaced without a word.
    const QString lockPath = DocumentLock::lockPathFor(path);
    // The machine is this one but the process is another. That is what sets this lock apart from
    // the one of the test before, which names another machine and must be respected.
    const LockOwner killed{QString(), QStringLiteral("jdupont"), QSysInfo::machineHostName(),
                           QStringLiteral("01.01.2026 10:00"),
                           QStringLiteral("pid:999999 bresvane")};
    QVERIFY(writeAll(lockPath, killed.toLine()));
    QPointer<Form1> menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    click(menu, QStringLiteral("Label1"));
    QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());
    QVERIFY(m_services->messages.isEmpty());
    // fromLine gives an optional, so the parse is checked before the owner is looked at.
    const auto ours = LockOwner::fromLine(readAll(lockPath));
    QVERIFY(ours.has_value());
    QVERIFY(ours->isThisProcess());

    // The identification screen holds it in turn; back on the menu, which binds nothing when
    // it is shown again, nothing holds the workbook any more.
    click(menu, QStringLiteral("Label3"));
    QTRY_VERIFY(Screens::find(screen::Form2) != nullptr);
    QVERIFY(QFile::exists(lockPath));
    click(Screens::find(screen::Form2), QStringLiteral("cmdQuitter"));
    // This Form1 is a new one made by the navigation, not the menu that showMenu() built; that one
    // was unloaded on the way to Form2.
    QTRY_VERIFY(Screens::find(screen::Form1) != nullptr);
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(m_services->messages.isEmpty());
}

void TestMenuFiles::workbookThatCannotBeSavedOpensForReadingAndSaysWhy() {
    const QString path = m_dir.filePath(QStringLiteral("lecture.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), path));
    // Read-only for everybody, the owner included. encodeName gives the path in the bytes the
    // system call expects.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Lets other users enter the folder and read in it, but not create files there, so the
    // ordinary user below can reach the workbook.
    QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    QPointer<Form1> menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    {
        // As root every file is writable: the user's own rights decide.
        const OrdinaryUser user;
        // Both bindings, by the menu and by the identification screen, have to happen while the
        // object above is alive, because the rights count at the moment the file is opened.
        click(menu, QStringLiteral("Label1"));
        QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());
        // The identification screen binds it in turn: told already, not again.
        click(menu, QStringLiteral("Label3"));
        QTRY_VERIFY(Screens::find(screen::Form2) != nullptr);
        click(Screens::find(screen::Form2), QStringLiteral("cmdQuitter"));
        QTRY_VERIFY(Screens::find(screen::Form1) != nullptr);
    }
    // Two screens have bound the file by now, yet the explanation was given a single time.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Vous n'avez pas le droit de modifier ce fichier : vous pouvez le "
                            "consulter, mais vos saisies n'y seront pas enregistrées. Pour le "
                            "modifier, enregistrez-en une copie ailleurs avec « Enregistrer "
                            "sous »."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    // A workbook opened for reading still counts as the one in use.
    QCOMPARE(FichierOuvert, QStringLiteral("1"));
    // Nothing may be left beside a workbook that was only consulted.
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(path)));
}

// The row name is the caption the user sees, the value is the object name of the label to click.
void TestMenuFiles::fileEntriesReplaceNoWorkbookOpenElsewhere_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Nouveau fichier") << "Label4";
    QTest::newRow("Enregistrer sous") << "Label2";
}

// Works with two files: one opened normally through the menu, the other chosen as the target
// although its lock names another machine. The target must keep its content and the first must
// remain the workbook in use.
void TestMenuFiles::fileEntriesReplaceNoWorkbookOpenElsewhere() {
    QFETCH(QString, entry);
    // Puts the template in place, so that its absence cannot be the reason why the target was not
    // replaced.
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-neuf_libreoffice_biff5.xls")),
                        QDir(m_dir.path()).filePath(QStringLiteral("pournf.mod"))));
    const QString inUse = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), inUse));
    QVERIFY(QFile::setPermissions(inUse, QFile::ReadOwner | QFile::WriteOwner));
    // The file chosen is open in LibreOffice Calc on another machine.
    const QString target = m_dir.filePath(QStringLiteral("autre.xls"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_gnumeric_biff5.xls")), target));
    // Taken before any entry is clicked, to be compared with the file after the refusal.
    const QByteArray before = readAll(target);
    QVERIFY(writeAll(DocumentLock::lockPathFor(target),
                     ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.config/lo/4;"));
    QPointer<Form1> menu = showMenu();
    m_services->fileAnswers.enqueue(inUse);
    click(menu, QStringLiteral("Label1"));
    QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());

    m_services->fileAnswers.enqueue(target);
    click(menu, entry);
    // Whatever the entry did with the data control meanwhile, the first workbook has to be open
    // again after the refusal.
    QTRY_VERIFY(menu->findChild<DataControl*>(QStringLiteral("Data1"))->isOpen());
    // The count covers both steps: opening the first workbook gave no message, the refusal gave
    // one.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Ce fichier est ouvert par jdupont (portable) depuis le 14.12.2026 à "
                            "11:20 : il n'a pas été remplacé. Fermez-le dans l'autre programme, ou "
                            "choisissez un autre nom."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(readAll(target), before);
    QCOMPARE(FichierEnCours, inUse);
    QCOMPARE(menu->findChild<DataControl*>(QStringLiteral("Data1"))->databaseName(), inUse);
}

// The moc file is included after this line because the Q_OBJECT class is declared in a .cpp file.
BRESVANE_WIDGET_TEST_MAIN(TestMenuFiles)
#include "tst_menu_files.moc"
