// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/FakeServices.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The base of a window test: before each test function fresh fake services and an empty scratch
// folder as the working folder; after it no window left open and the working folder put back.
// A test class with more to prepare declares its own init() and calls WindowTest::init() first.
class WindowTest : public QObject {
    Q_OBJECT
protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<FakeServices> m_services;
    QTemporaryDir m_dir;

private:
    QString m_previousFolder;
};
