#include "platform/ui/PictureBox.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QWidget(parent), m_resource(resource) {}

PictureBox::~PictureBox() = default;

QSvgRenderer& PictureBox::renderer() const {
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_resource);
    return *m_renderer;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer().render(&painter, QRectF(rect()));
}

QIcon PictureBox::iconFromResource(const QString& resource) {
    QSvgRenderer renderer(resource);
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (const int side : {16, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void PictureBox::setApplicationIconOnceStarted(const QString& resource) {
    QTimer::singleShot(0, qApp,
                       [resource] { QApplication::setWindowIcon(iconFromResource(resource)); });
}
