// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ui/NumericFilter.h"

#include "platform/ui/Services.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

namespace {

QString textOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText();
    return {};
}

void empty(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(QString());
}

// The boxes whose refusal is being told.
QSet<const QWidget*>& boxesTelling() {
    static QSet<const QWidget*> boxes;
    return boxes;
}

} // namespace

bool passesNumericFilter(const QString& text, NumericFilter filter) {
    if (text.isEmpty())
        return true;
    const QChar last = text.back();
    if (last >= u'0' && last <= u'9')
        return true;
    return filter == NumericFilter::DigitsAndComma && last == u',';
}

void filterNumericEntry(QWidget* box, NumericFilter filter, const NumericRefusal& refusal,
                        const std::function<void()>& refused) {
    if (boxesTelling().contains(box) || passesNumericFilter(textOf(box), filter))
        return;
    boxesTelling().insert(box);
    const auto told = qScopeGuard([box] { boxesTelling().remove(box); });
    const QPointer<QWidget> guarded(box);
    if (refusal.emptiedFirst)
        empty(box);
    Services::tell(refusal.text, refusal.title);
    // The window may have gone while the message was up.
    if (guarded == nullptr)
        return;
    if (refused)
        refused();
    // Emptied after the message whichever the order, so that what came into the box while the
    // message was up goes too.
    empty(box);
}
