// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLineF>
#include <QString>
#include <QWidget>

// One straight line as it was designed, between two points in twips.
struct LineDesign {
    QString name = {};
    QLineF ends = {};
    QColor colour = Qt::black;
    int widthPixels = 1;
    Qt::PenStyle style = Qt::SolidLine;
    // A sunken rule in the palette's shadow and light colours, as a separator; the colour and
    // the pen style are then unused.
    bool etched = false;
};

// A line control: a straight line between two points in twips, first the design's ends, whose
// end points can be set at run time. It covers only the box of its two ends, widened for a thick or
// slanting line, and lets the pointer through.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(QWidget* parent, const LineDesign& design);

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
    bool m_etched;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_x2 = 0.0;
    double m_y2 = 0.0;
};
