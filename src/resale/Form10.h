#pragma once

#include <QPointer>
#include <QWidget>

// The explanation of the resale estimate: its formulas and the table of coefficients. It
// stands over the estimate screen, which stays disabled until it closes.
class Form10 : public QWidget {
    Q_OBJECT
public:
    // The caller is enabled again when this window closes, whichever way it closes.
    explicit Form10(QWidget* caller);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addText(int top, int left, const QString& text, double pointSize, bool bold = false,
                 const QColor& colour = QColor());
    void addCoefficientGrid();

    QPointer<QWidget> m_caller;
};
