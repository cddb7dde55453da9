#include "platform/data/BoundLineEdit.h"
#include "platform/data/DataControl.h"
#include "platform/xls/NewWorkbook.h"
#include "platform/xls/XlsDocument.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(CellValue)

namespace {

using testfiles::fixture;
using testfiles::readAll;
using testfiles::writeAll;

TableSchema schema() {
    return {{QStringLiteral("Marque"), ColumnType::Text},
            {QStringLiteral("Prix d'achat"), ColumnType::Number},
            {QStringLiteral("Divers"), ColumnType::Number}};
}

// Columns "Marque", "Prix d'achat" and "Divers" of sheet row r + 1, read afresh from the file.
CellValue storedCell(const QString& path, int row, int column) {
    auto document = XlsDocument::load(path);
    return document ? document->workbook().sheets()[0].cell(row + 1, column) : CellValue();
}

// Plain fields standing in for text boxes.
struct Fields {
    QString marque;
    QString prix;
    QString divers;
    int marqueId = -1;
    int prixId = -1;
    int diversId = -1;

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
    control.setSchema(schema());
    fields.bind(control);
    control.setDatabaseName(path);
    return control.refresh();
}

} // namespace

class TestData : public QObject {
    Q_OBJECT

private slots:
    void init();
    void refreshOpensTheTableOnRowOne();
    void movesWalkTheRowsAndKeepTheEnds();
    void changedRowIsWrittenBackOnMove_data();
    void changedRowIsWrittenBackOnMove();
    void refusedRowKeepsTheRowAndStoresNothing_data();
    void refusedRowKeepsTheRowAndStoresNothing();
    void changedRowIsWrittenBackOnClose();
    void unchangedRowIsNotWritten();
    void refreshFailsOnFilesThatAreNotTheTable_data();
    void refreshFailsOnFilesThatAreNotTheTable();
    void namesMatchWithoutLetterCase();
    void declaredTypesDecideHowCellsAreStored();
    void boundLineEditShowsTheRowAndMarksItChanged();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestData::init() {
    m_path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    QFile::remove(m_path);
    QVERIFY(QFile::copy(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls")), m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestData::refreshOpensTheTableOnRowOne() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QCOMPARE(control.recordCount(), 15);
    QCOMPARE(control.absolutePosition(), 0);
    QCOMPARE(fields.marque, QStringLiteral("Peugeot 405"));
    QCOMPARE(fields.prix, QStringLiteral("98500"));
    QCOMPARE(fields.divers, QStringLiteral("125,8"));
    QVERIFY(!control.isRowChanged());

    control.setDatabaseName(QString());
    QVERIFY(!control.isOpen());
}

void TestData::movesWalkTheRowsAndKeepTheEnds() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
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
    QVERIFY(control.moveNext());
    QVERIFY(control.isEof());
    QCOMPARE(control.absolutePosition(), -1);
    QCOMPARE(fields.divers, QString());
    QVERIFY(control.movePrevious());
    QCOMPARE(control.absolutePosition(), 14);
    QVERIFY(control.moveFirst());
    QCOMPARE(fields.marque, QStringLiteral("Peugeot 405"));
}

void TestData::changedRowIsWrittenBackOnMove_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellValue>("stored");
    QTest::newRow("decimal comma") << 2 << "12,5" << 13 << CellValue::fromNumber(12.5);
    QTest::newRow("whole number") << 1 << "12500" << 2 << CellValue::fromNumber(12500);
    QTest::newRow("zero") << 1 << "0" << 2 << CellValue::fromNumber(0);
    QTest::newRow("text") << 0 << "Citroën" << 0 << CellValue::fromText(QStringLiteral("Citroën"));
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
    QString* target[] = {&fields.marque, &fields.prix, &fields.divers};
    const int ids[] = {fields.marqueId, fields.prixId, fields.diversId};
    *target[field] = text;
    control.fieldChanged(ids[field]);
    QVERIFY(control.isRowChanged());
    QVERIFY(control.moveNext());
    QCOMPARE(control.absolutePosition(), 2);
    QCOMPARE(storedCell(m_path, 1, column), stored);
    QVERIFY(control.movePrevious());
    QCOMPARE(*target[field], text);
}

void TestData::refusedRowKeepsTheRowAndStoresNothing_data() {
    QTest::addColumn<QString>("prix");
    QTest::addColumn<int>("move"); // first, previous, next, last
    QTest::newRow("empty, next") << "" << 2;
    QTest::newRow("letters, first") << "abc" << 0;
    QTest::newRow("decimal point, last") << "12.5" << 3;
    QTest::newRow("empty, previous") << "" << 1;
}

void TestData::refusedRowKeepsTheRowAndStoresNothing() {
    QFETCH(QString, prix);
    QFETCH(int, move);
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QVERIFY(control.moveNext());
    QSignalSpy errors(&control, &DataControl::error);
    const QByteArray before = readAll(m_path);
    fields.marque = QStringLiteral("Renault");
    control.fieldChanged(fields.marqueId);
    fields.prix = prix;
    control.fieldChanged(fields.prixId);
    const std::function<bool()> moves[] = {
        [&] { return control.moveFirst(); }, [&] { return control.movePrevious(); },
        [&] { return control.moveNext(); }, [&] { return control.moveLast(); }};
    QVERIFY(!moves[move]());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(control.absolutePosition(), 1);
    QCOMPARE(fields.prix, prix);
    QCOMPARE(fields.marque, QStringLiteral("Renault"));
    QVERIFY(control.isRowChanged());
    QCOMPARE(readAll(m_path), before);

    // Once mended the row goes through.
    fields.prix = QStringLiteral("1");
    QVERIFY(moves[move]());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(storedCell(m_path, 1, 0), CellValue::fromText(QStringLiteral("Renault")));
    QCOMPARE(storedCell(m_path, 1, 2), CellValue::fromNumber(1));
}

void TestData::changedRowIsWrittenBackOnClose() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    QVERIFY(control.moveLast());
    fields.divers = QStringLiteral("33,25");
    control.fieldChanged(fields.diversId);
    QVERIFY(control.close());
    QVERIFY(!control.isOpen());
    QCOMPARE(storedCell(m_path, 14, 13), CellValue::fromNumber(33.25));
}

void TestData::unchangedRowIsNotWritten() {
    DataControl control;
    Fields fields;
    QVERIFY(openBound(control, fields, m_path));
    const QByteArray before = readAll(m_path);
    fields.divers = QStringLiteral("not read");
    QVERIFY(control.moveNext());
    QVERIFY(control.close());
    QCOMPARE(readAll(m_path), before);
}

void TestData::refreshFailsOnFilesThatAreNotTheTable_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("column");
    auto otherSheet =
        newworkbook::create(QStringLiteral("Feuil1"), {{CellValue::fromText("Marque")}});
    QTest::newRow("text") << QByteArray("Marque;Prix\r\n") << "Marque";
    QTest::newRow("empty") << QByteArray() << "Marque";
    QTest::newRow("truncated")
        << readAll(fixture(QStringLiteral("vehicule-rempli_libreoffice_biff5.xls"))).left(3000)
        << "Marque";
    QTest::newRow("Excel 97") << readAll(fixture(QStringLiteral(
                                     "vehicule-rempli_libreoffice_biff8-excel97.xls")))
                              << "Marque";
    QTest::newRow("no TableA") << otherSheet.value() << "Marque";
    QTest::newRow("missing column")
        << readAll(fixture(QStringLiteral("vehicule-neuf_gnumeric_biff5.xls"))) << "Kilometrage";
}

void TestData::refreshFailsOnFilesThatAreNotTheTable() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, column);
    const QString path = m_dir.filePath(QStringLiteral("bad.xls"));
    QVERIFY(writeAll(path, contents));
    DataControl control;
    QString shown = QStringLiteral("untouched");
    control.bindField(
        column, [] { return QString(); }, [&](const QString& t) { shown = t; });
    control.setDatabaseName(path);
    QVERIFY(!control.refresh());
    QVERIFY(!control.isOpen());
    QVERIFY(control.isEof());
    QVERIFY(!control.moveNext());
    QCOMPARE(readAll(path), contents);

    for (const QString& other : {m_dir.path(), m_dir.filePath(QStringLiteral("missing.xls"))}) {
        control.setDatabaseName(other);
        QVERIFY(!control.refresh());
    }
}

void TestData::namesMatchWithoutLetterCase() {
    DataControl control;
    control.setRecordSource(QStringLiteral("TABLEA"));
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
    auto bytes = newworkbook::create(QStringLiteral("TableA"), rows);
    QVERIFY(bytes.ok());
    QVERIFY(writeAll(m_path, bytes.value()));
    DataControl control;
    control.setSchema(schema());
    Fields fields;
    fields.bind(control);
    QCOMPARE(fields.marqueId, 0);
    control.unbindField(fields.diversId);
    control.setDatabaseName(m_path);
    QVERIFY(control.refresh());
    QCOMPARE(fields.marque, QStringLiteral("405"));
    QCOMPARE(fields.prix, QStringLiteral("inconnu"));
    fields.marque = QStringLiteral("0");
    control.fieldChanged(fields.marqueId);
    QVERIFY(control.close());
    QCOMPARE(storedCell(m_path, 0, 0), CellValue::fromText(QStringLiteral("0")));
    QCOMPARE(storedCell(m_path, 0, 1), CellValue::fromText(QStringLiteral("inconnu")));
}

void TestData::boundLineEditShowsTheRowAndMarksItChanged() {
    DataControl control;
    control.setSchema(schema());
    QLineEdit edit;
    bindLineEdit(control, &edit, QStringLiteral("Divers"));
    control.setDatabaseName(m_path);
    QVERIFY(control.refresh());
    QCOMPARE(edit.text(), QStringLiteral("125,8"));
    QVERIFY(!control.isRowChanged());
    QVERIFY(control.moveNext());
    QCOMPARE(edit.text(), QStringLiteral("60"));
    QVERIFY(!control.isRowChanged());
    edit.setText(QStringLiteral("61,5"));
    QVERIFY(control.isRowChanged());
    QVERIFY(control.moveFirst());
    QCOMPARE(storedCell(m_path, 1, 13), CellValue::fromNumber(61.5));
}

BRESVANE_WIDGET_TEST_MAIN(TestData)
#include "tst_data.moc"
