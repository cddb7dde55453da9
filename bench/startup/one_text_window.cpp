// SPDX-License-Identifier: GPL-3.0-or-later

// The least a window that shows a text can do before it maps: one label placed by hand, so that
// no text is measured, with its text set. Setting the first text starts Qt's accessibility
// bridge, which reaches for the session bus before the map; the bare window pays the same.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* label = new QLabel(&window);
    label->setGeometry(10, 10, 180, 20);
    label->setText(QStringLiteral("Première ligne"));
    window.resize(200, 100);
    window.show();
    return application.exec();
}
