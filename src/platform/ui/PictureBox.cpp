// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/PictureBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

namespace {

// Reads a picture with the reader of the format its name gives. QPixmap(path) first loads every
// image format plugin installed (SVG, JPEG, GIF...) to ask each whether it reads PNG, a
// millisecond and more of loading libraries before the first picture or icon shows.
QPixmap readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QWidget(parent), m_resource(resource) {}

PictureBox::~PictureBox() = default;

const QPixmap& PictureBox::picture() const {
    if (!m_loaded) {
        m_loaded = true;
        if (devicePixelRatioF() > 1.0) {
            const QFileInfo file(m_resource);
            m_picture = readPicture(file.path() + QLatin1Char('/') + file.completeBaseName() +
                                    QStringLiteral("@2x.") + file.suffix());
        }
        if (m_picture.isNull())
            m_picture = readPicture(m_resource);
    }
    return m_picture;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture());
}

QIcon PictureBox::iconFromResources(const QString& base) {
    const QFileInfo file(base);
    const QDir folder = file.dir();
    QIcon icon;
    // Pixmaps rather than files, which would load Qt's icon engine plugins for nothing.
    for (const QString& name :
         folder.entryList({file.fileName() + QStringLiteral("-*.png")}, QDir::Files)) {
        const QPixmap pixmap = readPicture(folder.filePath(name));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

void PictureBox::setApplicationIconOnceStarted(const QString& base) {
    QTimer::singleShot(0, qApp, [base] { QApplication::setWindowIcon(iconFromResources(base)); });
}
