#pragma once

#include <QStringList>

namespace Module1 {

// Names of the material classes 100 to 150 of single finds, indexes 0 to 5
// in class order; empty until initMaterialNames has run.
extern QStringList materialNames;

// Fills materialNames anew.
void initMaterialNames();

} // namespace Module1
