// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "resale/Form6.h"
#include "resale/ResaleWorkingValues.h"
#include "support/TestMain.h"
#include "support/WindowTest.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWindow>

// The resale estimate screen driven as a user would, and its explanation window.
class TestResaleWindows : public WindowTest {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the first test, and init before each test and each
    // data row.
    void initTestCase();
    void init();

    void stepByStepRevealFollowsTheInputs();
    void resaleDateIsGreyUntilEnabledThenTakesTheWindowBackground();
    void workedExampleShowsTheEstimateWithAndWithoutTheProfessional();
    void refusedLastCharacterIsToldThenSummaryAndBoxAreEmptied_data();
    void refusedLastCharacterIsToldThenSummaryAndBoxAreEmptied();
    void acceptedTextsOnlyChangeTheSummaryWhenTheyConvert_data();
    void acceptedTextsOnlyChangeTheSummaryWhenTheyConvert();
    void deletingTheKilometresCharacterByCharacterKeepsTheLastNumber();
    void dateErrorComesAgainUntilTheDatesGiveAMonth();
    void helpButtonsExplainTheirInput_data();
    void helpButtonsExplainTheirInput();
    void enterOnAFocusedHelpButtonPressesItAsSpaceDoes();
    void informationDisablesTheScreenUntilItsWindowCloses_data();
    void informationDisablesTheScreenUntilItsWindowCloses();
    void calculetteStartsTheCalculator();
    void sommaireAndCloseBoxLeadBackToTheMenu_data();
    void sommaireAndCloseBoxLeadBackToTheMenu();
    void secondVisitKeepsTheWorkingValuesWithBlankControls();

private:
    Form6* openForm6();
    template <typename T> T* control(const QString& name) const;
    QLabel* label(const QString& name) const { return control<QLabel>(name); }
    // isVisible also takes the parents into account: a control inside a frame that is still hidden
    // counts as not shown.
    bool isShown(const QString& name) const { return control<QWidget>(name)->isVisible(); }
    void choose(const QString& comboName, const QString& item);
    void click(const QString& name);
    void enterWorkedExample();

    // Becomes null by itself when the form is deleted, which is how the tests notice that a closed
    // screen is really gone.
    QPointer<Form6> m_form6;
};

// Screens are opened by name, so both names used here need a factory. Form6 is the real screen;
// Form1 is an empty widget that only gives the way back to the menu something to open.
void TestResaleWindows::initTestCase() {
    Screens::registerScreen(QStringLiteral("Form6"), [] { return new Form6; });
    Screens::registerScreen(QStringLiteral("Form1"), [] {
        auto* menu = new QWidget;
        menu->setObjectName(QStringLiteral("Form1"));
        // Closing the menu deletes it, so that it does not live on into a later test.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        return menu;
    });
}

// The working values outlive the window, as the second-visit test shows. Without the reset a test
// would start with the dates, fuel and guide value of the one before. This init hides that of the
// base class, which must therefore be called by hand.
void TestResaleWindows::init() {
    WindowTest::init();
    resetResaleWorkingValues();
}

// Gives null both when the screen is not a Form6 and when its window does not appear in time, so
// callers wrap the call in QVERIFY. Calling it again points m_form6 at the form then shown.
Form6* TestResaleWindows::openForm6() {
    m_form6 = qobject_cast<Form6*>(Screens::show(QStringLiteral("Form6")));
    if (m_form6 != nullptr && !QTest::qWaitForWindowExposed(m_form6))
        return nullptr;
    return m_form6;
}

template <typename T> T* TestResaleWindows::control(const QString& name) const {
    return toolkit::control<T>(m_form6, name);
}

// The combo must be enabled first, as a user could not open it otherwise. A failed check here
// leaves only this helper: the test is marked as failed but its next lines still run.
void TestResaleWindows::choose(const QString& comboName, const QString& item) {
    auto* combo = control<QComboBox>(comboName);
    QVERIFY(combo->isEnabled());
    toolkit::choose(combo, item);
    QCOMPARE(combo->currentText(), item);
}

// Requires the button to be in sight, so a test has to make the inputs that reveal a button before
// it can click it.
void TestResaleWindows::click(const QString& name) {
    auto* button = control<QAbstractButton>(name);
    QVERIFY(button->isVisible());
    toolkit::click(button);
}

// The order is that of a user, and the helpers depend on it: the kilometres reveal the dates, the
// first date enables the resale date, the full period reveals the guide value, the guide value
// reveals the fuel, and the fuel reveals the power.
void TestResaleWindows::enterWorkedExample() {
    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "25000");
    choose("Combo1", "03");
    choose("Combo2", "1995");
    choose("Combo3", "03");
    choose("Combo4", "1997");
    QTest::keyClicks(control<QPlainTextEdit>("Text1"), "40000");
    click("Option1");
    click("Option5");
}

// Makes the inputs one at a time and after each compares the whole list of visible frames and
// values, so a frame that appears too early fails as surely as one that is missing.
void TestResaleWindows::stepByStepRevealFollowsTheInputs() {
    QVERIFY(openForm6());
    QCOMPARE(m_form6->windowTitle(), QStringLiteral("Calcul du prix de revente"));
    QCOMPARE(m_form6->size(), twips::size(7650, 6660));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(m_form6->minimumSize(), m_form6->maximumSize());
    // Listed in the order in which they are revealed, which is also their order from top to
    // bottom. The stacking check at the end uses the same indexes.
    const QStringList frames{"Frame6", "Frame1", "Frame2", "Frame3", "Frame4", "Frame5"};
    // Label9 is left out because it is visible from the start, with an empty text, and so cannot
    // be followed by its visibility.
    const QStringList values{"Label12", "Label1",  "Label14", "Label15",
                             "Label6",  "Label17", "Label20", "Label21"};
    auto shownFrames = [&] {
        QStringList shown;
        for (const QString& frame : frames) {
            if (isShown(frame))
                shown.append(frame);
        }
        return shown;
    };
    auto shownValues = [&] {
        QStringList shown;
        for (const QString& value : values) {
            if (isShown(value))
                shown.append(value);
        }
        return shown;
    };
    QCOMPARE(shownFrames(), QStringList{"Frame6"});
    QCOMPARE(shownValues(), QStringList());
    QVERIFY(isShown("Label9"));
    QCOMPARE(label("Label9")->text(), QString());
    for (const char* name : {"frmResume", "Frame7", "Frame8"})
        QVERIFY(isShown(name));
    auto* combo2 = control<QComboBox>("Combo2");
    // 1980 to 2015 with both ends included makes 36 items.
    QCOMPARE(combo2->count(), 36);
    QCOMPARE(combo2->itemText(0), QStringLiteral("1980"));
    QCOMPARE(combo2->itemText(35), QStringLiteral("2015"));
    QCOMPARE(control<QComboBox>("Combo3")->itemText(11), QStringLiteral("12"));
    // Nothing is preselected. An empty combo is what keeps the calculation from starting before
    // the user has chosen a date.
    for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4"})
        QCOMPARE(control<QComboBox>(name)->currentIndex(), -1);

    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "25000");
    QCOMPARE(shownFrames(), QStringList({"Frame6", "Frame1"}));
    QCOMPARE(shownValues(), QStringList{"Label12"});
    QVERIFY(!control<QComboBox>("Combo3")->isEnabled());

    // The month alone is not enough: the resale date is enabled only once the first date has both
    // month and year.
    choose("Combo1", "03");
    QVERIFY(!control<QComboBox>("Combo3")->isEnabled());
    QVERIFY(!control<QComboBox>("Combo4")->isEnabled());
    choose("Combo2", "1995");
    QVERIFY(control<QComboBox>("Combo3")->isEnabled());
    QVERIFY(control<QComboBox>("Combo4")->isEnabled());
    // Three of the four date parts still reveal nothing new.
    choose("Combo3", "03");
    QCOMPARE(shownFrames(), QStringList({"Frame6", "Frame1"}));
    // The fourth part starts the first full calculation. Fuel and power are not chosen yet, so
    // expected kilometres and coefficient are 0, but the results are already shown. The guide
    // value, Label6, waits for its own input.
    choose("Combo4", "1997");
    QCOMPARE(shownFrames(), QStringList({"Frame6", "Frame1", "Frame2"}));
    QCOMPARE(shownValues(),
             QStringList({"Label12", "Label1", "Label14", "Label15", "Label17", "Label21"}));
    QCOMPARE(label("Label1")->text(), QStringLiteral("24 mois"));
    QCOMPARE(label("Label14")->text(), QStringLiteral("0 Km"));
    QCOMPARE(label("Label15")->text(), QStringLiteral("0 F"));

    QTest::keyClicks(control<QPlainTextEdit>("Text1"), "40000");
    QCOMPARE(shownFrames(), QStringList({"Frame6", "Frame1", "Frame2", "Frame3"}));
    QVERIFY(isShown("Label6"));
    click("Option1");
    QCOMPARE(label("Label9")->text(), QStringLiteral("Essence"));
    QCOMPARE(shownFrames(), QStringList({"Frame6", "Frame1", "Frame2", "Frame3", "Frame4"}));
    click("Option5");
    QCOMPARE(shownFrames(), frames);
    // The deduction stays hidden until the professional buyer is ticked, even though the price it
    // would lower is already shown.
    QVERIFY(!isShown("Label20"));
    click("Check1");
    QVERIFY(isShown("Label20"));
    // Going through the inputs in order raises no message at any stage.
    QCOMPARE(m_services->messages.size(), 0);

    // Each frame lies over the lower part of the one before it, whose controls stay in sight.
    const int frameTops[] = {120, 900, 2520, 3420, 4260, 5340};
    // Takes a point just below the top edge of each frame and asks which widget lies uppermost
    // there. A wrong stacking order would give the frame before it.
    for (int i = 0; i < frames.size(); ++i) {
        QWidget* hit = m_form6->childAt(twips::point(150, frameTops[i] + 200));
        // childAt returns the innermost widget, such as a label inside the frame, so the loop
        // climbs to the direct child of the form.
        while (hit != nullptr && hit->parentWidget() != m_form6)
            hit = hit->parentWidget();
        QVERIFY(hit != nullptr);
        QCOMPARE(hit->objectName(), frames[i]);
    }
    // The first frame is partly covered, yet its text box must stay reachable. The widget hit is
    // the viewport inside the edit and not the edit itself, hence the test for an ancestor.
    auto* text3 = control<QWidget>("Text3");
    QVERIFY(text3->isAncestorOf(m_form6->childAt(text3->mapTo(m_form6, text3->rect().center()))));
}

// Looks at the painted pixels, since the grey and the window background are a matter of drawing
// that the enabled flag alone does not prove.
void TestResaleWindows::resaleDateIsGreyUntilEnabledThenTakesTheWindowBackground() {
    QVERIFY(openForm6());
    // Base is the palette colour used behind text entries.
    const QColor windowBackground = QApplication::palette().color(QPalette::Base);
    // The colour inside the combo's border, halfway down its left side.
    auto background = [this](const char* name) {
        auto* combo = control<QComboBox>(name);
        // Near the left edge and at half height the pixel lies clear of the border and of the
        // arrow on the right.
        return combo->grab().toImage().pixelColor(4, combo->height() / 2);
    };
    auto isWindowBackground = [&](const QColor& colour) {
        // A style may shade the background slightly, so each channel may differ by up to 8.
        return qAbs(colour.red() - windowBackground.red()) <= 8 &&
               qAbs(colour.green() - windowBackground.green()) <= 8 &&
               qAbs(colour.blue() - windowBackground.blue()) <= 8;
    };
    // The kilometres must come first, as they reveal the frame with the dates. Combo1 then serves
    // as the reference for a combo that can be used.
    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "25000");
    QVERIFY(isWindowBackground(background("Combo1")));
    for (const char* name : {"Combo3", "Combo4"})
        QVERIFY2(!isWindowBackground(background(name)), name);

    choose("Combo1", "03");
    choose("Combo2", "1995");
    for (const char* name : {"Combo3", "Combo4"})
        QVERIFY2(isWindowBackground(background(name)), name);
}

// The figures are those of the core test: 24 x 1250 = 30000 km, 5000 km fewer driven at 0.45 make
// 2250, and 40000 + 2250 = 42250. Kilometres are shown without grouping, amounts with grouping and
// two decimals.
void TestResaleWindows::workedExampleShowsTheEstimateWithAndWithoutTheProfessional() {
    QVERIFY(openForm6());
    enterWorkedExample();
    QCOMPARE(label("Label12")->text(), QStringLiteral("25000 Km"));
    QCOMPARE(label("Label1")->text(), QStringLiteral("24 mois"));
    QCOMPARE(label("Label14")->text(), QStringLiteral("30000 Km"));
    QCOMPARE(label("Label15")->text(), QStringLiteral("0,45 F"));
    QCOMPARE(label("Label6")->text(), QStringLiteral("40 000,00 F"));
    QCOMPARE(label("Label17")->text(), QStringLiteral("2 250,00 F"));
    QCOMPARE(label("Label21")->text(), QStringLiteral("42 250,00 F"));

    // 15% of 42250 is 6337.50, and the price drops by that amount as soon as the box is ticked.
    click("Check1");
    QCOMPARE(label("Label20")->text(), QStringLiteral("6 337,50 F"));
    QCOMPARE(label("Label21")->text(), QStringLiteral("35 912,50 F"));
    // Unticking calculates again from the undeducted price. The deduction goes back to zero
    // instead of keeping its last amount.
    click("Check1");
    QVERIFY(!control<QCheckBox>("Check1")->isChecked());
    QCOMPARE(label("Label20")->text(), QStringLiteral("0,00 F"));
    QCOMPARE(label("Label21")->text(), QStringLiteral("42 250,00 F"));

    // Changing fuel and power after the fact recalculates at once: 24 x 2100 = 50400 km, and 0.80
    // for up to 24 months and 13 to 16 cv. The coefficient drops its trailing zero, unlike the
    // amounts.
    click("Option3");
    click("Option6");
    QCOMPARE(label("Label9")->text(), QStringLiteral("Diesel"));
    QCOMPARE(label("Label14")->text(), QStringLiteral("50400 Km"));
    QCOMPARE(label("Label15")->text(), QStringLiteral("0,8 F"));
    QCOMPARE(m_services->messages.size(), 0);
}

// The two boxes are emptied differently: the kilometres summary becomes blank, the guide value
// summary becomes "0,00" without its unit.
void TestResaleWindows::refusedLastCharacterIsToldThenSummaryAndBoxAreEmptied_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refusedKey");
    QTest::addColumn<QString>("summaryBefore");
    QTest::addColumn<QString>("summaryAfter");

    QTest::newRow("kilometres, a letter") << "Text3"
                                          << "Label12"
                                          << "45" << int(Qt::Key_A) << "45 Km"
                                          << "";
    // Enter counts as a character too, since a plain text edit takes it as a line break.
    QTest::newRow("kilometres, Enter") << "Text3"
                                       << "Label12"
                                       << "45" << int(Qt::Key_Return) << "45 Km"
                                       << "";
    // The decimal sign is the comma, so a point is refused like a letter.
    QTest::newRow("guide value, a point") << "Text1"
                                          << "Label6"
                                          << "45" << int(Qt::Key_Period) << "45,00 F"
                                          << "0,00";
    QTest::newRow("guide value, a space") << "Text1"
                                          << "Label6"
                                          << "45" << int(Qt::Key_Space) << "45,00 F"
                                          << "0,00";
}

void TestResaleWindows::refusedLastCharacterIsToldThenSummaryAndBoxAreEmptied() {
    QFETCH(QString, box);
    QFETCH(QString, summary);
    QFETCH(QString, typed);
    QFETCH(int, refusedKey);
    QFETCH(QString, summaryBefore);
    QFETCH(QString, summaryAfter);

    QVERIFY(openForm6());
    auto* entry = control<QPlainTextEdit>(box);
    QTest::keyClicks(entry, typed);
    QCOMPARE(label(summary)->text(), summaryBefore);

    QString summaryWhileTold;
    QString boxWhileTold;
    // Runs while the message is being told, which is the only moment at which the state before the
    // emptying can be seen.
    m_services->onMessage = [&](const RecordedMessage&) {
        summaryWhileTold = label(summary)->text();
        boxWhileTold = entry->toPlainText();
    };
    QTest::keyClick(entry, Qt::Key(refusedKey));

    // Exactly one message: emptying the box changes its text again, and that change must not be
    // reported as a second error.
    QCOMPARE(m_services->messages.size(), 1);
    const RecordedMessage& message = m_services->messages.first();
    QCOMPARE(message.text, QStringLiteral("Vous devez entrer une valeur numérique"));
    QCOMPARE(message.title, QStringLiteral("ATTENTION"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(summaryWhileTold, summaryBefore);
    // The refused character is still in the box while the user reads the message. Box and summary
    // are emptied only afterwards.
    QCOMPARE(boxWhileTold.size(), typed.size() + 1);
    QCOMPARE(entry->toPlainText(), QString());
    QCOMPARE(label(summary)->text(), summaryAfter);
    // The summary label stays in place with its new text and is not hidden again.
    QVERIFY(label(summary)->isVisible());
    // The stored value is that of the last text that converted.
    const ResaleWorkingValues& values = resaleWorkingValues();
    // Emptying box and summary does not reach the working values, so the 45 typed before the
    // refused key is still what the next calculation uses.
    QCOMPARE(box == "Text3" ? values.KmTotal : values.PrixArgus.toDouble(), 45.0);
}

// The texts are typed key by key, so the unfinished "12," on the way to "12,5" must be accepted
// too, without a message.
void TestResaleWindows::acceptedTextsOnlyChangeTheSummaryWhenTheyConvert_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: the summary value stays hidden

    QTest::newRow("kilometres with a decimal comma") << "Text3"
                                                     << "Label12"
                                                     << "12,5"
                                                     << "12,5 Km";
    QTest::newRow("guide value with a decimal comma") << "Text1"
                                                      << "Label6"
                                                      << "12,5"
                                                      << "12,50 F";
    // A comma is an allowed character but not yet a number, so there is neither a message nor a
    // summary.
    QTest::newRow("a lone comma") << "Text3"
                                  << "Label12"
                                  << ","
                                  << "";
}

void TestResaleWindows::acceptedTextsOnlyChangeTheSummaryWhenTheyConvert() {
    QFETCH(QString, box);
    QFETCH(QString, summary);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QVERIFY(openForm6());
    // QTest hands the keys straight to the given widget, so the guide value row needs no earlier
    // input.
    QTest::keyClicks(control<QPlainTextEdit>(box), typed);
    QCOMPARE(m_services->messages.size(), 0);
    QCOMPARE(label(summary)->isVisible(), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(label(summary)->text(), expected);
    // Only kilometres that convert reveal the dates. A guide value does not, whatever is typed.
    QCOMPARE(isShown("Frame1"), box == "Text3" && !expected.isEmpty());
}

// Each key removes one digit: 450, 45, 4, then nothing. The empty text does not convert and is no
// error either, so summary and stored value both stay at 4.
void TestResaleWindows::deletingTheKilometresCharacterByCharacterKeepsTheLastNumber() {
    QVERIFY(openForm6());
    auto* text3 = control<QPlainTextEdit>("Text3");
    QTest::keyClicks(text3, "4500");
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(text3, Qt::Key_Backspace);
        shown.append(label("Label12")->text());
    }
    QCOMPARE(text3->toPlainText(), QString());
    QCOMPARE(shown, QStringList({"450 Km", "45 Km", "4 Km", "4 Km"}));
    QCOMPARE(resaleWorkingValues().KmTotal, 4.0);
    QCOMPARE(m_services->messages.size(), 0);
}

// Any input that starts a calculation brings the error back as long as the dates give less than
// one month, whether or not it touched the dates.
void TestResaleWindows::dateErrorComesAgainUntilTheDatesGiveAMonth() {
    QVERIFY(openForm6());
    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "25000");
    choose("Combo1", "05");
    choose("Combo2", "1996");
    choose("Combo3", "05");
    // Equal months are no error while the resale year is missing, as the period is not counted
    // before all four combos are filled.
    QCOMPARE(m_services->messages.size(), 0);
    choose("Combo4", "1996");
    QCOMPARE(m_services->messages.size(), 1);
    // Refers to an entry of the message list, so it may be used only until the next input, which
    // can add to the list and move its entries.
    const RecordedMessage& message = m_services->messages.first();
    QCOMPARE(message.text, QStringLiteral("Erreur de date."));
    QCOMPARE(message.title, QStringLiteral("ATTENTION"));
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::None);
    // The refused period of 0 months is not shown, and the guide value stays hidden because the
    // end step is skipped.
    QCOMPARE(label("Label1")->text(), QString());
    QVERIFY(!isShown("Frame2"));

    // One key in the kilometres brings the second message, and a resale year before the first
    // date, at -12 months, the third.
    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "0");
    choose("Combo4", "1995");
    QCOMPARE(m_services->messageTexts(), QStringList(3, QStringLiteral("Erreur de date.")));
    QVERIFY(!isShown("Frame2"));

    // May 1996 to May 1997 is 12 months. The count of messages stays at 3 and the screen carries
    // on from there.
    choose("Combo4", "1997");
    QCOMPARE(m_services->messages.size(), 3);
    QVERIFY(isShown("Frame2"));
    QCOMPARE(label("Label1")->text(), QStringLiteral("12 mois"));
}

// The wording is compared letter by letter, accents and punctuation included. After the message
// the focus goes to the text box where the help is about one; otherwise it stays on the button.
void TestResaleWindows::helpButtonsExplainTheirInput_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focusAfter");

    QTest::newRow("kilometres")
        << "cmdAide1"
        << "Kilométres parcourus:"
        << "C'est le nombre de kilomètre parcourus depuis la date de première mise en "
           "circulation jusqu'à la date de revente du véhicule."
        << "Text3";
    QTest::newRow("period")
        << "cmdAide2"
        << "Période d'utilisation:"
        << "C'est la période allant de la date de la première mise en circulation (mois, "
           "année), à la date de revente du véhicule (mois, année)."
        << "cmdAide2";
    QTest::newRow("guide value")
        << "cmdAide3"
        << "Valeur argus:"
        << "C'est le cours-moyen du prix de revente d'un véhicule, correspondant au mois "
           "moyen d'immatriculation dans une année modèle. Pour connaître ce cours-moyen "
           "consultez le journal 'L'argus de l'automobile et des locomotions'."
        << "Text1";
    QTest::newRow("vehicle type") << "cmdAide4"
                                  << "Type de véhicule:"
                                  << "C'est le type de moteur utilise, soit: moteur à essence, "
                                     "moteur à bicarburation GPL, moteur diesel."
                                  << "cmdAide4";
    QTest::newRow("fiscal power") << "cmdAide5"
                                  << "Puissance fiscale:"
                                  << "C'est la puissance du moteur estimée en chevaux."
                                  << "cmdAide5";
    // The 15% told here is the rate of the calculation, which takes 6 337,50 F off 42 250,00 F in
    // the worked example.
    QTest::newRow("buyer") << "cmdAide6"
                           << "Acheteur:"
                           << "Si le repreneur du véhicule est un professionnel du marché "
                              "automobile, il faut déduire 15% sur le prix de revente pour "
                              "charges et frais professionnels."
                           << "cmdAide6";
}

void TestResaleWindows::helpButtonsExplainTheirInput() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focusAfter);

    QVERIFY(openForm6());
    // The full example is entered first so that all frames, and with them all help buttons, are in
    // sight for the click.
    enterWorkedExample();
    // Only an active window has a focus widget, so without this step the focus checks could not
    // succeed.
    m_form6->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form6));
    // Puts the focus on a control that no row expects, so that the final check can pass only if
    // the click moved it.
    control<QWidget>("Check1")->setFocus();
    // Focus changes arrive through the event loop, so the check is repeated until it holds or time
    // runs out.
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>("Check1"));

    click(button);
    QCOMPARE(m_services->messages.size(), 1);
    const RecordedMessage& message = m_services->messages.first();
    QCOMPARE(message.title, title);
    QCOMPARE(message.text, text);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::None);
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(focusAfter));
}

// By default a push button outside a dialog reacts to the space bar only, so Return and Enter have
// to be given the same effect by the screen.
void TestResaleWindows::enterOnAFocusedHelpButtonPressesItAsSpaceDoes() {
    QVERIFY(openForm6());
    m_form6->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form6));
    auto* help = control<QPushButton>("cmdAide1");
    // Key_Return is the main key, Key_Enter the one on the number pad.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Set anew on each pass, because this button sends the focus to the kilometres box once
        // its message has been told.
        help->setFocus();
        QTRY_VERIFY(help->hasFocus());
        QTest::keyClick(help, key);
    }
    QCOMPARE(m_services->messages.size(), 3);
    // as_const keeps the loop from detaching the list, which would copy it.
    for (const RecordedMessage& message : std::as_const(m_services->messages))
        QCOMPARE(message.title, QStringLiteral("Kilométres parcourus:"));
}

void TestResaleWindows::informationDisablesTheScreenUntilItsWindowCloses_data() {
    QTest::addColumn<bool>("byQuitter");
    QTest::newRow("Quitter") << true;
    QTest::newRow("close box") << false;
}

void TestResaleWindows::informationDisablesTheScreenUntilItsWindowCloses() {
    QFETCH(bool, byQuitter);

    QVERIFY(openForm6());
    click("cmdInfo");
    // A guarded pointer, since closing the window deletes it and the end of the test waits for
    // that.
    QPointer<QWidget> form10 = Screens::find(QStringLiteral("Form10"));
    QVERIFY(form10);
    QVERIFY(QTest::qWaitForWindowExposed(form10));
    QCOMPARE(form10->windowTitle(), QStringLiteral("Calcul du prix de revente"));
    QCOMPARE(form10->size(), twips::size(5985, 7215));
    QVERIFY(!m_form6->isEnabled());
    // The transient parent ties the explanation to its screen for the window system. Native
    // windows are compared, which exist only once both have been shown.
    QCOMPARE(form10->windowHandle()->transientParent(), m_form6->windowHandle());
    // The cells are named by row and column, with headings in row 0 and column 0. Cell12 is thus
    // the first period and the second class, where the calculation also takes 0.45.
    auto* corner = form10->findChild<QLabel*>(QStringLiteral("Cell00"));
    QVERIFY(corner);
    QCOMPARE(corner->text(), QStringLiteral("Age/Cv"));
    QVERIFY(corner->font().bold());
    auto* lastRow = form10->findChild<QLabel*>(QStringLiteral("Cell50"));
    QVERIFY(lastRow);
    QCOMPARE(lastRow->text(), QStringLiteral("60 mois et >"));
    QVERIFY(!lastRow->font().bold());
    QCOMPARE(form10->findChild<QLabel*>(QStringLiteral("Cell12"))->text(),
             QStringLiteral("0,45 F"));
    // Every line is whole inside the window.
    for (const QLabel* label : form10->findChildren<QLabel*>()) {
        // Two checks are needed: a label can lie inside the window and still cut off a text wider
        // than itself.
        QVERIFY2(form10->rect().contains(label->geometry()), qPrintable(label->text()));
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                     label->contentsRect().width(),
                 qPrintable(label->text()));
    }

    // Under the explanation the screen takes no input, its close box included.
    QVERIFY(!m_form6->close());
    // close() returned false above, and the screen must really still be there.
    QVERIFY(m_form6->isVisible());

    // Both ways out have to enable the screen again, not just the button meant for it.
    if (byQuitter) {
        auto* quit = form10->findChild<QPushButton*>(QStringLiteral("cmdQuitter"));
        QVERIFY(quit);
        QCOMPARE(quit->text(), QStringLiteral("&Quitter"));
        QTest::mouseClick(quit, Qt::LeftButton);
    } else {
        QVERIFY(form10->close());
    }
    // The screen can be used again as soon as the close is done, whereas the window is deleted
    // later by the event loop, hence the waiting check after it.
    QVERIFY(m_form6->isEnabled());
    QTRY_VERIFY(form10.isNull());
    QCOMPARE(m_services->messages.size(), 0);
}

// Puts an executable with the calculator's name into a temporary directory and makes that
// directory the whole search path, so the test does not depend on what is installed.
void TestResaleWindows::calculetteStartsTheCalculator() {
    QTemporaryDir onPath;
    QFile program(onPath.filePath(QStringLiteral("mirandol")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    // Closing writes the buffered text out before the file is made executable. Without the execute
    // permission a path lookup would pass it over.
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", onPath.path().toLocal8Bit());

    QVERIFY(openForm6());
    click("cmdCalculette");
    click("cmdCalculette");
    // Put back before the comparisons, because a failing one leaves the test at once and later
    // tests would inherit the shortened path.
    qputenv("PATH", savedPath);

    // Each click starts the program once more; a calculator started earlier does not block the
    // next.
    QCOMPARE(m_services->startedPrograms.size(), 2);
    QCOMPARE(QFileInfo(m_services->startedPrograms.first()).fileName(), QStringLiteral("mirandol"));
    QCOMPARE(m_services->messages.size(), 0);
    QVERIFY(m_form6->isVisible());
}

void TestResaleWindows::sommaireAndCloseBoxLeadBackToTheMenu_data() {
    QTest::addColumn<bool>("bySommaire");
    QTest::newRow("Sommaire") << true;
    QTest::newRow("close box") << false;
}

void TestResaleWindows::sommaireAndCloseBoxLeadBackToTheMenu() {
    QFETCH(bool, bySommaire);

    QVERIFY(openForm6());
    // No menu may exist yet, otherwise finding one afterwards would not prove that leaving the
    // screen opened it.
    QVERIFY(Screens::find(QStringLiteral("Form1")) == nullptr);
    if (bySommaire)
        click("cmdSommaire");
    else
        QVERIFY(m_form6->close());

    QWidget* menu = Screens::find(QStringLiteral("Form1"));
    QVERIFY(menu);
    // The menu is checked at once, without waiting: it is already open when the click or the close
    // returns. Only the deletion of the old form needs the event loop.
    QVERIFY(menu->isVisible());
    QTRY_VERIFY(m_form6.isNull());
    QVERIFY(Screens::find(QStringLiteral("Form6")) == nullptr);
}

// The controls belong to the window and start blank again, while the working values stay in memory
// between visits. The test shows where the two meet.
void TestResaleWindows::secondVisitKeepsTheWorkingValuesWithBlankControls() {
    QVERIFY(openForm6());
    enterWorkedExample();
    QCOMPARE(label("Label21")->text(), QStringLiteral("42 250,00 F"));
    click("cmdSommaire");
    // The first form must be gone before the screen is opened again, so that the checks below look
    // at a new one.
    QTRY_VERIFY(m_form6.isNull());

    QVERIFY(openForm6());
    for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
        QVERIFY2(!isShown(frame), frame);
    QCOMPARE(control<QPlainTextEdit>("Text3")->toPlainText(), QString());
    QCOMPARE(control<QComboBox>("Combo1")->currentIndex(), -1);
    QVERIFY(!control<QComboBox>("Combo3")->isEnabled());
    QVERIFY(!control<QRadioButton>("Option1")->isChecked());
    QVERIFY(!control<QRadioButton>("Option5")->isChecked());
    QVERIFY(!control<QCheckBox>("Check1")->isChecked());
    QCOMPARE(label("Label9")->text(), QString());

    // The date flags of the first visit are still set, so the kilometres alone run the end step:
    // the resale date is enabled and the guide value revealed although the new date combos are
    // blank.
    QTest::keyClicks(control<QPlainTextEdit>("Text3"), "25000");
    QVERIFY(control<QComboBox>("Combo3")->isEnabled());
    QVERIFY(control<QComboBox>("Combo4")->isEnabled());
    QVERIFY(isShown("Frame2"));
    // With blank combos nothing is calculated, so no result appears and the later frames stay
    // hidden.
    QVERIFY(!isShown("Frame3"));
    QVERIFY(!isShown("Label21"));

    // Once the dates are chosen again the calculation is complete: fuel, power and the guide value
    // of 40000 come from the first visit, which gives the same 42 250,00 F.
    choose("Combo1", "03");
    choose("Combo2", "1995");
    choose("Combo3", "03");
    choose("Combo4", "1997");
    QCOMPARE(label("Label15")->text(), QStringLiteral("0,45 F"));
    QCOMPARE(label("Label21")->text(), QStringLiteral("42 250,00 F"));
    // The fuel name is written only when its button is clicked, so it stays blank even though the
    // kept fuel went into the price.
    QCOMPARE(label("Label9")->text(), QString());
    QCOMPARE(m_services->messages.size(), 0);
}

// These tests need a widget application. The .moc is included below because the Q_OBJECT class is
// defined in this source file.
BRESVANE_WIDGET_TEST_MAIN(TestResaleWindows)
#include "tst_resale_windows.moc"
