// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data/RowRefusal.h"
#include "platform/data/TableSchema.h"
#include "platform/xls/XlsError.h"
#include "platform/xls/biff/BiffWorkbook.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The table driver: one worksheet of an Excel 5.0 workbook as a table whose first row names
// the columns, with cells passing as text.
class WorkbookTable {
public:
    // The sheet and the column names are matched without regard to letter case. The file is
    // read for its cells only; a write reads it again whole.
    static XlsResult<WorkbookTable> open(const QString& path, const QString& sheetName,
                                         const TableSchema& schema);

    QString path() const { return m_path; }
    // Table rows are the sheet rows below the names, counted from 0.
    int rowCount() const;
    int columnIndex(const QString& name) const; // -1 when there is none

    // A number in the plain form with the decimal comma, a text as it is, nothing as "".
    QString cellText(int row, int column) const;

    // Stores the texts of one row, all or nothing: a number column takes a text that reads as
    // a number with the decimal comma; an empty text or any other text refuses the whole row.
    // The file is read afresh and replaced atomically, so nothing else in it is lost. Nothing
    // when the row was stored, else why it was refused.
    std::optional<RowRefusal> writeRow(int row, const QMap<QString, QString>& textsByColumn);

private:
    // The table of that sheet of `workbook`, which it does not keep.
    static XlsResult<WorkbookTable> describe(const QString& path, const QString& sheetName,
                                             const TableSchema& schema,
                                             const BiffWorkbook& workbook);
    ColumnType typeOf(const QString& column) const;

    QString m_path;
    QString m_sheetName;
    TableSchema m_schema;
    BiffWorkbook m_workbook;
    int m_sheet = -1;
    QHash<QString, int> m_columnByName; // folded names
};
