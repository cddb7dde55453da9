// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into a bresvane that a test starts (LD_PRELOAD), it does what a user does to bind a
// workbook, and nothing more: "&Ok" on the about box, "Ouvrir un fichier" on the menu, and in the
// open dialog the file that BRESVANE_TEST_WORKBOOK names.

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QWidget* shownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// A click that opens a modal dialog returns only when the dialog closes: it comes from a timer
// of its own, so that the poll goes on in the dialog's event loop.
void clickLater(QWidget* control) {
    QTimer::singleShot(0, control, [control] { QTest::mouseClick(control, Qt::LeftButton); });
}

void actAsTheUser() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        static bool openClicked = false;
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The name box keeps its text while it has the focus.
            if (QWidget* focus = dialog->focusWidget())
                focus->clearFocus();
            dialog->selectFile(qEnvironmentVariable("BRESVANE_TEST_WORKBOOK"));
            QMetaObject::invokeMethod(dialog, "accept");
            poll->stop();
        } else if (QWidget* menu = shownWindow(QStringLiteral("Form1"))) {
            auto* open = menu->findChild<QWidget*>(QStringLiteral("Label1"));
            if (open != nullptr && !openClicked) {
                openClicked = true;
                clickLater(open);
            }
        } else if (QWidget* about = shownWindow(QStringLiteral("Form7"))) {
            if (auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOk")))
                clickLater(ok);
        }
    });
    poll->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(actAsTheUser)
