// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/OpenOver.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Draws the caller, while it stands disabled under the window over it, as it looked when that
// window came: a caller disabled this way only stops taking input. Its colours alone could not
// keep its look, since the style draws disabled buttons, lists and check boxes in a greyed way
// of its own whatever their colours. The caller does not change while it takes no input.
class CoveredLook : public QObject {
public:
    explicit CoveredLook(QWidget* caller) : m_caller(caller), m_look(caller->grab()) {
        caller->installEventFilter(this);
        for (QWidget* widget : caller->findChildren<QWidget*>()) {
            if (!widget->isWindow())
                widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_caller == nullptr)
            return QObject::eventFilter(watched, event);
        // Each widget draws its own part of the picture, so that whatever is drawn over what,
        // the caller shows the picture.
        auto* widget = static_cast<QWidget*>(watched);
        const qreal ratio = m_look.devicePixelRatio();
        const QRectF part(widget->mapTo(m_caller, QPoint(0, 0)), widget->size());
        QPainter painter(widget);
        painter.drawPixmap(QRectF(widget->rect()), m_look,
                           QRectF(part.topLeft() * ratio, part.size() * ratio));
        return true;
    }

private:
    QPointer<QWidget> m_caller;
    QPixmap m_look;
};

// Watches the window over the caller and enables the caller once the window is hidden by its
// closing or destroyed.
class CallerReleaser : public QObject {
public:
    CallerReleaser(QWidget* caller, QWidget* window)
        : QObject(window), m_caller(caller), m_look(std::make_unique<CoveredLook>(caller)) {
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
        // Its own drawing first, so that enabling it repaints it live.
        m_look.reset();
        if (m_caller)
            m_caller->setEnabled(true);
        m_caller = nullptr;
    }

    QPointer<QWidget> m_caller;
    std::unique_ptr<CoveredLook> m_look;
};

} // namespace

void openOver(QWidget* caller, QWidget* window) {
    // The caller's look is taken while it is still enabled.
    new CallerReleaser(caller, window);
    caller->setEnabled(false);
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
