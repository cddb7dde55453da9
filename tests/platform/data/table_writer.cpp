// SPDX-License-Identifier: GPL-3.0-or-later

// A second process writing one workbook through the table driver, as an expenses screen does:
//   table_writer WORKBOOK COLUMN ROUNDS
// stores ROUNDS times into COLUMN of every row of the vehicle table the value
// round * 100 + row, row by row, each store reading the file afresh and replacing it. Prints
// how many stores were refused; ends with 1 when any was.
#include "platform/data/WorkbookTable.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: table_writer WORKBOOK COLUMN ROUNDS\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString column = QString::fromLocal8Bit(argv[2]);
    const int rounds = QByteArray(argv[3]).toInt();
    auto table =
        WorkbookTable::open(path, QStringLiteral("TableA"), {{column, ColumnType::Number}});
    if (!table) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], qPrintable(table.error().message));
        return 2;
    }
    int refused = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString value = QString::number(round * 100 + row);
            refused += table->writeRow(row, {{column, value}}).has_value() ? 1 : 0;
        }
    }
    std::printf("%d\n", refused);
    return refused == 0 ? 0 : 1;
}
