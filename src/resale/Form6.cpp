// SPDX-License-Identifier: GPL-3.0-or-later

#include "resale/Form6.h"

#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"
#include "program/CalculatorLauncher.h"
#include "program/ScreenNames.h"
#include "resale/Form10.h"
#include "resale/ResaleCalculation.h"
#include "resale/ResaleWorkingValues.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using designlook::kMagenta;
using designlook::kRed;
using designlook::kWhite;

// Unlike Form10, this window can be minimised. Neither offers a maximise button, and the controls
// stand at fixed positions that do not follow the window's size.
const WindowDesign kDesign{.name = screen::Form6,
                           .size = {7650, 6660},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
                           .caption = QStringLiteral("Calcul du prix de revente"),
                           .font = {8.25}};

// Twips. The input frames run from 120 to 3915 and the summary from 4020 to 7575, side by side
// within the window's 7650. A frame's height is its column's bottom minus its own top, so changing
// a top keeps the bottoms aligned.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 3795;
constexpr int kFrameBottom = 6495;
constexpr int kSummaryLeft = 4020;
constexpr int kSummaryWidth = 3555;
constexpr int kSummaryBottom = 5475;

const DesignFont kPlain{8.25};
const DesignFont kBold{8.25, {.bold = true}};

// A plain label of the screen, sized to its text.
ControlDesign caption(const QString& text, int left, int top) {
    return {.text = text, .place = {left, top, 0, 0}, .font = kPlain};
}

// Fills a pick-only list with two-digit months or four-digit years, none chosen.
void fill(QComboBox* list, int first, int last, int digits) {
    // Both bounds are included, and the number is padded with zeros to `digits`: month 3 becomes
    // "03". These texts are what runCalculation later passes on, so their format matters beyond
    // the display.
    for (int value = first; value <= last; ++value)
        list->addItem(QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')));
    // QComboBox selects the first item added to an empty list. Without this reset, the screen
    // would open with a date already chosen; with it, currentText() is empty until the user picks
    // one.
    list->setCurrentIndex(-1);
}

} // namespace

// An input frame, with its "?" button and what the button tells. The frames share their left
// edge and their bottom edge.
struct Form6::InputFrame {
    const char* name;
    const char16_t* caption;
    int top;
    // Object name of the "?" button; the two texts after it are the title and the body of its
    // message.
    const char* help;
    const char16_t* helpTitle;
    const char16_t* helpText;
    // The Form6 member that receives the frame, given as a pointer to member so that one loop can
    // fill all six.
    QGroupBox* Form6::*kept;
    void (Form6::*build)(const InputFrame& frame); // makes what the frame holds
    bool shownAtFirst = false;

    // The frame's entry box: white, its text centred, named by the frame's caption and described
    // by the unit written after it.
    ControlDesign entryBox(const QString& boxName, const QString& unit) const {
        return {.name = boxName,
                .place = {600, 240, 2295, 375},
                .font = kPlain,
                .background = kWhite,
                .accessibleName = controls::spokenText(QString::fromUtf16(caption)),
                .accessibleDescription = unit};
    }
};

// The build calls come before any input can arrive: an input handler ends in runCalculation, which
// reads the four lists and the check box, and its results are written to the summary labels.
// Leaving one of them unbuilt would have a handler use a missing control.
Form6::Form6(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);
    buildInputFrames();
    buildSummary();
    buildButtons();

    // Load handling: no working value is set, so those of an earlier visit stay in force.
    CentrerFenetre(this);
}

// The frames appear as the user advances: kilometres reveal the period, the calculation reveals
// the guide value through revealGuideValue, the guide value reveals the vehicle type, the type
// reveals the horsepower and the horsepower reveals the buyer. A frame once revealed is not hidden
// again by this class.
void Form6::buildInputFrames() {
    const InputFrame frames[] = {
        {.name = "Frame6",
         .caption = u"Kilométres parcourrus",
         .top = 120,
         .help = "cmdAide1",
         .helpTitle = u"Kilométres parcourus:",
         .helpText = u"C'est le nombre de kilomètre parcourus depuis la date de première mise en "
                     u"circulation jusqu'à la date de revente du véhicule.",
         .kept = &Form6::m_frame6,
         .build = &Form6::buildKilometresFrame,
         .shownAtFirst = true},
        {.name = "Frame1",
         .caption = u"Période d'utilisation",
         .top = 900,
         .help = "cmdAide2",
         .helpTitle = u"Période d'utilisation:",
         .helpText = u"C'est la période allant de la date de la première mise en circulation "
                     u"(mois, année), à la date de revente du véhicule (mois, année).",
         .kept = &Form6::m_frame1,
         .build = &Form6::buildPeriodFrame},
        {.name = "Frame2",
         .caption = u"Valeur argus",
         .top = 2520,
         .help = "cmdAide3",
         .helpTitle = u"Valeur argus:",
         .helpText = u"C'est le cours-moyen du prix de revente d'un véhicule, correspondant au "
                     u"mois moyen d'immatriculation dans une année modèle. Pour connaître ce "
                     u"cours-moyen consultez le journal 'L'argus de l'automobile et des "
                     u"locomotions'.",
         .kept = &Form6::m_frame2,
         .build = &Form6::buildGuideValueFrame},
        {.name = "Frame3",
         .caption = u"Type de véhicule",
         .top = 3420,
         .help = "cmdAide4",
         .helpTitle = u"Type de véhicule:",
         .helpText = u"C'est le type de moteur utilise, soit: moteur à essence, moteur à "
                     u"bicarburation GPL, moteur diesel.",
         .kept = &Form6::m_frame3,
         .build = &Form6::buildVehicleTypeFrame},
        {.name = "Frame4",
         .caption = u"Puissance fiscale (Cv)",
         .top = 4260,
         .help = "cmdAide5",
         .helpTitle = u"Puissance fiscale:",
         .helpText = u"C'est la puissance du moteur estimée en chevaux.",
         .kept = &Form6::m_frame4,
         .build = &Form6::buildHorsepowerFrame},
        {.name = "Frame5",
         .caption = u"Acheteur",
         .top = 5340,
         .help = "cmdAide6",
         .helpTitle = u"Acheteur:",
         .helpText = u"Si le repreneur du véhicule est un professionnel du marché automobile, il "
                     u"faut déduire 15% sur le prix de revente pour charges et frais "
                     u"professionnels.",
         .kept = &Form6::m_frame5,
         .build = &Form6::buildBuyerFrame},
    };
    // All made before any is filled, in the order they are revealed, so that a later frame is
    // drawn over the lower, empty part of the one before it.
    for (const InputFrame& design : frames) {
        QGroupBox* frame = controls::frame(
            this, {.name = QString::fromLatin1(design.name),
                   .text = QString::fromUtf16(design.caption),
                   .place = {kFrameLeft, design.top, kFrameWidth, kFrameBottom - design.top},
                   .font = kBold,
                   .background = designlook::kLightGrey});
        if (!design.shownAtFirst)
            frame->hide();
        // Stored before the second loop because the build methods use these members as the parents
        // of their controls.
        this->*design.kept = frame;
    }
    // The parentheses are required: a call binds more tightly than ->*, so without them the line
    // would not compile.
    for (const InputFrame& design : frames)
        (this->*design.build)(design);
}

// Pass the entry box to return to after the message, or null for a frame that has none. The
// pointer is copied into the click handler, so the box must be created before this call.
void Form6::addHelpButton(const InputFrame& frame, QPlainTextEdit* focusAfter) {
    const QString title = QString::fromUtf16(frame.helpTitle);
    QPushButton* button = controls::button(
        this->*frame.kept,
        {.name = QString::fromLatin1(frame.help),
         .text = QStringLiteral("?"),
         .place = {120, 240, 315, 315},
         .font = {9.75, {.bold = true}},
         .accessibleName = QStringLiteral("Aide : %1").arg(controls::spokenText(title))});
    const QString text = QString::fromUtf16(frame.helpText);
    // The texts are captured by value because `frame` refers to an element of buildInputFrames'
    // local array, which is gone by the time the button is clicked.
    connect(button, &QPushButton::clicked, this, [title, text, focusAfter] {
        Services::tell(text, title);
        if (focusAfter != nullptr)
            focusAfter->setFocus();
    });
}

void Form6::buildKilometresFrame(const InputFrame& frame) {
    const QString unit = QStringLiteral("Km");
    // Made before the help button, both because that button needs it and because Qt's default Tab
    // order follows creation: Tab goes from the box to "?".
    m_text3 = controls::textBox(m_frame6, frame.entryBox(QStringLiteral("Text3"), unit));
    addHelpButton(frame, m_text3);
    controls::label(m_frame6, caption(unit, 3000, 300));
    connect(m_text3, &QPlainTextEdit::textChanged, this, &Form6::kilometresChanged);
}

void Form6::buildPeriodFrame(const InputFrame& frame) {
    addHelpButton(frame, nullptr);
    // Two rows of dates under two column heads; each list is named by its row and its column.
    const QString month = QStringLiteral("Mois");
    const QString year = QStringLiteral("Année");
    const QString registered = QStringLiteral("Date de mise en circulation:");
    const QString resold = QStringLiteral("Date de revente:");
    controls::label(m_frame1, caption(month, 2100, 360));
    controls::label(m_frame1, caption(year, 2940, 360));
    controls::label(
        m_frame1,
        {.text = registered, .place = {120, 600, 1815, 435}, .font = kPlain, .wordWrap = true});
    controls::label(m_frame1, caption(resold, 120, 1200));
    // One entry per list, tying its place to the member that keeps it and to the working flag that
    // says a choice was made in it.
    const struct {
        const char* name;
        QString date;
        QString head;
        QRect place;
        bool isYear;
        QComboBox* Form6::*kept;
        bool ResaleWorkingValues::*chosen;
    } lists[] = {
        {.name = "Combo1",
         .date = registered,
         .head = month,
         .place = {1980, 660, 735, 315},
         .isYear = false,
         .kept = &Form6::m_combo1,
         .chosen = &ResaleWorkingValues::ChoixMois1},
        {.name = "Combo2",
         .date = registered,
         .head = year,
         .place = {2820, 660, 855, 315},
         .isYear = true,
         .kept = &Form6::m_combo2,
         .chosen = &ResaleWorkingValues::ChoixAnnee1},
        {.name = "Combo3",
         .date = resold,
         .head = month,
         .place = {1980, 1140, 735, 315},
         .isYear = false,
         .kept = &Form6::m_combo3,
         .chosen = &ResaleWorkingValues::ChoixMois2},
        {.name = "Combo4",
         .date = resold,
         .head = year,
         .place = {2820, 1140, 855, 315},
         .isYear = true,
         .kept = &Form6::m_combo4,
         .chosen = &ResaleWorkingValues::ChoixAnnee2},
    };
    for (const auto& design : lists) {
        QComboBox* list =
            controls::pickList(m_frame1, {.name = QString::fromLatin1(design.name),
                                          .place = design.place,
                                          .font = kPlain,
                                          .accessibleName = QStringLiteral("%1, %2").arg(
                                              controls::spokenText(design.date), design.head)});
        // Years run from 1980 to 2015, which makes 36 entries; a date outside that range cannot be
        // chosen.
        if (design.isYear)
            fill(list, 1980, 2015, 4);
        else
            fill(list, 1, 12, 2);
        // activated is sent when the user picks an entry, even the same one again, and not when
        // the program changes the index. The flag therefore records a real choice. It is captured
        // by value, as `design` ends with this method.
        connect(list, &QComboBox::activated, this, [this, chosen = design.chosen] {
            // Set before the calculation, which is handed these working values and must already
            // find the list marked as chosen.
            resaleWorkingValues().*chosen = true;
            runCalculation();
        });
        this->*design.kept = list;
    }
    // The resale date waits until the first date makes a period.
    m_combo3->setEnabled(false);
    // enableResaleDate unlocks both lists together, so a lock added to one must be matched there.
    m_combo4->setEnabled(false);
}

void Form6::buildGuideValueFrame(const InputFrame& frame) {
    const QString unit = QStringLiteral("F");
    // As with the kilometres, the box precedes its help button, whose message gives the focus back
    // to it.
    m_text1 = controls::textBox(m_frame2, frame.entryBox(QStringLiteral("Text1"), unit));
    addHelpButton(frame, m_text1);
    controls::label(m_frame2, caption(unit, 3000, 300));
    connect(m_text1, &QPlainTextEdit::textChanged, this, &Form6::guideValueChanged);
}

void Form6::buildVehicleTypeFrame(const InputFrame& frame) {
    addHelpButton(frame, nullptr);
    const struct {
        const char* name;
        const char16_t* caption;
        int left;
        // The figure stored in KmParMois when this fuel is chosen; it comes from the fuel
        // constants, not from the text shown in Form10.
        qint16 kilometresPerMonth;
    } fuels[] = {
        {.name = "Option1",
         .caption = u"Essence",
         .left = 600,
         .kilometresPerMonth = fuel::kEssence},
        {.name = "Option2", .caption = u"Gpl", .left = 1680, .kilometresPerMonth = fuel::kGpl},
        {.name = "Option3",
         .caption = u"Diesel",
         .left = 2520,
         .kilometresPerMonth = fuel::kDiesel},
    };
    for (const auto& fuel : fuels) {
        // Radio buttons exclude one another among those sharing a parent. Keeping the fuels in
        // m_frame3 and the horsepower classes in m_frame4 lets one choice stand in each frame.
        QRadioButton* option = controls::option(m_frame3, {.name = QString::fromLatin1(fuel.name),
                                                           .text = QString::fromUtf16(fuel.caption),
                                                           .place = {fuel.left, 300, 0, 0},
                                                           .font = kPlain});
        // A change of choice makes toggled fire twice, for the option released and for the one
        // taken. Testing `checked` keeps the first from storing its own value and running the
        // calculation.
        connect(option, &QRadioButton::toggled, this,
                [this, option, perMonth = fuel.kilometresPerMonth](bool checked) {
                    if (checked)
                        fuelChosen(option, perMonth);
                });
    }
}

void Form6::buildHorsepowerFrame(const InputFrame& frame) {
    addHelpButton(frame, nullptr);
    const struct {
        const char* name;
        const char16_t* caption;
        QPoint at;
        // The class code the calculation receives; the caption is for display and is not parsed.
        qint16 classePuissance;
    } classes[] = {
        {.name = "Option4",
         .caption = u"2 à 7 cv",
         .at = {600, 300},
         .classePuissance = horsepower::k2To7},
        {.name = "Option5",
         .caption = u"8 à 12 cv",
         .at = {2160, 300},
         .classePuissance = horsepower::k8To12},
        {.name = "Option6",
         .caption = u"13 à 16 cv",
         .at = {600, 660},
         .classePuissance = horsepower::k13To16},
        {.name = "Option7",
         .caption = u"17 cv et plus",
         .at = {2160, 660},
         .classePuissance = horsepower::k17AndMore},
    };
    for (const auto& power : classes) {
        QRadioButton* option =
            controls::option(m_frame4, {.name = QString::fromLatin1(power.name),
                                        .text = QString::fromUtf16(power.caption),
                                        .place = {power.at, QSize(0, 0)},
                                        .font = kPlain});
        // `code` is copied because the table is local to this method. As for the fuels, only the
        // option being taken acts.
        connect(option, &QRadioButton::toggled, this,
                [this, code = power.classePuissance](bool checked) {
                    if (checked)
                        horsepowerChosen(code);
                });
    }
}

void Form6::buildBuyerFrame(const InputFrame& frame) {
    addHelpButton(frame, nullptr);
    // The check box has no caption of its own: it is named by the text beside it.
    const QString professional =
        QStringLiteral("Revente à un professionnel   de  l'automobile.Si coché => moins 15%.");
    // The same string is displayed and used as the check box's accessible name, so the two cannot
    // drift apart.
    controls::label(
        m_frame5,
        {.text = professional, .place = {480, 300, 2880, 630}, .font = kPlain, .wordWrap = true});
    m_check1 = controls::checkBox(m_frame5, {.name = QStringLiteral("Check1"),
                                             .place = {3435, 420, 255, 255},
                                             .accessibleName = controls::spokenText(professional)});
    // toggled fires both ways here, and both count: unchecking the box must also run the
    // calculation again, to remove the deduction.
    connect(m_check1, &QCheckBox::toggled, this, &Form6::buyerClicked);
}

// Two tables are joined by the box member they name: each box is made, then the rows that point to
// the same member are put in it. Like the input frames, the boxes extend to a common bottom, and a
// later one covers the empty part of the one before, so their order matters.
void Form6::buildSummary() {
    const struct {
        const char* name;
        const char16_t* caption;
        int top;
        QColor valueColour;
        DesignFont font;
        QGroupBox* Form6::*kept;
    } boxes[] = {
        {.name = "frmResume",
         .caption = u"Résumé",
         .top = 120,
         .valueColour = kWhite,
         .font = kPlain,
         .kept = &Form6::m_frmResume},
        {.name = "Frame7",
         .caption = u"",
         .top = 2880,
         .valueColour = kMagenta,
         .font = kPlain,
         .kept = &Form6::m_frame7},
        {.name = "Frame8",
         .caption = u"",
         .top = 4620,
         .valueColour = kRed,
         .font = kBold,
         .kept = &Form6::m_frame8},
    };
    // Each row: a caption and the value label beside it, hidden until the estimate shows it.
    const struct {
        // The box the row belongs to, matched against `kept` in the table above. A row naming a
        // member absent from that table would be skipped and its label pointer would not be set
        // here.
        QGroupBox* Form6::*box;
        const char16_t* caption;
        const char* value;
        int top;
        QLabel* Form6::*label;
    } rows[] = {
        {.box = &Form6::m_frmResume,
         .caption = u"Kilométres parcourus:",
         .value = "Label12",
         .top = 360,
         .label = &Form6::m_label12},
        {.box = &Form6::m_frmResume,
         .caption = u"Nombre de mois d'utilisation:",
         .value = "Label1",
         .top = 840,
         .label = &Form6::m_label1},
        {.box = &Form6::m_frmResume,
         .caption = u"Type de véhicule:",
         .value = "Label9",
         .top = 1320,
         .label = &Form6::m_label9},
        {.box = &Form6::m_frmResume,
         .caption = u"Kilométrage moyen par an:",
         .value = "Label14",
         .top = 1800,
         .label = &Form6::m_label14},
        {.box = &Form6::m_frmResume,
         .caption = u"Plus ou moins value par km:",
         .value = "Label15",
         .top = 2280,
         .label = &Form6::m_label15},
        {.box = &Form6::m_frame7,
         .caption = u"Valeur argus:",
         .value = "Label6",
         .top = 360,
         .label = &Form6::m_label6},
        {.box = &Form6::m_frame7,
         .caption = u"Plus ou moins value totale:",
         .value = "Label17",
         .top = 840,
         .label = &Form6::m_label17},
        {.box = &Form6::m_frame7,
         .caption = u"Frais de reprise:",
         .value = "Label20",
         .top = 1320,
         .label = &Form6::m_label20},
        {.box = &Form6::m_frame8,
         .caption = u"Prix de revente total:",
         .value = "Label21",
         .top = 360,
         .label = &Form6::m_label21},
    };
    for (const auto& box : boxes) {
        QGroupBox* frame = controls::frame(
            this, {.name = QString::fromLatin1(box.name),
                   .text = QString::fromUtf16(box.caption),
                   .place = {kSummaryLeft, box.top, kSummaryWidth, kSummaryBottom - box.top},
                   .font = kBold,
                   .background = designlook::kLightGrey});
        this->*box.kept = frame;
        for (const auto& row : rows) {
            // Comparing pointers to members compares which member they name, not the frames stored
            // in them.
            if (row.box != box.kept)
                continue;
            controls::label(frame, {.text = QString::fromUtf16(row.caption),
                                    .place = {120, row.top, 0, 0},
                                    .font = box.font});
            // The values are right-aligned in a fixed width, from 1800 to 3435 within a box 3555
            // wide, so figures of different lengths line up on their last character.
            QLabel* value =
                controls::label(frame, {.name = QString::fromLatin1(row.value),
                                        .text = QStringLiteral("0"),
                                        .place = {1800, row.top, 1635, 255},
                                        .font = box.font,
                                        .textColour = box.valueColour,
                                        .alignment = Qt::AlignRight | Qt::AlignVCenter});
            // The initial "0" is not seen: wherever a value label is shown, its text has been
            // replaced first.
            value->hide();
            this->*row.label = value;
        }
    }
    // The vehicle type is the exception: it is shown at once but empty, because fuelChosen sets
    // its text without showing it. Without this pair of calls the type would stay hidden.
    m_label9->clear();
    m_label9->show();
}

// Buttons are 1155 wide and 1200 apart, which leaves 45 twips between them. The last ends at 4020
// + 2400 + 1155 = 7575, level with the right edge of the summary. The letters after & are the Alt
// shortcuts and must stay distinct.
void Form6::buildButtons() {
    const struct {
        const char* name;
        const char* caption;
        int left;
        void (Form6::*clicked)();
    } buttons[] = {
        {.name = "cmdInfo",
         .caption = "&Informations",
         .left = kSummaryLeft,
         .clicked = &Form6::showInformation},
        {.name = "cmdCalculette",
         .caption = "&Calculette",
         .left = kSummaryLeft + 1200,
         .clicked = &Form6::calculette},
        {.name = "cmdSommaire",
         .caption = "&Sommaire",
         .left = kSummaryLeft + 2400,
         .clicked = &Form6::sommaire},
    };
    for (const auto& design : buttons) {
        QPushButton* button = controls::button(this, {.name = QString::fromLatin1(design.name),
                                                      .text = QString::fromLatin1(design.caption),
                                                      .place = {design.left, 5760, 1155, 495}});
        connect(button, &QPushButton::clicked, this, design.clicked);
    }
}

void Form6::calculette() {
    startCalculator();
}

void Form6::sommaire() {
    // Back to the menu, as every way of closing the screen leads.
    close();
}

void Form6::closeEvent(QCloseEvent* event) {
    // However the screen closes, the menu comes back.
    Screens::show(screen::Form1);
    event->accept();
}

// Shared by the two entry boxes so that they accept the same characters and give the same warning.
// What differs is the reset of the summary, which the caller supplies: the kilometres label is
// cleared, the guide value goes to "0,00".
void Form6::filterLastCharacter(QPlainTextEdit* box, const std::function<void()>& resetSummary) {
    filterNumericEntry(
        box, NumericFilter::DigitsAndComma,
        {QStringLiteral("Vous devez entrer une valeur numérique"), QStringLiteral("ATTENTION")},
        resetSummary);
}

void Form6::kilometresChanged() {
    filterLastCharacter(m_text3, [this] { m_label12->clear(); });
    // Read again: the filter may have emptied the box.
    const auto kilometres = regional::readNumber(m_text3->toPlainText());
    // Text that does not read as a number stops here: KmTotal keeps its last value, no frame is
    // revealed and the calculation does not run.
    if (!kilometres)
        return;
    // The working value is stored before runCalculation, which passes on the stored figure and not
    // the text of the box.
    resaleWorkingValues().KmTotal = *kilometres;
    m_label12->setText(regional::plainText(*kilometres) + QStringLiteral(" Km"));
    m_label12->show();
    m_frame1->show();
    runCalculation();
}

void Form6::guideValueChanged() {
    filterLastCharacter(m_text1, [this] { m_label6->setText(QStringLiteral("0,00")); });
    // Read as money, not as a plain number like the kilometres, because PrixArgus and the amounts
    // derived from it are shown through currencyText.
    const auto guideValue = regional::readMoney(m_text1->toPlainText());
    // The same rule as for the kilometres: an unreadable text leaves PrixArgus and the later
    // frames as they are.
    if (!guideValue)
        return;
    resaleWorkingValues().PrixArgus = *guideValue;
    m_label6->setText(regional::currencyText(*guideValue));
    m_label6->show();
    m_frame3->show();
    runCalculation();
}

// The summary takes the option's own caption, so a caption changed in buildVehicleTypeFrame is
// followed here.
void Form6::fuelChosen(QRadioButton* option, qint16 kilometresPerMonth) {
    m_label9->setText(option->text());
    resaleWorkingValues().KmParMois = kilometresPerMonth;
    m_frame4->show();
    runCalculation();
}

// The horsepower has no row in the summary; its effect is seen in the figures the calculation
// sends back.
void Form6::horsepowerChosen(qint16 classePuissance) {
    resaleWorkingValues().ClassePuissance = classePuissance;
    m_frame5->show();
    runCalculation();
}

// The deduction goes back to zero before the calculation, whichever way the box was toggled. If
// the calculation then reports no deduction, the zero stays instead of an earlier amount; if it
// does, showDeduction replaces it.
void Form6::buyerClicked() {
    m_label20->setText(QStringLiteral("0,00 F"));
    m_label20->show();
    runCalculation();
}

void Form6::showInformation() {
    // A new window is made at each click and handed to openOver; this class keeps no pointer to
    // it, so nothing here can reach it afterwards.
    openOver(this, new Form10);
}

// Run after every accepted input, even while others are missing, so the calculation must cope with
// empty dates. The dates and the buyer are read from the controls each time; the other inputs come
// from the working values, which can date from an earlier visit. Passing *this lets the
// calculation report through the show methods below, reportDateError, enableResaleDate and
// revealGuideValue.
void Form6::runCalculation() {
    const ResaleScreenInputs inputs{m_combo1->currentText(), m_combo2->currentText(),
                                    m_combo3->currentText(), m_combo4->currentText(),
                                    m_check1->isChecked()};
    CalculPrixRevente(resaleWorkingValues(), inputs, *this);
}

void Form6::showMonthsOfUse(double months) {
    m_label1->setText(regional::plainText(months) + QStringLiteral(" mois"));
    m_label1->show();
}

// Empties the month count without hiding it, so no stale number stays beside the error; the next
// showMonthsOfUse fills it again. The other summary rows keep what they last showed.
void Form6::reportDateError() {
    Services::tell(QStringLiteral("Erreur de date."), QStringLiteral("ATTENTION"));
    m_label1->clear();
}

void Form6::showExpectedKilometres(double kilometres) {
    m_label14->setText(regional::plainText(kilometres) + QStringLiteral(" Km"));
    m_label14->show();
}

// A rate held as a double, so its unit is appended by hand; the Money amounts below go through
// currencyText instead.
void Form6::showCoefficient(double francsPerKilometre) {
    m_label15->setText(regional::plainText(francsPerKilometre) + QStringLiteral(" F"));
    m_label15->show();
}

// The amount can be negative: by the formula Form10 shows, it is so when the vehicle has driven
// more than the expected kilometres.
void Form6::showPlusValue(regional::Money amount) {
    m_label17->setText(regional::currencyText(amount));
    m_label17->show();
}

// Writes to the same label that buyerClicked sets to "0,00 F", so it must come after that reset,
// as it does when called from the calculation.
void Form6::showDeduction(regional::Money amount) {
    m_label20->setText(regional::currencyText(amount));
    m_label20->show();
}

void Form6::showResalePrice(regional::Money amount) {
    m_label21->setText(regional::currencyText(amount));
    m_label21->show();
}

// Undoes the lock set in buildPeriodFrame. This class does not lock the lists again, so a later
// date error leaves them usable for a correction.
void Form6::enableResaleDate() {
    m_combo3->setEnabled(true);
    m_combo4->setEnabled(true);
}

// The one frame revealed by the calculation and not by an input handler, since the period takes
// several lists to complete. Showing it again when it is already visible changes nothing.
void Form6::revealGuideValue() {
    m_frame2->show();
}
