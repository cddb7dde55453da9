// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WindowTest.h"

#include "support/WindowToolkit.h"

#include <QDir>
#include <QTest>

void WindowTest::init() {
    m_dir = QTemporaryDir();
    QVERIFY(m_dir.isValid());
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_services = std::make_unique<FakeServices>();
}

void WindowTest::cleanup() {
    // The windows go first: closing one may still tell the user something or write a file.
    toolkit::closeAllWindows();
    m_services.reset();
    QDir::setCurrent(m_previousFolder);
    m_dir.remove();
}
