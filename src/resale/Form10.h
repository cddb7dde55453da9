#pragma once

#include <QWidget>

// The explanation of the resale estimate: its formulas and the table of coefficients. It
// stands over the estimate screen, which stays disabled until it closes.
class Form10 : public QWidget {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);

private:
    void addText(int top, int left, const QString& text, double pointSize, bool bold = false,
                 const QColor& colour = QColor());
    void addCoefficientGrid();
};
