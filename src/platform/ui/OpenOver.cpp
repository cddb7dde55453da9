// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/OpenOver.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window over the caller and enables the caller once the window is hidden by its
// closing or destroyed.
class CallerReleaser : public QObject {
public:
    CallerReleaser(QWidget* caller, QWidget* window) : QObject(window), m_caller(caller) {
        window->installEventFilter(this);
    }
    ~CallerReleaser() override { release(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            release();
        return QObject::eventFilter(watched, event);
    }

private:
    void release() {
        if (m_caller)
            m_caller->setEnabled(true);
        m_caller = nullptr;
    }

    QPointer<QWidget> m_caller;
};

} // namespace

void openOver(QWidget* caller, QWidget* window) {
    caller->setEnabled(false);
    new CallerReleaser(caller, window);
    // Kept above its caller by the window manager, as a dialog would be; not a Qt child, which
    // would be disabled along with the caller.
    if (caller->windowHandle() != nullptr) {
        window->winId();
        window->windowHandle()->setTransientParent(caller->windowHandle());
    }
    window->show();
    window->raise();
    window->activateWindow();
}
