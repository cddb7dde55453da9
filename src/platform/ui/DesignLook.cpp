// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/DesignLook.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

namespace {

// A disabled window takes no input from the user; a close request from the window manager is
// input too, so it is turned down while the window stands disabled under another one. The
// programs never close a window of their own while it is disabled.
class DisabledWindowCloseGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            auto* window = static_cast<QWidget*>(watched);
            if (!window->isEnabled()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace designlook {

void apply(QWidget* window, const QString& objectName, int widthTwips, int heightTwips,
           const QColor& background) {
    window->setObjectName(objectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(twips::size(widthTwips, heightTwips));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->installEventFilter(new DisabledWindowCloseGuard(window));
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setEntryTextColour(QWidget* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

void centreTextBox(QPlainTextEdit* box) {
    QTextOption centred = box->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(centred);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace designlook
