// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/LineShape.h"

#include "platform/ui/Twips.h"

#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace {

// Keeps a line's ends in twips and converts them to parent pixels twice: setPoints sizes the
// widget around them, then paintEvent subtracts the widget's position to draw inside it. Both go
// through pixelPoint, so box and stroke agree.
QPoint pixelPoint(double xTwips, double yTwips) {
    // Floored because a bare cast rounds towards zero: -0.5 pixel must give -1, not 0.
    return QPoint(static_cast<int>(std::floor(xTwips / twips::kTwipsPerPixel)),
                  static_cast<int>(std::floor(yTwips / twips::kTwipsPerPixel)));
}

} // namespace

LineShape::LineShape(QWidget* parent, const LineDesign& design)
    : QWidget(parent), m_colour(design.colour), m_widthPixels(design.widthPixels),
      m_style(design.style), m_etched(design.etched) {
    setObjectName(design.name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Comes last, since setPoints reads the width set above.
    setPoints(design.ends.x1(), design.ends.y1(), design.ends.x2(), design.ends.y2());
}

void LineShape::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // A line one pixel thick along an axis covers exactly the pixels from one end to the other;
    // a thicker or slanting one spreads around them.
    const QPoint from = pixelPoint(x1, y1);
    const QPoint to = pixelPoint(x2, y2);
    const bool thin = m_widthPixels == 1 && (from.x() == to.x() || from.y() == to.y());
    const int spread = thin ? 0 : m_widthPixels;
    const QRect ends = QRect(from, to).normalized();
    setGeometry(ends.adjusted(-spread, -spread, spread, spread));
    // Needed when the box stays the same, as when a diagonal flips.
    update();
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = pos();
    const QPoint from = pixelPoint(m_x1, m_y1) - origin;
    const QPoint to = pixelPoint(m_x2, m_y2) - origin;
    if (m_etched) {
        qDrawShadeLine(&painter, from, to, palette(), true, m_widthPixels / 2, 0);
        return;
    }
    painter.setPen(QPen(m_colour, m_widthPixels, m_style));
    painter.drawLine(from, to);
}
