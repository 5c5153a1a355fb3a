/*
 * Brings an existing database up to the tables, columns, indexes and rows that the schema
 * definition and the start-up expect. Whole tables come from the definition's own DDL through
 * createDefinedTable, single columns through addColumn, and data repairs go as SQL text through
 * update, all on the one global connection. The functions that add tables or columns for a program
 * feature act on the file database (kind 0) alone, while the two index functions also serve the
 * server (kind 2). After structural changes the catalogue cache is cleared, and where a new table
 * must then be filled or checked, the connection is opened again first. Nearly every step tests
 * for what it adds or changes, so that a repeated start finds nothing left to do there.
 */
#include "core/db/Module1_schema_additions.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/StartupServices.h"
#include "core/Module1_log.h"
#include "core/Navigation_progress.h"
#include "core/mHelper.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_repairs.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/mDBHelper_schema.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace Module1 {

namespace {

const QString kEpsgFile = QStringLiteral("TBEPSG.sql");

// Turns a missing or closed connection into an exception, so callers can use the reference without
// a test of their own.
Connection &globalConnection()
{
    Connection *c = dbConnection().get();
    if (!c || !c->isOpen())
        throw SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                          QStringLiteral("Module1"));
    return *c;
}

// The SQLite schema name under which the connection holds the master-data
// file.
QString stammSchema(Connection &c)
{
    const QStringList names = c.queryColumn(QStringLiteral("SELECT name FROM pragma_database_list"));
    const QStringList files = c.queryColumn(QStringLiteral("SELECT file FROM pragma_database_list"));
    // canonicalFilePath resolves links and relative parts, so two spellings of one path still
    // compare equal. It is empty for a file that does not exist.
    const QString wanted = QFileInfo(c.params().stammFile).canonicalFilePath();
    for (int i = 0; i < names.size() && i < files.size(); ++i) {
        // An in-memory or temporary database has an empty file name. Without the test for an empty
        // wanted path, a missing master-data file would match such an entry and its schema name
        // would be returned.
        if (!wanted.isEmpty() && QFileInfo(files.at(i)).canonicalFilePath() == wanted)
            return names.at(i);
    }
    throw SedimoError(3024,
                      QStringLiteral("Die Stammdatendatei ist nicht mit der Datenbank verbunden."),
                      QStringLiteral("Module1"));
}

void update(const QString &sql)
{
    Navigation::UpdateSQL(sql);
}

// The coordinate-system list delivered with the program.
void loadEpsgList()
{
    Navigation::runInsertFile(kEpsgFile, {QStringLiteral("tbEPSG")});
}

// Where a function calls this, it comes after the DDL and before the step that fills the new table
// or checks for it.
void reopenConnection()
{
    getConnection();
}

// Adds a column to a table of the main file unless it is there. The schema
// tool makes every column it adds nullable; a column that must hold a value
// is added as the schema definition has it.
void addColumn(const QString &table, const QString &column, qint32 type,
               const FieldValue &defaultValue, bool nullable)
{
    Connection &c = globalConnection();
    // Makes a repeated call harmless: a column left by an earlier start keeps its values and its
    // default.
    if (c.columnExists(table, column))
        return;
    if (nullable) {
        mDBHelper::fCreateFieldAdoX(table, column, type, 255, false, defaultValue, true);
    } else {
        // This branch takes type and length from the schema definition and ignores the type
        // argument. An unknown table and an unknown column end in the same error.
        const Schema::Table *t = Schema::table(table);
        const Schema::Column *def = t ? t->column(column) : nullptr;
        if (!def)
            throw SedimoError(3265, QStringLiteral("Die Spalte '%1' ist nicht definiert.").arg(column),
                              QStringLiteral("Module1"));
        const SqlDialect &d = c.dialect();
        // SQLite accepts a NOT NULL column on an existing table only with a default that is not
        // NULL, and the rows already there take that default. The default is written as a whole
        // number, so this branch suits integer columns: FieldValue(0) for EPSG gives "NOT NULL
        // DEFAULT 0".
        c.executeRaw(QStringLiteral("ALTER TABLE ") + d.quoteIdentifier(t->name) +
                     QStringLiteral(" ADD COLUMN ") + d.quoteIdentifier(def->name) + QLatin1Char(' ') +
                     Schema::sqlType(def->type, def->length, Schema::SqlTarget::SQLite) +
                     QStringLiteral(" NOT NULL DEFAULT ") + QString::number(defaultValue.toLongLong()));
    }
    // What was cached about the table's columns dates from before the change.
    globalConnection().clearCatalogCache();
}

// Area must stay first: addMappingTables gives it a default of its own and takes the other six
// with mid(1).
const QStringList &shapeAreaColumns()
{
    static const QStringList names = {
        QStringLiteral("Area"), QStringLiteral("CentroidX"), QStringLiteral("CentroidY"),
        QStringLiteral("MinX"), QStringLiteral("MinY"), QStringLiteral("MaxX"), QStringLiteral("MaxY"),
    };
    return names;
}

} // namespace

void createDefinedTable(const QString &tableName)
{
    const Schema::Table *t = Schema::table(tableName);
    if (!t)
        throw SedimoError(3265, QStringLiteral("Die Tabelle '%1' ist nicht definiert.").arg(tableName),
                          QStringLiteral("Module1"));
    Connection &c = globalConnection();
    // The server path hands over a list of one table and leaves the rest to the schema code; the
    // statements below are SQLite's alone. Any kind other than 0 and 2 is refused.
    if (c.kind() == 2) {
        Schema::createServerSchema(c, {*t});
        return;
    }
    if (c.kind() != 0)
        throw SedimoError(3251, QStringLiteral("Der Vorgang wird vom Provider nicht unterstützt."),
                          QStringLiteral("Module1"));
    QStringList statements = Schema::sqliteDdl(*t);
    if (t->file == Schema::DbFile::Stamm) {
        // The master-data file is attached: its table and indexes are named
        // with the schema it is attached under.
        const QString prefix = QStringLiteral("IF NOT EXISTS ");
        const QString qualified =
            prefix + c.dialect().quoteIdentifier(stammSchema(c)) + QLatin1Char('.');
        // The schema name goes directly after "IF NOT EXISTS ", so "CREATE TABLE IF NOT EXISTS x"
        // names x inside the attached file. For an index SQLite wants the schema on the index
        // name, not on the table after ON, so the same replacement fits both. Each statement must
        // therefore contain that prefix.
        for (QString &sql : statements)
            sql.replace(sql.indexOf(prefix), prefix.size(), qualified);
    }
    // The table and its indexes are committed together, so a table is not left behind without its
    // indexes.
    Transaction tx(c);
    for (const QString &sql : statements)
        c.executeRaw(sql);
    tx.commit();
    c.clearCatalogCache();
}

// Works in three stages: collect the names of the indexes present, pick the DDL statement for each
// missing plain index, then run all picked statements in one transaction. Nothing is written
// before the selection is complete.
void addMissingIndexes()
{
    Connection &c = globalConnection();
    if (c.kind() != 0 && c.kind() != 2)
        return;
    const bool sqlite = c.kind() == 0;
    // The indexes there are, by name without regard to case; on SQLite in
    // every file of the connection, read with its tables from each file's
    // own catalogue in one statement (a join of the pragma functions with
    // the file's name as their argument finds no index at all).
    QSet<QString> present;
    // Holds views as well as tables, under lower-case names; filled on SQLite only.
    QSet<QString> sqliteTables;
    if (sqlite) {
        QStringList schemas =
            c.queryColumn(QStringLiteral("SELECT name FROM pragma_database_list"));
        // SQLite lists temp only once something has used it, but its catalogue can be queried at
        // any time. The test avoids reading it twice.
        if (!schemas.contains(QLatin1String("temp")))
            schemas.append(QStringLiteral("temp"));
        for (const QString &schema : std::as_const(schemas)) {
            QSqlQuery q = c.run(QStringLiteral("SELECT type, name FROM ") +
                                    c.dialect().quoteIdentifier(schema) +
                                    QStringLiteral(".sqlite_master WHERE type IN ('index', "
                                                   "'table', 'view')"),
                                {}, true, true);
            while (q.next()) {
                const QString name = q.value(1).toString().toLower();
                if (q.value(0).toString() == QLatin1String("index"))
                    present.insert(name);
                else
                    sqliteTables.insert(name);
            }
        }
    } else {
        // Limited to the current schema, so an index of the same name in another schema does not
        // hide a missing one here.
        for (const QString &n : c.queryColumn(QStringLiteral(
                 "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")))
            present.insert(n.toLower());
    }
    // On SQLite the answer comes from the names already read, without another query for each
    // table; on the server the connection is asked.
    const auto tableThere = [&](const QString &table) {
        return sqlite ? sqliteTables.contains(table.toLower()) : c.tableExists(table);
    };
    const Schema::SqlTarget target = sqlite ? Schema::SqlTarget::SQLite
                                            : Schema::SqlTarget::PostgreSQL;
    QStringList statements;
    for (const Schema::Table &t : Schema::tables()) {
        if (t.indexes.isEmpty())
            continue;
        // Only a table that lacks one of its plain indexes needs its DDL.
        bool lacking = false;
        // Tested from names alone, before any DDL is built or any column is looked up, so a
        // database that is up to date costs little here.
        for (const Schema::Index &index : t.indexes)
            lacking = lacking || (!index.unique && Schema::indexOnTarget(t, index, target) &&
                                  !present.contains(Schema::indexName(t.name, index.name).toLower()));
        if (!lacking || !tableThere(t.name))
            continue;
        // The index statements of the table's DDL, in the order of its
        // definition's indexes.
        QStringList ddl;
        // Unique indexes are kept in this list although they are never created here: the loop
        // below pairs statements with definitions by position and needs both.
        for (const QString &sql : sqlite ? Schema::sqliteDdl(t) : Schema::postgresDdl(t)) {
            if (sql.startsWith(QLatin1String("CREATE INDEX")) ||
                sql.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
                ddl.append(sql);
        }
        QString schema;
        // The statements follow the indexes made on this kind of database.
        qsizetype next = 0;
        for (const Schema::Index &index : t.indexes) {
            // An index that is not made on this kind of database has no statement, so it must not
            // use up a position.
            if (!Schema::indexOnTarget(t, index, target))
                continue;
            // With fewer statements than definitions there is nothing left to pair, so the table's
            // remaining indexes are skipped.
            if (next >= ddl.size())
                break;
            // The position advances before the tests that may skip the index. Take a unique index
            // A, an index B not made on this target and a missing plain index C: the DDL list is
            // A, C. A uses position 0 and is skipped, B uses none, and C gets position 1.
            // Advancing only for created indexes would give C the statement of A.
            const qsizetype i = next++;
            if (index.unique || present.contains(Schema::indexName(t.name, index.name).toLower()))
                continue;
            bool columns = true;
            // An older table may still lack a column of a newer index. Its CREATE INDEX would
            // fail, and since all statements share one transaction, the indexes of other tables
            // would be lost with it.
            for (const QString &col : index.columns)
                columns = columns && c.columnExists(t.name, col);
            if (!columns)
                continue;
            QString sql = ddl.at(i);
            if (sqlite) {
                // The index goes into the file that holds the table.
                if (schema.isEmpty()) {
                    const QStringList found = c.queryColumn(
                        QStringLiteral("SELECT schema FROM pragma_table_list WHERE lower(name) = "
                                       "lower(?)"),
                        {t.name});
                    schema = found.isEmpty() ? QStringLiteral("main") : found.first();
                }
                const QString prefix = QStringLiteral("IF NOT EXISTS ");
                sql.replace(sql.indexOf(prefix), prefix.size(),
                            prefix + c.dialect().quoteIdentifier(schema) + QLatin1Char('.'));
            }
            statements.append(sql);
        }
    }
    if (statements.isEmpty())
        return;
    // One transaction spans all tables, unlike the search indexes below, which commit table by
    // table.
    Transaction tx(c);
    for (const QString &sql : std::as_const(statements))
        c.executeRaw(sql);
    tx.commit();
    c.clearCatalogCache();
}

// Gathers the missing indexes first and builds them afterwards, so that the progress window knows
// its total and does not appear when nothing is missing.
void addMissingSearchIndexes()
{
    Connection &c = globalConnection();
    if (c.kind() != 0 && c.kind() != 2)
        return;
    const bool sqlite = c.kind() == 0;
    // What the installation returns is passed on to the text index DDL. Empty means no trigram
    // index can be made, and the map indexes are still built.
    QString trigram;
    if (!sqlite) {
        QString why;
        trigram = Schema::installTrigramExtension(c, &why);
        if (trigram.isEmpty()) {
            // Static, so a second call in the same run does not repeat the log line.
            static bool logged = false;
            if (!logged)
                writeLogLine(QStringLiteral("Die Textsuche läuft ohne Trigramm-Index: die "
                                            "Erweiterung pg_trgm ließ sich nicht einrichten (") +
                             why + QStringLiteral(")."));
            logged = true;
        }
    }
    // What is missing, table by table: a table counts only when all of its
    // indexed columns are there (an older database gets some of them at
    // start first).
    struct Work
    {
        // Points into the list that Schema::tables() returns, so that list must stay in place
        // until the work is done.
        const Schema::Table *table;
        QStringList statements;
    };
    QList<Work> work;
    // Holds different things on the two kinds: on SQLite table names, because R*Tree and FTS5
    // indexes are virtual tables and appear in the catalogue as tables; on the server index names.
    const QSet<QString> present = [&] {
        QSet<QString> names;
        const QStringList found =
            sqlite ? c.queryColumn(QStringLiteral("SELECT name FROM main.sqlite_master WHERE "
                                                  "type = 'table'"))
                   : c.queryColumn(QStringLiteral("SELECT indexname FROM pg_indexes WHERE "
                                                  "schemaname = current_schema()"));
        for (const QString &n : found)
            names.insert(n.toLower());
        return names;
    }();
    for (const Schema::Table &t : Schema::tables()) {
        const auto hasAll = [&](const QStringList &columns) {
            for (const QString &col : columns) {
                if (!c.columnExists(t.name, col))
                    return false;
            }
            return true;
        };
        // An extent needs exactly four columns; a definition with any other number gets no extent
        // index.
        if (sqlite && t.extentColumns.size() == 4 && c.tableExists(t.name) &&
            hasAll(t.extentColumns) &&
            !present.contains(Schema::extentIndexName(t).toLower())) {
            // The map's R*Tree over the geometries' extents, filled from the
            // rows.
            QStringList ddl = Schema::sqliteExtentIndexDdl(t);
            // The fill goes into the same list as the DDL and so into the same transaction. An
            // R*Tree that was committed empty would count as present at the next start and never
            // be filled.
            ddl.append(Schema::sqliteExtentIndexFill(t));
            work.append(Work{&t, ddl});
        }
        if (!sqlite && t.extentColumns.size() == 4 && c.tableExists(t.name) &&
            hasAll(t.extentColumns)) {
            // The map's GiST index and the index of its parts.
            QStringList ddl;
            // The two indexes are tested separately, so a database that has one of them gets just
            // the other.
            if (!present.contains(Schema::extentIndexName(t).toLower()))
                ddl.append(Schema::postgresExtentIndexDdl(t));
            if (!present.contains(Schema::postgresPartIndexName(t).toLower()))
                ddl.append(Schema::postgresPartIndexDdl(t));
            if (!ddl.isEmpty())
                work.append(Work{&t, ddl});
        }
        // Stands after the extent indexes on purpose: a table without text search columns, or a
        // server without trigrams, still gets its map index above.
        if (t.textSearchColumns.isEmpty() || !c.tableExists(t.name) ||
            (!sqlite && trigram.isEmpty()))
            continue;
        if (!hasAll(t.textSearchColumns))
            continue;
        Work w{&t, {}};
        if (sqlite) {
            // The triggers and the FTS5 table belong to the main file with
            // their table; a table of the master-data file has none.
            const QStringList schema = c.queryColumn(
                QStringLiteral("SELECT schema FROM pragma_table_list WHERE lower(name) = lower(?)"),
                {t.name});
            // value(0) is an empty string when the table was not listed, which also differs from
            // main and skips it.
            if (schema.value(0) != QLatin1String("main") ||
                present.contains(Schema::sqliteTextIndexName(t).toLower()))
                continue;
            w.statements = Schema::sqliteTextIndexDdl(t);
            // Inserting 'rebuild' into the column named like the FTS5 table is that module's
            // command to build the index anew from the content table. The triggers only catch
            // later changes, so without it the existing rows would not be found.
            w.statements.append(QStringLiteral("INSERT INTO [") + Schema::sqliteTextIndexName(t) +
                                QStringLiteral("]([") + Schema::sqliteTextIndexName(t) +
                                QStringLiteral("]) VALUES ('rebuild')"));
        } else {
            const QStringList ddl = Schema::postgresTextIndexDdl(t, trigram);
            // Statement i belongs to text search column i. The DDL must keep the order of
            // textSearchColumns, or the presence test would look up the wrong index.
            for (qsizetype i = 0; i < ddl.size(); ++i) {
                if (!present.contains(
                        Schema::postgresTextIndexName(t, t.textSearchColumns.at(i)).toLower()))
                    w.statements.append(ddl.at(i));
            }
            if (w.statements.isEmpty())
                continue;
        }
        work.append(w);
    }
    if (work.isEmpty())
        return;
    // A large archive takes a while here, once: the progress window says on
    // which table (where the program has one; a command-line run has not).
    ProgressWindow *progress = nullptr;
    try {
        progress = &Navigation::progressWindow();
    } catch (const SedimoError &) {
        progress = nullptr;
    }
    if (progress) {
        progress->showAusgabe();
        // Counts pieces of work, not tables: a table that lacks both its extent and its text index
        // appears twice and makes a maximum of 2, with the values 0 and 1.
        progress->setMax(int(work.size()));
    }
    for (qsizetype i = 0; i < work.size(); ++i) {
        if (progress) {
            progress->setValue(int(i));
            progress->setLabelText(QStringLiteral("Suchindex für %1 wird erstellt …")
                                       .arg(work.at(i).table->name));
            progress->repaintNow();
        }
        // Each piece of work commits on its own. If a later one fails, the finished ones stay and
        // the next start continues with the rest.
        Transaction tx(c);
        for (const QString &sql : std::as_const(work.at(i).statements))
            c.executeRaw(sql);
        tx.commit();
    }
    if (progress)
        Navigation::hideProgress();
    c.clearCatalogCache();
}

void addFndEigenschaftenBild()
{
    if (dbKind() != 0 || existsFndEigenschaftenBild())
        return;
    createDefinedTable(QStringLiteral("tbFndEigenschaftenBild"));
}

void addGeoPic()
{
    if (dbKind() != 0 || !mHelper::modKartierung() || hasGeoPic())
        return;
    createDefinedTable(QStringLiteral("tbGeoPic"));
    reopenConnection();
    // Set directly, because the creation above throws when it fails.
    setHasGeoPic(true);
}

void addMappingTables()
{
    if (dbKind() != 0 || !mHelper::modKartierung())
        return;

    if (!existsAsgEPSG())
        addColumn(QStringLiteral("tbAusgrab"), QStringLiteral("EPSG"), 3, FieldValue(0), false);

    // The column test makes sense only on an existing table, so it stands in the else branch. A
    // newly created table has all columns from the definition.
    if (!existsEPSG()) {
        createDefinedTable(QStringLiteral("tbEPSG"));
        reopenConnection();
        loadEpsgList();
    } else if (!existsEPSGSrText()) {
        addColumn(QStringLiteral("tbEPSG"), QStringLiteral("srText"), 203, FieldValue(), true);
        addColumn(QStringLiteral("tbEPSG"), QStringLiteral("proj4Text"), 203, FieldValue(), true);
        reopenConnection();
        // The rows already there have NULL in the two columns just added. They are removed and the
        // whole list is loaded again, which also avoids duplicate entries.
        update(QStringLiteral("DELETE FROM tbEPSG"));
        loadEpsgList();
    }

    StartupServices &services = Startup::services();
    // Exactly one of three states is handled: no shape tables, shape tables without the area
    // columns, or everything but tbShapesAttributes.
    if (!existsShapes()) {
        // The DDL says IF NOT EXISTS, so one of these tables that is already there keeps its rows.
        for (const char *name : {"tbShapeTags", "tbShapes", "tbShapeKoordinaten", "tbShapesAttributes"})
            createDefinedTable(QLatin1String(name));
        reopenConnection();
        Startup::requireService(bool(services.fillShapes), "fillShapes");
        // The shapes must be filled before their areas are computed: insertAllShpArea works on the
        // rows this call stores.
        services.fillShapes(-1, 0);
        Startup::requireService(bool(services.insertAllShpArea), "insertAllShpArea");
        services.insertAllShpArea();
    } else if (!existsShapesArea()) {
        // An older shape table: it keeps its rows and gets the columns of
        // the extent, the parent and the drawing switch.
        createDefinedTable(QStringLiteral("tbShapeTags"));
        const QString shapes = QStringLiteral("tbShapes");
        // Existing rows start with Area 1 and with 0 in the six centroid and extent columns;
        // insertAllShpArea below then computes the areas.
        addColumn(shapes, QStringLiteral("Area"), 5, FieldValue(1), true);
        for (const QString &column : shapeAreaColumns().mid(1))
            addColumn(shapes, column, 5, FieldValue(0), true);
        // These three have no default, so existing rows hold NULL until something sets them.
        addColumn(shapes, QStringLiteral("ParentID"), 3, FieldValue(), true);
        addColumn(shapes, QStringLiteral("ShapeEPSG"), 3, FieldValue(), true);
        addColumn(shapes, QStringLiteral("DrawMe"), 3, FieldValue(), true);
        createDefinedTable(QStringLiteral("tbShapesAttributes"));
        reopenConnection();
        Startup::requireService(bool(services.insertAllShpArea), "insertAllShpArea");
        services.insertAllShpArea();
    } else if (!tableExists(QStringLiteral("tbShapesAttributes"))) {
        createDefinedTable(QStringLiteral("tbShapesAttributes"));
        reopenConnection();
    }
}

void addMAZuordnungN()
{
    if (dbKind() != 0 || hasMAZuordnungN() || !newMADate)
        return;
    createDefinedTable(QStringLiteral("tbMitarbeiterZuordnungN"));
    reopenConnection();
    // The flag takes the result of a fresh check on the reopened connection instead of being set
    // to true outright.
    setHasMAZuordnungN(checkMAZuordnungN());
}

void addMuseumTables()
{
    // tbMusObj stands for the whole group: when it exists, the other four are not looked at.
    if (dbKind() != 0 || !isLVX() || existsMusObj())
        return;
    for (const char *name :
         {"tbMusObj", "tbMusAnforderung", "tbMusAnforderungTxt", "tbMusAusleihe", "tbMusAusstellung"})
        createDefinedTable(QLatin1String(name));
    reopenConnection();
}

void runEveryStartRepairs()
{
    // A server database of an earlier version compares its texts as the
    // file database does from here on.
    checkServerTextCollation();
    // A row inserted for a find with the find's own change time is made one
    // day older, so the data exchange does not take it for a newer edit.
    // The day is subtracted with DateAdd: dates are no numbers here.
    update(QStringLiteral("UPDATE TbFndZettelMengen SET LastChange = DateAdd('d', -1, LastChange) ") +
           QStringLiteral("WHERE EXISTS(SELECT FndGrpID FROM tbFundGrp WHERE FundGrpID = FndGrpID AND ") +
           QStringLiteral("tbFundGrp.LastChange = TbFndZettelMengen.LastChange) AND ((FndzettelKatMenge "
                          "LIKE '') OR (FndzettelKatMenge IS NULL)) "));
    // The shift happens once per row: if find and row are both stamped today at 12:00, the row
    // becomes yesterday at 12:00, the times differ, and the next start leaves it alone. FndArt = 1
    // ties the row to tbFundGrp and FndArt = 2 below to tbEFund, since one id can occur in both
    // tables.
    update(QStringLiteral("UPDATE TbArchiv SET LastChange = DateAdd('d', -1, LastChange) WHERE EXISTS") +
           QStringLiteral("(SELECT FndGrpID FROM tbFundGrp WHERE FndGrpID = FndID AND ") +
           QStringLiteral("tbFundGrp.LastChange = TbArchiv.LastChange) AND FndArt = 1 AND KartonNr LIKE "
                          "'Eingefügt'"));
    update(QStringLiteral("UPDATE TbArchiv SET LastChange = DateAdd('d', -1, LastChange) WHERE EXISTS") +
           QStringLiteral("(SELECT tbEFund.FndID FROM tbEFund WHERE tbEFund.FndID = TbArchiv.FndID ") +
           QStringLiteral("AND tbEFund.LastChange = TbArchiv.LastChange) AND FndArt = 2 AND (KartonNr "
                          "LIKE 'Eingefügt');"));
    // A comparison such as "= 0" is not true for NULL, so rows without a value would drop out of
    // such conditions.
    update(QStringLiteral("UPDATE tbBefund SET BfnKurzansprache = 0 WHERE BfnKurzansprache IS NULL"));
    update(QStringLiteral("UPDATE tbBefund SET BfnDatierung = 0 WHERE BfnDatierung IS NULL"));
}

// The statements run one after another without a common transaction, and some rely on an earlier
// one, so their order matters. Each must be able to run again without changing the result.
void runVersionChangeStatements()
{
    // On a server these run at every start: a row with a fixed id is
    // inserted only when it is missing, never by provoking a key violation.
    update(QStringLiteral("INSERT INTO tbAuswahl ( AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                          "LastChange ) ") +
           QStringLiteral("SELECT 1079749312 AS Ausdr1, 'Kontur-S-Punkt' AS Ausdr2, 80 AS Ausdr3, NULL AS "
                          "Ausdr4, Now() AS Ausdr5 WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE "
                          "AuswahlID = 1079749312)"));
    if (isZr()) {
        update(QStringLiteral("INSERT INTO tbAuswahl ( AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                              "AuswahlNr, LastChange ) ") +
               QStringLiteral("SELECT 1069749512 AS Ausdr1, 'Mittelpunkt' AS Ausdr2, 80 AS Ausdr3, NULL AS "
                              "Ausdr4, Now() AS Ausdr5 WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE "
                              "AuswahlID = 1069749512)"));
        update(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = 595459203 AND AuswahlTypNr = 80"));
    }
    update(QStringLiteral("UPDATE tbAusgrab SET AsgGrabungsart = 0 WHERE AsgGrabungsart IS NULL"));
    // Every find group gets a quantity row "-" for each category it lacks,
    // one day older than the find group.
    for (int k = 0; k <= 5; ++k) {
        const QString cat = QString::number(k);
        // Tested per category: a find group with rows for 0 and 2 gets new ones for 1, 3, 4 and 5.
        // The day is taken off for the same reason as in runEveryStartRepairs, so the new row does
        // not pass for a fresh edit.
        update(QStringLiteral("INSERT INTO tbFndZettelMengen(FundGrpID,FundZettelKatNr,FndzettelKatMenge,"
                              "LastChange) ") +
               QStringLiteral("SELECT tbFundGrp.FndGrpID,") + cat +
               QStringLiteral(",'-',DateAdd('d', -1, tbFundGrp.LastChange) FROM tbFundGrp WHERE NOT "
                              "EXISTS(SELECT FundGrpID FROM tbFndZettelMengen WHERE FundGrpID = FndGrpID "
                              "AND FundZettelKatNr = ") +
               cat + QStringLiteral(" )"));
    }
    // Must run before the next statement, which clears the number. An entry of type 36 with
    // AuswahlNr 7 and Sortierung 0 first gets Sortierung 7, then AuswahlNr NULL. In the other
    // order the 7 would be lost and the entry would stay unsorted.
    update(QStringLiteral("UPDATE tbAuswahl SET Sortierung = AuswahlNr WHERE Sortierung = 0 And AuswahlNr "
                          "Is Not Null And AuswahlTypNr IN (36,39)"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlNr < 100 And AuswahlNr Is "
                          "Not Null And AuswahlTypNr In (35,36,37,38,39)"));
    update(QStringLiteral("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Objektart' WHERE AuswahlTypID = 2"));
    update(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 7 AND AuswahlKategorie LIKE "
                          "'Befundangabe' AND AuswahlID = 353"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlTypNr = 7"));
    update(QStringLiteral("DELETE FROM tbAuswahlTyp WHERE AuswahlTypText IS Null"));
    update(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 6 AND AuswahlID = 348"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlNr = NULL WHERE AuswahlTypNr = 6 "));
    // This and the next three statements split type 600 by its text into 601 to 604. An entry with
    // any other text keeps 600.
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlTypNr = 601 WHERE AuswahlTypNr = 600 AND "
                          "AuswahlKategorie LIKE 'Standort ZEB seit 2004'"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlTypNr = 602 WHERE AuswahlTypNr = 600 AND "
                          "AuswahlKategorie LIKE 'Standort ZEB bis 2003'"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlTypNr = 603 WHERE AuswahlTypNr = 600 AND "
                          "AuswahlKategorie LIKE 'Standort Restaurierungswerkstatt'"));
    update(QStringLiteral("UPDATE tbAuswahl SET AuswahlTypNr = 604 WHERE AuswahlTypNr = 600 AND "
                          "AuswahlKategorie LIKE 'Sonstiger Standort'"));
    // The entry with id 0 has an empty text; Sortierung -10 places it before entries numbered 0 or
    // higher in ascending order.
    update(QStringLiteral("INSERT INTO tbAuswahl(AuswahlID,AuswahlTypNr,AuswahlKategorie,AuswahlNr,"
                          "Sortierung,UFG,NZ,MA) SELECT 0,13,'',NULL,-10,1,1,1 WHERE NOT EXISTS (SELECT 1 "
                          "FROM tbAuswahl WHERE AuswahlID = 0)"));
    if (hasArchiv()) {
        struct Location
        {
            const char *id;
            const char *text;
            const char *type;
        };
        // Comes after the split of type 600, because moved entries count in the test below. If
        // "Sonstiger Standort" has just gone from 600 to 604, the text and type match and no
        // second entry is added.
        for (const Location &l : {Location{"593252791", "Standort", "601"},
                                  Location{"1130678060", "Standort Restaurierungswerkstatt", "603"},
                                  Location{"-1299828422", "Sonstiger Standort", "604"}}) {
            const QString id = QLatin1String(l.id);
            update(QStringLiteral("INSERT INTO tbAuswahl(AuswahlID,AuswahlKategorie,AuswahlTypNr,AuswahlNr) "
                                  "SELECT ") +
                   id + QStringLiteral(",'") + QString::fromUtf8(l.text) + QStringLiteral("',") +
                   QLatin1String(l.type) +
                   QStringLiteral(",NULL WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = ") + id +
                   // The restoration set-up may have added the same entry
                   // under a generated id: one entry per text and category.
                   QStringLiteral(" OR (AuswahlTypNr = ") + QLatin1String(l.type) +
                   QStringLiteral(" AND AuswahlKategorie = '") + QString::fromUtf8(l.text) +
                   QStringLiteral("')) "));
        }
    }
    update(QStringLiteral("UPDATE tbProtokoll SET ProtTable = '-' WHERE (ProtTable is NULL OR ProtTable "
                          "LIKE '')"));
    update(QStringLiteral("UPDATE tbProtokoll SET Bezeichnung = '-' WHERE (Bezeichnung is NULL OR "
                          "Bezeichnung LIKE '')"));
    update(QStringLiteral("UPDATE tbEFund SET FndMemo = '' WHERE FndMemo is NULL"));
    convertFndFormToDetails();

    // The placeholder records with id 0 that lists and joins rely on.
    struct Placeholder
    {
        const char *table;
        // mGUID must be the last column, because the GUID is appended after the values. For the
        // same reason each values text ends with a comma.
        const char *columns;
        const char *values; // before the GUID
        const char *guid;
        const char *key;
    };
    // Decides how the GUID is written: as a {Guid {...}} literal for the file database, as a
    // quoted string otherwise.
    const bool file = dbKind() == 0;
    for (const Placeholder &p :
         {Placeholder{"tbBefund", "BfnID, BfnNr, mGUID", "0,'-',", "{521424DA-4A01-4252-B7B4-1569BBAF00CE}",
                      "BfnID"},
          Placeholder{"tbSchnitt", "SchnittID, SchnittNr, SchnittAsgNr, mGUID", "0,'-',0,",
                      "{321524DA-4A01-6252-B8B3-2568BBAF00CE}", "SchnittID"},
          Placeholder{"tbBfnKomplex", "BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, mGUID", "0,'-',0,",
                      "{52142532-4A01-4252-B7B4-1731BBAF00CE}", "BfnKomplexID"}}) {
        const QString guid = QLatin1String(p.guid);
        const QString table = QLatin1String(p.table);
        // For tbSchnitt this reads: insert SchnittID 0, SchnittNr '-', SchnittAsgNr 0 and the
        // GUID, where no row with SchnittID 0 exists. The GUID is fixed, so a placeholder added
        // here carries the same one in every database.
        update(QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + QLatin1String(p.columns) +
               QStringLiteral(") SELECT ") + QLatin1String(p.values) +
               (file ? QString(QStringLiteral("{Guid ") + guid + QLatin1Char('}'))
                    : QString(QLatin1Char('\'') + guid + QLatin1Char('\''))) +
               QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") +
               QLatin1String(p.key) + QStringLiteral(" = 0)"));
    }
    // Area kinds shown before the area number (each text ends in a blank).
    update(QStringLiteral("INSERT INTO tbAuswahlTyp(AuswahlTypID,AuswahlTypText) SELECT 200,'F ' WHERE NOT "
                          "EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 200)"));
    update(QStringLiteral("INSERT INTO tbAuswahlTyp(AuswahlTypID,AuswahlTypText) SELECT 201,'P ' WHERE NOT "
                          "EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 201)"));
    if (file)
        checkFndZettelMemo();
}

void refillEPSG()
{
    // Emptied first, since the load adds the complete list and would otherwise meet the old rows.
    // The database kind is not tested here, and tbEPSG must already exist.
    update(QStringLiteral("DELETE FROM tbEPSG"));
    loadEpsgList();
}

} // namespace Module1
