// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/frmCalc.h"

#include "calculator/CalculatorEngine.h"
#include "calculator/CalculatorFailure.h"
#include "calculator/CalculatorValues.h"
#include "calculator/Conversion.h"
#include "calculator/RatesFile.h"
#include "calculator/frmChange.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowDesign.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QString kRatesFile = QStringLiteral("Change.txt");
const QString kEuros = QStringLiteral("Euros");

// Per currency (franc, dollar, mark): the unit label after a load or a currency choice, the
// one of the direction box, and the name the rate change dialog shows.
const std::array<QString, 3> kUnitAtLoad = {QStringLiteral("Francs"), QStringLiteral("Dollar"),
                                            QStringLiteral("Marks")};
const std::array<QString, 3> kUnitOfDirectionBox = {
    QStringLiteral("Francs"), QStringLiteral("Dollars"), QStringLiteral("Marks")};

// The engine's state lives for the whole run, as the window's variables do.
CalculatorEngine& engine() {
    static CalculatorEngine instance;
    return instance;
}

const WindowDesign kDesign{.name = QStringLiteral("frmCalc"),
                           .size = {2745, 4215},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::MSWindowsFixedSizeDialogHint,
                           .caption = QStringLiteral("Calculette")};

const DesignFont kKeyFont{9.75, {.bold = true}};

// The menu bar's height in its 8-point design font under the system's style.
constexpr int kMenuBarHeight = 270;

// A display: the amount in green on black, right-aligned in a sunken panel.
ControlDesign display(const QString& name, int top) {
    return {.name = name,
            .text = QStringLiteral("0,"),
            .place = {60, top, 2595, 375},
            .font = {12, {.bold = true}},
            .textColour = QColor(0, 255, 0),
            .background = Qt::black,
            .alignment = Qt::AlignRight | Qt::AlignVCenter,
            .border = Border::Sunken};
}

// A currency's flag, where the flags of the three currencies take turns.
ControlDesign flag(const QString& name, const QString& picture, int left) {
    return {.name = name,
            .picture = QStringLiteral(":/art/") + picture,
            .place = {left, 3660, 480, 480}};
}

} // namespace

frmCalc::frmCalc(QWidget* parent) : QMainWindow(parent, kDesign.flags) {
    // The load handling reads the rates first, before the window is built: on a first start
    // its message about the missing file then comes up without waiting for the keypad and for
    // the font of the menu bar, which sizes the window.
    readRatesOnce();
    designWindow(this, kDesign);

    auto* area = new QWidget(this);
    const QSize client = twips::size(kDesign.size.width(), kDesign.size.height());
    area->setFixedSize(client);
    setCentralWidget(area);
    buildKeypad(area);
    buildLowerHalf(area);
    buildMenus();
    // The design's size is that of the client area; the menu bar comes on top of it. The bar
    // stays hidden until the first show (see setVisible), which measures it under the style and
    // font the window is shown with; the window takes the bar's height in the design's font
    // meanwhile.
    menuBar()->hide();
    setFixedSize(client.width(), client.height() + twips::toPixels(kMenuBarHeight));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &frmCalc::convertDisplay);

    loadProcedure();
    // The first tick comes 100 ms after the load, once the window is drawn: the lower display
    // shows its amount from the start, so that nothing changes in the window once it is up. A
    // failure is left to that tick, which reports it over the window.
    if (const ConversionResult first = conversion(); !first.failure)
        m_readout2->setText(first.text);
}

void frmCalc::buildKeypad(QWidget* area) {
    // No key of the keyboard is bound to the keypad, so its keys take no focus. A key whose
    // sign a screen reader would not say well has a name of its own.
    const auto addKey = [area](const QString& name, const QString& caption, int left, int top,
                               int width, const char16_t* spoken = nullptr) {
        QPushButton* key = controls::button(
            area, {.name = name,
                   .text = caption,
                   .place = {left, top, width, 435},
                   .font = kKeyFont,
                   .accessibleName = spoken != nullptr ? QString::fromUtf16(spoken) : QString()});
        key->setFocusPolicy(Qt::NoFocus);
        return key;
    };
    struct Place {
        int digit;
        int left;
        int top;
    };
    static constexpr Place digits[] = {
        {.digit = 7, .left = 60, .top = 60},     {.digit = 8, .left = 600, .top = 60},
        {.digit = 9, .left = 1140, .top = 60},   {.digit = 4, .left = 60, .top = 600},
        {.digit = 5, .left = 600, .top = 600},   {.digit = 6, .left = 1140, .top = 600},
        {.digit = 1, .left = 60, .top = 1140},   {.digit = 2, .left = 600, .top = 1140},
        {.digit = 3, .left = 1140, .top = 1140}, {.digit = 0, .left = 60, .top = 1680},
    };
    for (const Place& place : digits) {
        QPushButton* key =
            addKey(QStringLiteral("Number(%1)").arg(place.digit), QString::number(place.digit),
                   place.left, place.top, place.digit == 0 ? 975 : 435);
        connect(key, &QPushButton::clicked, this, [this, d = place.digit] { digitPressed(d); });
    }

    struct OperatorPlace {
        int index;
        const char* caption;
        int left;
        int top;
        int width;
        const char16_t* spoken;
    };
    static constexpr OperatorPlace operators[] = {
        {.index = 1, .caption = "+", .left = 1680, .top = 600, .width = 435, .spoken = u"Plus"},
        {.index = 3, .caption = "-", .left = 2220, .top = 600, .width = 435, .spoken = u"Moins"},
        {.index = 2,
         .caption = "X",
         .left = 1695,
         .top = 1140,
         .width = 435,
         .spoken = u"Multiplié par"},
        {.index = 0,
         .caption = "/",
         .left = 2220,
         .top = 1140,
         .width = 435,
         .spoken = u"Divisé par"},
        {.index = 4, .caption = "=", .left = 1680, .top = 1680, .width = 975, .spoken = u"Égal"},
    };
    for (const OperatorPlace& place : operators) {
        QPushButton* key = addKey(QStringLiteral("Operator(%1)").arg(place.index),
                                  QString::fromLatin1(place.caption), place.left, place.top,
                                  place.width, place.spoken);
        connect(key, &QPushButton::clicked, this, [this, key] { operatorPressed(key); });
    }

    QPushButton* cancel =
        addKey(QStringLiteral("Cancel"), QStringLiteral("C"), 1680, 60, 435, u"Effacer tout");
    connect(cancel, &QPushButton::clicked, this, &frmCalc::fullClear);
    QPushButton* cancelEntry = addKey(QStringLiteral("CancelEntry"), QStringLiteral("CE"), 2220, 60,
                                      435, u"Effacer l'entrée");
    connect(cancelEntry, &QPushButton::clicked, this, &frmCalc::clearEntry);
    m_decimal = addKey(QStringLiteral("Decimal"), QStringLiteral("."), 1140, 1680, 435, u"Virgule");
    connect(m_decimal, &QPushButton::clicked, this, &frmCalc::separatorPressed);
}

void frmCalc::buildLowerHalf(QWidget* area) {
    const DesignFont unitFont{9.75, {.bold = true}};
    m_readout = controls::label(area, display(QStringLiteral("Readout"), 2220));
    // Black whatever the desktop's theme.
    m_lbl1 = controls::label(area, {.name = QStringLiteral("lbl1"),
                                    .place = {1800, 2580, 855, 255},
                                    .font = unitFont,
                                    .textColour = Qt::black,
                                    .alignment = Qt::AlignCenter});
    controls::line(area, {.name = QStringLiteral("Line1"), .ends = {1740, 2580, 1740, 2880}});
    controls::line(area, {.name = QStringLiteral("Line2"), .ends = {1740, 2880, 2700, 2880}});
    m_readout2 = controls::label(area, display(QStringLiteral("ReadOut2"), 2940));
    m_lbl2 = controls::label(area, {.name = QStringLiteral("lbl2"),
                                    .place = {1740, 3360, 915, 255},
                                    .font = unitFont,
                                    .alignment = Qt::AlignCenter});
    controls::line(area, {.name = QStringLiteral("Line3"), .ends = {1740, 3300, 1740, 3600}});
    controls::line(area, {.name = QStringLiteral("Line4"), .ends = {1740, 3600, 2700, 3600}});

    controls::picture(area,
                      flag(QStringLiteral("Image19"), QStringLiteral("flag-europe.png"), 180));
    // The direction box has no caption of its own: it is named by the text beside it.
    const QString permuter = QStringLiteral("Permuter");
    controls::label(area, {.name = QStringLiteral("lblResultat"),
                           .text = permuter,
                           .place = {900, 3780, 855, 255},
                           .font = {9.75}});
    m_check1 = controls::checkBox(area, {.name = QStringLiteral("Check1"),
                                         .place = {1800, 3720, 255, 375},
                                         .accessibleName = permuter});
    connect(m_check1, &QCheckBox::clicked, this, &frmCalc::directionClicked);
    // The flag of the currency chosen shows where the three take turns.
    const struct {
        const char* name;
        const char* picture;
        int left;
        Currency currency;
    } flags[] = {
        {.name = "Image20",
         .picture = "flag-france.png",
         .left = 2145,
         .currency = Currency::Franc},
        {.name = "Image21", .picture = "flag-usa.png", .left = 2160, .currency = Currency::Dollar},
        {.name = "Image22",
         .picture = "flag-germany.png",
         .left = 2160,
         .currency = Currency::Mark},
    };
    for (const auto& design : flags) {
        m_flags[currencyIndex(design.currency)] =
            controls::picture(area, flag(QString::fromLatin1(design.name),
                                         QString::fromLatin1(design.picture), design.left));
    }
}

void frmCalc::buildMenus() {
    auto addEntry = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* entry = menu->addAction(QString::fromUtf8(caption));
        entry->setObjectName(QString::fromLatin1(name));
        connect(entry, &QAction::triggered, this, handler);
        return entry;
    };
    // The bar is part of the window's design: it stays in the window on a desktop that offers
    // to show applications' menus in a panel of its own.
    menuBar()->setNativeMenuBar(false);
    // Both menus must fit the narrow window, where a menu bar does not wrap onto a second row.
    menuBar()->setFont(designFont(8));
    QMenu* programme = menuBar()->addMenu(QStringLiteral("&Programme"));
    programme->setObjectName(QStringLiteral("cmdProgramme"));
    // Each currency has an entry in each menu: one chooses it, the other changes its rate.
    const struct {
        const char* choose;
        const char* change;
        const char* caption;
        Currency currency;
    } currencies[] = {
        {.choose = "cmdFranc",
         .change = "cmdFran",
         .caption = "&Franc",
         .currency = Currency::Franc},
        {.choose = "cmdDollar",
         .change = "cmdDolla",
         .caption = "&Dollar",
         .currency = Currency::Dollar},
        {.choose = "cmdMark", .change = "cmdMar", .caption = "&Mark", .currency = Currency::Mark},
    };
    for (const auto& design : currencies) {
        m_currencyEntries[currencyIndex(design.currency)] =
            addEntry(programme, design.choose, design.caption,
                     [this, currency = design.currency] { chooseCurrency(currency); });
    }
    programme->addSeparator()->setObjectName(QStringLiteral("cmdBarre1"));
    addEntry(programme, "cmdQuitter", "&Quitter", [this] { close(); });

    QMenu* rates = menuBar()->addMenu(QStringLiteral("&Changer les taux"));
    rates->setObjectName(QStringLiteral("cmdTaux"));
    for (const auto& design : currencies) {
        addEntry(rates, design.change, design.caption,
                 [this, currency = design.currency] { changeRate(currency); });
    }

    // A drop-down menu is a window of its own, which would take the desktop's colours: it takes
    // the calculator's, as its menu bar does.
    for (QMenu* menu : {programme, rates})
        menu->setPalette(palette());
}

// Runs when the window loads, and again as the reset of the full clear, the currency choice
// and the direction box; each step reports its own failures and the next one runs.
void frmCalc::loadProcedure() {
    CentrerFenetre(this);
    readRatesOnce();
    m_timer1->start(100);
    const bool reverse = m_check1->isChecked();
    showCurrency(reverse, reverse);
    engine().reset();
    showDisplay();
}

void frmCalc::readRatesOnce() {
    if (TauxLus)
        return;
    TauxLus = true; // set first, so that a failed reading is not tried again in this run
    const RatesReading reading = readRatesFile(kRatesFile);
    for (const Currency currency : kCurrencies) {
        if (const auto& rate = reading.rates[currencyIndex(currency)])
            rateOfCurrency(currency) = *rate;
    }
    for (const Failure failure : reading.failures)
        tell(failureMessage(failure));
}

void frmCalc::showCurrency(bool reverse, bool directionBoxLabels) {
    const std::size_t index = currencyIndex(Devise);
    const QString unit = directionBoxLabels ? kUnitOfDirectionBox[index] : kUnitAtLoad[index];
    m_lbl1->setText(reverse ? unit : kEuros);
    m_lbl2->setText(reverse ? kEuros : unit);
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        m_currencyEntries[i]->setEnabled(i != index);
        m_flags[i]->setVisible(i == index);
    }
}

void frmCalc::showDisplay() {
    m_readout->setText(engine().display());
    m_decimal->setText(engine().separatorCaption());
}

void frmCalc::tell(const QString& text) {
    // While the message is open the event loop runs on: the tick must not report again.
    const QScopedValueRollback<bool> guard(m_messageOpen, true);
    Services::tell(text, failureTitle());
}

ConversionResult frmCalc::conversion() const {
    return convertReadout(m_readout->text(), rateOfCurrency(Devise), m_check1->isChecked());
}

void frmCalc::convertDisplay() {
    if (m_messageOpen)
        return;
    const ConversionResult result = conversion();
    m_readout2->setText(result.text);
    if (!result.failure) {
        m_reportedFailure.clear();
        return;
    }
    // A failure that comes back at every tick is reported once, until its cause changes.
    const QString failure = QStringLiteral("%1 %2 %3 %4")
                                .arg(failureNumber(*result.failure))
                                .arg(currencyIndex(Devise))
                                .arg(m_check1->isChecked())
                                .arg(result.cause);
    if (failure == m_reportedFailure)
        return;
    m_reportedFailure = failure;
    tell(failureMessage(*result.failure));
}

void frmCalc::digitPressed(int digit) {
    engine().pressDigit(QChar(u'0' + digit));
    showDisplay();
}

void frmCalc::separatorPressed() {
    engine().pressSeparator();
    showDisplay();
}

void frmCalc::operatorPressed(QPushButton* key) {
    const auto failure = engine().pressOperator(key->text());
    if (failure)
        tell(engineFailureText(*failure));
    showDisplay();
}

void frmCalc::fullClear() {
    engine().fullClear();
    showDisplay();
    loadProcedure();
}

void frmCalc::clearEntry() {
    engine().clearEntry();
    showDisplay();
}

void frmCalc::directionClicked() {
    fullClear();
    m_readout2->setText(QStringLiteral("0"));
    showCurrency(m_check1->isChecked(), true);
}

void frmCalc::chooseCurrency(Currency currency) {
    Devise = currency;
    showCurrency(false, false);
    m_check1->setChecked(false);
    fullClear();
}

void frmCalc::changeRate(Currency currency) {
    DeviseAChanger = currency;
    NomDevise = kUnitOfDirectionBox[currencyIndex(currency)];
    (new frmChange())->show();
    // Unloaded while the dialog is open; the dialog loads a new one when it closes.
    m_unloading = true;
    close();
}

void frmCalc::setVisible(bool visible) {
    // Only the first show finds the bar still hidden. The bar and the window's final size are in
    // place before the window goes to the display, so that its first frame is the whole window:
    // a window mapped first is painted as soon as the display exposes it, without its bar. Under
    // a style or font whose bar is not of the design's height, the window takes the bar's own
    // height here.
    if (visible && menuBar()->isHidden()) {
        menuBar()->show();
        setFixedSize(sizeHint());
    }
    QMainWindow::setVisible(visible);
}

void frmCalc::closeEvent(QCloseEvent* event) {
    m_timer1->stop();
    if (!m_unloading) {
        // "&Quitter", or the window manager's close request, which does the same.
        m_unloading = true;
        saveRatesAndEnd();
    }
    event->accept();
}

void frmCalc::saveRatesAndEnd() {
    if (!writeRatesFile(kRatesFile, {TauxFranc, TauxDollar, TauxMark}))
        tell(QStringLiteral("Impossible d'enregistrer les taux dans Change.txt."));
    Services::instance().endProgram();
}
