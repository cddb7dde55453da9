// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regional/RegionalText.h"
#include "support/TestMain.h"

#include <QTest>

#include <limits>

using regional::Money;

// The French text forms, the reading of numbers and money arithmetic.
class TestRegional : public QObject {
    Q_OBJECT
private slots:
    void plainTextFollowsTheDefaultConversion_data();
    void plainTextFollowsTheDefaultConversion();
    void standardAndCurrencyRoundOnTheDecimalForm_data();
    void standardAndCurrencyRoundOnTheDecimalForm();
    void roundingThroughStandardTextGivesTwoDecimals_data();
    void roundingThroughStandardTextGivesTwoDecimals();
    void moneyTextsShowOnlyTheDecimalsNeeded_data();
    void moneyTextsShowOnlyTheDecimalsNeeded();
    void longDateIsFrenchAndLowerCase();
    void readNumberTakesTheDecimalComma_data();
    void readNumberTakesTheDecimalComma();
    void readNumberWithAPointForFiles();
    void moneyFromDoubleRoundsTiesToEven_data();
    void moneyFromDoubleRoundsTiesToEven();
    void moneyProductRoundsToFourDecimals();
    void moneyOutOfRangeIsAnError();
};

// The expected texts carry at most fifteen significant digits: 10/3 stops after fourteen threes
// behind the comma, and 2/3 rounds its last digit up to 7.
void TestRegional::plainTextFollowsTheDefaultConversion_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal") << 1234.5 << "1234,5";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero must be dropped, as it would otherwise show as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -0.45 << "-0,45";
    QTest::newRow("whole") << 24.0 << "24";
    QTest::newRow("coefficient") << 0.45 << "0,45";
    QTest::newRow("kilometres") << 30000.0 << "30000";
    QTest::newRow("ten thirds") << 10.0 / 3.0 << "3,33333333333333";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0,666666666666667";
    // The sum is stored as about 0.30000000000000004; at fifteen digits the stray end rounds away.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
    // Fifteen digits before the comma are the most that stay plain. One more, in 1e15 below,
    // brings the exponent form.
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("exponent at 15") << 1e15 << "1E+15";
    QTest::newRow("exponent with decimals") << 1.5e20 << "1,5E+20";
    QTest::newRow("small plain") << 0.0001 << "0,0001";
    // The exponent keeps its sign and at least two digits, hence E-05 and not E-5. The row above
    // shows that 0.0001 is still written plainly.
    QTest::newRow("small exponent") << 0.000015 << "1,5E-05";
    QTest::newRow("negative exponent form") << -2.5e-7 << "-2,5E-07";
    QTest::newRow("three digit exponent") << 1e300 << "1E+300";
    QTest::newRow("whole result") << 7.0 + 3.0 << "10";
    QTest::newRow("negative whole") << -15.0 << "-15";
    QTest::newRow("half") << 0.5 << "0,5";
    QTest::newRow("no grouping") << 12500.0 << "12500";
}

void TestRegional::plainTextFollowsTheDefaultConversion() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(regional::plainText(value), expected);
}

void TestRegional::standardAndCurrencyRoundOnTheDecimalForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("standard");
    QTest::newRow("grouped") << 1234.5 << "1 234,50";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("half a centime up") << 0.005 << "0,01";
    // The double nearest to 2.675 lies slightly below it, so rounding the stored binary value
    // would give 2,67. The expected 2,68 needs the decimal digits to be settled first and the half
    // rounded on them.
    QTest::newRow("binary below half") << 2.675 << "2,68";
    // -0.125 is exact in binary, a true tie: away from zero gives -0,13, where ties to even would
    // give -0,12.
    QTest::newRow("half away from zero") << -0.125 << "-0,13";
    QTest::newRow("resale") << 42250.0 << "42 250,00";
    QTest::newRow("deduction") << 6337.5 << "6 337,50";
    QTest::newRow("negative grouped") << -6337.5 << "-6 337,50";
    // Rounding adds a digit here, so the thousands can be grouped only after it.
    QTest::newRow("carry into thousands") << 999.995 << "1 000,00";
    QTest::newRow("millions") << 1234567.891 << "1 234 567,89";
    // The minus must go when the rounded value is zero, or the text would be "-0,00".
    QTest::newRow("tiny negative is zero") << -0.001 << "0,00";
    // Standard text writes large values in full, where plain text has already changed to an
    // exponent.
    QTest::newRow("beyond fifteen digits") << 1e16 << "10 000 000 000 000 000,00";
    QTest::newRow("expense") << 12500.0 << "12 500,00";
    QTest::newRow("professional price") << 35912.5 << "35 912,50";
}

void TestRegional::standardAndCurrencyRoundOnTheDecimalForm() {
    QFETCH(double, value);
    QFETCH(QString, standard);
    QCOMPARE(regional::standardText(value), standard);
    QCOMPARE(regional::currencyText(value), standard + " F");
    // Money holds four decimals, so the same rounding shows from it whenever the value fits.
    const auto money = Money::fromDouble(value);
    // The Money form is compared only when it gives back the same double. 1e16 is beyond its range
    // and yields no Money, so that row checks the double form alone.
    if (money && money->toDouble() == value)
        QCOMPARE(regional::currencyText(*money), standard + " F");
}

void TestRegional::roundingThroughStandardTextGivesTwoDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("plainOfRounded");
    QTest::newRow("cost of year 1") << 1000.0 / 3000.0 << "0,33"
                                    << "0,33";
    QTest::newRow("with depreciation") << 31000.0 / 3000.0 << "10,33"
                                       << "10,33";
    QTest::newRow("year 2") << 33000.0 / 15000.0 << "2,20"
                            << "2,2";
    QTest::newRow("half a centime") << 0.005 << "0,01"
                                    << "0,01";
    QTest::newRow("grouped total") << 1234.5 << "1 234,50"
                                   << "1234,5";
    QTest::newRow("half") << 0.5 << "0,50"
                          << "0,5";
    QTest::newRow("negative") << -2.675 << "-2,68"
                              << "-2,68";
}

// The value is written with two decimals, read back and written plainly. This holds only while
// readNumber accepts what standardText writes, grouping included: 1234.5 becomes "1 234,50", then
// 1234.5 again, then "1234,5".
void TestRegional::roundingThroughStandardTextGivesTwoDecimals() {
    QFETCH(double, value);
    QFETCH(QString, standard);
    QFETCH(QString, plainOfRounded);
    QCOMPARE(regional::standardText(value), standard);
    const auto rounded = regional::readNumber(regional::standardText(value));
    // A failed QVERIFY leaves the function, so the value below is read only when there is one.
    QVERIFY(rounded.has_value());
    QCOMPARE(regional::plainText(*rounded), plainOfRounded);
}

// Counts are in ten-thousandths: 22500000 / 10000 is 2250. The qint64 casts are needed because Qt
// Test checks that the type of each value matches its column, and a bare literal would be an int.
void TestRegional::moneyTextsShowOnlyTheDecimalsNeeded_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("currency");
    QTest::newRow("whole") << qint64(22500000) << "2250"
                           << "2 250,00 F";
    QTest::newRow("half") << qint64(63375000) << "6337,5"
                          << "6 337,50 F";
    QTest::newRow("negative") << qint64(-45150000) << "-4515"
                              << "-4 515,00 F";
    // Plain text shows all four decimals while currency text rounds the same amount to two.
    QTest::newRow("four decimals") << qint64(12345) << "1,2345"
                                   << "1,23 F";
    QTest::newRow("rounds half up") << qint64(50) << "0,005"
                                    << "0,01 F";
    QTest::newRow("zero") << qint64(0) << "0"
                          << "0,00 F";
    QTest::newRow("after the deduction") << qint64(359125000) << "35912,5"
                                         << "35 912,50 F";
    // The magnitude of this count is one more than a qint64 can hold, so negating it in that type
    // would overflow. The row guards a text form that drops the sign first.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-922337203685477,5808"
                                   << "-922 337 203 685 477,58 F";
}

void TestRegional::moneyTextsShowOnlyTheDecimalsNeeded() {
    QFETCH(qint64, count);
    QFETCH(QString, plain);
    QFETCH(QString, currency);
    const Money money = Money::fromTenThousandths(count);
    QCOMPARE(money.plainText(), plain);
    QCOMPARE(regional::currencyText(money), currency);
}

void TestRegional::longDateIsFrenchAndLowerCase() {
    QCOMPARE(regional::longDateText(QDate(2026, 12, 13)), QString("dimanche 13 décembre 2026"));
    // The first of the month is written "1", without the ordinal "1er".
    QCOMPARE(regional::longDateText(QDate(1997, 8, 1)), QString("vendredi 1 août 1997"));
    QCOMPARE(regional::longDateText(QDate(2024, 2, 29)), QString("jeudi 29 février 2024"));
}

// In the rows that must not read, the value is only a filler: the test compares it when a number
// is expected.
void TestRegional::readNumberTakesTheDecimalComma_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "4500" << true << 4500.0;
    QTest::newRow("decimal comma") << "12,5" << true << 12.5;
    QTest::newRow("trailing comma") << "12," << true << 12.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("leading zeros") << "007," << true << 7.0;
    QTest::newRow("negative") << "-0,45" << true << -0.45;
    // Zeros of either sign compare equal, so this row checks that the entry reads, not which zero
    // comes back.
    QTest::newRow("negative zero entry") << "-0," << true << 0.0;
    QTest::newRow("grouped") << "1 234,50" << true << 1234.5;
    QTest::newRow("exponent") << "1E+15" << true << 1e15;
    QTest::newRow("exponent with decimals") << "1,5E-05" << true << 1.5e-5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("point") << "12.5" << false << 0.0;
    QTest::newRow("letter inside") << "4a5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // Nothing is trimmed at the end. A regular expression closed with $ alone would let this final
    // line break through.
    QTest::newRow("line break") << "45\n" << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << false << 0.0;
    // Well formed, but above the largest double, about 1.8E+308. The result must be no value
    // rather than infinity.
    QTest::newRow("beyond a double") << "1E+400" << false << 0.0;
    // A plus is refused in front of the number though it is accepted inside an exponent, as in
    // 1E+15 above.
    QTest::newRow("plus sign") << "+5" << false << 0.0;
}

void TestRegional::readNumberTakesTheDecimalComma() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const auto result = regional::readNumber(text);
    QCOMPARE(result.has_value(), reads);
    if (reads)
        QCOMPARE(*result, value);
}

// The separator given replaces the comma instead of joining it: with a point asked for, a comma no
// longer reads.
void TestRegional::readNumberWithAPointForFiles() {
    QCOMPARE(regional::readNumber(u"6.55957", QLatin1Char('.')), std::optional<double>(6.55957));
    QVERIFY(!regional::readNumber(u"6,55957", QLatin1Char('.')).has_value());
}

void TestRegional::moneyFromDoubleRoundsTiesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("count");
    QTest::newRow("exact") << 2250.0 << qint64(22500000);
    QTest::newRow("nearest") << 0.123456 << qint64(1235);
    // In ten-thousandths the three ties are 0.5, 2.5 and 3.5, which go to 0, 2 and 4. Rounding
    // half up would give 1, 3 and 4, so the first two rows tell the rules apart.
    QTest::newRow("tie to even down") << 0.00005 << qint64(0);
    QTest::newRow("tie to even stays") << 0.00025 << qint64(2);
    QTest::newRow("tie to even up") << 0.00035 << qint64(4);
    QTest::newRow("negative") << -4515.0 << qint64(-45150000);
    // 0.15 has no exact binary form, yet it must come to exactly 1500, because the product test
    // builds its rate from it.
    QTest::newRow("fifteen hundredths") << 0.15 << qint64(1500);
}

void TestRegional::moneyFromDoubleRoundsTiesToEven() {
    QFETCH(double, value);
    QFETCH(qint64, count);
    const auto money = Money::fromDouble(value);
    QVERIFY(money.has_value());
    QCOMPARE(money->tenThousandths(), count);
}

void TestRegional::moneyProductRoundsToFourDecimals() {
    const Money base = Money::fromTenThousandths(422500000); // 42250
    const Money rate = *Money::fromDouble(0.15);
    // Both counts carry a factor of 10000, so their product carries it twice and is divided by it
    // once: 422500000 x 1500 / 10000 = 63375000, which is 6337,5.
    QCOMPARE(base.times(rate)->plainText(), QString("6337,5"));
    // 0,0001 x 0,5 is half a ten-thousandth: the tie goes to the even digit, 0.
    QCOMPARE(Money::fromTenThousandths(1).times(Money::fromTenThousandths(5000))->tenThousandths(),
             qint64(0));
    // 3 x 5000 / 10000 is 1.5, and the even neighbour is 2. The negative case below gives -2, so
    // the rule is the same on both sides of zero.
    QCOMPARE(Money::fromTenThousandths(3).times(Money::fromTenThousandths(5000))->tenThousandths(),
             qint64(2));
    QCOMPARE(Money::fromTenThousandths(-3).times(Money::fromTenThousandths(5000))->tenThousandths(),
             qint64(-2));
}

// A 64-bit count of ten-thousandths ends near 922337203685477,58, so 1e15 is out of range and 9e14
// still fits.
void TestRegional::moneyOutOfRangeIsAnError() {
    QVERIFY(!Money::fromDouble(1e15).has_value());
    QVERIFY(!Money::fromDouble(-1e16).has_value());
    // NaN compares false with everything, so a check that only asks whether the value is below or
    // above the limits would let it pass.
    QVERIFY(!Money::fromDouble(std::numeric_limits<double>::quiet_NaN()).has_value());
    QVERIFY(Money::fromDouble(9e14).has_value());
    const Money big = *Money::fromDouble(9e14);
    // Each amount fits but the sum, 1.8e15, does not. Overflow must come back as no value, not as
    // a wrapped count.
    QVERIFY(!big.plus(big).has_value());
    QVERIFY(!big.times(big).has_value());
    // One ten-thousandth below the smallest count is the closest possible step out of range.
    QVERIFY(!Money::fromTenThousandths(std::numeric_limits<qint64>::min())
                 .minus(Money::fromTenThousandths(1))
                 .has_value());
}

BRESVANE_TEST_MAIN(TestRegional, QCoreApplication)
#include "tst_regional.moc"
