// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry/IdentificationCells.h"

#include "platform/regional/RegionalText.h"

namespace {

bool isWholeNumber(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

} // namespace

std::optional<IdentificationCells>
identificationCells(const QString& marque, const QString& immatriculation, const QString& prixAchat,
                    const QString& prixRevente, const QString& firstYear, int rowCount) {
    bool yearReads = false;
    const qint64 year = firstYear.toLongLong(&yearReads);
    // The year box lets a pasted "1,5" or "1a5" through: only its last character is filtered.
    if (!regional::readNumber(prixAchat) || !regional::readNumber(prixRevente) ||
        !isWholeNumber(firstYear) || !yearReads) {
        return std::nullopt;
    }
    IdentificationCells cells{marque, immatriculation, prixAchat, prixRevente, {}};
    // Row 1 keeps the year as typed ("0998"); the rows after it count on from its number.
    cells.years.append(firstYear);
    for (int row = 1; row < rowCount; ++row)
        cells.years.append(QString::number(year + row));
    return cells;
}
