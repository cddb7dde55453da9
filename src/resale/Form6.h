// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resale/ResaleDisplay.h"

#include <QWidget>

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
    struct InputFrame;

    // The six input frames in the order they are revealed, each filled by its own step.
    void buildInputFrames();
    void buildKilometresFrame(const InputFrame& frame);
    void buildPeriodFrame(const InputFrame& frame);
    void buildGuideValueFrame(const InputFrame& frame);
    void buildVehicleTypeFrame(const InputFrame& frame);
    void buildHorsepowerFrame(const InputFrame& frame);
    void buildBuyerFrame(const InputFrame& frame);
    void buildSummary();
    void buildButtons();

    // The "?" button of an input frame, which tells what its input is and then gives the focus to
    // the frame's entry box, if it has one.
    void addHelpButton(const InputFrame& frame, QPlainTextEdit* focusAfter);

    // Runs the numeric filter on the box's last character; a refused one is told, then the
    // summary value is reset and the box emptied, which runs the change handler again.
    void filterLastCharacter(QPlainTextEdit* box, const std::function<void()>& resetSummary);
    void kilometresChanged();
    void guideValueChanged();
    void fuelChosen(QRadioButton* option, qint16 kilometresPerMonth);
    void horsepowerChosen(qint16 classePuissance);
    void buyerClicked();
    void showInformation();
    void calculette();
    void sommaire();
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

    QGroupBox* m_frame6 = nullptr; // kilometres
    QGroupBox* m_frame1 = nullptr; // period of use
    QGroupBox* m_frame2 = nullptr; // guide value
    QGroupBox* m_frame3 = nullptr; // vehicle type
    QGroupBox* m_frame4 = nullptr; // horsepower
    QGroupBox* m_frame5 = nullptr; // buyer
    QGroupBox* m_frmResume = nullptr;
    QGroupBox* m_frame7 = nullptr;
    QGroupBox* m_frame8 = nullptr;
    QPlainTextEdit* m_text3 = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QComboBox* m_combo1 = nullptr; // month of first registration
    QComboBox* m_combo2 = nullptr; // year of first registration
    QComboBox* m_combo3 = nullptr; // month of resale
    QComboBox* m_combo4 = nullptr; // year of resale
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
