/*
 * Finds the map sheet of a find spot by comparing its centre coordinates with the sheet rectangles
 * inside the database. Both public functions supply only the SQL for their sheet table and share
 * firstSheetId for running it and reading the result.
 */
#include "core/db/Module1_mapsheets.h"

#include "core/FieldValue.h"
#include "core/db/FndStKoordArt.h"
#include "core/db/Navigation_sql.h"

#include <QString>
#include <QVariantList>

namespace {

// Only the centre point places a find spot on a sheet; corners and outline
// points do not.
constexpr qint32 kCentrePoint = FndStKoordArt::Mittelpunkt;

// The binds are positional: each query must have the coordinate kind as its first placeholder and
// the find spot as its second, and must select the sheet id as column 0.
qint32 firstSheetId(const QString &sql, qint32 fndStId)
{
    Recordset rs = Navigation::executeSQL(sql, QVariantList{kCentrePoint, fndStId});
    if (!rs.isOpen() || rs.isEOF())
        return 0;
    return rs.field(0).toLong();
}

} // namespace

namespace Module1 {

qint32 getTK25ID(qint32 FndStID)
{
    return firstSheetId(
        QStringLiteral("SELECT tbTK25.ID FROM tbTK25, tbFndStKoord"
                       " WHERE FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"
                       " AND FndStKoordX >= tbTK25.rechts_von AND FndStKoordX <= tbTK25.rechts_bis"
                       " AND FndStKoordY >= tbTK25.hoch_von AND FndStKoordY <= tbTK25.hoch_bis"),
        FndStID);
}

qint32 getDGK5ID(qint32 FndStID)
{
    return firstSheetId(
        QStringLiteral("SELECT tbDGK5.ID FROM tbDGK5, tbFndStKoord"
                       " WHERE FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"
                       " AND FndStKoordX >= tbDGK5.rechtsvon AND FndStKoordX <= tbDGK5.rechtsbis"
                       " AND FndStKoordY >= tbDGK5.hochvon AND FndStKoordY <= tbDGK5.hochbis"),
        FndStID);
}

} // namespace Module1
