// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QPushButton;
class QLabel;

// The start-up window, which is also the about box: a borderless window with the program's
// description and one "&Ok" button leading to the menu.
class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);

    // The seven lines of the description, joined by SautDeLigne.
    static QString descriptionText();

    // Escape does not close the about box: "&Ok" is its only way out.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOkClick();

    QPushButton* m_cmdOk = nullptr;
};
