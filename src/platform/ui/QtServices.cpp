// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/QtServices.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>

#include <utility>

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString qtFilter(const FileDialogRequest& request) {
    // Qt takes the patterns from the parentheses of the description when it has them.
    if (request.filterDescription.contains(QLatin1Char('(')))
        return request.filterDescription;
    return request.filterDescription + QStringLiteral(" (") + request.filterPattern +
           QLatin1Char(')');
}

std::optional<QString> nonEmpty(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QtServices::QtServices() = default;

QtServices::QtServices(QString printModule) : m_printModule(std::move(printModule)) {}

MessageAnswer QtServices::showMessage(const QString& text, const QString& title,
                                      MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

std::optional<QString> QtServices::chooseFileToOpen(const FileDialogRequest& request) {
    return nonEmpty(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                 request.offeredName, qtFilter(request)));
}

std::optional<QString> QtServices::chooseFileToSave(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), request.offeredName,
                       qtFilter(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog's own question would come for the file in use too; it is asked here instead,
    // in the dialog's own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        const QFileInfo chosen(path);
        if (path.isEmpty() || !chosen.exists() ||
            chosen == QFileInfo(request.replacedWithoutQuestion))
            return nonEmpty(path);
        const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(chosen.fileName());
        if (QMessageBox::warning(&dialog, dialog.windowTitle(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes)
            return path;
    }
    return std::nullopt;
}

bool QtServices::printPicture(const QPicture& picture, const QSize& size) {
    if (m_print == nullptr)
        m_print = loadPrintModule();
    if (m_print == nullptr) {
        // The module is missing, cannot be loaded or comes from another build. Told like the
        // program's other "ATTENTION" messages: one OK button, no icon.
        showMessage(QStringLiteral("Impossible d'imprimer."), QStringLiteral("ATTENTION"),
                    MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    return m_print(picture, size, QApplication::activeWindow());
}

// Loaded with the first print and kept once it serves. A module that does not serve is let go
// again: the user may put the right one in place and print again.
printmodule::PrintPicture QtServices::loadPrintModule() {
    if (m_printModule.isEmpty())
        m_printModule =
            QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(PRINT_MODULE));
    QLibrary module(m_printModule);
    if (!module.load()) {
        qWarning("Cannot print: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    // A text the module exports as data: comparing it calls nothing of the module's.
    const auto* build = reinterpret_cast<const char*>(module.resolve(printmodule::kBuild));
    if (build == nullptr || qstrcmp(build, PRINT_MODULE_BUILD) != 0) {
        qWarning("Cannot print: %s comes from another build", qPrintable(m_printModule));
        module.unload();
        return nullptr;
    }
    const auto print =
        reinterpret_cast<printmodule::PrintPicture>(module.resolve(printmodule::kPrintPicture));
    if (print == nullptr) {
        qWarning("Cannot print: %s", qPrintable(module.errorString()));
        module.unload();
    }
    return print;
}

bool QtServices::startProgram(const QString& path) {
    return QProcess::startDetached(path, QStringList());
}

QDate QtServices::today() {
    return QDate::currentDate();
}

void QtServices::endProgram() {
    QCoreApplication::exit(0);
}
