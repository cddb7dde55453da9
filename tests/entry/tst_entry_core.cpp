// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry/IdentificationCells.h"
#include "support/TestMain.h"

#include <QTest>

// What the identification screen stores when the user confirms.
class TestEntryCore : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs the slot ending in _data first, then calls the slot of the same name once for
    // each row it added. The two names must therefore match to the letter, and a test without such
    // a partner runs once.
    void yearsCountOnFromTheFirstYear_data();
    void yearsCountOnFromTheFirstYear();
    void numbersTheTableWouldRefuseStoreNothing_data();
    void numbersTheTableWouldRefuseStoreNothing();
    void identificationTextsPassAsTyped();
};

namespace {

// The range leaves out first + count, so yearsFrom(1998, 15) ends at 2012. Numbers are written
// without padding.
QStringList yearsFrom(int first, int count) {
    QStringList years;
    for (int year = first; year < first + count; ++year)
        years.append(QString::number(year));
    return years;
}

} // namespace

void TestEntryCore::yearsCountOnFromTheFirstYear_data() {
    QTest::addColumn<QString>("firstYear");
    QTest::addColumn<QStringList>("years");

    QTest::newRow("1998 gives 1998 to 2012") << "1998" << yearsFrom(1998, 15);
    QTest::newRow("0 gives 0 to 14") << "0" << yearsFrom(0, 15);
    QStringList leadingZero = yearsFrom(998, 15);
    // The list is built from the number 998 and its first entry is then replaced, because row 1
    // keeps the typed text while the later rows are counted from its value: 998 + 1 gives "999",
    // with no leading zero.
    leadingZero.first() = QStringLiteral("0998");
    QTest::newRow("0998 stays as typed in row 1, then 999 to 1012") << "0998" << leadingZero;
    // The last of the fifteen entries is 9999 + 14 = "10013"; a fifth digit is neither cut off nor
    // refused.
    QTest::newRow("9999 runs past four digits") << "9999" << yearsFrom(9999, 15);
}

// The prices are plain valid numbers, so the year is the one thing that varies. The has_value()
// check must stay ahead of the comparison, which dereferences the optional.
void TestEntryCore::yearsCountOnFromTheFirstYear() {
    QFETCH(QString, firstYear);
    QFETCH(QStringList, years);
    const auto cells = identificationCells(QStringLiteral("Renault"), QStringLiteral("AB 12"),
                                           QStringLiteral("1"), QStringLiteral("2"), firstYear, 15);
    QVERIFY(cells.has_value());
    QCOMPARE(cells->years, years);
}

void TestEntryCore::numbersTheTableWouldRefuseStoreNothing_data() {
    QTest::addColumn<QString>("prixAchat");
    QTest::addColumn<QString>("prixRevente");
    QTest::addColumn<QString>("firstYear");
    QTest::addColumn<bool>("stored");

    QTest::newRow("whole prices and a year") << "98500"
                                             << "45000"
                                             << "1994" << true;
    QTest::newRow("decimal comma and trailing comma") << "98500,5"
                                                      << "45000,"
                                                      << "1994" << true;
    // From here on each row spoils a single argument and leaves the other two acceptable, so a
    // refusal can be put down to that argument.
    QTest::newRow("purchase price only a comma") << ","
                                                 << "45000"
                                                 << "1994" << false;
    QTest::newRow("resale price with two commas") << "98500"
                                                  << "1,2,3"
                                                  << "1994" << false;
    QTest::newRow("letter inside a price") << "9a5"
                                           << "45000"
                                           << "1994" << false;
    QTest::newRow("empty price") << ""
                                 << "45000"
                                 << "1994" << false;
    QTest::newRow("year with a comma") << "98500"
                                       << "45000"
                                       << "1,94" << false;
    QTest::newRow("year with a letter inside") << "98500"
                                               << "45000"
                                               << "19a4" << false;
    QTest::newRow("empty year") << "98500"
                                << "45000"
                                << "" << false;
}

void TestEntryCore::numbersTheTableWouldRefuseStoreNothing() {
    QFETCH(QString, prixAchat);
    QFETCH(QString, prixRevente);
    QFETCH(QString, firstYear);
    QFETCH(bool, stored);
    const auto cells = identificationCells(QStringLiteral("Renault"), QStringLiteral("AB 12"),
                                           prixAchat, prixRevente, firstYear, 15);
    QCOMPARE(cells.has_value(), stored);
}

// Nothing is trimmed or normalised: the leading spaces and the full stop of the make survive, and
// the resale price remains the text "45000,50", with its comma and final zero.
void TestEntryCore::identificationTextsPassAsTyped() {
    const auto cells = identificationCells(QStringLiteral("  Peugeot 405."),
                                           QStringLiteral("4521 TX 69"), QStringLiteral("98500"),
                                           QStringLiteral("45000,50"), QStringLiteral("1994"), 15);
    QVERIFY(cells.has_value());
    QCOMPARE(cells->marque, QStringLiteral("  Peugeot 405."));
    QCOMPARE(cells->immatriculation, QStringLiteral("4521 TX 69"));
    QCOMPARE(cells->prixAchat, QStringLiteral("98500"));
    QCOMPARE(cells->prixRevente, QStringLiteral("45000,50"));
}

// No widget is made in these tests, so QCoreApplication is enough. The moc output is included
// below because the Q_OBJECT class is declared in this .cpp and not in a header.
BRESVANE_TEST_MAIN(TestEntryCore, QCoreApplication)
#include "tst_entry_core.moc"
