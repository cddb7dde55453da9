// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/CalculatorValues.h"
#include "calculator/frmCalc.h"
#include "calculator/frmChange.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "support/AccessibleNames.h"
#include "support/TestMain.h"
#include "support/WindowTest.h"
#include "support/WindowToolkit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// The calculator window and the rate change dialog, driven as a user would.
class TestCalculatorWindows : public WindowTest {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test and before each row of a test with data.
    void init();

    void startShowsTheFrancInTheForwardDirection();
    void menuBarSitsAboveTheClientArea_data();
    void menuBarSitsAboveTheClientArea();
    void firstPaintIsTheWholeWindow();
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void framingLinesAreOnePixelFromEndToEnd_data();
    void framingLinesAreOnePixelFromEndToEnd();
    void controlsHaveTheirDesignFonts_data();
    void controlsHaveTheirDesignFonts();
    void fullClearBringsAMovedWindowBackToTheCentre();
    void displayIsConverted_data();
    void displayIsConverted();
    void directionBoxClearsAndSwapsTheLabels();
    void withoutRatesFileEveryFailureIsReportedOnce();
    void noConversionIsReportedWhileAMessageIsOpen();
    void quitWritesTheRatesAndEnds_data();
    void quitWritesTheRatesAndEnds();
    void quitSaysWhenTheRatesCannotBeWritten();
    void newRateIsUsedAtOnceAndWrittenAtQuit();
    void unreadableRateLineIsKeptUntilTheUserSetsThatRate_data();
    void unreadableRateLineIsKeptUntilTheUserSetsThatRate();
    void dialogFilterEmptiesTheFieldOnAWrongCharacter();
    void dialogRefusesARateThatIsNotAboveZero_data();
    void dialogRefusesARateThatIsNotAboveZero();
    void dialogClosesOnlyThroughItsButtons_data();
    void dialogClosesOnlyThroughItsButtons();
    void enterChoosesTheFocusedButtonOfTheDialog();
    void everyReachableControlHasAName_data();
    void everyReachableControlHasAName();

private:
    // These helpers stay out of the slots section, because Qt Test would take private slots for
    // tests.
    void writeRatesFile(const QByteArray& content);
    QByteArray ratesFile() const;
    frmCalc* openCalculator();
    // The calculator, or the rate change dialog opened from it, by the window's name.
    QWidget* openWindow(const QString& name);
};

namespace {

// The order is franc, dollar, mark, with a decimal point. The converted amounts expected in the
// tests below come from these three figures.
const QByteArray kRates = "6.55957\r\n1.0823\r\n1.95583\r\n";

// Keys separated by spaces, as printed on them: digits, ",", "+", "-", "X", "/", "=", "C", "CE".
void pressKeys(QWidget* calculator, const QString& keys) {
    // A key that is not in this table is taken for a digit and becomes "Number(n)". Each part is
    // one key, so ten is written "1 0"; "10" would look for a control named Number(10).
    static const QHash<QString, QString> names = {
        {",", "Decimal"},     {"+", "Operator(1)"}, {"-", "Operator(3)"}, {"X", "Operator(2)"},
        {"/", "Operator(0)"}, {"=", "Operator(4)"}, {"C", "Cancel"},      {"CE", "CancelEntry"}};
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = names.value(key, QStringLiteral("Number(%1)").arg(key));
        // click() emits its signal before it returns, so the upper display can be checked right
        // after the keys. The converted display waits for the timer.
        toolkit::control<QPushButton>(calculator, name)->click();
    }
}

// The system's style with a menu bar taller by twice the extra margin.
class TallMenuBarStyle : public QProxyStyle {
public:
    explicit TallMenuBarStyle(int extraMargin) : m_extraMargin(extraMargin) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // The margin is applied above and below the entries, so an extra 5 makes the bar 10 pixels
        // taller. The other metrics pass through unchanged.
        return metric == PM_MenuBarVMargin ? value + m_extraMargin : value;
    }

private:
    int m_extraMargin;
};

// What the calculator window showed when it was first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(frmCalc* calculator) : m_calculator(calculator) {
        // The filter has to be installed before the window is shown, or the first paint may
        // already be over.
        calculator->installEventFilter(this);
    }

    // The other fields mean nothing until this is true.
    bool seen = false;
    bool menuBarShown = false;
    QSize size;
    QString readout2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Later paints are ignored, so the fields keep the first state even if the window is
        // repainted before the test looks at them. A filter runs before its target, so this is the
        // state about to be painted.
        if (!seen && watched == m_calculator && event->type() == QEvent::Paint) {
            seen = true;
            menuBarShown = m_calculator->menuBar()->isVisible();
            size = m_calculator->size();
            readout2 = toolkit::text(m_calculator, "ReadOut2");
        }
        // Returning false passes the event on, so that the window still paints itself.
        return false;
    }

private:
    frmCalc* m_calculator;
};

QStringList titles(const QList<RecordedMessage>& messages) {
    QStringList all;
    for (const RecordedMessage& message : messages)
        all.append(message.title);
    return all;
}

} // namespace

void TestCalculatorWindows::init() {
    // The base class comes first, as it prepares what the tests share. The rates are then reset
    // because TauxFranc, TauxDollar and TauxMark live outside the windows and would carry over
    // from one test to the next.
    WindowTest::init();
    resetCalculatorValues();
}

void TestCalculatorWindows::writeRatesFile(const QByteArray& content) {
    // This is the name the calculator itself reads and writes, so the file must be in the current
    // folder before the window is opened.
    QFile file(QStringLiteral("Change.txt"));
    // QVERIFY returns from this helper alone. If the file cannot be opened the failure is
    // recorded, but the calling test goes on.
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
    // No test deletes this window: it goes away by itself when the user quits or opens a rate
    // dialog. A test that needs the pointer after that watches it through a QPointer or looks the
    // window up again.
    auto* calculator = new frmCalc();
    calculator->show();
    // QVERIFY cannot be used here, because it expands to a plain return and this method returns a
    // value. A warning is printed instead and the caller's checks decide.
    if (!QTest::qWaitForWindowExposed(calculator))
        qWarning("the calculator window was not exposed");
    return calculator;
}

QWidget* TestCalculatorWindows::openWindow(const QString& name) {
    frmCalc* calculator = openCalculator();
    if (name == QStringLiteral("frmCalc"))
        return calculator;
    // The dialog takes the calculator's place, so the calculator pointer must not be used after
    // this. A test that did not write a rates file has failure messages recorded by now, and does
    // not look at them.
    toolkit::trigger(calculator, "cmdFran");
    return toolkit::window<frmChange>(name);
}

void TestCalculatorWindows::startShowsTheFrancInTheForwardDirection() {
    // The rates are read while the window opens, so the file has to exist first.
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(calculator->windowTitle(), QStringLiteral("Calculette"));
    // A title bar without window buttons: only "&Quitter" leaves.
    const Qt::WindowFlags flags = calculator->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowSystemMenuHint)));
    // A fixed size: the design's, for the client area below the menu bar.
    QCOMPARE(calculator->centralWidget()->size(), twips::size(2745, 4215));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(calculator->minimumSize(), calculator->maximumSize());
    QCOMPARE(calculator->size(), calculator->minimumSize());
    QCOMPARE(toolkit::text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(toolkit::control<QPushButton>(calculator, "Decimal")->text(), QStringLiteral(","));
    QCOMPARE(toolkit::text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Francs"));
    QCOMPARE(toolkit::text(calculator, "lblResultat"), QStringLiteral("Permuter"));
    // Image19 and Image20 go with euros to francs. Image21 and Image22 share a place close to
    // Image20's and must stay hidden while it shows.
    QVERIFY(toolkit::control(calculator, "Image19")->isVisible());
    QVERIFY(toolkit::control(calculator, "Image20")->isVisible());
    QVERIFY(!toolkit::control(calculator, "Image21")->isVisible());
    QVERIFY(!toolkit::control(calculator, "Image22")->isVisible());
    // The entry of the current currency is disabled. Mind the names: cmdFranc chooses the
    // currency, while cmdFran, one letter shorter, opens the dialog for its rate. cmdDollar and
    // cmdDolla, and cmdMark and cmdMar, differ in the same way.
    QVERIFY(!toolkit::control<QAction>(calculator, "cmdFranc")->isEnabled());
    QVERIFY(toolkit::control<QAction>(calculator, "cmdDollar")->isEnabled());
    QVERIFY(!toolkit::control<QCheckBox>(calculator, "Check1")->isChecked());
    // The lower display follows the upper one on this timer's ticks, every 100 milliseconds, and
    // not on the key presses.
    QCOMPARE(toolkit::control<QTimer>(calculator, "Timer1")->interval(), 100);
    for (const char* display : {"Readout", "ReadOut2"}) {
        const QPalette palette = toolkit::control(calculator, display)->palette();
        QCOMPARE(palette.color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(palette.color(QPalette::Window), QColor(Qt::black));
    }
    QCOMPARE(toolkit::control(calculator, "lbl1")->palette().color(QPalette::WindowText),
             QColor(Qt::black));
    // The sum shows at once, while its conversion, 10 x 6,55957, needs a tick. That is why one
    // comparison is immediate and the other retries.
    pressKeys(calculator, "7 + 3 =");
    QCOMPARE(toolkit::text(calculator, "Readout"), QStringLiteral("10"));
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("65,5957"));
}

// The window is built at the height the menu bar has in the design, and its first show measures
// the bar: under the system's style the window keeps that height; under a style with a taller bar
// it grows to take it. Either way the client area keeps its size below the bar.
void TestCalculatorWindows::menuBarSitsAboveTheClientArea_data() {
    QTest::addColumn<int>("extraMargin");
    QTest::newRow("the system's style") << 0;
    QTest::newRow("a taller menu bar") << 5;
}

void TestCalculatorWindows::menuBarSitsAboveTheClientArea() {
    QFETCH(int, extraMargin);
    writeRatesFile(kRates);
    // openCalculator() is not used here, since the style must be in place before the first show
    // measures the bar.
    auto* calculator = new frmCalc();
    auto* style = new TallMenuBarStyle(extraMargin);
    // setStyle() does not take ownership of the style, so the window is made its parent and
    // deletes it.
    style->setParent(calculator);
    calculator->menuBar()->setStyle(style);
    // The size is taken before the show, as the show itself is what may make the window grow.
    const QSize beforeShowing = calculator->size();
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    const QMenuBar* bar = calculator->menuBar();
    QVERIFY(bar->isVisible());
    // The bar starts at the top left corner, spans the window and has just the height it asks for.
    QCOMPARE(bar->geometry(), QRect(0, 0, calculator->width(), bar->sizeHint().height()));
    const QSize client = twips::size(2745, 4215);
    QCOMPARE(calculator->centralWidget()->geometry(), QRect(QPoint(0, bar->height()), client));
    QCOMPARE(calculator->size(), QSize(client.width(), client.height() + bar->height()));
    // With an extra margin of 5 the window must grow by 10 pixels, once above and once below the
    // entries. With 0 it must not change at all, or the user would see it jump as it opens.
    if (extraMargin == 0)
        QCOMPARE(calculator->size(), beforeShowing);
    else
        QCOMPARE(calculator->height(), beforeShowing.height() + 2 * extraMargin);
}

// The first paint is the window as it stays: the menu bar is in place, the window has its final
// size, and the lower display shows what the conversion ticks show.
void TestCalculatorWindows::firstPaintIsTheWholeWindow() {
    writeRatesFile(kRates);
    auto* calculator = new frmCalc();
    // The filter is installed between construction and show(), so no paint can come before it.
    FirstPaint first(calculator);
    calculator->show();
    QTRY_VERIFY(first.seen);
    // The spy starts after the first paint, and waiting for one more tick makes sure a conversion
    // by the timer has run before the two states are compared.
    QSignalSpy tick(toolkit::control<QTimer>(calculator, "Timer1"), &QTimer::timeout);
    QVERIFY(tick.wait());
    QVERIFY(first.menuBarShown);
    QCOMPARE(first.size, calculator->size());
    // The start display "0," converts to a computed zero, which is written "0" without a comma. A
    // first paint with any other text would be seen changing at the first tick.
    QCOMPARE(first.readout2, QStringLiteral("0"));
    QCOMPARE(toolkit::text(calculator, "ReadOut2"), first.readout2);
}

void TestCalculatorWindows::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twipsPlace"); // left, top, width, height
    // addRow formats the row's name from the window and the control, so a failure tells which
    // control is out of place.
    auto row = [](const char* window, const char* control, int left, int top, int width,
                  int height) {
        QTest::addRow("%s %s", window, control)
            << window << control << QRect(left, top, width, height);
    };
    // The keys stand in columns 540 twips apart, at 60, 600, 1140, 1680 and 2220. A key is 435
    // wide, which leaves a gap of 105.
    row("frmCalc", "Number(7)", 60, 60, 435, 435);
    row("frmCalc", "Number(8)", 600, 60, 435, 435);
    row("frmCalc", "Number(9)", 1140, 60, 435, 435);
    row("frmCalc", "Cancel", 1680, 60, 435, 435);
    row("frmCalc", "CancelEntry", 2220, 60, 435, 435);
    row("frmCalc", "Number(4)", 60, 600, 435, 435);
    row("frmCalc", "Number(5)", 600, 600, 435, 435);
    row("frmCalc", "Number(6)", 1140, 600, 435, 435);
    row("frmCalc", "Operator(1)", 1680, 600, 435, 435);
    row("frmCalc", "Operator(3)", 2220, 600, 435, 435);
    row("frmCalc", "Number(1)", 60, 1140, 435, 435);
    row("frmCalc", "Number(2)", 600, 1140, 435, 435);
    row("frmCalc", "Number(3)", 1140, 1140, 435, 435);
    // This key stands at 1695, which is 15 twips to the right of the others in its column. Places
    // are compared exactly, so the grid step cannot be used to work it out.
    row("frmCalc", "Operator(2)", 1695, 1140, 435, 435);
    row("frmCalc", "Operator(0)", 2220, 1140, 435, 435);
    // A double key covers two keys and the gap between them: 435 + 105 + 435 gives 975. The "="
    // key below has the same width.
    row("frmCalc", "Number(0)", 60, 1680, 975, 435);
    row("frmCalc", "Decimal", 1140, 1680, 435, 435);
    row("frmCalc", "Operator(4)", 1680, 1680, 975, 435);
    row("frmCalc", "Readout", 60, 2220, 2595, 375);
    row("frmCalc", "lbl1", 1800, 2580, 855, 255);
    row("frmCalc", "ReadOut2", 60, 2940, 2595, 375);
    row("frmCalc", "lbl2", 1740, 3360, 915, 255);
    row("frmCalc", "Image19", 180, 3660, 480, 480);
    row("frmCalc", "lblResultat", 900, 3780, 855, 255);
    row("frmCalc", "Check1", 1800, 3720, 255, 375);
    row("frmCalc", "Image20", 2145, 3660, 480, 480);
    // Image21 and Image22 have the same rectangle and nearly cover Image20, so the layout works
    // only while one of the three is visible.
    row("frmCalc", "Image21", 2160, 3660, 480, 480);
    row("frmCalc", "Image22", 2160, 3660, 480, 480);
    row("frmChange", "Frame1", 120, 180, 3075, 1935);
    // The labels and Text1 are placed inside Frame1, so 120 here is counted from the frame's
    // corner, while Frame1 and the two buttons count from the dialog's.
    row("frmChange", "Label2", 120, 540, 1575, 315);
    row("frmChange", "Label3", 1680, 480, 1035, 375);
    row("frmChange", "Label1", 120, 1260, 1635, 315);
    row("frmChange", "Text1", 1680, 1200, 1035, 375);
    row("frmChange", "cmdOk", 300, 2220, 1215, 435);
    row("frmChange", "cmdAnnuler", 1740, 2220, 1215, 435);
}

void TestCalculatorWindows::controlsSitWhereDesigned() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, twipsPlace);
    QWidget* opened = openWindow(window);
    QWidget* widget = toolkit::control(opened, control);
    // Places count from the inside corner of the window, or of the frame that holds them.
    QWidget* inside = opened;
    if (auto* calculator = qobject_cast<frmCalc*>(opened))
        inside = calculator->centralWidget();
    else if (control.startsWith(QStringLiteral("Label")) || control == QStringLiteral("Text1"))
        inside = toolkit::control(opened, "Frame1");
    // The parent is checked first because a geometry is relative to it: the same numbers under
    // another parent would be another place on the screen.
    QCOMPARE(widget->parentWidget(), inside);
    QCOMPARE(widget->geometry(),
             twips::rect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height()));
}

void TestCalculatorWindows::framingLinesAreOnePixelFromEndToEnd_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QPoint>("from"); // in twips
    QTest::addColumn<QPoint>("to");
    // The two ends share either their left or their top, so each line is exactly vertical or
    // horizontal.
    QTest::newRow("Line1") << "Line1" << QPoint(1740, 2580) << QPoint(1740, 2880);
    QTest::newRow("Line2") << "Line2" << QPoint(1740, 2880) << QPoint(2700, 2880);
    QTest::newRow("Line3") << "Line3" << QPoint(1740, 3300) << QPoint(1740, 3600);
    QTest::newRow("Line4") << "Line4" << QPoint(1740, 3600) << QPoint(2700, 3600);
}

void TestCalculatorWindows::framingLinesAreOnePixelFromEndToEnd() {
    QFETCH(QString, line);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    frmCalc* calculator = openCalculator();
    // A QRect made from two points includes both of them. At 15 twips to a pixel, Line1 runs from
    // y 172 to y 192, which is 21 pixels high, and its equal left values make it 1 pixel wide.
    QCOMPARE(toolkit::control(calculator, line)->geometry(),
             QRect(twips::point(from.x(), from.y()), twips::point(to.x(), to.y())));
}

void TestCalculatorWindows::controlsHaveTheirDesignFonts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("key") << "frmCalc"
                         << "Operator(4)" << 9.75 << true << false;
    QTest::newRow("Readout") << "frmCalc"
                             << "Readout" << 12.0 << true << false;
    QTest::newRow("ReadOut2") << "frmCalc"
                              << "ReadOut2" << 12.0 << true << false;
    QTest::newRow("lbl1") << "frmCalc"
                          << "lbl1" << 9.75 << true << false;
    QTest::newRow("lbl2") << "frmCalc"
                          << "lbl2" << 9.75 << true << false;
    QTest::newRow("lblResultat") << "frmCalc"
                                 << "lblResultat" << 9.75 << false << false;
    QTest::newRow("Frame1") << "frmChange"
                            << "Frame1" << 8.25 << true << true;
    // Label2 lies inside Frame1, and in Qt a child takes its parent's font unless it has its own.
    // This row fails if the frame's bold or italic reaches the label.
    QTest::newRow("Label2") << "frmChange"
                            << "Label2" << 9.75 << false << false;
    QTest::newRow("Label3") << "frmChange"
                            << "Label3" << 9.75 << true << false;
    QTest::newRow("Label1") << "frmChange"
                            << "Label1" << 9.75 << false << false;
    QTest::newRow("Text1") << "frmChange"
                           << "Text1" << 9.75 << true << false;
}

void TestCalculatorWindows::controlsHaveTheirDesignFonts() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QWidget* opened = openWindow(window);
    const QFont font = toolkit::control(opened, control)->font();
    // pointSizeF() keeps the fraction of sizes such as 9.75, which pointSize() would lose. It
    // gives -1 for a font set in pixels, so that would fail as well.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

void TestCalculatorWindows::fullClearBringsAMovedWindowBackToTheCentre() {
    writeRatesFile(kRates);
    QPointer<frmCalc> calculator = openCalculator();
    // Nothing has moved the window yet, so its opening place serves as the centre to come back to.
    const QPoint centre = calculator->pos();
    calculator->move(centre + QPoint(40, -30));
    // This makes sure the move took effect. If it had not, the comparison after "C" would pass
    // without proving anything.
    QCOMPARE(calculator->pos(), centre + QPoint(40, -30));
    pressKeys(calculator, "C");
    QCOMPARE(calculator->pos(), centre);

    // The second way back to the centre is through a rate dialog: the calculator that returns is a
    // new window and must not take over the place of the moved one.
    calculator->move(centre + QPoint(-25, 10));
    toolkit::trigger(calculator, "cmdDolla");
    // The window is deleted later by the event loop, so the test retries instead of checking at
    // once.
    QTRY_VERIFY(calculator.isNull());
    toolkit::control<QPushButton>(toolkit::window<frmChange>("frmChange"), "cmdAnnuler")->click();
    calculator = toolkit::window<frmCalc>("frmCalc");
    QCOMPARE(calculator->pos(), centre);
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
    // 100 / 6,55957 is 15,24490 and a little more, which rounds to 15,2449.
    QTest::newRow("francs to euros") << "" << true << "1 0 0"
                                     << "15,2449"
                                     << "Francs"
                                     << "Euros";
    // Right after the currency is chosen the target label reads "Dollar", while the source label
    // in the next row reads "Dollars". Both are checked as they stand.
    QTest::newRow("euros to dollars") << "cmdDollar" << false << "1 0"
                                      << "10,823"
                                      << "Euros"
                                      << "Dollar";
    // The way back gives the starting amount: 10,823 / 1,0823 is 10, shown without decimals.
    QTest::newRow("dollars to euros") << "cmdDollar" << true << "1 0 , 8 2 3"
                                      << "10"
                                      << "Dollars"
                                      << "Euros";
    // 2 x 1,95583 is 3,91166, which rounds up to 3,9117.
    QTest::newRow("euros to marks") << "cmdMark" << false << "2"
                                    << "3,9117"
                                    << "Euros"
                                    << "Marks";
    // An amount with a minus sign shows "0," in either direction, and the test also requires that
    // no message comes with it.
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
    // The order matters: choosing a currency brings back the forward direction, and clicking the
    // box clears the display. The currency therefore comes first, then the direction, then the
    // keys.
    if (!currency.isEmpty())
        toolkit::trigger(calculator, currency);
    if (reverse)
        toolkit::control<QCheckBox>(calculator, "Check1")->click();
    pressKeys(calculator, keys);
    // The new amount appears at the next tick, so this comparison retries; once it passes, the
    // labels can be read directly.
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), converted);
    QCOMPARE(toolkit::text(calculator, "lbl1"), lbl1);
    QCOMPARE(toolkit::text(calculator, "lbl2"), lbl2);
    QVERIFY(m_services->messages.isEmpty());
}

void TestCalculatorWindows::directionBoxClearsAndSwapsTheLabels() {
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    toolkit::trigger(calculator, "cmdDollar");
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Dollar"));
    // Image21 takes the place of Image20 when the dollar is chosen, and the disabled entry moves
    // from the franc to the dollar.
    QVERIFY(toolkit::control(calculator, "Image21")->isVisible());
    QVERIFY(!toolkit::control(calculator, "Image20")->isVisible());
    QVERIFY(!toolkit::control<QAction>(calculator, "cmdDollar")->isEnabled());
    QVERIFY(toolkit::control<QAction>(calculator, "cmdFranc")->isEnabled());

    pressKeys(calculator, "1 2");
    // The test waits for 12 x 1,0823 = 12,9876 so that the lower display holds something for the
    // box to clear.
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("12,9876"));
    auto* check1 = toolkit::control<QCheckBox>(calculator, "Check1");
    check1->click();
    // Both displays are compared without retrying: the click has to clear them itself and not
    // leave the lower one to the next tick.
    QCOMPARE(toolkit::text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("0"));
    QCOMPARE(toolkit::text(calculator, "lbl1"), QStringLiteral("Dollars"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Euros"));

    // A full clear empties the display but keeps the direction, so the labels must stay swapped.
    pressKeys(calculator, "5 + C");
    QCOMPARE(toolkit::text(calculator, "lbl1"), QStringLiteral("Dollars"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Euros"));

    // Back in the forward direction the label reads "Dollars", not the "Dollar" that choosing the
    // currency gave above.
    check1->click();
    QCOMPARE(toolkit::text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Dollars"));

    // The box is checked again so that choosing the franc has a reverse direction to undo.
    check1->click();
    toolkit::trigger(calculator, "cmdFranc");
    QVERIFY(!check1->isChecked());
    QCOMPARE(toolkit::text(calculator, "lbl1"), QStringLiteral("Euros"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Francs"));
}

void TestCalculatorWindows::withoutRatesFileEveryFailureIsReportedOnce() {
    bool windowShownDuringMessages = false;
    // This runs for each message while it is being reported, which is the moment to see whether
    // the window already shows behind it.
    m_services->onMessage = [&](const RecordedMessage&) {
        const QWidget* calculator = Screens::find("frmCalc");
        // The result is gathered with |= so that one sighting during any of the messages is kept.
        windowShownDuringMessages |= calculator != nullptr && calculator->isVisible();
    };
    frmCalc* calculator = openCalculator();
    // The handler holds a reference to a local variable and has done its part, so it is removed
    // before more messages come.
    m_services->onMessage = nullptr;
    QVERIFY(!windowShownDuringMessages);
    // The missing file gives 53 and each of the three reads gives 52, all of them reported by the
    // time the window is open.
    QCOMPARE(m_services->messageTexts(), QStringList({"Erreur numéro 53 .", "Erreur numéro 52 .",
                                                      "Erreur numéro 52 .", "Erreur numéro 52 ."}));
    QCOMPARE(titles(m_services->messages), QStringList(4, "Erreur"));
    m_services->messages.clear();

    // Forward, a missing rate counts as zero: 10 x 0 is 0 and nothing is reported.
    pressKeys(calculator, "1 0");
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("0"));
    QVERIFY(m_services->messages.isEmpty());

    // Reverse divides by that zero, which is failure 11. The click also cleared the display, so
    // the keys are pressed again.
    toolkit::control<QCheckBox>(calculator, "Check1")->click();
    pressKeys(calculator, "1 0");
    QTRY_COMPARE(m_services->messageTexts(), QStringList{"Erreur numéro 11 ."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("Erreur"));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    // Calling convertDisplay() directly stands for five more ticks with no waiting. The same
    // failure must not be reported at each of them.
    for (int tick = 0; tick < 5; ++tick)
        calculator->convertDisplay();
    // Another digit makes it another amount, but the failure is the same, so the count stays at
    // one.
    pressKeys(calculator, "5");
    calculator->convertDisplay();
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("0"));

    // Back to the forward direction the failure is gone; coming back reports it anew.
    toolkit::control<QCheckBox>(calculator, "Check1")->click();
    // This conversion has to run between the two clicks: its success is what ends the failure, so
    // that the next one counts as new.
    calculator->convertDisplay();
    toolkit::control<QCheckBox>(calculator, "Check1")->click();
    calculator->convertDisplay();
    QCOMPARE(m_services->messages.size(), 2);

    toolkit::trigger(calculator, "cmdQuitter");
    // Quitting creates the file even though none was there, with one empty line for each missing
    // rate.
    QCOMPARE(ratesFile(), QByteArray("\r\n\r\n\r\n"));
}

void TestCalculatorWindows::noConversionIsReportedWhileAMessageIsOpen() {
    frmCalc* calculator = openCalculator();
    // The four messages of the missing file are dropped, so that the lists below hold what this
    // test causes.
    m_services->messages.clear();
    toolkit::control<QCheckBox>(calculator, "Check1")
        ->click(); // no rate: the reverse conversion fails
    // This plays a timer tick that arrives while a message is open. The conversion it runs would
    // fail with 11 and, if it were reported, would put a second message on top of the first.
    m_services->onMessage = [calculator](const RecordedMessage&) { calculator->convertDisplay(); };
    pressKeys(calculator, "5 / 0 =");
    // The division's message stands alone, although the tick inside it met a failing conversion.
    QCOMPARE(m_services->messageTexts(), QStringList{"Division par zero?"});
    QCOMPARE(toolkit::text(calculator, "Readout"), QStringLiteral("5,"));
    // The handler goes before the test waits. Left in place, it would run another conversion
    // inside the message that is expected next.
    m_services->onMessage = nullptr;
    // The failure was held back and not lost: the first tick after the message has closed reports
    // it.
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
    // The dollar's line is empty, so this also checks that a missing rate comes back as an empty
    // line between its neighbours.
    writeRatesFile("6.55957\r\n\r\n1.95583\r\n");
    QPointer<frmCalc> calculator = openCalculator();
    if (closeRequest)
        QVERIFY(calculator->close());
    else
        toolkit::trigger(calculator, "cmdQuitter");
    // The end of the program is counted by the test's services and not carried out, so the test
    // can go on to look at the file.
    QCOMPARE(m_services->endRequests, 1);
    QCOMPARE(ratesFile(), QByteArray("6.55957\r\n\r\n1.95583\r\n"));
    QVERIFY(m_services->messages.isEmpty());
    // The deletion comes later through the event loop, which is why the pointer is checked last
    // and with retries.
    QTRY_VERIFY(calculator.isNull());
}

void TestCalculatorWindows::quitSaysWhenTheRatesCannotBeWritten() {
    // A folder of that name makes both the reading at the start and the writing at the end fail.
    QVERIFY(QDir().mkdir(QStringLiteral("Change.txt")));
    frmCalc* calculator = openCalculator();
    // There but not readable: its own number, then the three failed reads.
    QCOMPARE(m_services->messageTexts(), QStringList({"Erreur numéro 75 .", "Erreur numéro 52 .",
                                                      "Erreur numéro 52 .", "Erreur numéro 52 ."}));
    m_services->messages.clear();
    toolkit::trigger(calculator, "cmdQuitter");
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Impossible d'enregistrer les taux dans Change.txt."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("Erreur"));
    // The user is told, but a failed write does not keep the program open.
    QCOMPARE(m_services->endRequests, 1);
}

void TestCalculatorWindows::newRateIsUsedAtOnceAndWrittenAtQuit() {
    writeRatesFile(kRates);
    QPointer<frmCalc> calculator = openCalculator();
    // The dollar, the reverse direction and the typed 42 are set up to show later what outlives
    // the dialog: the currency does, the other two do not.
    toolkit::trigger(calculator, "cmdDollar");
    toolkit::control<QCheckBox>(calculator, "Check1")->click();
    pressKeys(calculator, "4 2");

    // This opens the mark's dialog while the dollar is the current currency, so the dialog must
    // follow the entry used and not the calculator's choice.
    toolkit::trigger(calculator, "cmdMar");
    QTRY_VERIFY(calculator.isNull());
    auto* dialog = toolkit::window<frmChange>("frmChange");
    QCOMPARE(dialog->windowTitle(), QString());
    QCOMPARE(dialog->size(), twips::size(3330, 2745));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(toolkit::control<QGroupBox>(dialog, "Frame1")->title(),
             QStringLiteral("Valeur en Marks pour un Euro:"));
    // The present rate is shown with a comma although the file has a point, and the field for the
    // new one starts empty.
    QCOMPARE(toolkit::text(dialog, "Label3"), QStringLiteral("1,95583"));
    QCOMPARE(toolkit::control<QLineEdit>(dialog, "Text1")->text(), QString());

    // keyClicks sends one character at a time, so the text passes the dialog's filter at each
    // step.
    QTest::keyClicks(toolkit::control(dialog, "Text1"), "2,458");
    // Enter in the text field accepts the new rate, just as the OK button does.
    QTest::keyClick(toolkit::control(dialog, "Text1"), Qt::Key_Return);
    QVERIFY(m_services->messages.isEmpty());
    // The rate is kept as typed text and not turned into a number. The second opening of the
    // dialog and the written file both rely on that text.
    QCOMPARE(TauxMark, Rate::typed("2,458"));

    // Back on the same currency, forward, cleared.
    calculator = toolkit::window<frmCalc>("frmCalc");
    QVERIFY(!toolkit::control<QCheckBox>(calculator, "Check1")->isChecked());
    QCOMPARE(toolkit::text(calculator, "Readout"), QStringLiteral("0,"));
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Dollar"));
    QVERIFY(toolkit::control(calculator, "Image21")->isVisible());

    // The calculator came back on the dollar, so the mark must be chosen before its new rate can
    // show: 10 x 2,458 gives 24,58.
    toolkit::trigger(calculator, "cmdMark");
    pressKeys(calculator, "1 0");
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("24,58"));

    // The dialog shows a typed rate as it was typed.
    toolkit::trigger(calculator, "cmdMar");
    // Each opening makes a new dialog, so the old pointer is replaced and not used again.
    dialog = toolkit::window<frmChange>("frmChange");
    QCOMPARE(toolkit::text(dialog, "Label3"), QStringLiteral("2,458"));
    toolkit::control<QPushButton>(dialog, "cmdAnnuler")->click();
    calculator = toolkit::window<frmCalc>("frmCalc");
    toolkit::trigger(calculator, "cmdQuitter");
    // The third line alone has changed, and its comma has become a point.
    QCOMPARE(ratesFile(), QByteArray("6.55957\r\n1.0823\r\n2.458\r\n"));
}

void TestCalculatorWindows::unreadableRateLineIsKeptUntilTheUserSetsThatRate_data() {
    QTest::addColumn<QString>("entry"); // the "&Changer les taux" entry used, or none
    QTest::addColumn<QString>("typed"); // the new rate, or empty for "&Annuler"
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("quit at once") << ""
                                  << "" << QByteArray("6,55957\r\n1.0823\r\n1.95583\r\n");
    // Opening the dialog of the unreadable rate is not enough to replace its line; cancelling
    // leaves it as it was.
    QTest::newRow("its dialog cancelled") << "cmdFran"
                                          << "" << QByteArray("6,55957\r\n1.0823\r\n1.95583\r\n");
    // Setting the dollar rewrites the second line and keeps the franc's unreadable text, so a line
    // is given up only for a rate of its own.
    QTest::newRow("another rate set") << "cmdDolla"
                                      << "1,1" << QByteArray("6,55957\r\n1.1\r\n1.95583\r\n");
    QTest::newRow("that rate set") << "cmdFran"
                                   << "6,5" << QByteArray("6.5\r\n1.0823\r\n1.95583\r\n");
}

void TestCalculatorWindows::unreadableRateLineIsKeptUntilTheUserSetsThatRate() {
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    // A rate written by hand with a decimal comma does not read.
    writeRatesFile("6,55957\r\n1.0823\r\n1.95583\r\n");
    frmCalc* calculator = openCalculator();
    QCOMPARE(m_services->messageTexts(), QStringList{"Erreur numéro 13 ."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("Erreur"));
    pressKeys(calculator, "1 0");
    // An unreadable rate counts as zero, so 10 francs' worth of conversion shows 0 and, in the
    // forward direction, adds no message.
    QTRY_COMPARE(toolkit::text(calculator, "ReadOut2"), QStringLiteral("0"));

    if (!entry.isEmpty()) {
        toolkit::trigger(calculator, entry);
        auto* dialog = toolkit::window<frmChange>("frmChange");
        if (typed.isEmpty()) {
            QCOMPARE(toolkit::text(dialog, "Label3"), QString()); // no rate known
            toolkit::control<QPushButton>(dialog, "cmdAnnuler")->click();
        } else {
            // The text is set in one piece. Its last character is a digit, so the filter lets it
            // through.
            toolkit::control<QLineEdit>(dialog, "Text1")->setText(typed);
            toolkit::control<QPushButton>(dialog, "cmdOk")->click();
        }
        // The calculator that opened the dialog is gone, and the one that came back has to be
        // looked up before the menu is used again.
        calculator = toolkit::window<frmCalc>("frmCalc");
    }
    toolkit::trigger(calculator, "cmdQuitter");
    QCOMPARE(ratesFile(), written);
    // The one message is still that of the start: coming back from the dialog does not report the
    // line again.
    QCOMPARE(m_services->messages.size(), 1);
}

void TestCalculatorWindows::dialogFilterEmptiesTheFieldOnAWrongCharacter() {
    frmCalc* calculator = openCalculator();
    m_services->messages.clear();
    toolkit::trigger(calculator, "cmdFran");
    auto* dialog = toolkit::window<frmChange>("frmChange");
    QCOMPARE(toolkit::text(dialog, "Label3"), QString());
    auto* text1 = toolkit::control<QLineEdit>(dialog, "Text1");
    QString seenWhenTold;
    // The field is read at the moment of the message, since afterwards it would be empty whichever
    // of the two came first.
    m_services->onMessage = [&](const RecordedMessage&) { seenWhenTold = text1->text(); };

    // "2,4" passes and "x" empties the whole field, not just itself, with one message. Emptying
    // the field does not count as another wrong character.
    QTest::keyClicks(text1, "2,4x");
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Vous devez entrer une valeur numérique sous la forme '' 2,458 ''."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QCOMPARE(seenWhenTold, QString()); // emptied before the message
    QCOMPARE(text1->text(), QString());

    // The field can be used again at once: "12,5" is accepted and the count stays at one.
    QTest::keyClicks(text1, "12,5");
    QCOMPARE(text1->text(), QStringLiteral("12,5"));
    QCOMPARE(m_services->messages.size(), 1);

    // A text set in one piece is judged by its last character alone.
    text1->setText(QStringLiteral("x5"));
    QCOMPARE(text1->text(), QStringLiteral("x5"));
    text1->setText(QStringLiteral("5x"));
    QCOMPARE(text1->text(), QString());
    // "x5" ends in a digit and passed without a message, so the second message is that of "5x".
    QCOMPARE(m_services->messages.size(), 2);
}

// None of these entries ends in a character the filter rejects, so the one message expected comes
// from the OK button. "1,2,3" is refused because it does not read as a number, although each of
// its characters is allowed.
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
    toolkit::trigger(calculator, "cmdDolla");
    auto* dialog = toolkit::window<frmChange>("frmChange");
    QCOMPARE(toolkit::control<QGroupBox>(dialog, "Frame1")->title(),
             QStringLiteral("Valeur en Dollars pour un Euro:"));
    toolkit::control<QLineEdit>(dialog, "Text1")->setText(entry);
    toolkit::control<QPushButton>(dialog, "cmdOk")->click();
    QCOMPARE(m_services->messageTexts(),
             QStringList{"Vous devez saisir une valeur supérieure à 0."});
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENSION"));
    // The dialog stays open and keeps the refused entry, so the user can correct it and need not
    // type it again.
    QVERIFY(dialog->isVisible());
    QCOMPARE(toolkit::control<QLineEdit>(dialog, "Text1")->text(), entry);
    // The refused entry must not reach the shared rate, which still has its value from the file.
    QCOMPARE(TauxDollar, Rate::number(1.0823));
    // The calculator comes back only after the dialog closes, so it must not be found yet.
    QCOMPARE(Screens::find("frmCalc"), nullptr);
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
    toolkit::trigger(calculator, "cmdFran");
    QPointer<frmChange> dialog = toolkit::window<frmChange>("frmChange");
    // A valid rate is typed first, so that there is something to throw away when the dialog closes
    // without OK.
    QTest::keyClicks(toolkit::control(dialog, "Text1"), "7,5");
    // Escape closes an ordinary Qt dialog. Here it has to do nothing: the dialog stays and the
    // calculator does not return.
    QTest::keyClick(toolkit::control(dialog, "Text1"), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Screens::find("frmCalc"), nullptr);

    // A close request counts as cancelling: either way the typed 7,5 is dropped and the franc
    // keeps 6,55957.
    if (closeRequest)
        QVERIFY(dialog->close());
    else
        toolkit::control<QPushButton>(dialog, "cmdAnnuler")->click();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(TauxFranc, Rate::number(6.55957));
    // The calculator must come back after a close request too, or the program would be left
    // without a window.
    calculator = toolkit::window<frmCalc>("frmCalc");
    QCOMPARE(toolkit::text(calculator, "lbl2"), QStringLiteral("Francs"));
    QVERIFY(m_services->messages.isEmpty());
}

void TestCalculatorWindows::enterChoosesTheFocusedButtonOfTheDialog() {
    writeRatesFile(kRates);
    frmCalc* calculator = openCalculator();
    toolkit::trigger(calculator, "cmdFran");
    QPointer<frmChange> dialog = toolkit::window<frmChange>("frmChange");
    // A widget gets the keyboard focus only in the active window, so the dialog is made active
    // before setFocus() is called on the button.
    QApplication::setActiveWindow(dialog);
    // With a valid rate in the field, Enter taken as OK would store 7,5 and the check on TauxFranc
    // would fail. An empty field would bring a message instead.
    QTest::keyClicks(toolkit::control(dialog, "Text1"), "7,5");
    auto* cmdAnnuler = toolkit::control<QPushButton>(dialog, "cmdAnnuler");
    cmdAnnuler->setFocus();
    // Enter goes to the focused button, here the one that cancels. In the text field the same key
    // accepts the rate.
    QTest::keyClick(cmdAnnuler, Qt::Key_Return);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(TauxFranc, Rate::number(6.55957));
    QVERIFY(m_services->messages.isEmpty());
}

void TestCalculatorWindows::everyReachableControlHasAName_data() {
    // The calculator's two windows are not in a screens registry: each is named here.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("name");
    // The box takes the name "Permuter", the text of the lblResultat label beside it, which is
    // what tells the user its purpose.
    QTest::newRow("calculator") << "frmCalc"
                                << "Check1"
                                << "Permuter";
    QTest::newRow("rate change dialog") << "frmChange"
                                        << "Text1"
                                        << "Nouvelle valeur";
}

void TestCalculatorWindows::everyReachableControlHasAName() {
    QFETCH(QString, window);
    QFETCH(QString, named);
    QFETCH(QString, name);
    writeRatesFile(kRates);
    QWidget* opened = openWindow(window);
    // This comes first because a window where no control was found would have no unnamed ones
    // either, and the next check would pass for nothing.
    QVERIFY(!accessiblenames::reachableControls(opened).isEmpty());
    QCOMPARE(accessiblenames::unnamedControls(opened), QStringList());
    // One name is also compared by its text, since a control with a wrong name would pass the
    // check above.
    QCOMPARE(accessiblenames::nameOf(toolkit::control(opened, named)), name);
}

// These tests show real windows and so need the widget form of the test main, where the core tests
// do with QCoreApplication.
BRESVANE_WIDGET_TEST_MAIN(TestCalculatorWindows)
#include "tst_calculator_windows.moc"
