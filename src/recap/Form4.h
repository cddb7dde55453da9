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

    // The text of that column in the row the data control shows.
    QString field(vehicletable::Column column) const;
    RecapTexts readRows();
    void fillGrid(const RecapTexts& texts, const RecapInputs& inputs);
    void giveUp(const QString& message);
    void leaveFor(const QString& screen);
    void graphique();
    void sommaire();
    void showInformation();
    void print();
    void setPaperLook(bool paper);
    // Names every value for screen readers by its column and year, or by its caption.
    void nameCells();

    QHash<int, QLabel*> m_labels;
    QLabel* m_label10 = nullptr;                      // the vehicle
    QLabel* m_label20 = nullptr;                      // today's date
    QLabel* m_label40 = nullptr;                      // the purchase price
    QLabel* m_label50 = nullptr;                      // the resale price
    QLabel* m_label60 = nullptr;                      // the average consumption
    QLabel* m_label110 = nullptr;                     // the total of kilometres
    QLabel* m_label130 = nullptr;                     // the total of fuel bought
    QList<std::pair<QLabel*, QLabel*>> m_frameValues; // each caption under the grid, its value
    QList<QWidget*> m_greyParts; // white on paper: the window's frames and caption labels
    QList<QPushButton*> m_buttons;
    QPushButton* m_cmdGraphique = nullptr;
    QGroupBox* m_frame1 = nullptr; // "Prix"
    QGroupBox* m_frame2 = nullptr; // "Consommation"
    DataControl* m_data = nullptr;
    // Text1 to Text14, hidden and bound to the table, by the column they show.
    std::array<QLineEdit*, vehicletable::columnCount> m_fields{};
    std::array<QString, vehicletable::yearCount> m_years; // the year column as stored
    QString m_make;
    QString m_plate;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    std::optional<RecapCosts> m_costs;
    bool m_bound = false;
    bool m_leaving = false;
};
