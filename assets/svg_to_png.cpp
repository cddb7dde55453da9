// SPDX-License-Identifier: GPL-3.0-or-later

// Draws one of our SVG pictures into PNG files of given sizes, at build time, so that the
// programs show pictures and icons without loading Qt's SVG renderer.
//   svg_to_png PICTURE.svg WIDTHxHEIGHT OUT.png [WIDTHxHEIGHT OUT.png]...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <optional>

namespace {

std::optional<QSize> readSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(parts[0].toInt(&wide), parts[1].toInt(&high));
    if (!wide || !high || size.isEmpty() || size.width() > 4096 || size.height() > 4096)
        return std::nullopt;
    return size;
}

} // namespace

int main(int argc, char** argv) {
    // Text in a picture needs the fonts of a GUI application; a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream errors(stderr);
    if (arguments.size() < 4 || arguments.size() % 2 != 0) {
        errors << "usage: svg_to_png PICTURE.svg WIDTHxHEIGHT OUT.png [WIDTHxHEIGHT OUT.png]...\n";
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        errors << "svg_to_png: cannot read " << arguments[1] << "\n";
        return 1;
    }
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        const std::optional<QSize> size = readSize(arguments[i]);
        if (!size) {
            errors << "svg_to_png: not a size: " << arguments[i] << "\n";
            return 2;
        }
        QImage image(*size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Stretched over the whole image, as an image control stretches its picture.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(*size)));
        painter.end();
        if (!image.save(arguments[i + 1], "PNG")) {
            errors << "svg_to_png: cannot write " << arguments[i + 1] << "\n";
            return 1;
        }
    }
    return 0;
}
