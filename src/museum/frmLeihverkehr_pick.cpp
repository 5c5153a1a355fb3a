// The borrower and exhibition choosers of the loan window with their info
// texts and buttons.
#include "frmLeihverkehr.h"

void frmLeihverkehr::fillCBLN() {}

void frmLeihverkehr::fillCBAusst() {}

void frmLeihverkehr::fillLNText(qint32) {}

void frmLeihverkehr::fillAusstText(qint32) {}

void frmLeihverkehr::cbLeihnehmer_Click() {}

void frmLeihverkehr::cbAusstellung_Click() {}
