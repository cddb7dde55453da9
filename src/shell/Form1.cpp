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
#include <QHash>
#include <QLabel>

using designlook::setTextColour;

namespace {

const WindowDesign kDesign{.name = screen::Form1,
                           .size = {4050, 6570},
                           .flags = Qt::Window | Qt::CustomizeWindowHint,
                           .accessibleName = QStringLiteral("Sommaire")};

// The four frames of the menu, top to bottom, each 3795 twips wide at left 120.
struct MenuFrame {
    const char* name;
    const char16_t* caption;
    int top;
    int height;
};

constexpr MenuFrame kFrames[] = {
    {"Frame2", u"Fichier", 720, 2115},
    {"Frame5", u"Calcul du prix de revient", 2820, 1215},
    {"Frame1", u"Calcul du prix de revente", 4080, 1215},
    {"Frame3", u"", 5280, 1155},
};

// The nine entries in the menu's order, each at left 900 in its frame.
struct MenuEntry {
    const char* name;
    const char16_t* caption;
    const char* frame;
    int top;
    bool enabled;
    QColor colour;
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

    QHash<QString, QGroupBox*> frames;
    for (const MenuFrame& design : kFrames) {
        QGroupBox* frame = controls::frame(this, {.name = QString::fromLatin1(design.name),
                                                  .text = QString::fromUtf16(design.caption),
                                                  .place = {120, design.top, 3795, design.height},
                                                  .font = kMenuFont,
                                                  .textColour = Qt::black});
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        frames.insert(frame->objectName(), frame);
    }
    QGroupBox* frame2 = frames.value(QStringLiteral("Frame2"));
    m_frame5 = frames.value(QStringLiteral("Frame5"));
    // Frame5 "Calcul du prix de revient" has no handling of pointer moves.
    m_resettingAreas << frame2 << frames.value(QStringLiteral("Frame1"))
                     << frames.value(QStringLiteral("Frame3"));

    const MenuEntry entries[] = {
        {"Label1", u"Ouvrir un fichier", "Frame2", 420, true, designlook::kDarkRed},
        {"Label4", u"Nouveau fichier", "Frame2", 840, true, kDarkBrown},
        {"Label2", u"Enregistrer sous", "Frame2", 1260, false, kDarkBrown},
        {"Label3", u"Saisie des données", "Frame5", 360, false, kDarkBrown},
        {"Label5", u"Récapitulatif", "Frame5", 780, false, kDarkBrown},
        {"Label9", u"Calcul prix de revente", "Frame1", 360, true, kDarkBrown},
        {"Label10", u"Calculette Euro", "Frame1", 780, true, kDarkBrown},
        {"Label11", u"Informations", "Frame3", 300, true, kDarkBrown},
        {"Label6", u"Quitter", "Frame3", 720, true, kDarkBrown},
    };
    QHash<QString, ClickLabel*> made;
    for (const MenuEntry& design : entries) {
        ClickLabel* entry = controls::clickLabel(frames.value(QString::fromLatin1(design.frame)),
                                                 {.name = QString::fromLatin1(design.name),
                                                  .text = QString::fromUtf16(design.caption),
                                                  .place = {900, design.top, 0, 0},
                                                  .font = kMenuFont,
                                                  .textColour = design.colour});
        entry->setEnabled(design.enabled);
        watchEntry(entry);
        made.insert(entry->objectName(), entry);
    }
    m_label1 = made.value(QStringLiteral("Label1"));
    m_label4 = made.value(QStringLiteral("Label4"));
    m_label2 = made.value(QStringLiteral("Label2"));
    m_label3 = made.value(QStringLiteral("Label3"));
    m_label5 = made.value(QStringLiteral("Label5"));
    ClickLabel* label9 = made.value(QStringLiteral("Label9"));
    ClickLabel* label10 = made.value(QStringLiteral("Label10"));
    ClickLabel* label11 = made.value(QStringLiteral("Label11"));
    ClickLabel* label6 = made.value(QStringLiteral("Label6"));

    controls::label(frame2, {.name = QStringLiteral("Label7"),
                             .text = QStringLiteral("Fichier en cours :"),
                             .place = {120, 1620, 0, 0},
                             .font = {8.25, {.italic = true}},
                             .textColour = Qt::black})
        ->setAttribute(Qt::WA_NoMousePropagation);
    // A path is shown as it is: a folder named "<i>dossier" is not markup.
    m_label8 = controls::label(frame2, {.name = QStringLiteral("Label8"),
                                        .place = {60, 1800, 3675, 195},
                                        .font = {8.25},
                                        .textColour = Qt::black});
    m_label8->setAttribute(Qt::WA_NoMousePropagation);

    m_fileEntries = FileEntries::create(this, {m_label2, m_label3, m_label5}, m_label8);
    connect(m_label1, &ClickLabel::clicked, m_fileEntries, &FileEntries::ouvrirUnFichier);
    connect(m_label4, &ClickLabel::clicked, m_fileEntries, &FileEntries::nouveauFichier);
    connect(m_label2, &ClickLabel::clicked, m_fileEntries, &FileEntries::enregistrerSous);
    connect(m_label3, &ClickLabel::clicked, this, [this] { leadTo(screen::Form2); });
    connect(m_label5, &ClickLabel::clicked, this, [this] { leadTo(screen::Form4); });
    connect(label9, &ClickLabel::clicked, this, [this] { leadTo(screen::Form6); });
    connect(label10, &ClickLabel::clicked, this, [] { startCalculator(); });
    connect(label11, &ClickLabel::clicked, this, &Form1::showAboutBox);
    connect(label6, &ClickLabel::clicked, this, [] { Services::instance().endProgram(); });

    // Load handling.
    CentrerFenetre(this);
    restoreLook();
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
        m_label2->setEnabled(true);
        m_label3->setEnabled(true);
        m_label5->setEnabled(true);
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

void Form1::showAboutBox() {
    openOver(this, Screens::create(screen::Form7));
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
