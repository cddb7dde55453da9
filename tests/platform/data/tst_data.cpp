// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/BoundControls.h"
#include "platform/data/DataControl.h"
#include "platform/data/NavigationBar.h"
#include "platform/files/DocumentLock.h"
#include "platform/files/WriteLock.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "support/AccessibleNames.h"
#include "support/OrdinaryUser.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowTest.h"
#include "support/WindowToolkit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>

// Tests a data control that ties fields to the rows of one sheet of an .xls workbook. Tests work
// on a scratch copy of a reference workbook: they bind fields, move between rows or let the
// control go, then read the file again from disk to see what was really stored. The table opens
// with refresh(), and a field's new text counts only once fieldChanged() has been told of it; the
// next move or close then writes the row or refuses it. Later tests add real widgets, the
// navigation bar, the lock file shown to other programs and two processes writing at once. The
// metatype declarations let these types travel through test data columns and recorded signal
// arguments.
Q_DECLARE_METATYPE(CellValue)
Q_DECLARE_METATYPE(RowRefusal)
Q_DECLARE_METATYPE(WriteAccess)

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;

// The sheet of the reference workbooks that holds the table.
const QString kSheet = QStringLiteral("TableA");

// Columns are matched by name, not by their place in this list: "Divers" comes third here but sits
// in sheet column 13 of the reference workbook, and "Prix d'achat" in column 2.
TableSchema schema() {
    return {{QStringLiteral("Marque"), ColumnType::Text},
            {QStringLiteral("Prix d'achat"), ColumnType::Number},
            {QStringLiteral("Divers"), ColumnType::Number}};
}

// Columns "Marque", "Prix d'achat" and "Divers" of sheet row r + 1, read afresh from the file.
CellValue storedCell(const QString& path, int row, int column) {
    // Loading from disk on each call keeps the control's own idea of the row out of the check. A
    // file that fails to load gives a default CellValue, not an error of its own.
    auto document = XlsDocument::load(path);
    // Sheet row 0 holds the headings, so record 0 is sheet row 1 and the last record, 14, is sheet
    // row 15.
    return document ? document->workbook().sheets()[0].cell(row + 1, column) : CellValue();
}

// Plain fields standing in for text boxes.
struct Fields {
    QString marque;
    QString prix;
    QString divers;
    // Ids are handed out from 0 upwards, so -1 can stand for a field not yet bound.
    int marqueId = -1;
    int prixId = -1;
    int diversId = -1;

    // The callbacks capture this, so a Fields must stay at its address for as long as the control
    // may call them. The first callback of each pair gives the control the text to store, the
    // second receives the text of the row being shown.
    void bind(DataControl& control) {
        marqueId = control.bindField(
            QStringLiteral("Marque"), [this] { return marque; },
            [this](const QString& t) { marque = t; });
        prixId = control.bindField(
            QStringLiteral("Prix d'achat"), [this] { return prix; },
            [this](const QString& t) { prix = t; });
        diversId = control.bindField(
            QStringLiteral("Divers"), [this] { return divers; },
            [this](const QString& t) { divers = t; });
    }
};

// Binds the three fields to the control and opens the table of `path` on row 1.
bool openBound(DataControl& control, Fields& fields, const QString& path) {
    // The fields are bound before refresh(), so that opening the table already fills them with the
    // first row.
    control.setRecordSource(kSheet);
    control.setSchema(schema());
    fields.bind(control);
    control.setDatabaseName(path);
    return control.refresh();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the test of the same name, and init() runs again before each of those rows, so each starts
// from an untouched workbook.
class TestData : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void refreshOpensTheTableOnRowOne();
    void movesWalkTheRowsAndKeepTheEnds();
    void changedRowIsWrittenBackOnMove_data();
    void changedRowIsWrittenBackOnMove();
    void refusedRowKeepsTheRowAndStoresNothing_data();
    void refusedRowKeepsTheRowAndStoresNothing();
    void changedRowIsWrittenBackWheneverTheControlLetsGo_data();
    void changedRowIsWrittenBackWheneverTheControlLetsGo();
    void workbookThisUserCannotSaveOpensForReading_data();
    void workbookThisUserCannotSaveOpensForReading();
    void unchangedRowIsNotWritten();
    void noRowIsChangedWithoutATableOrPastTheLastRow_data();
    void noRowIsChangedWithoutATableOrPastTheLastRow();
    void refreshFailsOnFilesThatAreNotTheTable_data();
    void refreshFailsOnFilesThatAreNotTheTable();
    void noTableUntilItsSheetIsNamed();
    void namesMatchWithoutLetterCase();
    void declaredTypesDecideHowCellsAreStored();
    void boundControlsShowTheRowAndMarkItChanged_data();
    void boundControlsShowTheRowAndMarkItChanged();
    void navigationBarMovesAndKeepsBothEnds();
    void navigationBarButtonsTakeTheNamesTheyAreGiven();
    void boundWorkbookIsMarkedOpenForOtherPrograms();
    void twoProcessesWritingOneWorkbookKeepEveryValue();
    void rowIsRefusedWhileAnotherSaveNeverEnds();

private:
    // The scratch workbook of the current test, which tests may change, rename or overwrite
    // freely.
    QString m_path;
};

void TestData::init() {
    WindowTest::init();
    m_path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    // QFile::copy() never overwrites, so this also fails if a workbook of that name is still in
    // the folder.
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), m_path));
    // A copy takes over the permissions of its source. Without this, a fixture checked out
    // read-only would give a read-only workbook and the tests that store would fail.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestData::refreshOpensTheTableOnRowOne() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QCOMPARE(control.recordCount(), 15);
    // Positions count from 0, so the 15 records are 0 to 14.
    QCOMPARE(control.absolutePosition(), 0);
    QCOMPARE(fields.marque, QStringLiteral("Peugeot 405"));
    QCOMPARE(fields.prix, QStringLiteral("98500"));
    // Numbers reach the fields as text with a decimal comma, the same form that is expected back
    // when a row is stored.
    QCOMPARE(fields.divers, QStringLiteral("125,8"));
    QVERIFY(!control.isRowChanged());

    // An empty name lets go of the table at once, with no refresh() needed.
    control.setDatabaseName(QString());
    QVERIFY(!control.isOpen());
}

void TestData::movesWalkTheRowsAndKeepTheEnds() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    // Moving back from the first row is no failure: it returns true and stays on row 0.
    QVERIFY(control.movePrevious());
    QCOMPARE(control.absolutePosition(), 0);
    QVERIFY(control.moveNext());
    QVERIFY(control.moveNext());
    QCOMPARE(fields.divers, QStringLiteral("0,005"));
    QVERIFY(control.moveLast());
    QCOMPARE(control.absolutePosition(), 14);
    QCOMPARE(fields.divers, QStringLiteral("20"));
    QVERIFY(control.moveLast());
    QCOMPARE(control.absolutePosition(), 14);
    // Unlike moveLast(), moveNext() does leave the last row. It lands past the end, where the
    // position is -1 and the fields are emptied, and one movePrevious() from there comes back to
    // row 14.
    QVERIFY(control.moveNext());
    QVERIFY(control.isEof());
    QCOMPARE(control.absolutePosition(), -1);
    QCOMPARE(fields.divers, QString());
    QVERIFY(control.movePrevious());
    QCOMPARE(control.absolutePosition(), 14);
    QVERIFY(control.moveFirst());
    QCOMPARE(fields.marque, QStringLiteral("Peugeot 405"));
}

// "field" picks one of the three members of Fields (0 marque, 1 prix, 2 divers), while "column" is
// where that value lies in the sheet: field 2 is stored in column 13.
void TestData::changedRowIsWrittenBackOnMove_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellValue>("stored");
    QTest::newRow("decimal comma") << 2 << "12,5" << 13 << CellValue::fromNumber(12.5);
    QTest::newRow("whole number") << 1 << "12500" << 2 << CellValue::fromNumber(12500);
    QTest::newRow("zero") << 1 << "0" << 2 << CellValue::fromNumber(0);
    QTest::newRow("text") << 0 << "Citroën" << 0 << CellValue::fromText(QStringLiteral("Citroën"));
    // An empty text is a valid value for a Text column, whereas an empty Number is refused, as the
    // refusal test below checks.
    QTest::newRow("empty text") << 0 << "" << 0 << CellValue::fromText(QString());
}

void TestData::changedRowIsWrittenBackOnMove() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(CellValue, stored);
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QVERIFY(control.moveNext());
    // Both arrays follow the same order, because one index from the test data chooses the text to
    // set and the id to report.
    QString* target[] = {&fields.marque, &fields.prix, &fields.divers};
    const int ids[] = {fields.marqueId, fields.prixId, fields.diversId};
    *target[field] = text;
    // Setting the string tells the control nothing. This call marks the row changed, and without
    // it the move would store nothing.
    control.fieldChanged(ids[field]);
    QVERIFY(control.isRowChanged());
    QVERIFY(control.moveNext());
    QCOMPARE(control.absolutePosition(), 2);
    QCOMPARE(storedCell(m_path, 1, column), stored);
    // Coming back shows the stored value as text again, so 12.5 in the file has to read "12,5",
    // exactly as it was typed.
    QVERIFY(control.movePrevious());
    QCOMPARE(*target[field], text);
}

// "move" is the index into the array of moves in the test, so the two orders have to stay the
// same. Between them the rows refuse each of the four moves at least once.
void TestData::refusedRowKeepsTheRowAndStoresNothing_data() {
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<int>("move"); // first, previous, next, last
    QTest::addColumn<bool>("fileGone");
    QTest::addColumn<RowRefusal>("refusal");
    QTest::newRow("empty, next") << "Renault"
                                 << "" << 2 << false << RowRefusal::EmptyCell;
    QTest::newRow("letters, first") << "Renault"
                                    << "abc" << 0 << false << RowRefusal::NotANumber;
    // The decimal sign is a comma, so "12.5" is refused as not a number instead of being stored as
    // 12.5 or 125.
    QTest::newRow("decimal point, last") << "Renault"
                                         << "12.5" << 3 << false << RowRefusal::NotANumber;
    QTest::newRow("empty, previous") << "Renault"
                                     << "" << 1 << false << RowRefusal::EmptyCell;
    // Code page 1252 has no Japanese.
    QTest::newRow("text the workbook cannot hold")
        << "日産"
        << "1" << 2 << false << RowRefusal::TextNotStorable;
    // Both values are valid here, so the refusal can come only from the workbook no longer being
    // at its path.
    QTest::newRow("file gone since binding") << "Renault"
                                             << "1" << 2 << true << RowRefusal::CannotWrite;
}

void TestData::refusedRowKeepsTheRowAndStoresNothing() {
    QFETCH(QString, marque);
    QFETCH(QString, prix);
    QFETCH(int, move);
    QFETCH(bool, fileGone);
    QFETCH(RowRefusal, refusal);
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QVERIFY(control.moveNext());
    // The spy starts after the first move, so it counts only what the refused move reports.
    QSignalSpy errors(&control, &DataControl::error);
    const QByteArray before = readAll(m_path);
    if (fileGone)
        QVERIFY(QFile::rename(m_path, m_path + QStringLiteral(".moved")));
    // Two fields change together, and in most rows the make alone would be storable. The file must
    // still stay byte for byte the same: a row is stored whole or not at all.
    fields.marque = marque;
    control.fieldChanged(fields.marqueId);
    fields.prix = prix;
    control.fieldChanged(fields.prixId);
    const std::function<bool()> moves[] = {
        [&] { return control.moveFirst(); }, [&] { return control.movePrevious(); },
        [&] { return control.moveNext(); }, [&] { return control.moveLast(); }};
    // The refused move reports one error, stays on row 1, keeps the typed texts in the fields and
    // leaves the row marked changed, so nothing the user typed is lost.
    QVERIFY(!moves[move]());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0][0].value<RowRefusal>(), refusal);
    QCOMPARE(control.absolutePosition(), 1);
    QCOMPARE(fields.prix, prix);
    QCOMPARE(fields.marque, marque);
    QVERIFY(control.isRowChanged());
    if (fileGone)
        QVERIFY(QFile::rename(m_path + QStringLiteral(".moved"), m_path));
    QCOMPARE(readAll(m_path), before);

    // Once mended the row goes through.
    fields.marque = QStringLiteral("Renault");
    // No fieldChanged() is needed after mending: the row is still marked from the refusal, so
    // repeating the same move reads the new texts and stores them.
    fields.prix = QStringLiteral("1");
    QVERIFY(moves[move]());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(storedCell(m_path, 1, 0), CellValue::fromText(QStringLiteral("Renault")));
    QCOMPARE(storedCell(m_path, 1, 2), CellValue::fromNumber(1));
}

void TestData::changedRowIsWrittenBackWheneverTheControlLetsGo_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("its window closes") << 0;
    QTest::newRow("close()") << 1;
    QTest::newRow("an empty DatabaseName") << 2;
}

void TestData::changedRowIsWrittenBackWheneverTheControlLetsGo() {
    QFETCH(int, way);
    QWidget window;
    auto* control = new DataControl(&window);
    Fields fields;
    QVERIFY(openBound(*control, fields, m_path));
    QVERIFY(control->moveLast());
    fields.divers = QStringLiteral("33,25");
    control->fieldChanged(fields.diversId);
    switch (way) {
    case 0:
        // The control itself is not called here. Closing the window it belongs to has to be enough
        // to store the row.
        window.show();
        QVERIFY(window.close());
        break;
    case 1:
        QVERIFY(control->close());
        QVERIFY(!control->isOpen());
        break;
    default:
        control->setDatabaseName(QString());
        QVERIFY(!control->isOpen());
    }
    QVERIFY(!control->isRowChanged());
    // Record 14 is the last row and 13 the "Divers" column: the typed "33,25" must be in the file
    // as the number 33.25.
    QCOMPARE(storedCell(m_path, 14, 13), CellValue::fromNumber(33.25));
}

void TestData::workbookThisUserCannotSaveOpensForReading_data() {
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<WriteAccess>("access");
    QTest::newRow("both writable") << true << true << false << WriteAccess::Writable;
    QTest::newRow("read-only file") << false << true << false << WriteAccess::FileReadOnly;
    // The file is replaced by a new one made beside it.
    QTest::newRow("read-only folder") << true << false << false << WriteAccess::FolderReadOnly;
    // A folder shared by a family or a firm: anyone may add a file, only its owner replace it.
    QTest::newRow("another user's file in a sticky folder")
        << true << true << true << WriteAccess::OthersFileShared;
}

void TestData::workbookThisUserCannotSaveOpensForReading() {
    QFETCH(bool, fileWritable);
    QFETCH(bool, folderWritable);
    QFETCH(bool, sticky);
    QFETCH(WriteAccess, access);
    // Skipped before anything is set up, since an ordinary account can only make files of its own.
    if (sticky && ::geteuid() != 0)
        QSKIP("another user's file needs root to be made");
    const QString folder = m_dir.filePath(QStringLiteral("partage"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("vehicule.xls"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_path, path));
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // Or-ing readable with itself adds nothing, so the false branch simply leaves the write bits
    // out: the file is 0666 or 0444.
    QVERIFY(QFile::setPermissions(path, readable | (fileWritable ? writable : readable)));
    QVERIFY(QFile::setPermissions(folder,
                                  readable | enterable | (folderWritable ? writable : readable)));
    // Qt's permission flags have no sticky bit, hence the system call. In a folder with mode 01777
    // everyone may add files, but a file can be renamed or replaced only by its owner, the
    // folder's owner or root.
    if (sticky)
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    // Other users need to read and enter the folder above, or they could not reach the workbook at
    // all and each row would fail for the wrong reason.
    QVERIFY(QFile::setPermissions(m_dir.path(), readable | enterable | QFile::WriteOwner));
    const QByteArray before = readAll(path);
    // Results are carried out of the block below and checked after it, because a failed check
    // returns at once and would skip giving the folder its permissions back.
    bool bound = false;
    bool stored = false;
    WriteAccess found = WriteAccess::Writable;
    DocumentLock::State lock = DocumentLock::State::None;
    {
        // Declared first and so destroyed last: the control opens, stores and lets go of the
        // workbook while this object is in place.
        OrdinaryUser user;
        DataControl control;
        Fields fields;
        bound = openBound(control, fields, path);
        found = control.writeAccess();
        // Has to be read while the control is still bound, as the lock ends with it.
        lock = control.documentLock().state();
        fields.divers = QStringLiteral("42");
        control.fieldChanged(fields.diversId);
        stored = control.moveNext();
    }
    // Deleting a file needs write permission on its folder, so without this the test folder could
    // not be cleared away by an ordinary user.
    QVERIFY(QFile::setPermissions(folder, readable | enterable | writable));
    // Shown all the same: the recap and the graph need only to read it.
    QVERIFY(bound);
    QCOMPARE(found, access);
    const bool canSave = access == WriteAccess::Writable;
    // The lock is taken only by a control that can save; one that opens for reading leaves the
    // workbook free for others.
    QCOMPARE(lock, canSave ? DocumentLock::State::Held : DocumentLock::State::None);
    QCOMPARE(stored, canSave);
    if (!canSave)
        QCOMPARE(readAll(path), before);
    // Hidden entries are listed too, so a lock file or a half-made replacement left beside the
    // workbook would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("vehicule.xls")});
}

void TestData::unchangedRowIsNotWritten() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    const QByteArray before = readAll(m_path);
    // Not a number, and not reported through fieldChanged(). If the control read the field all the
    // same, the move would be refused and the test would fail.
    fields.divers = QStringLiteral("not read");
    QVERIFY(control.moveNext());
    QVERIFY(control.close());
    QCOMPARE(readAll(m_path), before);
}

void TestData::noRowIsChangedWithoutATableOrPastTheLastRow_data() {
    QTest::addColumn<QString>("file"); // in the test folder; empty: never bound
    QTest::addColumn<bool>("opens");
    QTest::newRow("never bound") << QString() << false;
    QTest::newRow("binding refused") << "missing.xls" << false;
    QTest::newRow("past the last row") << "vehicule.xls" << true;
}

// A field set where there is no row is no change: a window would otherwise wait for a row it
// can never write before it closes.
void TestData::noRowIsChangedWithoutATableOrPastTheLastRow() {
    QFETCH(QString, file);
    QFETCH(bool, opens);
    DataControl control;
    control.setRecordSource(kSheet);
    control.setSchema(schema());
    Fields fields;
    fields.bind(control);
    if (!file.isEmpty()) {
        control.setDatabaseName(m_dir.filePath(file));
        QCOMPARE(control.refresh(), opens);
    }
    if (opens) {
        // The last row is itself a valid row; the second move is what puts the control past it.
        QVERIFY(control.moveLast());
        QVERIFY(control.moveNext());
    }
    // True in all three cases: a control without a table counts as being at the end.
    QVERIFY(control.isEof());
    const QByteArray before = readAll(m_path);
    fields.divers = QStringLiteral("12");
    control.fieldChanged(fields.diversId);
    QVERIFY(!control.isRowChanged());
    // With no change pending, close() has nothing to write and succeeds even if no table was ever
    // opened.
    QVERIFY(control.close());
    QCOMPARE(readAll(m_path), before);
}

void TestData::refreshFailsOnFilesThatAreNotTheTable_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("column");
    // A sound workbook with the right heading but the wrong sheet name, so only the missing sheet
    // can make it fail.
    auto otherSheet =
        newworkbook::create(QStringLiteral("Feuil1"), {{CellValue::fromText("Marque")}});
    QTest::newRow("text") << QByteArray("Marque;Prix\r\n") << "Marque";
    QTest::newRow("empty") << QByteArray() << "Marque";
    QTest::newRow("truncated")
        << readAll(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls"))).left(3000)
        << "Marque";
    QTest::newRow("encrypted Excel 97")
        << readAll(fixture(QStringLiteral("vehicule-chiffre_libreoffice_biff8-excel97.xls")))
        << "Marque";
    QTest::newRow("no TableA") << otherSheet.value() << "Marque";
    // Here the table itself is good and the fault lies in the binding: one field naming a column
    // the sheet lacks makes the whole refresh() fail.
    QTest::newRow("missing column")
        << readAll(fixture(QStringLiteral("vehicule-neuf_gnumeric_biff5.xls"))) << "Kilometrage";
}

void TestData::refreshFailsOnFilesThatAreNotTheTable() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, column);
    const QString path = m_dir.filePath(QStringLiteral("bad.xls"));
    QVERIFY(writeAll(path, contents));
    DataControl control;
    control.setRecordSource(kSheet);
    QString shown = QStringLiteral("untouched");
    control.bindField(
        column, [] { return QString(); }, [&](const QString& t) { shown = t; });
    control.setDatabaseName(path);
    QVERIFY(!control.refresh());
    QVERIFY(!control.isOpen());
    QVERIFY(control.isEof());
    QVERIFY(!control.moveNext());
    // A failed opening must leave the user's file exactly as it was, whatever it contains.
    QCOMPARE(readAll(path), contents);

    // The same control is tried again on a folder and on a path where nothing exists; both have to
    // be refused as well.
    for (const QString& other : {m_dir.path(), m_dir.filePath(QStringLiteral("missing.xls"))}) {
        control.setDatabaseName(other);
        QVERIFY(!control.refresh());
    }
}

void TestData::noTableUntilItsSheetIsNamed() {
    DataControl control;
    Fields fields;
    control.setSchema(schema());
    fields.bind(control);
    control.setDatabaseName(m_path);
    QVERIFY(!control.refresh());
    QVERIFY(!control.isOpen());
    // Only the sheet name is supplied late. The file name, schema and bound field given earlier
    // are kept, so the second refresh() opens the table.
    control.setRecordSource(kSheet);
    QVERIFY(control.refresh());
    QCOMPARE(fields.marque, QStringLiteral("Peugeot 405"));
}

void TestData::namesMatchWithoutLetterCase() {
    DataControl control;
    control.setRecordSource(QStringLiteral("TABLEA"));
    // Three spellings of one column meet here: capitals in the schema, small letters in the
    // binding and mixed case in the workbook.
    control.setSchema({{QStringLiteral("PRIX D'ACHAT"), ColumnType::Number}});
    QString prix;
    const int id = control.bindField(
        QStringLiteral("prix d'achat"), [&] { return prix; }, [&](const QString& t) { prix = t; });
    control.setDatabaseName(m_path);
    QVERIFY(control.refresh());
    QCOMPARE(prix, QStringLiteral("98500"));
    prix = QStringLiteral("1234,5");
    control.fieldChanged(id);
    QVERIFY(control.moveNext());
    QCOMPARE(storedCell(m_path, 0, 2), CellValue::fromNumber(1234.5));
}

void TestData::declaredTypesDecideHowCellsAreStored() {
    // A make stored as a number by another program stays writable as text; a number column
    // holding a text reads as that text.
    std::vector<std::vector<CellValue>> rows = {
        {CellValue::fromText("Marque"), CellValue::fromText("Prix d'achat")},
        {CellValue::fromNumber(405), CellValue::fromText(QStringLiteral("inconnu"))}};
    auto bytes = newworkbook::create(kSheet, rows);
    QVERIFY(bytes.ok());
    QVERIFY(writeAll(m_path, bytes.value()));
    DataControl control;
    control.setRecordSource(kSheet);
    control.setSchema(schema());
    Fields fields;
    fields.bind(control);
    QCOMPARE(fields.marqueId, 0);
    // This workbook has no "Divers" column, so the field has to go before refresh() or the opening
    // would fail. The schema may still declare it: only bound columns must exist.
    control.unbindField(fields.diversId);
    control.setDatabaseName(m_path);
    QVERIFY(control.refresh());
    QCOMPARE(fields.marque, QStringLiteral("405"));
    QCOMPARE(fields.prix, QStringLiteral("inconnu"));
    // "0" looks like a number and its cell held one, yet the declared type wins and it is stored
    // as text.
    fields.marque = QStringLiteral("0");
    control.fieldChanged(fields.marqueId);
    QVERIFY(control.close());
    QCOMPARE(storedCell(m_path, 0, 0), CellValue::fromText(QStringLiteral("0")));
    // "inconnu" would be refused if typed into a number column, but this field was not changed, so
    // it neither blocks the row nor gets rewritten. The column is 1 because this small sheet has
    // only two.
    QCOMPARE(storedCell(m_path, 0, 1), CellValue::fromText(QStringLiteral("inconnu")));
}

void TestData::boundControlsShowTheRowAndMarkItChanged_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "QLineEdit";
    QTest::newRow("multi-line box") << "QPlainTextEdit";
}

void TestData::boundControlsShowTheRowAndMarkItChanged() {
    QFETCH(QString, kind);
    DataControl control;
    control.setRecordSource(kSheet);
    control.setSchema(schema());
    QLineEdit edit;
    QPlainTextEdit box;
    QWidget* bound = kind == "QLineEdit" ? static_cast<QWidget*>(&edit) : &box;
    // Both setters emit textChanged just as typing does, so the binding learns of the edit without
    // a call to fieldChanged().
    const auto type = [&](const QString& text) {
        if (bound == &edit)
            edit.setText(text);
        else
            box.setPlainText(text);
    };
    QLabel label;
    bindControl(control, bound, QStringLiteral("Divers"));
    bindControl(control, &label, QStringLiteral("Marque"));
    control.setDatabaseName(m_path);
    QVERIFY(control.refresh());
    QCOMPARE(bound == &edit ? edit.text() : box.toPlainText(), QStringLiteral("125,8"));
    QCOMPARE(label.text(), QStringLiteral("Peugeot 405"));
    // Showing a row sets the widget's text too, and that must not count as an edit, or merely
    // walking through the table would rewrite the file.
    QVERIFY(!control.isRowChanged());
    QVERIFY(control.moveNext());
    QCOMPARE(bound == &edit ? edit.text() : box.toPlainText(), QStringLiteral("60"));
    QVERIFY(!control.isRowChanged());
    type(QStringLiteral("61,5"));
    QVERIFY(control.isRowChanged());
    // Leaving row 1 is what stores it, so the check below looks at record 1, not at the row now
    // shown.
    QVERIFY(control.moveFirst());
    QCOMPARE(storedCell(m_path, 1, 13), CellValue::fromNumber(61.5));

    // A make that reads as markup is shown as it is.
    QVERIFY(control.moveFirst());
    QLineEdit make;
    // A second control on a column the label already shows, bound while the table is open.
    const int field = bindControl(control, &make, QStringLiteral("Marque"));
    make.setText(QStringLiteral("<b>Peugeot</b>"));
    control.fieldChanged(field);
    // The control is already on row 0, but the move still stores the change and shows the row
    // again, which brings the new make to the label.
    QVERIFY(control.moveFirst());
    QCOMPARE(label.text(), QStringLiteral("<b>Peugeot</b>"));
    // A QLabel left on its default format would take the tags as markup and show the word in bold
    // without them.
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void TestData::navigationBarMovesAndKeepsBothEnds() {
    QWidget window;
    auto* control = new DataControl(&window);
    Fields fields;
    QVERIFY(openBound(*control, fields, m_path));
    auto* bar = new NavigationBar(*control, {}, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto press = [bar](const char* name) { toolkit::click(bar, QString::fromLatin1(name)); };
    press("MovePrevious");
    QCOMPARE(control->absolutePosition(), 0);
    press("MoveNext");
    press("MoveNext");
    QCOMPARE(control->absolutePosition(), 2);
    press("MoveLast");
    QCOMPARE(control->absolutePosition(), 14);
    // The bar is stricter than the control: moveNext() called directly would go past the last row,
    // while the button stops at 14 so that a user never faces an empty record.
    press("MoveNext");
    QCOMPARE(control->absolutePosition(), 14);
    QCOMPARE(fields.divers, QStringLiteral("20"));
    press("MovePrevious");
    QCOMPARE(control->absolutePosition(), 13);
    press("MoveFirst");
    QCOMPARE(control->absolutePosition(), 0);

    // A refused row stays where it is, whichever button.
    QSignalSpy errors(control, &DataControl::error);
    fields.prix.clear();
    control->fieldChanged(fields.prixId);
    // On row 0 the two backward buttons have nowhere to go, yet they try to store the row first,
    // so each of the four presses raises one error.
    for (const char* name : {"MoveNext", "MoveLast", "MovePrevious", "MoveFirst"}) {
        press(name);
        QCOMPARE(control->absolutePosition(), 0);
    }
    QCOMPARE(errors.size(), 4);
}

void TestData::navigationBarButtonsTakeTheNamesTheyAreGiven() {
    QWidget window;
    DataControl control;
    // The bar knows no language: the window that holds it names its buttons.
    const NavigationBar bar(control,
                            {.first = QStringLiteral("Premier"),
                             .previous = QStringLiteral("Précédent"),
                             .next = QStringLiteral("Suivant"),
                             .last = QStringLiteral("Dernier")},
                            &window);
    const auto nameOf = [&bar](const char* button) {
        return accessiblenames::nameOf(
            toolkit::control<QToolButton>(&bar, QString::fromLatin1(button)));
    };
    QCOMPARE(nameOf("MoveFirst"), QStringLiteral("Premier"));
    QCOMPARE(nameOf("MovePrevious"), QStringLiteral("Précédent"));
    QCOMPARE(nameOf("MoveNext"), QStringLiteral("Suivant"));
    QCOMPARE(nameOf("MoveLast"), QStringLiteral("Dernier"));
}

void TestData::boundWorkbookIsMarkedOpenForOtherPrograms() {
    const QString lockPath = DocumentLock::lockPathFor(m_path);
    // Held by pointer so that the test can destroy it midway and see the lock file go with it.
    auto control = std::make_unique<DataControl>();
    Fields fields;
    QVERIFY(openBound(*control, fields, m_path));
    QCOMPARE(control->documentLock().state(), DocumentLock::State::Held);
    QVERIFY(QFile::exists(lockPath));
    control->setDatabaseName(QString());
    QVERIFY(!QFile::exists(lockPath));

    // Bound again; refreshed, as a screen does after storing, it keeps the same lock file; then
    // gone with its window.
    control->setDatabaseName(m_path);
    QVERIFY(control->refresh());
    // Kept open across the second refresh() so that the link count can be read from this very
    // file. Had it been removed, the count would be 0 even with a new lock file at the same path.
    QFile held(lockPath);
    QVERIFY(held.open(QIODevice::ReadOnly));
    QVERIFY(control->refresh());
    struct stat after {};
    QCOMPARE(::fstat(held.handle(), &after), 0);
    QCOMPARE(after.st_nlink, nlink_t(1)); // not removed and made again
    control.reset();
    QVERIFY(!QFile::exists(lockPath));

    // A file that does not bind takes no lock; one open in an office program is bound, and says
    // who has it.
    DataControl other;
    Fields otherFields;
    QVERIFY(!openBound(other, otherFields, m_dir.filePath(QStringLiteral("absent.xls"))));
    QCOMPARE(other.documentLock().state(), DocumentLock::State::None);
    // Plays an office program that has the workbook open. The fields are separated by commas and
    // the second one is the login that holder() reports.
    QVERIFY(writeAll(lockPath, ",jdupont,portable,14.12.2026 11:20,file:///home/jdupont/.config;"));
    other.setDatabaseName(m_path);
    QVERIFY(other.refresh());
    QCOMPARE(other.documentLock().state(), DocumentLock::State::HeldElsewhere);
    QCOMPARE(other.documentLock().holder()->login, QStringLiteral("jdupont"));
    // Letting go removes only a lock the control holds itself. Deleting this one would hide that
    // the other program still has the file open.
    other.setDatabaseName(QString());
    QVERIFY(QFile::exists(lockPath));
}

void TestData::twoProcessesWritingOneWorkbookKeepEveryValue() {
    // Two expenses screens of two running programs, storing into different columns of every row
    // ten times over: each store reads the file afresh, so whichever renames last must have read
    // what the other stored.
    const QStringList columns = {QStringLiteral("Divers"), QStringLiteral("Entretien")};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& column : columns) {
        auto writer = std::make_unique<QProcess>();
        // Both processes are started before either is waited for, so that their stores overlap.
        writer->start(QStringLiteral(TABLE_WRITER), {m_path, column, QStringLiteral("10")});
        writers.push_back(std::move(writer));
    }
    for (const auto& writer : writers) {
        QVERIFY(writer->waitForFinished(120000));
        // The helper prints the number of refused stores, so "0" means that each store got its
        // turn despite the other process.
        QCOMPARE(writer->readAllStandardOutput().trimmed(), QByteArray("0"));
        QCOMPARE(writer->exitCode(), 0);
    }
    auto table = WorkbookTable::open(m_path, kSheet, {});
    QVERIFY(table.ok());
    for (const QString& column : columns) {
        for (int row = 0; row < 15; ++row) {
            // The last of ten rounds leaves 10 * 100 + row, from 1000 in row 0 to 1014 in row 14.
            // A smaller value would mean that the other process had written back an older reading.
            QCOMPARE(table->cellText(row, table->columnIndex(column)), QString::number(1000 + row));
        }
    }
}

void TestData::rowIsRefusedWhileAnotherSaveNeverEnds() {
    DataControl control;
    Fields fields;
    // Watching from before the table opens, so the single error counted later also shows that
    // opening raised none.
    QSignalSpy errors(&control, &DataControl::error);
    QVERIFY(openBound(control, fields, m_path));
    const QByteArray before = readAll(m_path);
    // Taken without waiting and held until the test returns, this plays a save that never
    // finishes. The control's move must give up and report CannotWrite instead of hanging.
    const auto stuck = WriteLock::acquire(m_path, std::chrono::milliseconds(0));
    QVERIFY(stuck.has_value());
    fields.divers = QStringLiteral("42");
    control.fieldChanged(fields.diversId);
    QVERIFY(!control.moveNext());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<RowRefusal>(), RowRefusal::CannotWrite);
    // The user stays on the unsaved row and can try again once the other save is over.
    QCOMPARE(control.absolutePosition(), 0);
    QCOMPARE(readAll(m_path), before);
}

// The class with Q_OBJECT lives in this .cpp file, so the moc output has to be included after it
// or the test will not link.
BRESVANE_WIDGET_TEST_MAIN(TestData)
#include "tst_data.moc"
