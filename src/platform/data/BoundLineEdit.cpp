/*
 * Ties a line edit to a data control in both directions: callbacks let the control read and fill
 * the edit, textChanged reports edits back under the field number that bindField returned, and the
 * edit's destruction unbinds that number.
 */
#include "platform/data/BoundLineEdit.h"

#include "platform/data/DataControl.h"

#include <QLineEdit>
#include <QPointer>

int bindLineEdit(DataControl& control, QLineEdit* edit, const QString& column) {
    QPointer<QLineEdit> guarded(edit);
    const int field = control.bindField(
        column, [guarded] { return guarded ? guarded->text() : QString(); },
        [guarded](const QString& text) {
            if (guarded) {
                guarded->setText(text);
            }
        });
    QPointer<DataControl> guardedControl(&control);
    QObject::connect(edit, &QLineEdit::textChanged, &control,
                     [&control, field] { control.fieldChanged(field); });
    QObject::connect(edit, &QObject::destroyed, &control, [guardedControl, field] {
        if (guardedControl) {
            guardedControl->unbindField(field);
        }
    });
    return field;
}
