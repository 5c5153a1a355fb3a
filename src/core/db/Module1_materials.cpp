/*
 * Holds the shared list of material names; initMaterialNames assigns it whole, so repeated calls
 * add no duplicates.
 */
#include "Module1_materials.h"

namespace Module1 {

QStringList materialNames;

void initMaterialNames()
{
    materialNames = {QStringLiteral("Keramik"), QStringLiteral("Glas"),
                     QStringLiteral("Metall"),  QStringLiteral("Organisch"),
                     QStringLiteral("Stein"),   QStringLiteral("Sonstiges")};
}

} // namespace Module1
