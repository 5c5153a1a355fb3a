#include "OldSchema.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"

#include <QStringList>

namespace OldSchema {

namespace {

void dropTable(Connection &c, const char *table)
{
    if (c.tableExists(u(table)))
        c.executeRaw(u("DROP TABLE ") + u(table));
}

void dropColumn(Connection &c, const char *table, const char *column)
{
    if (c.tableExists(u(table)) && c.columnExists(u(table), u(column)))
        c.executeRaw(u("ALTER TABLE ") + u(table) + u(" DROP COLUMN ") + u(column));
}

void deleteRows(Connection &c, const char *table, const QString &condition)
{
    if (c.tableExists(u(table)))
        c.executeRaw(u("DELETE FROM ") + u(table) + u(" WHERE ") + condition);
}

// The rows that the start's statements seed, on every kind.
void revertSeededRows(Connection &c)
{
    deleteRows(c, "tbAuswahl",
               u("AuswahlID IN (0, 1079749312, 593252791, 1130678060, -1299828422)"));
    deleteRows(c, "tbAuswahlTyp", u("AuswahlTypID IN (200, 201)"));
    deleteRows(c, "tbBefund", u("BfnID = 0"));
    deleteRows(c, "tbSchnitt", u("SchnittID = 0"));
    deleteRows(c, "tbBfnKomplex", u("BfnKomplexID = 0"));
    deleteRows(c, "tbFndZettelMengen", u("FndzettelKatMenge = '-'"));
}

} // namespace

// The search indexes came later: the start-up step builds them on an older
// database (and their triggers would refuse the columns dropped below).
void dropSearchIndexes(Connection &c)
{
    for (const Schema::Table &t : Schema::tables()) {
        if (c.kind() == 0 && !t.extentColumns.isEmpty()) {
            const QString rtree = Schema::extentIndexName(t);
            for (const char *suffix : {"_ai", "_ad", "_au"})
                c.executeRaw(u("DROP TRIGGER IF EXISTS [") + rtree + u(suffix) + u("]"));
            c.executeRaw(u("DROP TABLE IF EXISTS [") + rtree + u("]"));
        } else if (!t.extentColumns.isEmpty()) {
            c.executeRaw(u("DROP INDEX IF EXISTS \"") + Schema::extentIndexName(t).toLower() +
                         u("\""));
            c.executeRaw(u("DROP INDEX IF EXISTS \"") +
                         Schema::postgresPartIndexName(t).toLower() + u("\""));
        }
        if (t.textSearchColumns.isEmpty())
            continue;
        if (c.kind() == 0) {
            const QString fts = Schema::sqliteTextIndexName(t);
            for (const char *suffix : {"_ai", "_ad", "_au"})
                c.executeRaw(u("DROP TRIGGER IF EXISTS [") + fts + u(suffix) + u("]"));
            c.executeRaw(u("DROP TABLE IF EXISTS [") + fts + u("]"));
        } else {
            for (const QString &col : t.textSearchColumns)
                c.executeRaw(u("DROP INDEX IF EXISTS \"") +
                             Schema::postgresTextIndexName(t, col).toLower() + u("\""));
        }
    }
}

void revertAdditionElements(Connection &c)
{
    // A server's tables are made by its own set-up, never by the start:
    // there only the rows of the start's statements are taken back.
    if (c.kind() == 0)
        removeAdditionTables(c);
    revertSeededRows(c);
    c.clearCatalogCache();
}

void removeAdditionTables(Connection &c)
{
    dropSearchIndexes(c);

    // Before the rights table goes: each user's rights back into the old
    // rights word (right 0 is bit 16, right 16 bit 0), the master-password
    // row left alone.
    if (c.tableExists(u("tbUserRights")) && c.tableExists(u("tbUser"))
        && c.columnExists(u("tbUser"), u("UserRights"))) {
        c.executeRaw(u("UPDATE tbUser SET UserRights = (SELECT COALESCE(SUM(CASE WHEN r.UserRight BETWEEN 0 "
                       "AND 16 AND r.RightValue = 1 THEN (1 << (16 - r.UserRight)) ELSE 0 END), 0) FROM "
                       "tbUserRights r WHERE r.UserID = tbUser.UserID) WHERE UserID <> -1"));
    }

    // Whole tables the start-up creates.
    for (const char *table :
         {"tbFndEigenschaftenBild", "tbGeoPic", "tbEPSG", "tbShapeTags", "tbShapes", "tbShapeKoordinaten",
          "tbShapesAttributes", "tbMitarbeiterZuordnungN", "tbMusObj", "tbMusAnforderung",
          "tbMusAnforderungTxt", "tbMusAusleihe", "tbMusAusstellung", "tbArchiv", "tbFundRestDetails",
          "tbRestBearbSchritteDetails", "tbRestBearbSchritte", "tbUserRights", "tbSchnittKomplexZO"})
        dropTable(c, table);

    // Columns it adds to older tables.
    dropColumn(c, "tbAusgrab", "EPSG");
    for (const char *column : {"RestBeschreibung", "RestBemerkung", "RestHerstellung", "RestZustand",
                               "RestMassnahmen", "RestEingang", "RestAusgang", "RestDatumBericht",
                               "RestBearbeiterIn"})
        dropColumn(c, "tbEFund", column);
    dropColumn(c, "tbFundGrp", "RestAltBeschreibung");
    dropColumn(c, "tbFundGrp", "RestAltBemerkung");
    c.clearCatalogCache();
}

} // namespace OldSchema
