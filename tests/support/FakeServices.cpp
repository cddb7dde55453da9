// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>

// Takes the place of the program's services for as long as the object lives. Message, file dialog
// and program calls append what they were given to public lists, and their results come from
// queues and flags the test sets beforehand. Both file dialogs draw on one queue, so answers must
// be queued in the order the dialogs open. A message first runs the simulated retyping, then the
// test's hook, and takes its answer last, so the hook can still queue it.
FakeServices::FakeServices() {
    Services::install(this);
}

FakeServices::~FakeServices() {
    Services::install(nullptr);
}

MessageAnswer FakeServices::showMessage(const QString& text, const QString& title,
                                        MessageButtons buttons, MessageIcon icon) {
    const RecordedMessage message{text, title, buttons, icon};
    // Recorded before the retyping and the hook run, so a message opened from within either comes
    // after this one in the list.
    messages.append(message);
    retype();
    if (onMessage)
        onMessage(message);
    if (!answers.isEmpty())
        return answers.dequeue();
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<QString> FakeServices::chooseFileToOpen(const FileDialogRequest& request) {
    openRequests.append(request);
    // A queued empty optional also cancels, which lets a test cancel one dialog and answer the
    // next.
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

void FakeServices::retypeWhileMessagesShow(QWidget* box, const QString& text, int times) {
    m_retypedBox = box;
    m_retypedText = text;
    m_retypes = times;
}

void FakeServices::retype() {
    if (m_retypedBox == nullptr || m_retypes <= 0)
        return;
    // Counted down before anything is sent, because a text change can open another message and
    // come back here: with 5 times, nested calls find 4, 3, 2, 1, then 0 and stop.
    --m_retypes;
    QInputMethodEvent nothingComposed;
    QCoreApplication::sendEvent(m_retypedBox, &nothingComposed);
    if (auto* line = qobject_cast<QLineEdit*>(m_retypedBox)) {
        // Emptied first so that setting the text the box already holds still emits textChanged.
        line->clear();
        line->setText(m_retypedText);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(m_retypedBox)) {
        lines->clear();
        lines->setPlainText(m_retypedText);
    }
}
