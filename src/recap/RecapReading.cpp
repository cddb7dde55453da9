#include "recap/RecapReading.h"

#include "platform/regional/RegionalText.h"

QString columnName(RecapColumn column) {
    switch (column) {
    case RecapColumn::Kilometres:
        return QStringLiteral("Km parcourrus");
    case RecapColumn::FuelSpent:
        return QStringLiteral("Dépense en carburant");
    case RecapColumn::Insurance:
        return QStringLiteral("Assurance");
    case RecapColumn::RoadTax:
        return QStringLiteral("Vignette");
    case RecapColumn::Servicing:
        return QStringLiteral("Entretien");
    case RecapColumn::Repairs:
        return QStringLiteral("Reparation");
    case RecapColumn::AntiCorrosion:
        return QStringLiteral("Anticorrosion");
    case RecapColumn::Sundries:
        return QStringLiteral("Divers");
    case RecapColumn::FuelLitres:
        return QStringLiteral("Volume de carburant");
    case RecapColumn::PurchasePrice:
        return QStringLiteral("Prix d'achat");
    case RecapColumn::ResalePrice:
        return QStringLiteral("Prix de revente");
    }
    return QString();
}

RecapColumn expenseColumn(int kind) {
    return static_cast<RecapColumn>(static_cast<int>(RecapColumn::FuelSpent) + kind);
}

std::optional<double> readCell(const QString& text) {
    if (text.isEmpty())
        return 0.0;
    return regional::readNumber(text);
}

namespace {

// Reads one cell into `value`; on failure records the cell in `unreadable` and keeps it.
bool readInto(double& value, const QString& text, int year, RecapColumn column,
              std::optional<UnreadableCell>& unreadable) {
    const std::optional<double> number = readCell(text);
    if (!number) {
        unreadable = UnreadableCell{year, column, text};
        return false;
    }
    value = *number;
    return true;
}

} // namespace

std::variant<RecapInputs, UnreadableCell> readRecapTexts(const RecapTexts& texts) {
    RecapInputs inputs;
    std::optional<UnreadableCell> unreadable;
    for (int year = 1; year <= kRecapYears; ++year) {
        const RecapRowTexts& row = texts.years[year - 1];
        RecapRow& numbers = inputs.years[year - 1];
        if (!readInto(numbers.kilometres, row.kilometres, year, RecapColumn::Kilometres,
                      unreadable))
            return *unreadable;
        for (int kind = 0; kind < kExpenseKinds; ++kind) {
            if (!readInto(numbers.expenses[kind], row.expenses[kind], year, expenseColumn(kind),
                          unreadable))
                return *unreadable;
        }
        if (!readInto(numbers.fuelLitres, row.fuelLitres, year, RecapColumn::FuelLitres,
                      unreadable))
            return *unreadable;
        if (year == 1 && (!readInto(inputs.purchasePrice, texts.purchasePrice, year,
                                    RecapColumn::PurchasePrice, unreadable) ||
                          !readInto(inputs.resalePrice, texts.resalePrice, year,
                                    RecapColumn::ResalePrice, unreadable)))
            return *unreadable;
    }
    return inputs;
}
