// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/DataControl.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "program/CalculatorLauncher.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"

#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace {

// Together with the list below this makes up the nine entries of the menu. Label7 and Label8 are
// in neither, since they are the caption and the text of the path line.
const QStringList kAlwaysEnabled = {"Label1", "Label4", "Label9", "Label10", "Label11", "Label6"};
// These follow the program values: disabled on a first menu, enabled as soon as a workbook is in
// use.
const QStringList kNeedAWorkbook = {"Label2", "Label3", "Label5"};

QLabel* entry(QWidget* menu, const QString& name) {
    return toolkit::control<QLabel>(menu, name);
}

// Moves the pointer over a point of a widget, as the window system reports it.
void hover(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    // Lets the enter and move events reach the widgets; without it a test could read the colours
    // before the menu has reacted.
    QCoreApplication::processEvents();
}

using testfiles::makeExecutable;

} // namespace

// The start-up window, the main menu, its hover highlighting and its navigation.
class TestShell : public ProgramWindowTest {
    Q_OBJECT
private slots:
    void aboutBoxShowsTheDescriptionJoinedBySautDeLigne();
    void okOnTheAboutBoxShowsTheMenu_data();
    void okOnTheAboutBoxShowsTheMenu();
    void closeRequestOnTheAboutBoxDoesWhatOkDoes();
    void firstMenuHasThreeEntriesDisabledAndAnEmptyPathLine();
    void menuLookIsRestoredFromTheWorkbookInUse();
    void menuIsCentredAndHasItsDesignSize();
    void controlsStandWhereTheyWereDesigned_data();
    void controlsStandWhereTheyWereDesigned();
    void menuAndAboutBoxUseTheirDesignFontsAndColours();
    void hoveringAnEntryTurnsItWhite();
    void backgroundAndFramesResetTheColoursButNotFrame5();
    void disabledEntriesTakeNoHighlighting();
    void menuUnderTheAboutBoxIgnoresThePointer();
    void informationsDisablesTheMenuUntilOk();
    void quitterEndsTheProgramAtOnce();
    void menuUnderTheAboutBoxIgnoresACloseRequest();
    void pathLineShowsAPathAsPlainText();
    void entriesShowTheirScreenThenUnloadTheMenu_data();
    void entriesShowTheirScreenThenUnloadTheMenu();
    void everyScreenIsRegisteredUnderItsName();
    void calculatorIsLookedForBesideTheProgramThenOnThePath();
    void calculatorThatCannotStartIsReported();
    void eachCalculatorClickStartsOneMoreAndTheMenuStaysUsable();

private:
    Form1* showMenu();
};

// Goes through Screens::show, so the menu is known to Screens::find and can be unloaded by the
// navigation. The pointer is good until an entry leads to another screen.
Form1* TestShell::showMenu() {
    auto* menu = qobject_cast<Form1*>(Screens::show("Form1"));
    // Ends the whole test program: without a window on the display the pointer tests that follow
    // would have nothing to work on.
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("menu not exposed");
    return menu;
}

// Builds the window without showing it; text, size, picture and flags have to be settled by the
// constructor alone.
void TestShell::aboutBoxShowsTheDescriptionJoinedBySautDeLigne() {
    Form7 about;
    QCOMPARE(SautDeLigne, QString("\r\n"));
    // The odd spacing belongs to the expected text: the comparison is exact, so spaces and the
    // \r\n pairs count.
    const QString expected = "'Bresvane' est un logiciel qui vous permettra\r\n"
                             "de calculer le prix de revente d'un véhicule\r\n"
                             "d ' après  son   âge , sa   puissance ,  les\r\n"
                             " kilomètres parcourus...\r\n\r\n"
                             "Vous pourrez également calculer le prix de\r\n"
                             "revient au kilomètre, l'amortissement, le coût\r\n"
                             "annuel, la consommation...";
    QCOMPARE(about.findChild<QLabel*>("Label2")->text(), expected);
    auto* ok = about.findChild<QPushButton*>("cmdOk");
    QCOMPARE(ok->text(), QString("&Ok"));
    QVERIFY(ok->isDefault());
    // Sizes are given in twips, 1/1440 inch. At 96 dots per inch 15 twips make a pixel, so 4575 by
    // 5925 comes to 305 by 395.
    QCOMPARE(about.size(), twips::size(4575, 5925));
    QVERIFY(about.findChild<PictureBox*>("Image1")->hasPicture());
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about.windowType(), Qt::Tool); // not shown in the taskbar
}

void TestShell::okOnTheAboutBoxShowsTheMenu_data() {
    QTest::addColumn<int>("key"); // 0: a click on "&Ok"
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("click") << 0 << Qt::KeyboardModifiers();
    QTest::newRow("Enter, the default button") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("access key Alt+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::AltModifier);
}

// Runs the start-up path, where no menu exists yet and leaving the about box has to create one.
void TestShell::okOnTheAboutBoxShowsTheMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget* about = Screens::show("Form7");
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The centre is worked out in twips and converted to pixels last; centring a size already in
    // pixels could round differently.
    QCOMPARE(
        about->pos(), twips::point(0, 0) + [&] {
            const QPoint centred = centredPosition(screenSizeInTwips(), QSize(4575, 5925));
            return twips::point(centred.x(), centred.y());
        }());
    QTest::keyClick(about, Qt::Key_Escape); // "&Ok" is the only way out
    QCOMPARE(Screens::find("Form7"), about);
    QCOMPARE(Screens::find("Form1"), nullptr);
    if (key == 0)
        QTest::mouseClick(about->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    else
        QTest::keyClick(about->windowHandle(), Qt::Key(key), modifiers); // through the shortcuts
    // An access key presses the button the way a click would be seen, a moment later.
    QTRY_VERIFY(Screens::find("Form1") != nullptr);
    // Screens is asked again for the menu, which has to be visible and usable by the time it can
    // be found, with the about box gone from the register.
    QWidget* menu = Screens::find("Form1");
    QVERIFY(menu->isVisible());
    QVERIFY(menu->isEnabled());
    QCOMPARE(Screens::find("Form7"), nullptr);
}

// Unlike the access key, a close request is handled on the spot, so the menu is checked without
// waiting.
void TestShell::closeRequestOnTheAboutBoxDoesWhatOkDoes() {
    QWidget* about = Screens::show("Form7");
    about->close(); // the window manager's close box
    QVERIFY(Screens::find("Form1") != nullptr);
    QCOMPARE(Screens::find("Form7"), nullptr);
}

// Relies on the program values saying that no workbook is in use when the menu is built.
void TestShell::firstMenuHasThreeEntriesDisabledAndAnEmptyPathLine() {
    Form1* menu = showMenu();
    for (const QString& name : kAlwaysEnabled)
        QVERIFY2(entry(menu, name)->isEnabled(), qPrintable(name));
    for (const QString& name : kNeedAWorkbook)
        QVERIFY2(!entry(menu, name)->isEnabled(), qPrintable(name));
    QCOMPARE(entry(menu, "Label8")->text(), QString());
    QCOMPARE(entry(menu, "Label7")->text(), QString("Fichier en cours :"));
    // Label1 alone is compared with the dark red here. That is a starting colour: once the pointer
    // has crossed the background it becomes dark brown like the rest.
    QCOMPARE(Form1::entryColour(entry(menu, "Label1")), designlook::kDarkRed);
    QCOMPARE(Form1::entryColour(entry(menu, "Label4")), Form1::kDarkBrown);
    // Runs parallel to the list of names below, in the order of the captions and not of the label
    // numbers: index 5, "Calcul prix de revente", belongs to Label9. An entry added to one list
    // needs its counterpart at the same place in the other.
    const QStringList captions = {"Ouvrir un fichier",  "Nouveau fichier", "Enregistrer sous",
                                  "Saisie des données", "Récapitulatif",   "Calcul prix de revente",
                                  "Calculette Euro",    "Informations",    "Quitter"};
    const QStringList names = {"Label1", "Label4",  "Label2",  "Label3", "Label5",
                               "Label9", "Label10", "Label11", "Label6"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(entry(menu, names[i])->text(), captions[i]);
}

// The values are set before the menu is built, since that is when it reads them. The test creates
// no file at this path: the look comes from the two values, not from an opened workbook.
void TestShell::menuLookIsRestoredFromTheWorkbookInUse() {
    FichierOuvert = "1";
    FichierEnCours = "/home/user/peugeot.xls";
    Form1* menu = showMenu();
    for (const QString& name : kAlwaysEnabled + kNeedAWorkbook)
        QVERIFY2(entry(menu, name)->isEnabled(), qPrintable(name));
    QCOMPARE(entry(menu, "Label8")->text(), FichierEnCours);
}

void TestShell::menuIsCentredAndHasItsDesignSize() {
    Form1* menu = showMenu();
    // At 96 dots per inch this makes 270 by 438 pixels.
    QCOMPARE(menu->size(), twips::size(4050, 6570));
    QVERIFY(menu->findChild<PictureBox*>("Image1")->hasPicture());
    const QPoint centred = centredPosition(screenSizeInTwips(), QSize(4050, 6570));
    QCOMPARE(menu->pos(), twips::point(centred.x(), centred.y()));
    // No caption, no control box, no minimise or maximise button.
    QVERIFY(menu->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!menu->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(!menu->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
}

// One row per control: window, object name, name of the direct parent, and rectangle relative to
// that parent. Label5, for example, has top 780 inside Frame5, whose own top is 2820 in the
// window.
void TestShell::controlsStandWhereTheyWereDesigned_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twipsRect"); // a width of 0: sized to its caption
    // For labels that take their size from their caption: the zero width tells the test to compare
    // the position and leave the size alone.
    const auto at = [](int left, int top) { return QRect(left, top, 0, 0); };
    const QList<std::tuple<const char*, const char*, QRect>> menu = {
        {"Image1", "Form1", QRect(480, 120, 3330, 510)},
        {"Frame2", "Form1", QRect(120, 720, 3795, 2115)},
        {"Frame5", "Form1", QRect(120, 2820, 3795, 1215)},
        {"Frame1", "Form1", QRect(120, 4080, 3795, 1215)},
        {"Frame3", "Form1", QRect(120, 5280, 3795, 1155)},
        {"Label1", "Frame2", at(900, 420)},
        {"Label4", "Frame2", at(900, 840)},
        {"Label2", "Frame2", at(900, 1260)},
        {"Label7", "Frame2", at(120, 1620)},
        {"Label8", "Frame2", QRect(60, 1800, 3675, 195)},
        {"Label3", "Frame5", at(900, 360)},
        {"Label5", "Frame5", at(900, 780)},
        {"Label9", "Frame1", at(900, 360)},
        {"Label10", "Frame1", at(900, 780)},
        {"Label11", "Frame3", at(900, 300)},
        {"Label6", "Frame3", at(900, 720)},
    };
    // Gives each row a name such as "Form1 Label5", which tells the two windows apart, as both
    // have an Image1, a Frame1 and a Label2.
    for (const auto& [name, container, rect] : menu)
        QTest::addRow("Form1 %s", name) << "Form1" << name << container << rect;
    const QList<std::tuple<const char*, const char*, QRect>> about = {
        {"Frame1", "Form7", QRect(60, 0, 4455, 5835)},
        {"Image1", "Frame1", QRect(1200, 420, 1965, 420)},
        {"Label2", "Frame1", QRect(180, 1560, 3975, 3135)},
        {"cmdOk", "Form7", QRect(3240, 5040, 1035, 375)},
    };
    for (const auto& [name, container, rect] : about)
        QTest::addRow("Form7 %s", name) << "Form7" << name << container << rect;
}

void TestShell::controlsStandWhereTheyWereDesigned() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twipsRect);
    QWidget* shown = Screens::show(window);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QWidget* control = nullptr;
    // findChildren searches the whole tree below the window, so the direct parent is compared as
    // well: a control of the right name in the wrong frame is not accepted.
    for (QWidget* child : shown->findChildren<QWidget*>(name)) {
        if (child->parentWidget()->objectName() == container)
            control = child;
    }
    QVERIFY2(control != nullptr, qPrintable(name + " in " + container));
    // pos() is relative to the parent widget, just like the rectangles in the table.
    QCOMPARE(control->pos(), twips::point(twipsRect.x(), twipsRect.y()));
    if (twipsRect.width() > 0)
        QCOMPARE(control->size(), twips::size(twipsRect.width(), twipsRect.height()));
}

// Checks what was asked for (font and palette) and also what results from it: the font family
// actually found and a pixel of the drawn window.
void TestShell::menuAndAboutBoxUseTheirDesignFontsAndColours() {
    Form1* menu = showMenu();
    // A failing QCOMPARE in here leaves the lambda only. The failure is recorded, but the test
    // goes on with the next widget.
    const auto checkFont = [](QWidget* widget, double points, bool bold, bool italic) {
        const QFont font = widget->font();
        // The requested family is the first in the list; QFontInfo further down gives the family
        // the system really uses, so the test depends on the fonts installed.
        QCOMPARE(font.families().value(0), QString("MS Sans Serif"));
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        // Without "MS Sans Serif", the sans-serif of the same widths stands in.
        QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    };
    for (const QString& name : kAlwaysEnabled + kNeedAWorkbook)
        checkFont(entry(menu, name), 9.75, true, true);
    for (const QString name : {"Frame2", "Frame5", "Frame1", "Frame3"}) {
        auto* frame = menu->findChild<QGroupBox*>(name);
        checkFont(frame, 9.75, true, true);
        // The colour group is named because a palette keeps separate colours for active, inactive
        // and disabled widgets.
        QCOMPARE(frame->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(menu->findChild<QGroupBox*>("Frame2")->title(), QString("Fichier"));
    QCOMPARE(menu->findChild<QGroupBox*>("Frame5")->title(), QString("Calcul du prix de revient"));
    QCOMPARE(menu->findChild<QGroupBox*>("Frame1")->title(), QString("Calcul du prix de revente"));
    QCOMPARE(menu->findChild<QGroupBox*>("Frame3")->title(), QString());
    // The caption of the path line is smaller than the entries and italic without being bold.
    checkFont(entry(menu, "Label7"), 8.25, false, true);
    for (const QString name : {"Label7", "Label8"})
        QCOMPARE(entry(menu, name)->palette().color(QPalette::Active, QPalette::WindowText),
                 QColor(Qt::black));
    QCOMPARE(menu->palette().color(QPalette::Window), QColor(192, 192, 192));
    // Looks at a drawn pixel, as the palette alone does not prove that the background is painted
    // with it. The point lies in the bottom left corner, outside the frames: the lowest one ends
    // at 5280 + 1155 = 6435 of 6570 twips, and they start at 120 twips from the left.
    const QImage image = menu->grab().toImage();
    QCOMPARE(image.pixelColor(2, image.height() - 2), QColor(192, 192, 192));

    QWidget* about = Screens::show("Form7");
    checkFont(about->findChild<QLabel*>("Label2"), 9.75, false, false);
    QCOMPARE(about->palette().color(QPalette::Window), QColor(192, 192, 192));
}

// Leaving an entry resets nothing; that is the task of the background and of certain frames.
// hover() jumps from one label to the other without touching a frame between them, so both end up
// white.
void TestShell::hoveringAnEntryTurnsItWhite() {
    Form1* menu = showMenu();
    QLabel* open = entry(menu, "Label1");
    QLabel* quit = entry(menu, "Label6");
    hover(open, open->rect().center());
    QCOMPARE(Form1::entryColour(open), Form1::kHighlight);
    QCOMPARE(Form1::entryColour(quit), Form1::kDarkBrown);
    // Straight from one entry onto another: the first stays white.
    hover(quit, quit->rect().center());
    QCOMPARE(Form1::entryColour(quit), Form1::kHighlight);
    QCOMPARE(Form1::entryColour(open), Form1::kHighlight);
}

// Lights up two entries and crosses Frame5, which must change nothing, then goes through the four
// surfaces that do reset the colours.
void TestShell::backgroundAndFramesResetTheColoursButNotFrame5() {
    Form1* menu = showMenu();
    QLabel* open = entry(menu, "Label1");
    QLabel* about = entry(menu, "Label11");
    auto* frame5 = menu->findChild<QGroupBox*>("Frame5");
    hover(open, open->rect().center());
    hover(about, about->rect().center());
    // A point near the lower left corner of the frame, away from its labels, which start 900 twips
    // from the left.
    hover(frame5, QPoint(5, frame5->height() - 5));
    QCOMPARE(Form1::entryColour(open), Form1::kHighlight);
    QCOMPARE(Form1::entryColour(about), Form1::kHighlight);

    for (const QString area : {"Frame2", "Frame1", "Frame3", "Form1"}) {
        // Lights an entry again in each round; otherwise every round after the first would find
        // the colours already reset and prove nothing.
        hover(open, open->rect().center());
        // The menu is not a QGroupBox, so the two branches need the common type QWidget*.
        QWidget* widget =
            area == "Form1" ? static_cast<QWidget*>(menu) : menu->findChild<QGroupBox*>(area);
        // Five pixels from the bottom also clears the path line in Frame2: at 96 dots per inch
        // Label8 ends at (1800 + 195) / 15 = 133, while the frame is 141 high and the pointer goes
        // to 136.
        hover(widget, QPoint(5, widget->height() - 5));
        // All nine entries are checked, not just the one that was lit, so Label1 has lost its dark
        // red as well.
        for (const QString& name : kAlwaysEnabled + kNeedAWorkbook)
            QCOMPARE(Form1::entryColour(entry(menu, name)), Form1::kDarkBrown);
    }
}

// No workbook is in use here, so Label2 is disabled and must keep its colour under the pointer.
void TestShell::disabledEntriesTakeNoHighlighting() {
    Form1* menu = showMenu();
    QLabel* save = entry(menu, "Label2");
    hover(save, save->rect().center());
    QCOMPARE(Form1::entryColour(save), Form1::kDarkBrown);
}

// The entry is lit before the click, because the click disables the menu and no colour can change
// afterwards.
void TestShell::menuUnderTheAboutBoxIgnoresThePointer() {
    Form1* menu = showMenu();
    QLabel* about = entry(menu, "Label11");
    QLabel* quit = entry(menu, "Label6");
    hover(about, about->rect().center());
    QTest::mouseClick(about, Qt::LeftButton);
    QVERIFY(!menu->isEnabled());
    // "Informations" stays white, and nothing else lights up, while the about box is open.
    hover(menu, QPoint(3, 3));
    // On an enabled menu the background and Frame3 would both turn Label11 dark brown again; that
    // it is still white afterwards shows that the movements were ignored.
    hover(menu->findChild<QGroupBox*>("Frame3"), QPoint(5, 5));
    hover(quit, quit->rect().center());
    QCOMPARE(Form1::entryColour(about), Form1::kHighlight);
    QCOMPARE(Form1::entryColour(quit), Form1::kDarkBrown);
}

void TestShell::informationsDisablesTheMenuUntilOk() {
    Form1* menu = showMenu();
    QTest::mouseClick(entry(menu, "Label11"), Qt::LeftButton);
    QWidget* about = Screens::find("Form7");
    QVERIFY(about != nullptr);
    QVERIFY(about->isVisible());
    QVERIFY(!menu->isEnabled());
    // A click on the menu meanwhile does nothing.
    QTest::mouseClick(entry(menu, "Label6"), Qt::LeftButton);
    // The click went to "Quitter", which on an enabled menu would have raised the count to 1.
    QCOMPARE(m_services->endRequests, 0);

    QTest::mouseClick(about->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    QCOMPARE(Screens::find("Form7"), nullptr);
    // The same object as before, not a new menu: here the about box gives the existing one back,
    // whereas at start-up it creates it.
    QCOMPARE(Screens::find("Form1"), menu);
    QVERIFY(menu->isEnabled());
}

void TestShell::quitterEndsTheProgramAtOnce() {
    // Sets a workbook in use to show that quitting asks nothing even then.
    FichierOuvert = "1";
    FichierEnCours = "/tmp/x.xls";
    Form1* menu = showMenu();
    QTest::mouseClick(entry(menu, "Label6"), Qt::LeftButton);
    // The test's services count the request instead of ending the process, which is why the menu
    // can be used again below.
    QCOMPARE(m_services->endRequests, 1);
    QVERIFY(m_services->messages.isEmpty());

    // The window manager's close box does the same.
    menu->windowHandle()->close();
    QCOMPARE(m_services->endRequests, 2);
    // The close request is turned into a request to end the program; the window does not close by
    // itself.
    QVERIFY(menu->isVisible());
}

// The counterpart of the test above: with the about box open, the same close request has to be
// swallowed without being counted.
void TestShell::menuUnderTheAboutBoxIgnoresACloseRequest() {
    Form1* menu = showMenu();
    QTest::mouseClick(entry(menu, "Label11"), Qt::LeftButton);
    QVERIFY(!menu->isEnabled());
    // Sent to the window handle, the way a request from the window system arrives, and not as a
    // call of the widget's close().
    menu->windowHandle()->close(); // the window manager's close box
    QCOMPARE(m_services->endRequests, 0);
    QVERIFY(menu->isVisible());
    QVERIFY(Screens::find("Form7") != nullptr);
}

void TestShell::pathLineShowsAPathAsPlainText() {
    // A folder name that reads as markup, and a tag that would have the label load a file.
    FichierOuvert = "1";
    FichierEnCours = "/home/user/<i>dossier/<img src=\"/etc/passwd\">.xls";
    // Checks the test's own example: a label left on automatic format shows as rich text whatever
    // this function accepts, so a path it rejected would prove nothing.
    QVERIFY(Qt::mightBeRichText(FichierEnCours));
    Form1* menu = showMenu();
    QLabel* path = entry(menu, "Label8");
    QCOMPARE(path->text(), FichierEnCours);
    // text() returns the string as it was set in either format, so this is the line that proves
    // the markup is not interpreted.
    QCOMPARE(path->textFormat(), Qt::PlainText);
}

// The first two entries are enabled only with a workbook in use, the third at any time; the test
// opens a workbook for all three rows.
void TestShell::entriesShowTheirScreenThenUnloadTheMenu_data() {
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("screenName");
    QTest::newRow("Saisie des données") << "Label3" << screen::Form2;
    QTest::newRow("Récapitulatif") << "Label5" << screen::Form4;
    QTest::newRow("Calcul prix de revente") << "Label9" << screen::Form6;
}

// Checks the order of a change of screen: the menu lets go of the workbook, the next screen is
// created while the menu still exists, and the menu is unloaded after that.
void TestShell::entriesShowTheirScreenThenUnloadTheMenu() {
    QFETCH(QString, entryName);
    QFETCH(QString, screenName);
    QTemporaryDir folder;
    const QString path = folder.filePath("vehicule.xls");
    QVERIFY(QFile::copy(testfiles::fixture("vehicule-rempli_libreoffice_biff5.xls"), path));
    // Both flags start with the opposite of what is expected, so the test fails if the factory is
    // not called.
    bool menuWasThere = false;
    bool menuHeldTheWorkbook = true;
    // Replaces the real screen by an empty window and notes the state of the menu at the moment of
    // creation. The name is captured by value, the flags by reference.
    Screens::registerScreen(screenName, [&, screenName] {
        QWidget* menu = Screens::find("Form1");
        menuWasThere = menu != nullptr;
        menuHeldTheWorkbook = menu != nullptr && menu->findChild<DataControl*>("Data1")->isOpen();
        auto* screen = new QWidget;
        screen->setObjectName(screenName);
        return screen;
    });
    Form1* menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    QTest::mouseClick(entry(menu, "Label1"), Qt::LeftButton); // "Ouvrir un fichier"
    QTRY_VERIFY(menu->findChild<DataControl*>("Data1")->isOpen());
    // The plain pointer may dangle after the next click; the QPointer can still be asked.
    QPointer<Form1> watched = menu;
    QTest::mouseClick(entry(menu, entryName), Qt::LeftButton);
    // No waiting here: the factory has run by the time the click returns.
    QVERIFY(menuWasThere);
    QVERIFY(!menuHeldTheWorkbook); // let go before the next screen binds it
    QVERIFY(Screens::find(screenName) != nullptr);
    // The menu leaves the register at once, while its destruction may come later; hence the plain
    // comparison here and the wait on the next line.
    QCOMPARE(Screens::find("Form1"), nullptr);
    QTRY_VERIFY(watched.isNull()); // unloaded: the next visit builds it afresh
    QCOMPARE(m_services->endRequests, 0);
    QVERIFY(m_services->messages.isEmpty());
}

// Creates the windows without showing them and compares their object names with the names they are
// registered under.
void TestShell::everyScreenIsRegisteredUnderItsName() {
    // A screen left out of the registry ends this test with its name.
    for (const QString& name : {screen::Form1, screen::Form2, screen::Form3, screen::Form4,
                                screen::Form5, screen::Form6, screen::Form7}) {
        // The caller owns what create() returns, so each window is destroyed before the next one
        // is made.
        std::unique_ptr<QWidget> window(Screens::create(name));
        QCOMPARE(window->objectName(), name);
    }
}

// The first start finds the calculator on the search path only. The second has both and must take
// the one beside the program, which shows that this folder comes first.
void TestShell::calculatorIsLookedForBesideTheProgramThenOnThePath() {
    QTemporaryDir besides, onPath;
    makeExecutable(onPath.filePath("mirandol"));
    QVERIFY(startCalculator(ProgramLocator(besides.path(), onPath.path())));
    makeExecutable(besides.filePath("mirandol"));
    QVERIFY(startCalculator(ProgramLocator(besides.path(), onPath.path())));
    // The fake services record full paths in the order of the starts, so the list tells which of
    // the two files was chosen each time.
    QCOMPARE(m_services->startedPrograms,
             QStringList({onPath.filePath("mirandol"), besides.filePath("mirandol")}));
    QVERIFY(m_services->messages.isEmpty());
}

// Two different failures lead to the same message: first no calculator is found, then one is found
// but its start fails.
void TestShell::calculatorThatCannotStartIsReported() {
    QTemporaryDir empty, besides;
    QVERIFY(!startCalculator(ProgramLocator(empty.path(), QString())));
    makeExecutable(besides.filePath("mirandol"));
    // From here on the services report a failure for every start, although the file is there and
    // executable.
    m_services->startSucceeds = false;
    QVERIFY(!startCalculator(ProgramLocator(besides.path(), QString())));
    QCOMPARE(m_services->messages.size(), 2);
    // as_const keeps the range-for from detaching the Qt container, which would copy it.
    for (const RecordedMessage& message : std::as_const(m_services->messages)) {
        QCOMPARE(message.text, QString("Impossible de lancer la calculette."));
        QCOMPARE(message.title, QString("ATTENTION"));
        QCOMPARE(message.buttons, MessageButtons::Ok);
        QCOMPARE(message.icon, MessageIcon::None);
    }
}

void TestShell::eachCalculatorClickStartsOneMoreAndTheMenuStaysUsable() {
    Form1* menu = showMenu();
    QLabel* calculator = entry(menu, "Label10");
    QTest::mouseClick(calculator, Qt::LeftButton);
    QTest::mouseClick(calculator, Qt::LeftButton);
    // The calculator may or may not stand beside this test: each click is one more attempt.
    const QString calculatorPath = ProgramLocator::forThisProcess().locate("mirandol");
    if (calculatorPath.isEmpty()) {
        // Two clicks, two messages: the first failure does not disable the entry.
        QCOMPARE(m_services->messageTexts(),
                 QStringList(2, QString("Impossible de lancer la calculette.")));
        QVERIFY(m_services->startedPrograms.isEmpty());
    } else {
        QCOMPARE(m_services->startedPrograms, QStringList(2, calculatorPath));
        QVERIFY(m_services->messages.isEmpty());
    }
    // The calculator is a separate program: the same menu object stays in place and remains
    // enabled.
    QCOMPARE(Screens::find("Form1"), menu);
    QVERIFY(menu->isEnabled());
}

BRESVANE_WIDGET_TEST_MAIN(TestShell)
#include "tst_shell.moc"
