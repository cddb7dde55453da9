// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/DataControl.h"

#include <QEvent>
#include <QMap>

DataControl::DataControl(QObject* parent) : QObject(parent) {
    if (parent != nullptr)
        parent->installEventFilter(this);
}

// Runs before the window's own closeEvent, so Form3::closeEvent finds the write already tried: a
// row still marked changed there is one the table refused. The event itself is passed on.
bool DataControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Close)
        writeBackIfChanged();
    return QObject::eventFilter(watched, event);
}

void DataControl::setDatabaseName(const QString& path) {
    // A changed row belongs to the old workbook, so it is written before the path changes. The new
    // path is opened only by refresh().
    if (path != m_databaseName) {
        writeBackIfChanged();
        release();
    }
    m_databaseName = path;
}

bool DataControl::refresh() {
    writeBackIfChanged();
    // Kept across the reopening: the same workbook's lock file then stays as it stands.
    const DocumentLock previousLock = m_documentLock;
    release();
    if (m_databaseName.isEmpty())
        return false;
    auto table = WorkbookTable::open(m_databaseName, m_sheetName, m_schema);
    if (!table)
        return false;
    // Checked on the local table before m_table is set, so a missing bound column leaves the
    // control closed, with no row shown.
    for (const Field& field : m_fields) {
        if (field.bound && table->columnIndex(field.column) < 0)
            return false;
    }
    m_table = std::move(table.value());
    // A workbook that cannot be saved where it stands is shown all the same; it is marked open
    // only where it can be changed, as office programs do for a file they open for reading.
    m_writeAccess = writeAccessOf(m_databaseName);
    if (m_writeAccess == WriteAccess::Writable)
        m_documentLock = DocumentLock::take(m_databaseName);
    m_row = 0;
    showRow();
    return true;
}

int DataControl::recordCount() const {
    return m_table ? m_table->rowCount() : 0;
}

bool DataControl::hasColumn(const QString& name) const {
    return m_table && m_table->columnIndex(name) >= 0;
}

int DataControl::bindField(const QString& column, std::function<QString()> text,
                           std::function<void(const QString&)> show) {
    m_fields.push_back(Field{column, std::move(text), std::move(show)});
    return static_cast<int>(m_fields.size()) - 1;
}

// The entry is kept rather than erased: field numbers are indexes into m_fields, and the other
// controls' callbacks hold theirs.
void DataControl::unbindField(int field) {
    if (field >= 0 && field < static_cast<int>(m_fields.size())) {
        m_fields[field].bound = false;
        m_fields[field].changed = false;
    }
}

void DataControl::fieldChanged(int field) {
    // The controls also signal a change while showRow() fills them; those signals are not edits
    // and leave no mark.
    if (m_filling || isEof() || field < 0 || field >= static_cast<int>(m_fields.size())) {
        return;
    }
    if (m_fields[field].bound) {
        m_fields[field].changed = true;
    }
}

bool DataControl::isRowChanged() const {
    for (const Field& field : m_fields) {
        if (field.bound && field.changed) {
            return true;
        }
    }
    return false;
}

bool DataControl::writeBackIfChanged() {
    if (!isRowChanged() || isEof()) {
        return true;
    }
    // Only changed cells are sent, keyed by column: when two changed fields share a column, the
    // text of the one bound later is written.
    QMap<QString, QString> texts;
    for (const Field& field : m_fields) {
        if (field.bound && field.changed) {
            texts.insert(field.column, field.text());
        }
    }
    if (const auto refusal = m_table->writeRow(m_row, texts)) {
        // The marks stay set on a refusal, so isRowChanged() remains true and the next move tries
        // the write again.
        emit error(*refusal);
        return false;
    }
    for (Field& field : m_fields) {
        field.changed = false;
    }
    return true;
}

bool DataControl::moveTo(int row) {
    if (!isOpen()) {
        return false;
    }
    if (!writeBackIfChanged()) {
        return false;
    }
    m_row = row;
    showRow();
    return true;
}

bool DataControl::moveFirst() {
    return moveTo(0);
}

bool DataControl::moveNext() {
    // The position may go one past the last row: with 3 rows, 2 leads to 3 and then stays at 3,
    // from where movePrevious() returns to 2.
    return moveTo(std::min(m_row + 1, recordCount()));
}

bool DataControl::movePrevious() {
    return moveTo(std::max(0, std::min(m_row, recordCount()) - 1));
}

bool DataControl::moveLast() {
    return moveTo(std::max(0, recordCount() - 1));
}

// Lets go of the workbook even when the write was refused. The result is then the caller's only
// sign of it, as release() clears the changed marks.
bool DataControl::close() {
    const bool written = writeBackIfChanged();
    release();
    return written;
}

void DataControl::showRow() {
    m_filling = true;
    for (Field& field : m_fields) {
        if (!field.bound) {
            continue;
        }
        const int column = m_table ? m_table->columnIndex(field.column) : -1;
        field.show(isEof() || column < 0 ? QString() : m_table->cellText(m_row, column));
        field.changed = false;
    }
    // Lifted before rowShown is emitted, so that a change a listener makes to a bound control
    // counts as an edit.
    m_filling = false;
    emit rowShown();
}

void DataControl::release() {
    m_table.reset();
    m_documentLock = DocumentLock();
    m_writeAccess = WriteAccess::Writable;
    m_row = 0;
    for (Field& field : m_fields) {
        field.changed = false;
    }
}
