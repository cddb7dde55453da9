/*
 * Draws a straight line as a child widget just large enough to hold it. setPoints keeps the end
 * points in twips and places the widget over their box; paintEvent converts the same points again
 * and shifts them into the widget's own coordinates.
 */
#include "recap/LineShape.h"

#include "platform/ui/Twips.h"

#include <QPainter>

#include <cmath>

namespace {

// Rounds down even below zero: -1 twip falls on pixel -1, where a plain cast would give 0.
QPoint pixelPoint(double xTwips, double yTwips) {
    return QPoint(static_cast<int>(std::floor(xTwips / twips::kTwipsPerPixel)),
                  static_cast<int>(std::floor(yTwips / twips::kTwipsPerPixel)));
}

} // namespace

LineShape::LineShape(const QString& name, QWidget* parent, const QColor& colour, int widthPixels,
                     Qt::PenStyle style)
    : QWidget(parent), m_colour(colour), m_widthPixels(widthPixels), m_style(style) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    const QRect ends = QRect(pixelPoint(x1, y1), pixelPoint(x2, y2)).normalized();
    // Part of the pen's thickness lies outside the end points, so the box grows by a pen width on
    // every side to avoid clipping it.
    setGeometry(ends.adjusted(-m_widthPixels, -m_widthPixels, m_widthPixels, m_widthPixels));
    update();
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_widthPixels, m_style));
    const QPoint origin = pos();
    painter.drawLine(pixelPoint(m_x1, m_y1) - origin, pixelPoint(m_x2, m_y2) - origin);
}
