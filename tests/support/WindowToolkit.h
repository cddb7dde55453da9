// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

// What every window test does: find a control by its object name, click it, choose in a
// combo, trigger a menu entry, close every window between tests.
namespace toolkit {

// The control of that object name under `root` (a window or a frame); a missing one ends the
// test run with its name, rather than a crash on a null pointer further on.
QObject* findObject(const QObject* root, const QString& name, const char* typeName);

template <typename T = QWidget> T* control(const QObject* root, const QString& name) {
    QObject* found = findObject(root, name, T::staticMetaObject.className());
    return qobject_cast<T*>(found);
}

// The loaded top-level window of that object name; a missing one ends the run with its name.
QWidget* window(const QString& name);
template <typename T> T* window(const QString& name) {
    return qobject_cast<T*>(window(name));
}

// A mouse click in the middle of the control (a button, a label used as a button, a box).
void click(QWidget* control);
void click(const QObject* root, const QString& name);
// Chooses the entry of that text in a pick-only combo, as the user does.
void choose(QComboBox* combo, const QString& text);
// Triggers a window's menu entry (an action of that object name).
void trigger(const QObject* root, const QString& name);
// Presses a key on the control as the user does.
void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Deletes every top-level window that is not owned by another one, then the deferred
// deletions, so that the next test starts with no window.
void closeAllWindows();

// The text of a label, a line edit, a multi-line box or a button of that name.
QString text(const QObject* root, const QString& name);

} // namespace toolkit
