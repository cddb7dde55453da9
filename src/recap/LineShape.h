#pragma once

#include <QColor>
#include <QWidget>

// A line control: a straight line between two points in twips, whose end points can be set at
// run time. It covers only the box of its two ends and lets the pointer through.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(const QString& name, QWidget* parent, const QColor& colour, int widthPixels = 1,
              Qt::PenStyle style = Qt::SolidLine);

    void setPoints(double x1, double y1, double x2, double y2);
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_widthPixels;
    Qt::PenStyle m_style;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_x2 = 0.0;
    double m_y2 = 0.0;
};
