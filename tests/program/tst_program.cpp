// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/DataControl.h"
#include "platform/xls/XlsDocument.h"
#include "program/FileEntries.h"
#include "program/LierFichierEnCours.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"
#include "program/WorkbookNotices.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/VehicleWorkbooks.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;
using vehicletable::Column;
using vehicleworkbooks::filledWith;

// File entries that only keep what they were made with.
class RecordingFileEntries : public FileEntries {
public:
    // Inside the parentheses of the initialiser list the names mean the parameters, not the
    // members they initialise. The base gets the menu too, and the list is moved because it was
    // passed by value.
    RecordingFileEntries(QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine)
        : FileEntries(menu), menu(menu), workbookEntries(std::move(workbookEntries)),
          pathLine(pathLine) {}

    // These overrides exist to make the class instantiable; the test that uses it looks at the
    // constructor arguments alone.
    void ouvrirUnFichier() override {}
    void nouveauFichier() override {}
    void enregistrerSous() override {}
    DataControl* data() const override { return nullptr; }

    // Public so that the test can compare them directly. The pointers are borrowed: nothing here
    // deletes the widgets.
    QWidget* menu;
    QList<QWidget*> workbookEntries;
    QLabel* pathLine;
};

} // namespace

// What the main program holds for the whole run: the vehicle table as the reference workbooks
// have it, its binding, and the seam through which the menu reaches its file entries.
class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void vehicleTableIsThatOfTheReferenceWorkbooks_data();
    void vehicleTableIsThatOfTheReferenceWorkbooks();
    void bindingRefusesWhatIsNotAVehicleTable_data();
    void bindingRefusesWhatIsNotAVehicleTable();
    void menuGetsTheFileEntriesOfTheRegisteredFactory();
    void openElsewhereSaysWhoAndSince_data();
    void openElsewhereSaysWhoAndSince();

private:
    // One directory for the whole run. Its path stays the same while cleanup() empties it between
    // tests.
    QTemporaryDir m_dir;
};

// Qt Test calls this before every data row, not just once per test function, so each row starts
// from reset program values.
void TestProgram::init() {
    resetProgramValues();
}

// Also called after every row. removeRecursively() deletes the directory itself along with its
// contents, so it has to be made again or the next row could not write its workbook there.
void TestProgram::cleanup() {
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void TestProgram::vehicleTableIsThatOfTheReferenceWorkbooks_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("new LibreOffice") << "vehicule-neuf_libreoffice_biff5.xls";
    QTest::newRow("new Gnumeric") << "vehicule-neuf_gnumeric_biff5.xls";
    QTest::newRow("filled Gnumeric Excel 97") << "vehicule-rempli_gnumeric_biff8-excel97.xls";
}

void TestProgram::vehicleTableIsThatOfTheReferenceWorkbooks() {
    QFETCH(QString, file);
    const auto document = XlsDocument::load(fixture(file));
    QVERIFY(document.ok());
    // The index is checked before it is used to pick a sheet, as a negative one would read outside
    // the list.
    const int sheet = document->workbook().sheetIndex(vehicletable::sheetName);
    QVERIFY(sheet >= 0);
    const BiffSheet& table = document->workbook().sheets()[sheet];
    // Row 0 holds the headings and the years follow in rows 1 to yearCount, hence the extra row.
    QCOMPARE(table.rowCount(), 1 + vehicletable::yearCount);
    const TableSchema schema = vehicletable::schema();
    // Checked before the loop, which indexes the schema up to columnCount.
    QCOMPARE(schema.size(), vehicletable::columnCount);
    QStringList header;
    for (int index = 0; index < vehicletable::columnCount; ++index) {
        // The cast relies on the Column enumerators running from 0 in the same order as the
        // columns of the sheet.
        const QString name = vehicletable::columnName(static_cast<Column>(index));
        header.append(table.cell(0, index).text);
        QCOMPARE(table.cell(0, index), CellValue::fromText(name));
        QCOMPARE(schema[index].name, name);
        // The workbooks keep text in the text columns and numbers in the others, every year.
        const CellValue::Type stored = schema[index].type == ColumnType::Text
                                           ? CellValue::Type::Text
                                           : CellValue::Type::Number;
        // Starts at 1 to skip the heading, which is text even above a column of numbers.
        for (int row = 1; row <= vehicletable::yearCount; ++row)
            QCOMPARE(table.cell(row, index).type, stored);
    }
    // Compares the whole list with the headings read from the file, so both the order and the
    // number of names must agree.
    QCOMPARE(vehicletable::columnNames(), header);
}

void TestProgram::bindingRefusesWhatIsNotAVehicleTable_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("binds");
    QTest::newRow("filled LibreOffice")
        << readAll(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls"))) << true;
    QTest::newRow("new Gnumeric") << readAll(fixture(
                                         QStringLiteral("vehicule-neuf_gnumeric_biff5.xls")))
                                  << true;
    // These two rows fix the limit: a table with yearCount years binds, and one with a single year
    // less, 14 instead of 15, is refused.
    QTest::newRow("fifteen rows") << filledWith(vehicletable::yearCount, 0) << true;
    QTest::newRow("fourteen rows") << filledWith(vehicletable::yearCount - 1, 0) << false;
    // The third argument names the column to leave out; the number of years is right, so the
    // missing column alone must cause the refusal.
    QTest::newRow("missing column")
        << filledWith(vehicletable::yearCount, 0, vehicletable::columnName(Column::RoadTax))
        << false;
    QTest::newRow("no TableA") << filledWith(vehicletable::yearCount, 0, QString(),
                                             QStringLiteral("Feuil1"))
                               << false;
    QTest::newRow("Excel 97") << readAll(fixture(
                                     QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls")))
                              << true;
    // The row above shows that the Excel 97 format is accepted, so here it is the encryption that
    // must cause the refusal.
    QTest::newRow("encrypted Excel 97")
        << readAll(fixture(QStringLiteral("vehicule-chiffre_libreoffice_biff8-excel97.xls")))
        << false;
}

void TestProgram::bindingRefusesWhatIsNotAVehicleTable() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, binds);
    // LierFichierEnCours() is given no path, so the current file has to be set, and written to
    // disk, before the call.
    FichierEnCours = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QVERIFY(writeAll(FichierEnCours, contents));
    DataControl data;
    QCOMPARE(LierFichierEnCours(data), binds);
    QCOMPARE(data.isOpen(), binds);
    // A bound table stands on its first record, position 0; with nothing open the position is -1.
    QCOMPARE(data.absolutePosition(), binds ? 0 : -1);
    // Binding must leave the file as it was, byte for byte, whether it succeeds or is refused.
    QCOMPARE(readAll(FichierEnCours), contents);
}

void TestProgram::menuGetsTheFileEntriesOfTheRegisteredFactory() {
    // Registration has to come before create(), which takes no factory of its own. The lambda
    // captures nothing and passes its arguments on unchanged.
    FileEntries::registerFactory(
        [](QWidget* menu, QList<QWidget*> workbookEntries, QLabel* pathLine) -> FileEntries* {
            return new RecordingFileEntries(menu, std::move(workbookEntries), pathLine);
        });
    QWidget menu;
    // Both labels are children of the menu on the stack, which deletes them when the test ends.
    auto* entry = new QLabel(&menu);
    auto* pathLine = new QLabel(&menu);
    FileEntries* made = FileEntries::create(&menu, {entry}, pathLine);
    // The cast gives null if create() returned anything but the class made by the factory above.
    auto* recording = dynamic_cast<RecordingFileEntries*>(made);
    QVERIFY(recording != nullptr);
    QCOMPARE(recording->menu, &menu);
    QCOMPARE(recording->workbookEntries, QList<QWidget*>{entry});
    QCOMPARE(recording->pathLine, pathLine);
}

void TestProgram::openElsewhereSaysWhoAndSince_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("who");
    // The host is not "ici", so it follows the login in parentheses, and the date and time are
    // split at the space and joined by "à".
    QTest::newRow("login, another machine") << ""
                                            << "jdupont"
                                            << "portable"
                                            << "14.12.2026 11:20"
                                            << "jdupont (portable) depuis le 14.12.2026 à 11:20";
    // The full name is preferred to the login. "ICI" counts as the local machine "ici" despite its
    // case, so no host is shown.
    QTest::newRow("full name, this machine") << "Jean Dupont"
                                             << "jdupont"
                                             << "ICI"
                                             << "01.02.2027 08:05"
                                             << "Jean Dupont depuis le 01.02.2027 à 08:05";
    // A date not in the day.month.year form is shown as it stands, without "à".
    QTest::newRow("a date in another form") << ""
                                            << "jd"
                                            << "ici"
                                            << "2027-02-01T08:05"
                                            << "jd depuis le 2027-02-01T08:05";
    // With nobody to name, the message falls back on a general phrase and drops "depuis".
    QTest::newRow("nobody named, no date") << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "un autre programme";
}

void TestProgram::openElsewhereSaysWhoAndSince() {
    QFETCH(QString, name);
    QFETCH(QString, login);
    QFETCH(QString, host);
    QFETCH(QString, since);
    QFETCH(QString, who);
    const LockOwner holder{name, login, host, since, QStringLiteral("file:///p")};
    // The local machine name is passed in, so the result does not depend on where the test runs.
    // The last field of the holder does not appear in the expected text.
    QCOMPARE(openElsewhereMessage(holder, QStringLiteral("ici")),
             QStringLiteral("Ce fichier est ouvert par ") + who +
                 QStringLiteral(". Fermez-le dans l'autre programme avant de saisir : en "
                                "l'enregistrant, il effacerait vos saisies."));
}

// The class with Q_OBJECT is declared in a source file, so the moc output must be included after
// it for its slots to be found.
BRESVANE_WIDGET_TEST_MAIN(TestProgram)
#include "tst_program.moc"
