// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WindowToolkit.h"

#include "platform/ui/Screens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace toolkit {

// Finds widgets and actions by object name, acts on them as a user would, and takes all windows
// down between tests. The named forms of click, trigger and text all pass through findObject. A
// miss there, or in window, ends in qFatal, which aborts the process, so callers use the result
// without a null check.
QObject* findObject(const QObject* root, const QString& name, const char* typeName) {
    if (root == nullptr)
        qFatal("no window to look for the control %s in", qPrintable(name));
    if (root->objectName() == name && root->inherits(typeName))
        return const_cast<QObject*>(root);
    // Several objects may share a name, so each one is tried until the type fits. The type is
    // compared as a class name, and subclasses count too.
    for (QObject* found : root->findChildren<QObject*>(name)) {
        if (found->inherits(typeName))
            return found;
    }
    qFatal("no %s named %s in %s", typeName, qPrintable(name), qPrintable(root->objectName()));
}

QWidget* window(const QString& name) {
    QWidget* found = Screens::find(name);
    if (found == nullptr)
        qFatal("no window named %s is loaded", qPrintable(name));
    return found;
}

void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void click(const QObject* root, const QString& name) {
    click(toolkit::control(root, name));
}

void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index < 0)
        qFatal("no entry %s in the combo %s", qPrintable(text), qPrintable(combo->objectName()));
    // As the user does: open the list, move to the entry, Enter.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

void trigger(const QObject* root, const QString& name) {
    control<QAction>(root, name)->trigger();
}

void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(control, key, modifiers);
}

void closeAllWindows() {
    // Deleting one window may destroy another in this list. A QPointer turns null then, so the
    // loop below skips that window instead of deleting it twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        // An owned window goes with its owner; deleting it first would delete it twice.
        if (candidate->parentWidget() == nullptr)
            windows.append(candidate);
    }
    for (const QPointer<QWidget>& candidate : std::as_const(windows)) {
        if (candidate)
            delete candidate.data();
    }
    // Objects handed to deleteLater() otherwise wait for an event loop to run. The null receiver
    // flushes those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString text(const QObject* root, const QString& name) {
    // Asking for a QWidget passes over an action of the same name.
    QObject* found = findObject(root, name, "QWidget");
    if (auto* label = qobject_cast<QLabel*>(found))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(found))
        return edit->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(found))
        return box->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(found))
        return button->text();
    qFatal("the control %s shows no text", qPrintable(name));
}

} // namespace toolkit
