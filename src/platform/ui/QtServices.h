// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/PrintModule.h"
#include "platform/ui/Services.h"

// The real services: Qt's message boxes, file and print dialogs, and processes.
class QtServices : public Services {
public:
    // Printing through the module installed with the program, found beside it at the first
    // print.
    QtServices();
    // Printing through the module at `printModule`.
    explicit QtServices(QString printModule);

    MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    bool printPicture(const QPicture& picture, const QSize& size) override;
    bool startProgram(const QString& path) override;
    QDate today() override;
    void endProgram() override;

private:
    printmodule::PrintPicture loadPrintModule();

    QString m_printModule;
    printmodule::PrintPicture m_print = nullptr;
};
