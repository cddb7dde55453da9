// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The rate change dialog: shows the rate of one currency and takes a new one.
class frmChange : public QDialog {
    Q_OBJECT
public:
    explicit frmChange(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void filterEntry();
    void okChosen();

    QLineEdit* m_text1 = nullptr;
};
