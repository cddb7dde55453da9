// SPDX-License-Identifier: GPL-3.0-or-later

#include "recap/Form9.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/WindowDesign.h"
#include "program/ProgramValues.h"
#include "program/ScreenNames.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

using designlook::kWhite;

// The lines of the definition of the term of that label number (1 to 6).
QStringList definitionLines(int term) {
    const auto lines = [](std::initializer_list<const char16_t*> texts) {
        QStringList all;
        for (const char16_t* text : texts)
            all.append(QString::fromUtf16(text));
        return all;
    };
    switch (term) {
    case 1:
        return lines({u"      C'est le prix de revente eventuelle du véhicule."});
    case 2:
        return lines({u"      C'est le total des kilométres parcourus au cours de l'année."});
    case 3:
        return lines({u"      C'est le prix de  revient total  du véhicule  au cours de l'",
                      u"      année, mais non compris le prix d'achat de ce véhicule."});
    case 4:
        return lines({u"      C'est  le  total  dépensé  dans l'année divisé  par  le",
                      u"      nombre de kilométres éffectués dans l'année."});
    case 5:
        return lines({u"      C'est le total dépensé dans l'année (augmenté  du  prix",
                      u"      d'achat du véhicule, moins le prix eventuel de revente)",
                      u"      divisé par le nombre de kilométres éffectués."});
    case 6:
        return lines({u"      C'est  le  nombre  de litres  consommés par le véhicule",
                      u"      pour effectuer 100 km."});
    default:
        return {};
    }
}

// The definition as the box shows it: each line below the program's line break.
QString shownDefinition(int term) {
    QString text;
    for (const QString& line : definitionLines(term))
        text += SautDeLigne + line;
    return text;
}

// The definition as a screen reader should say it: one sentence, without the box's margins and
// runs of spaces, and a word cut after its apostrophe at the end of a line joined again
// ("de l'année").
QString spokenDefinition(int term) {
    QString spoken;
    for (const QString& line : definitionLines(term)) {
        if (!spoken.isEmpty() && !spoken.endsWith(QLatin1Char('\'')))
            spoken += QLatin1Char(' ');
        spoken += line.simplified();
    }
    return spoken;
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
    {.number = 1, .caption = u"Prix de revente", .left = 300, .top = 1620},
    {.number = 2, .caption = u"Km parcourus", .left = 300, .top = 2040},
    {.number = 3, .caption = u"Total dépensé", .left = 300, .top = 2460},
    {.number = 4, .caption = u"Prix au kilométre", .left = 3180, .top = 1620},
    {.number = 5, .caption = u"Prix au km + amortissement", .left = 3180, .top = 2040},
    {.number = 6, .caption = u"Consommation moyenne", .left = 3180, .top = 2460},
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
                                        .textColour = kTermColour,
                                        .accessibleDescription = spokenDefinition(design.number)});
        term->setMouseTracking(true);
        term->installEventFilter(this);
        connect(term, &ClickLabel::clicked, this,
                [this, term, number = design.number] { showDefinition(term, number); });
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

void Form9::showDefinition(ClickLabel* term, int number) {
    m_label7->setText(shownDefinition(number));
    // The box takes no focus, so a screen reader would not read it: the term pressed, which
    // keeps the focus, says its definition again.
    QAccessibleEvent told(term, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&told);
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
