/*
 * Adds the tables, columns and starting data that the optional modules and the user rights need,
 * on the file database only. Each function follows the same order: create the tables, link those
 * kept in the master-data file, call getConnection, then insert rows through the renewed
 * connection. The schema flags such as hasRest and hasArchiv keep finished work from being
 * repeated, and the mHelper flags switch the modules on for the program. makeModulesAvailable is
 * the entry that runs the restoration and archive set-ups as needed.
 */
#include "core/db/Module1_modules.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Module1_values.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Module1_schema_additions.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_schema.h"

namespace Module1 {

namespace {

const QString kModulesModule = QStringLiteral("Module1");

// Master-data tables live in the master-data file; the main file reaches
// them under the same name.
void linkStammTable(const QString &table)
{
    // The files carry no database password here.
    mDBHelper::createLinkedTable(table, table, kStammFile, QString());
}

// One column to be added. The type is an ADOX code as in alterColumnType, and since -1 means
// "none", a negative default cannot be expressed.
struct RestColumn
{
    const char *table;
    const char *name;
    qint32 type;
    int defaultValue; // -1: none
};

// RestHerstellung, RestZustand and RestMassnahmen go in as memo at once:
// the start-up widens them to memo anyway, and the database must not
// change again at the next start.
const RestColumn kRestColumns[] = {
    {"tbEFund", "RestBeschreibung", 203, -1},
    {"tbEFund", "RestBemerkung", 203, -1},
    {"tbEFund", "RestHerstellung", 203, -1},
    {"tbEFund", "RestZustand", 203, -1},
    {"tbEFund", "RestMassnahmen", 203, -1},
    {"tbEFund", "RestEingang", 7, -1},
    {"tbEFund", "RestAusgang", 7, -1},
    {"tbEFund", "RestDatumBericht", 7, -1},
    {"tbEFund", "RestBearbeiterIn", 3, 0},
    {"tbFundGrp", "RestAltBeschreibung", 203, -1},
    {"tbFundGrp", "RestAltBemerkung", 203, -1},
};

} // namespace

// Runs only in extended mode and for the user with id 1; for anyone else it changes nothing.
void makeModulesAvailable()
{
    if (!isExtendedMode() || Navigation::aktUserID() != 1)
        return;
    if (!hasRest())
        MakeRestAvailable();
    // Set here too, because MakeRestAvailable is skipped when the tables exist and returns early
    // on other database kinds. The archive flag below is set for the same reason.
    mHelper::setModRestaurierung(true);
    if (!hasArchiv())
        MakeArchivAvailable();
    mHelper::setModArchiv(true);
}

void MakeArchivAvailable()
{
    ErrPtnr::Scope scope(kModulesModule, QStringLiteral("Function  MakeArchivAvailable()  "));
    if (dbKind() != 0)
        return;
    if (!hasArchiv()) {
        scope.step([&] { createDefinedTable(QStringLiteral("tbArchiv")); });
        // The connection is renewed between creating the table and filling it, so the inserts run
        // on one that was set up with tbArchiv in place.
        scope.step([&] { getConnection(); });
        // Every find gets its storage row with the find's own change time;
        // a find without one would make the whole insert fail (the storage
        // row needs a time), so it gets the present time.
        scope.step([&] {
            // FndArt tells the two sources apart, since their ids come from different tables:
            // group 7 is stored as (7, 1) and single find 7 as (7, 2). NOT EXISTS limits the
            // insert to finds that have no storage row yet, so a repeated run adds no duplicates.
            Navigation::UpdateSQL(QStringLiteral(
                "INSERT INTO tbArchiv(FndID, FndArt, LastChange) SELECT FndGrpID, 1 AS Art, Nz(LastChange, Now()) "
                "FROM "
                "tbFundGrp WHERE NOT EXISTS (SELECT 1 FROM tbArchiv WHERE tbArchiv.FndID = "
                "tbFundGrp.FndGrpID AND tbArchiv.FndArt = 1)"));
        });
        scope.step([&] {
            // The same for single finds, with FndArt 2.
            Navigation::UpdateSQL(QStringLiteral(
                "INSERT INTO tbArchiv(FndID, FndArt, LastChange) SELECT FndID, 2 AS Art, Nz(LastChange, Now()) FROM "
                "tbEFund WHERE NOT EXISTS (SELECT 1 FROM tbArchiv WHERE tbArchiv.FndID = tbEFund.FndID "
                "AND tbArchiv.FndArt = 2)"));
        });
    }
    // Stands outside the condition, so the flags are also set when the table was there already.
    scope.step([&] {
        setHasArchiv(true);
        mHelper::setModArchiv(true);
    });
}

void MakeRestAvailable()
{
    ErrPtnr::Scope scope(kModulesModule, QStringLiteral("Function  MakeRestAvailable()  "));
    if (dbKind() != 0)
        return;
    if (!hasRest()) {
        // Every column has a step of its own, so an error is reported for the column it concerns.
        for (const RestColumn &col : kRestColumns) {
            const QString table = QLatin1String(col.table);
            const QString name = QLatin1String(col.name);
            scope.step([&] {
                // The connection is fetched again for every column rather than kept across the
                // loop, and may be null.
                Connection *c = dbConnection().get();
                // Columns left by an earlier, incomplete run are skipped, neither created nor
                // moved again.
                if (c && c->columnExists(table, name))
                    return;
                // -1 becomes an empty FieldValue, meaning no default; only RestBearbeiterIn passes
                // a real one, 0.
                mDBHelper::fCreateFieldAdoX(table, name, col.type, 255, false,
                                            col.defaultValue < 0 ? FieldValue() : FieldValue(col.defaultValue),
                                            true);
                // The cached catalogue was read before the column existed and would make a later
                // columnExists answer from the old state.
                if (c)
                    c->clearCatalogCache();
                // Each stands directly in front of Sort1, so together they
                // keep the order of the list.
                moveColumnBefore(table, name, QStringLiteral("Sort1"), QStringLiteral("BEFORE"), kMainFile);
            });
        }
        // All three tables are created before the links, which need an existing target.
        // tbFundRestDetails gets no link, as it is not a master-data table.
        scope.step([&] { createDefinedTable(QStringLiteral("tbFundRestDetails")); });
        scope.step([&] { createDefinedTable(QStringLiteral("tbRestBearbSchritteDetails")); });
        scope.step([&] { createDefinedTable(QStringLiteral("tbRestBearbSchritte")); });
        scope.step([&] { linkStammTable(QStringLiteral("tbRestBearbSchritteDetails")); });
        scope.step([&] { linkStammTable(QStringLiteral("tbRestBearbSchritte")); });
        // Must come before the inserts below, which use the new tables by their plain names.
        scope.step([&] { getConnection(); });
        struct Location
        {
            const char *type;
            const char *text;
            const char *order;
        };
        // Numbers and texts are pasted into the SQL as they stand, so a text added here must not
        // contain an apostrophe.
        for (const Location &l : {Location{"601", "Standort", "1"},
                                  Location{"603", "Standort Restaurierungswerkstatt", "2"},
                                  Location{"604", "Sonstiger Standort", "3"}}) {
            scope.step([&] {
                const QString type = QLatin1String(l.type);
                const QString text = QString::fromUtf8(l.text);
                // The SELECT without a FROM yields one row, or none when an entry with the same
                // type and text exists. A second run therefore leaves "Standort" of type 601
                // alone.
                Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbAuswahl(AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung) "
                                   "SELECT ") +
                    type + QStringLiteral(",'") + text + QStringLiteral("',NULL,") + QLatin1String(l.order) +
                    QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlTypNr = ") + type +
                    QStringLiteral(" AND AuswahlKategorie = '") + text + QStringLiteral("')"));
            });
        }
        // The restoration master data delivered with the program.
        scope.step([&] {
            // Runs last because the file fills the tables created and linked above.
            Navigation::runInsertFile(QStringLiteral("RestaurierungSQL.txt"),
                                      {QStringLiteral("tbAuswahl"), QStringLiteral("tbRestBearbSchritte"),
                                       QStringLiteral("tbRestBearbSchritteDetails")});
        });
    }
    scope.step([&] {
        setHasRest(true);
        mHelper::setModRestaurierung(true);
    });
}

// Moves the rights from the single number in tbUser to one row per right in tbUserRights. It does
// nothing when the software version is already known, the rights table exists or the database is
// not a file database.
void MakeNewUserRight()
{
    ErrPtnr::Scope scope(kModulesModule, QStringLiteral("Function  MakeNewUserRight()  "));
    if (softVerKnown() || existsUserRights() || dbKind() != 0)
        return;
    scope.step([&] { createDefinedTable(QStringLiteral("tbUserRights")); });
    scope.step([&] { linkStammTable(QStringLiteral("tbUserRights")); });
    scope.step([&] { getConnection(); });

    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbUser")); });
    if (!rs.isOpen())
        return;
    // The count is taken once before the loop, and the loop also ends when the user leaves the
    // error dialog.
    const long count = rs.recordCount();
    for (long i = 0; i < count && !scope.left(); ++i) {
        // One step per user: a rights word that does not fit is reported
        // for that user, and "go on" continues with the next one.
        scope.step([&] {
            const qint32 n = nzLong(rs.field(QStringLiteral("UserRights")));
            const QString userID = rs.field(QStringLiteral("UserID")).toString();
            const QString head = QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES(") +
                                 userID + QStringLiteral(", ");
            // A positive word is split into bits, and the position in the list is the number of
            // the right: for the word 1, only bit 0 is set, so right 16 gets 1 and the others 0.
            if (n > 0) {
                // Right 0 takes bit 16, right 16 takes bit 0.
                const QStringList bits = decToBinArray(n);
                for (int j = 0; j < bits.size(); ++j)
                    Navigation::UpdateSQL(head + QString::number(j) + QStringLiteral(", ") + bits.at(j) +
                                          QLatin1Char(')'));
            } else {
                // Zero or a negative word grants nothing: the rights 0 to 17 are written as 18
                // rows with the value 0.
                for (int j = 0; j <= 17; ++j)
                    Navigation::UpdateSQL(head + QString::number(j) + QStringLiteral(", 0)"));
            }
            // The master-password row keeps its word.
            if (nzLong(rs.field(QStringLiteral("UserID"))) != -1) {
                // The old word is cleared only after the rows are inserted, so an insert that
                // throws leaves it in place.
                rs.setValue(QStringLiteral("UserRights"), FieldValue(0));
                rs.update();
            }
        });
        // Stands outside the step, so a user whose step failed is passed over and not tried again.
        rs.moveNext();
    }
}

void createSchnittKomplexZO()
{
    ErrPtnr::Scope scope(kModulesModule, QStringLiteral("Function  createSchnittKomplexZO()  "));
    if (dbKind() != 0)
        return;
    scope.step([&] { createDefinedTable(QStringLiteral("tbSchnittKomplexZO")); });
    // Renews the connection so that it is set up with the new table in place.
    scope.step([&] { getConnection(); });
}

} // namespace Module1
