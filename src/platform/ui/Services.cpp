#include "platform/ui/Services.h"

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

bool Services::printWindowImage(QWidget* window) {
    return instance().printImage(window->grab().toImage());
}
