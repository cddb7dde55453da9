// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DialogWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

// Polls every 50 ms from the event loop for an active modal widget, so the nested loop of an open
// dialog still delivers the tick that fails the test and dismisses it.
DialogWatchdog::DialogWatchdog(QObject* parent) : QObject(parent) {
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &DialogWatchdog::check);
    m_timer.start();
}

void DialogWatchdog::check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    // Put together before the dialog is dismissed, since a widget may be deleted when it closes.
    const QString what =
        QStringLiteral("a real modal dialog opened: %1 \"%2\"")
            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
