// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// The explanation of the resale estimate: its formulas and the table of coefficients. It
// stands over the estimate screen, which stays disabled until it closes.
class Form10 : public QWidget {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);

private:
    void addCoefficientGrid();
};
