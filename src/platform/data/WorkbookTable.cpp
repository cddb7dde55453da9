// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/WorkbookTable.h"

#include "platform/files/WriteLock.h"
#include "platform/regional/RegionalText.h"
#include "platform/xls/XlsDocument.h"
#include "platform/xls/XlsReadOnlyDocument.h"

namespace {

// Reads one sheet as a table and writes single rows back to its file. open() loads the cells and
// has describe() find the sheet and map the folded names of its first row to columns; reads are
// then answered from the workbook kept in memory. writeRow() checks the texts first, then loads
// the file again under a write lock, describes it anew, changes the cells and saves. Only after a
// successful save does the fresh copy replace this table, so a refusal leaves the old state in
// place.
QString folded(const QString& name) {
    return name.toCaseFolded();
}

// Serves both cell texts and column names, so a number in the first row names a column by its
// plain text. Any type not listed gives an empty text.
QString textOf(const CellValue& cell) {
    switch (cell.type) {
    case CellValue::Type::Number:
        return regional::plainText(cell.number);
    case CellValue::Type::Text:
        return cell.text;
    case CellValue::Type::Boolean:
        return cell.code != 0 ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
    default:
        return QString();
    }
}

} // namespace

XlsResult<WorkbookTable> WorkbookTable::open(const QString& path, const QString& sheetName,
                                             const TableSchema& schema) {
    auto document = XlsReadOnlyDocument::load(path);
    if (!document) {
        return document.error();
    }
    auto table = describe(path, sheetName, schema, document->workbook());
    if (table) {
        // describe() leaves the table without its workbook, so the cells are moved in here; until
        // then rowCount() and cellText() have no sheet to read.
        table->m_workbook = std::move(document->workbook());
    }
    return table;
}

XlsResult<WorkbookTable> WorkbookTable::describe(const QString& path, const QString& sheetName,
                                                 const TableSchema& schema,
                                                 const BiffWorkbook& workbook) {
    const int sheet = workbook.sheetIndex(sheetName);
    if (sheet < 0 || !workbook.sheets()[sheet].isWorksheet) {
        return xlsError(XlsError::Kind::NoSuchSheet, QStringLiteral("no sheet ") + sheetName);
    }
    WorkbookTable table;
    table.m_path = path;
    table.m_sheetName = sheetName;
    table.m_schema = schema;
    table.m_sheet = sheet;
    const SheetCells& cells = workbook.sheets()[sheet].cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SheetCells::Entry entry = cells.entry(i);
        if (entry.row != 0) {
            // Relies on the entries coming in row order: the first one below the names ends the
            // search.
            break;
        }
        const QString name = textOf(entry.value);
        // Of two columns whose names differ only in case, the first keeps the name; a column with
        // an empty name cannot be reached by name.
        if (!name.isEmpty() && !table.m_columnByName.contains(folded(name))) {
            table.m_columnByName.insert(folded(name), entry.column);
        }
    }
    return table;
}

int WorkbookTable::rowCount() const {
    const int sheetRows = m_workbook.sheets()[m_sheet].rowCount();
    // The names take one sheet row: 5 sheet rows make 4 table rows, and a sheet with names alone
    // or nothing makes 0.
    return sheetRows > 1 ? sheetRows - 1 : 0;
}

int WorkbookTable::columnIndex(const QString& name) const {
    return m_columnByName.value(folded(name), -1);
}

QString WorkbookTable::cellText(int row, int column) const {
    return textOf(m_workbook.sheets()[m_sheet].cell(row + 1, column));
}

ColumnType WorkbookTable::typeOf(const QString& column) const {
    for (const TableColumn& declared : m_schema) {
        if (declared.name.compare(column, Qt::CaseInsensitive) == 0) {
            return declared.type;
        }
    }
    // A column the schema does not declare takes any text.
    return ColumnType::Text;
}

std::optional<RowRefusal> WorkbookTable::writeRow(int row,
                                                  const QMap<QString, QString>& textsByColumn) {
    // Table row 0 is sheet row 1, so the last row accepted is maxRows - 2.
    if (row < 0 || row + 1 >= BiffWorkbook::maxRows)
        return RowRefusal::CannotWrite;
    std::vector<BiffWorkbook::CellWrite> writes;
    for (auto it = textsByColumn.cbegin(); it != textsByColumn.cend(); ++it) {
        if (typeOf(it.key()) == ColumnType::Number) {
            if (it.value().isEmpty())
                return RowRefusal::EmptyCell;
            const auto number = regional::readNumber(it.value());
            if (!number)
                return RowRefusal::NotANumber;
            // Column 0 only holds the place: the real column is looked up once the file has been
            // read afresh.
            writes.push_back({row + 1, 0, CellValue::fromNumber(*number)});
        } else {
            writes.push_back({row + 1, 0, CellValue::fromText(it.value())});
        }
    }

    // Another process may have changed the file since it was opened: start from the disk, with
    // everything needed to write it back, and let no other save come between that read and the
    // rename. A save elsewhere takes milliseconds; one that does not end is taken as a file that
    // cannot be written.
    const auto turn = WriteLock::acquire(m_path, WriteLock::patience);
    if (!turn)
        return RowRefusal::CannotWrite;
    auto document = XlsDocument::load(m_path);
    if (!document)
        return RowRefusal::CannotWrite;
    auto current = describe(m_path, m_sheetName, m_schema, document->workbook());
    if (!current)
        return RowRefusal::CannotWrite;
    std::size_t w = 0;
    // Walks the same unchanged map in the same key order as the first loop, so writes[w] belongs
    // to it.key(). The columns come from the fresh copy, where they may have moved since the table
    // was opened.
    for (auto it = textsByColumn.cbegin(); it != textsByColumn.cend(); ++it, ++w) {
        const int column = current->columnIndex(it.key());
        if (column < 0)
            return RowRefusal::CannotWrite;
        writes[w].column = column;
    }
    auto written = document->workbook().writeCells(current->m_sheet, writes);
    if (!written) {
        return written.error().kind == XlsError::Kind::CannotEncode ? RowRefusal::TextNotStorable
                                                                    : RowRefusal::CannotWrite;
    }
    if (!document->save(m_path))
        return RowRefusal::CannotWrite;
    current->m_workbook = std::move(document->workbook());
    *this = std::move(current.value());
    return std::nullopt;
}
