#include "platform/data/DataControl.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramLocator.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "shell/CalculatorLauncher.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "shell/SautDeLigne.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "workbook/WorkbookInUse.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

namespace {

const QStringList kAlwaysEnabled = {"Label1", "Label4", "Label9", "Label10", "Label11", "Label6"};
const QStringList kNeedAWorkbook = {"Label2", "Label3", "Label5"};

QLabel* entry(QWidget* menu, const QString& name) {
    auto* label = menu->findChild<QLabel*>(name);
    if (label == nullptr)
        qFatal("no entry %s", qPrintable(name));
    return label;
}

// Moves the pointer over a point of a widget, as the window system reports it.
void hover(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QCoreApplication::processEvents();
}

void makeExecutable(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The start-up window, the main menu, its hover highlighting and its navigation.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aboutBoxShowsTheDescriptionJoinedBySautDeLigne();
    void okOnTheAboutBoxShowsTheMenu();
    void closeRequestOnTheAboutBoxDoesWhatOkDoes();
    void firstMenuHasThreeEntriesDisabledAndAnEmptyPathLine();
    void menuLookIsRestoredFromTheWorkbookInUse();
    void menuIsCentredAndHasItsDesignSize();
    void hoveringAnEntryTurnsItWhite();
    void backgroundAndFramesResetTheColoursButNotFrame5();
    void disabledEntriesTakeNoHighlighting();
    void menuUnderTheAboutBoxIgnoresThePointer();
    void informationsDisablesTheMenuUntilOk();
    void quitterEndsTheProgramAtOnce();
    void resaleEntryShowsItsScreenThenUnloadsTheMenu();
    void entriesOfScreensNotBuiltYetLeaveTheMenuAsItIs();
    void calculatorIsLookedForBesideTheProgramThenOnThePath();
    void calculatorThatCannotStartIsReported();
    void eachCalculatorClickStartsOneMoreAndTheMenuStaysUsable();

private:
    Form1* showMenu();
    FakeServices* m_services = nullptr;
};

void TestShell::init() {
    m_services = new FakeServices;
    FichierOuvert.clear();
    FichierEnCours.clear();
    Screens::registerScreen("Form1", [] { return new Form1; });
    Screens::registerScreen("Form7", [] { return new Form7; });
}

void TestShell::cleanup() {
    qDeleteAll(QApplication::topLevelWidgets());
    Screens::clear();
    delete m_services;
}

Form1* TestShell::showMenu() {
    auto* menu = qobject_cast<Form1*>(Screens::show("Form1"));
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("menu not exposed");
    return menu;
}

void TestShell::aboutBoxShowsTheDescriptionJoinedBySautDeLigne() {
    Form7 about;
    QCOMPARE(SautDeLigne, QString("\r\n"));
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
    QCOMPARE(about.size(), twips::size(4575, 5925));
    QVERIFY(about.findChild<PictureBox*>("Image1")->hasPicture());
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestShell::okOnTheAboutBoxShowsTheMenu() {
    QWidget* about = Screens::show("Form7");
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(
        about->pos(), twips::point(0, 0) + [&] {
            const QPoint centred = centredPosition(screenSizeInTwips(), QSize(4575, 5925));
            return twips::point(centred.x(), centred.y());
        }());
    QTest::keyClick(about, Qt::Key_Return); // the default button
    QWidget* menu = Screens::find("Form1");
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    QVERIFY(menu->isEnabled());
    QCOMPARE(Screens::find("Form7"), nullptr);
}

void TestShell::closeRequestOnTheAboutBoxDoesWhatOkDoes() {
    QWidget* about = Screens::show("Form7");
    about->close(); // the window manager's close box
    QVERIFY(Screens::find("Form1") != nullptr);
    QCOMPARE(Screens::find("Form7"), nullptr);
}

void TestShell::firstMenuHasThreeEntriesDisabledAndAnEmptyPathLine() {
    Form1* menu = showMenu();
    for (const QString& name : kAlwaysEnabled)
        QVERIFY2(entry(menu, name)->isEnabled(), qPrintable(name));
    for (const QString& name : kNeedAWorkbook)
        QVERIFY2(!entry(menu, name)->isEnabled(), qPrintable(name));
    QCOMPARE(entry(menu, "Label8")->text(), QString());
    QCOMPARE(entry(menu, "Label7")->text(), QString("Fichier en cours :"));
    QCOMPARE(Form1::entryColour(entry(menu, "Label1")), Form1::kDarkRed);
    QCOMPARE(Form1::entryColour(entry(menu, "Label4")), Form1::kDarkBrown);
    const QStringList captions = {"Ouvrir un fichier",  "Nouveau fichier", "Enregistrer sous",
                                  "Saisie des données", "Récapitulatif",   "Calcul prix de revente",
                                  "Calculette Euro",    "Informations",    "Quitter"};
    const QStringList names = {"Label1", "Label4",  "Label2",  "Label3", "Label5",
                               "Label9", "Label10", "Label11", "Label6"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(entry(menu, names[i])->text(), captions[i]);
}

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
    QCOMPARE(menu->size(), twips::size(4050, 6570));
    QVERIFY(menu->findChild<PictureBox*>("Image1")->hasPicture());
    const QPoint centred = centredPosition(screenSizeInTwips(), QSize(4050, 6570));
    QCOMPARE(menu->pos(), twips::point(centred.x(), centred.y()));
}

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

void TestShell::backgroundAndFramesResetTheColoursButNotFrame5() {
    Form1* menu = showMenu();
    QLabel* open = entry(menu, "Label1");
    QLabel* about = entry(menu, "Label11");
    auto* frame5 = menu->findChild<QGroupBox*>("Frame5");
    hover(open, open->rect().center());
    hover(about, about->rect().center());
    hover(frame5, QPoint(5, frame5->height() - 5));
    QCOMPARE(Form1::entryColour(open), Form1::kHighlight);
    QCOMPARE(Form1::entryColour(about), Form1::kHighlight);

    for (const QString area : {"Frame2", "Frame1", "Frame3", "Form1"}) {
        hover(open, open->rect().center());
        QWidget* widget =
            area == "Form1" ? static_cast<QWidget*>(menu) : menu->findChild<QGroupBox*>(area);
        hover(widget, QPoint(5, widget->height() - 5));
        for (const QString& name : kAlwaysEnabled + kNeedAWorkbook)
            QCOMPARE(Form1::entryColour(entry(menu, name)), Form1::kDarkBrown);
    }
}

void TestShell::disabledEntriesTakeNoHighlighting() {
    Form1* menu = showMenu();
    QLabel* save = entry(menu, "Label2");
    hover(save, save->rect().center());
    QCOMPARE(Form1::entryColour(save), Form1::kDarkBrown);
}

void TestShell::menuUnderTheAboutBoxIgnoresThePointer() {
    Form1* menu = showMenu();
    QLabel* about = entry(menu, "Label11");
    QLabel* quit = entry(menu, "Label6");
    hover(about, about->rect().center());
    QTest::mouseClick(about, Qt::LeftButton);
    QVERIFY(!menu->isEnabled());
    // "Informations" stays white, and nothing else lights up, while the about box is open.
    hover(menu, QPoint(3, 3));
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
    QCOMPARE(m_services->endRequests, 0);

    QTest::mouseClick(about->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    QCOMPARE(Screens::find("Form7"), nullptr);
    QCOMPARE(Screens::find("Form1"), menu);
    QVERIFY(menu->isEnabled());
}

void TestShell::quitterEndsTheProgramAtOnce() {
    FichierOuvert = "1";
    FichierEnCours = "/tmp/x.xls";
    Form1* menu = showMenu();
    QTest::mouseClick(entry(menu, "Label6"), Qt::LeftButton);
    QCOMPARE(m_services->endRequests, 1);
    QVERIFY(m_services->messages.isEmpty());

    // The window manager's close box does the same.
    menu->windowHandle()->close();
    QCOMPARE(m_services->endRequests, 2);
    QVERIFY(menu->isVisible());
}

void TestShell::resaleEntryShowsItsScreenThenUnloadsTheMenu() {
    bool menuWasThere = false;
    Screens::registerScreen("Form6", [&menuWasThere] {
        menuWasThere = Screens::find("Form1") != nullptr;
        auto* screen = new QWidget;
        screen->setObjectName("Form6");
        return screen;
    });
    Form1* menu = showMenu();
    QPointer<Form1> watched = menu;
    QTest::mouseClick(entry(menu, "Label9"), Qt::LeftButton);
    QVERIFY(menuWasThere);
    QVERIFY(Screens::find("Form6") != nullptr);
    QCOMPARE(Screens::find("Form1"), nullptr);
    QTRY_VERIFY(watched.isNull()); // unloaded: the next visit builds it afresh
    QCOMPARE(m_services->endRequests, 0);
}

void TestShell::entriesOfScreensNotBuiltYetLeaveTheMenuAsItIs() {
    QTemporaryDir folder;
    const QString path = folder.filePath("vehicule.xls");
    QVERIFY(QFile::copy(testfiles::fixture("vehicule-rempli_libreoffice_biff5.xls"), path));
    Form1* menu = showMenu();
    m_services->fileAnswers.enqueue(path);
    QTest::mouseClick(entry(menu, "Label1"), Qt::LeftButton);
    auto* data = menu->findChild<DataControl*>("Data1");
    QTRY_VERIFY(data->isOpen());
    for (const QString name : {"Label3", "Label5"}) {
        QVERIFY(entry(menu, name)->isEnabled());
        QTest::mouseClick(entry(menu, name), Qt::LeftButton);
        QCOMPARE(Screens::find("Form1"), menu);
        QVERIFY(data->isOpen()); // the menu still holds the workbook in use
    }
    QVERIFY(m_services->messages.isEmpty());
}

void TestShell::calculatorIsLookedForBesideTheProgramThenOnThePath() {
    QTemporaryDir besides, onPath;
    makeExecutable(onPath.filePath("mirandol"));
    QVERIFY(startCalculator(ProgramLocator(besides.path(), onPath.path())));
    makeExecutable(besides.filePath("mirandol"));
    QVERIFY(startCalculator(ProgramLocator(besides.path(), onPath.path())));
    QCOMPARE(m_services->startedPrograms,
             QStringList({onPath.filePath("mirandol"), besides.filePath("mirandol")}));
    QVERIFY(m_services->messages.isEmpty());
}

void TestShell::calculatorThatCannotStartIsReported() {
    QTemporaryDir empty, besides;
    QVERIFY(!startCalculator(ProgramLocator(empty.path(), QString())));
    makeExecutable(besides.filePath("mirandol"));
    m_services->startSucceeds = false;
    QVERIFY(!startCalculator(ProgramLocator(besides.path(), QString())));
    QCOMPARE(m_services->messages.size(), 2);
    for (const RecordedMessage& message : std::as_const(m_services->messages)) {
        QCOMPARE(message.text, QString("Impossible de lancer la calculette."));
        QCOMPARE(message.title, QString("ATTENTION"));
        QCOMPARE(message.buttons, MessageButtons::Ok);
    }
}

void TestShell::eachCalculatorClickStartsOneMoreAndTheMenuStaysUsable() {
    Form1* menu = showMenu();
    QLabel* calculator = entry(menu, "Label10");
    QTest::mouseClick(calculator, Qt::LeftButton);
    QTest::mouseClick(calculator, Qt::LeftButton);
    // Whether the calculator stands beside this test or not, each click is one more attempt.
    QCOMPARE(m_services->startedPrograms.size() + m_services->messages.size(), 2);
    QCOMPARE(Screens::find("Form1"), menu);
    QVERIFY(menu->isEnabled());
}

BRESVANE_WIDGET_TEST_MAIN(TestShell)
#include "tst_shell.moc"
