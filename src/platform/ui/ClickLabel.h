// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label used as a button: a click (press and release over it) emits clicked(), and so do
// Enter and Space while it has the focus. Tab and the arrow keys reach it while it is enabled;
// it shows the focus as the style frames a focused control, and screen readers know it as a
// button named by its text. The pointing hand shows over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    // Does what a click does, if the label is enabled.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
