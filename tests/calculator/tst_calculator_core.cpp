// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/CalculatorEngine.h"
#include "calculator/Conversion.h"
#include "calculator/RatesFile.h"
#include "platform/files/AtomicFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The calculator's engine, its conversion and its rates file.
class TestCalculatorCore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these private slots through the meta-object. A slot ending in _data fills a
    // table, and the slot of the same name without the ending then runs once for each row of it.
    void keySequencesShowTheirDisplay_data();
    void keySequencesShowTheirDisplay();
    void resetShowsTheSeparatorOnItsKey();
    void conversionShowsMoneyOrFails_data();
    void conversionShowsMoneyOrFails();
    void readingTheRatesFile_data();
    void readingTheRatesFile();
    void ratesAreWrittenWithAPoint_data();
    void ratesAreWrittenWithAPoint();
    void ratesReadFromTheFileAreWrittenBackUnchanged_data();
    void ratesReadFromTheFileAreWrittenBackUnchanged();
    void unreadableLinesAreWrittenBackAsTheyWere_data();
    void unreadableLinesAreWrittenBackAsTheyWere();
    void writingReplacesTheFileOrFailsWithoutHarm();
};

using Messages = QStringList;

// Keys separated by spaces: digits, "," for the separator, "+", "-", "X", "/", "=", "C", "CE".
static Messages pressKeys(CalculatorEngine& engine, const QString& keys) {
    Messages messages;
    // Empty parts are skipped, so an empty string presses nothing; the "start" row relies on this.
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == QStringLiteral("C")) {
            engine.fullClear();
        } else if (key == QStringLiteral("CE")) {
            engine.clearEntry();
        } else if (key == QStringLiteral(",")) {
            engine.pressSeparator();
        } else if (key[0].isDigit()) {
            // A part may hold several digits and is pressed one digit at a time, which lets the
            // overflow rows give a number of 401 digits as a single part.
            for (const QChar digit : key)
                engine.pressDigit(digit);
        } else if (const auto failure = engine.pressOperator(key)) {
            // A failure does not stop the run: the keys after it are still pressed, so a row can
            // check how the engine goes on after a refusal.
            messages.append(engineFailureText(*failure));
        }
    }
    return messages;
}

// In the display column a number still as typed keeps its separator, as in "5,", while a computed
// one has none unless it has decimals, as in "10". The comma at the end is therefore part of what
// each row checks.
void TestCalculatorCore::keySequencesShowTheirDisplay_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("state");
    QTest::addColumn<Messages>("messages");
    // These texts are compared whole with what pressKeys gathered, accents included.
    const QString division = QStringLiteral("Division par zero?");
    const QString loneMinus =
        QStringLiteral("Opération impossible : le signe - n'est suivi d'aucun nombre.");
    const QString overflow = QStringLiteral("Dépassement de capacité : le nombre est trop grand.");

    QTest::newRow("start") << ""
                           << "0,"
                           << "NONE" << Messages{};
    QTest::newRow("7 + 3 =") << "7 + 3 ="
                             << "10"
                             << "OPS" << Messages{};
    // The second operator computes the pending sum, so 10 shows before any "=" is pressed.
    QTest::newRow("8 + 2 +") << "8 + 2 +"
                             << "10"
                             << "OPS" << Messages{};
    // A chain is worked out from left to right: 8 + 2 gives 10 at the second "+", and 10 + 5 gives
    // 15 at "=".
    QTest::newRow("8 + 2 + 5 =") << "8 + 2 + 5 ="
                                 << "15"
                                 << "OPS" << Messages{};
    QTest::newRow("0 0 7") << "0 0 7"
                           << "007,"
                           << "NUMS" << Messages{};
    QTest::newRow("second separator adds nothing") << "1 , , 5"
                                                   << "1,5"
                                                   << "NUMS" << Messages{};
    QTest::newRow("separator first") << ", 5"
                                     << "0,5"
                                     << "NUMS" << Messages{};
    // With no operand held, a minus is the sign of a number to come and not a subtraction, hence
    // the state NEG and not OPS.
    QTest::newRow("minus first") << "-"
                                 << "-0,"
                                 << "NEG" << Messages{};
    QTest::newRow("minus first then 5") << "- 5"
                                        << "-5,"
                                        << "NUMS" << Messages{};
    QTest::newRow("minus then separator") << "- ,"
                                          << "-0,"
                                          << "NUMS" << Messages{};
    // With nothing held, an operator pressed after the sign changes nothing and reports nothing.
    // Compare "operator while a minus waits", where 5 is held and a message comes.
    QTest::newRow("operator waiting minus nothing held") << "- +"
                                                         << "-0,"
                                                         << "NEG" << Messages{};
    QTest::newRow("second minus with nothing held") << "- -"
                                                    << "-0,"
                                                    << "NEG" << Messages{};
    QTest::newRow("minus after an operator with nothing held") << "+ -"
                                                               << "-0,"
                                                               << "NEG" << Messages{};
    // The first operator has no left operand to work on. The 5 then becomes the first operand and
    // "=" leaves it as typed; it is not multiplied by a zero.
    QTest::newRow("operator with nothing held is pending") << "X 5 ="
                                                           << "5,"
                                                           << "OPS" << Messages{};
    QTest::newRow("5 - 3 =") << "5 - 3 ="
                             << "2"
                             << "OPS" << Messages{};
    // After an operator the minus is again a sign: 5 X (-3) gives -15.
    QTest::newRow("negative second operand") << "5 X - 3 ="
                                             << "-15"
                                             << "OPS" << Messages{};
    QTest::newRow("minus waits for its digits") << "5 X - 3"
                                                << "-3,"
                                                << "NUMS" << Messages{};
    // With 5 held, a second minus is not ignored as it is in "- -": the keys end on "-" with one
    // message, and not on 15 or -15.
    QTest::newRow("second minus while one waits takes the lone minus")
        << "5 X - - 3 ="
        << "-"
        << "OPS" << Messages{loneMinus};
    // The result is -3 and not 2: pressing an operator key after CE puts the zero on display in
    // the place of the 5, so the sum is 0 + (-3).
    QTest::newRow("minus after CE starts a negative operand") << "5 + CE - 3 ="
                                                              << "-3"
                                                              << "OPS" << Messages{};
    // The first minus subtracts and the second is a sign: 5 - (-3) gives 8.
    QTest::newRow("5 - - 3 =") << "5 - - 3 ="
                               << "8"
                               << "OPS" << Messages{};
    // After "=" there is a result to work on, so the minus subtracts: 8 - 2 gives 6. Taken as a
    // sign it would have started the number -2.
    QTest::newRow("minus after = subtracts") << "5 + 3 = - 2 ="
                                             << "6"
                                             << "OPS" << Messages{};
    // Digits typed straight after "=" start a new first operand, so the 9 is dropped and "+" has
    // nothing to add yet.
    QTest::newRow("number after = replaces the result") << "9 = 4 +"
                                                        << "4"
                                                        << "OPS" << Messages{};
    // A digit straight after CE keeps the held 5 and the pending "+", giving 5 + 3. The next row
    // presses an operator there instead and loses the 5, giving 0 + 3.
    QTest::newRow("CE clears only the entry") << "5 + CE 3 ="
                                              << "8"
                                              << "OPS" << Messages{};
    QTest::newRow("operator after CE takes zero") << "5 + CE + 3 ="
                                                  << "3"
                                                  << "OPS" << Messages{};
    QTest::newRow("CE shows zero") << "5 + 4 CE"
                                   << "0,"
                                   << "CE" << Messages{};
    QTest::newRow("C clears everything") << "5 + 4 C"
                                         << "0,"
                                         << "NONE" << Messages{};
    // With the sum forgotten, 2 is a first operand and "=" leaves it as typed. Had the 5 and its
    // "+" stayed, the display would be 7.
    QTest::newRow("C forgets the pending +") << "5 + C 2 ="
                                             << "2,"
                                             << "OPS" << Messages{};
    // A refused division puts the first operand back on the display, and the state is the same as
    // after a successful one.
    QTest::newRow("division by zero") << "5 / 0 ="
                                      << "5,"
                                      << "OPS" << Messages{division};
    // The refusal replaces the pending "/" with "=", so the 2 starts afresh. With "/" still
    // pending, "X" would have computed 5 / 2 and shown 2,5.
    QTest::newRow("= is pending after a refused division") << "5 / 0 = 2 X"
                                                           << "2"
                                                           << "OPS" << Messages{division};
    // The operand put back may itself be a result: 2 X 3 was computed when "/" was pressed, so it
    // comes back as "6" without a comma.
    QTest::newRow("computed first operand") << "2 X 3 / 0 ="
                                            << "6"
                                            << "OPS" << Messages{division};
    // The refusal depends on the value of the divisor and not on its text: "-0" here and "0,000"
    // in the next row are both zero.
    QTest::newRow("minus zero is zero") << "5 / - 0 ="
                                        << "5,"
                                        << "OPS" << Messages{division};
    QTest::newRow("zero with decimals is zero") << "5 / 0 , 0 0 0 ="
                                                << "5,"
                                                << "OPS" << Messages{division};
    // A result shows at most fifteen significant digits.
    QTest::newRow("10 / 3") << "1 0 / 3 ="
                            << "3,33333333333333"
                            << "OPS" << Messages{};
    QTest::newRow("1 / 8") << "1 / 8 ="
                           << "0,125"
                           << "OPS" << Messages{};
    // The exact product is 9999999800000001, which has sixteen digits. Rounded to fifteen it loses
    // the last 1, and the zeros before it are then dropped, which leaves 9,9999998E+15.
    QTest::newRow("large result in exponent form") << "9 9 9 9 9 9 9 9 X 9 9 9 9 9 9 9 9 ="
                                                   << "9,9999998E+15"
                                                   << "OPS" << Messages{};
    QTest::newRow("operator while a minus waits") << "5 + - + 3 ="
                                                  << "-"
                                                  << "OPS" << Messages{loneMinus};
    // The failure leaves nothing behind that spoils the next sum: 4 X 2 gives 8, and the list
    // still holds the one message from before.
    QTest::newRow("usable after a lone minus") << "5 + - + 3 = 4 X 2 ="
                                               << "8"
                                               << "OPS" << Messages{loneMinus};

    // Each operand is 10 to the power 200 and fits a double, whose limit is near 1.8E+308; the
    // product, 10 to the power 400, does not. The first operand comes back with its digits as
    // typed.
    const QString big = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    QTest::newRow("result beyond a double") << big + " X " + big + " =" << big + ","
                                            << "OPS" << Messages{overflow};
    // Here the operand alone is too large. Typing it is accepted and shown in full, and the
    // overflow is reported when the sum is worked out.
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    QTest::newRow("operand beyond a double") << huge + " + 1 =" << huge + ","
                                             << "OPS" << Messages{overflow};
}

void TestCalculatorCore::keySequencesShowTheirDisplay() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, state);
    QFETCH(Messages, messages);
    // A fresh engine for each row keeps held operands and pending operators from passing to the
    // next row.
    CalculatorEngine engine;
    engine.reset();
    // This comparison also presses the keys, so it must come before the display and the state are
    // read.
    QCOMPARE(pressKeys(engine, keys), messages);
    QCOMPARE(engine.display(), display);
    QCOMPARE(inputStateText(engine.inputState()), state);
}

void TestCalculatorCore::resetShowsTheSeparatorOnItsKey() {
    CalculatorEngine engine;
    // Before reset() the separator key carries a point. Constructing the engine is therefore not
    // enough for a window that wants the comma.
    QCOMPARE(engine.separatorCaption(), QStringLiteral("."));
    // This leaves an operand held and a "+" pending, so that the checks after reset() have
    // something to see cleared.
    pressKeys(engine, QStringLiteral("5 +"));
    engine.reset();
    QCOMPARE(engine.separatorCaption(), QStringLiteral(","));
    QCOMPARE(engine.display(), QStringLiteral("0,"));
    QCOMPARE(engine.operandCount(), 0);
    // No pending operator is one space and not an empty string.
    QCOMPARE(engine.pendingOperator(), QStringLiteral(" "));
    QVERIFY(!engine.pointEntered());
}

void TestCalculatorCore::conversionShowsMoneyOrFails_data() {
    // Forward multiplies the amount by the rate and reverse divides by it: 10 x 6,55957 gives
    // 65,5957, and 100 / 6,55957 gives 15,2449 after rounding to four decimals.
    QTest::addColumn<QString>("readout");
    QTest::addColumn<Rate>("rate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("failure"); // 0 for none

    const Rate franc = Rate::number(6.55957);
    QTest::newRow("euros to francs") << "10," << franc << false << "65,5957" << 0;
    QTest::newRow("francs to euros") << "100," << franc << true << "15,2449" << 0;
    // An amount reads the same with or without its final comma, since the calculator shows both
    // "100," and "100".
    QTest::newRow("whole amount") << "100" << Rate::number(2) << false << "200" << 0;
    QTest::newRow("typed rate") << "10," << Rate::typed("2,458") << false << "24,58" << 0;
    QTest::newRow("typed rate reversed") << "2,458" << Rate::typed("2,458") << true << "1" << 0;
    QTest::newRow("rounded to four decimals")
        << "1,23456" << Rate::number(1) << false << "1,2346" << 0;
    // 0,00025 lies halfway between 0,0002 and 0,0003, and the even last digit wins. Rounding
    // halves upwards would pass the next row but give 0,0003 here.
    QTest::newRow("tie goes down to the even digit")
        << "0,00025" << Rate::number(1) << false << "0,0002" << 0;
    QTest::newRow("tie goes up to the even digit")
        << "0,00035" << Rate::number(1) << false << "0,0004" << 0;
    // An amount with a minus sign is not converted: the text is "0," with its comma, unlike the
    // "0" of a computed zero, and there is no failure, even for a sign without digits.
    QTest::newRow("negative display") << "-5," << franc << false << "0," << 0;
    QTest::newRow("lone minus") << "-" << franc << true << "0," << 0;
    // A missing rate counts as zero. Multiplying by it gives a plain 0, while dividing by it is
    // failure 11, so one direction is silent and the other is not.
    QTest::newRow("no rate forward") << "10," << Rate() << false << "0" << 0;
    QTest::newRow("no rate reversed") << "10," << Rate() << true << "0" << 11;
    QTest::newRow("zero rate reversed") << "10," << Rate::typed("0,") << true << "0" << 11;
    // The amount and the rate are ordinary doubles, so failure 6 comes from a limit on the money
    // result that is much narrower than a double's.
    QTest::newRow("beyond the money range")
        << "1000000000000000," << Rate::number(1) << false << "0" << 6;
    // The exponent form is read as a number: the failure is 6 for its size and not 13 for its
    // text.
    QTest::newRow("result in exponent form") << "1E+300" << franc << false << "0" << 6;
    // A typed rate is not checked when it is made. Its second comma comes to light when the
    // conversion reads it.
    QTest::newRow("rate that does not read") << "10," << Rate::typed("2,4,5") << false << "0" << 13;
}

void TestCalculatorCore::conversionShowsMoneyOrFails() {
    QFETCH(QString, readout);
    QFETCH(Rate, rate);
    QFETCH(bool, reverse);
    QFETCH(QString, shown);
    QFETCH(int, failure);
    // The text is checked on failure too, since a failed conversion still has to give the lower
    // display something to show.
    const ConversionResult result = convertReadout(readout, rate, reverse);
    QCOMPARE(result.text, shown);
    QCOMPARE(result.failure ? failureNumber(*result.failure) : 0, failure);
}

using Numbers = QList<int>;

void TestCalculatorCore::readingTheRatesFile_data() {
    QTest::addColumn<QByteArray>("content"); // a null array for no file at all
    QTest::addColumn<QStringList>("rates");  // "?" for a rate not read
    QTest::addColumn<Numbers>("failures");

    // The failed opening is reported first, as 53, and then each of the three reads fails on its
    // own with 52.
    QTest::newRow("no file") << QByteArray() << QStringList{"?", "?", "?"}
                             << Numbers{53, 52, 52, 52};
    QTest::newRow("three rates") << QByteArray("6.55957\r\n1.0823\r\n1.95583\r\n")
                                 << QStringList{"6,55957", "1,0823", "1,95583"} << Numbers{};
    // The last rate has no line ending and still counts as a whole line.
    QTest::newRow("line feeds only")
        << QByteArray("6.55957\n1\n2.5") << QStringList{"6,55957", "1", "2,5"} << Numbers{};
    // An empty line is a rate that was read and holds no value. It gives no failure and is not the
    // same as a line that is absent, shown as "?".
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n") << QStringList{"", "", ""}
                                 << Numbers{};
    QTest::newRow("two lines") << QByteArray("6.55957\r\n1.0823\r\n")
                               << QStringList{"6,55957", "1,0823", "?"} << Numbers{62};
    // QByteArray("") is empty but not null, so the file is created and each of the three lines is
    // missing from it, which gives 62 three times.
    QTest::newRow("empty file") << QByteArray("") << QStringList{"?", "?", "?"}
                                << Numbers{62, 62, 62};
    // The file uses a decimal point, so the comma gives failure 13. The rate is still present,
    // with an empty text, and the lines after it are read as usual.
    QTest::newRow("decimal comma") << QByteArray("6,55957\r\n1.0823\r\n1.95583\r\n")
                                   << QStringList{"", "1,0823", "1,95583"} << Numbers{13};
    QTest::newRow("exponent") << QByteArray("1E+20\r\n0.0001\r\n2\r\n")
                              << QStringList{"1E+20", "0,0001", "2"} << Numbers{};
}

void TestCalculatorCore::readingTheRatesFile() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rates);
    QFETCH(Numbers, failures);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Change.txt"));
    if (!content.isNull()) {
        // The file lives in this block alone, so its destructor has flushed and closed it before
        // readRatesFile opens the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const RatesReading reading = readRatesFile(path);
    QStringList read;
    for (const auto& rate : reading.rates)
        read.append(rate ? rate->text() : QStringLiteral("?"));
    QCOMPARE(read, rates);
    Numbers numbers;
    for (const Failure failure : reading.failures)
        numbers.append(failureNumber(failure));
    QCOMPARE(numbers, failures);
}

void TestCalculatorCore::ratesAreWrittenWithAPoint_data() {
    QTest::addColumn<Rate>("franc");
    QTest::addColumn<Rate>("dollar");
    QTest::addColumn<Rate>("mark");
    QTest::addColumn<QByteArray>("content");
    // A missing rate is written as an empty line. Leaving it out would move the rates after it to
    // the wrong place, as they are told apart by their order.
    QTest::newRow("no rates") << Rate() << Rate() << Rate() << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("numbers") << Rate::number(6.55957) << Rate::number(1) << Rate::number(1e20)
                             << QByteArray("6.55957\r\n1\r\n1E+20\r\n");
    // A typed rate is written from its text and not through a number: "1," becomes "1." and keeps
    // its final point.
    QTest::newRow("typed with its first comma made a point")
        << Rate::typed("2,458") << Rate::typed("7") << Rate::typed("1,")
        << QByteArray("2.458\r\n7\r\n1.\r\n");
}

void TestCalculatorCore::ratesAreWrittenWithAPoint() {
    QFETCH(Rate, franc);
    QFETCH(Rate, dollar);
    QFETCH(Rate, mark);
    QFETCH(QByteArray, content);
    QCOMPARE(ratesFileContent({franc, dollar, mark}), content);
}

void TestCalculatorCore::ratesReadFromTheFileAreWrittenBackUnchanged_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("rates of the day") << QByteArray("6.55957\r\n1.0823\r\n1.95583\r\n");
    // The first rate has seventeen significant digits. Written in a form of fifteen it would come
    // back as 0.123456789012346, which is another double.
    QTest::newRow("more digits than the plain form shows")
        << QByteArray("0.12345678901234567\r\n123456789.123456789\r\n3e-7\r\n");
}

void TestCalculatorCore::ratesReadFromTheFileAreWrittenBackUnchanged() {
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    // The test uses the bare name Change.txt, which is looked up in the current folder, so the
    // temporary folder must be made current before the file is created.
    QVERIFY(QDir::setCurrent(folder.path()));
    QFile file(QStringLiteral("Change.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const RatesReading first = readRatesFile(QStringLiteral("Change.txt"));
    // Without failures the three rates are present, which the dereferences below need.
    QVERIFY(first.failures.isEmpty());
    QVERIFY(writeRatesFile(QStringLiteral("Change.txt"),
                           {*first.rates[0], *first.rates[1], *first.rates[2]}));
    const RatesReading second = readRatesFile(QStringLiteral("Change.txt"));
    QVERIFY(second.failures.isEmpty());
    // The values are compared and not the bytes, so the writer may spell a number differently. As
    // value() is an optional, the comparison is exact and not Qt's approximate one for doubles.
    for (std::size_t i = 0; i < 3; ++i)
        QCOMPARE(second.rates[i]->value(), first.rates[i]->value());
}

void TestCalculatorCore::unreadableLinesAreWrittenBackAsTheyWere_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("decimal comma") << QByteArray("6,55957");
    QTest::newRow("blanks around") << QByteArray(" 6,55957 ");
    QTest::newRow("beyond a double") << QByteArray("1E+999");
    // The bytes 0xE9 are not valid UTF-8 here, so a pass through decoded text could change them.
    // The escape ends at "t" because that is no hexadecimal digit; a following letter from a to f
    // would be taken into it.
    QTest::newRow("accented text") << QByteArray("taux \xe9t\xe9");
}

void TestCalculatorCore::unreadableLinesAreWrittenBackAsTheyWere() {
    QFETCH(QByteArray, line);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Change.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bad line stands in the middle, so the readable rates on both sides show that it disturbs
    // neither.
    const QByteArray content = "1.0823\r\n" + line + "\r\n1.95583\r\n";
    file.write(content);
    file.close();

    const RatesReading reading = readRatesFile(path);
    QCOMPARE(reading.failures, QList<Failure>{Failure::TypeMismatch});
    QCOMPARE(reading.rates[1]->text(), QString()); // no rate for the calculator
    // The rate counts as zero in a conversion, yet it carries its original line along, which is
    // what ratesFileContent writes back below.
    QCOMPARE(reading.rates[1]->value(), std::optional<double>(0.0));
    QCOMPARE(ratesFileContent({*reading.rates[0], *reading.rates[1], *reading.rates[2]}), content);
}

void TestCalculatorCore::writingReplacesTheFileOrFailsWithoutHarm() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Change.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is longer than the new one, so writing over it without cutting it would
    // leave a tail for the comparison to find.
    old.write("a much longer old content than the new one\r\n\r\n\r\n\r\n");
    old.close();
    // What a quit killed while it wrote left beside the file: the next quit removes it.
    QFile killed(atomicfile::temporaryPath(path, 4242));
    QVERIFY(killed.open(QIODevice::WriteOnly));
    killed.write("6.55957\r\n");
    killed.close();
    QVERIFY(writeRatesFile(path, {Rate::typed("2,5"), Rate(), Rate()}));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("2.5\r\n\r\n\r\n"));
    // Hidden files are listed too, so a temporary file left under a hidden name would also fail
    // this.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Change.txt"});

    // A folder that holds the target's name cannot be replaced by a file: the writer has to return
    // false and leave the folder in place.
    const QString folderPath = folder.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folderPath));
    QVERIFY(!writeRatesFile(folderPath, {Rate(), Rate(), Rate()}));
    QVERIFY(QFileInfo(folderPath).isDir());
}

// QCoreApplication is enough because nothing here opens a window. The moc output is included below
// since a class with Q_OBJECT is defined in this source file.
BRESVANE_TEST_MAIN(TestCalculatorCore, QCoreApplication)
#include "tst_calculator_core.moc"
