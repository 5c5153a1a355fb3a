#pragma once

#include <QList>
#include <QString>

// Lookups of find groups and single finds by id.
namespace Module1 {

// The excavation of a single find's group; 1 when the single find or its
// group does not exist.
qint32 getEinzelFndAsg(qint32 bNummer);
// The find group (FndGrpNr) and the material class (FndMaterial) of a
// single find as two numbers; an empty list when the user left the error
// dialog (also for a single find that does not exist).
QList<qint32> getEinzelFndGrpNr(qint32 EfundId);
// The number of a single find; "" when it does not exist.
QString getEinzelFndName(qint32 bNummer);
// The excavation of a find group; 1 when it does not exist.
qint32 getFndGrpAsg(qint32 bNummer);
// The number of a find group; "" when it does not exist.
QString getFndGrpName(qint32 IdNr);

} // namespace Module1
