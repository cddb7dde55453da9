// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/BoundControls.h"

#include "platform/data/DataControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// One shape for every kind of control: text reads what it displays now, show puts a cell's text
// into it. DataControl keeps the two callbacks and needs to know no widget class.
struct TextAccess {
    std::function<QString()> text;
    std::function<void(const QString&)> show;
};

// Tries the accepted classes in turn. The callbacks hold a QPointer, so once the control is
// destroyed reading gives an empty string and showing does nothing.
TextAccess accessTo(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QPointer<QLineEdit> guarded(edit);
        return {[guarded] { return guarded ? guarded->text() : QString(); },
                [guarded](const QString& text) {
                    if (guarded)
                        guarded->setText(text);
                }};
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        QPointer<QPlainTextEdit> guarded(box);
        return {[guarded] { return guarded ? guarded->toPlainText() : QString(); },
                [guarded](const QString& text) {
                    if (guarded)
                        guarded->setPlainText(text);
                }};
    }
    auto* label = qobject_cast<QLabel*>(control);
    Q_ASSERT_X(label != nullptr, "bindControl", "only line edits, boxes and labels are bound");
    // Under the default AutoText format, a cell that looks like rich text would be rendered
    // instead of shown character for character.
    label->setTextFormat(Qt::PlainText);
    QPointer<QLabel> guarded(label);
    return {[guarded] { return guarded ? guarded->text() : QString(); },
            [guarded](const QString& text) {
                if (guarded)
                    guarded->setText(text);
            }};
}

} // namespace

int bindControl(DataControl& data, QWidget* control, const QString& column) {
    TextAccess access = accessTo(control);
    const int field = data.bindField(column, std::move(access.text), std::move(access.show));
    auto changed = [&data, field] { data.fieldChanged(field); };
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QObject::connect(edit, &QLineEdit::textChanged, &data, changed);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(box, &QPlainTextEdit::textChanged, &data, changed);
    // A label shows the cell; the program changes the row through the other kinds only.
    QPointer<DataControl> guardedData(&data);
    // Unbinding also clears the field's changed mark. Otherwise a later write could read the empty
    // text of a control that is gone and store it over the cell.
    QObject::connect(control, &QObject::destroyed, &data, [guardedData, field] {
        if (guardedData)
            guardedData->unbindField(field);
    });
    return field;
}
