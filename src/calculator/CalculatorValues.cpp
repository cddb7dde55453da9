// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/CalculatorValues.h"

// Holds the rates and currency choices shared by the whole program. Callers reach a rate through
// rateOfCurrency, which returns a reference, so assigning to it changes the global itself.
Rate TauxFranc;
Rate TauxDollar;
Rate TauxMark;
bool TauxLus = false;
Currency DeviseAChanger = Currency::Franc;
QString NomDevise;
Currency Devise = Currency::Franc;

Rate& rateOfCurrency(Currency currency) {
    switch (currency) {
    case Currency::Franc:
        break;
    case Currency::Dollar:
        return TauxDollar;
    case Currency::Mark:
        return TauxMark;
    }
    return TauxFranc;
}

void resetCalculatorValues() {
    TauxFranc = TauxDollar = TauxMark = Rate();
    TauxLus = false;
    DeviseAChanger = Currency::Franc;
    NomDevise.clear();
    Devise = Currency::Franc;
}
