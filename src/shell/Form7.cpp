#include "shell/Form7.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

// A dialog, so that Enter presses the default button.
Form7::Form7(QWidget* parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    designlook::apply(this, screen::Form7, 4575, 5925);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(twips::rect(60, 0, 4455, 5835));

    auto* banner = new PictureBox(QStringLiteral(":/art/banner-about.png"), frame);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setGeometry(twips::rect(1200, 420, 1965, 420));

    auto* rule = new QFrame(frame);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setGeometry(twips::toPixels(120), twips::toPixels(1320) - 1, twips::toPixels(4200 - 120),
                      2);

    auto* description = new QLabel(frame);
    description->setObjectName(QStringLiteral("Label2"));
    description->setGeometry(twips::rect(180, 1560, 3975, 3135));
    description->setFont(designFont(9.75));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setGeometry(twips::rect(3240, 5040, 1035, 375));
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
