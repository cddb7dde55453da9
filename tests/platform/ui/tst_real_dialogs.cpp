// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/FrenchTranslations.h"
#include "platform/ui/QtServices.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPicture>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Waits for the real message box from the event loop of its exec(), then acts on it.
void whenMessageBoxOpens(std::function<void(QMessageBox*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(box);
        }
    });
    poll->start(5);
}

// Picks a file as the user does, by typing its name. QFileDialog::selectFile leaves the name box
// as it is while the box has the focus, which it takes when the dialog becomes active: on the
// offscreen platform before or after the first poll, as the machine's load has it.
void typeFileName(QFileDialog& dialog, const QString& path) {
    if (QWidget* focus = dialog.focusWidget())
        focus->clearFocus();
    dialog.selectFile(path);
}

} // namespace

// The real message box adapter with Qt's French texts. These tests answer the dialog
// themselves, so they run without the watchdog of the other widget tests.
class TestRealDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxShowsWhatItIsAskedAndReturnsTheAnswer_data();
    void messageBoxShowsWhatItIsAskedAndReturnsTheAnswer();
    void messageBoxIsAnnouncedWithItsTitleAndItsText();
    void saveDialogAsksBeforeReplacingAFileButNotTheOneInUse();
    void printWithoutItsModuleTellsTheUserAndTriesAgainAtTheNextPrint_data();
    void printWithoutItsModuleTellsTheUserAndTriesAgainAtTheNextPrint();
};

void TestRealDialogs::initTestCase() {
    QVERIFY(installFrenchTranslations(*qApp));
}

void TestRealDialogs::messageBoxShowsWhatItIsAskedAndReturnsTheAnswer_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QMessageBox::Icon>("qtIcon");
    const QStringList ok = {"OK"};
    const QStringList yesNoCancel = {"&Oui", "&Non", "Annuler"};
    QTest::newRow("ok without icon") << MessageButtons::Ok << MessageIcon::None << ok << "OK"
                                     << MessageAnswer::Ok << QMessageBox::NoIcon;
    QTest::newRow("ok with a warning") << MessageButtons::Ok << MessageIcon::Warning << ok << "OK"
                                       << MessageAnswer::Ok << QMessageBox::Warning;
    QTest::newRow("yes") << MessageButtons::YesNoCancel << MessageIcon::Question << yesNoCancel
                         << "&Oui" << MessageAnswer::Yes << QMessageBox::Question;
    QTest::newRow("no") << MessageButtons::YesNoCancel << MessageIcon::Information << yesNoCancel
                        << "&Non" << MessageAnswer::No << QMessageBox::Information;
    QTest::newRow("cancel") << MessageButtons::YesNoCancel << MessageIcon::Critical << yesNoCancel
                            << "Annuler" << MessageAnswer::Cancel << QMessageBox::Critical;
}

void TestRealDialogs::messageBoxShowsWhatItIsAskedAndReturnsTheAnswer() {
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(QStringList, captions);
    QFETCH(QString, pressed);
    QFETCH(MessageAnswer, answer);
    QFETCH(QMessageBox::Icon, qtIcon);
    QString title, text;
    QStringList shownCaptions;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenMessageBoxOpens([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        QAbstractButton* toPress = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shownCaptions.append(button->text());
            if (button->text() == pressed)
                toPress = button;
        }
        if (toPress != nullptr)
            toPress->click();
        else
            box->done(QMessageBox::Cancel);
    });
    QtServices services;
    const MessageAnswer given =
        services.showMessage("Impossible de lancer la calculette.", "ATTENTION", buttons, icon);
    QCOMPARE(title, QString("ATTENTION"));
    QCOMPARE(text, QString("Impossible de lancer la calculette."));
    shownCaptions.sort();
    captions.sort();
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownIcon, qtIcon);
    QCOMPARE(given, answer);
}

void TestRealDialogs::messageBoxIsAnnouncedWithItsTitleAndItsText() {
    // As a screen reader reads it over the accessibility bus: an alert (which a screen reader
    // reads whole as it opens), named by its title, its text its value and its label's.
    const QString message = QStringLiteral("Vous devez entrer une valeur numérique");
    QAccessible::Role role = QAccessible::NoRole;
    QString name, value, readText;
    whenMessageBoxOpens([&](QMessageBox* box) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        role = accessible->role();
        name = accessible->text(QAccessible::Name);
        value = accessible->text(QAccessible::Value);
        for (int child = 0; child < accessible->childCount(); ++child) {
            if (accessible->child(child)->role() == QAccessible::StaticText)
                readText += accessible->child(child)->text(QAccessible::Name);
        }
        box->done(QMessageBox::Ok);
    });
    QtServices services;
    services.showMessage(message, QStringLiteral("ATTENTION"), MessageButtons::Ok,
                         MessageIcon::None);
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, QStringLiteral("ATTENTION"));
    QCOMPARE(value, message);
    QCOMPARE(readText, message);
}

void TestRealDialogs::saveDialogAsksBeforeReplacingAFileButNotTheOneInUse() {
    QTemporaryDir folder;
    const QString other = folder.filePath("autre.xls");
    const QString inUse = folder.filePath("vehicule.xls");
    for (const QString& path : {other, inUse}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The user picks another file that exists and says no to the question, then picks the
    // file in use. Each step waits for its own window; one that comes out of turn is closed,
    // so that the test fails instead of waiting for ever.
    QStringList questions;
    QStringList outOfTurn;
    int picks = 0;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        const bool questionDue = picks == 1 && questions.isEmpty();
        auto* box = qobject_cast<QMessageBox*>(modal);
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (questionDue && box != nullptr) {
            questions.append(box->text());
            box->button(QMessageBox::No)->click();
        } else if (!questionDue && dialog != nullptr && picks < 2) {
            typeFileName(*dialog, picks++ == 0 ? other : inUse);
            QMetaObject::invokeMethod(dialog, "accept"); // as the dialog's own button does
        } else {
            outOfTurn.append(QString::fromLatin1(modal->metaObject()->className()));
            if (auto* outOfTurnDialog = qobject_cast<QDialog*>(modal))
                outOfTurnDialog->reject();
            else
                modal->close();
        }
    });
    poll->start(5);
    QtServices services;
    const auto chosen = services.chooseFileToSave({" (*.xls)", "*.xls", inUse, inUse});
    delete poll;
    QCOMPARE(outOfTurn, QStringList());
    QCOMPARE(chosen.value_or(QString()), inUse);
    QCOMPARE(picks, 2);
    QCOMPARE(questions.size(), 1);
    // Qt's own question, in French.
    QVERIFY2(questions[0].startsWith("Le fichier autre.xls existe déjà"), qPrintable(questions[0]));
    // The dialog keeps its state among the settings of the run's scratch folders.
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(!settings.startsWith(QDir::homePath()), qPrintable(settings));
    QVERIFY(QFile::exists(settings + "/QtProject.conf"));
}

void TestRealDialogs::printWithoutItsModuleTellsTheUserAndTriesAgainAtTheNextPrint_data() {
    QTest::addColumn<QString>("module"); // what stands where the module should, or nothing
    QTest::newRow("missing") << QString();
    QTest::newRow("not a module") << QStringLiteral("text");
    QTest::newRow("from another build") << QStringLiteral(PRINT_MODULE_OTHER_BUILD);
}

void TestRealDialogs::printWithoutItsModuleTellsTheUserAndTriesAgainAtTheNextPrint() {
    QFETCH(QString, module);
    QTemporaryDir folder;
    const QString path = folder.filePath("printing.so");
    if (module == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a module\n");
    } else if (!module.isEmpty()) {
        QVERIFY(QFile::copy(module, path));
    }
    QStringList told;
    const auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told.append(box->windowTitle() + ": " + box->text());
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll->start(5);
    QtServices services(path);
    QPicture picture;
    const bool printedWithout = services.printPicture(picture, QSize(200, 100));
    const QStringList toldWithout = told;
    // The user puts this build's module in place and prints again.
    told.clear();
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(PRINT_MODULE_THIS_BUILD), path));
    const bool printedWith = services.printPicture(picture, QSize(200, 100));
    poll->stop();
    QVERIFY(!printedWithout);
    QCOMPARE(toldWithout, QStringList{"ATTENTION: Impossible d'imprimer."});
    QVERIFY(printedWith);
    QCOMPARE(told, QStringList());
}

BRESVANE_TEST_MAIN(TestRealDialogs, QApplication)
#include "tst_real_dialogs.moc"
