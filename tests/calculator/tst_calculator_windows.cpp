#include "calculator/CalculatorValues.h"
#include "calculator/frmCalc.h"
#include "calculator/frmChange.h"
#include "support/FakeServices.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// The calculator window and the rate change dialog, driven as a user would.
class TestCalculatorWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startShowsTheFrancInTheForwardDirection();
    void displayIsConverted_data();
    void displayIsConverted();
    void directionBoxClearsAndSwapsTheLabels();
    void withoutRatesFileEveryFailureIsReportedOnce();
    void noConversionIsReportedWhileAMessageIsOpen();
    void quitWritesTheRatesAndEnds_data();
    void quitWritesTheRatesAndEnds();
    void quitSaysWhenTheRatesCannotBeWritten();
    void newRateIsUsedAtOnceAndWrittenAtQuit();
    void dialogFilterEmptiesTheFieldOnAWrongCharacter();
    void dialogRefusesARateThatIsNotAboveZero_data();
    void dialogRefusesARateThatIsNotAboveZero();
    void dialogClosesOnlyThroughItsButtons_data();
    void dialogClosesOnlyThroughItsButtons();

private:
    void writeRatesFile(const QByteArray& content);
    QByteArray ratesFile() const;
    frmCalc* openCalculator();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FakeServices> m_services;
};

namespace {

const QByteArray kRates = "6.55957\r\n1.0823\r\n1.95583\r\n";

template <typename T = QWidget> T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (found == nullptr)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QString text(QWidget* window, const QString& name) {
    return child<QLabel>(window, name)->text();
}

void trigger(QWidget* window, const QString& entry) {
    child<QObject>(window, entry);
    window->findChild<QAction*>(entry)->trigger();
}

// Keys separated by spaces, as printed on them: digits, ",", "+", "-", "X", "/", "=", "C", "CE".
void press(QWidget* calculator, const QString& keys) {
    static const QHash<QString, QString> names = {
        {",", "Decimal"},     {"+", "Operator(1)"}, {"-", "Operator(3)"}, {"X", "Operator(2)"},
        {"/", "Operator(0)"}, {"=", "Operator(4)"}, {"C", "Cancel"},      {"CE", "CancelEntry"}};
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = names.value(key, QStringLiteral("Number(%1)").arg(key));
        child<QPushButton>(calculator, name)->click();
    }
}

template <typename T> T* loaded(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return qobject_cast<T*>(window);
    }
    return nullptr;
}

QStringList titles(const QList<RecordedMessage>& messages) {
    QStringList all;
    for (const RecordedMessage& message : messages)
        all.append(message.title);
    return all;
}

} // namespace

void TestCalculatorWindows::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_services = std::make_unique<FakeServices>();
    TauxFranc = TauxDollar = TauxMark = Rate();
    TauxLus = false;
    Devise = 0;
    DeviseAChanger = 0;
    NomDevise.clear();
}

void TestCalculatorWindows::cleanup() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmCalc*>(window) || qobject_cast<frmChange*>(window))
            windows.append(window);
    }
    qDeleteAll(windows);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

void TestCalculatorWindows::writeRatesFile(const QByteArray& content) {
    QFile file(QStringLiteral("Change.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestCalculatorWindows::ratesFile() const {
    QFile file(QStringLiteral("Change.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(none)");
    return file.readAll();
}

frmCalc* TestCalculatorWindows::openCalculator() {
    auto* calculator = new frmCalc();
    calculator->show();
    if (!QTest::qWaitForWindowExposed(calculator))
        qWarning("the calculator window was not exposed");
    return calculator;
}

void TestCalculatorWindows::startShowsTheFrancInTheForwardDirection() {
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(calculator->windowTitle(), QStringLiteral("Calculette"));
    QCOMPARE(text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(child<QPushButton>(calculator, "Decimal")->text(), QStringLiteral(","));
    QCOMPARE(text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Francs"));
    QCOMPARE(text(calculator, "lblResultat"), QStringLiteral("Permuter"));
    QVERIFY(child(calculator, "Image19")->isVisible());
    QVERIFY(child(calculator, "Image20")->isVisible());
    QVERIFY(!child(calculator, "Image21")->isVisible());
    QVERIFY(!child(calculator, "Image22")->isVisible());
    QVERIFY(!calculator->findChild<QAction*>("cmdFranc")->isEnabled());
    QVERIFY(calculator->findChild<QAction*>("cmdDollar")->isEnabled());
    QVERIFY(!child<QCheckBox>(calculator, "Check1")->isChecked());
    press(calculator, "7 + 3 =");
    QCOMPARE(text(calculator, "Readout"), QStringLiteral("10"));
    QTRY_COMPARE(text(calculator, "ReadOut2"), QStringLiteral("65,5957"));
}

void TestCalculatorWindows::displayIsConverted_data() {
    QTest::addColumn<QString>("currency"); // the "&Programme" entry chosen, or none
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QString>("lbl1");
    QTest::addColumn<QString>("lbl2");
    QTest::newRow("euros to francs") << "" << false << "1 0"
                                     << "65,5957"
                                     << "Euros"
                                     << "Francs";
    QTest::newRow("francs to euros") << "" << true << "1 0 0"
                                     << "15,2449"
                                     << "Francs"
                                     << "Euros";
    QTest::newRow("euros to dollars") << "cmdDollar" << false << "1 0"
                                      << "10,823"
                                      << "Euros"
                                      << "Dollar";
    QTest::newRow("dollars to euros") << "cmdDollar" << true << "1 0 , 8 2 3"
                                      << "10"
                                      << "Dollars"
                                      << "Euros";
    QTest::newRow("euros to marks") << "cmdMark" << false << "2"
                                    << "3,9117"
                                    << "Euros"
                                    << "Marks";
    QTest::newRow("negative display") << "" << false << "- 5"
                                      << "0,"
                                      << "Euros"
                                      << "Francs";
    QTest::newRow("negative display reversed") << "cmdMark" << true << "-"
                                               << "0,"
                                               << "Marks"
                                               << "Euros";
}

void TestCalculatorWindows::displayIsConverted() {
    QFETCH(QString, currency);
    QFETCH(bool, reverse);
    QFETCH(QString, keys);
    QFETCH(QString, converted);
    QFETCH(QString, lbl1);
    QFETCH(QString, lbl2);
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    if (!currency.isEmpty())
        trigger(calculator, currency);
    if (reverse)
        child<QCheckBox>(calculator, "Check1")->click();
    press(calculator, keys);
    QTRY_COMPARE(text(calculator, "ReadOut2"), converted);
    QCOMPARE(text(calculator, "lbl1"), lbl1);
    QCOMPARE(text(calculator, "lbl2"), lbl2);
    QVERIFY(m_services->messages.isEmpty());
}

void TestCalculatorWindows::directionBoxClearsAndSwapsTheLabels() {
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    trigger(calculator, "cmdDollar");
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Dollar"));
    QVERIFY(child(calculator, "Image21")->isVisible());
    QVERIFY(!child(calculator, "Image20")->isVisible());
    QVERIFY(!calculator->findChild<QAction*>("cmdDollar")->isEnabled());
    QVERIFY(calculator->findChild<QAction*>("cmdFranc")->isEnabled());

    press(calculator, "1 2");
    QTRY_COMPARE(text(calculator, "ReadOut2"), QStringLiteral("12,9876"));
    auto* check1 = child<QCheckBox>(calculator, "Check1");
    check1->click();
    QCOMPARE(text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(text(calculator, "ReadOut2"), QStringLiteral("0"));
    QCOMPARE(text(calculator, "lbl1"), QStringLiteral("Dollars"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Euros"));

    press(calculator, "5 + C");
    QCOMPARE(text(calculator, "lbl1"), QStringLiteral("Dollars"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Euros"));

    check1->click();
    QCOMPARE(text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Dollars"));

    check1->click();
    trigger(calculator, "cmdFranc");
    QVERIFY(!check1->isChecked());
    QCOMPARE(text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Francs"));
}

void TestCalculatorWindows::withoutRatesFileEveryFailureIsReportedOnce() {
    bool windowShownDuringMessages = false;
    m_services->onMessage = [&](const RecordedMessage&) {
        windowShownDuringMessages |= loaded<frmCalc>("frmCalc") != nullptr;
    };
    frmCalc* calculator = openCalculator();
    m_services->onMessage = nullptr;
    QVERIFY(!windowShownDuringMessages);
    QCOMPARE(m_services->messageTexts(), QStringList({"Erreur numéro 53 .", "Erreur numéro 52 .",
                                                      "Erreur numéro 52 .", "Erreur numéro 52 ."}));
    QCOMPARE(titles(m_services->messages), QStringList(4, "Erreur"));
    m_services->messages.clear();

    press(calculator, "1 0");
    QTRY_COMPARE(text(calculator, "ReadOut2"), QStringLiteral("0"));
    QVERIFY(m_services->messages.isEmpty());

    child<QCheckBox>(calculator, "Check1")->click();
    press(calculator, "1 0");
    QTRY_COMPARE(m_services->messageTexts(), QStringList{"Erreur numéro 11 ."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("Erreur"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    for (int tick = 0; tick < 5; ++tick)
        calculator->convertDisplay();
    press(calculator, "5");
    calculator->convertDisplay();
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(text(calculator, "ReadOut2"), QStringLiteral("0"));

    // Back to the forward direction the failure is gone; coming back reports it anew.
    child<QCheckBox>(calculator, "Check1")->click();
    calculator->convertDisplay();
    child<QCheckBox>(calculator, "Check1")->click();
    calculator->convertDisplay();
    QCOMPARE(m_services->messages.size(), 2);

    trigger(calculator, "cmdQuitter");
    QCOMPARE(ratesFile(), QByteArray("\r\n\r\n\r\n"));
}

void TestCalculatorWindows::noConversionIsReportedWhileAMessageIsOpen() {
    frmCalc* calculator = openCalculator();
    m_services->messages.clear();
    child<QCheckBox>(calculator, "Check1")->click(); // no rate: the reverse conversion fails
    m_services->onMessage = [calculator](const RecordedMessage&) { calculator->convertDisplay(); };
    press(calculator, "5 / 0 =");
    QCOMPARE(m_services->messageTexts(), QStringList{"Division par zero?"});
    QCOMPARE(text(calculator, "Readout"), QStringLiteral("5,"));
    m_services->onMessage = nullptr;
    QTRY_COMPARE(m_services->messageTexts(),
                 QStringList({"Division par zero?", "Erreur numéro 11 ."}));
}

void TestCalculatorWindows::quitWritesTheRatesAndEnds_data() {
    QTest::addColumn<bool>("closeRequest");
    QTest::newRow("&Quitter") << false;
    QTest::newRow("window manager's close request") << true;
}

void TestCalculatorWindows::quitWritesTheRatesAndEnds() {
    QFETCH(bool, closeRequest);
    writeRatesFile("6.55957\r\n\r\n1.95583\r\n");
    QPointer<frmCalc> calculator = openCalculator();
    if (closeRequest)
        QVERIFY(calculator->close());
    else
        trigger(calculator, "cmdQuitter");
    QCOMPARE(m_services->endRequests, 1);
    QCOMPARE(ratesFile(), QByteArray("6.55957\r\n\r\n1.95583\r\n"));
    QVERIFY(m_services->messages.isEmpty());
    QTRY_VERIFY(calculator.isNull());
}

void TestCalculatorWindows::quitSaysWhenTheRatesCannotBeWritten() {
    QVERIFY(QDir().mkdir(QStringLiteral("Change.txt")));
    frmCalc* calculator = openCalculator();
    m_services->messages.clear();
    trigger(calculator, "cmdQuitter");
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Impossible d'enregistrer les taux dans Change.txt."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("Erreur"));
    QCOMPARE(m_services->endRequests, 1);
}

void TestCalculatorWindows::newRateIsUsedAtOnceAndWrittenAtQuit() {
    writeRatesFile(kRates);
    QPointer<frmCalc> calculator = openCalculator();
    trigger(calculator, "cmdDollar");
    child<QCheckBox>(calculator, "Check1")->click();
    press(calculator, "4 2");

    trigger(calculator, "cmdMar");
    QTRY_VERIFY(calculator.isNull());
    auto* dialog = loaded<frmChange>("frmChange");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QString());
    QCOMPARE(child<QGroupBox>(dialog, "Frame1")->title(),
             QStringLiteral("Valeur en Marks pour un Euro:"));
    QCOMPARE(text(dialog, "Label3"), QStringLiteral("1,95583"));
    QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QString());

    QTest::keyClicks(child(dialog, "Text1"), "2,458");
    QTest::keyClick(child(dialog, "Text1"), Qt::Key_Return);
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(TauxMark, Rate::typed("2,458"));

    // Back on the same currency, forward, cleared.
    calculator = loaded<frmCalc>("frmCalc");
    QVERIFY(calculator != nullptr);
    QVERIFY(!child<QCheckBox>(calculator, "Check1")->isChecked());
    QCOMPARE(text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Dollar"));
    QVERIFY(child(calculator, "Image21")->isVisible());

    trigger(calculator, "cmdMark");
    press(calculator, "1 0");
    QTRY_COMPARE(text(calculator, "ReadOut2"), QStringLiteral("24,58"));
    trigger(calculator, "cmdQuitter");
    QCOMPARE(ratesFile(), QByteArray("6.55957\r\n1.0823\r\n2.458\r\n"));
}

void TestCalculatorWindows::dialogFilterEmptiesTheFieldOnAWrongCharacter() {
    frmCalc* calculator = openCalculator();
    m_services->messages.clear();
    trigger(calculator, "cmdFran");
    auto* dialog = loaded<frmChange>("frmChange");
    QVERIFY(dialog != nullptr);
    QCOMPARE(text(dialog, "Label3"), QString());
    auto* text1 = child<QLineEdit>(dialog, "Text1");
    QString seenWhenTold;
    m_services->onMessage = [&](const RecordedMessage&) { seenWhenTold = text1->text(); };

    QTest::keyClicks(text1, "2,4x");
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Vous devez entrer une valeur numérique sous la forme '' 2,458 ''."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(seenWhenTold, QString()); // emptied before the message
    QCOMPARE(text1->text(), QString());

    QTest::keyClicks(text1, "12,5");
    QCOMPARE(text1->text(), QStringLiteral("12,5"));
    QCOMPARE(m_services->messages.size(), 1);
}

void TestCalculatorWindows::dialogRefusesARateThatIsNotAboveZero_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("zero with decimals") << "0,000";
    QTest::newRow("comma alone") << ",";
    QTest::newRow("two commas") << "1,2,3";
}

void TestCalculatorWindows::dialogRefusesARateThatIsNotAboveZero() {
    QFETCH(QString, entry);
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    trigger(calculator, "cmdDolla");
    auto* dialog = loaded<frmChange>("frmChange");
    QVERIFY(dialog != nullptr);
    QCOMPARE(child<QGroupBox>(dialog, "Frame1")->title(),
             QStringLiteral("Valeur en Dollars pour un Euro:"));
    child<QLineEdit>(dialog, "Text1")->setText(entry);
    child<QPushButton>(dialog, "cmdOk")->click();
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Vous devez saisir une valeur supérieure à 0."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENSION"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), entry);
    QCOMPARE(TauxDollar, Rate::number(1.0823));
    QCOMPARE(loaded<frmCalc>("frmCalc"), nullptr);
}

void TestCalculatorWindows::dialogClosesOnlyThroughItsButtons_data() {
    QTest::addColumn<bool>("closeRequest");
    QTest::newRow("&Annuler") << false;
    QTest::newRow("window manager's close request") << true;
}

void TestCalculatorWindows::dialogClosesOnlyThroughItsButtons() {
    QFETCH(bool, closeRequest);
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    trigger(calculator, "cmdFran");
    QPointer<frmChange> dialog = loaded<frmChange>("frmChange");
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child(dialog, "Text1"), "7,5");
    QTest::keyClick(child(dialog, "Text1"), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(loaded<frmCalc>("frmCalc"), nullptr);

    if (closeRequest)
        QVERIFY(dialog->close());
    else
        child<QPushButton>(dialog, "cmdAnnuler")->click();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(TauxFranc, Rate::number(6.55957));
    calculator = loaded<frmCalc>("frmCalc");
    QVERIFY(calculator != nullptr);
    QCOMPARE(text(calculator, "lbl2"), QStringLiteral("Francs"));
    QVERIFY(m_services->messages.isEmpty());
}

BRESVANE_WIDGET_TEST_MAIN(TestCalculatorWindows)
#include "tst_calculator_windows.moc"
