// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/DesignLook.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include <utility>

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

QPalette designPalette(const QColor& background) {
    // Every role but NoRole named, so that a role Qt adds later is not left to the desktop
    // unnoticed.
    static_assert(QPalette::NColorRoles == 21, "every colour role takes a design colour");
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, background},
        {QPalette::WindowText, kBlack},
        {QPalette::Base, kWhite},
        {QPalette::AlternateBase, kWhite},
        {QPalette::Text, kBlack},
        {QPalette::PlaceholderText, kGrey},
        {QPalette::Button, background},
        {QPalette::ButtonText, kBlack},
        {QPalette::BrightText, kWhite},
        // The relief of buttons and frames, from the light side to the dark one.
        {QPalette::Light, kWhite},
        {QPalette::Midlight, QColor(223, 223, 223)},
        {QPalette::Mid, QColor(160, 160, 160)},
        {QPalette::Dark, kGrey},
        {QPalette::Shadow, kDarkGrey},
        {QPalette::Highlight, QColor(0, 0, 128)},
        {QPalette::HighlightedText, kWhite},
        {QPalette::Link, kBlue},
        {QPalette::LinkVisited, QColor(128, 0, 128)},
        {QPalette::ToolTipBase, QColor(255, 255, 225)},
        {QPalette::ToolTipText, kBlack},
    };
    QPalette palette;
    for (const auto& [role, colour] : colours)
        palette.setColor(role, colour);
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, text, kGrey);
    return palette;
}

void apply(QWidget* window, const QString& objectName, int widthTwips, int heightTwips,
           const QColor& background) {
    window->setObjectName(objectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(twips::size(widthTwips, heightTwips));
    window->setPalette(designPalette(background));
    window->setAutoFillBackground(true);
    window->installEventFilter(new DisabledWindowCloseGuard(window));
}

QPalette withTextColour(QPalette palette, const QColor& colour) {
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    return palette;
}

QPalette withBackground(QPalette palette, const QColor& colour) {
    palette.setColor(QPalette::Window, colour);
    return palette;
}

QPalette withEntryTextColour(QPalette palette, const QColor& colour) {
    palette.setColor(QPalette::Text, colour);
    return palette;
}

QPalette withEntryBackground(QPalette palette, const QColor& colour) {
    palette.setColor(QPalette::Base, colour);
    return palette;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    widget->setPalette(withTextColour(widget->palette(), colour));
}

void setBackground(QWidget* widget, const QColor& colour) {
    widget->setPalette(withBackground(widget->palette(), colour));
    widget->setAutoFillBackground(true);
}

void setEntryTextColour(QWidget* box, const QColor& colour) {
    box->setPalette(withEntryTextColour(box->palette(), colour));
}

void centreTextBox(QPlainTextEdit* box) {
    QTextOption centred = box->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(centred);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace designlook
