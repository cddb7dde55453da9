#include "platform/ui/ButtonKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

const char* const kDefaultButtonProperty = "bresvaneDefaultButton";

QPushButton* defaultButtonOf(const QWidget* window) {
    return qobject_cast<QPushButton*>(window->property(kDefaultButtonProperty).value<QObject*>());
}

class ButtonKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button != nullptr && button->hasFocus()) {
            if (button->isEnabled() && button->isVisible())
                button->click();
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
    application.installEventFilter(new ButtonKeyFilter(&application));
}

void setDefaultButton(QWidget* window, QPushButton* button) {
    button->setDefault(true);
    window->setProperty(kDefaultButtonProperty, QVariant::fromValue<QObject*>(button));
}
