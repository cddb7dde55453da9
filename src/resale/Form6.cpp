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

const WindowDesign kDesign{.name = screen::Form6,
                           .size = {7650, 6660},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
                           .caption = QStringLiteral("Calcul du prix de revente"),
                           .font = {8.25}};

constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 3795;
constexpr int kFrameBottom = 6495;
constexpr int kSummaryLeft = 4020;
constexpr int kSummaryWidth = 3555;
constexpr int kSummaryBottom = 5475;

const DesignFont kPlain{8.25};
const DesignFont kBold{8.25, {.bold = true}};

// The six input frames in the order they are revealed, each with its "?" button and what the
// button tells. They share their left edge and their bottom edge.
struct InputFrame {
    const char* name;
    const char16_t* caption;
    int top;
    const char* help;
    const char16_t* helpTitle;
    const char16_t* helpText;
};

constexpr InputFrame kInputFrames[] = {
    {"Frame6", u"Kilométres parcourrus", 120, "cmdAide1", u"Kilométres parcourus:",
     u"C'est le nombre de kilomètre parcourus depuis la date de première mise en circulation "
     u"jusqu'à la date de revente du véhicule."},
    {"Frame1", u"Période d'utilisation", 900, "cmdAide2", u"Période d'utilisation:",
     u"C'est la période allant de la date de la première mise en circulation (mois, année), à "
     u"la date de revente du véhicule (mois, année)."},
    {"Frame2", u"Valeur argus", 2520, "cmdAide3", u"Valeur argus:",
     u"C'est le cours-moyen du prix de revente d'un véhicule, correspondant au mois moyen "
     u"d'immatriculation dans une année modèle. Pour connaître ce cours-moyen consultez le "
     u"journal 'L'argus de l'automobile et des locomotions'."},
    {"Frame3", u"Type de véhicule", 3420, "cmdAide4", u"Type de véhicule:",
     u"C'est le type de moteur utilise, soit: moteur à essence, moteur à bicarburation GPL, "
     u"moteur diesel."},
    {"Frame4", u"Puissance fiscale (Cv)", 4260, "cmdAide5", u"Puissance fiscale:",
     u"C'est la puissance du moteur estimée en chevaux."},
    {"Frame5", u"Acheteur", 5340, "cmdAide6", u"Acheteur:",
     u"Si le repreneur du véhicule est un professionnel du marché automobile, il faut déduire "
     u"15% sur le prix de revente pour charges et frais professionnels."},
};

// A plain label of the screen, sized to its text.
ControlDesign caption(const QString& text, int left, int top) {
    return {.text = text, .place = {left, top, 0, 0}, .font = kPlain};
}

// The entry box of an input frame: white, its text centred, named by the frame's caption and
// described by the unit written after it.
ControlDesign entryBox(const QString& name, const InputFrame& frame, const QString& unit) {
    return {.name = name,
            .place = {600, 240, 2295, 375},
            .font = kPlain,
            .background = kWhite,
            .accessibleName = controls::spokenText(QString::fromUtf16(frame.caption)),
            .accessibleDescription = unit};
}

// Fills a pick-only list with two-digit months or four-digit years, none chosen.
void fill(QComboBox* list, int first, int last, int digits) {
    for (int value = first; value <= last; ++value)
        list->addItem(QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')));
    list->setCurrentIndex(-1);
}

} // namespace

Form6::Form6(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);

    // Created in the order they are revealed, so that a later frame is drawn over the lower,
    // empty part of the one before it.
    for (std::size_t step = 0; step < std::size(kInputFrames); ++step) {
        const InputFrame& design = kInputFrames[step];
        m_inputFrames[step] = controls::frame(
            this, {.name = QString::fromLatin1(design.name),
                   .text = QString::fromUtf16(design.caption),
                   .place = {kFrameLeft, design.top, kFrameWidth, kFrameBottom - design.top},
                   .font = kBold,
                   .background = designlook::kLightGrey});
        if (step > 0)
            m_inputFrames[step]->hide();
    }
    m_frame6 = m_inputFrames[0];
    m_frame1 = m_inputFrames[1];
    m_frame2 = m_inputFrames[2];
    m_frame3 = m_inputFrames[3];
    m_frame4 = m_inputFrames[4];
    m_frame5 = m_inputFrames[5];
    buildKilometresFrame();
    buildPeriodFrame();
    buildGuideValueFrame();
    buildVehicleTypeFrame();
    buildHorsepowerFrame();
    buildBuyerFrame();
    buildSummary();
    buildButtons();

    // Load handling: no working value is set, so those of an earlier visit stay in force.
    CentrerFenetre(this);
}

void Form6::addHelpButton(int step, QPlainTextEdit* focusAfter) {
    const InputFrame& design = kInputFrames[step];
    QPushButton* button = controls::button(
        m_inputFrames[step],
        {.name = QString::fromLatin1(design.help),
         .text = QStringLiteral("?"),
         .place = {120, 240, 315, 315},
         .font = {9.75, {.bold = true}},
         .accessibleName = QStringLiteral("Aide : %1")
                               .arg(controls::spokenText(QString::fromUtf16(design.helpTitle)))});
    const QString title = QString::fromUtf16(design.helpTitle);
    const QString text = QString::fromUtf16(design.helpText);
    connect(button, &QPushButton::clicked, this, [title, text, focusAfter] {
        Services::tell(text, title);
        if (focusAfter != nullptr)
            focusAfter->setFocus();
    });
}

void Form6::buildKilometresFrame() {
    const QString unit = QStringLiteral("Km");
    m_text3 = controls::textBox(m_frame6, entryBox(QStringLiteral("Text3"), kInputFrames[0], unit));
    addHelpButton(0, m_text3);
    controls::label(m_frame6, caption(unit, 3000, 300));
    connect(m_text3, &QPlainTextEdit::textChanged, this, &Form6::kilometresChanged);
}

void Form6::buildPeriodFrame() {
    addHelpButton(1, nullptr);
    // Two rows of dates under two column heads; each list is named by its row and its column.
    const QString heads[] = {QStringLiteral("Mois"), QStringLiteral("Année")};
    const QString rows[] = {QStringLiteral("Date de mise en circulation:"),
                            QStringLiteral("Date de revente:")};
    controls::label(m_frame1, caption(heads[0], 2100, 360));
    controls::label(m_frame1, caption(heads[1], 2940, 360));
    controls::label(
        m_frame1,
        {.text = rows[0], .place = {120, 600, 1815, 435}, .font = kPlain, .wordWrap = true});
    controls::label(m_frame1, caption(rows[1], 120, 1200));
    const struct {
        const char* name;
        int row;
        int head;
        QRect place;
        int first;
        int last;
        int digits;
    } lists[] = {{"Combo1", 0, 0, {1980, 660, 735, 315}, 1, 12, 2},
                 {"Combo2", 0, 1, {2820, 660, 855, 315}, 1980, 2015, 4},
                 {"Combo3", 1, 0, {1980, 1140, 735, 315}, 1, 12, 2},
                 {"Combo4", 1, 1, {2820, 1140, 855, 315}, 1980, 2015, 4}};
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        const auto& list = lists[i];
        m_combos[i] = controls::pickList(
            m_frame1, {.name = QString::fromLatin1(list.name),
                       .place = list.place,
                       .font = kPlain,
                       .accessibleName = QStringLiteral("%1, %2").arg(
                           controls::spokenText(rows[list.row]), heads[list.head])});
        fill(m_combos[i], list.first, list.last, list.digits);
    }
    m_combos[2]->setEnabled(false);
    m_combos[3]->setEnabled(false);

    ResaleWorkingValues& values = resaleWorkingValues();
    const std::array<bool*, 4> flags{&values.ChoixMois1, &values.ChoixAnnee1, &values.ChoixMois2,
                                     &values.ChoixAnnee2};
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        connect(m_combos[i], &QComboBox::activated, this, [this, flag = flags[i]] {
            *flag = true;
            runCalculation();
        });
    }
}

void Form6::buildGuideValueFrame() {
    const QString unit = QStringLiteral("F");
    m_text1 = controls::textBox(m_frame2, entryBox(QStringLiteral("Text1"), kInputFrames[2], unit));
    addHelpButton(2, m_text1);
    controls::label(m_frame2, caption(unit, 3000, 300));
    connect(m_text1, &QPlainTextEdit::textChanged, this, &Form6::guideValueChanged);
}

void Form6::buildVehicleTypeFrame() {
    addHelpButton(3, nullptr);
    const struct {
        const char* name;
        const char16_t* caption;
        int left;
        qint16 kilometresPerMonth;
    } fuels[] = {{"Option1", u"Essence", 600, fuel::kEssence},
                 {"Option2", u"Gpl", 1680, fuel::kGpl},
                 {"Option3", u"Diesel", 2520, fuel::kDiesel}};
    for (const auto& fuel : fuels) {
        QRadioButton* option = controls::option(m_frame3, {.name = QString::fromLatin1(fuel.name),
                                                           .text = QString::fromUtf16(fuel.caption),
                                                           .place = {fuel.left, 300, 0, 0},
                                                           .font = kPlain});
        connect(option, &QRadioButton::toggled, this,
                [this, option, perMonth = fuel.kilometresPerMonth](bool checked) {
                    if (checked)
                        fuelChosen(option, perMonth);
                });
    }
}

void Form6::buildHorsepowerFrame() {
    addHelpButton(4, nullptr);
    const struct {
        const char* name;
        const char16_t* caption;
        int left;
        int top;
        qint16 classePuissance;
    } classes[] = {{"Option4", u"2 à 7 cv", 600, 300, horsepower::k2To7},
                   {"Option5", u"8 à 12 cv", 2160, 300, horsepower::k8To12},
                   {"Option6", u"13 à 16 cv", 600, 660, horsepower::k13To16},
                   {"Option7", u"17 cv et plus", 2160, 660, horsepower::k17AndMore}};
    for (const auto& power : classes) {
        QRadioButton* option =
            controls::option(m_frame4, {.name = QString::fromLatin1(power.name),
                                        .text = QString::fromUtf16(power.caption),
                                        .place = {power.left, power.top, 0, 0},
                                        .font = kPlain});
        connect(option, &QRadioButton::toggled, this,
                [this, code = power.classePuissance](bool checked) {
                    if (checked)
                        horsepowerChosen(code);
                });
    }
}

void Form6::buildBuyerFrame() {
    addHelpButton(5, nullptr);
    // The check box has no caption of its own: it is named by the text beside it.
    const QString professional =
        QStringLiteral("Revente à un professionnel   de  l'automobile.Si coché => moins 15%.");
    controls::label(
        m_frame5,
        {.text = professional, .place = {480, 300, 2880, 630}, .font = kPlain, .wordWrap = true});
    m_check1 = controls::checkBox(m_frame5, {.name = QStringLiteral("Check1"),
                                             .place = {3435, 420, 255, 255},
                                             .accessibleName = controls::spokenText(professional)});
    connect(m_check1, &QCheckBox::toggled, this, &Form6::buyerClicked);
}

void Form6::buildSummary() {
    const struct {
        const char* name;
        const char16_t* caption;
        int top;
        QColor valueColour;
        DesignFont font;
    } boxes[] = {{"frmResume", u"Résumé", 120, kWhite, kPlain},
                 {"Frame7", u"", 2880, kMagenta, kPlain},
                 {"Frame8", u"", 4620, kRed, kBold}};
    // Each row: a caption and the value label beside it, hidden until the estimate shows it.
    const struct {
        int box;
        const char16_t* caption;
        const char* value;
        int top;
        QLabel* Form6::*label;
    } rows[] = {{0, u"Kilométres parcourus:", "Label12", 360, &Form6::m_label12},
                {0, u"Nombre de mois d'utilisation:", "Label1", 840, &Form6::m_label1},
                {0, u"Type de véhicule:", "Label9", 1320, &Form6::m_label9},
                {0, u"Kilométrage moyen par an:", "Label14", 1800, &Form6::m_label14},
                {0, u"Plus ou moins value par km:", "Label15", 2280, &Form6::m_label15},
                {1, u"Valeur argus:", "Label6", 360, &Form6::m_label6},
                {1, u"Plus ou moins value totale:", "Label17", 840, &Form6::m_label17},
                {1, u"Frais de reprise:", "Label20", 1320, &Form6::m_label20},
                {2, u"Prix de revente total:", "Label21", 360, &Form6::m_label21}};
    for (int index = 0; index < static_cast<int>(std::size(boxes)); ++index) {
        const auto& box = boxes[index];
        QGroupBox* frame = controls::frame(
            this, {.name = QString::fromLatin1(box.name),
                   .text = QString::fromUtf16(box.caption),
                   .place = {kSummaryLeft, box.top, kSummaryWidth, kSummaryBottom - box.top},
                   .font = kBold,
                   .background = designlook::kLightGrey});
        for (const auto& row : rows) {
            if (row.box != index)
                continue;
            controls::label(frame, {.text = QString::fromUtf16(row.caption),
                                    .place = {120, row.top, 0, 0},
                                    .font = box.font});
            QLabel* value =
                controls::label(frame, {.name = QString::fromLatin1(row.value),
                                        .text = QStringLiteral("0"),
                                        .place = {1800, row.top, 1635, 255},
                                        .font = box.font,
                                        .textColour = box.valueColour,
                                        .alignment = Qt::AlignRight | Qt::AlignVCenter});
            value->hide();
            this->*row.label = value;
        }
    }
    m_label9->clear();
    m_label9->show();
}

void Form6::buildButtons() {
    const struct {
        const char* name;
        const char* caption;
        int left;
    } buttons[] = {{"cmdInfo", "&Informations", kSummaryLeft},
                   {"cmdCalculette", "&Calculette", kSummaryLeft + 1200},
                   {"cmdSommaire", "&Sommaire", kSummaryLeft + 2400}};
    QList<QPushButton*> made;
    for (const auto& design : buttons) {
        made.append(controls::button(this, {.name = QString::fromLatin1(design.name),
                                            .text = QString::fromLatin1(design.caption),
                                            .place = {design.left, 5760, 1155, 495}}));
    }
    connect(made[0], &QPushButton::clicked, this, &Form6::showInformation);
    connect(made[1], &QPushButton::clicked, this, [] { startCalculator(); });
    // Back to the menu, as every way of closing the screen leads.
    connect(made[2], &QPushButton::clicked, this, &QWidget::close);
}

void Form6::closeEvent(QCloseEvent* event) {
    // However the screen closes, the menu comes back.
    Screens::show(screen::Form1);
    event->accept();
}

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
    if (!kilometres)
        return;
    resaleWorkingValues().KmTotal = *kilometres;
    m_label12->setText(regional::plainText(*kilometres) + QStringLiteral(" Km"));
    m_label12->show();
    m_frame1->show();
    runCalculation();
}

void Form6::guideValueChanged() {
    filterLastCharacter(m_text1, [this] { m_label6->setText(QStringLiteral("0,00")); });
    const auto guideValue = regional::readMoney(m_text1->toPlainText());
    if (!guideValue)
        return;
    resaleWorkingValues().PrixArgus = *guideValue;
    m_label6->setText(regional::currencyText(*guideValue));
    m_label6->show();
    m_frame3->show();
    runCalculation();
}

void Form6::fuelChosen(QRadioButton* option, qint16 kilometresPerMonth) {
    m_label9->setText(option->text());
    resaleWorkingValues().KmParMois = kilometresPerMonth;
    m_frame4->show();
    runCalculation();
}

void Form6::horsepowerChosen(qint16 classePuissance) {
    resaleWorkingValues().ClassePuissance = classePuissance;
    m_frame5->show();
    runCalculation();
}

void Form6::buyerClicked() {
    m_label20->setText(QStringLiteral("0,00 F"));
    m_label20->show();
    runCalculation();
}

void Form6::showInformation() {
    openOver(this, new Form10);
}

void Form6::runCalculation() {
    const ResaleScreenInputs inputs{m_combos[0]->currentText(), m_combos[1]->currentText(),
                                    m_combos[2]->currentText(), m_combos[3]->currentText(),
                                    m_check1->isChecked()};
    CalculPrixRevente(resaleWorkingValues(), inputs, *this);
}

void Form6::showMonthsOfUse(double months) {
    m_label1->setText(regional::plainText(months) + QStringLiteral(" mois"));
    m_label1->show();
}

void Form6::reportDateError() {
    Services::tell(QStringLiteral("Erreur de date."), QStringLiteral("ATTENTION"));
    m_label1->clear();
}

void Form6::showExpectedKilometres(double kilometres) {
    m_label14->setText(regional::plainText(kilometres) + QStringLiteral(" Km"));
    m_label14->show();
}

void Form6::showCoefficient(double francsPerKilometre) {
    m_label15->setText(regional::plainText(francsPerKilometre) + QStringLiteral(" F"));
    m_label15->show();
}

void Form6::showPlusValue(regional::Money amount) {
    m_label17->setText(regional::currencyText(amount));
    m_label17->show();
}

void Form6::showDeduction(regional::Money amount) {
    m_label20->setText(regional::currencyText(amount));
    m_label20->show();
}

void Form6::showResalePrice(regional::Money amount) {
    m_label21->setText(regional::currencyText(amount));
    m_label21->show();
}

void Form6::enableResaleDate() {
    m_combos[2]->setEnabled(true);
    m_combos[3]->setEnabled(true);
}

void Form6::revealGuideValue() {
    m_frame2->show();
}
