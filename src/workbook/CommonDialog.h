// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The menu's file dialog: one filter entry, no default extension, and the last name chosen,
// offered again the next time.
class CommonDialog : public QObject {
    Q_OBJECT
public:
    static inline const QString filterDescription = QStringLiteral(" (*.xls)");
    static inline const QString filterPattern = QStringLiteral("*.xls");

    explicit CommonDialog(QObject* parent = nullptr);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    // The chosen path; nothing when the user cancels or the dialog gives back an empty name.
    std::optional<QString> showOpen();
    // A file that exists is replaced only once the user says so, except `inUse`, the workbook
    // in use, which "Enregistrer sous" onto itself leaves as it is.
    std::optional<QString> showSave(const QString& inUse = QString());

private:
    std::optional<QString> remember(std::optional<QString> chosen);

    QString m_fileName;
};
