#include "calculator/frmChange.h"

#include "calculator/CalculatorValues.h"
#include "calculator/frmCalc.h"
#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* makeLabel(QWidget* frame, const QString& name, const QString& text, const QRect& place,
                  FontStyle style = {}) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(designFont(9.75, style));
    return label;
}

} // namespace

frmChange::frmChange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    designlook::apply(this, QStringLiteral("frmChange"), 3330, 2745);
    setWindowTitle(QString());

    auto* frame1 = new QGroupBox(QStringLiteral("Valeur en dollar pour un Euro"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twips::rect(120, 180, 3075, 1935));
    frame1->setFont(designFont(8.25, {.bold = true, .italic = true}));
    makeLabel(frame1, QStringLiteral("Label2"), QStringLiteral("Ancienne valeur:"),
              twips::rect(120, 540, 1575, 315));
    QLabel* label3 = makeLabel(frame1, QStringLiteral("Label3"), QString(),
                               twips::rect(1680, 480, 1035, 375), {.bold = true});
    label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label3->setAlignment(Qt::AlignCenter);
    makeLabel(frame1, QStringLiteral("Label1"), QStringLiteral("Nouvelle valeur:"),
              twips::rect(120, 1260, 1635, 315));
    m_text1 = new QLineEdit(frame1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(twips::rect(1680, 1200, 1035, 375));
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(designFont(9.75, {.bold = true}));
    connect(m_text1, &QLineEdit::textChanged, this, &frmChange::filterEntry);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twips::rect(300, 2220, 1215, 435));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmChange::okChosen);
    auto* cmdAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdAnnuler->setGeometry(twips::rect(1740, 2220, 1215, 435));
    connect(cmdAnnuler, &QPushButton::clicked, this, &QWidget::close);

    CentrerFenetre(this);
    frame1->setTitle(QStringLiteral("Valeur en ") + NomDevise + QStringLiteral(" pour un Euro:"));
    label3->setText(rateOfCurrency(DeviseAChanger).text());
    m_text1->setFocus();
}

void frmChange::filterEntry() {
    if (passesNumericFilter(m_text1->text(), NumericFilter::DigitsAndComma))
        return;
    m_text1->clear();
    Services::instance().showMessage(
        QStringLiteral("Vous devez entrer une valeur numérique sous la forme '' 2,458 ''."),
        QStringLiteral("ATTENTION"), MessageButtons::Ok, MessageIcon::None);
}

void frmChange::okChosen() {
    const QString text = m_text1->text();
    const auto value = regional::readNumber(text);
    if (!value || *value <= 0.0) {
        Services::instance().showMessage(
            QStringLiteral("Vous devez saisir une valeur supérieure à 0."),
            QStringLiteral("ATTENSION"), MessageButtons::Ok, MessageIcon::None);
        return;
    }
    rateOfCurrency(DeviseAChanger) = Rate::typed(text);
    close();
}

void frmChange::keyPressEvent(QKeyEvent* event) {
    // The dialog closes only through its two buttons: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmChange::closeEvent(QCloseEvent* event) {
    // Whichever way it closes ("&Ok", "&Annuler" or the window manager's close request, which
    // does what "&Annuler" does), the calculator window loads afresh.
    event->accept();
    (new frmCalc())->show();
}
