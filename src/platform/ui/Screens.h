// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Creates the program's windows by name, so that a screen can lead to another without
// knowing its class. A window is loaded when created and unloaded when closed (it deletes
// itself), so every visit to a screen builds it afresh. Asking for a name that was never
// registered is a programming error: it ends the program with the name, rather than leave a
// click doing nothing.
class Screens {
public:
    using Factory = std::function<QWidget*()>;

    static void registerScreen(const QString& name, Factory factory);
    static void clear();
    // Every registered name, in no particular order.
    static QStringList names();

    // The loaded window of that name, or nullptr.
    static QWidget* find(const QString& name);
    // Loads a new window of that name without showing it.
    static QWidget* create(const QString& name);
    // Brings the loaded window of that name to the front, or loads a new one; then shows it.
    static QWidget* show(const QString& name);
};
