// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Services.h"

#include <QPainter>
#include <QPicture>
#include <QWidget>
#include <QtGlobal>

namespace {
Services* installed = nullptr;
}

Services& Services::instance() {
    Q_ASSERT_X(installed != nullptr, "Services::instance", "no services installed");
    return *installed;
}

void Services::install(Services* services) {
    installed = services;
}

void Services::tell(const QString& text, const QString& title) {
    instance().showMessage(text, title, MessageButtons::Ok, MessageIcon::None);
}

bool Services::printWindow(QWidget* window) {
    // A recorded painting rather than a screen image: replayed on the printer's own painter, it
    // is drawn at the printer's resolution.
    QPicture picture;
    QPainter painter(&picture);
    window->render(&painter);
    painter.end();
    return instance().printPicture(picture, window->size());
}
