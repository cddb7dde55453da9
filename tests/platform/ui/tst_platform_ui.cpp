// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Screens.h"
#include "platform/ui/TerminationSignals.h"
#include "platform/ui/Twips.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <csignal>

using testfiles::makeExecutable;

// Centring, finding a program to start, and screens that replace one another.
class TestPlatformUi : public QObject {
    Q_OBJECT
private slots:
    void centredPositionHalvesTheDifference_data();
    void centredPositionHalvesTheDifference();
    void centrerFenetreCentresOnThePrimaryScreen();
    void locatorLooksBesideTheProgramThenOnThePath();
    void locatorNeverLooksInTheWorkingDirectory();
    void screensAreBuiltAfreshOnEveryVisit();
    void terminationSignalEndsTheProgramFromItsEventLoop();
    void fakeServicesRecordMessagesAndAnswerFromTheQueue();
    void printingAWindowPrintsItsWholeClientArea();
    void numericFilterLooksAtTheLastCharacterOnly_data();
    void numericFilterLooksAtTheLastCharacterOnly();
    void numericFilterLeavesABoxWhoseWindowClosedDuringItsMessage();
    void designLookNamesSizesColoursAndDeletesOnClose();
    void designColoursEveryRoleInEveryGroup_data();
    void designColoursEveryRoleInEveryGroup();
    void controlTakesItsDesignFontAndColoursWhereItsKindDrawsThem_data();
    void controlTakesItsDesignFontAndColoursWhereItsKindDrawsThem();
    void lineStandsBetweenTheEndsOfItsDesign();
    void pictureShowsTheImageOfItsDesign();
    void frameCaptionStandsWhereItsDesignAlignsIt();
    void windowOpenedOverItsCallerEnablesItWhicheverWayItGoes_data();
    void windowOpenedOverItsCallerEnablesItWhicheverWayItGoes();
    void enterPressesTheFocusedButtonElseTheDefaultOne_data();
    void enterPressesTheFocusedButtonElseTheDefaultOne();
    void heldKeyOnALabelButtonClicksOnce_data();
    void heldKeyOnALabelButtonClicksOnce();
    void pressActionOnALabelButtonClicksOnlyWhileItIsEnabled_data();
    void pressActionOnALabelButtonClicksOnlyWhileItIsEnabled();
};

// Sizes are in twips, and each coordinate is half the difference: (12000 - 4050) / 2 = 3975 and
// (9000 - 6570) / 2 = 1215.
void TestPlatformUi::centredPositionHalvesTheDifference_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("menu on 800x600")
        << QSize(12000, 9000) << QSize(4050, 6570) << QPoint(3975, 1215);
    // A window larger than the screen gets a negative position, (4000 - 7650) / 2 = -1825, so it
    // overhangs equally on both sides; the position is not held at 0.
    QTest::newRow("larger than the screen")
        << QSize(4000, 3000) << QSize(7650, 6660) << QPoint(-1825, -1830);
}

void TestPlatformUi::centredPositionHalvesTheDifference() {
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(centredPosition(screen, window), expected);
}

// Expects the arithmetic to be done in twips and turned into pixels last, at 15 twips to the
// pixel. On a screen of 800 by 600 that gives 3975 / 15 = 265 and 1215 / 15 = 81.
void TestPlatformUi::centrerFenetreCentresOnThePrimaryScreen() {
    QWidget window;
    window.setFixedSize(twips::size(4050, 6570));
    CentrerFenetre(&window);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window.pos(),
             QPoint((screen.width() * 15 - 4050) / 2 / 15, (screen.height() * 15 - 6570) / 2 / 15));
    QCOMPARE(screenSizeInTwips(), screen * 15);
}

void TestPlatformUi::locatorLooksBesideTheProgramThenOnThePath() {
    QTemporaryDir besides, onPath;
    makeExecutable(onPath.filePath("mirandol"));
    // The first PATH entry does not exist and must be passed over without ending the search.
    const ProgramLocator locator(besides.path(), "/nonexistent:" + onPath.path());
    QCOMPARE(locator.locate("mirandol"), onPath.filePath("mirandol"));
    // The same locator is asked again after a second copy appears beside the program. It must look
    // at the disk on each call, since a remembered answer would still give the one on the path.
    makeExecutable(besides.filePath("mirandol"));
    QCOMPARE(locator.locate("mirandol"), besides.filePath("mirandol"));
    QCOMPARE(locator.locate("absent"), QString());

    // A file of the right name without permission to execute does not count as a program.
    QFile notExecutable(onPath.filePath("plain"));
    QVERIFY(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    QCOMPARE(locator.locate("plain"), QString());
}

void TestPlatformUi::locatorNeverLooksInTheWorkingDirectory() {
    QTemporaryDir working, besides;
    makeExecutable(working.filePath("mirandol"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    // Relative and empty entries of PATH would mean the working directory: they are skipped.
    const ProgramLocator locator(besides.path(), ".::bin");
    const QString found = locator.locate("mirandol");
    // The working directory belongs to the whole process. It is put back before the comparison,
    // because a failed QCOMPARE returns at once and would leave later tests in a temporary folder
    // that is being deleted.
    QDir::setCurrent(previous);
    QCOMPARE(found, QString());
}

void TestPlatformUi::screensAreBuiltAfreshOnEveryVisit() {
    int built = 0;
    // The factory counts its calls through a reference to a local variable, so it must not be
    // called after this function has returned.
    Screens::registerScreen("FormTest", [&built] {
        auto* window = new QWidget;
        window->setObjectName("FormTest");
        window->setAttribute(Qt::WA_DeleteOnClose);
        ++built;
        return window;
    });
    QWidget* first = Screens::show("FormTest");
    QCOMPARE(built, 1);
    QCOMPARE(Screens::show("FormTest"), first); // loaded already: only brought to the front
    QCOMPARE(built, 1);
    // With WA_DeleteOnClose, close() only schedules the deletion. The QPointer turns null when
    // that happens, which lets the test watch for it without touching a dead window.
    QPointer<QWidget> closed = first;
    first->close();
    QCOMPARE(Screens::find("FormTest"), nullptr); // closing unloads, even before deletion
    QWidget* second = Screens::show("FormTest");
    QCOMPARE(built, 2);
    QVERIFY(second != nullptr);
    // The event loop runs here and deletes the first window while the second is already up, under
    // the same name.
    QTRY_VERIFY(closed.isNull());
    second->close();
    Screens::clear();
}

void TestPlatformUi::terminationSignalEndsTheProgramFromItsEventLoop() {
    // The counter is static because nothing here removes the handlers: the callback can still run
    // after this function returns, when a local variable would be gone.
    static int ends = 0;
    endOnTerminationSignals([] { ++ends; });
    // Without the handlers, the first of these ends the test program.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        // raise() returns only after the handler has run, so the check that follows really sees
        // the state left by all three handlers.
        QCOMPARE(::raise(signalNumber), 0);
    }
    QCOMPARE(ends, 0); // nothing runs inside the signal handler
    // At least one, not exactly three: signals that arrive before the event loop turns may be
    // answered together.
    QTRY_VERIFY(ends >= 1);
}

// Making the FakeServices object is enough for Services::instance() to reach it. The queued No
// answers the question, and the later notice is recorded without any answer queued for it.
void TestPlatformUi::fakeServicesRecordMessagesAndAnswerFromTheQueue() {
    FakeServices services;
    services.answers.enqueue(MessageAnswer::No);
    QCOMPARE(Services::instance().showMessage("Sûr ?", "Titre", MessageButtons::YesNoCancel,
                                              MessageIcon::Question),
             MessageAnswer::No);
    Services::tell("Erreur de date.", "ATTENTION");
    QCOMPARE(services.messages.size(), 2);
    QCOMPARE(services.messages[1].text, QString("Erreur de date."));
    QCOMPARE(services.messages[1].title, QString("ATTENTION"));
    // tell() passes only a text and a title; the absence of an icon and the single Ok button come
    // from its own choice.
    QCOMPARE(services.messages[1].icon, MessageIcon::None);
    QCOMPARE(services.messages[1].buttons, MessageButtons::Ok);
}

void TestPlatformUi::printingAWindowPrintsItsWholeClientArea() {
    FakeServices services;
    QWidget window;
    window.setFixedSize(twips::size(4050, 3000));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The window is never shown, so printing must render it without help from the screen.
    QVERIFY(Services::printWindow(&window));
    QCOMPARE(services.printedImages.size(), 1);
    const QImage& printed = services.printedImages.first();
    // The image is measured in device pixels and the window in logical ones. At a ratio of 2, a
    // window of 270 by 200 prints as 540 by 400, and the division brings both to the same measure.
    QCOMPARE(printed.size() / printed.devicePixelRatio(), window.size());
    QCOMPARE(printed.pixelColor(5, 5), QColor(192, 192, 192));

    services.printAccepted = false; // the user cancels the print dialog
    QVERIFY(!Services::printWindow(&window));
    // The count stays at 1 because the refused print must not be recorded.
    QCOMPARE(services.printedImages.size(), 1);
}

void TestPlatformUi::numericFilterLooksAtTheLastCharacterOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("digitsAndComma");
    // An empty text passes both filters, so a box can be cleared without a message.
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("digit") << "1998" << true << true;
    QTest::newRow("comma") << "12," << false << true;
    QTest::newRow("full stop") << "12." << false << false;
    QTest::newRow("minus") << "-" << false << false;
    QTest::newRow("letter at the end") << "12a" << false << false;
    // What stands before the last character is not judged, so "1a2" passes as it ends in a digit.
    // The filters therefore do not prove that the whole text is a number.
    QTest::newRow("letter in the middle") << "1a2" << true << true;
    QTest::newRow("two commas") << "1,2,3" << true << true;
    QTest::newRow("space") << "12 " << false << false;
}

void TestPlatformUi::numericFilterLooksAtTheLastCharacterOnly() {
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QFETCH(bool, digitsAndComma);
    QCOMPARE(passesNumericFilter(text, NumericFilter::Digits), digits);
    QCOMPARE(passesNumericFilter(text, NumericFilter::DigitsAndComma), digitsAndComma);
}

void TestPlatformUi::numericFilterLeavesABoxWhoseWindowClosedDuringItsMessage() {
    FakeServices services;
    // The box is a child of the window and dies with it, so filterNumericEntry must find out after
    // its message whether the box still exists before it touches it.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QLineEdit(window);
    box->setText("12a");
    // The user closes the window while the message is up: from the message's event loop, the
    // window goes before the message returns.
    services.onMessage = [&](const RecordedMessage&) {
        // close() leaves the deletion in the event queue. Sending the DeferredDelete events by
        // hand carries it out at once, while showMessage is still running.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    int refusals = 0;
    filterNumericEntry(box, NumericFilter::Digits,
                       {"Vous devez entrer une valeur numérique", "ATTENTION"},
                       [&refusals] { ++refusals; });
    QVERIFY(window.isNull());
    QCOMPARE(services.messageTexts(), QStringList{"Vous devez entrer une valeur numérique"});
    // The callback for a refused entry must not run either, since it would work on a window that
    // is gone.
    QCOMPARE(refusals, 0);
}

void TestPlatformUi::designColoursEveryRoleInEveryGroup_data() {
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies among the other roles in the enum, not at its end, so it has to be
            // skipped inside the loop. Each remaining role gets three rows, one for each group.
            if (role == QPalette::NoRole)
                continue;
            QTest::addRow("%s %s", QMetaEnum::fromType<QPalette::ColorGroup>().valueToKey(group),
                          roles.valueToKey(role))
                << group << static_cast<QPalette::ColorRole>(role);
        }
    }
}

void TestPlatformUi::designColoursEveryRoleInEveryGroup() {
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    // A dark desktop scheme, in a colour the design never uses: whatever shows it was left to
    // the desktop.
    const QColor desktopColour(1, 2, 3);
    const QPalette previous = QApplication::palette();
    QPalette desktop;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        if (r != QPalette::NoRole)
            desktop.setColor(static_cast<QPalette::ColorRole>(r), desktopColour);
    }
    // The desktop palette must be in force before the window is made and the design applied,
    // otherwise the window would never have met the colour it has to cover.
    QApplication::setPalette(desktop);
    // A failed check returns early, so the palette is restored by a guard. It is declared before
    // the window and therefore runs after the window is destroyed.
    const auto restore = qScopeGuard([&previous] { QApplication::setPalette(previous); });
    QWidget window;
    designlook::apply(&window, "FormTest", 3000, 3000);
    QVERIFY(window.palette().color(group, role) != desktopColour);
}

void TestPlatformUi::designLookNamesSizesColoursAndDeletesOnClose() {
    QPointer<QWidget> window = new QWidget;
    designlook::apply(window, "FormTest", 3570, 4515);
    QCOMPARE(window->objectName(), QString("FormTest"));
    QCOMPARE(window->size(), twips::size(3570, 4515));
    // Equal minimum and maximum sizes mean that the user cannot resize the window. Here both are
    // 3570 / 15 = 238 by 4515 / 15 = 301 pixels.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage image = window->grab().toImage();
    // The sample is taken near the bottom edge, counted from the image's own height, so it stays
    // inside the image at any pixel ratio.
    QCOMPARE(image.pixelColor(2, image.height() - 2), QColor(192, 192, 192));
    // Disabled under another window it turns a close request down, as it does every input.
    window->setEnabled(false);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    window->setEnabled(true);
    QVERIFY(window->close());
    // Deletion waits for the event loop, so it is polled for and not checked straight after
    // close().
    QTRY_VERIFY(window.isNull());
}

// Qt draws a caption with WindowText on Window, but typed text with Text on Base. A colour put
// into the wrong pair would have no effect on the control, so each row names the pair its kind
// uses.
void TestPlatformUi::controlTakesItsDesignFontAndColoursWhereItsKindDrawsThem_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("textRole");
    QTest::addColumn<int>("backgroundRole");
    QTest::addColumn<bool>("filled"); // paints its own background
    QTest::newRow("label: its caption on its own background")
        << "label" << int(QPalette::WindowText) << int(QPalette::Window) << true;
    QTest::newRow("option: its caption on its own background")
        << "option" << int(QPalette::WindowText) << int(QPalette::Window) << true;
    QTest::newRow("line box: the typed text on the box")
        << "lineBox" << int(QPalette::Text) << int(QPalette::Base) << false;
    QTest::newRow("text box: the typed text on the box")
        << "textBox" << int(QPalette::Text) << int(QPalette::Base) << false;
}

void TestPlatformUi::controlTakesItsDesignFontAndColoursWhereItsKindDrawsThem() {
    QFETCH(QString, kind);
    QFETCH(int, textRole);
    QFETCH(int, backgroundRole);
    QFETCH(bool, filled);
    QWidget window;
    // The window has colours of its own, so a control that merely inherited them would not show
    // the blue and magenta asked for below.
    window.setPalette(designlook::designPalette(designlook::kLightGrey));
    const ControlDesign design{.name = QStringLiteral("Control"),
                               .font = {12, {.bold = true}},
                               .textColour = designlook::kBlue,
                               .background = designlook::kMagenta};
    QWidget* control = nullptr;
    if (kind == QLatin1String("label"))
        control = controls::label(&window, design);
    else if (kind == QLatin1String("option"))
        control = controls::option(&window, design);
    else if (kind == QLatin1String("lineBox"))
        control = controls::lineBox(&window, design);
    else
        control = controls::textBox(&window, design);
    const QPalette colours = control->palette();
    const auto text = static_cast<QPalette::ColorRole>(textRole);
    QCOMPARE(colours.color(QPalette::Active, text), designlook::kBlue);
    // The inactive group is checked too, so that the text keeps its colour when another window
    // becomes active.
    QCOMPARE(colours.color(QPalette::Inactive, text), designlook::kBlue);
    QCOMPARE(colours.color(static_cast<QPalette::ColorRole>(backgroundRole)), designlook::kMagenta);
    // Labels and options need automatic filling for their background to appear at all; the boxes
    // already paint their Base colour themselves.
    QCOMPARE(control->autoFillBackground(), filled);
    QCOMPARE(control->font().pointSizeF(), 12.0);
    QVERIFY(control->font().bold());
}

void TestPlatformUi::lineStandsBetweenTheEndsOfItsDesign() {
    QWidget window;
    const LineShape line(&window, {.name = QStringLiteral("Line1"), .ends = {150, 300, 1500, 300}});
    // The ends are given back in twips, unchanged by the conversion to pixels that the widget's
    // geometry needs.
    QCOMPARE(QLineF(line.x1(), line.y1(), line.x2(), line.y2()), QLineF(150, 300, 1500, 300));
    // One pixel thick along the axis: exactly the pixels from one end to the other.
    QCOMPARE(line.geometry(), QRect(QPoint(10, 20), QPoint(100, 20)));
}

void TestPlatformUi::pictureShowsTheImageOfItsDesign() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    QWidget window;
    window.resize(100, 100);
    PictureBox* picture = controls::picture(
        &window, {.name = QStringLiteral("Image1"), .picture = path, .place = {0, 0, 600, 600}});
    QVERIFY(picture->hasPicture());
    const QImage shown = picture->grab().toImage();
    // The place of 600 by 600 twips is 40 by 40 pixels, ten times the side of the file's image.
    // Red at the centre shows that the image is not left at its own size in the corner.
    QCOMPARE(shown.size(), QSize(40, 40));
    QCOMPARE(shown.pixelColor(20, 20), QColor(Qt::red));
}

void TestPlatformUi::frameCaptionStandsWhereItsDesignAlignsIt() {
    QWidget window;
    QGroupBox* frame = controls::frame(
        &window, {.name = QStringLiteral("Frame1"), .text = QStringLiteral("Cadre")});
    // The first frame names no alignment, so this checks the default of the design, and the second
    // checks that a given one replaces it.
    QCOMPARE(frame->alignment(), int(Qt::AlignLeft));
    frame = controls::frame(&window, {.name = QStringLiteral("Frame2"),
                                      .text = QStringLiteral("Cadre"),
                                      .alignment = Qt::AlignRight});
    QCOMPARE(frame->alignment(), int(Qt::AlignRight));
}

void TestPlatformUi::windowOpenedOverItsCallerEnablesItWhicheverWayItGoes_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("its own button (close)") << 0;
    QTest::newRow("the window manager's close request") << 1;
    // Deleting a widget sends it no close event, so enabling the caller cannot depend on that
    // event alone.
    QTest::newRow("deleted") << 2;
}

void TestPlatformUi::windowOpenedOverItsCallerEnablesItWhicheverWayItGoes() {
    QFETCH(int, way);
    QWidget caller;
    // The caller is shown first because its native window must exist: the transient parent checked
    // below links two native windows, not two widgets.
    caller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));
    QPointer<QWidget> over = new QWidget;
    over->setAttribute(Qt::WA_DeleteOnClose);
    openOver(&caller, over);
    QVERIFY(!caller.isEnabled());
    QVERIFY(over->isVisible());
    QCOMPARE(over->windowHandle()->transientParent(), caller.windowHandle());
    switch (way) {
    case 0:
        QVERIFY(over->close());
        break;
    case 1:
        // Closing the native window brings the request in from below the widget, by the path a
        // window manager's request takes.
        over->windowHandle()->close();
        break;
    default:
        // A QPointer does not own its object, so the raw pointer is deleted and the QPointer turns
        // null by itself.
        delete over.data();
    }
    // Checked before the event loop runs again. After a close the window still awaits its deletion
    // here, so the caller must be enabled by the closing itself.
    QVERIFY(caller.isEnabled());
    QTRY_VERIFY(over.isNull());
}

void TestPlatformUi::enterPressesTheFocusedButtonElseTheDefaultOne_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Enter on a focused button") << "other" << int(Qt::Key_Return) << "other";
    QTest::newRow("keypad Enter on a focused button") << "other" << int(Qt::Key_Enter) << "other";
    QTest::newRow("Enter in a line edit") << "edit" << int(Qt::Key_Return) << "default";
    QTest::newRow("Enter in a multi-line box") << "box" << int(Qt::Key_Return) << "default";
    // This button is both focused and default. The exact list compared in the test makes sure that
    // it is pressed once, not once for each reason.
    QTest::newRow("Enter on the default button") << "default" << int(Qt::Key_Return) << "default";
}

// Qt passes Enter on to a default button by itself only inside a QDialog. This window is a plain
// QWidget, so Enter in the line edit or the multi-line box reaches the default button only through
// the program's own handling of the key.
void TestPlatformUi::enterPressesTheFocusedButtonElseTheDefaultOne() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QWidget window;
    auto* defaultButton = new QPushButton("&Suivant   >>", &window);
    defaultButton->setObjectName("default");
    auto* other = new QPushButton("S&ommaire", &window);
    other->setObjectName("other");
    other->move(0, 40);
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("edit");
    edit->move(0, 80);
    auto* box = new QPlainTextEdit(&window);
    box->setObjectName("box");
    box->setGeometry(0, 120, 100, 30);
    defaultButton->setDefault(true);
    QStringList presses;
    for (QPushButton* button : {defaultButton, other})
        connect(button, &QPushButton::clicked,
                [&presses, button] { presses.append(button->objectName()); });
    window.show();
    // A widget gets the keyboard focus only in an active window, so being visible is not enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* target = window.findChild<QWidget*>(focused);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key));
    // The list must hold the one expected name, so a second button pressed by the same key fails
    // as well.
    QCOMPARE(presses, QStringList{pressed});
    QCOMPARE(box->toPlainText(), QString()); // Enter went to the button, not into the box
}

void TestPlatformUi::heldKeyOnALabelButtonClicksOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// Eight events are sent: the press, three pairs of repeated release and press, and the final
// release. Only the unrepeated ones may count, whether the label clicks on the way down or up;
// otherwise the test would see several clicks.
void TestPlatformUi::heldKeyOnALabelButtonClicksOnce() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ClickLabel entry(QStringLiteral("Nouveau fichier"));
    int clicks = 0;
    connect(&entry, &ClickLabel::clicked, [&clicks] { ++clicks; });
    // The key goes down; while it is held the keyboard repeats it, each repeat a release and a
    // press marked as repeated; then it comes up.
    const auto send = [&](QEvent::Type type, bool repeated) {
        QKeyEvent event(type, key, modifiers, QString(), repeated);
        QCoreApplication::sendEvent(&entry, &event);
    };
    send(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(clicks, 1);
}

void TestPlatformUi::pressActionOnALabelButtonClicksOnlyWhileItIsEnabled_data() {
    QTest::addColumn<bool>("entryEnabled");
    QTest::addColumn<bool>("windowEnabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("enabled") << true << true << 1;
    QTest::newRow("disabled, greyed") << false << true << 0;
    // The entry itself is never disabled in this row; it is so only because its window is, as when
    // another window has been opened over it.
    QTest::newRow("in a window under another one") << true << false << 0;
}

void TestPlatformUi::pressActionOnALabelButtonClicksOnlyWhileItIsEnabled() {
    QFETCH(bool, entryEnabled);
    QFETCH(bool, windowEnabled);
    QFETCH(int, clicks);
    QWidget window;
    auto* entry = new ClickLabel(QStringLiteral("Enregistrer sous"), &window);
    entry->setEnabled(entryEnabled);
    window.setEnabled(windowEnabled);
    int clicked = 0;
    connect(entry, &ClickLabel::clicked, [&clicked] { ++clicked; });
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entry);
    QVERIFY(accessible != nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions != nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    // The press action must be listed in every row, the disabled ones included, so whether it
    // works has to be decided when it is carried out.
    QVERIFY(actions->actionNames().contains(press));
    // An assistive tool calls this directly, past the mouse and key events that Qt withholds from
    // disabled widgets, so the label has to check its own state.
    actions->doAction(press);
    QCOMPARE(clicked, clicks);
}

BRESVANE_WIDGET_TEST_MAIN(TestPlatformUi)
#include "tst_platform_ui.moc"
