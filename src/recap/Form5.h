// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "program/VehicleTable.h"

#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// The graph of the last recap: each year's cost per kilometre in blue and the cumulative cost
// with depreciation in red, over a fixed scale of 0 to 12 francs per kilometre.
class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildCaptions();
    void buildScale();
    void buildYears();
    void buildButtons();
    void drawSeries(int firstLine, const std::array<double, vehicletable::yearCount>& values,
                    const QColor& colour);
    void retour();
    void print();

    QLabel* m_label20 = nullptr; // the vehicle
    QLabel* m_label21 = nullptr; // today's date
    QLabel* m_label18 = nullptr; // the legend of the cost per kilometre
    QLabel* m_label19 = nullptr; // the legend of the cost with depreciation
    std::array<QLabel*, vehicletable::yearCount> m_years{}; // Label1 to Label15, under the ticks
    QList<QPushButton*> m_buttons;
};
