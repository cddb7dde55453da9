// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Form1.h"

#include "platform/data/DataControl.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDesign.h"
#include "program/CalculatorLauncher.h"
#include "program/FileEntries.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

using designlook::setTextColour;

namespace {

const WindowDesign kDesign{.name = screen::Form1,
                           .size = {4050, 6570},
                           .flags = Qt::Window | Qt::CustomizeWindowHint,
                           .accessibleName = QStringLiteral("Sommaire")};

// A frame of the menu, 3795 twips wide at left 120.
struct MenuFrame {
    const char* name;
    const char16_t* caption;
    int top;
    int height;
    QGroupBox* Form1::*kept;
    bool resetsEntryColours; // pointer moves over it turn every entry back to its colour
};

// An entry of the menu, at left 900 in its frame.
struct MenuEntry {
    const char* name;
    const char16_t* caption;
    QGroupBox* Form1::*frame;
    int top;
    void (Form1::*clicked)();
    QColor colour = Form1::kDarkBrown;
    bool needsWorkbook = false; // enabled only while a workbook is in use
};

const DesignFont kMenuFont{9.75, {.bold = true, .italic = true}};

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent, kDesign.flags) {
    designWindow(this, kDesign);
    setMouseTracking(true);
    installEventFilter(this);
    m_resettingAreas.append(this);

    controls::picture(this, {.name = QStringLiteral("Image1"),
                             .picture = QStringLiteral(":/art/banner-menu.png"),
                             .place = {480, 120, 3330, 510}})
        ->setAttribute(Qt::WA_NoMousePropagation);
    buildFrames();
    buildEntries();
    buildFileLine();
    m_fileEntries = FileEntries::create(this, m_workbookEntries, m_label8);

    // Load handling.
    CentrerFenetre(this);
    restoreLook();
}

void Form1::buildFrames() {
    // Top to bottom. "Calcul du prix de revient" has no handling of pointer moves.
    const MenuFrame frames[] = {
        {.name = "Frame2",
         .caption = u"Fichier",
         .top = 720,
         .height = 2115,
         .kept = &Form1::m_frame2,
         .resetsEntryColours = true},
        {.name = "Frame5",
         .caption = u"Calcul du prix de revient",
         .top = 2820,
         .height = 1215,
         .kept = &Form1::m_frame5,
         .resetsEntryColours = false},
        {.name = "Frame1",
         .caption = u"Calcul du prix de revente",
         .top = 4080,
         .height = 1215,
         .kept = &Form1::m_frame1,
         .resetsEntryColours = true},
        {.name = "Frame3",
         .caption = u"",
         .top = 5280,
         .height = 1155,
         .kept = &Form1::m_frame3,
         .resetsEntryColours = true},
    };
    for (const MenuFrame& design : frames) {
        QGroupBox* frame = controls::frame(this, {.name = QString::fromLatin1(design.name),
                                                  .text = QString::fromUtf16(design.caption),
                                                  .place = {120, design.top, 3795, design.height},
                                                  .font = kMenuFont,
                                                  .textColour = Qt::black});
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        if (design.resetsEntryColours)
            m_resettingAreas.append(frame);
        this->*design.kept = frame;
    }
}

void Form1::buildEntries() {
    // In the menu's order, which is the keyboard's.
    const MenuEntry entries[] = {
        {.name = "Label1",
         .caption = u"Ouvrir un fichier",
         .frame = &Form1::m_frame2,
         .top = 420,
         .clicked = &Form1::ouvrirUnFichier,
         .colour = designlook::kDarkRed},
        {.name = "Label4",
         .caption = u"Nouveau fichier",
         .frame = &Form1::m_frame2,
         .top = 840,
         .clicked = &Form1::nouveauFichier},
        {.name = "Label2",
         .caption = u"Enregistrer sous",
         .frame = &Form1::m_frame2,
         .top = 1260,
         .clicked = &Form1::enregistrerSous,
         .needsWorkbook = true},
        {.name = "Label3",
         .caption = u"Saisie des données",
         .frame = &Form1::m_frame5,
         .top = 360,
         .clicked = &Form1::saisieDesDonnees,
         .needsWorkbook = true},
        {.name = "Label5",
         .caption = u"Récapitulatif",
         .frame = &Form1::m_frame5,
         .top = 780,
         .clicked = &Form1::recapitulatif,
         .needsWorkbook = true},
        {.name = "Label9",
         .caption = u"Calcul prix de revente",
         .frame = &Form1::m_frame1,
         .top = 360,
         .clicked = &Form1::calculPrixRevente},
        {.name = "Label10",
         .caption = u"Calculette Euro",
         .frame = &Form1::m_frame1,
         .top = 780,
         .clicked = &Form1::calculetteEuro},
        {.name = "Label11",
         .caption = u"Informations",
         .frame = &Form1::m_frame3,
         .top = 300,
         .clicked = &Form1::showAboutBox},
        {.name = "Label6",
         .caption = u"Quitter",
         .frame = &Form1::m_frame3,
         .top = 720,
         .clicked = &Form1::quitter},
    };
    for (const MenuEntry& design : entries) {
        ClickLabel* entry =
            controls::clickLabel(this->*design.frame, {.name = QString::fromLatin1(design.name),
                                                       .text = QString::fromUtf16(design.caption),
                                                       .place = {900, design.top, 0, 0},
                                                       .font = kMenuFont,
                                                       .textColour = design.colour});
        if (design.needsWorkbook) {
            entry->setEnabled(false);
            m_workbookEntries.append(entry);
        }
        watchEntry(entry);
        connect(entry, &ClickLabel::clicked, this, design.clicked);
    }
}

void Form1::buildFileLine() {
    controls::label(m_frame2, {.name = QStringLiteral("Label7"),
                               .text = QStringLiteral("Fichier en cours :"),
                               .place = {120, 1620, 0, 0},
                               .font = {8.25, {.italic = true}},
                               .textColour = Qt::black})
        ->setAttribute(Qt::WA_NoMousePropagation);
    // A path is shown as it is: a folder named "<i>dossier" is not markup.
    m_label8 = controls::label(m_frame2, {.name = QStringLiteral("Label8"),
                                          .place = {60, 1800, 3675, 195},
                                          .font = {8.25},
                                          .textColour = Qt::black});
    m_label8->setAttribute(Qt::WA_NoMousePropagation);
}

void Form1::watchEntry(ClickLabel* entry) {
    entry->setMouseTracking(true);
    entry->installEventFilter(this);
    m_entries.append(entry);
}

QColor Form1::entryColour(const QLabel* entry) {
    return entry->palette().color(QPalette::Active, QPalette::WindowText);
}

void Form1::restoreLook() {
    // The menu is unloaded while other screens are shown: its look with a workbook in use
    // comes back from the workbook's state.
    if (FichierOuvert == QLatin1String("1")) {
        for (QWidget* entry : std::as_const(m_workbookEntries))
            entry->setEnabled(true);
        m_label8->setText(FichierEnCours);
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    // Under the about box the menu is disabled and takes no input, pointer moves included;
    // Qt still hands them to event filters.
    if (!isEnabled())
        return true;
    if (auto* entry = qobject_cast<ClickLabel*>(watched); entry && m_entries.contains(entry)) {
        if (entry->isEnabled())
            setTextColour(entry, kHighlight);
        return true;
    }
    if (m_resettingAreas.contains(watched)) {
        resetEntryColours();
        return true;
    }
    // The frame "Calcul du prix de revient" has no handling of pointer moves.
    return watched == m_frame5;
}

void Form1::resetEntryColours() {
    for (ClickLabel* entry : std::as_const(m_entries))
        setTextColour(entry, kDarkBrown);
}

void Form1::leadTo(const QString& screen) {
    // The menu lets go of the workbook before the next screen binds it, so that a changed row
    // of its own reaches the file first; the next screen then comes up before the menu goes,
    // so that the program is never left without a window.
    m_fileEntries->data()->close();
    Screens::show(screen);
    m_leaving = true;
    close();
}

void Form1::ouvrirUnFichier() {
    m_fileEntries->ouvrirUnFichier();
}

void Form1::nouveauFichier() {
    m_fileEntries->nouveauFichier();
}

void Form1::enregistrerSous() {
    m_fileEntries->enregistrerSous();
}

void Form1::saisieDesDonnees() {
    leadTo(screen::Form2);
}

void Form1::recapitulatif() {
    leadTo(screen::Form4);
}

void Form1::calculPrixRevente() {
    leadTo(screen::Form6);
}

void Form1::calculetteEuro() {
    startCalculator();
}

void Form1::showAboutBox() {
    openOver(this, Screens::create(screen::Form7));
}

void Form1::quitter() {
    Services::instance().endProgram();
}

void Form1::closeEvent(QCloseEvent* event) {
    // A close request from the window manager does what "Quitter" does; the menu closes itself
    // only to make way for another screen.
    if (!m_leaving) {
        event->ignore();
        Services::instance().endProgram();
        return;
    }
    QWidget::closeEvent(event);
}
