// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/frmChange.h"

#include "calculator/CalculatorValues.h"
#include "calculator/frmCalc.h"
#include "platform/regional/RegionalText.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumericFilter.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Without Qt::WindowTitleHint and a caption, the frame's title set in the constructor is the text
// that tells the user which currency is being changed.
const WindowDesign kDesign{.name = QStringLiteral("frmChange"),
                           .size = {3330, 2745},
                           .flags = Qt::Dialog | Qt::CustomizeWindowHint |
                                    Qt::MSWindowsFixedSizeDialogHint};

} // namespace

// Takes no arguments and hands back no result: it works on the shared DeviseAChanger and
// NomDevise, which frmCalc::changeRate sets before building the dialog. Both are read once here,
// so setting them later would leave the wrong name and old rate on show.
frmChange::frmChange(QWidget* parent) : QDialog(parent, kDesign.flags) {
    designWindow(this, kDesign);

    QGroupBox* frame1 =
        controls::frame(this, {.name = QStringLiteral("Frame1"),
                               .text = QStringLiteral("Valeur en dollar pour un Euro"),
                               .place = {120, 180, 3075, 1935},
                               .font = {8.25, {.bold = true, .italic = true}}});
    const DesignFont plain{9.75};
    const DesignFont bold{9.75, {.bold = true}};
    controls::label(frame1, {.name = QStringLiteral("Label2"),
                             .text = QStringLiteral("Ancienne valeur:"),
                             .place = {120, 540, 1575, 315},
                             .font = plain});
    QLabel* label3 = controls::label(frame1, {.name = QStringLiteral("Label3"),
                                              .place = {1680, 480, 1035, 375},
                                              .font = bold,
                                              .alignment = Qt::AlignCenter,
                                              .border = Border::Sunken});
    const QString newValue = QStringLiteral("Nouvelle valeur:");
    controls::label(frame1, {.name = QStringLiteral("Label1"),
                             .text = newValue,
                             .place = {120, 1260, 1635, 315},
                             .font = plain});
    m_text1 = controls::lineBox(frame1, {.name = QStringLiteral("Text1"),
                                         .place = {1680, 1200, 1035, 375},
                                         .font = bold,
                                         .alignment = Qt::AlignCenter,
                                         .accessibleName = controls::spokenText(newValue)});
    // textChanged also fires for pasted text and for text set by code, so nothing enters the box
    // without passing the filter.
    connect(m_text1, &QLineEdit::textChanged, this, &frmChange::filterEntry);

    QPushButton* cmdOk = controls::button(this, {.name = QStringLiteral("cmdOk"),
                                                 .text = QStringLiteral("&Ok"),
                                                 .place = {300, 2220, 1215, 435}});
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmChange::okChosen);
    QPushButton* cmdAnnuler = controls::button(this, {.name = QStringLiteral("cmdAnnuler"),
                                                      .text = QStringLiteral("&Annuler"),
                                                      .place = {1740, 2220, 1215, 435}});
    connect(cmdAnnuler, &QPushButton::clicked, this, &QWidget::close);

    CentrerFenetre(this);
    // Replaces the title given at creation with the chosen currency's name: for the dollar,
    // NomDevise is "Dollars" and the frame reads "Valeur en Dollars pour un Euro:".
    frame1->setTitle(QStringLiteral("Valeur en ") + NomDevise + QStringLiteral(" pour un Euro:"));
    // Without a title of its own, the dialog is named by its frame's caption.
    setAccessibleName(controls::spokenText(frame1->title()));
    label3->setText(rateOfCurrency(DeviseAChanger).text());
    m_text1->setFocus();
}

void frmChange::filterEntry() {
    filterNumericEntry(m_text1, NumericFilter::DigitsAndComma,
                       {.text = QStringLiteral(
                            "Vous devez entrer une valeur numérique sous la forme '' 2,458 ''."),
                        .title = QStringLiteral("ATTENTION"),
                        .emptiedFirst = true});
}

void frmChange::okChosen() {
    const QString text = m_text1->text();
    // A text that does not read as a number, or a value of zero or less, keeps the dialog open and
    // the old rate in force. The number serves this check only; the rate itself is made from the
    // text.
    const auto value = regional::readNumber(text);
    if (!value || *value <= 0.0) {
        Services::instance().showMessage(
            QStringLiteral("Vous devez saisir une valeur supérieure à 0."),
            QStringLiteral("ATTENSION"), MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // Must come before close(): closeEvent builds a new calculator window, which converts with
    // this rate at once. TauxLus is already set by then, so that window does not read the file
    // over it. Change.txt receives the new rate when the calculator quits.
    rateOfCurrency(DeviseAChanger) = Rate::typed(text);
    close();
}

// Left to QDialog, Escape would call reject(), which ends the dialog without reaching closeEvent
// below, and no calculator window would come back. Other keys go on to QDialog, where Enter
// presses the default "&Ok".
void frmChange::keyPressEvent(QKeyEvent* event) {
    // The dialog closes only through its two buttons: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The base handler is not called, since it would answer with reject(). The new window starts with
// its direction box unchecked and on the currency held in Devise, which need not be the one whose
// rate was changed.
void frmChange::closeEvent(QCloseEvent* event) {
    // Whichever way it closes ("&Ok", "&Annuler" or the window manager's close request, which
    // does what "&Annuler" does), the calculator window loads afresh.
    event->accept();
    (new frmCalc())->show();
}
