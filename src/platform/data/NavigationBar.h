// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class DataControl;
class QToolButton;

// What screen readers call the navigation bar's four buttons, in the words of the window that
// holds the bar.
struct NavigationNames {
    QString first;
    QString previous;
    QString next;
    QString last;
};

// A data control's own navigation bar: four buttons moving to the first, previous, next and
// last row. At the first and the last row a further move in that direction keeps the row; every
// move writes a changed row back first, and a refused row stays where it is. The buttons take
// no focus, so that they stay out of the window's keyboard order; from anywhere in the window
// Page Up and Page Down move to the previous and the next row, Ctrl with them to the first and
// the last.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    NavigationBar(DataControl& data, const NavigationNames& names, QWidget* parent);

    // Gives each of the four buttons that width in pixels.
    void setButtonWidth(int pixels);

private:
    void moveNextKeepingTheLastRow();

    DataControl& m_data;
    QList<QToolButton*> m_buttons;
};
