// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/frmCalc.h"
#include "calculator/frmChange.h"
#include "platform/ui/Screens.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"
#include "support/ProgramReset.h"
#include "support/ProgramWindowTest.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WindowToolkit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace {

const QString kFilled = QStringLiteral("vehicule-rempli_libreoffice_biff5.xls");
// The grey of the windows, and that in which the toolkit draws a disabled control's text.
const QColor kDesignGrey(192, 192, 192);
const QColor kDisabledGrey(128, 128, 128);

// A dark scheme in which no colour is the default's: every colour of every group of the
// desktop's palette turned to its opposite, light backgrounds dark and black texts white.
QPalette invertedPalette(const QPalette& palette) {
    QPalette inverted = palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            const QColor colour = palette.color(colourGroup, colourRole);
            inverted.setColor(
                colourGroup, colourRole,
                QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()));
        }
    }
    return inverted;
}

// The desktop turned to a dark scheme while it lives, as a platform theme sets one: for the
// application and for the kinds of controls a theme gives palettes of their own (Qt's GTK
// theme does), whose controls then take from their window only what it sets.
class DarkScheme {
public:
    DarkScheme() {
        const QPalette dark = invertedPalette(m_desktop);
        for (const char* kind : kKinds)
            m_kinds.append(QApplication::palette(kind));
        QApplication::setPalette(dark);
        for (const char* kind : kKinds)
            QApplication::setPalette(dark, kind);
    }
    ~DarkScheme() {
        QApplication::setPalette(m_desktop);
        for (std::size_t i = 0; i < std::size(kKinds); ++i)
            QApplication::setPalette(m_kinds.at(static_cast<qsizetype>(i)), kKinds[i]);
    }
    DarkScheme(const DarkScheme&) = delete;
    DarkScheme& operator=(const DarkScheme&) = delete;

private:
    static constexpr const char* kKinds[] = {"QAbstractButton", "QToolButton", "QCheckBox",
                                             "QRadioButton",    "QComboBox",   "QAbstractItemView",
                                             "QLabel",          "QGroupBox",   "QMenu",
                                             "QMenuBar",        "QTextEdit",   "QLineEdit"};
    const QPalette m_desktop = QApplication::palette();
    QList<QPalette> m_kinds;
};

// Empty when both images are the same pixel for pixel; otherwise how they differ.
QString difference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size()) {
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(expected.width())
            .arg(expected.height())
            .arg(actual.width())
            .arg(actual.height());
    }
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = actual.pixel(x, y);
            if (want == got)
                continue;
            if (differing++ == 0) {
                first = QStringLiteral("(%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(got).name(), QColor(want).name());
            }
        }
    }
    if (differing == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2").arg(differing).arg(first);
}

// Shows the controls a window shows only later (the resale screen's frames and values, a
// currency's flag), so that their look is seen as well.
void showEveryControl(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_"))
            control->show();
    }
}

} // namespace

// Every window of both programs looks and behaves the same whatever the desktop: its colour
// scheme, the window over it, the input method.
class TestEveryDesktop : public ProgramWindowTest {
    Q_OBJECT
private slots:
    void init();

    void windowLooksTheSameUnderADarkScheme_data();
    void windowLooksTheSameUnderADarkScheme();
    void waitingMenuEntriesShowGreyedText_data();
    void waitingMenuEntriesShowGreyedText();
    void callerKeepsItsLookUnderTheWindowOverIt_data();
    void callerKeepsItsLookUnderTheWindowOverIt();

    void oneRefusedCharacterBringsOneMessage_data();
    void oneRefusedCharacterBringsOneMessage();

private:
    void useWorkbook();
    // Builds the window of that name (a screen of the main program, or one of the
    // calculator's), shows it and waits until it has settled with the focus in it.
    QWidget* showSettled(const QString& name);
    // An image of the settled window, or of its drop-down menu of that name.
    QImage grabSettled(const QString& name, const QString& menu);
};

void TestEveryDesktop::init() {
    ProgramWindowTest::init();
    // A text cursor that blinks would make two images of one window differ.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestEveryDesktop::useWorkbook() {
    const QString path = m_dir.filePath(kFilled);
    if (!QFile::exists(path) &&
        (!QFile::copy(testfiles::fixture(kFilled), path) ||
         !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)))
        qFatal("cannot copy %s", qPrintable(kFilled));
    FichierEnCours = path;
    FichierOuvert = QStringLiteral("1");
}

QWidget* TestEveryDesktop::showSettled(const QString& name) {
    QPointer<QWidget> window;
    if (name == QLatin1String("frmCalc"))
        window = new frmCalc;
    else if (name == QLatin1String("frmChange"))
        window = new frmChange;
    if (window != nullptr)
        window->show();
    else
        window = Screens::show(name);
    // The recap walks its rows from one-shot timers, hidden, and shows itself again once they are
    // done; the calculator's periodic conversion never stops.
    const bool settled = QTest::qWaitFor([&] {
        if (window == nullptr || !window->isVisible())
            return false;
        const auto timers = window->findChildren<QTimer*>();
        return std::none_of(timers.begin(), timers.end(), [](const QTimer* timer) {
            return timer->isActive() && timer->isSingleShot();
        });
    });
    if (!settled || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    // Whether the offscreen platform makes a window hidden and shown again the active window
    // again varies, and a focused control is drawn differently in an active window: no control
    // keeps the focus, so that every image of the window is drawn the same way.
    if (QWidget* focus = window->focusWidget())
        focus->clearFocus();
    return window;
}

QImage TestEveryDesktop::grabSettled(const QString& name, const QString& menu) {
    QWidget* window = showSettled(name);
    if (window == nullptr)
        return {};
    showEveryControl(window);
    QWidget* shown = window;
    if (!menu.isEmpty()) {
        auto* dropDown = toolkit::control<QMenu>(window, menu);
        dropDown->popup(window->mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(dropDown))
            return {};
        shown = dropDown;
    }
    const QImage image = shown->grab().toImage();
    toolkit::closeAllWindows();
    return image;
}

void TestEveryDesktop::windowLooksTheSameUnderADarkScheme_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<QString>("menu"); // none: the window itself
    resetProgram();
    QStringList screens = Screens::names();
    screens.sort();
    for (const QString& name : std::as_const(screens))
        QTest::newRow(qPrintable(name)) << name << true << QString();
    QTest::newRow("Form1 before a workbook is open") << screen::Form1 << false << QString();
    const QString calculator = QStringLiteral("frmCalc");
    QTest::newRow("frmCalc") << calculator << false << QString();
    QTest::newRow("frmCalc, menu Programme") << calculator << false << "cmdProgramme";
    QTest::newRow("frmCalc, menu Changer les taux") << calculator << false << "cmdTaux";
    QTest::newRow("frmChange") << QStringLiteral("frmChange") << false << QString();
}

void TestEveryDesktop::windowLooksTheSameUnderADarkScheme() {
    QFETCH(QString, window);
    QFETCH(bool, workbook);
    QFETCH(QString, menu);
    if (workbook)
        useWorkbook();
    const QImage usual = grabSettled(window, menu);
    QVERIFY2(!usual.isNull(), "the window did not settle");

    const DarkScheme darkScheme;
    const QImage dark = grabSettled(window, menu);
    QVERIFY2(!dark.isNull(), "the window did not settle");
    const QString differs = difference(usual, dark);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestEveryDesktop::waitingMenuEntriesShowGreyedText_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Enregistrer sous") << "Label2";
    QTest::newRow("Saisie des données") << "Label3";
    QTest::newRow("Récapitulatif") << "Label5";
}

void TestEveryDesktop::waitingMenuEntriesShowGreyedText() {
    QFETCH(QString, entry);
    QWidget* menu = showSettled(screen::Form1);
    QVERIFY(menu != nullptr);
    auto* label = toolkit::control(menu, entry);
    QVERIFY(!label->isEnabled());
    // Grey text on the design's grey: every pixel a grey from the one to the other, the text's
    // own grey among them.
    const QImage image = label->grab().toImage();
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            QVERIFY2(colour.red() == colour.green() && colour.green() == colour.blue() &&
                         colour.red() >= kDisabledGrey.red() && colour.red() <= kDesignGrey.red(),
                     qPrintable(colour.name()));
            textPixels += colour == kDisabledGrey ? 1 : 0;
        }
    }
    QVERIFY2(textPixels >= 20, qPrintable(QString::number(textPixels)));
}

void TestEveryDesktop::callerKeepsItsLookUnderTheWindowOverIt_data() {
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("opener"); // the control that opens the window over the caller
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("closer"); // the button that closes it
    QTest::newRow("menu under the about box")
        << screen::Form1 << "Label11" << screen::Form7 << "cmdOk";
    QTest::newRow("recap under its information window")
        << screen::Form4 << "cmdInfo" << screen::Form9 << "cmdFermer";
    QTest::newRow("resale screen under its explanation")
        << screen::Form6 << "cmdInfo" << screen::Form10 << "cmdQuitter";
}

void TestEveryDesktop::callerKeepsItsLookUnderTheWindowOverIt() {
    QFETCH(QString, caller);
    QFETCH(QString, opener);
    QFETCH(QString, over);
    QFETCH(QString, closer);
    useWorkbook();
    QWidget* window = showSettled(caller);
    QVERIFY(window != nullptr);
    showEveryControl(window);
    // Where a click leaves the focus: on the button (a menu entry does not take it).
    auto* control = toolkit::control(window, opener);
    control->setFocus();
    const QImage before = window->grab().toImage();

    toolkit::click(control);
    QTRY_VERIFY(Screens::find(over) != nullptr);
    QWidget* overWindow = showSettled(over);
    QVERIFY(overWindow != nullptr);
    QVERIFY(!window->isEnabled());
    QString differs = difference(before, window->grab().toImage());
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("under: ") + differs));

    // And as it was once it takes input again.
    toolkit::click(overWindow, closer);
    QTRY_VERIFY(window->isEnabled());
    differs = difference(before, window->grab().toImage());
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after: ") + differs));
}

void TestEveryDesktop::oneRefusedCharacterBringsOneMessage_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString notANumber = QStringLiteral("Vous devez entrer une valeur numérique");
    // The identification screen's number boxes.
    for (const char* box : {"txtPAchat", "txtKm"})
        QTest::addRow("Form2 %s", box) << screen::Form2 << box << "12a" << notANumber;
    QTest::addRow("Form2 txtAnnee") << screen::Form2 << "txtAnnee"
                                    << "19a" << notANumber;
    // The expenses screen's nine cells.
    for (int cell = 2; cell <= 10; ++cell) {
        const QString name = QStringLiteral("Text%1").arg(cell);
        QTest::addRow("Form3 %s", qPrintable(name))
            << screen::Form3 << name << "1234,5." << notANumber;
    }
    // The resale screen's kilometres and guide value.
    for (const char* box : {"Text3", "Text1"})
        QTest::addRow("Form6 %s", box) << screen::Form6 << box << "15000k" << notANumber;
    QTest::addRow("frmChange Text1")
        << "frmChange"
        << "Text1"
        << "2,4x"
        << "Vous devez entrer une valeur numérique sous la forme '' 2,458 ''.";
}

void TestEveryDesktop::oneRefusedCharacterBringsOneMessage() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    useWorkbook();
    QWidget* shown = showSettled(window);
    QVERIFY(shown != nullptr);
    showEveryControl(shown);
    auto* entry = toolkit::control(shown, box);
    if (auto* line = qobject_cast<QLineEdit*>(entry))
        line->clear();
    else
        toolkit::control<QPlainTextEdit>(shown, box)->clear();
    QCOMPARE(m_services->messages.size(), 0);

    // The input method sends the box its events, and the text comes again, while the message
    // about the refused character is up.
    m_services->retypeWhileMessagesShow(entry, typed);
    QTest::keyClicks(entry, typed);
    QCOMPARE(m_services->messageTexts(), QStringList{message});
    QCOMPARE(m_services->messages.first().title, QStringLiteral("ATTENTION"));
    QCOMPARE(toolkit::text(shown, box), QString());
}

BRESVANE_WIDGET_TEST_MAIN(TestEveryDesktop)
#include "tst_every_desktop.moc"
