#include "platform/ui/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QWidget(parent), m_renderer(resource) {}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&painter, QRectF(rect()));
}
