#include "resale/Form6.h"

#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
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

constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 3795;
constexpr int kSummaryLeft = 4020;
constexpr int kSummaryWidth = 3555;

} // namespace

Form6::Form6(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    designlook::apply(this, screen::Form6, 7650, 6660);
    setWindowTitle(QStringLiteral("Calcul du prix de revente"));
    setFont(designFont(8.25));

    // Created in the order they are revealed, so that a later frame is drawn over the lower,
    // empty part of the one before it.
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

QGroupBox* Form6::addFrame(const QString& name, const QString& caption, QRect geometry) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFont(designFont(8.25, {.bold = true}));
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel* Form6::addLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setFont(designFont(8.25));
    label->move(twips::point(left, top));
    label->adjustSize();
    return label;
}

QLabel* Form6::addValueLabel(QWidget* parent, const QString& name, int top, const QColor& colour) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setFont(designFont(8.25));
    label->setGeometry(twips::rect(1800, top, 1635, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    designlook::setTextColour(label, colour);
    label->hide();
    return label;
}

QPlainTextEdit* Form6::addEntryBox(QWidget* parent, const QString& name, int left, int top) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(designFont(8.25));
    box->setGeometry(twips::rect(left, top, 2295, 375));
    box->setTabChangesFocus(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Base, kWhite);
    box->setPalette(white);
    designlook::centreTextBox(box);
    return box;
}

QComboBox* Form6::addCombo(QWidget* parent, const QString& name, QRect geometry, int first,
                           int last, int digits) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFont(designFont(8.25));
    combo->setGeometry(geometry);
    for (int value = first; value <= last; ++value)
        combo->addItem(QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')));
    combo->setCurrentIndex(-1);
    // A pick-only list is drawn as a button: it takes the window background colour while it
    // can be used and keeps the screen's grey while disabled, as the resale date does at first.
    QPalette colours = combo->palette();
    const QColor windowBackground = colours.color(QPalette::Active, QPalette::Base);
    colours.setColor(QPalette::Active, QPalette::Button, windowBackground);
    colours.setColor(QPalette::Inactive, QPalette::Button, windowBackground);
    colours.setColor(QPalette::Disabled, QPalette::Button, designlook::kLightGrey);
    combo->setPalette(colours);
    return combo;
}

QRadioButton* Form6::addOption(QWidget* parent, const QString& name, const QString& caption,
                               int left, int top) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setFont(designFont(8.25));
    option->move(twips::point(left, top));
    option->adjustSize();
    return option;
}

void Form6::addHelpButton(QWidget* parent, const QString& name, const QString& title,
                          const QString& text, QPlainTextEdit* focusAfter) {
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    button->setFont(designFont(9.75, {.bold = true}));
    button->setGeometry(twips::rect(120, 240, 315, 315));
    connect(button, &QPushButton::clicked, this, [title, text, focusAfter] {
        Services::tell(text, title);
        if (focusAfter != nullptr)
            focusAfter->setFocus();
    });
}

void Form6::buildKilometresFrame() {
    m_frame6 = addFrame(QStringLiteral("Frame6"), QStringLiteral("Kilométres parcourrus"),
                        twips::rect(kFrameLeft, 120, kFrameWidth, 6375));
    m_text3 = addEntryBox(m_frame6, QStringLiteral("Text3"), 600, 240);
    addHelpButton(m_frame6, QStringLiteral("cmdAide1"), QStringLiteral("Kilométres parcourus:"),
                  QStringLiteral("C'est le nombre de kilomètre parcourus depuis la date de "
                                 "première mise en circulation jusqu'à la date de revente du "
                                 "véhicule."),
                  m_text3);
    addLabel(m_frame6, QStringLiteral("Km"), 3000, 300);
    connect(m_text3, &QPlainTextEdit::textChanged, this, &Form6::kilometresChanged);
}

void Form6::buildPeriodFrame() {
    m_frame1 = addFrame(QStringLiteral("Frame1"), QStringLiteral("Période d'utilisation"),
                        twips::rect(kFrameLeft, 900, kFrameWidth, 5595));
    m_frame1->hide();
    addHelpButton(m_frame1, QStringLiteral("cmdAide2"), QStringLiteral("Période d'utilisation:"),
                  QStringLiteral("C'est la période allant de la date de la première mise en "
                                 "circulation (mois, année), à la date de revente du véhicule "
                                 "(mois, année)."),
                  nullptr);
    addLabel(m_frame1, QStringLiteral("Mois"), 2100, 360);
    addLabel(m_frame1, QStringLiteral("Année"), 2940, 360);
    QLabel* firstDate =
        addLabel(m_frame1, QStringLiteral("Date de mise en circulation:"), 120, 660);
    firstDate->setWordWrap(true);
    firstDate->setGeometry(twips::rect(120, 600, 1815, 435));
    addLabel(m_frame1, QStringLiteral("Date de revente:"), 120, 1200);
    m_combos[0] =
        addCombo(m_frame1, QStringLiteral("Combo1"), twips::rect(1980, 660, 735, 315), 1, 12, 2);
    m_combos[1] = addCombo(m_frame1, QStringLiteral("Combo2"), twips::rect(2820, 660, 855, 315),
                           1980, 2015, 4);
    m_combos[2] =
        addCombo(m_frame1, QStringLiteral("Combo3"), twips::rect(1980, 1140, 735, 315), 1, 12, 2);
    m_combos[3] = addCombo(m_frame1, QStringLiteral("Combo4"), twips::rect(2820, 1140, 855, 315),
                           1980, 2015, 4);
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
    m_frame2 = addFrame(QStringLiteral("Frame2"), QStringLiteral("Valeur argus"),
                        twips::rect(kFrameLeft, 2520, kFrameWidth, 3975));
    m_frame2->hide();
    m_text1 = addEntryBox(m_frame2, QStringLiteral("Text1"), 600, 240);
    addHelpButton(m_frame2, QStringLiteral("cmdAide3"), QStringLiteral("Valeur argus:"),
                  QStringLiteral("C'est le cours-moyen du prix de revente d'un véhicule, "
                                 "correspondant au mois moyen d'immatriculation dans une année "
                                 "modèle. Pour connaître ce cours-moyen consultez le journal "
                                 "'L'argus de l'automobile et des locomotions'."),
                  m_text1);
    addLabel(m_frame2, QStringLiteral("F"), 3000, 300);
    connect(m_text1, &QPlainTextEdit::textChanged, this, &Form6::guideValueChanged);
}

void Form6::buildVehicleTypeFrame() {
    m_frame3 = addFrame(QStringLiteral("Frame3"), QStringLiteral("Type de véhicule"),
                        twips::rect(kFrameLeft, 3420, kFrameWidth, 3075));
    m_frame3->hide();
    addHelpButton(m_frame3, QStringLiteral("cmdAide4"), QStringLiteral("Type de véhicule:"),
                  QStringLiteral("C'est le type de moteur utilise, soit: moteur à essence, "
                                 "moteur à bicarburation GPL, moteur diesel."),
                  nullptr);
    const struct {
        const char* name;
        const char16_t* caption;
        int left;
        qint16 kilometresPerMonth;
    } fuels[] = {{"Option1", u"Essence", 600, fuel::kEssence},
                 {"Option2", u"Gpl", 1680, fuel::kGpl},
                 {"Option3", u"Diesel", 2520, fuel::kDiesel}};
    for (const auto& fuel : fuels) {
        QRadioButton* option = addOption(m_frame3, QString::fromLatin1(fuel.name),
                                         QString::fromUtf16(fuel.caption), fuel.left, 300);
        connect(option, &QRadioButton::toggled, this,
                [this, option, perMonth = fuel.kilometresPerMonth](bool checked) {
                    if (checked)
                        fuelChosen(option, perMonth);
                });
    }
}

void Form6::buildHorsepowerFrame() {
    m_frame4 = addFrame(QStringLiteral("Frame4"), QStringLiteral("Puissance fiscale (Cv)"),
                        twips::rect(kFrameLeft, 4260, kFrameWidth, 2235));
    m_frame4->hide();
    addHelpButton(m_frame4, QStringLiteral("cmdAide5"), QStringLiteral("Puissance fiscale:"),
                  QStringLiteral("C'est la puissance du moteur estimée en chevaux."), nullptr);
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
        QRadioButton* option = addOption(m_frame4, QString::fromLatin1(power.name),
                                         QString::fromUtf16(power.caption), power.left, power.top);
        connect(option, &QRadioButton::toggled, this,
                [this, code = power.classePuissance](bool checked) {
                    if (checked)
                        horsepowerChosen(code);
                });
    }
}

void Form6::buildBuyerFrame() {
    m_frame5 = addFrame(QStringLiteral("Frame5"), QStringLiteral("Acheteur"),
                        twips::rect(kFrameLeft, 5340, kFrameWidth, 1155));
    m_frame5->hide();
    addHelpButton(m_frame5, QStringLiteral("cmdAide6"), QStringLiteral("Acheteur:"),
                  QStringLiteral("Si le repreneur du véhicule est un professionnel du marché "
                                 "automobile, il faut déduire 15% sur le prix de revente pour "
                                 "charges et frais professionnels."),
                  nullptr);
    QLabel* label = addLabel(
        m_frame5,
        QStringLiteral("Revente à un professionnel   de  l'automobile.Si coché => moins 15%."), 480,
        300);
    label->setWordWrap(true);
    label->setGeometry(twips::rect(480, 300, 2880, 630));
    m_check1 = new QCheckBox(m_frame5);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips::rect(3435, 420, 255, 255));
    connect(m_check1, &QCheckBox::toggled, this, &Form6::buyerClicked);
}

void Form6::buildSummary() {
    QGroupBox* resume = addFrame(QStringLiteral("frmResume"), QStringLiteral("Résumé"),
                                 twips::rect(kSummaryLeft, 120, kSummaryWidth, 5355));
    addLabel(resume, QStringLiteral("Kilométres parcourus:"), 120, 360);
    m_label12 = addValueLabel(resume, QStringLiteral("Label12"), 360, kWhite);
    addLabel(resume, QStringLiteral("Nombre de mois d'utilisation:"), 120, 840);
    m_label1 = addValueLabel(resume, QStringLiteral("Label1"), 840, kWhite);
    addLabel(resume, QStringLiteral("Type de véhicule:"), 120, 1320);
    m_label9 = addValueLabel(resume, QStringLiteral("Label9"), 1320, kWhite);
    m_label9->clear();
    m_label9->show();
    addLabel(resume, QStringLiteral("Kilométrage moyen par an:"), 120, 1800);
    m_label14 = addValueLabel(resume, QStringLiteral("Label14"), 1800, kWhite);
    addLabel(resume, QStringLiteral("Plus ou moins value par km:"), 120, 2280);
    m_label15 = addValueLabel(resume, QStringLiteral("Label15"), 2280, kWhite);

    QGroupBox* frame7 = addFrame(QStringLiteral("Frame7"), QString(),
                                 twips::rect(kSummaryLeft, 2880, kSummaryWidth, 2595));
    addLabel(frame7, QStringLiteral("Valeur argus:"), 120, 360);
    m_label6 = addValueLabel(frame7, QStringLiteral("Label6"), 360, kMagenta);
    addLabel(frame7, QStringLiteral("Plus ou moins value totale:"), 120, 840);
    m_label17 = addValueLabel(frame7, QStringLiteral("Label17"), 840, kMagenta);
    addLabel(frame7, QStringLiteral("Frais de reprise:"), 120, 1320);
    m_label20 = addValueLabel(frame7, QStringLiteral("Label20"), 1320, kMagenta);

    QGroupBox* frame8 = addFrame(QStringLiteral("Frame8"), QString(),
                                 twips::rect(kSummaryLeft, 4620, kSummaryWidth, 855));
    QLabel* total = addLabel(frame8, QStringLiteral("Prix de revente total:"), 120, 360);
    total->setFont(designFont(8.25, {.bold = true}));
    total->adjustSize();
    m_label21 = addValueLabel(frame8, QStringLiteral("Label21"), 360, kRed);
    m_label21->setFont(designFont(8.25, {.bold = true}));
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
        auto* button = new QPushButton(QString::fromLatin1(design.caption), this);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(twips::rect(design.left, 5760, 1155, 495));
        made.append(button);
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
    const QString text = box->toPlainText();
    if (passesNumericFilter(text, NumericFilter::DigitsAndComma))
        return;
    Services::tell(QStringLiteral("Vous devez entrer une valeur numérique"),
                   QStringLiteral("ATTENTION"));
    resetSummary();
    box->setPlainText(QString());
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
