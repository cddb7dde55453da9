#include "recap/Form9.h"

#include "platform/ui/CentrerFenetre.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/DesignLook.h"
#include "platform/ui/Twips.h"
#include "program/ProgramValues.h"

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

} // namespace

Form9::Form9(QWidget* caller)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    designlook::apply(this, QStringLiteral("Form9"), 6345, 3495, kWhite);
    setWindowTitle(QStringLiteral("Information"));
    setFont(designFont(8.25));
    setMouseTracking(true);
    installEventFilter(this);

    m_label7 = new QLabel(this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setTextFormat(Qt::PlainText);
    m_label7->setGeometry(twips::rect(240, 120, 5835, 1275));
    m_label7->setFont(designFont(9.75));
    m_label7->setFrameShape(QFrame::Box);
    m_label7->setFrameShadow(QFrame::Plain);
    m_label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label7->setWordWrap(true);
    designlook::setBackground(m_label7, kWhite);
    // Pointer moves over the definition box and the button leave the terms' colours alone.
    m_label7->setAttribute(Qt::WA_NoMousePropagation);

    addTerm(1, QStringLiteral("Prix de revente"), 300, 1620);
    addTerm(2, QStringLiteral("Km parcourus"), 300, 2040);
    addTerm(3, QStringLiteral("Total dépensé"), 300, 2460);
    addTerm(4, QStringLiteral("Prix au kilométre"), 3180, 1620);
    addTerm(5, QStringLiteral("Prix au km + amortissement"), 3180, 2040);
    addTerm(6, QStringLiteral("Consommation moyenne"), 3180, 2460);

    auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
    close->setObjectName(QStringLiteral("cmdFermer"));
    close->setGeometry(twips::rect(2340, 2820, 1695, 495));
    close->setAttribute(Qt::WA_NoMousePropagation);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Kept above the recap by the window manager; not a Qt child of it, which would be
    // disabled along with it.
    if (caller != nullptr && caller->windowHandle() != nullptr) {
        winId();
        windowHandle()->setTransientParent(caller->windowHandle());
    }

    // Load handling.
    CentrerFenetre(this);
}

void Form9::addTerm(int number, const QString& caption, int left, int top) {
    auto* term = new ClickLabel(caption, this);
    term->setObjectName(QStringLiteral("Label%1").arg(number));
    term->setFont(designFont(9.75, {.bold = true, .underline = true}));
    term->move(twips::point(left, top));
    term->adjustSize();
    term->setCursor(Qt::PointingHandCursor);
    term->setMouseTracking(true);
    term->installEventFilter(this);
    designlook::setTextColour(term, kTermColour);
    connect(term, &ClickLabel::clicked, this,
            [this, number] { m_label7->setText(definition(number)); });
    m_terms.append(term);
}

bool Form9::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    // No tracking of the pointer leaving a term: it stays black until the pointer moves over
    // the window's own background.
    if (auto* term = qobject_cast<ClickLabel*>(watched); term && m_terms.contains(term)) {
        designlook::setTextColour(term, kPointedTermColour);
        return true;
    }
    if (watched == this) {
        for (ClickLabel* term : std::as_const(m_terms))
            designlook::setTextColour(term, kTermColour);
        return true;
    }
    return false;
}
