// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

// Fails the running test when a real modal dialog opens (one that went around the fake
// services), then closes it so that the run goes on instead of hanging.
class DialogWatchdog : public QObject {
    Q_OBJECT
public:
    explicit DialogWatchdog(QObject* parent = nullptr);

private:
    void check();
    QTimer m_timer;
};
