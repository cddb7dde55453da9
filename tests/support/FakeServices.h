// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ui/Services.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QWidget>

#include <functional>

// A message as the program showed it.
struct RecordedMessage {
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// Services for tests: every message and dialog is recorded, answers come from queues.
// An empty answer queue gives OK (or Cancel for Yes/No/Cancel) and a cancelled file dialog.
class FakeServices : public Services {
public:
    FakeServices();
    ~FakeServices() override;

    MessageAnswer showMessage(const QString& text, const QString& title, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    bool printPicture(const QPicture& picture, const QSize& size) override;
    bool startProgram(const QString& path) override;
    QDate today() override { return todayDate; }
    void endProgram() override { ++endRequests; }

    QList<RecordedMessage> messages;
    QQueue<MessageAnswer> answers;
    // Runs while a message is open, as the user could act then (nested events).
    std::function<void(const RecordedMessage&)> onMessage;

    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QQueue<std::optional<QString>> fileAnswers;

    QList<QImage> printedImages;
    bool printAccepted = true;

    QStringList startedPrograms;
    bool startSucceeds = true;

    QDate todayDate = QDate(2026, 12, 13);
    int endRequests = 0;

    QStringList messageTexts() const;

    // Stands for Qt's Wayland input method while a message is up: from the message's event
    // loop it sends `box` (a line edit or a multi-line box) an empty input-method event, then
    // types `text` into it anew, the box emptied and given the text. The first `times` messages
    // do it, so that a filter that runs again at each change ends all the same.
    void retypeWhileMessagesShow(QWidget* box, const QString& text, int times = 5);

private:
    void retype();

    QPointer<QWidget> m_retypedBox;
    QString m_retypedText;
    int m_retypes = 0;
};
