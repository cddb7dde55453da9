// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// How a table's cells pass as text: a number column reads and stores numbers, a text column
// any text. The program declares the types; they are not guessed from a file.
enum class ColumnType { Text, Number };

struct TableColumn {
    QString name;
    ColumnType type = ColumnType::Text;
};

using TableSchema = QList<TableColumn>;
