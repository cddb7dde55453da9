#include "shell/Form1.h"

#include "platform/data/DataControl.h"
#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/OpenOver.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "program/CalculatorLauncher.h"
#include "program/FileEntries.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

using designlook::setTextColour;

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint) {
    designlook::apply(this, screen::Form1, 4050, 6570);
    setMouseTracking(true);
    installEventFilter(this);
    m_resettingAreas.append(this);

    auto* banner = new PictureBox(QStringLiteral(":/art/banner-menu.png"), this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setGeometry(twips::rect(480, 120, 3330, 510));
    banner->setAttribute(Qt::WA_NoMousePropagation);

    QGroupBox* frame2 = addFrame(QStringLiteral("Frame2"), QStringLiteral("Fichier"), 720, 2115);
    m_frame5 =
        addFrame(QStringLiteral("Frame5"), QStringLiteral("Calcul du prix de revient"), 2820, 1215);
    QGroupBox* frame1 =
        addFrame(QStringLiteral("Frame1"), QStringLiteral("Calcul du prix de revente"), 4080, 1215);
    QGroupBox* frame3 = addFrame(QStringLiteral("Frame3"), QString(), 5280, 1155);
    m_resettingAreas << frame2 << frame1 << frame3;

    m_label1 = addEntry(frame2, QStringLiteral("Label1"), QStringLiteral("Ouvrir un fichier"), 420,
                        true, designlook::kDarkRed);
    m_label4 = addEntry(frame2, QStringLiteral("Label4"), QStringLiteral("Nouveau fichier"), 840,
                        true, kDarkBrown);
    m_label2 = addEntry(frame2, QStringLiteral("Label2"), QStringLiteral("Enregistrer sous"), 1260,
                        false, kDarkBrown);
    m_label3 = addEntry(m_frame5, QStringLiteral("Label3"), QStringLiteral("Saisie des données"),
                        360, false, kDarkBrown);
    m_label5 = addEntry(m_frame5, QStringLiteral("Label5"), QStringLiteral("Récapitulatif"), 780,
                        false, kDarkBrown);
    ClickLabel* label9 = addEntry(frame1, QStringLiteral("Label9"),
                                  QStringLiteral("Calcul prix de revente"), 360, true, kDarkBrown);
    ClickLabel* label10 = addEntry(frame1, QStringLiteral("Label10"),
                                   QStringLiteral("Calculette Euro"), 780, true, kDarkBrown);
    ClickLabel* label11 = addEntry(frame3, QStringLiteral("Label11"),
                                   QStringLiteral("Informations"), 300, true, kDarkBrown);
    ClickLabel* label6 = addEntry(frame3, QStringLiteral("Label6"), QStringLiteral("Quitter"), 720,
                                  true, kDarkBrown);

    auto* label7 = new QLabel(QStringLiteral("Fichier en cours :"), frame2);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setFont(designFont(8.25, {.italic = true}));
    label7->move(twips::point(120, 1620));
    label7->adjustSize();
    setTextColour(label7, Qt::black);
    label7->setAttribute(Qt::WA_NoMousePropagation);

    m_label8 = new QLabel(frame2);
    m_label8->setObjectName(QStringLiteral("Label8"));
    m_label8->setGeometry(twips::rect(60, 1800, 3675, 195));
    m_label8->setFont(designFont(8.25));
    // A path is shown as it is: a folder named "<i>dossier" is not markup.
    m_label8->setTextFormat(Qt::PlainText);
    setTextColour(m_label8, Qt::black);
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

QGroupBox* Form1::addFrame(const QString& name, const QString& caption, int top, int height) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(twips::rect(120, top, 3795, height));
    frame->setFont(designFont(9.75, {.bold = true, .italic = true}));
    setTextColour(frame, Qt::black);
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    return frame;
}

ClickLabel* Form1::addEntry(QGroupBox* frame, const QString& name, const QString& caption, int top,
                            bool enabled, const QColor& colour) {
    auto* entry = new ClickLabel(caption, frame);
    entry->setObjectName(name);
    entry->setFont(designFont(9.75, {.bold = true, .italic = true}));
    entry->move(twips::point(900, top));
    entry->adjustSize();
    entry->setEnabled(enabled);
    QPalette greyed = entry->palette();
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, designlook::kGrey);
    greyed.setColor(QPalette::Disabled, QPalette::Light, designlook::kLightGrey);
    entry->setPalette(greyed);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setMouseTracking(true);
    entry->installEventFilter(this);
    setTextColour(entry, colour);
    m_entries.append(entry);
    return entry;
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
