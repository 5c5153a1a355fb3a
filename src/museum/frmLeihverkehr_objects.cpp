// The objects of a loan: the list with the sum of their insurance values,
// removing, copying, adding and printing them.
#include "frmLeihverkehr.h"

void frmLeihverkehr::FillObjectList() {}

void frmLeihverkehr::addFromTmpList() {}

void frmLeihverkehr::geheZuObjekt() {}

void frmLeihverkehr::cmdPrintList_Click() {}

void frmLeihverkehr::objectListMouseUp(Qt::MouseButton) {}

void frmLeihverkehr::copySelectedObjects() {}
