// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/NavigationBar.h"
#include "platform/ui/Screens.h"
#include "platform/xls/XlsDocument.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "program/VehicleTable.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"
#include "support/XlrdReader.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

// Runs the two data entry screens against a real workbook file and checks what they show, ask and
// write. Before each test a fixture is copied to m_path and made the program's current file; keys
// and clicks then go to the screen, and the result is read from its boxes, from the recorded
// messages or from the file itself. Answers to message boxes are queued before the click that
// raises them. Modifie, the flag behind the save question, is shared by the whole program and
// outlives a window, so many tests check or set it. The metatype declarations here let both types
// serve as test data columns.
Q_DECLARE_METATYPE(CellValue)
Q_DECLARE_METATYPE(vehicletable::Column)

namespace {

using vehicletable::Column;
using vehicletable::columnIndex;

using toolkit::control;

// The new file holds 0 in each cell the tests look at. The filled one has fifteen years, 1994 in
// row 1 to 2008 in row 15, and the expected figures in the tests are taken from it.
const QString kNewFile = QStringLiteral("vehicule-neuf_libreoffice_biff5.xls");
const QString kFilledFile = QStringLiteral("vehicule-rempli_libreoffice_biff5.xls");

const QString kNotANumber = QStringLiteral("Vous devez entrer une valeur numérique");
const QString kSaveQuestion = QStringLiteral("Voulez vous enregistrer les modifications ?");
// Messages are compared character by character, so the doubled spaces and the \r\n line ends are
// part of the expected text and must not be tidied up here.
const QString kRefusedRow = QStringLiteral("Erreur de saisie dans les cellules.\r\n"
                                           "Une cellule ne peut  pas être vide.\r\n"
                                           "Si  vous  ne  voulez pas  entrer de\r\n"
                                           "valeur tapez ''0''.");

// The nine amount boxes of the expenses screen and their columns.
const QStringList kAmountBoxes{"Text2", "Text3", "Text4", "Text5", "Text6",
                               "Text7", "Text8", "Text9", "Text10"};
// The two lists are paired by position, so they must keep the same length and order. Text6, for
// example, is at index 4 and so stands for RoadTax, and Text8 at index 6 stands for Repairs.
const QList<Column> kAmountColumns{Column::Kilometres, Column::FuelSpent,     Column::FuelLitres,
                                   Column::Insurance,  Column::RoadTax,       Column::Servicing,
                                   Column::Repairs,    Column::AntiCorrosion, Column::Sundries};

// Types as the user does, one key per character, whatever the character.
void type(QWidget* box, const QString& text) {
    for (const QChar character : text) {
        // Qt numbers the keys of printable ASCII characters by their upper-case code, so both "a"
        // and "A" give Key_A. A character such as "Ω" has no key of this kind and goes out as
        // Key_unknown; what the box inserts comes from the text sent along with the key.
        const auto key =
            character.unicode() < 128 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
        // Click sends a press and a release for each character, so a box filter sees the text grow
        // one character at a time, as it would not with setText().
        QTest::sendKeyEvent(QTest::Click, box, key, QString(character), Qt::NoModifier);
    }
}

} // namespace

// The identification and yearly expenses screens driven as a user would, with the real menu
// around them and the workbook read back from the disk.
class TestEntryWindows : public ProgramWindowTest {
    Q_OBJECT
private slots:
    void init();

    void identificationOpensOnRowOne_data();
    void identificationOpensOnRowOne();
    void storedValueTheBoxWouldRefuseShowsEmptyAndIsSavedAsZero_data();
    void storedValueTheBoxWouldRefuseShowsEmptyAndIsSavedAsZero();
    void identificationBoxFilter_data();
    void identificationBoxFilter();
    void reachingABoxEmptiesIt_data();
    void reachingABoxEmptiesIt();
    void onlyAClickOrTypingAsksTheSaveQuestion_data();
    void onlyAClickOrTypingAsksTheSaveQuestion();
    void otherMouseButtonsAreNoChange_data();
    void otherMouseButtonsAreNoChange();
    void modifieOutlivesSommaireAndTheNextVisit();
    void saveQuestionAnswers_data();
    void saveQuestionAnswers();
    void firstYearGivesTheYearOfEveryRow_data();
    void firstYearGivesTheYearOfEveryRow();
    void refusedSaveWritesNothingAndAsksAgain_data();
    void refusedSaveWritesNothingAndAsksAgain();
    void saveThatCouldNotWriteLeavesNothingForSommaire();
    void cancelLeavesZerosAndTheNextSuivantGoesOn();

    void expensesOpenOnRowOne_data();
    void expensesOpenOnRowOne();
    void barShowsItsEndButtonsBesideTheGreyBox();
    void headingsShowTheirWholeCaption();
    void barMovesThroughTheYearsAndKeepsBothEnds();
    void expenseBoxFilter_data();
    void expenseBoxFilter();
    void refusedRowIsToldAndKeptUntilMended_data();
    void refusedRowIsToldAndKeptUntilMended();
    void leavingWithARefusedRowStays_data();
    void leavingWithARefusedRowStays();
    void valueTypedIntoRowSevenIsInTheFileAfterSommaire_data();
    void valueTypedIntoRowSevenIsInTheFileAfterSommaire();
    void badStoredCellIsToldWhenItsRowIsShown();
    void workbookThatCannotBeWrittenIsToldAndTheScreenStillLeaves();
    void workbookGoneBeforeTheScreenIsToldAtTheFirstChangeAndTheTypingStays();

    void letterInsideANumberIsNotCaught_data();
    void letterInsideANumberIsNotCaught();
    void tabFollowsTheKeyboardOrder_data();
    void tabFollowsTheKeyboardOrder();
    void enterInABoxPressesSuivant_data();
    void enterInABoxPressesSuivant();
    void saisieDesDonneesOpensTheIdentification();
    void sommaireAndCloseRequestLeadBackToTheMenu_data();
    void sommaireAndCloseRequestLeadBackToTheMenu();
    void newUserEntersAVehicleAndTwoYears();

private:
    void useWorkbook(const QString& fixture);
    QWidget* open(const QString& screen);
    QWidget* openFromMenu();
    void typeInto(QWidget* box, const QString& text);
    // Reads the file and not the screen, so it shows what has really been written at the moment of
    // the call.
    CellValue stored(int row, Column column) const;
    void storeCell(int row, Column column, const CellValue& value);
    QString boxText(QWidget* window, const QString& name) const;
    QStringList told() const;

    // Path of the working copy. It stays the same when useWorkbook() is called again; the file
    // under it is replaced.
    QString m_path;
};

// QtTest calls this before each test and each data row, so no row sees what an earlier one wrote.
// It takes the place of the base class's init(), which therefore has to be called from here.
void TestEntryWindows::init() {
    ProgramWindowTest::init();
    // The recap reads the whole workbook as it loads; here it stands for where Suivant leads.
    Screens::registerScreen(screen::Form4, [] {
        auto* recap = new QWidget;
        recap->setObjectName(screen::Form4);
        // Nothing in this file deletes the widget, so it has to free itself when it is closed.
        recap->setAttribute(Qt::WA_DeleteOnClose);
        return recap;
    });
    // The filled workbook is the default. A test that wants another one calls useWorkbook() again
    // before it opens a screen.
    useWorkbook(kFilledFile);
}

void TestEntryWindows::useWorkbook(const QString& fixture) {
    m_path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    // QFile::copy() does not overwrite, so the copy left by an earlier call has to go first.
    QFile::remove(m_path);
    QVERIFY(QFile::copy(testfiles::fixture(fixture), m_path));
    // A copy takes over the permissions of its source. A fixture that is read-only in the source
    // tree would otherwise give a workbook that the screens could not save.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // The tests do not go through the program's own way of opening a file, so its two globals are
    // set by hand. The menu is later expected to show this very path in Label8.
    FichierEnCours = m_path;
    FichierOuvert = QStringLiteral("1");
}

QWidget* TestEntryWindows::open(const QString& screen) {
    QWidget* window = Screens::show(screen);
    // Keyboard focus is given to a widget of the active window, and many tests start from
    // QApplication::focusWidget(). If the window does not become active in time the result is
    // null, which the callers check with QVERIFY.
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

// The identification screen as the user reaches it: "Saisie des données" on the menu.
QWidget* TestEntryWindows::openFromMenu() {
    // After Sommaire the menu is already on screen and is used again; at the start of a test there
    // is none yet and it is opened first. Both cases occur within
    // modifieOutlivesSommaireAndTheNextVisit.
    QWidget* menu = Screens::find(screen::Form1);
    if (menu == nullptr)
        menu = open(screen::Form1);
    toolkit::click(menu, QStringLiteral("Label3"));
    QWidget* form2 = Screens::find(screen::Form2);
    // The identification is looked up directly after the click, so the menu must have opened it by
    // the time the click returns; only its activation is waited for.
    if (form2 == nullptr || !QTest::qWaitForWindowActive(form2))
        return nullptr;
    return form2;
}

// Clicks into the box, empties what it still shows and types the text.
void TestEntryWindows::typeInto(QWidget* box, const QString& text) {
    toolkit::click(box);
    // The click alone empties a box of the identification screen, and these two keys then change
    // nothing. In a box that still shows its value they keep the new characters from landing among
    // the old ones. With an empty text the box is simply left emptied, as the refused row tests
    // need.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, text);
}

// A cell of table row `row` (1 to 15), read afresh from the file.
CellValue TestEntryWindows::stored(int row, Column column) const {
    const auto document = XlsDocument::load(m_path);
    // Table row 1 is index 1 of the sheet, so the row number is passed on unshifted. If the file
    // cannot be loaded the result is a default CellValue, and nothing is dereferenced.
    return document ? document->workbook().sheets()[0].cell(row, columnIndex(column)) : CellValue();
}

// Writes a cell as another program would, whatever the column's type.
void TestEntryWindows::storeCell(int row, Column column, const CellValue& value) {
    // The callers do this before they open a screen, so that the screen meets the odd value while
    // it loads its row.
    auto document = XlsDocument::load(m_path);
    QVERIFY(document);
    QVERIFY(document->workbook().writeCells(0, {{row, columnIndex(column), value}}));
    QVERIFY(document->save(m_path));
}

QString TestEntryWindows::boxText(QWidget* window, const QString& name) const {
    return toolkit::text(window, name);
}

// The list grows through the whole test and is not cleared between steps, so a later check names
// the earlier messages again. A length that has not changed means that nothing more was told.
QStringList TestEntryWindows::told() const {
    return m_services->messageTexts();
}

// ---- Identification screen -------------------------------------------------------------

void TestEntryWindows::identificationOpensOnRowOne_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("new file shows 0 in every box")
        << kNewFile << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("filled file shows its row 1")
        << kFilledFile << QStringList{"Peugeot 405", "4521 TX 69", "98500", "45000", "1994"};
}

void TestEntryWindows::identificationOpensOnRowOne() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, texts);
    useWorkbook(fixture);
    QWidget* form2 = openFromMenu();
    QVERIFY(form2);
    QCOMPARE(form2->windowTitle(), QStringLiteral("Identification du véhicule"));
    // txtKm holds the resale price, whatever its name suggests: 45000 in the filled file. The
    // other four follow the order of the texts in the data rows.
    const QStringList boxes{"txtMarque", "txtImmatri", "txtPAchat", "txtKm", "txtAnnee"};
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxText(form2, boxes[i]), texts[i]);
    // Focus may arrive a little after the window is active, hence the retry. It has to start on
    // the button, since reaching a box empties it and the stored values could then not be seen.
    QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(form2, "cmdSuite"));
    QCOMPARE(boxText(form2, "cmdSuite"), QStringLiteral("&Suivant   >>"));
    QCOMPARE(boxText(form2, "cmdQuitter"), QStringLiteral("S&ommaire"));
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::storedValueTheBoxWouldRefuseShowsEmptyAndIsSavedAsZero_data() {
    QTest::addColumn<Column>("column");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<CellValue>("saved");

    // With a decimal comma this value takes eight characters, two more than the box accepts.
    // Refusals for length are silent, so no message is expected.
    QTest::newRow("purchase price with decimals is too long")
        << Column::PurchasePrice << CellValue::fromNumber(98500.75) << "txtPAchat" << QStringList()
        << CellValue::fromNumber(0);
    QTest::newRow("make of 21 characters")
        << Column::Make << CellValue::fromText(QStringLiteral("Peugeot 405 Break SRI"))
        << "txtMarque" << QStringList() << CellValue::fromText(QStringLiteral("0"));
    QTest::newRow("year of five digits") << Column::FirstYear << CellValue::fromNumber(19945)
                                         << "txtAnnee" << QStringList() << CellValue::fromNumber(0);
    // This is the one row that brings a message: the text ends in a letter, and the number boxes
    // judge the last character.
    QTest::newRow("resale price edited into a text ending in F")
        << Column::ResalePrice << CellValue::fromText(QStringLiteral("45000 F")) << "txtKm"
        << QStringList{kNotANumber} << CellValue::fromNumber(0);
}

void TestEntryWindows::storedValueTheBoxWouldRefuseShowsEmptyAndIsSavedAsZero() {
    QFETCH(Column, column);
    QFETCH(CellValue, value);
    QFETCH(QString, box);
    QFETCH(QStringList, messages);
    QFETCH(CellValue, saved);
    // The value has to be in the file before the screen opens, since the filter acts on it as row
    // 1 is loaded into the boxes.
    storeCell(1, column, value);

    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    QCOMPARE(boxText(form2, box), QString());
    QCOMPARE(told(), messages);

    // A change left from an earlier visit: the user confirms without touching the box.
    Modifie = 1;
    m_services->answers.enqueue(MessageAnswer::Yes);
    toolkit::click(form2, "cmdSuite");
    QVERIFY(Screens::find(screen::Form3));
    // An empty box is saved as 0 in the kind its column holds: the number 0 for a price or the
    // year, the text "0" for the make. The registration checked next shows that the other boxes
    // keep their values.
    QCOMPARE(stored(1, column), saved);
    QCOMPARE(stored(1, Column::Registration), CellValue::fromText(QStringLiteral("4521 TX 69")));
}

void TestEntryWindows::identificationBoxFilter_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("toldNotANumber");

    // The comma counts towards the limit of six. One character more does not just get dropped: the
    // next row shows that the whole box is emptied.
    QTest::newRow("six characters of purchase price stay") << "txtPAchat"
                                                           << "1234,5"
                                                           << "1234,5" << false;
    QTest::newRow("seventh character of purchase price empties it") << "txtPAchat"
                                                                    << "1234567"
                                                                    << "" << false;
    QTest::newRow("fifth digit of the year empties it") << "txtAnnee"
                                                        << "19981"
                                                        << "" << false;
    QTest::newRow("twenty characters of make stay") << "txtMarque"
                                                    << "Peugeot 405 Break SR"
                                                    << "Peugeot 405 Break SR" << false;
    QTest::newRow("twenty-first character of make empties it") << "txtMarque"
                                                               << "Peugeot 405 Break SRI"
                                                               << "" << false;
    QTest::newRow("twenty-first character of plate empties it") << "txtImmatri"
                                                                << "4521 TX 69 / 4521 TX9"
                                                                << "" << false;
    QTest::newRow("make takes any last character") << "txtMarque"
                                                   << "Peugeot 405."
                                                   << "Peugeot 405." << false;
    QTest::newRow("resale price has no length limit") << "txtKm"
                                                      << "123456789012,50"
                                                      << "123456789012,50" << false;
    // The filter lets repeated commas through while they are typed. Such a price is turned down
    // later, at the save, as the refused save test shows with "1,2,3".
    QTest::newRow("commas are not counted") << "txtKm"
                                            << "1,2,3,"
                                            << "1,2,3," << false;
    QTest::newRow("full stop after a price") << "txtPAchat"
                                             << "12."
                                             << "" << true;
    QTest::newRow("minus sign in the resale price") << "txtKm"
                                                    << "-"
                                                    << "" << true;
    QTest::newRow("letter after a year") << "txtAnnee"
                                         << "19a"
                                         << "" << true;
    // A comma is accepted at the end of a price but not of a year, which takes digits alone.
    QTest::newRow("comma in the year") << "txtAnnee"
                                       << "19,"
                                       << "" << true;
}

void TestEntryWindows::identificationBoxFilter() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, toldNotANumber);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    // Each refused text ends with the very character that causes the refusal. The box is emptied
    // at that moment, so any characters after it would show up in the box and spoil the comparison
    // with an empty text.
    typeInto(control<QLineEdit>(form2, box), typed);
    QCOMPARE(boxText(form2, box), shown);
    QCOMPARE(told(), toldNotANumber ? QStringList{kNotANumber} : QStringList());
    if (toldNotANumber) {
        QCOMPARE(m_services->messages.first().title, QStringLiteral("ATTENTION"));
        QCOMPARE(m_services->messages.first().buttons, MessageButtons::Ok);
    }
}

void TestEntryWindows::reachingABoxEmptiesIt_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click into the make") << "txtMarque" << true;
    QTest::newRow("click into the year") << "txtAnnee" << true;
    QTest::newRow("Tab onto the make") << "txtMarque" << false;
    QTest::newRow("Tab onto the year") << "txtAnnee" << false;
}

void TestEntryWindows::reachingABoxEmptiesIt() {
    QFETCH(QString, box);
    QFETCH(bool, byClick);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    auto* target = control<QLineEdit>(form2, box);
    // Without this check a box that was empty from the start would pass the test without having
    // been emptied.
    QVERIFY(!target->text().isEmpty());
    if (byClick) {
        toolkit::click(target);
    } else {
        // Focus starts on cmdSuite, so the make is reached after two Tabs and the year after six,
        // passing through the other boxes on the way. The loop ends only if the box is in the Tab
        // order.
        while (QApplication::focusWidget() != target)
            toolkit::press(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(target->text(), QString());
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::onlyAClickOrTypingAsksTheSaveQuestion_data() {
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    QTest::newRow("click into a box") << true << "" << true;
    // Tabbing empties the boxes on the screen just as a click does, yet it does not count as a
    // change, and so Suivant neither asks nor writes the empty boxes.
    QTest::newRow("Tab through the boxes") << false << "" << false;
    QTest::newRow("Tab onto a box and type") << false << "Renault" << true;
}

void TestEntryWindows::onlyAClickOrTypingAsksTheSaveQuestion() {
    QFETCH(bool, byClick);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    const QByteArray before = testfiles::readAll(m_path);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    auto* make = control<QLineEdit>(form2, "txtMarque");
    if (byClick) {
        toolkit::click(make);
    } else {
        // Round the whole keyboard order, every box reached.
        for (int i = 0; i < 7; ++i)
            toolkit::press(QApplication::focusWidget(), Qt::Key_Tab);
        while (QApplication::focusWidget() != make)
            toolkit::press(QApplication::focusWidget(), Qt::Key_Tab);
        type(make, typed);
    }
    // The click has set the flag before any text is typed, while Tab leaves it alone until a
    // character arrives.
    QCOMPARE(Modifie, asked ? 1 : 0);

    // Queued for all rows; where no question comes up the answer is just not used. With No, the
    // file must stay the same byte for byte in the rows that do ask.
    m_services->answers.enqueue(MessageAnswer::No);
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told(), asked ? QStringList{kSaveQuestion} : QStringList());
    QVERIFY(Screens::find(screen::Form3));
    QCOMPARE(testfiles::readAll(m_path), before);
}

void TestEntryWindows::otherMouseButtonsAreNoChange_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right button") << Qt::RightButton;
    QTest::newRow("middle button") << Qt::MiddleButton;
}

void TestEntryWindows::otherMouseButtonsAreNoChange() {
    QFETCH(Qt::MouseButton, button);
    const QByteArray before = testfiles::readAll(m_path);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    auto* make = control<QLineEdit>(form2, "txtMarque");
    // The same click with the left button would set Modifie to 1.
    QTest::mouseClick(make, button, Qt::NoModifier, make->rect().center());
    // The right button's context menu goes as it came.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    QCOMPARE(Modifie, 0);

    // No answer is queued because no question may come up; one that did would appear in told().
    toolkit::click(form2, "cmdSuite");
    QVERIFY(told().isEmpty());
    QVERIFY(Screens::find(screen::Form3));
    QCOMPARE(testfiles::readAll(m_path), before);
}

void TestEntryWindows::modifieOutlivesSommaireAndTheNextVisit() {
    QWidget* form2 = openFromMenu();
    QVERIFY(form2);
    // This click empties the plate box and sets Modifie. Sommaire then leaves without a question,
    // writes nothing and does not put the flag back to 0.
    toolkit::click(form2, "txtImmatri");
    toolkit::click(form2, "cmdQuitter");
    QVERIFY(Screens::find(screen::Form1));
    QVERIFY(told().isEmpty());

    form2 = openFromMenu();
    QVERIFY(form2);
    // The stored plate is shown again, since the emptied box of the first visit never reached the
    // file. Even so the next Suivant asks its question, because of the flag left over from that
    // visit.
    QCOMPARE(boxText(form2, "txtImmatri"), QStringLiteral("4521 TX 69"));
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told(), QStringList{kSaveQuestion});
}

void TestEntryWindows::saveQuestionAnswers_data() {
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Yes writes and goes on") << MessageAnswer::Yes << true << screen::Form3;
    QTest::newRow("No goes on") << MessageAnswer::No << false << screen::Form3;
    QTest::newRow("Cancel stays") << MessageAnswer::Cancel << false << screen::Form2;
}

void TestEntryWindows::saveQuestionAnswers() {
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, written);
    QFETCH(QString, shown);
    const QByteArray before = testfiles::readAll(m_path);
    // The window goes away for two of the three answers. QPointer turns null when the widget is
    // deleted, so the later comparison cannot touch a dangling pointer.
    QPointer<QWidget> form2 = open(screen::Form2);
    QVERIFY(form2);
    typeInto(control<QLineEdit>(form2, "txtMarque"), QStringLiteral("Renault Clio"));
    typeInto(control<QLineEdit>(form2, "txtPAchat"), QStringLiteral("75000"));

    m_services->answers.enqueue(answer);
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(m_services->messages.size(), 1);
    const RecordedMessage question = m_services->messages.first();
    QCOMPARE(question.text, kSaveQuestion);
    QCOMPARE(question.title, QStringLiteral("ATTENTION"));
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    // The flag is back at 0 whichever answer was given, Cancel included. A save that is refused is
    // different and leaves it at 1.
    QCOMPARE(Modifie, 0);

    QWidget* next = Screens::find(shown);
    QVERIFY(next);
    QTRY_VERIFY(next->isVisible());
    // Cancel must leave the very same window in place and not a new one under the same name; after
    // Yes or No the old window may no longer be found.
    QCOMPARE(form2 != nullptr && Screens::find(screen::Form2) == form2, shown == screen::Form2);
    if (written) {
        QCOMPARE(stored(1, Column::Make), CellValue::fromText(QStringLiteral("Renault Clio")));
        QCOMPARE(stored(1, Column::PurchasePrice), CellValue::fromNumber(75000));
        // The resale price was not touched on the screen and the kilometres are not on it at all,
        // so both must come through the save unchanged.
        QCOMPARE(stored(1, Column::ResalePrice), CellValue::fromNumber(45000));
        QCOMPARE(stored(1, Column::Kilometres), CellValue::fromNumber(15230));
    } else {
        QCOMPARE(testfiles::readAll(m_path), before);
    }
}

void TestEntryWindows::firstYearGivesTheYearOfEveryRow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("firstYear");
    QTest::newRow("1998 gives 1998 to 2012") << "1998" << 1998;
    // The emptied year box counts as 0, and the later rows count on from there: row 15 gets 14.
    QTest::newRow("an empty year gives 0 to 14") << "" << 0;
    // The typed text keeps its zero in the entry code, but the cells hold numbers, so row 1 ends
    // up as 998.
    QTest::newRow("0998 gives 998 to 1012") << "0998" << 998;
}

void TestEntryWindows::firstYearGivesTheYearOfEveryRow() {
    QFETCH(QString, typed);
    QFETCH(int, firstYear);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    typeInto(control<QLineEdit>(form2, "txtAnnee"), typed);
    m_services->answers.enqueue(MessageAnswer::Yes);
    toolkit::click(form2, "cmdSuite");

    // Kilometres of the filled file, row by row. They show that writing the years leaves the rest
    // of each row alone.
    const QList<double> kilometres{15230, 14870, 16012, 13950.5, 12480, 12005, 11230, 10875,
                                   9870,  9420,  8750,  8010.5,  7500,  6890,  6120};
    for (int row = 1; row <= vehicletable::yearCount; ++row) {
        // Row 1 holds the first year itself, hence the minus one: with 1998, row 7 must hold 1998
        // + 7 - 1 = 2004.
        QCOMPARE(stored(row, Column::FirstYear), CellValue::fromNumber(firstYear + row - 1));
        // Only the year of rows 2 to 15 is written.
        QCOMPARE(stored(row, Column::Kilometres), CellValue::fromNumber(kilometres[row - 1]));
    }
    // The make goes into row 1 alone and is not repeated in the rows below.
    QCOMPARE(stored(2, Column::Make), CellValue::fromText(QStringLiteral("0")));
    QCOMPARE(stored(1, Column::PurchasePrice), CellValue::fromNumber(98500));
    QWidget* form3 = Screens::find(screen::Form3);
    QVERIFY(form3);
    QCOMPARE(boxText(form3, "Label11"), QString::number(firstYear));
}

void TestEntryWindows::refusedSaveWritesNothingAndAsksAgain_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("purchase price only a comma") << "txtPAchat"
                                                 << "," << kNotANumber;
    QTest::newRow("resale price with two commas") << "txtKm"
                                                  << "1,2,3" << kNotANumber;
    // The make box takes any character, so this text passes the filter and fails at the save, with
    // a message of its own.
    QTest::newRow("make the workbook cannot hold")
        << "txtMarque" << QStringLiteral("Ωmega")
        << QStringLiteral("Ce texte ne peut pas être enregistré dans le fichier.");
}

void TestEntryWindows::refusedSaveWritesNothingAndAsksAgain() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray before = testfiles::readAll(m_path);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    // A valid year is typed along with the bad value. It must not reach the file either: the save
    // takes all the boxes or none.
    typeInto(control<QLineEdit>(form2, "txtAnnee"), QStringLiteral("2001"));
    typeInto(control<QLineEdit>(form2, box), typed);

    m_services->answers.enqueue(MessageAnswer::Yes);
    toolkit::click(form2, "cmdSuite");
    // The outer parentheses are needed because the preprocessor would take the comma inside the
    // braces as the start of another macro argument.
    QCOMPARE(told(), (QStringList{kSaveQuestion, message}));
    QCOMPARE(m_services->messages.last().title, QStringLiteral("ATTENTION"));
    QCOMPARE(testfiles::readAll(m_path), before);
    QCOMPARE(Screens::find(screen::Form2), form2);
    QVERIFY(Screens::find(screen::Form3) == nullptr);
    QCOMPARE(boxText(form2, box), typed);
    QCOMPARE(boxText(form2, "txtAnnee"), QStringLiteral("2001"));
    // After a refused save the change is still pending, so the flag stands at 1 and the next
    // Suivant asks again.
    QCOMPARE(Modifie, 1);

    // With Cancel the second question writes nothing, so the comparison at the end covers both the
    // refused save and the way out through Sommaire.
    m_services->answers.enqueue(MessageAnswer::Cancel);
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told().last(), kSaveQuestion);

    // Leaving writes nothing either, not even what the table turned down.
    toolkit::click(form2, "cmdQuitter");
    QVERIFY(Screens::find(screen::Form1));
    QCOMPARE(testfiles::readAll(m_path), before);
}

void TestEntryWindows::saveThatCouldNotWriteLeavesNothingForSommaire() {
    const QString cannotWrite = QStringLiteral("Impossible d'enregistrer le fichier.");
    const QByteArray before = testfiles::readAll(m_path);
    const QString away = m_path + QStringLiteral(".ailleurs");
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    typeInto(control<QLineEdit>(form2, "txtMarque"), QStringLiteral("Renault Clio"));
    // The workbook is out of reach while the save runs, and back when the user leaves.
    QVERIFY(QFile::rename(m_path, away));
    m_services->answers.enqueue(MessageAnswer::Yes);
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told(), (QStringList{kSaveQuestion, cannotWrite}));
    QCOMPARE(Screens::find(screen::Form2), form2);
    // The file must be back before Sommaire is clicked. Otherwise a write still waiting would fail
    // for lack of a file and the test could not tell that it had been tried.
    QVERIFY(QFile::rename(away, m_path));

    // Row 1 without the years of the other rows is not written on the way out.
    toolkit::click(form2, "cmdQuitter");
    QVERIFY(Screens::find(screen::Form1));
    QCOMPARE(testfiles::readAll(m_path), before);
}

void TestEntryWindows::cancelLeavesZerosAndTheNextSuivantGoesOn() {
    const QByteArray before = testfiles::readAll(m_path);
    QWidget* form2 = open(screen::Form2);
    QVERIFY(form2);
    // Two boxes are emptied by clicks and nothing is typed, so they are blank when the question
    // comes up.
    toolkit::click(form2, "txtImmatri");
    toolkit::click(form2, "txtKm");
    m_services->answers.enqueue(MessageAnswer::Cancel);
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told(), QStringList{kSaveQuestion});
    // Cancel fills the blank boxes with "0" on the screen. The make was never reached and keeps
    // its stored text.
    QCOMPARE(boxText(form2, "txtImmatri"), QStringLiteral("0"));
    QCOMPARE(boxText(form2, "txtKm"), QStringLiteral("0"));
    QCOMPARE(boxText(form2, "txtMarque"), QStringLiteral("Peugeot 405"));

    // Cancel has put Modifie back to 0, so this Suivant asks nothing, goes on and leaves the zeros
    // out of the file. The list of messages still holds the one question.
    toolkit::click(form2, "cmdSuite");
    QCOMPARE(told(), QStringList{kSaveQuestion});
    QVERIFY(Screens::find(screen::Form3));
    QCOMPARE(testfiles::readAll(m_path), before);
}

// ---- Yearly expenses screen ------------------------------------------------------------

void TestEntryWindows::expensesOpenOnRowOne_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("texts"); // the year label, then the nine boxes
    // Ten entries: the year label and the nine boxes.
    QTest::newRow("new file shows 0 everywhere") << kNewFile << QStringList(10, "0");
    const QStringList firstYear = {"1994", "15230",  "6854,5", "1142,42", "3250",
                                   "450",  "1234,5", "0",      "0",       "125,8"};
    QTest::newRow("filled file shows its first year") << kFilledFile << firstYear;
    // The same figures are expected whichever program and Excel format the workbook comes from.
    QTest::newRow("filled Excel 97 file shows its first year")
        << "vehicule-rempli_gnumeric_biff8-excel97.xls" << firstYear;
}

void TestEntryWindows::expensesOpenOnRowOne() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, texts);
    useWorkbook(fixture);
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    QCOMPARE(form3->windowTitle(),
             QStringLiteral("Dépenses réalisées dans l'année pour le véhicule."));
    QCOMPARE(boxText(form3, "Label11"), texts.first());
    // texts starts with the year, so box i is compared with entry i + 1: Text6 at index 4 belongs
    // to entry 5, "450".
    for (int i = 0; i < kAmountBoxes.size(); ++i)
        QCOMPARE(boxText(form3, kAmountBoxes[i]), texts[i + 1]);
    QCOMPARE(boxText(form3, "Text11"), QStringLiteral("Sélectionnez \n  une année\n"));
    QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(form3, "cmdSuite"));
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::barShowsItsEndButtonsBesideTheGreyBox() {
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    auto* bar = control<NavigationBar>(form3, "Data1");
    auto* text11 = control<QPlainTextEdit>(form3, "Text11");
    QVERIFY(!text11->isEnabled());
    const QRect barArea = bar->geometry();
    for (const char* name : {"MoveFirst", "MovePrevious", "MoveNext", "MoveLast"}) {
        auto* button = control<QToolButton>(bar, name);
        // A button's own position is relative to the bar, so it is mapped to the window before the
        // two areas are compared. geometry() is relative to the parent, so the comparison holds as
        // long as the bar and Text11 sit directly on the window.
        const QRect area(button->mapTo(form3, QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisible(), name);
        QVERIFY2(barArea.contains(area), name);
        QVERIFY2(!area.intersects(text11->geometry()), name);
    }
}

void TestEntryWindows::headingsShowTheirWholeCaption() {
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    for (int number = 1; number <= 10; ++number) {
        // heightForWidth() gives the height the wrapped caption needs at the label's present
        // width. If that is more than the label has, the last line would be cut off.
        const auto* heading = control<QLabel>(form3, QStringLiteral("Label%1").arg(number));
        QVERIFY2(heading->heightForWidth(heading->width()) <= heading->height(),
                 qPrintable(heading->text()));
    }
    // Only a heading that does not fit is made smaller.
    QCOMPARE(control<QLabel>(form3, "Label2")->font().pointSizeF(), 8.25);
}

void TestEntryWindows::barMovesThroughTheYearsAndKeepsBothEnds() {
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    auto* bar = control<NavigationBar>(form3, "Data1");
    // Fourteen moves lead from row 1, 1994, to the last row, 2008.
    for (int year = 1995; year <= 2008; ++year) {
        toolkit::click(bar, "MoveNext");
        QCOMPARE(boxText(form3, "Label11"), QString::number(year));
    }
    // One move beyond the last year changes nothing and gives no message. The kilometres are
    // checked as well as the label, so that a blank row under an unchanged year would be noticed.
    toolkit::click(bar, "MoveNext");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("2008"));
    QCOMPARE(boxText(form3, "Text2"), QStringLiteral("6120"));
    toolkit::click(bar, "MovePrevious");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("2007"));
    toolkit::click(bar, "MoveLast");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("2008"));
    toolkit::click(bar, "MoveFirst");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1994"));
    // The same at the other end: from the first row, MovePrevious stays on 1994 with the figures
    // still in the boxes.
    toolkit::click(bar, "MovePrevious");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1994"));
    QCOMPARE(boxText(form3, "Text3"), QStringLiteral("6854,5"));
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::expenseBoxFilter_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("toldNotANumber");
    QTest::newRow("decimal comma") << "Text3"
                                   << "6854,5"
                                   << "6854,5" << false;
    // As on the identification screen, the last character decides and a refusal empties the whole
    // box. The refused texts here therefore also end with the refused character.
    QTest::newRow("full stop as decimal separator") << "Text3"
                                                    << "6854."
                                                    << "" << true;
    QTest::newRow("letter after the kilometres") << "Text2"
                                                 << "15230k"
                                                 << "" << true;
    QTest::newRow("minus sign") << "Text5"
                                << "-"
                                << "" << true;
    QTest::newRow("no length limit") << "Text10"
                                     << "1234567890123456"
                                     << "1234567890123456" << false;
    // Accepted while typing. Whether the table takes the value is decided when the row is left,
    // and that is where a comma alone is refused.
    QTest::newRow("commas are not counted") << "Text4"
                                            << "1,2,3"
                                            << "1,2,3" << false;
}

void TestEntryWindows::expenseBoxFilter() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, toldNotANumber);
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    typeInto(control<QPlainTextEdit>(form3, box), typed);
    QCOMPARE(boxText(form3, box), shown);
    QCOMPARE(told(), toldNotANumber ? QStringList{kNotANumber} : QStringList());
    if (toldNotANumber)
        QCOMPARE(m_services->messages.first().title, QStringLiteral("ATTENTION"));
}

void TestEntryWindows::refusedRowIsToldAndKeptUntilMended_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("move");
    QTest::newRow("emptied box, then next") << "Text5"
                                            << ""
                                            << "MoveNext";
    QTest::newRow("emptied box, then last") << "Text2"
                                            << ""
                                            << "MoveLast";
    QTest::newRow("a comma alone, then next") << "Text7"
                                              << ","
                                              << "MoveNext";
}

void TestEntryWindows::refusedRowIsToldAndKeptUntilMended() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, move);
    const QByteArray before = testfiles::readAll(m_path);
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    auto* bar = control<NavigationBar>(form3, "Data1");
    // A good value is changed in the same row first. It must stay on the screen while the row is
    // refused, must not be written on its own, and must reach the file once the row is mended.
    typeInto(control<QPlainTextEdit>(form3, "Text3"), QStringLiteral("7000"));
    typeInto(control<QPlainTextEdit>(form3, box), typed);

    toolkit::click(bar, move);
    QCOMPARE(told(), QStringList{kRefusedRow});
    QCOMPARE(m_services->messages.first().title, QStringLiteral("ATTENTION"));
    QCOMPARE(m_services->messages.first().buttons, MessageButtons::Ok);
    // The year has not moved on, not even for MoveLast: the refused row stays in front of the user
    // with its texts as typed.
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1994"));
    QCOMPARE(boxText(form3, box), typed);
    QCOMPARE(boxText(form3, "Text3"), QStringLiteral("7000"));
    QCOMPARE(testfiles::readAll(m_path), before);

    typeInto(control<QPlainTextEdit>(form3, box), QStringLiteral("0"));
    // Moving to another year is what writes the row. The count of messages stays at one, so this
    // time nothing was refused.
    toolkit::click(bar, "MoveNext");
    QCOMPARE(told().size(), 1);
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1995"));
    // The box is turned into its column through the paired lists: Text5 is at index 3, which is
    // Insurance.
    QCOMPARE(stored(1, kAmountColumns[kAmountBoxes.indexOf(box)]), CellValue::fromNumber(0));
    QCOMPARE(stored(1, Column::FuelSpent), CellValue::fromNumber(7000));
}

void TestEntryWindows::leavingWithARefusedRowStays_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Sommaire") << "cmdQuitter";
    QTest::newRow("Suivant") << "cmdSuite";
    // The empty name stands for no button at all; the test then closes the window itself.
    QTest::newRow("close request") << "";
}

void TestEntryWindows::leavingWithARefusedRowStays() {
    QFETCH(QString, way);
    const QByteArray before = testfiles::readAll(m_path);
    QPointer<QWidget> form3 = open(screen::Form3);
    QVERIFY(form3);
    typeInto(control<QPlainTextEdit>(form3, "Text6"), QString());

    if (way.isEmpty())
        form3->windowHandle()->close();
    else
        toolkit::click(form3, way);
    QCOMPARE(told(), QStringList{kRefusedRow});
    // The screen must still exist and be shown, and neither the menu nor the recap may have been
    // opened beside it.
    QVERIFY(form3);
    QCOMPARE(Screens::find(screen::Form3), form3.data());
    QVERIFY(form3->isVisible());
    QVERIFY(Screens::find(screen::Form1) == nullptr);
    QVERIFY(Screens::find(screen::Form4) == nullptr);
    QCOMPARE(boxText(form3, "Text6"), QString());
    QCOMPARE(testfiles::readAll(m_path), before);

    // Mended, the row is written as the screen goes.
    typeInto(control<QPlainTextEdit>(form3, "Text6"), QStringLiteral("480"));
    toolkit::click(form3, "cmdQuitter");
    // The window is deleted some time after it is closed, so its end is waited for.
    QTRY_VERIFY(form3.isNull());
    QVERIFY(Screens::find(screen::Form1));
    QCOMPARE(stored(1, Column::RoadTax), CellValue::fromNumber(480));
}

void TestEntryWindows::valueTypedIntoRowSevenIsInTheFileAfterSommaire_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("Excel 5.0") << kFilledFile;
    // A vehicle file saved again by another spreadsheet program comes back as Excel 97.
    QTest::newRow("Excel 97 by LibreOffice") << "vehicule-rempli_libreoffice_biff8-excel97.xls";
    QTest::newRow("Excel 97 by Gnumeric") << "vehicule-rempli_gnumeric_biff8-excel97.xls";
}

void TestEntryWindows::valueTypedIntoRowSevenIsInTheFileAfterSommaire() {
    QFETCH(QString, fixture);
    useWorkbook(fixture);
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    auto* bar = control<NavigationBar>(form3, "Data1");
    // Six moves from row 1 lead to row 7, whose year is 1994 + 6 = 2000.
    for (int move = 0; move < 6; ++move)
        toolkit::click(bar, "MoveNext");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("2000"));
    typeInto(control<QPlainTextEdit>(form3, "Text8"), QStringLiteral("2999,95"));
    toolkit::click(form3, "cmdQuitter");
    QVERIFY(Screens::find(screen::Form1));

    // The file is read back with xlrd and not with the program's own reader, so a mistake shared
    // by its reading and writing code cannot cancel itself out.
    const auto sheet = readWithXlrd(m_path, vehicletable::sheetName);
    QVERIFY2(sheet, "xlrd could not read the workbook");
    QCOMPARE(sheet->cells.at({7, columnIndex(Column::Repairs)}), CellValue::fromNumber(2999.95));
    // A neighbour in the same row and the same column one row up must keep their values. This
    // would show a write that hit the wrong cell.
    QCOMPARE(sheet->cells.at({7, columnIndex(Column::Sundries)}), CellValue::fromNumber(140));
    QCOMPARE(sheet->cells.at({6, columnIndex(Column::Repairs)}), CellValue::fromNumber(0));
}

void TestEntryWindows::badStoredCellIsToldWhenItsRowIsShown() {
    storeCell(2, Column::Sundries, CellValue::fromText(QStringLiteral("60 F")));
    QWidget* form3 = open(screen::Form3);
    QVERIFY(form3);
    // The text sits in row 2 and the screen opens on row 1, so nothing is told yet.
    QVERIFY(told().isEmpty());
    auto* bar = control<NavigationBar>(form3, "Data1");

    toolkit::click(bar, "MoveNext");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1995"));
    QCOMPARE(told(), QStringList{kNotANumber});
    QCOMPARE(boxText(form3, "Text10"), QString());

    // Emptied by the filter, not by the user: the row is not held back.
    toolkit::click(bar, "MoveNext");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1996"));
    // The list is unchanged: the move was neither refused nor followed by a second message. A box
    // the user had emptied would have kept the row back.
    QCOMPARE(told(), QStringList{kNotANumber});
}

void TestEntryWindows::workbookThatCannotBeWrittenIsToldAndTheScreenStillLeaves() {
    const QString cannotWrite = QStringLiteral("Impossible d'enregistrer le fichier.");
    QPointer<QWidget> form3 = open(screen::Form3);
    QVERIFY(form3);
    typeInto(control<QPlainTextEdit>(form3, "Text2"), QStringLiteral("16000"));
    // The file is removed after the row was changed, so the failure comes when the row is to be
    // written and not when the screen loads.
    QVERIFY(QFile::remove(m_path));

    toolkit::click(control<NavigationBar>(form3, "Data1"), "MoveNext");
    QCOMPARE(told(), QStringList{cannotWrite});
    // A move that cannot save its row does not take place, so the typed value stays in view.
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1994"));

    toolkit::click(form3, "cmdQuitter");
    // Leaving tries to write once more and tells a second time, but goes ahead. This differs from
    // a refused row, which the user can mend and which keeps the screen open.
    QCOMPARE(told(), (QStringList{cannotWrite, cannotWrite}));
    QTRY_VERIFY(form3.isNull());
    QVERIFY(Screens::find(screen::Form1));
}

void TestEntryWindows::workbookGoneBeforeTheScreenIsToldAtTheFirstChangeAndTheTypingStays() {
    const QString cannotWrite = QStringLiteral("Impossible d'enregistrer le fichier.");
    // Here the file is gone before the screen opens. Opening says nothing; the first change to a
    // box brings the message.
    QVERIFY(QFile::remove(m_path));
    QPointer<QWidget> form3 = open(screen::Form3);
    QVERIFY(form3);
    QVERIFY(told().isEmpty());

    typeInto(control<QPlainTextEdit>(form3, "Text2"), QStringLiteral("16000"));
    QCOMPARE(told(), QStringList{cannotWrite});
    typeInto(control<QPlainTextEdit>(form3, "Text3"), QStringLiteral("120"));
    QCOMPARE(told(), QStringList{cannotWrite}); // told once
    QCOMPARE(boxText(form3, "Text2"), QStringLiteral("16000"));
    QCOMPARE(boxText(form3, "Text3"), QStringLiteral("120"));

    toolkit::click(form3, "cmdQuitter");
    QTRY_VERIFY(form3.isNull());
    // The way out must not create a new workbook under the old name.
    QVERIFY(!QFile::exists(m_path));
}

// ---- Both screens ----------------------------------------------------------------------

void TestEntryWindows::letterInsideANumberIsNotCaught_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::newRow("purchase price") << screen::Form2 << "txtPAchat";
    QTest::newRow("kilometres") << screen::Form3 << "Text2";
}

void TestEntryWindows::letterInsideANumberIsNotCaught() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    QWidget* window = open(screen);
    QVERIFY(window);
    auto* target = control<QWidget>(window, box);
    typeInto(target, QStringLiteral("12"));
    // The cursor goes from behind "12" to between the two digits, so the letter gives "1a2". The
    // last character is still a digit, and that is the one the filter judges.
    toolkit::press(target, Qt::Key_Left);
    type(target, QStringLiteral("a"));
    QCOMPARE(boxText(window, box), QStringLiteral("1a2"));
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::tabFollowsTheKeyboardOrder_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("identification")
        << screen::Form2 << QStringList{"cmdSuite",  "cmdQuitter", "txtMarque", "txtImmatri",
                                        "txtPAchat", "txtKm",      "txtAnnee",  "cmdSuite"};
    // Text11 is disabled and is skipped by Tab, and the buttons of the bar are not in the order
    // either. The first name is added again at the end to check that the round closes.
    QStringList expenses{"cmdSuite", "cmdQuitter"};
    expenses << kAmountBoxes << "cmdSuite";
    QTest::newRow("expenses") << screen::Form3 << expenses;
}

void TestEntryWindows::tabFollowsTheKeyboardOrder() {
    QFETCH(QString, screen);
    QFETCH(QStringList, order);
    QWidget* window = open(screen);
    QVERIFY(window);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (qsizetype i = 1; i < order.size(); ++i) {
        // A QPlainTextEdit inserts a tab character by default, so on the expenses screen this also
        // checks that Tab moves the focus instead.
        toolkit::press(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
}

void TestEntryWindows::enterInABoxPressesSuivant_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    QTest::newRow("identification, resale price") << screen::Form2 << "txtKm" << screen::Form3;
    QTest::newRow("expenses, road tax") << screen::Form3 << "Text6" << screen::Form4;
    QTest::newRow("expenses, sundries") << screen::Form3 << "Text10" << screen::Form4;
}

void TestEntryWindows::enterInABoxPressesSuivant() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    QFETCH(QString, next);
    QPointer<QWidget> window = open(screen);
    QVERIFY(window);
    auto* target = control<QWidget>(window, box);
    // Focus is set directly because a click on the identification screen would set Modifie, and
    // the save question would then come between Enter and the next screen.
    target->setFocus(Qt::TabFocusReason);
    // Return would normally start a new line in the multi-line boxes of the expenses screen; here
    // it has to act as Suivant.
    toolkit::press(target, Qt::Key_Return);
    QVERIFY(Screens::find(next));
    QTRY_VERIFY(window.isNull());
}

void TestEntryWindows::saisieDesDonneesOpensTheIdentification() {
    QPointer<QWidget> menu = open(screen::Form1);
    QVERIFY(menu);
    // The menu is already open, so openFromMenu() finds this one and clicks in it. That is why its
    // deletion can be checked through the pointer taken above.
    QWidget* form2 = openFromMenu();
    QVERIFY(form2);
    QVERIFY(form2->isVisible());
    QTRY_VERIFY(menu.isNull());
    QVERIFY(Screens::find(screen::Form1) == nullptr);
}

void TestEntryWindows::sommaireAndCloseRequestLeadBackToTheMenu_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("bySommaire");
    QTest::newRow("identification, Sommaire") << screen::Form2 << true;
    QTest::newRow("identification, close request") << screen::Form2 << false;
    QTest::newRow("expenses, Sommaire") << screen::Form3 << true;
    QTest::newRow("expenses, close request") << screen::Form3 << false;
}

void TestEntryWindows::sommaireAndCloseRequestLeadBackToTheMenu() {
    QFETCH(QString, screen);
    QFETCH(bool, bySommaire);
    QPointer<QWidget> window = open(screen);
    QVERIFY(window);
    if (bySommaire)
        toolkit::click(window, "cmdQuitter");
    else
        window->windowHandle()->close();
    QWidget* menu = Screens::find(screen::Form1);
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // The menu must still know the open file: it shows its path, and the entry that leads to the
    // data stays enabled.
    QCOMPARE(toolkit::text(menu, "Label8"), m_path);
    QVERIFY(control<QWidget>(menu, "Label3")->isEnabled());
    QTRY_VERIFY(window.isNull());
    QVERIFY(told().isEmpty());
}

void TestEntryWindows::newUserEntersAVehicleAndTwoYears() {
    useWorkbook(kNewFile);
    QWidget* form2 = openFromMenu();
    QVERIFY(form2);
    const QStringList identification{"Renault Clio", "1234 AB 75", "75000", "30000,5", "1998"};
    const QStringList boxes{"txtMarque", "txtImmatri", "txtPAchat", "txtKm", "txtAnnee"};
    for (int i = 0; i < boxes.size(); ++i)
        typeInto(control<QLineEdit>(form2, boxes[i]), identification[i]);
    m_services->answers.enqueue(MessageAnswer::Yes);
    toolkit::click(form2, "cmdSuite");

    QWidget* form3 = Screens::find(screen::Form3);
    QVERIFY(form3);
    QVERIFY(QTest::qWaitForWindowActive(form3));
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1998"));
    // One list for each year, in the order of kAmountBoxes. All nine boxes are typed into, zeros
    // included, so none is left blank.
    const QList<QStringList> years{
        {"15230", "6854,5", "1142,42", "3250", "450", "1234,5", "0", "0", "125,8"},
        {"14870", "6720", "1120", "3180", "450", "980", "350", "900", "60"}};
    for (int i = 0; i < kAmountBoxes.size(); ++i)
        typeInto(control<QPlainTextEdit>(form3, kAmountBoxes[i]), years[0][i]);
    // This move writes the first year; the second one is written by leaving through Sommaire.
    toolkit::click(control<NavigationBar>(form3, "Data1"), "MoveNext");
    QCOMPARE(boxText(form3, "Label11"), QStringLiteral("1999"));
    for (int i = 0; i < kAmountBoxes.size(); ++i)
        typeInto(control<QPlainTextEdit>(form3, kAmountBoxes[i]), years[1][i]);
    toolkit::click(form3, "cmdQuitter");
    QVERIFY(Screens::find(screen::Form1));
    // The single question comes from the identification screen. The expenses are saved without
    // asking.
    QCOMPARE(told(), QStringList{kSaveQuestion});

    const auto sheet = readWithXlrd(m_path, vehicletable::sheetName);
    QVERIFY2(sheet, "xlrd could not read the workbook");
    const auto cell = [&sheet](int row, Column column) {
        return sheet->cells.at({row, columnIndex(column)});
    };
    QCOMPARE(cell(1, Column::Make), CellValue::fromText(QStringLiteral("Renault Clio")));
    QCOMPARE(cell(1, Column::Registration), CellValue::fromText(QStringLiteral("1234 AB 75")));
    QCOMPARE(cell(1, Column::PurchasePrice), CellValue::fromNumber(75000));
    QCOMPARE(cell(1, Column::ResalePrice), CellValue::fromNumber(30000.5));
    // 1997 + row gives 1998 for row 1 and 2012 for row 15.
    for (int row = 1; row <= vehicletable::yearCount; ++row)
        QCOMPARE(cell(row, Column::FirstYear), CellValue::fromNumber(1997 + row));
    for (int row = 1; row <= 2; ++row) {
        for (int i = 0; i < kAmountColumns.size(); ++i) {
            const double amount = QString(years[row - 1][i]).replace(',', '.').toDouble();
            QCOMPARE(cell(row, kAmountColumns[i]), CellValue::fromNumber(amount));
        }
    }
    // Row 3 was never shown, so it must still hold the 0 of the new file.
    QCOMPARE(cell(3, Column::Kilometres), CellValue::fromNumber(0));

    // A second visit shows everything again.
    form2 = openFromMenu();
    QVERIFY(form2);
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxText(form2, boxes[i]), identification[i]);
    // Nothing was clicked in the boxes and the save has cleared Modifie, so Suivant goes on
    // without a question. The last check confirms that the list still holds just the first one.
    toolkit::click(form2, "cmdSuite");
    form3 = Screens::find(screen::Form3);
    QVERIFY(form3);
    for (int i = 0; i < kAmountBoxes.size(); ++i)
        QCOMPARE(boxText(form3, kAmountBoxes[i]), years[0][i]);
    toolkit::click(control<NavigationBar>(form3, "Data1"), "MoveNext");
    for (int i = 0; i < kAmountBoxes.size(); ++i)
        QCOMPARE(boxText(form3, kAmountBoxes[i]), years[1][i]);
    QCOMPARE(told(), QStringList{kSaveQuestion});
}

BRESVANE_WIDGET_TEST_MAIN(TestEntryWindows)
#include "tst_entry_windows.moc"
