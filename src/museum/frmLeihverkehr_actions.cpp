// The standard actions of a loan and the store-location marks of its
// objects.
#include "frmLeihverkehr.h"

void frmLeihverkehr::fillCBVorgang() {}

void frmLeihverkehr::setzeStandortLeihnehmer() {}

void frmLeihverkehr::setzeStandortArchiv() {}

void frmLeihverkehr::setStandort(qint32) {}

void frmLeihverkehr::cmdAddAktion_Click() {}

void frmLeihverkehr::setClockForTests(std::function<QDateTime()>) {}
