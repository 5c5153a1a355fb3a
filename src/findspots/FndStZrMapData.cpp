/*
 * Reads the find spots' centre points for the map, copies them to tbFndStKoorTMP and determines
 * their extent. The three statements share one FROM and WHERE tail, so the same condition with the
 * same values selects the same rows for each. The caller's condition goes in as text, its values
 * are bound separately. Refilling and the extent report a failed statement by throwing, while open
 * hands the recordset back as it is.
 */
#include "FndStZrMapData.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"

namespace {

// FROM and WHERE of every statement over the map's rows.
QString zrMapTail(const QString &condition)
{
    // The kind is filled in before the condition is appended, so a "%1" inside the condition is
    // not taken for a placeholder. The two joins drop find spots that have no matching row in
    // either table.
    QString tail = QStringLiteral(
                       "tbFundstellen, tbFndStKoord, tbSignaturen WHERE FndStKoordArt = %1 AND "
                       "tbFndStKoord.FndStID = tbFundstellen.FndStID AND tbSignaturen.SigID = "
                       "tbFundstellen.SignatID")
                       .arg(FndStZrMapData::kCentreKind);
    // Appended without brackets: AND binds tighter than OR, so a condition with an OR at its top
    // level must bring its own brackets, or it would undo the joins.
    if (!condition.isEmpty())
        tail += QStringLiteral(" AND ") + condition;
    return tail;
}

double zrExtentValue(const Recordset &r, int column)
{
    // MAX and MIN over no rows give one row of Nulls, which is how an empty map ends up with an
    // extent of 0.
    const FieldValue v = r.field(column);
    return v.isNull() || v.toString().isEmpty() ? 0.0 : v.toDouble();
}

} // namespace

namespace FndStZrMapData {

QString mapSql(const QString &condition)
{
    return QStringLiteral("SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, "
                          "tbFundstellen.FDORT, tbFundstellen.Beschreibung, "
                          "tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, "
                          "tbSignaturen.ASCIIzeichenNr, objzu1 FROM ")
           + zrMapTail(condition);
}

Recordset open(const QString &condition, const QVariantList &values)
{
    return Navigation::executeSQL(mapSql(condition), values);
}

void refillWorkTable(const QString &condition, const QVariantList &values)
{
    // Spans both statements: a throw below leaves before the commit, so the deletion does not
    // stand without the refill.
    Transaction tx(*Module1::dbConnection());
    if (Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbFndStKoorTMP"), QVariantList{})
        != Navigation::UpdateResult::Done)
        throw SedimoError(5, QStringLiteral("tbFndStKoorTMP konnte nicht geleert werden."),
                          QStringLiteral("FndStZrMapData.refillWorkTable"));
    // Target and source columns pair up by position. FDORT and objzu1 of the map statement are not
    // carried over.
    const QString insert =
        QStringLiteral("INSERT INTO tbFndStKoorTMP(FndStID,FndStNr,Beschreibung,FndStKoordX,"
                       "FndStKoordY,ASCIIzeichenNr) SELECT tbFundstellen.FndStID, "
                       "tbFundstellen.FndStNr, tbFundstellen.Beschreibung, "
                       "tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, "
                       "tbSignaturen.ASCIIzeichenNr FROM ")
        + zrMapTail(condition);
    // The values belong to this statement alone; the DELETE has no "?" and gets an empty list.
    if (Navigation::UpdateSQL(insert, values) != Navigation::UpdateResult::Done)
        throw SedimoError(5, QStringLiteral("tbFndStKoorTMP konnte nicht gefüllt werden."),
                          QStringLiteral("FndStZrMapData.refillWorkTable"));
    tx.commit();
}

Extent extent(const QString &condition, const QVariantList &values)
{
    const Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT MAX(tbFndStKoord.FndStKoordX), MAX(tbFndStKoord.FndStKoordY), "
                       "MIN(tbFndStKoord.FndStKoordX), MIN(tbFndStKoord.FndStKoordY) FROM ")
            + zrMapTail(condition),
        values);
    Extent e;
    // A failed read must not look like an empty map, whose extent is a valid result of zeros.
    if (!r.isOpen())
        throw SedimoError(5, QStringLiteral("Die Kartenausdehnung konnte nicht gelesen werden."),
                          QStringLiteral("FndStZrMapData.extent"));
    if (r.isEOF())
        return e;
    // Columns come as both maxima, then both minima, x before y in each pair.
    e.maxX = zrExtentValue(r, 0);
    e.maxY = zrExtentValue(r, 1);
    e.minX = zrExtentValue(r, 2);
    e.minY = zrExtentValue(r, 3);
    return e;
}

} // namespace FndStZrMapData
