// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/Screens.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, Screens::Factory>& factories() {
    // Built on the first call, so a registration made during static initialisation elsewhere
    // already finds a usable table.
    static QHash<QString, Screens::Factory> registered;
    return registered;
}

// A closed window waits for its deletion hidden, after an explicit hide; a window still
// loading has never been shown or hidden.
bool isLoaded(const QWidget* window) {
    return window->isVisible() || !window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

void Screens::registerScreen(const QString& name, Factory factory) {
    // A second registration under the same name replaces the first.
    factories().insert(name, std::move(factory));
}

void Screens::clear() {
    factories().clear();
}

QStringList Screens::names() {
    return factories().keys();
}

QWidget* Screens::find(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The name alone is not enough: a closed window keeps its name until it is deleted, and
        // returning it would bring back a screen on its way out.
        if (window->objectName() == name && isLoaded(window))
            return window;
    }
    return nullptr;
}

QWidget* Screens::create(const QString& name) {
    const auto factory = factories().value(name);
    // An unknown name yields an empty function, and calling that would throw without saying which
    // screen was wanted.
    if (!factory)
        qFatal("no screen registered under the name %s", qPrintable(name));
    return factory();
}

QWidget* Screens::show(const QString& name) {
    QWidget* window = find(name);
    if (window == nullptr)
        window = create(name);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
