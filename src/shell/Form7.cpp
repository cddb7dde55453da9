// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Form7.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Screens.h"
#include "platform/ui/WindowDesign.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const WindowDesign kDesign{.name = screen::Form7,
                           .size = {4575, 5925},
                           .flags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool,
                           .accessibleName = QStringLiteral("Bresvane")};

} // namespace

// A dialog, so that Enter presses the default button.
Form7::Form7(QWidget* parent) : QDialog(parent, kDesign.flags) {
    designWindow(this, kDesign);

    QFrame* frame = controls::panel(
        this,
        {.name = QStringLiteral("Frame1"), .place = {60, 0, 4455, 5835}, .border = Border::Etched});
    controls::picture(frame, {.name = QStringLiteral("Image1"),
                              .picture = QStringLiteral(":/art/banner-about.png"),
                              .place = {1200, 420, 1965, 420}});
    controls::line(frame, {.name = QStringLiteral("Line1"),
                           .ends = {120, 1320, 4200, 1320},
                           .widthPixels = 2,
                           .etched = true});
    QLabel* description = controls::label(frame, {.name = QStringLiteral("Label2"),
                                                  .place = {180, 1560, 3975, 3135},
                                                  .font = {9.75},
                                                  .alignment = Qt::AlignLeft | Qt::AlignTop});

    m_cmdOk = controls::button(this, {.name = QStringLiteral("cmdOk"),
                                      .text = QStringLiteral("&Ok"),
                                      .place = {3240, 5040, 1035, 375}});
    m_cmdOk->setDefault(true);
    m_cmdOk->setAutoDefault(true);
    m_cmdOk->setFocus();
    connect(m_cmdOk, &QPushButton::clicked, this, &Form7::cmdOkClick);

    // Load handling.
    CentrerFenetre(this);
    SautDeLigne = QStringLiteral("\r\n");
    description->setText(descriptionText());
}

QString Form7::descriptionText() {
    return QStringLiteral("'Bresvane' est un logiciel qui vous permettra") + SautDeLigne +
           QStringLiteral("de calculer le prix de revente d'un véhicule") + SautDeLigne +
           QStringLiteral("d ' après  son   âge , sa   puissance ,  les") + SautDeLigne +
           QStringLiteral(" kilomètres parcourus...") + SautDeLigne + SautDeLigne +
           QStringLiteral("Vous pourrez également calculer le prix de") + SautDeLigne +
           QStringLiteral("revient au kilomètre, l'amortissement, le coût") + SautDeLigne +
           QStringLiteral("annuel, la consommation...");
}

void Form7::cmdOkClick() {
    close();
}

void Form7::closeEvent(QCloseEvent* event) {
    // Whichever way the about box goes ("&Ok" or the window manager's close box), the menu
    // comes up; it is shown before this window goes, so that the program never finds itself
    // without a window in between. Opened over the menu, the about box enables it as it goes.
    Screens::show(screen::Form1);
    QWidget::closeEvent(event); // not QDialog's, which would go through reject()
}
