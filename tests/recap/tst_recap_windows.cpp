// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/LineShape.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "recap/Form4.h"
#include "recap/Form5.h"
#include "recap/Form9.h"
#include "support/AccessibleNames.h"
#include "support/ProgramReset.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/VehicleWorkbooks.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

using vehicletable::Column;
using vehicletable::columnIndex;

const QColor kLightGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

const QString kFilled = QStringLiteral("vehicule-rempli_libreoffice_biff5.xls");
const QString kNew = QStringLiteral("vehicule-neuf_libreoffice_biff5.xls");

// Naming the Active group gives the same colour whether or not the window has the focus, so the
// checks do not depend on which window the desktop put in front.
QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

QColor background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

// The colour painted at a point in twips of an image of the whole window.
QColor pixelAt(const QImage& image, int xTwips, int yTwips) {
    // The twips are turned into window pixels and used directly as image coordinates, so the image
    // must hold one pixel for each pixel of the window.
    return image.pixelColor(twips::toPixels(xTwips), twips::toPixels(yTwips));
}

// The point in the window, in pixels, at the middle of one of its controls.
QPoint centreOf(const QWidget* window, const QWidget* control) {
    // The control must be a descendant of the window, as mapTo requires. The printing tests take
    // these points before they click, then look at the same places in the printed image.
    return control->mapTo(window, control->rect().center());
}

} // namespace

Q_DECLARE_METATYPE(vehicletable::Column)

// The recap, the graph and the information window, driven as a user would, with the fake
// services.
class TestRecapWindows : public ProgramWindowTest {
    Q_OBJECT
private slots:
    void init();

    void gridCellsStandWhereTheirNumberSays_data();
    void gridCellsStandWhereTheirNumberSays();
    void recapShowsTheWorkbookWorkedOut_data();
    void recapShowsTheWorkbookWorkedOut();
    void recapHandsTheGraphItsValues();
    void rowWalkRunsHiddenThenTheCostsShowTheWindowOnce();
    void emptyNumberCellCountsAsZero();
    void titleRowTextsFitBetweenTheirBorders_data();
    void titleRowTextsFitBetweenTheirBorders();
    void workbookThatCannotBeBoundLeadsToTheMenuWithoutWorkbook_data();
    void workbookThatCannotBeBoundLeadsToTheMenuWithoutWorkbook();
    void cellThatIsNotANumberIsToldWithItsYearAndColumn_data();
    void cellThatIsNotANumberIsToldWithItsYearAndColumn();

    void menuRecapitulatifOpensTheRecap();
    void buttonsAnswerTheirAccessKeysAndEnterPressesGraphique_data();
    void buttonsAnswerTheirAccessKeysAndEnterPressesGraphique();
    void sommaireLeadsBackToTheMenu();
    void closeBoxEndsTheProgram();
    void graphiqueThenRetourGiveTheSameRecap();
    void graphCloseRequestDoesWhatRetourDoes();
    void informationStandsOverTheDisabledRecap_data();
    void informationStandsOverTheDisabledRecap();

    void printingShowsThePaperLookThenRestoresTheRecap_data();
    void printingShowsThePaperLookThenRestoresTheRecap();
    void printingTheGraphLeavesOutItsButtons_data();
    void printingTheGraphLeavesOutItsButtons();

    void graphDrawsEachCostAtItsHeight_data();
    void graphDrawsEachCostAtItsHeight();
    void graphLinesArePaintedInTheirColours();
    void graphScaleStandsAtItsTwips_data();
    void graphScaleStandsAtItsTwips();
    void graphShowsTheVehicleTheDateAndTheYears();
    void graphHasASinglePixelBorder();
    void visitLeavesTheWorkbookByteForByte_data();
    void visitLeavesTheWorkbookByteForByte();

    void termsShowTheirDefinition_data();
    void termsShowTheirDefinition();
    void pointedTermStaysBlackUntilThePointerCrossesTheBackground();
    void termsGiveTheirDefinitionToAScreenReader_data();
    void termsGiveTheirDefinitionToAScreenReader();
    void headingsAreNamedAsTheCellsBelowThem_data();
    void headingsAreNamedAsTheCellsBelowThem();

private:
    // These helpers stand outside the slots section because Qt Test would run a private slot
    // without parameters as a test of its own.
    QString copyFixture(const QString& name);
    QString writeWorkbook(const std::vector<std::vector<CellValue>>& rows);
    Form4* openRecap();
    Form4* recapWindow() const;
    Form4* openFinishedRecap();
    QHash<QString, QString> labelTexts(const QWidget* window) const;
    Form5* openGraph();
};

void TestRecapWindows::init() {
    // Qt Test calls init before each test function and again for each of its data rows. This one
    // hides the base's, so the base must be called by name, and first: passing the start-up window
    // needs the program it has set up.
    ProgramWindowTest::init();
    passStartUpWindow();
}

// A copy of a reference workbook as the workbook in use.
QString TestRecapWindows::copyFixture(const QString& name) {
    const QString path = m_dir.filePath(name);
    // QFile::copy carries the permissions of its source along, so a read-only fixture would give a
    // read-only workbook. The helper returns a value, which QVERIFY's bare return does not allow,
    // hence qFatal on failure.
    if (!QFile::copy(testfiles::fixture(name), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy %s", qPrintable(name));
    // These two program variables are what makes the copy the workbook in use; the recap is opened
    // without being handed a path. They must be set before openRecap.
    FichierEnCours = path;
    FichierOuvert = QStringLiteral("1");
    return path;
}

QString TestRecapWindows::writeWorkbook(const std::vector<std::vector<CellValue>>& rows) {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    if (!vehicleworkbooks::writeVehicleWorkbook(path, rows))
        qFatal("cannot write %s", qPrintable(path));
    FichierEnCours = path;
    FichierOuvert = QStringLiteral("1");
    return path;
}

// Returns as soon as the window exists. It is still hidden and its timers have yet to run, so a
// caller that wants the figures uses openFinishedRecap, and one that expects a failure waits for
// the recap to vanish.
Form4* TestRecapWindows::openRecap() {
    return qobject_cast<Form4*>(Screens::show(screen::Form4));
}

Form4* TestRecapWindows::recapWindow() const {
    // The list of top-level widgets includes hidden windows, which is what makes the recap
    // findable during its row walk. The result is null when there is no recap.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* recap = qobject_cast<Form4*>(window))
            return recap;
    }
    return nullptr;
}

// The recap once both of its steps have run.
Form4* TestRecapWindows::openFinishedRecap() {
    // A recap that cannot read its workbook deletes itself while the events run, so the pointer is
    // guarded and checked again after each wait.
    QPointer<Form4> recap = openRecap();
    if (recap == nullptr)
        return nullptr;
    auto* timer2 = toolkit::control<QTimer>(recap, QStringLiteral("Timer2"));
    // All three conditions are needed. Timer2 is idle both before the first step and after the
    // second, and Label205 stays empty until the costs are worked out. A recap that has gone ends
    // the wait at once instead of running into the time limit.
    const bool finished = QTest::qWaitFor([&] {
        return recap.isNull() ||
               (recap->isVisible() && !timer2->isActive() && !recap->label(205)->text().isEmpty());
    });
    if (!finished || recap.isNull() || !QTest::qWaitForWindowExposed(recap))
        return nullptr;
    return recap;
}

QHash<QString, QString> TestRecapWindows::labelTexts(const QWidget* window) const {
    // Keyed by object name, the texts of two different recap windows can be compared as a whole. A
    // label without a name of its own would share its entry with the others like it.
    QHash<QString, QString> texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts.insert(label->objectName(), label->text());
    return texts;
}

Form5* TestRecapWindows::openGraph() {
    // The graph opens without a recap before it and draws what the program's variables hold at
    // that moment. A test that wants certain costs sets PrixKm and PrixKmAmort before this call.
    auto* graph = qobject_cast<Form5*>(Screens::show(screen::Form5));
    if (graph == nullptr || !QTest::qWaitForWindowExposed(graph))
        return nullptr;
    return graph;
}

void TestRecapWindows::gridCellsStandWhereTheirNumberSays_data() {
    QTest::addColumn<int>("number");
    // The place is in twips, as left, top, width and height. A yearly cell's number is 10 * (year
    // - 1) + its column from 1 to 9, so the sundries of year 15 are 149; the totals and costs run
    // by threes from 160, so year 15 has 202 to 204.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");
    const QColor black(0, 0, 0), grey(128, 128, 128), darkGrey(64, 64, 64), darkRed(128, 0, 0),
        magenta(255, 0, 255);
    QTest::newRow("year header") << 90 << QRect(0, 240, 675, 435) << black << grey << true
                                 << "Année";
    QTest::newRow("kilometres header")
        << 302 << QRect(660, 240, 975, 435) << kWhite << grey << true << "Km parcourus";
    QTest::newRow("repairs header, leading space")
        << 307 << QRect(5460, 240, 975, 435) << kWhite << grey << true << " Répara- tions";
    QTest::newRow("anti-corrosion header")
        << 308 << QRect(6420, 240, 975, 435) << kWhite << grey << true << "Anti - corrosion";
    QTest::newRow("total spent header, trailing space")
        << 310 << QRect(8340, 240, 1095, 435) << kWhite << darkGrey << true << "Total dépensé ";
    QTest::newRow("cost per km header")
        << 311 << QRect(9420, 240, 975, 435) << kWhite << darkGrey << true << "Prix\\km";
    QTest::newRow("with depreciation header")
        << 312 << QRect(10380, 240, 975, 435) << kWhite << darkGrey << true << "Prix\\km +amort.";
    QTest::newRow("year of year 1") << 1 << QRect(0, 660, 675, 315) << black << grey << true << "";
    // The rows are 300 twips apart and the columns 960, while a cell measures 315 by 975:
    // neighbours overlap by 15 twips, so that their borders fall on each other. Year 2 therefore
    // starts at 660 + 300 = 960.
    QTest::newRow("kilometres of year 2")
        << 12 << QRect(660, 960, 975, 315) << darkRed << kWhite << false << "";
    QTest::newRow("fuel of year 1")
        << 3 << QRect(1620, 660, 975, 315) << black << kWhite << false << "";
    QTest::newRow("sundries of year 15")
        << 149 << QRect(7380, 4860, 975, 315) << black << kWhite << false << "";
    QTest::newRow("total spent of year 1")
        << 160 << QRect(8340, 660, 1095, 315) << magenta << kWhite << false << "";
    QTest::newRow("cost per km of year 2")
        << 164 << QRect(9420, 960, 975, 315) << magenta << kWhite << false << "";
    QTest::newRow("with depreciation of year 15")
        << 204 << QRect(10380, 4860, 975, 315) << magenta << kWhite << false << "";
    QTest::newRow("Total") << 151 << QRect(0, 5160, 675, 315) << kRed << grey << true << "Total";
    QTest::newRow("total kilometres")
        << 152 << QRect(660, 5160, 975, 315) << kRed << kWhite << true << "";
    QTest::newRow("total insurance")
        << 154 << QRect(2580, 5160, 975, 315) << magenta << kWhite << false << "";
    QTest::newRow("total with depreciation")
        << 207 << QRect(10380, 5160, 975, 315) << kRed << kWhite << true << "";
    // The numbers 10 and 20, which the yearly cells leave free, hold the title row. It starts at
    // -60 twips, so its top border, and the left one of the title, lie outside the window.
    QTest::newRow("vehicle title")
        << 10 << QRect(-60, -60, 8415, 315) << black << kWhite << true << "";
    QTest::newRow("date") << 20 << QRect(8340, -60, 3015, 315) << black << kWhite << false << "";
}

void TestRecapWindows::gridCellsStandWhereTheirNumberSays() {
    QFETCH(int, number);
    QFETCH(QRect, place);
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    QFETCH(bool, bold);
    QFETCH(QString, caption);
    // Place, colours and captions do not depend on the figures, so the test looks at the cells
    // right after opening, without waiting for either step.
    copyFixture(kNew);
    Form4* recap = openRecap();
    QVERIFY(recap != nullptr);
    auto* cell = toolkit::control<QLabel>(recap, QStringLiteral("Label%1").arg(number));
    QCOMPARE(cell->geometry(), twips::rect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(textColour(cell), text);
    QCOMPARE(background(cell), fill);
    // A label paints its background colour only when this is set; the palette alone would pass the
    // check above with nothing to see on the screen.
    QVERIFY(cell->autoFillBackground());
    QCOMPARE(cell->font().bold(), bold);
    QCOMPARE(cell->frameShape(), QFrame::Box);
    QCOMPARE(cell->alignment(), Qt::AlignCenter);
    // The title shows text out of the workbook. As plain text, a make holding angle brackets
    // appears as typed instead of being taken for markup.
    QCOMPARE(cell->textFormat(), Qt::PlainText);
    // An empty caption in the table means that it is not checked here, since the workbook decides
    // what the cell shows.
    if (!caption.isEmpty())
        QCOMPARE(cell->text(), caption);
}

void TestRecapWindows::recapShowsTheWorkbookWorkedOut_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The lambda spares each row the fixture's name. The Label numbers follow the grid: Label127
    // is the repairs, column 7, of year 13.
    const auto filled = [](const char* row, const char* name, const QString& text) {
        QTest::newRow(row) << kFilled << QString::fromLatin1(name) << text;
    };
    filled("vehicle title", "Label10", "Véhicule:  Peugeot 405     immatriculation:  4521 TX 69");
    filled("today in the long date form", "Label20", "dimanche 13 décembre 2026");
    filled("first year as stored", "Label1", "1994");
    filled("last year as stored", "Label141", "2008");
    filled("kilometres as stored, no grouping", "Label2", "15230");
    filled("kilometres with decimals as stored", "Label32", "13950,5");
    filled("fuel spent in standard form", "Label3", "6 854,50");
    filled("half a centime of sundries", "Label29", "0,01");
    filled("12500 of repairs grouped", "Label127", "12 500,00");
    // Two ways of writing numbers meet in one row: an expense is grouped with two decimals, as 6
    // 854,50, while the yearly total is plain, without grouping or closing zeros, as 11914,8.
    filled("yearly total plain", "Label160", "11914,8");
    filled("yearly total with the half centime", "Label166", "12640,76");
    filled("whole yearly total", "Label202", "6260");
    filled("purchase price", "Label40", "98 500,00");
    filled("resale price", "Label50", "45 000,00");
    filled("total kilometres plain", "Label152", "163213");
    filled("fuel spent total", "Label153", "74 817,85");
    filled("repairs total", "Label157", "22 111,45");
    filled("sundries total", "Label159", "1 317,16");
    filled("total kilometres in the frame", "Label110", "163213 km");
    filled("total volume", "Label130", "12469,64 L");
    filled("average consumption", "Label60", "7,64  litres aux 100 km");
    filled("cost per km of year 1", "Label161", "0,78");
    // From the figures above: (11914,8 + 98500 - 45000) / 15230 = 4,295, rounded to 4,30 and
    // written plainly as 4,3. Without the prices it is 11914,8 / 15230 = 0,78.
    filled("with depreciation of year 1", "Label162", "4,3");
    filled("cost per km of year 13", "Label197", "2,79");
    filled("cost per km of year 15", "Label203", "1,02");
    filled("with depreciation of year 15", "Label204", "1,36");
    filled("sum of the column totals", "Label205", "167 757,11");
    filled("cost per km over the years", "Label206", "1,03");
    // The overall cost takes the sum of the column totals: (167757,11 + 98500 - 45000) / 163213 =
    // 1,36. The purchase and resale prices make the whole difference from the 1,03 above.
    filled("with depreciation over the years", "Label207", "1,36");
    // The same vehicle saved again by another spreadsheet program comes back as Excel 97.
    const QString excel97 = QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls");
    QTest::newRow("Excel 97: vehicle title")
        << excel97 << "Label10"
        << "Véhicule:  Peugeot 405     immatriculation:  4521 TX 69";
    QTest::newRow("Excel 97: sum of the column totals") << excel97 << "Label205"
                                                        << "167 757,11";
    QTest::newRow("Excel 97: with depreciation over the years") << excel97 << "Label207"
                                                                << "1,36";

    const auto zero = [](const char* row, const char* name, const QString& text) {
        QTest::newRow(row) << kNew << QString::fromLatin1(name) << text;
    };
    zero("new file: year", "Label1", "0");
    zero("new file: kilometres", "Label142", "0");
    zero("new file: expense", "Label3", "0,00");
    zero("new file: yearly total", "Label160", "0");
    zero("new file: prices", "Label50", "0,00");
    zero("new file: total kilometres", "Label152", "0");
    zero("new file: expense total", "Label159", "0,00");
    zero("new file: kilometres in the frame", "Label110", "0 km");
    zero("new file: volume", "Label130", "0 L");
    // With 0 km there is no average, and the label stays blank instead of showing 0 litres.
    zero("new file: no average consumption", "Label60", "");
    zero("new file: make and plate", "Label10", "Véhicule:  0     immatriculation:  0");
    zero("new file: cost per km", "Label203", "0");
    zero("new file: with depreciation", "Label162", "0");
    zero("new file: sum of the column totals", "Label205", "0,00");
    // The overall costs are in standard form, 0,00, where the yearly ones of the same columns show
    // a plain 0.
    zero("new file: cost per km over the years", "Label206", "0,00");
    zero("new file: with depreciation over the years", "Label207", "0,00");
}

void TestRecapWindows::recapShowsTheWorkbookWorkedOut() {
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    QFETCH(QString, text);
    copyFixture(fixture);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    QCOMPARE(toolkit::text(recap, name), text);
    QVERIFY(m_services->messages.isEmpty());
}

void TestRecapWindows::recapHandsTheGraphItsValues() {
    copyFixture(kFilled);
    QVERIFY(openFinishedRecap() != nullptr);
    QCOMPARE(MarqueVehicule, QStringLiteral("Peugeot 405"));
    QCOMPARE(ImmatriculationVehicule, QStringLiteral("4521 TX 69"));
    QCOMPARE(AnneeLigne[0], QStringLiteral("1994"));
    QCOMPARE(AnneeLigne[14], QStringLiteral("2008"));
    // The arrays count from 0 while the grid counts years from 1, so index 12 is year 13, whose
    // Label197 shows 2,79. The graph receives the rounded costs, the same as those on the screen.
    QCOMPARE(PrixKm[0], 0.78);
    QCOMPARE(PrixKm[12], 2.79);
    QCOMPARE(PrixKmAmort[0], 4.3);
    QCOMPARE(PrixKmAmort[14], 1.36);
}

void TestRecapWindows::rowWalkRunsHiddenThenTheCostsShowTheWindowOnce() {
    copyFixture(kFilled);
    QPointer<Form4> recap = openRecap();
    QVERIFY(recap != nullptr);
    auto* timer1 = toolkit::control<QTimer>(recap, QStringLiteral("Timer1"));
    auto* timer2 = toolkit::control<QTimer>(recap, QStringLiteral("Timer2"));
    // The recap works in two timed steps: Timer1 walks the rows, then starts Timer2, which works
    // out the costs and shows the window. This catches the state before the first step, so nothing
    // may run the event loop between opening and here.
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 1);

    // Between the two steps: hidden, the grid filled but not the costs per kilometre.
    QTRY_VERIFY(timer2->isActive());
    // The checks down to Label205 do not return to the event loop, so Timer2 cannot fire among
    // them and the half-finished state holds still. A wait added here could let the costs be
    // filled in.
    QVERIFY(!recap->isVisible());
    QCOMPARE(timer2->interval(), 500);
    QCOMPARE(timer1->interval(), 0);
    QVERIFY(!timer1->isActive());
    QCOMPARE(recap->label(160)->text(), QStringLiteral("11914,8"));
    QVERIFY(recap->label(161)->text().isEmpty());
    QVERIFY(recap->label(205)->text().isEmpty());

    QTRY_VERIFY(recap->isVisible());
    QCOMPARE(recap->label(161)->text(), QStringLiteral("0,78"));
    // Both timers must be at rest once the window shows; one left running would repeat its step
    // over a finished recap.
    QVERIFY(!timer1->isActive());
    QVERIFY(!timer2->isActive());
    QCOMPARE(timer2->interval(), 0);
}

void TestRecapWindows::emptyNumberCellCountsAsZero() {
    auto rows = vehicleworkbooks::zeroRows();
    const int insurance = columnIndex(Column::Insurance);
    const int kilometres = columnIndex(Column::Kilometres);
    rows[0][insurance] = CellValue();
    rows[1][kilometres] = CellValue();
    rows[1][insurance] = CellValue::fromNumber(300);
    writeWorkbook(rows);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    // An empty expense is shown as its number, 0,00, but empty kilometres are shown as stored,
    // hence blank. In the totals both count as 0, so the insurance column gives the 300 of year 2
    // alone.
    QCOMPARE(recap->label(4)->text(), QStringLiteral("0,00"));
    QCOMPARE(recap->label(12)->text(), QString());
    QCOMPARE(recap->label(154)->text(), QStringLiteral("300,00"));
    QCOMPARE(recap->label(152)->text(), QStringLiteral("0"));
    QVERIFY(m_services->messages.isEmpty());
}

void TestRecapWindows::titleRowTextsFitBetweenTheirBorders_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<bool>("titleSmaller");
    QTest::addColumn<bool>("dateSmaller");
    const QString make = QStringLiteral("Peugeot 405");
    const QString plate = QStringLiteral("4521 TX 69");
    QTest::newRow("short texts keep 12 points")
        << QDate(2026, 5, 5) << make << plate << false << false;
    // In the French long form this is "dimanche 13 septembre 2026": a long day name, two digits
    // and a long month name together, which does not fit at 12 points.
    QTest::newRow("the widest date of the year")
        << QDate(2026, 9, 13) << make << plate << false << true;
    QTest::newRow("make and plate of twenty characters each")
        << QDate(2026, 5, 5) << QStringLiteral("MERCEDES-BENZ W124 M")
        << QStringLiteral("WW-999-WW MMMMMMMMMM") << true << false;
}

void TestRecapWindows::titleRowTextsFitBetweenTheirBorders() {
    QFETCH(QDate, today);
    QFETCH(QString, make);
    QFETCH(QString, plate);
    QFETCH(bool, titleSmaller);
    QFETCH(bool, dateSmaller);
    m_services->todayDate = today;
    auto rows = vehicleworkbooks::zeroRows();
    rows[0][columnIndex(Column::Make)] = CellValue::fromText(make);
    rows[0][columnIndex(Column::Registration)] = CellValue::fromText(plate);
    writeWorkbook(rows);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    QVERIFY(recap->label(10)->text().endsWith(plate));
    // What is wrong with a label's fit, or nothing.
    const auto misfit = [](const QWidget* window, const QString& name, bool smaller) {
        // Fit is judged both ways: the text must not be wider than the label's inside, and the
        // font must be below 12 points exactly when the row says so. A label that shrinks without
        // need fails as well.
        const auto* label = toolkit::control<QLabel>(window, name);
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            return name + QStringLiteral(" overflows: ") + label->text();
        if ((label->font().pointSizeF() < 12) != smaller)
            return name + QStringLiteral(" at %1 points").arg(label->font().pointSizeF());
        return QString();
    };
    // The two answers are joined before the check, so a title and a date that both misfit are told
    // in one failure.
    QString problem = misfit(recap, QStringLiteral("Label10"), titleSmaller) +
                      misfit(recap, QStringLiteral("Label20"), dateSmaller);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The graph's title and date stand in narrower boxes.
    Form5* graph = openGraph();
    QVERIFY(graph != nullptr);
    problem = misfit(graph, QStringLiteral("Label20"), titleSmaller) +
              misfit(graph, QStringLiteral("Label21"), dateSmaller);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestRecapWindows::workbookThatCannotBeBoundLeadsToTheMenuWithoutWorkbook_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("deleted since it was opened") << "deleted";
    QTest::newRow("no longer a workbook") << "text";
    QTest::newRow("a column missing") << "column";
    QTest::newRow("fewer than fifteen rows") << "rows";
}

void TestRecapWindows::workbookThatCannotBeBoundLeadsToTheMenuWithoutWorkbook() {
    // The path is already the workbook in use; what changes from row to row is the state in which
    // the recap then finds it.
    QFETCH(QString, damage);
    const QString path = copyFixture(kFilled);
    if (damage == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (damage == QLatin1String("text")) {
        QVERIFY(testfiles::writeAll(path, "Marque;Immatriculation\n"));
    } else {
        // Both remaining cases start from a well-formed table and take away one thing: either the
        // fifteenth row, or the last column with its name and its value in each row, so that names
        // and values still match in number.
        auto rows = vehicleworkbooks::zeroRows();
        QStringList names = vehicletable::columnNames();
        if (damage == QLatin1String("rows")) {
            rows.pop_back();
        } else {
            names.removeLast();
            for (auto& row : rows)
                row.pop_back();
        }
        QVERIFY(QFile::remove(path));
        QVERIFY(vehicleworkbooks::writeVehicleWorkbook(path, rows, names));
    }

    // Starting from true, the check below also fails when no message comes, since the handler is
    // what sets it to false. The handler looks up the recap itself, so the message must come while
    // that window still exists, though hidden.
    bool recapShownAtMessage = true;
    m_services->onMessage = [&](const RecordedMessage&) {
        recapShownAtMessage = recapWindow()->isVisible();
    };
    QPointer<Form4> recap = openRecap();
    QVERIFY(recap != nullptr);
    QTRY_VERIFY(recap.isNull());
    QVERIFY(!recapShownAtMessage);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             QStringLiteral("Vous devez ouvrir un fichier ayant une extension  XLS."));
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QWidget* menu = toolkit::window(screen::Form1);
    QVERIFY(menu->isVisible());
    // The menu is back in its state without a workbook: the entry that opens the recap is
    // disabled, Label8 is blank and FichierOuvert is empty. The program must not ask to end.
    QVERIFY(!toolkit::control<QLabel>(menu, QStringLiteral("Label5"))->isEnabled());
    QVERIFY(toolkit::text(menu, QStringLiteral("Label8")).isEmpty());
    QVERIFY(FichierOuvert.isEmpty());
    QVERIFY(MarqueVehicule.isEmpty());
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::cellThatIsNotANumberIsToldWithItsYearAndColumn_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("insurance of year 3")
        << 3 << Column::Insurance
        << "La colonne \"Assurance\" de l'année 1996 (ligne 3) ne contient pas un nombre.";
    // The message spells the column "Km parcourrus", unlike the recap's own heading "Km
    // parcourus"; the expected text must keep that spelling. The year named is the row's stored
    // one, so row 15 is 2008.
    QTest::newRow("kilometres of year 15")
        << 15 << Column::Kilometres
        << "La colonne \"Km parcourrus\" de l'année 2008 (ligne 15) ne contient pas un nombre.";
    QTest::newRow("fuel volume of year 1")
        << 1 << Column::FuelLitres
        << "La colonne \"Volume de carburant\" de l'année 1994 (ligne 1) ne contient pas un "
           "nombre.";
    QTest::newRow("purchase price")
        << 1 << Column::PurchasePrice
        << "La colonne \"Prix d'achat\" de l'année 1994 (ligne 1) ne contient pas un nombre.";
}

void TestRecapWindows::cellThatIsNotANumberIsToldWithItsYearAndColumn() {
    QFETCH(int, year);
    QFETCH(Column, column);
    QFETCH(QString, message);
    auto rows = vehicleworkbooks::zeroRows();
    // Year 1 gets a make and a cost that could be worked out, 100 / 1000 = 0,1. If the recap
    // passed on what it had read before the bad cell, the checks on MarqueVehicule and PrixKm at
    // the end would see it.
    rows[0][columnIndex(Column::Make)] = CellValue::fromText(QStringLiteral("Renault"));
    rows[0][columnIndex(Column::Sundries)] = CellValue::fromNumber(100);
    rows[0][columnIndex(Column::Kilometres)] = CellValue::fromNumber(1000);
    rows[year - 1][columnIndex(column)] = CellValue::fromText(QStringLiteral("n/c"));
    writeWorkbook(rows);

    bool recapShownAtMessage = true;
    m_services->onMessage = [&](const RecordedMessage&) {
        recapShownAtMessage = recapWindow()->isVisible();
    };
    QPointer<Form4> recap = openRecap();
    QVERIFY(recap != nullptr);
    QTRY_VERIFY(recap.isNull());
    QVERIFY(!recapShownAtMessage);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, message);
    QCOMPARE(m_services->messages[0].title, QStringLiteral("ATTENTION"));
    QVERIFY(toolkit::window(screen::Form1)->isVisible());
    // Unlike a workbook that cannot be bound, one with a bad cell stays the workbook in use.
    QCOMPARE(FichierOuvert, QStringLiteral("1"));
    // Nothing of this recap reaches the graph.
    QVERIFY(MarqueVehicule.isEmpty());
    QCOMPARE(PrixKm[0], 0.0);
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::menuRecapitulatifOpensTheRecap() {
    copyFixture(kFilled);
    QWidget* menu = Screens::show(screen::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    toolkit::click(menu, QStringLiteral("Label5"));
    // The menu closes itself once the recap is open, so from here on the menu pointer must not be
    // used.
    QTRY_VERIFY(Screens::find(screen::Form1) == nullptr);
    Form4* recap = recapWindow();
    QVERIFY(recap != nullptr);
    // Label206 is filled by the second step, so this waits for the costs and not merely for the
    // window.
    QTRY_COMPARE(recap->label(206)->text(), QStringLiteral("1,03"));
}

void TestRecapWindows::buttonsAnswerTheirAccessKeysAndEnterPressesGraphique_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    // The ampersand in a caption marks its access key, which need not be the first letter:
    // S&ommaire answers Alt+O and In&formation Alt+F. Enter carries no modifier and must reach
    // Graphique as the default button.
    QTest::newRow("Enter, the default button")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "cmdGraphique"
        << "&Graphique" << screen::Form5;
    QTest::newRow("Alt+G") << int(Qt::Key_G) << alt << "cmdGraphique"
                           << "&Graphique" << screen::Form5;
    QTest::newRow("Alt+O") << int(Qt::Key_O) << alt << "cmdQuitter"
                           << "S&ommaire" << screen::Form1;
    QTest::newRow("Alt+F") << int(Qt::Key_F) << alt << "cmdInfo"
                           << "In&formation" << QStringLiteral("Form9");
}

void TestRecapWindows::buttonsAnswerTheirAccessKeysAndEnterPressesGraphique() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    copyFixture(kFilled);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    QCOMPARE(recap->windowTitle(),
             QStringLiteral("Récapitulatif des dépenses réalisées pour le véhicule."));
    QCOMPARE(toolkit::text(recap, button), caption);
    recap->activateWindow();
    // Access keys and the default button belong to the active window, so the key is sent only once
    // the recap has become it.
    QVERIFY(QTest::qWaitForWindowActive(recap));
    // The key goes to the window and not to a button, so the button has to be found by its access
    // key or as the default one.
    QTest::keyClick(recap->windowHandle(), Qt::Key(key), modifiers);
    QTRY_VERIFY(Screens::find(window) != nullptr);
}

void TestRecapWindows::sommaireLeadsBackToTheMenu() {
    copyFixture(kFilled);
    QPointer<Form4> recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    toolkit::click(recap, QStringLiteral("cmdQuitter"));
    QTRY_VERIFY(recap.isNull());
    QVERIFY(toolkit::window(screen::Form1)->isVisible());
    // An enabled Label5 shows that the workbook is still open after the return, so the recap can
    // be opened again from the menu.
    QVERIFY(toolkit::control<QLabel>(toolkit::window(screen::Form1), QStringLiteral("Label5"))
                ->isEnabled());
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::closeBoxEndsTheProgram() {
    copyFixture(kFilled);
    QPointer<Form4> recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    QVERIFY(recap->close());
    QTRY_VERIFY(recap.isNull());
    // Closing the recap by its box asks once for the program to end and opens no menu, where
    // cmdQuitter opens the menu and asks for no end.
    QCOMPARE(m_services->endRequests, 1);
    QCOMPARE(Screens::find(screen::Form1), nullptr);
}

void TestRecapWindows::graphiqueThenRetourGiveTheSameRecap() {
    copyFixture(kFilled);
    QPointer<Form4> recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    // Taken before the click, because this recap is deleted on the way to the graph and a new one
    // reads the workbook again on the way back. The texts are therefore compared between two
    // windows.
    const QHash<QString, QString> before = labelTexts(recap);

    toolkit::click(recap, QStringLiteral("cmdGraphique"));
    QTRY_VERIFY(recap.isNull());
    QPointer<QWidget> graph = toolkit::window(screen::Form5);
    QVERIFY(graph->isVisible());

    toolkit::click(graph, QStringLiteral("cmdRetour"));
    QTRY_VERIFY(graph.isNull());
    // Hidden during its row walk, the new recap is not yet a window the toolkit finds.
    QPointer<Form4> again = recapWindow();
    QVERIFY(again != nullptr);
    // The new recap goes through both timed steps again. Waiting for Label207, a figure of the
    // second step, keeps the comparison from meeting half-filled labels.
    QTRY_VERIFY(again->isVisible() && !again->label(207)->text().isEmpty());
    QCOMPARE(labelTexts(again), before);
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::graphCloseRequestDoesWhatRetourDoes() {
    copyFixture(kFilled);
    QPointer<QWidget> graph = openGraph();
    QVERIFY(graph != nullptr);
    graph->close();
    QTRY_VERIFY(graph.isNull());
    // A close request to the graph leads back to a recap and does not end the program, unlike the
    // same request to the recap. The new recap may still be hidden, hence the search through
    // recapWindow.
    QVERIFY(recapWindow() != nullptr);
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::informationStandsOverTheDisabledRecap_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Fermer") << false;
    QTest::newRow("close box") << true;
}

void TestRecapWindows::informationStandsOverTheDisabledRecap() {
    QFETCH(bool, byCloseBox);
    copyFixture(kFilled);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    toolkit::click(recap, QStringLiteral("cmdInfo"));
    QPointer<QWidget> information = toolkit::window(QStringLiteral("Form9"));
    QVERIFY(information->isVisible());
    QCOMPARE(information->windowTitle(), QStringLiteral("Information"));
    // The click returns while the information window is still open, so the test can go on. What
    // keeps the user out of the recap meanwhile is that it is disabled; either way of closing must
    // enable it again.
    QVERIFY(!recap->isEnabled());

    if (byCloseBox)
        information->close();
    else
        toolkit::click(information, QStringLiteral("cmdFermer"));
    QTRY_VERIFY(information.isNull());
    QVERIFY(recap->isEnabled());
    QVERIFY(recap->isVisible());
    QCOMPARE(m_services->endRequests, 0);
}

void TestRecapWindows::printingShowsThePaperLookThenRestoresTheRecap_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printed") << true;
    QTest::newRow("print dialog cancelled") << false;
}

void TestRecapWindows::printingShowsThePaperLookThenRestoresTheRecap() {
    QFETCH(bool, accepted);
    copyFixture(kFilled);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    // Two groups change for the paper: the buttons must be absent from it, and the grey captions
    // and frames turn white. Both are checked again afterwards, whether the dialog was accepted or
    // cancelled.
    const QStringList buttons = {"cmdInfo", "cmdImprimer", "cmdGraphique", "cmdQuitter"};
    const QStringList greyParts = {"Label30", "Label80", "Label100", "Label120",
                                   "Label70", "Frame1",  "Frame2"};
    QList<QPoint> buttonCentres;
    for (const QString& name : buttons)
        buttonCentres.append(centreOf(recap, toolkit::control(recap, name)));
    m_services->printAccepted = accepted;

    toolkit::click(recap, QStringLiteral("cmdImprimer"));

    // The fake services record an image only for an accepted dialog, so a cancelled one must leave
    // the list empty.
    QCOMPARE(m_services->printedImages.size(), accepted ? 1 : 0);
    if (accepted) {
        const QImage paper = m_services->printedImages[0];
        QCOMPARE(paper.size(), recap->size() * paper.devicePixelRatio());
        for (const QPoint& centre : buttonCentres)
            QCOMPARE(paper.pixelColor(centre), kWhite);
        for (const QString& name : greyParts) {
            // Under the caption's text, or inside the frame's border, which the style tints a
            // little.
            const QWidget* part = toolkit::control(recap, name);
            // A frame is sampled 4 pixels in at half its height and may be nearly white, from a
            // lightness of 250. A caption is sampled 1 pixel in and 2 above its foot, and must be
            // exactly white.
            const bool frame = qobject_cast<const QGroupBox*>(part) != nullptr;
            const QColor colour = paper.pixelColor(part->mapTo(
                recap, frame ? QPoint(4, part->height() / 2) : QPoint(1, part->height() - 2)));
            QVERIFY2(frame ? colour.lightness() >= 250 : colour == kWhite, qPrintable(name));
        }
        // The grid keeps its own colours.
        QCOMPARE(paper.pixelColor(centreOf(recap, recap->label(90)).x(), twips::toPixels(300)),
                 QColor(128, 128, 128));
    }
    for (const QString& name : buttons)
        QVERIFY2(toolkit::control(recap, name)->isVisible(), qPrintable(name));
    for (const QString& name : greyParts)
        QCOMPARE(background(toolkit::control(recap, name)), kLightGrey);
    const QImage restored = recap->grab().toImage();
    // This point lies under the totals row, which ends at 5160 + 315 = 5475 twips, so it shows the
    // window's own background and not that of a cell.
    QCOMPARE(restored.pixelColor(twips::toPixels(8200), twips::toPixels(5550)), kLightGrey);
    QVERIFY(m_services->messages.isEmpty());
}

void TestRecapWindows::printingTheGraphLeavesOutItsButtons_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printed") << true;
    QTest::newRow("print dialog cancelled") << false;
}

void TestRecapWindows::printingTheGraphLeavesOutItsButtons() {
    QFETCH(bool, accepted);
    QWidget* graph = openGraph();
    QVERIFY(graph != nullptr);
    // Both centres are taken while the buttons are on the screen. On the paper those places must
    // be white, and after either answer to the dialog the buttons must be visible again.
    const QPoint print = centreOf(graph, toolkit::control(graph, QStringLiteral("cmdImprimer")));
    const QPoint retour = centreOf(graph, toolkit::control(graph, QStringLiteral("cmdRetour")));
    m_services->printAccepted = accepted;

    toolkit::click(graph, QStringLiteral("cmdImprimer"));

    QCOMPARE(m_services->printedImages.size(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(m_services->printedImages[0].pixelColor(print), kWhite);
        QCOMPARE(m_services->printedImages[0].pixelColor(retour), kWhite);
    }
    QVERIFY(toolkit::control(graph, QStringLiteral("cmdImprimer"))->isVisible());
    QVERIFY(toolkit::control(graph, QStringLiteral("cmdRetour"))->isVisible());
    QVERIFY(m_services->messages.isEmpty());
}

void TestRecapWindows::graphDrawsEachCostAtItsHeight_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("height");
    // A cost of 1 is 500 twips high, measured up from 7000: 2,5 gives 7000 - 1250 = 5750, and 0,01
    // gives 6995. Nothing is clipped, so 16 ends at -1000, above the window, and -1,5 at 7750,
    // below the axis.
    QTest::newRow("0 just under the axis") << 4 << 0.0 << 7000.0;
    QTest::newRow("2,5") << 6 << 2.5 << 5750.0;
    QTest::newRow("12 at the top of the scale") << 9 << 12.0 << 1000.0;
    QTest::newRow("a centime") << 2 << 0.01 << 6995.0;
    QTest::newRow("above 14 leaves the window") << 10 << 16.0 << -1000.0;
    QTest::newRow("negative falls below the axis") << 12 << -1.5 << 7750.0;
    QTest::newRow("year 15 on the flat last segment") << 15 << 3.0 << 5500.0;
}

void TestRecapWindows::graphDrawsEachCostAtItsHeight() {
    QFETCH(int, year);
    QFETCH(double, cost);
    QFETCH(double, height);
    // One year gets the cost and the others stay at 0, so the line rises or falls to a single
    // point and both of its neighbours lie at 7000.
    PrixKm[year - 1] = cost;
    PrixKmAmort[year - 1] = cost;
    QWidget* graph = openGraph();
    QVERIFY(graph != nullptr);
    // Each year takes 540 twips from the vertical axis at 420, so year 6 starts at 420 + 5 * 540 =
    // 3120. The blue segments are Line1 to Line15 and the red ones Line51 to Line65.
    const double left = 420 + 540 * (year - 1);
    for (int first : {1, 51}) {
        auto* segment =
            toolkit::control<LineShape>(graph, QStringLiteral("Line%1").arg(first + year - 1));
        QCOMPARE(segment->x1(), left);
        QCOMPARE(segment->x2(), left + 540);
        QCOMPARE(segment->y1(), height);
        // A segment runs from its own year's cost to the next year's, which is 0 here and so 7000.
        // Year 15 has no next year and stays flat at its own height.
        QCOMPARE(segment->y2(), year == 15 ? height : 7000.0);
        if (year > 1) {
            auto* before =
                toolkit::control<LineShape>(graph, QStringLiteral("Line%1").arg(first + year - 2));
            QCOMPARE(before->y2(), height);
        }
    }
    QCOMPARE(toolkit::control<LineShape>(graph, QStringLiteral("Line1"))->colour(), kBlue);
    QCOMPARE(toolkit::control<LineShape>(graph, QStringLiteral("Line65"))->colour(), kRed);
}

void TestRecapWindows::graphLinesArePaintedInTheirColours() {
    PrixKm.fill(2.0);
    PrixKmAmort.fill(4.0);
    // Raising the last year alone makes segment 14 climb from 7440 to 7980, and the red line runs
    // flat at 4500 after that. The sampled points at 600, 4000, 7000 and 8400 avoid the slope.
    PrixKmAmort[14] = 5.0;
    QWidget* graph = openGraph();
    QVERIFY(graph != nullptr);
    const QImage image = graph->grab().toImage();
    for (int x : {600, 4000, 7000, 8400}) {
        QCOMPARE(pixelAt(image, x, 6000), kBlue);
        QCOMPARE(pixelAt(image, x, 5000), x < 7980 ? kRed : QColor(kWhite));
        QCOMPARE(pixelAt(image, x, 4500), x < 7980 ? QColor(kWhite) : kRed);
    }
    // Between the lines only the white of the window.
    QCOMPARE(pixelAt(image, 4000, 5400), kWhite);
}

void TestRecapWindows::graphScaleStandsAtItsTwips_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QLine>("ends");
    QTest::newRow("vertical axis") << "Line31" << QLine(420, 600, 420, 7200);
    QTest::newRow("horizontal axis") << "Line32" << QLine(180, 6960, 8700, 6960);
    QTest::newRow("grid line of 1") << "Line33" << QLine(300, 6555, 8520, 6555);
    QTest::newRow("grid line of 12") << "Line44" << QLine(300, 1065, 8520, 1065);
    QTest::newRow("tick of year 1") << "Line16" << QLine(960, 6960, 960, 7140);
    QTest::newRow("tick of year 8") << "Line23" << QLine(4740, 6960, 4740, 7140);
    // The names do not run in step with the years: year 8 is Line23, year 9 Line25 and year 15
    // Line46. The places do, at 960 + 540 * (year - 1), which is where the year's segment ends.
    QTest::newRow("tick of year 9") << "Line25" << QLine(5280, 6960, 5280, 7140);
    QTest::newRow("tick of year 14") << "Line30" << QLine(7980, 6960, 7980, 7140);
    QTest::newRow("tick of year 15") << "Line46" << QLine(8520, 6960, 8520, 7140);
    // At a cost of 0 the segments lie at 7000, 40 twips under the horizontal axis, so they are not
    // hidden by it.
    QTest::newRow("first blue segment") << "Line1" << QLine(420, 7000, 960, 7000);
    QTest::newRow("last red segment") << "Line65" << QLine(7980, 7000, 8520, 7000);
}

void TestRecapWindows::graphScaleStandsAtItsTwips() {
    QFETCH(QString, line);
    QFETCH(QLine, ends);
    QWidget* graph = openGraph();
    QVERIFY(graph != nullptr);
    const auto* shape = toolkit::control<LineShape>(graph, line);
    QCOMPARE(
        QLine(qRound(shape->x1()), qRound(shape->y1()), qRound(shape->x2()), qRound(shape->y2())),
        ends);
    // Drawn where it stands: around its middle, dashes included, something is painted.
    const QImage image = graph->grab().toImage();
    const QPoint middle(twips::toPixels(ends.center().x()), twips::toPixels(ends.center().y()));
    // The samples follow the line: sideways for a horizontal one, downwards for a vertical one.
    // Thirteen neighbouring pixels are looked at because the middle itself may fall into the gap
    // of a dashed line.
    const QPoint along = ends.dx() != 0 ? QPoint(1, 0) : QPoint(0, 1);
    int painted = 0;
    for (int step = -6; step <= 6; ++step)
        painted += image.pixelColor(middle + along * step) != kWhite ? 1 : 0;
    QVERIFY(painted > 0);
}

void TestRecapWindows::graphShowsTheVehicleTheDateAndTheYears() {
    copyFixture(kFilled);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    // Going through the button and not through openGraph makes the recap hand over its values
    // first, so the title, the years and the heights checked below come from the workbook.
    toolkit::click(recap, QStringLiteral("cmdGraphique"));
    QWidget* graph = toolkit::window(screen::Form5);
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QCOMPARE(toolkit::text(graph, QStringLiteral("Label20")),
             QStringLiteral("Véhicule:Peugeot 405   immatriculation:  4521 TX 69"));
    QCOMPARE(toolkit::text(graph, QStringLiteral("Label21")),
             QStringLiteral("dimanche 13 décembre 2026"));
    for (int year = 1; year <= vehicletable::yearCount; ++year)
        QCOMPARE(toolkit::text(graph, QStringLiteral("Label%1").arg(year)),
                 QString::number(1993 + year));
    // The line is drawn from the rounded cost: 7000 - 0,78 * 500 = 6610, where the unrounded
    // quotient would stand slightly higher up or lower down.
    QCOMPARE(toolkit::control<LineShape>(graph, QStringLiteral("Line1"))->y1(), 7000 - 0.78 * 500);
    QCOMPARE(toolkit::control<LineShape>(graph, QStringLiteral("Line65"))->y2(), 7000 - 1.36 * 500);
    // With CustomizeWindowHint set and no title hint, the window asks for no title bar.
    QVERIFY(graph->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!graph->windowFlags().testFlag(Qt::WindowTitleHint));
}

void TestRecapWindows::graphHasASinglePixelBorder() {
    copyFixture(kFilled);
    QWidget* graph = openGraph();
    QVERIFY(graph != nullptr);
    const QImage image = graph->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const int middleX = image.width() / 2;
    const int middleY = image.height() / 2;
    // The left, right and bottom edges are sampled at their middles, then one pixel further in, so
    // that a border that is lost and one that is drawn twice both fail.
    for (const QPoint edge : {QPoint(0, middleY), QPoint(right, middleY), QPoint(middleX, bottom)})
        QCOMPARE(image.pixelColor(edge), QColor(0, 0, 0));
    // One pixel wide: the white of the window just inside.
    for (const QPoint inside :
         {QPoint(1, middleY), QPoint(right - 1, middleY), QPoint(middleX, bottom - 1)})
        QCOMPARE(image.pixelColor(inside), QColor(255, 255, 255));
}

void TestRecapWindows::visitLeavesTheWorkbookByteForByte_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Sommaire") << kFilled << false;
    QTest::newRow("close box") << kFilled << true;
    QTest::newRow("Excel 97, Sommaire")
        << QStringLiteral("vehicule-rempli_gnumeric_biff8-excel97.xls") << false;
}

void TestRecapWindows::visitLeavesTheWorkbookByteForByte() {
    QFETCH(QString, fixture);
    QFETCH(bool, byCloseBox);
    const QString path = copyFixture(fixture);
    // The bytes are read after the copy and before the first window opens; an empty result would
    // make the comparison at the end pass for nothing, hence the check that follows.
    const QByteArray before = testfiles::readAll(path);
    QVERIFY(!before.isEmpty());

    QPointer<Form4> recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    toolkit::click(recap, QStringLiteral("cmdGraphique"));
    QTRY_VERIFY(recap.isNull());
    QPointer<QWidget> graph = toolkit::window(screen::Form5);
    toolkit::click(graph, QStringLiteral("cmdRetour"));
    QTRY_VERIFY(graph.isNull());
    // The same guarded pointer now follows the second recap, so the wait at the end is for that
    // window and not for the one already gone.
    recap = recapWindow();
    QVERIFY(recap != nullptr);
    QTRY_VERIFY(recap->isVisible() && !recap->label(207)->text().isEmpty());
    toolkit::click(recap, QStringLiteral("cmdInfo"));
    QPointer<QWidget> information = toolkit::window(QStringLiteral("Form9"));
    toolkit::click(information, QStringLiteral("cmdFermer"));
    QTRY_VERIFY(information.isNull());

    if (byCloseBox)
        recap->close();
    else
        toolkit::click(recap, QStringLiteral("cmdQuitter"));
    QTRY_VERIFY(recap.isNull());
    QCOMPARE(m_services->endRequests, byCloseBox ? 1 : 0);
    // The windows are closed before the bytes are read again, so that whatever closing them does
    // to the workbook is part of the comparison.
    toolkit::closeAllWindows();
    QVERIFY(testfiles::readAll(path) == before);
}

void TestRecapWindows::termsShowTheirDefinition_data() {
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("shown");
    const QString none;
    QTest::newRow("nothing clicked") << QStringList{} << none;
    QTest::newRow("Prix de revente")
        << QStringList{"Label1"} << "\r\n      C'est le prix de revente eventuelle du véhicule.";
    QTest::newRow("Km parcourus")
        << QStringList{"Label2"}
        << "\r\n      C'est le total des kilométres parcourus au cours de l'année.";
    QTest::newRow("Total dépensé")
        << QStringList{"Label3"}
        << "\r\n      C'est le prix de  revient total  du véhicule  au cours de l'"
           "\r\n      année, mais non compris le prix d'achat de ce véhicule.";
    QTest::newRow("Prix au kilométre")
        << QStringList{"Label4"}
        << "\r\n      C'est  le  total  dépensé  dans l'année divisé  par  le"
           "\r\n      nombre de kilométres éffectués dans l'année.";
    QTest::newRow("Prix au km + amortissement")
        << QStringList{"Label5"}
        << "\r\n      C'est le total dépensé dans l'année (augmenté  du  prix"
           "\r\n      d'achat du véhicule, moins le prix eventuel de revente)"
           "\r\n      divisé par le nombre de kilométres éffectués.";
    QTest::newRow("Consommation moyenne")
        << QStringList{"Label6"}
        << "\r\n      C'est  le  nombre  de litres  consommés par le véhicule"
           "\r\n      pour effectuer 100 km.";
    // A definition replaces the one before it: after the three lines of Label5, the single line of
    // Label1 must stand alone.
    QTest::newRow("three lines then one")
        << QStringList{"Label5", "Label1"}
        << "\r\n      C'est le prix de revente eventuelle du véhicule.";
}

void TestRecapWindows::termsShowTheirDefinition() {
    QFETCH(QStringList, clicked);
    QFETCH(QString, shown);
    Form9 information;
    information.show();
    QVERIFY(QTest::qWaitForWindowExposed(&information));
    for (const QString& name : clicked)
        toolkit::click(&information, name);
    QCOMPARE(toolkit::text(&information, QStringLiteral("Label7")), shown);
}

void TestRecapWindows::pointedTermStaysBlackUntilThePointerCrossesTheBackground() {
    auto* information = new Form9;
    information->show();
    QVERIFY(QTest::qWaitForWindowExposed(information));
    const QStringList terms = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};
    // An empty name stands for the window itself, and a null point for the middle of the control.
    // The events are processed at once so that the colour is up to date when the next line reads
    // it.
    const auto hover = [information](const QString& name, QPoint at = QPoint()) {
        QWidget* control = name.isEmpty() ? information : toolkit::control(information, name);
        QTest::mouseMove(control, at.isNull() ? control->rect().center() : at);
        QCoreApplication::processEvents();
    };
    const auto colourOf = [information](const QString& name) {
        return textColour(toolkit::control(information, name));
    };
    const QColor darkGreen(0, 128, 0);
    for (const QString& term : terms) {
        QCOMPARE(colourOf(term), darkGreen);
        const QFont font = toolkit::control(information, term)->font();
        QVERIFY(font.bold() && font.underline());
    }

    // The pointer goes over two terms, then the box and the button. Neither of those resets the
    // colours, so both visited terms are still black while Label1, which was not pointed at, keeps
    // its green.
    hover(QStringLiteral("Label2"));
    hover(QStringLiteral("Label5"));
    hover(QStringLiteral("Label7"));
    hover(QStringLiteral("cmdFermer"));
    QCOMPARE(colourOf(QStringLiteral("Label2")), QColor(0, 0, 0));
    QCOMPARE(colourOf(QStringLiteral("Label5")), QColor(0, 0, 0));
    QCOMPARE(colourOf(QStringLiteral("Label1")), darkGreen);

    // This point belongs to no control, so the window itself sees the pointer, and that is what
    // turns the visited terms green again.
    hover(QString(), twips::point(6000, 3300));
    for (const QString& term : terms)
        QCOMPARE(colourOf(term), darkGreen);
}

void TestRecapWindows::termsGiveTheirDefinitionToAScreenReader_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("said");
    QTest::newRow("one line") << "Label1"
                              << "C'est le prix de revente eventuelle du véhicule.";
    // In the box this text breaks as "l'", line end, "année". For the screen reader the two parts
    // must join without a space, and the doubled spaces of the box must be single.
    QTest::newRow("a word cut after its apostrophe")
        << "Label3"
        << "C'est le prix de revient total du véhicule au cours de l'année, mais non compris le "
           "prix d'achat de ce véhicule.";
    QTest::newRow("three lines")
        << "Label5"
        << "C'est le total dépensé dans l'année (augmenté du prix d'achat du véhicule, moins le "
           "prix eventuel de revente) divisé par le nombre de kilométres éffectués.";
}

void TestRecapWindows::termsGiveTheirDefinitionToAScreenReader() {
    QFETCH(QString, term);
    QFETCH(QString, said);
    Form9 information;
    information.show();
    QVERIFY(QTest::qWaitForWindowExposed(&information));
    auto* pressed = toolkit::control(&information, term);
    QCOMPARE(accessiblenames::nameOf(pressed, QAccessible::Description), said);
    // What Enter shows in the box, which takes no focus, is what the term says: the same words
    // without the box's margins and line breaks.
    toolkit::press(pressed, Qt::Key_Return);
    const QString shown = toolkit::text(&information, QStringLiteral("Label7"));
    // simplified trims the margin and turns each run of spaces and line ends into one space, which
    // leaves "l' année"; taking out the space after the apostrophe then gives the wording of the
    // description.
    QCOMPARE(shown.simplified().replace(QStringLiteral("' "), QStringLiteral("'")), said);
}

void TestRecapWindows::headingsAreNamedAsTheCellsBelowThem_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("cell"); // that of the first year, below it
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Label305"
                           << "Label5"
                           << "Vignette";
    QTest::newRow("a word broken to fit") << "Label307"
                                          << "Label7"
                                          << "Réparations";
    QTest::newRow("a trailing space") << "Label310"
                                      << "Label160"
                                      << "Total dépensé";
    // The name is meant to be heard: the backslash of "Prix\km" becomes "par", the broken "Répara-
    // tions" becomes one word, and outer spaces are dropped. The caption on the screen keeps its
    // own spelling.
    QTest::newRow("a backslash") << "Label311"
                                 << "Label161"
                                 << "Prix par km";
    QTest::newRow("a backslash and an abbreviation") << "Label312"
                                                     << "Label162"
                                                     << "Prix par km +amort.";
}

void TestRecapWindows::headingsAreNamedAsTheCellsBelowThem() {
    QFETCH(QString, heading);
    QFETCH(QString, cell);
    QFETCH(QString, name);
    copyFixture(kFilled);
    Form4* recap = openFinishedRecap();
    QVERIFY(recap != nullptr);
    QCOMPARE(accessiblenames::nameOf(toolkit::control(recap, heading)), name);
    const QString cellName = accessiblenames::nameOf(toolkit::control(recap, cell));
    // A cell is named by its heading, then the year of its row, then its value. Including the
    // comma and the year in the expected start makes sure that the heading's name is matched to
    // its end.
    QVERIFY2(cellName.startsWith(name + QStringLiteral(", 1994 : ")), qPrintable(cellName));
}

BRESVANE_WIDGET_TEST_MAIN(TestRecapWindows)
#include "tst_recap_windows.moc"
