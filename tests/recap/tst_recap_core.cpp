// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/RecapCosts.h"
#include "recap/RecapReading.h"
#include "support/TestMain.h"

#include <QTest>

namespace {

using vehicletable::Column;
using Values = QList<double>;

// Fifteen years from the first few given; the years not given are 0. Each year's spending is
// put in one expense column, which is all the per-kilometre costs look at.
RecapInputs yearsOf(const Values& kilometres, const Values& spent, double purchase = 0.0,
                    double resale = 0.0) {
    // Neither loop checks its list against the size of years, so a list must hold no more than
    // fifteen values. The two lists may differ in length: a year with kilometres but no spending
    // keeps 0 in its expenses, which the guard rows rely on.
    RecapInputs inputs;
    for (int index = 0; index < kilometres.size(); ++index)
        inputs.years[index].kilometres = kilometres[index];
    for (int index = 0; index < spent.size(); ++index)
        inputs.years[index].expenses[0] = spent[index];
    inputs.purchasePrice = purchase;
    inputs.resalePrice = resale;
    return inputs;
}

// Fifteen values from the first few given, the rest 0.
Values padded(Values values) {
    // The actual costs are gathered for fifteen years and lists of different sizes do not compare
    // equal, so a row that gives two expected values needs thirteen zeros appended. The padding
    // also asserts that the years left out cost 0.
    while (values.size() < vehicletable::yearCount)
        values.append(0.0);
    return values;
}

// Each cell starts as a readable text, so the unreadable cells in a result are those the caller
// put there. The callers overwrite single cells before handing the texts to readRecapTexts.
RecapTexts zeroTexts() {
    RecapTexts texts;
    for (RecapRowTexts& row : texts.years) {
        row.kilometres = QStringLiteral("0");
        row.expenses.fill(QStringLiteral("0"));
        row.fuelLitres = QStringLiteral("0");
    }
    texts.purchasePrice = QStringLiteral("0");
    texts.resalePrice = QStringLiteral("0");
    return texts;
}

} // namespace

// QTest::addColumn and QFETCH carry their values by metatype, so the types used as data columns
// are declared here, at global scope and ahead of the functions that use them.
Q_DECLARE_METATYPE(RecapInputs)
Q_DECLARE_METATYPE(vehicletable::Column)

// The recap's reckoning: reading the cells, totals stored rounded, costs per kilometre and
// their guards, against values worked by hand.
class TestRecapCore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for
    // each row that one adds. Renaming one of a pair without the other leaves its QFETCH calls
    // without data.
    void storedValuesAreTheStandardTextReadBack_data();
    void storedValuesAreTheStandardTextReadBack();
    void cellsReadWithTheDecimalCommaAndEmptyAsZero_data();
    void cellsReadWithTheDecimalCommaAndEmptyAsZero();
    void firstUnreadableCellNamesItsYearAndColumn_data();
    void firstUnreadableCellNamesItsYearAndColumn();
    void firstOfTwoUnreadableCellsOfAYearIsNamed_data();
    void firstOfTwoUnreadableCellsOfAYearIsNamed();
    void readTextsGiveTheNumbersOfEveryColumn();
    void costsPerKilometreFollowTheirGuards_data();
    void costsPerKilometreFollowTheirGuards();
    void totalsAddTheSevenExpensesAndStoreThemRounded();
    void pricesChangeNoTotal();
    void averageConsumptionIsLeftOutAtZeroKilometres_data();
    void averageConsumptionIsLeftOutAtZeroKilometres();
};

void TestRecapCore::storedValuesAreTheStandardTextReadBack_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("half a centime rounds up") << 0.005 << 0.01;
    QTest::newRow("11981,155 rounds up on its 15 digits") << 11981.155 << 11981.16;
    // The double nearest to 2,675 lies slightly below it, at 2,67499..., so rounding the binary
    // value would give 2,67. Taken at 15 significant digits it is 2,675 again, and the half goes
    // up to 2,68.
    QTest::newRow("2,675 rounds up on its 15 digits") << 2.675 << 2.68;
    QTest::newRow("a third keeps two decimals") << 1.0 / 3.0 << 0.33;
    QTest::newRow("1234,5 keeps its value") << 1234.5 << 1234.5;
    // Rounding half up would give 0 here, as would rounding half to even; the sign must not change
    // the size of the result.
    QTest::newRow("negative half away from zero") << -0.005 << -0.01;
    QTest::newRow("grouped thousands read back") << 1234567.891 << 1234567.89;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestRecapCore::storedValuesAreTheStandardTextReadBack() {
    QFETCH(double, value);
    QFETCH(double, stored);
    QCOMPARE(RecapCosts::storedRounded(value), stored);
}

void TestRecapCore::cellsReadWithTheDecimalCommaAndEmptyAsZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("number");
    QTest::newRow("whole number") << QStringLiteral("12500") << true << 12500.0;
    QTest::newRow("decimal comma") << QStringLiteral("1234,5") << true << 1234.5;
    QTest::newRow("empty counts as 0") << QString() << true << 0.0;
    QTest::newRow("negative") << QStringLiteral("-1000") << true << -1000.0;
    QTest::newRow("exponent form") << QStringLiteral("1E+15") << true << 1e15;
    // The point is refused outright: reading must not stop at 12, nor skip the point and give 125.
    QTest::newRow("decimal point does not read") << QStringLiteral("12.5") << false << 0.0;
    QTest::newRow("letters do not read") << QStringLiteral("douze") << false << 0.0;
    QTest::newRow("a space alone does not read") << QStringLiteral(" ") << false << 0.0;
}

void TestRecapCore::cellsReadWithTheDecimalCommaAndEmptyAsZero() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, number);
    const std::optional<double> read = readCell(text);
    // QCOMPARE leaves the function when it fails, so the optional is dereferenced below only once
    // it is known to hold a value.
    QCOMPARE(read.has_value(), reads);
    if (reads)
        QCOMPARE(*read, number);
}

void TestRecapCore::firstUnreadableCellNamesItsYearAndColumn_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<Column>("column");
    QTest::newRow("kilometres of year 1") << 1 << Column::Kilometres;
    // The tightest case for order: the later bad cell that the test adds is the sundries of this
    // same year 15. Fuel spent is expense 0 and sundries expense 6, so the earlier column must win
    // within the year.
    QTest::newRow("fuel spent of year 15") << 15 << Column::FuelSpent;
    QTest::newRow("insurance of year 3") << 3 << Column::Insurance;
    QTest::newRow("sundries of year 7") << 7 << Column::Sundries;
    QTest::newRow("fuel volume of year 2") << 2 << Column::FuelLitres;
    // A price belongs to no yearly row of the texts, yet is reported under year 1. As year 15 also
    // holds a bad cell during the test, the prices must be examined before that one.
    QTest::newRow("purchase price") << 1 << Column::PurchasePrice;
    QTest::newRow("resale price") << 1 << Column::ResalePrice;
}

void TestRecapCore::firstUnreadableCellNamesItsYearAndColumn() {
    QFETCH(int, year);
    QFETCH(Column, column);
    const QString bad = QStringLiteral("n/c");
    RecapTexts texts = zeroTexts();
    RecapRowTexts& row = texts.years[year - 1];
    // The positions 0, 1 and 6 are written out here instead of being asked of expenseColumn, so a
    // change in the grid's order shows up as a wrong column. A new data row for another expense
    // needs its own case, or it ends in QFAIL.
    switch (column) {
    case Column::Kilometres:
        row.kilometres = bad;
        break;
    case Column::FuelLitres:
        row.fuelLitres = bad;
        break;
    case Column::PurchasePrice:
        texts.purchasePrice = bad;
        break;
    case Column::ResalePrice:
        texts.resalePrice = bad;
        break;
    // The expenses in the grid's order: fuel spent first, sundries last.
    case Column::FuelSpent:
        row.expenses[0] = bad;
        break;
    case Column::Insurance:
        row.expenses[1] = bad;
        break;
    case Column::Sundries:
        row.expenses[6] = bad;
        break;
    default:
        QFAIL("no expense of that column in the table");
    }
    // A later bad cell is not the one reported.
    texts.years[vehicletable::yearCount - 1].expenses[6] = QStringLiteral("plus tard");

    const auto read = readRecapTexts(texts);
    QVERIFY(std::holds_alternative<UnreadableCell>(read));
    // The comparison covers the year counted from 1, the column and the cell's own text. The extra
    // parentheses keep the preprocessor from splitting the braces at their commas.
    QCOMPARE(std::get<UnreadableCell>(read), (UnreadableCell{year, column, bad}));
}

void TestRecapCore::firstOfTwoUnreadableCellsOfAYearIsNamed_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<Column>("first");
    QTest::addColumn<Column>("second");
    QTest::newRow("kilometres before fuel spent") << 2 << Column::Kilometres << Column::FuelSpent;
    QTest::newRow("insurance before repairs") << 6 << Column::Insurance << Column::Repairs;
    QTest::newRow("sundries before the fuel volume") << 4 << Column::Sundries << Column::FuelLitres;
}

void TestRecapCore::firstOfTwoUnreadableCellsOfAYearIsNamed() {
    QFETCH(int, year);
    QFETCH(Column, first);
    QFETCH(Column, second);
    RecapTexts texts = zeroTexts();
    RecapRowTexts& row = texts.years[year - 1];
    const auto cell = [&row](Column column) -> QString& {
        if (column == Column::Kilometres)
            return row.kilometres;
        if (column == Column::FuelLitres)
            return row.fuelLitres;
        int kind = 0;
        // The search has no upper limit: it ends when expenseColumn gives the column asked for.
        // The data rows must therefore name kilometres, the fuel volume or one of the seven
        // expenses, and not a price or the make.
        while (expenseColumn(kind) != column)
            ++kind;
        return row.expenses[kind];
    };
    cell(first) = QStringLiteral("n/c");
    cell(second) = QStringLiteral("ensuite");

    const auto read = readRecapTexts(texts);
    QVERIFY(std::holds_alternative<UnreadableCell>(read));
    QCOMPARE(std::get<UnreadableCell>(read), (UnreadableCell{year, first, QStringLiteral("n/c")}));
}

void TestRecapCore::readTextsGiveTheNumbersOfEveryColumn() {
    RecapTexts texts = zeroTexts();
    // The braces follow the member order of RecapRowTexts: kilometres, the seven expenses, then
    // the fuel volume. The fifth expense is left empty and must come back as 0 among its
    // neighbours, without shifting them.
    texts.years[0] = {QStringLiteral("15230"),
                      {QStringLiteral("6854,5"), QStringLiteral("3250"), QStringLiteral("450"),
                       QStringLiteral("1234,5"), QString(), QStringLiteral("0"),
                       QStringLiteral("125,8")},
                      QStringLiteral("1142,42")};
    texts.years[14].kilometres = QStringLiteral("6120");
    texts.purchasePrice = QStringLiteral("98500");
    texts.resalePrice = QStringLiteral("45000");

    const auto read = readRecapTexts(texts);
    QVERIFY(std::holds_alternative<RecapInputs>(read));
    const RecapInputs& inputs = std::get<RecapInputs>(read);
    QCOMPARE(inputs.years[0].kilometres, 15230.0);
    const std::array<double, kExpenseKinds> expenses{6854.5, 3250, 450, 1234.5, 0, 0, 125.8};
    QCOMPARE(inputs.years[0].expenses, expenses);
    QCOMPARE(inputs.years[0].fuelLitres, 1142.42);
    QCOMPARE(inputs.years[14].kilometres, 6120.0);
    QCOMPARE(inputs.purchasePrice, 98500.0);
    QCOMPARE(inputs.resalePrice, 45000.0);
}

void TestRecapCore::costsPerKilometreFollowTheirGuards_data() {
    QTest::addColumn<RecapInputs>("inputs");
    QTest::addColumn<Values>("prixKm");
    QTest::addColumn<Values>("prixKmAmort");
    QTest::addColumn<double>("totalSpent");
    QTest::addColumn<double>("overall");
    QTest::addColumn<double>("overallWithDepreciation");

    QTest::newRow("new vehicle file, all 0")
        << yearsOf({}, {}) << Values{} << Values{} << 0.0 << 0.0 << 0.0;
    // Year 1 costs 1000 / 3000 = 0,33, or with depreciation (1000 + 50000 - 20000) / 3000 = 10,33.
    // Year 2 costs 2000 / 12000 = 0,17, but its depreciation figure is cumulative: (3000 + 30000)
    // / 15000 = 2,2.
    QTest::newRow("1000 F over 3000 km, then 2000 F over 12000 km, 50000 F bought, 20000 resold")
        << yearsOf({3000, 12000}, {1000, 2000}, 50000, 20000) << Values{0.33, 0.17}
        << Values{10.33, 2.2} << 3000.0 << 0.2 << 2.2;
    // Year 2 has no kilometres of its own, so its plain cost is 0; the cumulative one still has
    // 1000 km to divide by and gives (500 + 300) / 1000 = 0,8.
    QTest::newRow("year with expenses and 0 km") << yearsOf({1000, 0}, {500, 300}) << Values{0.5, 0}
                                                 << Values{0.5, 0.8} << 800.0 << 0.8 << 0.8;
    // With 0 km in year 1 the depreciation figures stay 0 for the later years too, although year 2
    // could give (1000 + 10000) / 2000 = 5,5. The overall cost does not follow that guard and does
    // give 5,5.
    QTest::newRow("first year 0 km") << yearsOf({0, 2000}, {400, 600}, 10000) << Values{0, 0.3}
                                     << Values{0, 0} << 1000.0 << 0.5 << 5.5;
    // A year that spent nothing shows 0 in both columns, even with kilometres to divide by. Year 3
    // then counts all three: 400 / 3000 = 0,13. The overall costs are expected unrounded.
    QTest::newRow("year whose total is 0")
        << yearsOf({1000, 1000, 1000}, {100, 0, 300}) << Values{0.1, 0, 0.3} << Values{0.1, 0, 0.13}
        << 400.0 << 400.0 / 3000.0 << 400.0 / 3000.0;
    QTest::newRow("resale above purchase makes the depreciation negative")
        << yearsOf({1000}, {500}, 10000, 20000) << Values{0.5} << Values{-9.5} << 500.0 << 0.5
        << -9.5;
    QTest::newRow("cumulative kilometres of 0 while the first year's are not")
        << yearsOf({1000, -1000}, {100, 100}) << Values{0.1, -0.1} << Values{0.1, 0} << 200.0 << 0.0
        << 0.0;
    QTest::newRow("yearly cost keeps its decimals, no grouping")
        << yearsOf({1}, {1234.5}) << Values{1234.5} << Values{1234.5} << 1234.5 << 1234.5 << 1234.5;
    // The year's total is stored as 0,01, and that is what the depreciation adds, not 0,012.
    RecapInputs smallExpenses = yearsOf({0.01}, {0.006});
    smallExpenses.years[0].expenses[1] = 0.006;
    // The year adds before rounding: 0,012 is stored as 0,01, and 0,01 / 0,01 gives 1 instead of
    // 1,2. The overall figures round each expense column first: 0,01 + 0,01 = 0,02, hence 2 per
    // kilometre.
    QTest::newRow("0,006 + 0,006 spent over 0,01 km add their stored total")
        << smallExpenses << Values{1} << Values{1} << 0.02 << 2.0 << 2.0;
}

void TestRecapCore::costsPerKilometreFollowTheirGuards() {
    QFETCH(RecapInputs, inputs);
    QFETCH(Values, prixKm);
    QFETCH(Values, prixKmAmort);
    QFETCH(double, totalSpent);
    QFETCH(double, overall);
    QFETCH(double, overallWithDepreciation);
    const RecapCosts costs(inputs);
    Values actualPrixKm;
    Values actualPrixKmAmort;
    for (int year = 1; year <= vehicletable::yearCount; ++year) {
        actualPrixKm.append(costs.costPerKilometre(year));
        actualPrixKmAmort.append(costs.costWithDepreciation(year));
    }
    QCOMPARE(actualPrixKm, padded(prixKm));
    QCOMPARE(actualPrixKmAmort, padded(prixKmAmort));
    QCOMPARE(costs.totalSpent(), totalSpent);
    QCOMPARE(costs.overallCostPerKilometre(), overall);
    QCOMPARE(costs.overallCostWithDepreciation(), overallWithDepreciation);
}

void TestRecapCore::totalsAddTheSevenExpensesAndStoreThemRounded() {
    RecapInputs inputs;
    // Year 1: 0,005 of sundries only; year 2: kilometres and fuel but no expense; year 3 and
    // 4: repairs summing to 11981,155; year 5 one of each expense.
    inputs.years[0].expenses[6] = 0.005;
    inputs.years[0].kilometres = 1000.005;
    inputs.years[1].kilometres = 12500;
    inputs.years[1].fuelLitres = 900;
    inputs.years[2].expenses[4] = 10000;
    inputs.years[3].expenses[4] = 1981.155;
    inputs.years[4].expenses = {1, 2, 3, 4, 0, 6, 7.5};
    const RecapCosts costs(inputs);

    QCOMPARE(costs.yearTotal(1), 0.01);
    QCOMPARE(costs.yearTotal(2), 0.0);
    QCOMPARE(costs.yearTotal(5), 23.5);
    // Column totals add the raw cells: 0,005 + 7,5 = 7,505, rounded afterwards to 7,51. Adding
    // cells already rounded would show 7,51 here as well.
    QCOMPARE(costs.columnTotal(6), 7.505);
    QCOMPARE(costs.storedColumnTotal(6), 7.51);
    QCOMPARE(costs.columnTotal(4), 10000.0 + 1981.155);
    QCOMPARE(costs.storedColumnTotal(4), 11981.16);
    QCOMPARE(costs.storedColumnTotal(0), 1.0);
    // The grand total adds the seven stored column totals and comes to 12004,67; the raw cells
    // would add up to 12004,66.
    QCOMPARE(costs.totalSpent(), 1.0 + 2 + 3 + 4 + 11981.16 + 6 + 7.51);
    // Kilometres are not money and keep their third decimal: 13500,005.
    QCOMPARE(costs.totalKilometres(), 1000.005 + 12500);
    QCOMPARE(costs.totalFuelLitres(), 900.0);
}

void TestRecapCore::pricesChangeNoTotal() {
    RecapInputs inputs = yearsOf({15000, 12000}, {4321.25, 1234.75});
    const RecapCosts withoutPrices(inputs);
    inputs.purchasePrice = 98500;
    inputs.resalePrice = 45000;
    const RecapCosts withPrices(inputs);
    for (int year = 1; year <= 2; ++year) {
        QCOMPARE(withPrices.yearTotal(year), withoutPrices.yearTotal(year));
        QCOMPARE(withPrices.costPerKilometre(year), withoutPrices.costPerKilometre(year));
    }
    QCOMPARE(withPrices.storedColumnTotal(0), 5556.0);
    QCOMPARE(withPrices.totalSpent(), withoutPrices.totalSpent());
    QCOMPARE(withPrices.overallCostPerKilometre(), withoutPrices.overallCostPerKilometre());
    // The prices enter here alone: 5556 + 98500 - 45000 = 59056, divided by the 27000 km of both
    // years.
    QCOMPARE(withPrices.overallCostWithDepreciation(), (5556.0 + 98500 - 45000) / 27000);
}

void TestRecapCore::averageConsumptionIsLeftOutAtZeroKilometres_data() {
    QTest::addColumn<Values>("kilometres");
    QTest::addColumn<Values>("litres");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("litresPer100");
    QTest::newRow("1000 L over 10000 km") << Values{8000, 2000} << Values{600, 400} << true << 10.0;
    // Without kilometres there is no average at all, so the optional is empty; a 0 would read as a
    // vehicle that burns nothing.
    QTest::newRow("fuel bought but no kilometre") << Values{0} << Values{50} << false << 0.0;
    QTest::newRow("new vehicle file") << Values{} << Values{} << false << 0.0;
}

void TestRecapCore::averageConsumptionIsLeftOutAtZeroKilometres() {
    QFETCH(Values, kilometres);
    QFETCH(Values, litres);
    QFETCH(bool, shown);
    QFETCH(double, litresPer100);
    RecapInputs inputs = yearsOf(kilometres, {});
    for (int index = 0; index < litres.size(); ++index)
        inputs.years[index].fuelLitres = litres[index];
    const std::optional<double> average = RecapCosts(inputs).averageConsumption();
    QCOMPARE(average.has_value(), shown);
    if (shown)
        QCOMPARE(*average, litresPer100);
}

BRESVANE_TEST_MAIN(TestRecapCore, QCoreApplication)
#include "tst_recap_core.moc"
