// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeServices.h"

#include <QPainter>
#include <QPicture>

FakeServices::FakeServices() {
    Services::install(this);
}

FakeServices::~FakeServices() {
    Services::install(nullptr);
}

MessageAnswer FakeServices::showMessage(const QString& text, const QString& title,
                                        MessageButtons buttons, MessageIcon icon) {
    const RecordedMessage message{text, title, buttons, icon};
    messages.append(message);
    if (onMessage)
        onMessage(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<QString> FakeServices::chooseFileToOpen(const FileDialogRequest& request) {
    openRequests.append(request);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

std::optional<QString> FakeServices::chooseFileToSave(const FileDialogRequest& request) {
    saveRequests.append(request);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

bool FakeServices::printPicture(const QPicture& picture, const QSize& size) {
    if (!printAccepted)
        return false;
    // What the paper would show, replayed at the window's size.
    QImage paper(size, QImage::Format_ARGB32);
    paper.fill(Qt::transparent);
    QPainter painter(&paper);
    painter.drawPicture(0, 0, picture);
    painter.end();
    printedImages.append(paper);
    return true;
}

bool FakeServices::startProgram(const QString& path) {
    startedPrograms.append(path);
    return startSucceeds;
}

QStringList FakeServices::messageTexts() const {
    QStringList texts;
    for (const RecordedMessage& message : messages)
        texts.append(message.text);
    return texts;
}
