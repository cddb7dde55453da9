// SPDX-License-Identifier: GPL-3.0-or-later

#include "program/LierFichierEnCours.h"

#include "platform/data/DataControl.h"
#include "program/ProgramValues.h"
#include "program/VehicleTable.h"

// Points the control at the sheet and file, opens it, then checks the row count and each column
// name; one failed check is enough to clear the database name again and return false.
bool LierFichierEnCours(DataControl& data) {
    data.setSchema(vehicletable::schema());
    data.setRecordSource(vehicletable::sheetName);
    data.setDatabaseName(FichierEnCours);
    bool bound = data.refresh() && data.recordCount() >= vehicletable::yearCount;
    for (const QString& column : vehicletable::columnNames()) {
        bound = bound && data.hasColumn(column);
    }
    if (!bound) {
        data.setDatabaseName(QString());
    }
    return bound;
}
