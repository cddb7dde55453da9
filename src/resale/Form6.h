// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resale/ResaleDisplay.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The resale estimate screen: six inputs given frame after frame, each running the estimate
// at once into the summary column.
class Form6 : public QWidget, private ResaleDisplay {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildKilometresFrame();
    void buildPeriodFrame();
    void buildGuideValueFrame();
    void buildVehicleTypeFrame();
    void buildHorsepowerFrame();
    void buildBuyerFrame();
    void buildSummary();
    void buildButtons();

    // The "?" button of the input frame of that step (0 to 5), which tells what its input is and
    // then gives the focus to the frame's entry box, if it has one.
    void addHelpButton(int step, QPlainTextEdit* focusAfter);

    // Runs the numeric filter on the box's last character; a refused one is told, then the
    // summary value is reset and the box emptied, which runs the change handler again.
    void filterLastCharacter(QPlainTextEdit* box, const std::function<void()>& resetSummary);
    void kilometresChanged();
    void guideValueChanged();
    void fuelChosen(QRadioButton* option, qint16 kilometresPerMonth);
    void horsepowerChosen(qint16 classePuissance);
    void buyerClicked();
    void showInformation();
    void runCalculation();

    void showMonthsOfUse(double months) override;
    void reportDateError() override;
    void showExpectedKilometres(double kilometres) override;
    void showCoefficient(double francsPerKilometre) override;
    void showPlusValue(regional::Money amount) override;
    void showDeduction(regional::Money amount) override;
    void showResalePrice(regional::Money amount) override;
    void enableResaleDate() override;
    void revealGuideValue() override;

    std::array<QGroupBox*, 6> m_inputFrames{}; // in the order they are revealed
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QGroupBox* m_frame3 = nullptr;
    QGroupBox* m_frame4 = nullptr;
    QGroupBox* m_frame5 = nullptr;
    QGroupBox* m_frame6 = nullptr;
    QPlainTextEdit* m_text3 = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    std::array<QComboBox*, 4> m_combos{}; // Combo1 to Combo4
    QCheckBox* m_check1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_label9 = nullptr;
    QLabel* m_label12 = nullptr;
    QLabel* m_label14 = nullptr;
    QLabel* m_label15 = nullptr;
    QLabel* m_label17 = nullptr;
    QLabel* m_label20 = nullptr;
    QLabel* m_label21 = nullptr;
};
