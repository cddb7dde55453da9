// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/AccessibleNames.h"

#include <QAccessible>
#include <QWidget>

namespace accessiblenames {

namespace {

// Taken by Tab in this window (a combo's list is a popup window of its own), and not hidden for
// good: hidden parts such as bound fields are hidden themselves, while a frame shown later hides
// only its own controls' parent.
bool isReachable(const QWidget* window, const QWidget* control) {
    return control->window() == window && (control->focusPolicy() & Qt::TabFocus) != 0 &&
           control->focusProxy() == nullptr && !control->isHidden();
}

} // namespace

QList<QWidget*> reachableControls(const QWidget* window) {
    QList<QWidget*> reachable;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (isReachable(window, control))
            reachable.append(control);
    }
    return reachable;
}

QStringList unnamedControls(const QWidget* window) {
    QStringList unnamed;
    for (QWidget* control : reachableControls(window)) {
        if (nameOf(control).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1/%2 (%3)")
                               .arg(window->objectName(), control->objectName(),
                                    QString::fromLatin1(control->metaObject()->className())));
    }
    return unnamed;
}

QString nameOf(QObject* control, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible != nullptr ? accessible->text(kind) : QStringLiteral("(no interface)");
}

} // namespace accessiblenames
