// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculator/Currency.h"

#include <QMainWindow>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class PictureBox;
struct ConversionResult;

// The calculator window: keypad and display, the amount converted between the euro and the
// franc, the dollar or the mark, the currency and rate menus.
class frmCalc : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCalc(QWidget* parent = nullptr);

    // One conversion tick of Timer1.
    void convertDisplay();

    // The first show measures the menu bar and fits the window to it before it maps.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildKeypad(QWidget* area);
    void buildLowerHalf(QWidget* area);
    void buildMenus();

    void loadProcedure();
    void readRatesOnce();
    void showCurrency(bool reverse, bool directionBoxLabels);
    void showDisplay();
    ConversionResult conversion() const;
    void tell(const QString& text);

    void digitPressed(int digit);
    void separatorPressed();
    void operatorPressed(QPushButton* key);
    void fullClear();
    void clearEntry();
    void directionClicked();
    void chooseCurrency(Currency currency);
    void changeRate(Currency currency);
    void saveRatesAndEnd();

    QLabel* m_readout = nullptr;
    QLabel* m_readout2 = nullptr;
    QLabel* m_lbl1 = nullptr;
    QLabel* m_lbl2 = nullptr;
    QPushButton* m_decimal = nullptr;
    QCheckBox* m_check1 = nullptr;
    std::array<PictureBox*, kCurrencies.size()> m_flags{};        // by currencyIndex()
    std::array<QAction*, kCurrencies.size()> m_currencyEntries{}; // by currencyIndex()
    QTimer* m_timer1 = nullptr;

    bool m_messageOpen = false;
    bool m_unloading = false;
    QString m_reportedFailure;
};
