#include "calculator/CalculatorValues.h"

Rate TauxFranc;
Rate TauxDollar;
Rate TauxMark;
bool TauxLus = false;
int DeviseAChanger = 0;
QString NomDevise;
qint16 Devise = 0;

Rate& rateOfCurrency(int currency) {
    switch (currency) {
    case 2:
        return TauxDollar;
    case 3:
        return TauxMark;
    default:
        return TauxFranc;
    }
}
