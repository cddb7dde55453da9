// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>

class QObject;
class QWidget;

// What a screen reader is told of a window's controls, read through QAccessible as the AT-SPI
// bridge reads it.
namespace accessiblenames {

// The controls of the window a user can reach with the keyboard: those Tab stops at, enabled or
// not yet, in a frame shown or not yet; not the parts hidden for good, such as bound fields.
QList<QWidget*> reachableControls(const QWidget* window);

// Those of them that have no accessible name, as "window/control (class)".
QStringList unnamedControls(const QWidget* window);

// What a screen reader is told of a control or window: its name unless told otherwise.
QString nameOf(QObject* control, QAccessible::Text kind = QAccessible::Name);

} // namespace accessiblenames
