// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/Services.h"

// The real services: Qt's message boxes, file and print dialogs, and processes.
class QtServices : public Services {
public:
    MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    bool printPicture(const QPicture& picture, const QSize& size) override;
    bool startProgram(const QString& path) override;
    QDate today() override;
    void endProgram() override;
};
