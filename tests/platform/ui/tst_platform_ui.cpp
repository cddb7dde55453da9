#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "support/FakeServices.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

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
    void fakeServicesRecordMessagesAndAnswerFromTheQueue();
    void printingAWindowPrintsItsWholeClientArea();
};

void TestPlatformUi::centredPositionHalvesTheDifference_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("menu on 800x600")
        << QSize(12000, 9000) << QSize(4050, 6570) << QPoint(3975, 1215);
    QTest::newRow("larger than the screen")
        << QSize(4000, 3000) << QSize(7650, 6660) << QPoint(-1825, -1830);
}

void TestPlatformUi::centredPositionHalvesTheDifference() {
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(centredPosition(screen, window), expected);
}

void TestPlatformUi::centrerFenetreCentresOnThePrimaryScreen() {
    QWidget window;
    window.setFixedSize(twips::size(4050, 6570));
    CentrerFenetre(&window);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window.pos(),
             QPoint((screen.width() * 15 - 4050) / 2 / 15, (screen.height() * 15 - 6570) / 2 / 15));
    QCOMPARE(screenSizeInTwips(), screen * 15);
}

static void makeExecutable(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPlatformUi::locatorLooksBesideTheProgramThenOnThePath() {
    QTemporaryDir besides, onPath;
    makeExecutable(onPath.filePath("mirandol"));
    const ProgramLocator locator(besides.path(), "/nonexistent:" + onPath.path());
    QCOMPARE(locator.locate("mirandol"), onPath.filePath("mirandol"));
    makeExecutable(besides.filePath("mirandol"));
    QCOMPARE(locator.locate("mirandol"), besides.filePath("mirandol"));
    QCOMPARE(locator.locate("absent"), QString());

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
    QDir::setCurrent(previous);
    QCOMPARE(found, QString());
}

void TestPlatformUi::screensAreBuiltAfreshOnEveryVisit() {
    int built = 0;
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
    QPointer<QWidget> closed = first;
    first->close();
    QCOMPARE(Screens::find("FormTest"), nullptr); // closing unloads, even before deletion
    QWidget* second = Screens::show("FormTest");
    QCOMPARE(built, 2);
    QVERIFY(second != nullptr);
    QTRY_VERIFY(closed.isNull());
    second->close();
    QCOMPARE(Screens::show("Unknown"), nullptr);
    QVERIFY(Screens::canShow("FormTest"));
    QVERIFY(!Screens::canShow("Unknown"));
    Screens::clear();
}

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
    QVERIFY(Services::printWindowImage(&window));
    QCOMPARE(services.printedImages.size(), 1);
    const QImage& printed = services.printedImages.first();
    QCOMPARE(printed.size() / printed.devicePixelRatio(), window.size());
    QCOMPARE(printed.pixelColor(5, 5), QColor(192, 192, 192));

    services.printAccepted = false; // the user cancels the print dialog
    QVERIFY(!Services::printWindowImage(&window));
    QCOMPARE(services.printedImages.size(), 1);
}

BRESVANE_WIDGET_TEST_MAIN(TestPlatformUi)
#include "tst_platform_ui.moc"
