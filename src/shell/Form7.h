#pragma once

#include <QWidget>

class QPushButton;
class QLabel;

// The start-up window, which is also the about box: a borderless window with the program's
// description and one "&Ok" button leading to the menu.
class Form7 : public QWidget {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);

    // The seven lines of the description, joined by SautDeLigne.
    static QString descriptionText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOkClick();

    QPushButton* m_cmdOk = nullptr;
    bool m_unloading = false;
};
