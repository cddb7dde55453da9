// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "shell/Form1.h"
#include "support/AccessibleNames.h"
#include "support/FakeServices.h"
#include "support/ProgramReset.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

using accessiblenames::nameOf;

const QString kFilledFile = QStringLiteral("vehicule-rempli_libreoffice_biff5.xls");
const QString kNewFile = QStringLiteral("vehicule-neuf_libreoffice_biff5.xls");

// The keyboard as the user has it: keys go to the focus widget of the window the user works in,
// the one the test last saw settle, and not to whichever window the platform holds active: on the
// offscreen platform a window hidden and shown again (the recap walks its rows hidden) does not
// always become the active window again.
class Keyboard {
public:
    // settled() calls this once a window is up, so a test that opens another screen has to settle
    // it before pressing keys; until then the keys still go to the earlier window.
    void use(QWidget* window) { m_window = window; }

    // The control that takes the keys; null once the window is gone.
    QWidget* focus() const {
        // The pointer compares null both before the first use() and after the window has been
        // destroyed.
        if (m_window == nullptr)
            return nullptr;
        // QWidget::focusWidget() gives the child the window remembers as focused, even while the
        // window is not active, unlike QApplication::focusWidget(). A window where no child has
        // had the focus yet gives null, and the window itself then takes the keys.
        QWidget* focus = m_window->focusWidget();
        return focus != nullptr ? focus : m_window.data();
    }

    QString focusName() const {
        // "(none)" stands for a window that is gone. A window without a focused child gives its
        // own object name instead, so a failed comparison tells the two cases apart.
        QWidget* control = focus();
        return control != nullptr ? control->objectName() : QStringLiteral("(none)");
    }

    // False when no window takes the keys.
    [[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // The target is looked up at each press, so a key that moved the focus sends the next one
        // to the new control.
        QWidget* control = focus();
        if (control == nullptr)
            return false;
        toolkit::press(control, key, modifiers);
        return true;
    }

    // Types a text into the control that has the focus, one key per character.
    [[nodiscard]] bool type(const QString& text) const {
        // The focus is read again for each character, as a key may move it or close the window. On
        // false, the characters before that point have already been typed.
        for (const QChar character : text) {
            QWidget* control = focus();
            if (control == nullptr)
                return false;
            // Qt's key codes for ASCII are those of the upper-case characters: 'a' becomes 65,
            // Qt::Key_A, and ',' stays 44, Qt::Key_Comma. Above 127, as for 'é' (233), no code is
            // worked out and the text sent along carries the character.
            const auto key = character.unicode() < 128 ? Qt::Key(character.toUpper().unicode())
                                                       : Qt::Key_unknown;
            // The text keeps the character as written, so 'e' is typed in lower case although its
            // key code is that of 'E'. No Shift is sent for capitals.
            QTest::sendKeyEvent(QTest::Click, control, key, QString(character), Qt::NoModifier);
        }
        return true;
    }

private:
    // QPointer turns null when the widget is destroyed. A plain pointer would dangle after a key
    // that closes its own window, as Enter does on the about box.
    QPointer<QWidget> m_window;
};

} // namespace

// What screen readers are told of every window of the program, and the program driven with the
// keyboard alone.
class TestAccessibility : public ProgramWindowTest {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and, for those with a _data function, before
    // each row.
    void init();

    void everyReachableControlOfEveryScreenHasAName();
    // Qt Test pairs the slots by name: the _data one fills the table, then the other runs once per
    // row. Renaming one without the other breaks the pair.
    void controlsAreNamedByWhatTheyStandUnder_data();
    void controlsAreNamedByWhatTheyStandUnder();
    void expensesNamesFollowTheYearShown();
    void graphGivesItsValuesInWords();

    void menuKeysMoveThroughTheEnabledEntriesInOrder_data();
    void menuKeysMoveThroughTheEnabledEntriesInOrder();
    void enterAndSpaceOnAnEntryDoWhatAClickDoes_data();
    void enterAndSpaceOnAnEntryDoWhatAClickDoes();
    void focusedEntryShowsItsFocusAndKeepsItsColour();
    void informationTermsAnswerTheKeyboardAsTheyAnswerTheMouse();

    void wholeRoadWithTheKeyboardAlone();

private:
    // Null when the window does not come up or settle in time; the callers must check it before
    // using the window.
    QWidget* settled(const QString& name);
    void useWorkbook(const QString& fixture);
    QWidget* openMenu(bool withWorkbook);
    QString focusName() const { return m_keyboard.focusName(); }

    // Qt Test runs all the tests on one object, so this keeps the window of the previous test
    // until settled() sets another. Press keys after settled() has returned a window.
    Keyboard m_keyboard;
};

void TestAccessibility::init() {
    // This slot hides the base one, which would not run without this call.
    ProgramWindowTest::init();
    passStartUpWindow();
}

// The window once it is up and its deferred steps have run (the recap walks its rows from timers,
// hidden); the keyboard works in it from then on.
QWidget* TestAccessibility::settled(const QString& name) {
    // Filled in by the lambda through its reference capture, so that the window found by the last
    // poll is still at hand after the wait.
    QWidget* window = nullptr;
    // qWaitFor runs the event loop between polls, which lets the timers fire. With its default
    // limit of five seconds, a timer in the window that keeps repeating makes settled() fail.
    const bool up = QTest::qWaitFor([&] {
        window = Screens::find(name);
        if (window == nullptr || !window->isVisible())
            return false;
        // findChildren searches the whole tree under the window, so a timer owned by a nested
        // control counts as well.
        const auto timers = window->findChildren<QTimer*>();
        return std::none_of(timers.begin(), timers.end(),
                            [](const QTimer* timer) { return timer->isActive(); });
    });
    // The order matters: when the wait failed, window may be null, and the first test keeps it
    // from the exposure wait.
    if (!up || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    // Reached on success alone; after a failure the keyboard keeps its earlier window.
    m_keyboard.use(window);
    return window;
}

// A copy of a reference workbook as the workbook in use.
void TestAccessibility::useWorkbook(const QString& fixture) {
    const QString path = m_dir.filePath(QStringLiteral("vehicule.xls"));
    // QFile::copy refuses to overwrite, so the copy from an earlier call in the same test has to
    // go first. The result is ignored because there may be no such file yet.
    QFile::remove(path);
    // The copy takes over the permissions of its source; setting them makes it writable even when
    // the fixture is read-only. A failure ends the test program, since a QVERIFY here would leave
    // this helper alone and let the test go on.
    if (!QFile::copy(testfiles::fixture(fixture), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy %s", qPrintable(fixture));
    // These program-wide values go together: the path, and the "1" that goes with a workbook in
    // use. Set them before showing a screen, as the tests do.
    FichierEnCours = path;
    FichierOuvert = QStringLiteral("1");
}

QWidget* TestAccessibility::openMenu(bool withWorkbook) {
    // Done before the show, so that the menu comes up with the workbook's entries already enabled.
    if (withWorkbook)
        useWorkbook(kFilledFile);
    Screens::show(screen::Form1);
    return settled(screen::Form1);
}

void TestAccessibility::everyReachableControlOfEveryScreenHasAName() {
    // Every registered screen, so that a new one is walked too; each with a workbook in use, as
    // the screens that show it need.
    QStringList screens = Screens::names();
    // Sorting makes the walk, and the list of a failure, come in the same order from run to run.
    screens.sort();
    // A lower bound, so that new screens pass but an empty registry does not make the loop succeed
    // without checking a screen.
    QVERIFY(screens.size() >= 9);
    QStringList unnamed;
    for (const QString& name : std::as_const(screens)) {
        // Copied afresh for each screen, so that what one screen writes does not reach the next.
        useWorkbook(kFilledFile);
        Screens::show(name);
        QWidget* window = settled(name);
        QVERIFY2(window != nullptr, qPrintable(name));
        // A window with no reachable control would have nothing unnamed and pass for the wrong
        // reason.
        QVERIFY2(!accessiblenames::reachableControls(window).isEmpty(), qPrintable(name));
        // Gathered over all the screens and checked after the loop, so that one failure lists the
        // unnamed controls of them all.
        unnamed << accessiblenames::unnamedControls(window);
        toolkit::closeAllWindows();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// Each row gives a screen, the object name of a control on it and the whole name expected. The
// years and amounts come from the filled workbook, whose first year is 1994, so another fixture
// would need other rows.
void TestAccessibility::controlsAreNamedByWhatTheyStandUnder_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("menu entry") << screen::Form1 << "Label1"
                                << "Ouvrir un fichier";
    QTest::newRow("make") << screen::Form2 << "txtMarque"
                          << "Marque";
    QTest::newRow("purchase price") << screen::Form2 << "txtPAchat"
                                    << "Prix d'achat";
    QTest::newRow("resale price box, whatever its name says") << screen::Form2 << "txtKm"
                                                              << "Prix de revente (éventuel)";
    QTest::newRow("kilometres of the year") << screen::Form3 << "Text2"
                                            << "Km parcourus, année 1994";
    QTest::newRow("sundries of the year") << screen::Form3 << "Text10"
                                          << "Divers, année 1994";
    QTest::newRow("year label") << screen::Form3 << "Label11"
                                << "Année 1994";
    QTest::newRow("first year") << screen::Form3 << "MoveFirst"
                                << "Première année";
    QTest::newRow("previous year") << screen::Form3 << "MovePrevious"
                                   << "Année précédente";
    QTest::newRow("next year") << screen::Form3 << "MoveNext"
                               << "Année suivante";
    QTest::newRow("last year") << screen::Form3 << "MoveLast"
                               << "Dernière année";
    // A value's name puts its heading, its year and the text shown together: "Vignette", "1994"
    // and "450,00" give "Vignette, 1994 : 450,00".
    QTest::newRow("recap cell") << screen::Form4 << "Label5"
                                << "Vignette, 1994 : 450,00";
    QTest::newRow("recap hyphenated heading") << screen::Form4 << "Label27"
                                              << "Réparations, 1996 : 350,00";
    QTest::newRow("recap total") << screen::Form4 << "Label155"
                                 << "Vignette, Total : 5 060,00";
    QTest::newRow("cost per kilometre") << screen::Form4 << "Label161"
                                        << "Prix par km, 1994 : 0,78";
    QTest::newRow("recap frame value") << screen::Form4 << "Label40"
                                       << "Prix d'achat véhicule : 98 500,00";
    QTest::newRow("kilometres driven") << screen::Form6 << "Text3"
                                       << "Kilométres parcourrus";
    QTest::newRow("help button") << screen::Form6 << "cmdAide3"
                                 << "Aide : Valeur argus";
    QTest::newRow("resale month") << screen::Form6 << "Combo3"
                                  << "Date de revente, Mois";
    QTest::newRow("professional buyer")
        << screen::Form6 << "Check1"
        << "Revente à un professionnel de l'automobile.Si coché => moins 15%.";
}

void TestAccessibility::controlsAreNamedByWhatTheyStandUnder() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, name);
    useWorkbook(kFilledFile);
    Screens::show(screen);
    QWidget* window = settled(screen);
    QVERIFY(window != nullptr);
    // The whole string is compared, so spacing, punctuation and the spelling of the captions
    // count.
    QCOMPARE(nameOf(toolkit::control(window, control)), name);
}

void TestAccessibility::expensesNamesFollowTheYearShown() {
    useWorkbook(kFilledFile);
    Screens::show(screen::Form3);
    QWidget* expenses = settled(screen::Form3);
    QVERIFY(expenses != nullptr);
    QWidget* fuel = toolkit::control(expenses, "Text3");
    // The focus stays in a text box for the whole test, so that the paging keys are tried from
    // where a user types; the last check confirms that they did not move it.
    fuel->setFocus();
    // Page Down moves to the next year wherever the focus is, as the bar's next button does.
    QVERIFY(m_keyboard.press(Qt::Key_PageDown));
    QTRY_COMPARE(nameOf(fuel), QStringLiteral("Dépense en carburant, année 1995"));
    QCOMPARE(toolkit::text(expenses, "Label11"), QStringLiteral("1995"));
    // With Ctrl the key jumps to the last year, 2008. Page Up then steps back to 2007, and
    // Ctrl+Page Up returns to 1994.
    QVERIFY(m_keyboard.press(Qt::Key_PageDown, Qt::ControlModifier));
    QTRY_COMPARE(nameOf(fuel), QStringLiteral("Dépense en carburant, année 2008"));
    QVERIFY(m_keyboard.press(Qt::Key_PageUp));
    QTRY_COMPARE(nameOf(fuel), QStringLiteral("Dépense en carburant, année 2007"));
    QVERIFY(m_keyboard.press(Qt::Key_PageUp, Qt::ControlModifier));
    QTRY_COMPARE(nameOf(fuel), QStringLiteral("Dépense en carburant, année 1994"));
    QCOMPARE(m_keyboard.focus(), fuel);
}

void TestAccessibility::graphGivesItsValuesInWords() {
    useWorkbook(kFilledFile);
    Screens::show(screen::Form4);
    // The recap is left to finish its deferred walk over the rows before the graph is opened.
    QVERIFY(settled(screen::Form4) != nullptr);
    Screens::show(screen::Form5);
    QWidget* graph = settled(screen::Form5);
    QVERIFY(graph != nullptr);
    // The values are in the accessible description; the name stays the short "Graphique" checked
    // at the end.
    const QString words = nameOf(graph, QAccessible::Description);
    QVERIFY2(words.startsWith(QStringLiteral("Prix au kilométre, 1994 : 0,78 ; 1995 : 0,77 ; ")),
             qPrintable(words));
    QVERIFY2(words.contains(QStringLiteral(
                 "2008 : 1,02. Prix au km + amortissement, 1994 : 4,30 ; 1995 : 2,55 ; ")),
             qPrintable(words));
    QVERIFY2(words.endsWith(QStringLiteral("2008 : 1,36.")), qPrintable(words));
    // Two series of 15 years, 1994 to 2008. Semicolons stand between the values and a full stop
    // ends a series, so each has 14 of them, 28 in all.
    QCOMPARE(words.count(QLatin1Char(';')), 2 * 14);
    QCOMPARE(nameOf(graph), QStringLiteral("Graphique"));
}

// Without a workbook the rows follow parts of a ring: Label1, Label4, Label9, and further on
// Label10, Label11, Label6, then Label1 again. With one, Label2 comes after Label4, and Label3
// leads through Label5 to Label9. The numbers in the names do not give the order.
void TestAccessibility::menuKeysMoveThroughTheEnabledEntriesInOrder_data() {
    QTest::addColumn<bool>("withWorkbook");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const int none = Qt::NoModifier;
    QTest::newRow("Tab goes on to the next entry")
        << false << "Label1" << int(Qt::Key_Tab) << none << "Label4";
    QTest::newRow("Tab skips the entries a workbook enables")
        << false << "Label4" << int(Qt::Key_Tab) << none << "Label9";
    QTest::newRow("down arrow as Tab")
        << false << "Label4" << int(Qt::Key_Down) << none << "Label9";
    QTest::newRow("right arrow as Tab")
        << false << "Label10" << int(Qt::Key_Right) << none << "Label11";
    QTest::newRow("Tab after Quitter comes back to the first entry")
        << false << "Label6" << int(Qt::Key_Tab) << none << "Label1";
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::newRow("Shift+Tab goes back")
        << false << "Label9" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Label4";
    QTest::newRow("up arrow goes back") << false << "Label1" << int(Qt::Key_Up) << none << "Label6";
    QTest::newRow("left arrow goes back")
        << false << "Label6" << int(Qt::Key_Left) << none << "Label11";
    QTest::newRow("with a workbook, Enregistrer sous is next")
        << true << "Label4" << int(Qt::Key_Tab) << none << "Label2";
    QTest::newRow("with a workbook, down the recap frame")
        << true << "Label3" << int(Qt::Key_Down) << none << "Label5";
    QTest::newRow("with a workbook, up from the resale frame")
        << true << "Label9" << int(Qt::Key_Up) << none << "Label5";
}

void TestAccessibility::menuKeysMoveThroughTheEnabledEntriesInOrder() {
    QFETCH(bool, withWorkbook);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QWidget* menu = openMenu(withWorkbook);
    QVERIFY(menu != nullptr);
    toolkit::control(menu, from)->setFocus(Qt::TabFocusReason);
    // The focus must have arrived before the key is sent, or the key would go to another control.
    QTRY_COMPARE(focusName(), from);
    // Key and modifiers travel through the table as int and are turned back into Qt types here.
    QVERIFY(m_keyboard.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(focusName(), to);
}

// The entries that open a screen are tried with a workbook in use, since Récapitulatif is disabled
// without one.
void TestAccessibility::enterAndSpaceOnAnEntryDoWhatAClickDoes_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens"); // the window that comes up; none: the program ends
    QTest::newRow("Enter on Quitter") << "Label6" << int(Qt::Key_Return) << QString();
    QTest::newRow("Space on Quitter") << "Label6" << int(Qt::Key_Space) << QString();
    QTest::newRow("keypad Enter on Informations")
        << "Label11" << int(Qt::Key_Enter) << screen::Form7;
    QTest::newRow("Space on Calcul prix de revente")
        << "Label9" << int(Qt::Key_Space) << screen::Form6;
    QTest::newRow("Enter on Récapitulatif") << "Label5" << int(Qt::Key_Return) << screen::Form4;
}

void TestAccessibility::enterAndSpaceOnAnEntryDoWhatAClickDoes() {
    QFETCH(QString, entry);
    QFETCH(int, key);
    QFETCH(QString, opens);
    QWidget* menu = openMenu(true);
    QVERIFY(menu != nullptr);
    toolkit::control(menu, entry)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), entry);
    // Key_Enter is the keypad's key and comes with KeypadModifier; Key_Return is the main one and
    // comes without.
    QVERIFY(
        m_keyboard.press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));
    if (opens.isEmpty()) {
        // The fake services count the requests to end instead of ending the test. Exactly 1 also
        // shows that one key press does not act twice.
        QCOMPARE(m_services->endRequests, 1);
    } else {
        QTRY_VERIFY(Screens::find(opens) != nullptr);
        QCOMPARE(m_services->endRequests, 0);
    }
}

void TestAccessibility::focusedEntryShowsItsFocusAndKeepsItsColour() {
    QWidget* menu = openMenu(false);
    QVERIFY(menu != nullptr);
    auto* entry = toolkit::control<QLabel>(menu, "Label4");
    // Taken before Label4 gets the focus, as the reference for the picture taken later.
    const QImage unfocused = entry->grab().toImage();
    // Starting from Label1 lets a real Tab bring the focus to Label4, the next enabled entry
    // without a workbook.
    toolkit::control(menu, "Label1")->setFocus(Qt::TabFocusReason);
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QCOMPARE(focusName(), QStringLiteral("Label4"));
    const QImage focused = entry->grab().toImage();
    // Any difference in the pixels will do, so the look of the focus may change; the colour is
    // checked apart.
    QVERIFY(focused != unfocused);
    QCOMPARE(Form1::entryColour(entry), Form1::kDarkBrown);
    // A click leaves the focus where it was: the look under the mouse is that of before.
    m_services->fileAnswers.enqueue(std::nullopt);
    toolkit::click(menu, "Label1");
    QCOMPARE(focusName(), QStringLiteral("Label4"));
    // Shows that the click did reach Label1, so the unchanged focus is not that of a click that
    // was lost.
    QCOMPARE(m_services->openRequests.size(), 1);
}

void TestAccessibility::informationTermsAnswerTheKeyboardAsTheyAnswerTheMouse() {
    Screens::show(screen::Form9);
    QWidget* information = settled(screen::Form9);
    QVERIFY(information != nullptr);
    const QColor green(0, 128, 0);
    const QColor black(0, 0, 0);
    // Reads the Active colour group by name, so the result does not depend on whether the platform
    // holds the window active.
    const auto colourOf = [information](int term) {
        return toolkit::control(information, QStringLiteral("Label%1").arg(term))
            ->palette()
            .color(QPalette::Active, QPalette::WindowText);
    };
    // The text each click brings up in Label7 is kept as the reference for the keyboard; term 1 is
    // at index 0, hence clicked[term - 1] below.
    QStringList clicked;
    for (int term = 1; term <= 6; ++term) {
        toolkit::click(information, QStringLiteral("Label%1").arg(term));
        clicked.append(toolkit::text(information, "Label7"));
        QVERIFY(!clicked.last().isEmpty());
    }
    // Emptied so that the first key press has to fill it again and text left by the last click
    // cannot stand in for an answer.
    toolkit::control<QLabel>(information, "Label7")->clear();
    // Pointer moves over the background turn every term green again.
    QTest::mouseMove(information, twips::point(6000, 3300));
    // Lets the pointer move and its repainting run before the colours are read.
    QCoreApplication::processEvents();

    // The clicks left the focus on the close button, so the first Tab of the loop leads to Label1.
    QCOMPARE(focusName(), QStringLiteral("cmdFermer"));
    for (int term = 1; term <= 6; ++term) {
        QVERIFY(m_keyboard.press(Qt::Key_Tab));
        QCOMPARE(focusName(), QStringLiteral("Label%1").arg(term));
        // All six terms are read at each step: with the focus on Label3, Label3 is black and the
        // other five green, so a term that keeps its black after losing the focus fails.
        for (int other = 1; other <= 6; ++other)
            QCOMPARE(colourOf(other), other == term ? black : green);
        // Even terms are answered with Space and odd ones with Enter, which tries both keys in one
        // pass.
        QVERIFY(m_keyboard.press(term % 2 == 0 ? Qt::Key_Space : Qt::Key_Return));
        QCOMPARE(toolkit::text(information, "Label7"), clicked[term - 1]);
    }
    // After Label6 the ring closes on the button, and the last term has to turn green with no
    // other term taking over.
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QCOMPARE(focusName(), QStringLiteral("cmdFermer"));
    QCOMPARE(colourOf(6), green);
}

void TestAccessibility::wholeRoadWithTheKeyboardAlone() {
    // New files are made from the template in the working folder, the test's scratch folder.
    QVERIFY(QFile::copy(testfiles::fixture(kNewFile), m_dir.filePath("pournf.mod")));
    // Presses Down until the entry has the focus, or not at all if it already has it. The limit of
    // nine presses turns an entry that cannot be reached into a failure instead of an endless
    // loop.
    const auto moveTo = [this](const QString& entry) {
        for (int step = 0; step < 9 && focusName() != entry; ++step) {
            if (!m_keyboard.press(Qt::Key_Down))
                return false;
        }
        return focusName() == entry;
    };

    // The about box: Enter presses "&Ok".
    Screens::show(screen::Form7);
    QVERIFY(settled(screen::Form7) != nullptr);
    QVERIFY(m_keyboard.press(Qt::Key_Return));
    // Settling the menu also points the keyboard at it; the about box is then given time to go.
    QVERIFY(settled(screen::Form1) != nullptr);
    QTRY_VERIFY(Screens::find(screen::Form7) == nullptr);

    // The menu: a new file.
    const QString path = m_dir.filePath(QStringLiteral("neuf.xls"));
    // Queued before the key that asks for the file name, as the answer is taken during that key
    // press.
    m_services->fileAnswers.enqueue(path);
    // Puts the focus on an entry, from which moveTo can count on the arrows.
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QVERIFY(moveTo(QStringLiteral("Label4")));
    QVERIFY(m_keyboard.press(Qt::Key_Return));
    QCOMPARE(FichierEnCours, path);
    // Label3 is skipped while no workbook is in use, so reaching it shows that the new file
    // enabled the menu's entries.
    QVERIFY(moveTo(QStringLiteral("Label3")));
    QVERIFY(m_keyboard.press(Qt::Key_Space));

    // The identification, typed box after box, then Enter and Yes to the save question.
    QVERIFY(settled(screen::Form2) != nullptr);
    QCOMPARE(focusName(), QStringLiteral("cmdSuite"));
    // One control stands between cmdSuite and the first box; this Tab lands on it, and the first
    // Tab of the loop goes on to the box.
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    // The order is that of the Tab key, so moving a box on the screen means moving its value here.
    // "1995" becomes the first year of the expenses, checked below.
    for (const QString& value :
         {QStringLiteral("Renault 19"), QStringLiteral("1234 AB 69"), QStringLiteral("80000"),
          QStringLiteral("30000"), QStringLiteral("1995")}) {
        QVERIFY(m_keyboard.press(Qt::Key_Tab));
        QVERIFY(m_keyboard.type(value));
    }
    // The save question comes up while Enter is handled, so its answer has to be waiting.
    m_services->answers.enqueue(MessageAnswer::Yes);
    QVERIFY(m_keyboard.press(Qt::Key_Return));

    // The expenses of two years: Page Down moves to the next year and writes the first.
    QWidget* expenses = settled(screen::Form3);
    QVERIFY(expenses != nullptr);
    QCOMPARE(toolkit::text(expenses, "Label11"), QStringLiteral("1995"));
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    // Ctrl+A selects what the box holds, so that the first character typed replaces it instead of
    // being added to it.
    const auto retype = [this](const QString& value) {
        return m_keyboard.press(Qt::Key_A, Qt::ControlModifier) && m_keyboard.type(value);
    };
    QVERIFY(retype(QStringLiteral("12000")));
    QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QVERIFY(retype(QStringLiteral("5000,5")));
    QVERIFY(m_keyboard.press(Qt::Key_PageDown));
    QTRY_COMPARE(toolkit::text(expenses, "Label11"), QStringLiteral("1996"));
    // Page Down left the focus in the box after Text2, so one step back leads to the kilometres of
    // 1996.
    QVERIFY(m_keyboard.press(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    QVERIFY(retype(QStringLiteral("9000")));
    QVERIFY(m_keyboard.press(Qt::Key_Return));

    // The recap, worked out from what was typed; Enter shows the graph.
    QWidget* recap = settled(screen::Form4);
    QVERIFY(recap != nullptr);
    QCOMPARE(toolkit::text(recap, "Label10"),
             QStringLiteral("Véhicule:  Renault 19     immatriculation:  1234 AB 69"));
    // 12000 typed for 1995 plus 9000 for 1996. The sum needs both years written: the first by Page
    // Down, the second by the Enter that left the expenses.
    QCOMPARE(toolkit::text(recap, "Label152"), QStringLiteral("21000"));
    // The 5000,5 typed for 1995, shown with two decimals.
    QCOMPARE(toolkit::text(recap, "Label3"), QStringLiteral("5 000,50"));
    QCOMPARE(toolkit::text(recap, "Label11"), QStringLiteral("1996"));
    QVERIFY(m_keyboard.press(Qt::Key_Return));

    // The graph, and back with its access key; the recap's own leads to the menu.
    QVERIFY(settled(screen::Form5) != nullptr);
    QVERIFY(m_keyboard.press(Qt::Key_R, Qt::AltModifier));
    // Settled again because the keyboard must be moved from the graph to the recap, and the
    // pointer from before the graph may no longer be valid.
    recap = settled(screen::Form4);
    QVERIFY(recap != nullptr);
    // The total is the same as before the graph, so the round trip neither lost nor doubled a
    // year.
    QCOMPARE(toolkit::text(recap, "Label152"), QStringLiteral("21000"));
    QVERIFY(m_keyboard.press(Qt::Key_O, Qt::AltModifier));

    // The menu again, with the workbook in use; Quitter ends the program.
    QWidget* menu = settled(screen::Form1);
    QVERIFY(menu != nullptr);
    QCOMPARE(toolkit::text(menu, "Label8"), path);
    // The menu may come back without a focused entry; a Tab then gives moveTo a place to start
    // from.
    if (menu->focusWidget() == nullptr)
        QVERIFY(m_keyboard.press(Qt::Key_Tab));
    QVERIFY(moveTo(QStringLiteral("Label6")));
    // Checked just before the key, so that the 1 below can come from Quitter alone.
    QCOMPARE(m_services->endRequests, 0);
    QVERIFY(m_keyboard.press(Qt::Key_Return));
    QCOMPARE(m_services->endRequests, 1);
    // The whole list is compared: the save question was asked once on the entire road, and no
    // other message came up.
    QCOMPARE(m_services->messageTexts(),
             QStringList{QStringLiteral("Voulez vous enregistrer les modifications ?")});
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end, after the class.
BRESVANE_WIDGET_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
