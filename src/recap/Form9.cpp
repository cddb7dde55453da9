// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/Form9.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/WindowDesign.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

using designlook::kWhite;

// Each line of a definition stands below the program's line break.
QString linesOf(std::initializer_list<const char16_t*> lines) {
    QString text;
    for (const char16_t* line : lines)
        text += SautDeLigne + QString::fromUtf16(line);
    return text;
}

// The definition shown for the term of that label number (1 to 6).
QString definition(int term) {
    switch (term) {
    case 1:
        return linesOf({u"      C'est le prix de revente eventuelle du véhicule."});
    case 2:
        return linesOf({u"      C'est le total des kilométres parcourus au cours de l'année."});
    case 3:
        return linesOf({u"      C'est le prix de  revient total  du véhicule  au cours de l'",
                        u"      année, mais non compris le prix d'achat de ce véhicule."});
    case 4:
        return linesOf({u"      C'est  le  total  dépensé  dans l'année divisé  par  le",
                        u"      nombre de kilométres éffectués dans l'année."});
    case 5:
        return linesOf({u"      C'est le total dépensé dans l'année (augmenté  du  prix",
                        u"      d'achat du véhicule, moins le prix eventuel de revente)",
                        u"      divisé par le nombre de kilométres éffectués."});
    case 6:
        return linesOf({u"      C'est  le  nombre  de litres  consommés par le véhicule",
                        u"      pour effectuer 100 km."});
    default:
        return QString();
    }
}

const WindowDesign kDesign{.name = screen::Form9,
                           .size = {6345, 3495},
                           .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
                           .caption = QStringLiteral("Information"),
                           .font = {8.25},
                           .background = kWhite};

// The six terms, each clicked to show its definition.
struct Term {
    int number;
    const char16_t* caption;
    int left;
    int top;
};

constexpr Term kTerms[] = {
    {1, u"Prix de revente", 300, 1620},
    {2, u"Km parcourus", 300, 2040},
    {3, u"Total dépensé", 300, 2460},
    {4, u"Prix au kilométre", 3180, 1620},
    {5, u"Prix au km + amortissement", 3180, 2040},
    {6, u"Consommation moyenne", 3180, 2460},
};

} // namespace

Form9::Form9() : QWidget(nullptr, kDesign.flags) {
    designWindow(this, kDesign);
    setMouseTracking(true);
    installEventFilter(this);

    m_label7 = controls::label(this, {.name = QStringLiteral("Label7"),
                                      .place = {240, 120, 5835, 1275},
                                      .font = {9.75},
                                      .background = kWhite,
                                      .alignment = Qt::AlignLeft | Qt::AlignTop,
                                      .border = Border::Single,
                                      .wordWrap = true});
    // Pointer moves over the definition box and the button leave the terms' colours alone.
    m_label7->setAttribute(Qt::WA_NoMousePropagation);

    for (const Term& design : kTerms) {
        ClickLabel* term =
            controls::clickLabel(this, {.name = QStringLiteral("Label%1").arg(design.number),
                                        .text = QString::fromUtf16(design.caption),
                                        .place = {design.left, design.top, 0, 0},
                                        .font = {9.75, {.bold = true, .underline = true}},
                                        .textColour = kTermColour});
        term->setMouseTracking(true);
        term->installEventFilter(this);
        connect(term, &ClickLabel::clicked, this,
                [this, number = design.number] { m_label7->setText(definition(number)); });
        m_terms.append(term);
    }

    QPushButton* close = controls::button(this, {.name = QStringLiteral("cmdFermer"),
                                                 .text = QStringLiteral("&Fermer"),
                                                 .place = {2340, 2820, 1695, 495}});
    close->setAttribute(Qt::WA_NoMousePropagation);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The window opens with the focus on its button, the terms all green; Tab leads on to them.
    close->setFocus();

    // Load handling.
    CentrerFenetre(this);
}

bool Form9::eventFilter(QObject* watched, QEvent* event) {
    auto* term = qobject_cast<ClickLabel*>(watched);
    if (term != nullptr && !m_terms.contains(term))
        term = nullptr;
    switch (event->type()) {
    case QEvent::MouseMove:
        // No tracking of the pointer leaving a term: it stays black until the pointer moves
        // over the window's own background.
        if (term != nullptr) {
            m_pointed.insert(term);
            designlook::setTextColour(term, kPointedTermColour);
            return true;
        }
        if (watched == this) {
            m_pointed.clear();
            for (ClickLabel* each : std::as_const(m_terms)) {
                if (!each->hasFocus())
                    designlook::setTextColour(each, kTermColour);
            }
            return true;
        }
        return false;
    case QEvent::FocusIn:
        // The term the keyboard is on is black, as the pointed one is.
        if (term != nullptr)
            designlook::setTextColour(term, kPointedTermColour);
        return false;
    case QEvent::FocusOut:
        if (term != nullptr && !m_pointed.contains(term))
            designlook::setTextColour(term, kTermColour);
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
