#pragma once

#include "core/db/FndStKoordArt.h"
#include "core/db/Recordset.h"

#include <QString>
#include <QVariantList>

// The centre points of the city register's map: one statement over
// tbFundstellen, tbFndStKoord and tbSignaturen, narrowed by a filter
// condition (its values bound), that the map's recordset, the work table
// tbFndStKoorTMP and the map extent all read. Find spots without a centre
// point or with an object type missing in tbSignaturen are not on the map.
namespace FndStZrMapData {

// The lookup entry "Mittelpunkt" of the coordinate kinds.
constexpr qint32 kCentreKind = FndStKoordArt::Mittelpunkt;

// The largest and smallest easting and northing; all 0 when no point is on
// the map.
struct Extent
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
};

// The map statement (FndStID, FndStNr, FDORT, Beschreibung, FndStKoordX,
// FndStKoordY, ASCIIzeichenNr, objzu1); a non-empty condition is appended
// with " AND ", its "?" taking the values handed with it.
QString mapSql(const QString &condition = QString());
// The map's rows.
Recordset open(const QString &condition = QString(), const QVariantList &values = {});
// Empties tbFndStKoorTMP and fills it with the map's rows, in one
// transaction: another reader of the table never sees it half filled.
// Throws when either statement failed (nothing changed then).
void refillWorkTable(const QString &condition = QString(), const QVariantList &values = {});
// The extent of the map's rows, read from the map statement itself: the
// work table is shared by every user of a server, so another user's refill
// must not change this window's extent.
Extent extent(const QString &condition = QString(), const QVariantList &values = {});

} // namespace FndStZrMapData
