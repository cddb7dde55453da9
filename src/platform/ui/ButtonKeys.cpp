// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/ButtonKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Outside dialogs nothing moves the default mark: it stays where setDefault put it.
QPushButton* defaultButtonOf(const QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

class ButtonKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Sees key presses before the widget they are meant for, since it is installed on the
    // application. Returning true consumes the key; false lets normal handling go on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Enter with Ctrl,
        // Shift or Alt passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button != nullptr && button->hasFocus()) {
            if (button->isEnabled() && button->isVisible())
                button->click();
            // Consumed even when the button was not clicked, so that Enter on it never goes on to
            // press the default button.
            return true;
        }
        if (qobject_cast<QDialog*>(widget->window()) != nullptr)
            return false;
        QPushButton* defaultButton = defaultButtonOf(widget->window());
        if (defaultButton == nullptr || !defaultButton->isEnabled() || !defaultButton->isVisible())
            return false;
        defaultButton->click();
        return true;
    }
};

} // namespace

void installButtonKeys(QApplication& application) {
    // The application is the filter's parent and deletes it.
    application.installEventFilter(new ButtonKeyFilter(&application));
}
