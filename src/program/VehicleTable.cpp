#include "program/VehicleTable.h"

namespace vehicletable {

QStringList columnNames() {
    return {QStringLiteral("Marque"),
            QStringLiteral("Immatriculation"),
            QStringLiteral("Prix d'achat"),
            QStringLiteral("Prix de revente"),
            QStringLiteral("1ere annee d'utilisation"),
            QStringLiteral("Km parcourrus"),
            QStringLiteral("Dépense en carburant"),
            QStringLiteral("Volume de carburant"),
            QStringLiteral("Assurance"),
            QStringLiteral("Vignette"),
            QStringLiteral("Entretien"),
            QStringLiteral("Reparation"),
            QStringLiteral("Anticorrosion"),
            QStringLiteral("Divers")};
}

TableSchema schema() {
    TableSchema columns;
    const QStringList names = columnNames();
    for (int i = 0; i < names.size(); ++i) {
        columns.append({names[i], i < 2 ? ColumnType::Text : ColumnType::Number});
    }
    return columns;
}

} // namespace vehicletable
