// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regional/RegionalText.h"
#include "resale/ResaleCalculation.h"
#include "support/TestMain.h"

#include <QTest>

using regional::Money;

namespace {

// Writes down every step a run shows, in order, with its value in plain form.
class RecordingDisplay : public ResaleDisplay {
public:
    // Steps pile up over the life of the display and nothing clears them, so two runs on one
    // display leave both sequences, one after the other.
    QStringList steps;

    void showMonthsOfUse(double months) override { add("months", regional::plainText(months)); }
    void reportDateError() override { steps.append(QStringLiteral("date error")); }
    void showExpectedKilometres(double kilometres) override {
        add("km", regional::plainText(kilometres));
    }
    void showCoefficient(double francsPerKilometre) override {
        add("coeff", regional::plainText(francsPerKilometre));
    }
    void showPlusValue(Money amount) override { add("plus-value", amount.plainText()); }
    void showDeduction(Money amount) override { add("deduction", amount.plainText()); }
    void showResalePrice(Money amount) override { add("price", amount.plainText()); }
    void enableResaleDate() override { steps.append(QStringLiteral("enable resale date")); }
    void revealGuideValue() override { steps.append(QStringLiteral("reveal guide value")); }

private:
    // Joins name and value with a single space. The names hold no space themselves, so a test can
    // get the value back by cutting at the first one.
    void add(const char* what, const QString& value) {
        steps.append(QString::fromLatin1(what) + QLatin1Char(' ') + value);
    }
};

// Sets all four date flags, so that the end step of a run gives both entries of kEndStep. With a
// flag left unset the expected end of the list would be shorter.
ResaleWorkingValues allDatesChosen() {
    ResaleWorkingValues values;
    values.ChoixMois1 = values.ChoixAnnee1 = values.ChoixMois2 = values.ChoixAnnee2 = true;
    return values;
}

// The result of fromDouble is dereferenced unchecked, so the amount must be one that Money can
// hold.
Money money(double amount) {
    return *Money::fromDouble(amount);
}

// The dates of a period of the given months, from January 1990.
ResaleScreenInputs periodOf(int months) {
    // The month wraps and the year takes the carry: 61 months give 1 + 61 % 12 = 2 and 1990 + 5,
    // so the period runs from "01" 1990 to "02" 1995. The month is padded to two digits like the
    // items of the month combos.
    return {QStringLiteral("01"), QStringLiteral("1990"),
            QStringLiteral("%1").arg(1 + months % 12, 2, 10, QLatin1Char('0')),
            QString::number(1990 + months / 12), false};
}

// What a run shows last once all date flags are set, in this order.
const QStringList kEndStep{QStringLiteral("enable resale date"),
                           QStringLiteral("reveal guide value")};

} // namespace

// QTest columns and QFETCH carry their values through the meta-type system, so the struct has to
// be declared to it, and outside the unnamed namespace.
Q_DECLARE_METATYPE(ResaleScreenInputs)

// The resale calculation: coefficient bands, the steps of a run and where a run stops.
class TestResaleCore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, calling the latter first and
    // then the test once for each row.
    void runShowsEachStepThenUnlocksTheNextInputs_data();
    void runShowsEachStepThenUnlocksTheNextInputs();
    void bandEdgesPickTheirRow_data();
    void bandEdgesPickTheirRow();
    void coefficientKeepsItsLastValueWithoutAClass();
    void datesUnderOneMonthAreReportedAndSkipTheEndStep_data();
    void datesUnderOneMonthAreReportedAndSkipTheEndStep();
    void emptyDateComboGoesStraightToTheEndStep_data();
    void emptyDateComboGoesStraightToTheEndStep();
    void amountBeyondMoneyGoesSilentlyToTheEndStep_data();
    void amountBeyondMoneyGoesSilentlyToTheEndStep();
};

// Each row lists the steps up to the price. The end step is the same for all of them and is added
// by the test.
void TestResaleCore::runShowsEachStepThenUnlocksTheNextInputs_data() {
    QTest::addColumn<qint16>("kmParMois");
    QTest::addColumn<qint16>("classePuissance");
    QTest::addColumn<ResaleScreenInputs>("inputs");
    QTest::addColumn<double>("kmTotal");
    QTest::addColumn<double>("prixArgus");
    QTest::addColumn<QStringList>("expected");

    const ResaleScreenInputs march95ToMarch97{"03", "1995", "03", "1997", false};
    // 24 months at 1250 km make 30000 expected. The car ran 5000 fewer, so 5000 x 0.45 = 2250 is
    // added to the guide value of 40000.
    QTest::newRow("petrol, 8 to 12 cv, 24 months")
        << fuel::kEssence << horsepower::k8To12 << march95ToMarch97 << 25000.0 << 40000.0
        << QStringList{"months 24", "km 30000", "coeff 0,45", "plus-value 2250", "price 42250"};
    ResaleScreenInputs professional = march95ToMarch97;
    professional.professionalBuyer = true;
    // The deduction is 15% of the price already corrected by the plus-value: 42250 x 0.15 =
    // 6337.5, which leaves 35912.5.
    QTest::newRow("the same sold to a professional")
        << fuel::kEssence << horsepower::k8To12 << professional << 25000.0 << 40000.0
        << QStringList{"months 24",       "km 30000",         "coeff 0,45",
                       "plus-value 2250", "deduction 6337,5", "price 35912,5"};
    // June 1993 to September 1997 is 4 x 12 + 3 = 51 months, and 51 x 2100 = 107100 km. The 12900
    // km driven beyond that cost 0.35 each, so both coefficient and plus-value turn negative.
    QTest::newRow("diesel, 13 to 16 cv, more kilometres than expected")
        << fuel::kDiesel << horsepower::k13To16
        << ResaleScreenInputs{"06", "1993", "09", "1997", false} << 120000.0 << 50000.0
        << QStringList{"months 51", "km 107100", "coeff -0,35", "plus-value -4515", "price 45485"};
    // The month difference alone is 1 - 12 = -11. The year adds 12, which leaves the smallest
    // period that is accepted.
    QTest::newRow("one month, December to January")
        << fuel::kEssence << horsepower::k8To12
        << ResaleScreenInputs{"12", "1996", "01", "1997", false} << 0.0 << 40000.0
        << QStringList{"months 1", "km 1250", "coeff 0,45", "plus-value 562,5", "price 40562,5"};
    // The coefficient is shown positive only when fewer kilometres were driven than expected.
    // Equality falls on the negated side, although the plus-value is then 0.
    QTest::newRow("kilometres as expected show the negated coefficient")
        << fuel::kEssence << horsepower::k8To12 << march95ToMarch97 << 30000.0 << 40000.0
        << QStringList{"months 24", "km 30000", "coeff -0,45", "plus-value 0", "price 40000"};
    // Without a fuel the expected kilometres are 0, so all 25000 driven count as excess: 25000 x
    // 0.45 = 11250 is taken off.
    QTest::newRow("no fuel yet") << qint16(0) << horsepower::k8To12 << march95ToMarch97 << 25000.0
                                 << 40000.0
                                 << QStringList{"months 24", "km 0", "coeff -0,45",
                                                "plus-value -11250", "price 28750"};
    // Without a class the coefficient stays at its starting value of 0, so the 5000 km difference
    // is worth nothing and the price equals the guide value.
    QTest::newRow("no class and no guide value yet")
        << fuel::kEssence << qint16(0) << march95ToMarch97 << 25000.0 << 0.0
        << QStringList{"months 24", "km 30000", "coeff 0", "plus-value 0", "price 0"};
    ResaleScreenInputs smallAmount = march95ToMarch97;
    smallAmount.professionalBuyer = true;
    // 0.0101 x 0.15 = 0.001515 becomes 0.0015, and 0.0101 - 0.0015 = 0.0086. Kilometres are equal
    // at 0 here, yet a zero coefficient is shown without a minus sign.
    QTest::newRow("deduction rounded to four decimals, ties to even")
        << qint16(0) << qint16(0) << smallAmount << 0.0 << 0.0101
        << QStringList{"months 24",        "km 0",        "coeff 0", "plus-value 0",
                       "deduction 0,0015", "price 0,0086"};
}

void TestResaleCore::runShowsEachStepThenUnlocksTheNextInputs() {
    QFETCH(qint16, kmParMois);
    QFETCH(qint16, classePuissance);
    QFETCH(ResaleScreenInputs, inputs);
    QFETCH(double, kmTotal);
    QFETCH(double, prixArgus);
    QFETCH(QStringList, expected);

    ResaleWorkingValues values = allDatesChosen();
    values.KmParMois = kmParMois;
    values.ClassePuissance = classePuissance;
    values.KmTotal = kmTotal;
    values.PrixArgus = money(prixArgus);
    RecordingDisplay display;
    CalculPrixRevente(values, inputs, display);

    QCOMPARE(display.steps, expected + kEndStep);
    // Cutting off the word before the first space leaves the bare amount, so the stored price is
    // checked against the one shown. This needs the price to be the last step of every row.
    QCOMPARE(values.PrixRevente.plainText(), expected.last().section(u' ', 1));
}

// The rows stand on both sides of each band edge. A band includes its upper end: 24 months still
// take the first row of coefficients, 25 months the second.
void TestResaleCore::bandEdgesPickTheirRow_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<QList<double>>("coefficients"); // 2 to 7, 8 to 12, 13 to 16, 17 and more

    const QList<double> row1{0.30, 0.45, 0.80, 1.00};
    const QList<double> row2{0.25, 0.35, 0.60, 0.75};
    const QList<double> row3{0.20, 0.25, 0.45, 0.55};
    const QList<double> row4{0.15, 0.20, 0.35, 0.40};
    const QList<double> row5{0.10, 0.15, 0.25, 0.30};
    QTest::newRow("1 month") << 1 << row1;
    QTest::newRow("24 months") << 24 << row1;
    QTest::newRow("25 months") << 25 << row2;
    QTest::newRow("36 months") << 36 << row2;
    QTest::newRow("37 months") << 37 << row3;
    QTest::newRow("48 months") << 48 << row3;
    QTest::newRow("49 months") << 49 << row4;
    QTest::newRow("60 months") << 60 << row4;
    QTest::newRow("61 months") << 61 << row5;
}

void TestResaleCore::bandEdgesPickTheirRow() {
    QFETCH(int, months);
    QFETCH(QList<double>, coefficients);

    // The order must match the columns of the coefficient lists, as one index is used for both.
    const qint16 classes[] = {horsepower::k2To7, horsepower::k8To12, horsepower::k13To16,
                              horsepower::k17AndMore};
    for (int column = 0; column < 4; ++column) {
        // New values for each class, since a run that finds no coefficient keeps the former one
        // and would hide a missing entry behind the previous column.
        ResaleWorkingValues values = allDatesChosen();
        values.ClassePuissance = classes[column];
        RecordingDisplay display;
        CalculPrixRevente(values, periodOf(months), display);
        QCOMPARE(values.NombreMois, double(months));
        QCOMPARE(values.Coeff, coefficients[column]);
    }
    // A class of 0 has no coefficient for any period tested here. The absence is told by an empty
    // optional, not by 0.
    QCOMPARE(coefficientFor(0, months), std::nullopt);
}

// Two runs on the same working values, the second without a class. After 61 months the class of
// the first run would give 0.10, so finding 0.30 shows that the old coefficient was kept.
void TestResaleCore::coefficientKeepsItsLastValueWithoutAClass() {
    ResaleWorkingValues values = allDatesChosen();
    values.KmParMois = fuel::kEssence;
    values.ClassePuissance = horsepower::k2To7;
    RecordingDisplay display;
    CalculPrixRevente(values, periodOf(24), display);
    QCOMPARE(values.Coeff, 0.30);

    values.ClassePuissance = 0;
    CalculPrixRevente(values, periodOf(61), display);
    QCOMPARE(values.Coeff, 0.30);
    // The kept coefficient is also used: 61 x 1250 = 76250 km at 0.30 make a plus-value of 22875,
    // with no kilometres entered.
    QCOMPARE(values.PlusValue, money(61 * 1250 * 0.30));
}

void TestResaleCore::datesUnderOneMonthAreReportedAndSkipTheEndStep_data() {
    QTest::addColumn<ResaleScreenInputs>("inputs");
    QTest::addColumn<double>("nombreMois");
    QTest::newRow("same month and year")
        << ResaleScreenInputs{"05", "1996", "05", "1996", false} << 0.0;
    // May 1996 to August 1995 counts as -12 + 3 = -9 months. The count is signed and is not cut
    // off at 0.
    QTest::newRow("resale year before the first")
        << ResaleScreenInputs{"05", "1996", "08", "1995", false} << -9.0;
}

// The month count is stored even when it is refused, but nothing after it is worked out and the
// end step is left out as well.
void TestResaleCore::datesUnderOneMonthAreReportedAndSkipTheEndStep() {
    QFETCH(ResaleScreenInputs, inputs);
    QFETCH(double, nombreMois);

    ResaleWorkingValues values = allDatesChosen();
    values.KmParMois = fuel::kEssence;
    values.ClassePuissance = horsepower::k8To12;
    // A price planted beforehand, so that the last comparison can tell an untouched value from one
    // reset to 0.
    values.PrixRevente = money(123);
    RecordingDisplay display;
    CalculPrixRevente(values, inputs, display);
    // The same dates again: the error is reported on every run, not just when the dates change.
    CalculPrixRevente(values, inputs, display);

    QCOMPARE(display.steps, QStringList({"date error", "date error"}));
    QCOMPARE(values.NombreMois, nombreMois);
    QCOMPARE(values.PrixRevente, money(123));
}

// With a date combo empty nothing is calculated, and the end step goes by the stored flags alone.
// The rows therefore give combos and flags separately.
void TestResaleCore::emptyDateComboGoesStraightToTheEndStep_data() {
    QTest::addColumn<ResaleScreenInputs>("inputs");
    QTest::addColumn<bool>("firstDateChosen");
    QTest::addColumn<bool>("resaleDateChosen");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing chosen") << ResaleScreenInputs{} << false << false << QStringList();
    QTest::newRow("first month only")
        << ResaleScreenInputs{"03", "", "", "", false} << false << false << QStringList();
    QTest::newRow("first date chosen") << ResaleScreenInputs{"03", "1995", "", "", false} << true
                                       << false << QStringList{"enable resale date"};
    QTest::newRow("resale year missing") << ResaleScreenInputs{"03", "1995", "03", "", false}
                                         << true << false << QStringList{"enable resale date"};
    // The flags are still set from an earlier visit while the combos are blank, and both parts of
    // the end step follow.
    QTest::newRow("blank combos of a second visit")
        << ResaleScreenInputs{} << true << true << kEndStep;
}

void TestResaleCore::emptyDateComboGoesStraightToTheEndStep() {
    QFETCH(ResaleScreenInputs, inputs);
    QFETCH(bool, firstDateChosen);
    QFETCH(bool, resaleDateChosen);
    QFETCH(QStringList, expected);

    ResaleWorkingValues values;
    values.ChoixMois1 = values.ChoixAnnee1 = firstDateChosen;
    values.ChoixMois2 = values.ChoixAnnee2 = resaleDateChosen;
    // A planted count that no row would produce. It must survive, because a run with an empty
    // combo stops before it counts months.
    values.NombreMois = 7;
    RecordingDisplay display;
    CalculPrixRevente(values, inputs, display);

    QCOMPARE(display.steps, expected);
    QCOMPARE(values.NombreMois, 7.0);
}

// Each row makes one amount too large for Money. The run then shows the steps before that amount,
// reports no error and still does the end step.
void TestResaleCore::amountBeyondMoneyGoesSilentlyToTheEndStep_data() {
    QTest::addColumn<double>("kmTotal");
    QTest::addColumn<qint64>("prixArgus"); // in ten-thousandths
    QTest::addColumn<bool>("professional");
    QTest::addColumn<QStringList>("expected");

    // The guide value is an ordinary 40000, but about 1e30 excess kilometres at 0.45 cannot be
    // held as a plus-value, so the list ends with the coefficient.
    QTest::newRow("plus-value beyond money") << 1e30 << qint64(400000000) << false
                                             << QStringList{"months 24", "km 30000", "coeff -0,45"};
    // The plus-value of 30000 x 0.45 = 13500 fits and is shown. Added to the largest possible
    // guide value it overflows, so no price follows.
    QTest::newRow("guide value plus plus-value beyond money")
        << 0.0 << std::numeric_limits<qint64>::max() << false
        << QStringList{"months 24", "km 30000", "coeff 0,45", "plus-value 13500"};
    // The sum comes before the deduction, so a professional buyer sees the run stop at the same
    // place, with no deduction shown.
    QTest::newRow("the same sold to a professional")
        << 0.0 << std::numeric_limits<qint64>::max() << true
        << QStringList{"months 24", "km 30000", "coeff 0,45", "plus-value 13500"};
}

void TestResaleCore::amountBeyondMoneyGoesSilentlyToTheEndStep() {
    QFETCH(double, kmTotal);
    QFETCH(qint64, prixArgus);
    QFETCH(bool, professional);
    QFETCH(QStringList, expected);

    ResaleWorkingValues values = allDatesChosen();
    values.KmParMois = fuel::kEssence;
    values.ClassePuissance = horsepower::k8To12;
    values.KmTotal = kmTotal;
    // Built from the integer count, because a double cannot hold the largest qint64 exactly.
    values.PrixArgus = Money::fromTenThousandths(prixArgus);
    values.PlusValue = money(-1);
    // A planted price that must still be there afterwards: a run that stops on an overflow leaves
    // the stored price alone.
    values.PrixRevente = money(-2);
    ResaleScreenInputs inputs{"03", "1995", "03", "1997", professional};
    RecordingDisplay display;
    CalculPrixRevente(values, inputs, display);

    QCOMPARE(display.steps, expected + kEndStep);
    QCOMPARE(values.PrixRevente, money(-2));
}

// A core application is enough, as the calculation reaches its display only through the interface
// that RecordingDisplay implements. The .moc is included below because the Q_OBJECT class is
// defined in this source file.
BRESVANE_TEST_MAIN(TestResaleCore, QCoreApplication)
#include "tst_resale_core.moc"
