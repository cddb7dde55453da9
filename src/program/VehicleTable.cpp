// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/VehicleTable.h"

namespace vehicletable {

// Describes the vehicle table to the data code: columnName() holds the one list of headings, and
// columnNames() and schema() are built from it in enum order. The headings are matched against the
// workbook's, so their spelling, accents present or missing, must stay as it is.
QString columnName(Column column) {
    switch (column) {
    case Column::Make:
        return QStringLiteral("Marque");
    case Column::Registration:
        return QStringLiteral("Immatriculation");
    case Column::PurchasePrice:
        return QStringLiteral("Prix d'achat");
    case Column::ResalePrice:
        return QStringLiteral("Prix de revente");
    case Column::FirstYear:
        return QStringLiteral("1ere annee d'utilisation");
    case Column::Kilometres:
        return QStringLiteral("Km parcourrus");
    case Column::FuelSpent:
        return QStringLiteral("Dépense en carburant");
    case Column::FuelLitres:
        return QStringLiteral("Volume de carburant");
    case Column::Insurance:
        return QStringLiteral("Assurance");
    case Column::RoadTax:
        return QStringLiteral("Vignette");
    case Column::Servicing:
        return QStringLiteral("Entretien");
    case Column::Repairs:
        return QStringLiteral("Reparation");
    case Column::AntiCorrosion:
        return QStringLiteral("Anticorrosion");
    case Column::Sundries:
        return QStringLiteral("Divers");
    }
    // Reached only with a value that is no enumerator, such as a cast from an index out of range.
    return QString();
}

QStringList columnNames() {
    QStringList names;
    for (int index = 0; index < columnCount; ++index) {
        // The enumerators count up from 0 without gaps, so index 4 is FirstYear and index 13, the
        // last, is Sundries.
        names.append(columnName(static_cast<Column>(index)));
    }
    return names;
}

TableSchema schema() {
    TableSchema columns;
    for (int index = 0; index < columnCount; ++index) {
        const auto column = static_cast<Column>(index);
        const bool text = column == Column::Make || column == Column::Registration;
        columns.append({columnName(column), text ? ColumnType::Text : ColumnType::Number});
    }
    return columns;
}

} // namespace vehicletable
