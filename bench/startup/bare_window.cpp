// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of start-up time: a bare Qt Widgets window with a few labels and buttons.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Première ligne")));
    layout->addWidget(new QLabel(QStringLiteral("Deuxième ligne")));
    layout->addWidget(new QLabel(QStringLiteral("Troisième ligne")));
    layout->addWidget(new QPushButton(QStringLiteral("&Ok")));
    layout->addWidget(new QPushButton(QStringLiteral("&Annuler")));
    window.show();
    return application.exec();
}
