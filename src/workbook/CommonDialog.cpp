// SPDX-License-Identifier: GPL-3.0-or-later

#include "workbook/CommonDialog.h"

#include "platform/ui/Services.h"

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

// The empty last field sits where showSave passes the workbook in use.
std::optional<QString> CommonDialog::showOpen() {
    return remember(Services::instance().chooseFileToOpen(
        FileDialogRequest{filterDescription, filterPattern, m_fileName, QString()}));
}

std::optional<QString> CommonDialog::showSave(const QString& inUse) {
    return remember(Services::instance().chooseFileToSave(
        FileDialogRequest{filterDescription, filterPattern, m_fileName, inUse}));
}

// Both dialogs end here. A cancel or an empty name returns before m_fileName is assigned, so the
// last accepted name is still the one offered next time.
std::optional<QString> CommonDialog::remember(std::optional<QString> chosen) {
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    m_fileName = *chosen;
    return chosen;
}
