// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/NavigationBar.h"

#include "platform/data/DataControl.h"

#include <QHBoxLayout>
#include <QToolButton>

// Builds the button bar and turns each click or key press into a move of the data control. A
// button's shortcut raises the same clicked signal as the mouse, so both take one path to the
// control, which writes a changed row back before it moves. The buttons are kept in a list as they
// are made, for setButtonWidth() to size later. The bar holds only a reference to the control,
// which must outlive its use here.
NavigationBar::NavigationBar(DataControl& data, const NavigationNames& names, QWidget* parent)
    : QWidget(parent), m_data(data) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto addButton = [this, layout](const QString& name, const QString& accessibleName,
                                    Qt::ArrowType arrow, bool toTheEnd, const QKeySequence& keys,
                                    auto move) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setAccessibleName(accessibleName);
        button->setArrowType(arrow);
        button->setText(toTheEnd ? QStringLiteral("|") : QString());
        button->setFocusPolicy(Qt::NoFocus);
        button->setShortcut(keys);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, move);
        layout->addWidget(button);
        m_buttons.append(button);
    };
    addButton(QStringLiteral("MoveFirst"), names.first, Qt::LeftArrow, true,
              QKeySequence(Qt::ControlModifier | Qt::Key_PageUp), [this] { m_data.moveFirst(); });
    addButton(QStringLiteral("MovePrevious"), names.previous, Qt::LeftArrow, false,
              QKeySequence(Qt::Key_PageUp), [this] { m_data.movePrevious(); });
    // The middle of the bar holds the bar's caption, which a screen may cover.
    layout->addStretch(1);
    addButton(QStringLiteral("MoveNext"), names.next, Qt::RightArrow, false,
              QKeySequence(Qt::Key_PageDown), [this] { moveNextKeepingTheLastRow(); });
    addButton(QStringLiteral("MoveLast"), names.last, Qt::RightArrow, true,
              QKeySequence(Qt::ControlModifier | Qt::Key_PageDown), [this] { m_data.moveLast(); });
}

void NavigationBar::setButtonWidth(int pixels) {
    for (QToolButton* button : std::as_const(m_buttons))
        button->setFixedWidth(pixels);
}

// With 5 rows, position 4 gives 4 + 1 >= 5 and takes moveLast(), because moveNext() would go on to
// the end of table. Doing nothing there would leave a changed last row unwritten.
void NavigationBar::moveNextKeepingTheLastRow() {
    if (m_data.absolutePosition() + 1 >= m_data.recordCount())
        m_data.moveLast();
    else
        m_data.moveNext();
}
