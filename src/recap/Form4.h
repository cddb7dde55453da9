// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/DesignFont.h"
#include "recap/RecapCosts.h"
#include "recap/RecapReading.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class DataControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The recap window: the fifteen years of the vehicle in use as a grid of labels, with their
// totals, the costs per kilometre, the prices and the consumption.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

    // The label of that number (Label1 … Label312).
    QLabel* label(int number) const { return m_labels.value(number); }

    // The two steps Timer1 and Timer2 run once the window is up; public so that they can be
    // timed without the delays.
    void walkRows();
    void showCostsPerKilometre();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A bordered grid or value cell, its text centred; its place in twips.
    QLabel* addCell(QWidget* parent, int number, QRect place, const QColor& text,
                    const QColor& background, DesignFont font = {8.25});
    void buildGrid();
    void buildTitleRow();
    void buildFrames();
    void buildButtons();
    void buildBinding();

    RecapTexts readRows();
    void fillGrid(const RecapTexts& texts, const RecapInputs& inputs);
    void giveUp(const QString& message);
    void leaveFor(const QString& screen);
    void showInformation();
    void print();
    void setPaperLook(bool paper);
    // Names every value for screen readers by its column and year, or by its caption.
    void nameCells();

    QHash<int, QLabel*> m_labels;
    QList<QWidget*> m_greyParts; // white on paper: the window's frames and caption labels
    QList<QPushButton*> m_buttons;
    QPushButton* m_cmdGraphique = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    DataControl* m_data = nullptr;
    std::array<QLineEdit*, 14> m_texts{};                 // Text1 to Text14
    std::array<QString, vehicletable::yearCount> m_years; // the year column as stored
    QString m_make;
    QString m_plate;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    std::optional<RecapCosts> m_costs;
    bool m_bound = false;
    bool m_leaving = false;
};
