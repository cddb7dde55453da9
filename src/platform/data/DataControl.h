// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/RowRefusal.h"
#include "platform/data/TableSchema.h"
#include "platform/data/WorkbookTable.h"
#include "platform/files/DocumentLock.h"
#include "platform/files/WriteAccess.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A window's data control: one table of a workbook, fields bound to its columns by name, the
// current row shown in them and written back when it was changed, before a move and when the
// window holding the control closes.
class DataControl : public QObject {
    Q_OBJECT
public:
    // The control watches its parent (the window holding it): a changed row is written back
    // when that window closes.
    explicit DataControl(QObject* parent = nullptr);

    void setSchema(TableSchema schema) { m_schema = std::move(schema); }
    // The sheet that holds the table; until one is named, refresh() finds no table.
    void setRecordSource(const QString& sheetName) { m_sheetName = sheetName; }

    // Names the workbook; an empty name releases the file (a changed row is written first).
    void setDatabaseName(const QString& path);
    QString databaseName() const { return m_databaseName; }

    // Opens (or reopens) the table on row 1 and shows it in the bound fields; false when the
    // file is not a workbook with that sheet and every bound column. A workbook this user may
    // read but not save where it stands opens too: writeAccess() says why it cannot be saved.
    bool refresh();

    bool isOpen() const { return m_table.has_value(); }
    // The workbook's lock file while the table is open: ours, or who else has the file open.
    const DocumentLock& documentLock() const { return m_documentLock; }
    // Whether the open workbook can be saved where it stands, and if not, why.
    WriteAccess writeAccess() const { return m_writeAccess; }
    int recordCount() const;
    bool hasColumn(const QString& name) const;
    // The current table row from 0; -1 when there is none (end of table or nothing open).
    int absolutePosition() const { return isOpen() && m_row < recordCount() ? m_row : -1; }
    bool isEof() const { return !isOpen() || m_row >= recordCount(); }

    // A field shows the current row's cell through `show` and gives its text through `text`.
    int bindField(const QString& column, std::function<QString()> text,
                  std::function<void(const QString&)> show);
    void unbindField(int field);
    // Called when a bound field's text was set: the current row is then changed. Ignored
    // while the control itself fills the fields.
    void fieldChanged(int field);
    bool isRowChanged() const;

    // Each move writes a changed row back first; when the table refuses the row, `error` is
    // emitted instead of the move and the row stays current with the texts as they are.
    bool moveFirst();
    bool moveNext();     // after the last row: end of table
    bool movePrevious(); // at the first row: stays there
    bool moveLast();

    bool writeBackIfChanged();
    // Writes a changed row back, then lets go of the file.
    bool close();

signals:
    void error(RowRefusal refusal);
    // The bound fields have just been filled with the current row (or emptied at the end of
    // the table).
    void rowShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QString column;
        std::function<QString()> text;
        std::function<void(const QString&)> show;
        bool changed = false;
        bool bound = true;
    };

    bool moveTo(int row);
    void showRow();
    void release();

    TableSchema m_schema;
    QString m_sheetName;
    QString m_databaseName;
    std::optional<WorkbookTable> m_table;
    DocumentLock m_documentLock;
    WriteAccess m_writeAccess = WriteAccess::Writable;
    int m_row = 0;
    std::vector<Field> m_fields;
    bool m_filling = false;
};
