/*
 * Brings an older database up to the current schema at start-up, for SQLite files as well as a
 * PostgreSQL server. A typical check probes for one table or column, leaves when it is there, and
 * otherwise sends the DDL and then fills the rows that exist. The work runs over the one shared
 * connection; its catalogue cache is cleared, or the connection reopened, so that later steps see
 * the change. Order between checks counts in places: checkQuellCalibNew() converts the values of
 * the column that checkQuellCalib() adds.
 */
#include "Module1_schema_checks.h"

#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Module1_modules.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/mDBHelper_schema.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <exception>

namespace Module1 {

namespace {

// Bare file names that tell the schema helpers which of the two files holds the table. They are
// not paths; checkStoredCollation() takes its files from the connection parameters instead.
const QString kMainDb = QStringLiteral("Kelvasa.mdb");
const QString kStammDb = QStringLiteral("KelvasaStamm.mdb");

// Kind 0 is the file database, and every other kind takes the server branch. Only
// checkServerTextCollation() asks for a particular server kind.
bool isFileDb()
{
    return dbKind() == 0;
}

// The local shared_ptr ends with this call, so the reference lives only as long as another owner
// keeps the connection. Fetch it anew after reopen() instead of holding it across. Without an open
// connection this throws, unlike probeQuery(), which answers false.
Connection &global()
{
    const std::shared_ptr<Connection> c = dbConnection();
    if (!c || !c->isOpen())
        throw SedimoError(3704, QStringLiteral("Es besteht keine Verbindung zur Datenbank."),
                          QStringLiteral("Module1"));
    return *c;
}

// Opens the probe and closes it again; a missing table or column is an
// expected answer, so nothing reaches the user or the log.
bool probeQuery(const QString &sql)
{
    // False stands for a closed connection and for any std::exception, not only for a missing
    // column, and a caller cannot tell these cases apart.
    const std::shared_ptr<Connection> c = dbConnection();
    if (!c || !c->isOpen())
        return false;
    try {
        Recordset rs = c->query(sql, {}, CursorLocation::Client);
        rs.close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The column probe asks the catalogue afresh: a column added a moment ago
// through a statement must count as present.
bool hasColumn(const QString &table, const QString &column)
{
    Connection &c = global();
    c.clearCatalogCache();
    return c.columnExists(table, column);
}

// Hands back no result, so a caller goes on to its next statement unless an exception arrives.
void send(const QString &sql)
{
    Navigation::UpdateSQL(sql);
}

// After a change through the schema tool, so that the program's connection
// sees the new table or column.
void reopen()
{
    getConnection(false, true);
}

// The file database cannot change a column's declared type by ALTER TABLE:
// the table is rebuilt with the column as memo. The servers take the
// statement as it is.
void widenToMemo(const QString &table, const QString &column, const QString &serverSql)
{
    // serverSql is used on a server only; the file branch works from the table and column names
    // alone, so both must name the same column.
    if (isFileDb())
        alterColumnType(table, column, 203, kMainDb);
    else
        send(serverSql);
}

// Creates a table of the definition in the main file, so that a database
// upgraded here and one made from the template agree.
void createFromDefinition(const QString &tableName)
{
    const Schema::Table *def = Schema::table(tableName);
    if (!def)
        throw SedimoError(3078,
                          QStringLiteral("Die Tabelle '%1' ist nicht beschrieben.").arg(tableName),
                          QStringLiteral("Module1"));
    Connection &c = global();
    // One definition yields the DDL of both databases as a list of statements, run in list order.
    // The cache is cleared after the last one, since the catalogue read before does not know the
    // new table.
    const QStringList ddl = isFileDb() ? Schema::sqliteDdl(*def) : Schema::postgresDdl(*def);
    for (const QString &sql : ddl)
        c.executeRaw(sql);
    c.clearCatalogCache();
}

// typ holds UTF-8 bytes, as some names carry umlauts, and has to be read with fromUtf8();
// fromLatin1() would garble them.
struct MassnahmeTyp
{
    int id;
    const char *typ;
};

// The numbers are written out as IDNr rather than left to the database. Row 1 is also the mark
// checkMassnahmeTyp() looks for, so it has to stay in the list. A name must not contain a single
// quote, because it is put between quotes in the SQL text as it stands.
const MassnahmeTyp kMassnahmeTypen[] = {
    {1, "Grabung"},
    {2, "Notgrabung"},
    {3, "Fundaufnahme"},
    {4, "baubegleitende Untersuchung"},
    {5, "Prospektion mit Suchgerät"},
    {6, "Sondierungsgrabung"},
    {7, "Lesefunde"},
    {8, "bauarchäologische Untersuchung"},
    {9, "Holzproben Dendrochronologie"},
    {10, "Begehung"},
    {11, "Geländeaufnahme"},
    {12, "Vermessung"},
    {13, "Geophysikalische Prospektion"},
};

// Each row only when its number is not there: a table that holds some of
// the rows must not answer with duplicate-key errors at every start.
void insertMassnahmeTypen()
{
    for (const MassnahmeTyp &m : kMassnahmeTypen) {
        const QString id = QString::number(m.id);
        // For the second entry this gives: INSERT INTO tbMassnahmeTyp (IDNr, Typ) SELECT 2,
        // 'Notgrabung' WHERE NOT EXISTS (SELECT 1 FROM tbMassnahmeTyp WHERE IDNr = 2). A SELECT is
        // used because a VALUES list cannot carry the WHERE.
        send(QStringLiteral("INSERT INTO tbMassnahmeTyp (IDNr, Typ) SELECT ") + id +
             QStringLiteral(", '") + QString::fromUtf8(m.typ) +
             QStringLiteral("' WHERE NOT EXISTS (SELECT 1 FROM tbMassnahmeTyp WHERE IDNr = ") + id +
             QStringLiteral(")"));
    }
}

// The columns of a table in one SQLite schema ("main", "stamm").
QStringList sqliteColumns(Connection &c, const QString &schema, const QString &table)
{
    return c.queryColumn(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                         {table, schema});
}

// schema: "main" or "stamm".
bool sqliteHasTable(Connection &c, const QString &schema, const QString &table)
{
    // A schema name cannot be bound as a parameter, so it is joined into the text and must come
    // from the code, never from input. The table name is bound and compared in lower case, as
    // SQLite ignores case in table names.
    return !c.queryColumn(QStringLiteral("SELECT name FROM ") + schema +
                              QStringLiteral(".sqlite_master WHERE type = 'table'"
                                             " AND lower(name) = lower(?)"),
                          {table})
                .isEmpty();
}

// The old log of the master-data file moves into the main file: the new
// table, the copy of every row and the removal of the old table form one
// transaction over both files, so a failure leaves the old log as it was
// and no row is lost or copied twice.
bool moveStammProtokoll()
{
    Connection &c = global();
    const QString stamm = QStringLiteral("stamm");
    // This also ends the matter for later starts: once the move is committed the old table is gone
    // and the function answers false here.
    if (!sqliteHasTable(c, stamm, QStringLiteral("tbProtokoll")))
        return false;
    const Schema::Table *def = Schema::table(QStringLiteral("tbProtokoll"));
    if (!def)
        return false;
    const QStringList oldColumns = sqliteColumns(c, stamm, QStringLiteral("tbProtokoll"));
    // Has to be read before the DDL below runs. Afterwards the main file holds the table in either
    // case, and the old numbers would be dropped even when nothing could clash with them.
    const bool mainHadLog = sqliteHasTable(c, QStringLiteral("main"), QStringLiteral("tbProtokoll"));
    QStringList cols;
    for (const Schema::Column &col : def->columns) {
        // Rows of a log the main file holds already keep their numbers; the
        // old rows then get new ones.
        if (mainHadLog && col.name.compare(QLatin1String("ProtID"), Qt::CaseInsensitive) == 0)
            continue;
        // Only columns known to both the definition and the old table are copied; a column that is
        // new in the definition is left to its default.
        if (oldColumns.contains(col.name, Qt::CaseInsensitive))
            cols.append(c.dialect().quoteIdentifier(col.name));
    }
    const QString list = cols.join(QStringLiteral(", "));
    Transaction tx(c);
    for (const QString &sql : Schema::sqliteDdl(*def))
        c.executeRaw(sql);
    // The same list serves INSERT and SELECT, so values are paired by name and a different column
    // order in the old table does no harm.
    if (!cols.isEmpty())
        c.executeRaw(QStringLiteral("INSERT INTO main.tbProtokoll (") + list +
                     QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM stamm.tbProtokoll"));
    c.executeRaw(QStringLiteral("DROP TABLE stamm.tbProtokoll"));
    tx.commit();
    c.clearCatalogCache();
    return true;
}

} // namespace

// The answer runs against the other checks: true means the table was re-keyed in this call, false
// that ArchivID was already gone or a step failed.
bool checkArchivKey()
{
    try {
        if (!hasColumn(QStringLiteral("tbArchiv"), QStringLiteral("ArchivID")))
            return false;
        // The indexes over ArchivID go first, because SQLite refuses to drop a column that an
        // index or key still uses. The new key over FndID and FndArt comes last, when the old one
        // no longer stands in its way.
        mDBHelper::dropIndexes(global(), QStringLiteral("tbArchiv"), QString(),
                               QStringLiteral("ArchivID"), true, kMainDb, false);
        send(QStringLiteral("ALTER TABLE tbArchiv DROP ArchivID"));
        mDBHelper::fCreateMultiFieldKeyAdoX(QStringLiteral("tbArchiv"),
                                            {QStringLiteral("FndID"), QStringLiteral("FndArt")},
                                            kMainDb);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool checkAsgBemerkung()
{
    try {
        if (hasColumn(QStringLiteral("tbAusgrab"), QStringLiteral("AsgBemerkung")))
            return true;
        send(QStringLiteral("ALTER TABLE tbAusgrab ADD AsgBemerkung Memo ;"));
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

void checkFupuID()
{
    // The condition 0 = 1 lets the database resolve the table and column names without reading a
    // row, so the probe costs the same on a large table. An unknown name makes the statement fail,
    // and that is the answer looked for.
    if (probeQuery(QStringLiteral("Select FupuID FROM TbAusgrab WHERE 0 = 1")))
        return;
    send(QStringLiteral("ALTER TABLE TbAusgrab ADD COLUMN FupuID VarChar(255)"));
}

void checkLokaleHoehe()
{
    if (probeQuery(QStringLiteral("Select LokaleHoehe FROM TbAusgrab WHERE 0 = 1")))
        return;
    send(QStringLiteral("ALTER TABLE TbAusgrab ADD COLUMN LokaleHoehe DOUBLE DEFAULT 0"));
    // Reaches only rows the column default did not fill; where the database filled them at once,
    // it changes nothing.
    send(QStringLiteral("UPDATE TbAusgrab SET LokaleHoehe = 0 WHERE LokaleHoehe IS NULL"));
}

bool checkAuswahlZeit()
{
    try {
        // UFG stands for all three flags: when it is there, MA and NZ are not looked at. New flags
        // therefore need a probe of their own.
        if (hasColumn(QStringLiteral("tbAuswahl"), QStringLiteral("UFG")))
            return true;
        const QStringList flags = {QStringLiteral("UFG"), QStringLiteral("MA"), QStringLiteral("NZ")};
        if (!isFileDb()) {
            for (const QString &f : flags)
                send(QStringLiteral("ALTER TABLE tbAuswahl ADD ") + f +
                     QStringLiteral(" INTEGER DEFAULT 1;"));
        } else {
            // In the file database tbAuswahl lies in the master-data file, so the columns are
            // added there by the schema helper and not by a statement.
            for (const QString &f : flags)
                mDBHelper::fCreateFieldAdoX(QStringLiteral("tbAuswahl"), f, 3, 255, false,
                                            FieldValue(1), false, false, false, kStammDb);
        }
        // Must come before the updates, which run over the program's connection and name the
        // columns just added.
        reopen();
        for (const QString &f : flags)
            send(QStringLiteral("UPDATE tbAuswahl SET ") + f + QStringLiteral(" = 1 WHERE ") + f +
                 QStringLiteral(" IS NULL"));
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

bool checkQuellCalib()
{
    try {
        if (hasColumn(QStringLiteral("tbQuelle"), QStringLiteral("QuellCalib")))
            return true;
        send(QStringLiteral("ALTER TABLE tbQuelle ADD COLUMN QuellCalib DOUBLE ;"));
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

void checkEFundKoord()
{
    // FndKoordRechts stands for all six columns. Since the probe ends the check once it exists,
    // the copy from the find groups happens only in the call that adds the columns and cannot
    // later overwrite a coordinate reset to 0.
    if (probeQuery(QStringLiteral("Select FndKoordRechts FROM TbEFund WHERE 0 = 1")))
        return;
    const QStringList cols = {QStringLiteral("FndKoordRechts"), QStringLiteral("FndKoordHoch"),
                              QStringLiteral("FndKoordHueNN"),  QStringLiteral("FndKoordX"),
                              QStringLiteral("FndKoordY"),      QStringLiteral("FndKoordZ")};
    for (const QString &col : cols)
        send(QStringLiteral("ALTER TABLE TbEFund ADD COLUMN ") + col +
             QStringLiteral(" DOUBLE DEFAULT 0"));
    // The zeros have to be in place before the copy below, because its test "= 0" is not true for
    // NULL and such finds would be passed over.
    for (const QString &col : cols)
        send(QStringLiteral("UPDATE TbEFund SET ") + col + QStringLiteral(" = 0 WHERE ") + col +
             QStringLiteral(" IS NULL"));
    // All six values must be 0 for the group's to be taken. A find of group 12 with six zeros gets
    // the six values of group 12; one with FndKoordX = 3.5 and five zeros keeps its own, so
    // coordinates of find and group are never mixed.
    send(QStringLiteral("UPDATE tbEFund, tbFundGrp SET tbEFund.FndKoordX = tbFundGrp.FndKoordX, "
                        "tbEFund.FndKoordY = tbFundGrp.FndKoordY, tbEFund.FndKoordZ = "
                        "tbFundGrp.FndKoordZ, ") +
         QStringLiteral("tbEFund.FndKoordRechts = tbFundGrp.FndKoordRechts, tbEFund.FndKoordHoch = "
                        "tbFundGrp.FndKoordHoch, tbEFund.FndKoordHueNN = tbFundGrp.FndKoordHueNN ") +
         QStringLiteral("WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbEFund.FndKoordX = 0 AND "
                        "tbEFund.FndKoordY = 0 AND tbEFund.FndKoordZ = 0 AND tbEFund.FndKoordRechts "
                        "= 0 AND tbEFund.FndKoordHoch = 0 AND tbEFund.FndKoordHueNN = 0 "));
}

void checkEFundMemo()
{
    // The type of FndProvenienz decides for FndLiteratur too. Any answer other than "Text" ends
    // the check, so the costly rebuild of the table is not repeated at each start.
    if (mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbEFund"),
                                            QStringLiteral("FndProvenienz")) != QLatin1String("Text"))
        return;
    widenToMemo(QStringLiteral("tbEFund"), QStringLiteral("FndProvenienz"),
                QStringLiteral("ALTER TABLE tbEFund ALTER COLUMN FndProvenienz MEMO"));
    widenToMemo(QStringLiteral("tbEFund"), QStringLiteral("FndLiteratur"),
                QStringLiteral("ALTER TABLE tbEFund ALTER COLUMN FndLiteratur MEMO"));
}

void checkFotobuchSort()
{
    if (probeQuery(QStringLiteral("Select Sort1 FROM TbFotobuch WHERE 0 = 1")))
        return;
    send(QStringLiteral("ALTER TABLE tbFotobuch ADD COLUMN Sort1 Integer"));
    send(QStringLiteral("ALTER TABLE tbFotobuch ADD COLUMN Sort2 VarChar(255)"));
    send(QStringLiteral("ALTER TABLE tbFotobuch ADD COLUMN Sort3 Integer"));
    // The column order matters to the file database's readers only; a
    // server table keeps the new columns at its end.
    if (isFileDb()) {
        // Each column is put before mGUID in turn, so the sequence of the loop gives the final
        // order Sort1, Sort2, Sort3, mGUID.
        for (const char *col : {"Sort1", "Sort2", "Sort3"})
            moveColumnBefore(QStringLiteral("tbFotobuch"), QString::fromLatin1(col),
                             QStringLiteral("mGUID"), QStringLiteral("BEFORE"), kMainDb);
    }
    Recordset rs = Navigation::executeSQL(QStringLiteral("Select * FROM TbFotobuch "));
    // An empty photo log has no sort keys to compute, so the conversion is left out.
    if (rs.isOpen() && !rs.isEOF())
        Navigation::ConvertSort(rs, QStringLiteral("FotobuchName"));
}

void checkFndStKBeschreibung()
{
    if (probeQuery(QStringLiteral("Select FndStKBeschreibung FROM tbFundstellen WHERE 0 = 1")))
        return;
    // The column is made by the schema helper, not by a statement of the program's connection,
    // hence the reopen() that follows.
    mDBHelper::fCreateFieldAdoX(QStringLiteral("tbFundStellen"),
                                QStringLiteral("FndStKBeschreibung"), 203, 255, false,
                                FieldValue(), true, false, false, kMainDb);
    reopen();
}

void checkFndZettelMemo()
{
    if (mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbFndZettelMengen"),
                                            QStringLiteral("FndzettelKatMenge")) !=
        QLatin1String("Text"))
        return;
    widenToMemo(QStringLiteral("tbFndZettelMengen"), QStringLiteral("FndzettelKatMenge"),
                QStringLiteral("ALTER TABLE tbFndZettelMengen ALTER COLUMN FndzettelKatMenge MEMO"));
}

void checkMassnahmeTyp()
{
    // Two flags keep three cases apart: the table with row 1 needs nothing, the table without it
    // gets its rows, and a query that fails leads on to creating the table.
    bool opened = false;
    bool hasRowOne = false;
    if (const std::shared_ptr<Connection> c = dbConnection(); c && c->isOpen()) {
        try {
            Recordset rs = c->query(QStringLiteral("Select * FROM tbMassnahmeTyp WHERE IDNr = 1"),
                                    {}, CursorLocation::Client);
            opened = true;
            // Both ends at once mean an empty result; a recordset with a row does not stand at BOF
            // and EOF together.
            hasRowOne = !(rs.isBOF() && rs.isEOF());
            rs.close();
        } catch (const std::exception &) {
            opened = false;
        }
    }
    if (opened) {
        // The insert tests each number itself, so a table that holds only 2 and 5 receives the
        // other eleven rows and keeps those two unchanged.
        if (!hasRowOne)
            insertMassnahmeTypen();
        return;
    }
    if (isFileDb())
        createFromDefinition(QStringLiteral("tbMassnahmeTyp"));
    // The inserts below go through the program's connection, which has to know the new table
    // first.
    reopen();
    insertMassnahmeTypen();
}

bool checkQuellCalibNew()
{
    try {
        // The column is the mark that the conversion has run. Without this exit a second run would
        // reset the marks and turn converted factors back, since the formula undoes itself when
        // applied twice.
        if (hasColumn(QStringLiteral("tbQuelle"), QStringLiteral("QuellCalibNew")))
            return true;
        if (!isFileDb())
            send(QStringLiteral("ALTER TABLE tbQuelle ADD (QuellCalibNew FLOAT DEFAULT 0)"));
        else
            send(QStringLiteral("ALTER TABLE tbQuelle ADD COLUMN QuellCalibNew DOUBLE DEFAULT 0;"));
        // Gives every row a definite 0; with NULL the test "QuellCalibNew <> 1" in the next
        // statement would not be true and the factor would stay in the old unit.
        send(QStringLiteral("Update tbQuelle Set QuellCalibNew = 0"));
        // 576 * 0.0666 = 38.3616, so a factor of 0.5 becomes 1 / 19.1808, about 0.0521. Rows with
        // 0 are left out, as they hold no factor and would divide by zero.
        send(QStringLiteral("Update tbQuelle Set QuellCalib = 1 / ((Quellcalib * 576) * 0.0666) "
                            "WHERE Quellcalib <> 0 AND QuellCalibNew <> 1;"));
        // Comes after the conversion, which skips marked rows. Sources without a factor keep the
        // mark 0.
        send(QStringLiteral("Update tbQuelle Set QuellCalibNew = 1 WHERE QuellCalib <> 0"));
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

void checkProtokoll()
{
    // The name carries no schema, and SQLite then searches the main file first and the attached
    // files after it. A hit therefore does not tell which file holds the log, and
    // moveStammProtokoll() has to look into the master-data file by name.
    if (probeQuery(QStringLiteral("Select * FROM tbProtokoll WHERE ProtID = 1"))) {
        if (!isFileDb())
            return;
        // The log may still be the old one of the master-data file.
        if (moveStammProtokoll())
            reopen();
        return;
    }
    if (!isFileDb())
        return;
    createFromDefinition(QStringLiteral("tbProtokoll"));
    reopen();
}

void checkStoredCollation()
{
    if (!isFileDb())
        return;
    Connection &c = global();
    QStringList rewritten;
    // An empty path means that file is not in use and is passed over.
    for (const QString &file : {c.params().mainFile, c.params().stammFile}) {
        if (!file.isEmpty())
            rewritten += mDBHelper::removeFileCollation(file, QStringLiteral("JET"));
    }
    // The cache is only thrown away when a file was really rewritten, so a normal start keeps it.
    if (!rewritten.isEmpty())
        c.clearCatalogCache();
}

void checkQuelleFndSt()
{
    // IsFndSt answers for FndStID as well. Neither column gets a default or an update, so sources
    // that exist hold NULL in both.
    if (probeQuery(QStringLiteral("Select IsFndSt FROM TbQuelle WHERE 0 = 1")))
        return;
    send(QStringLiteral("ALTER TABLE TbQuelle ADD COLUMN IsFndSt LONG"));
    send(QStringLiteral("ALTER TABLE TbQuelle ADD COLUMN FndStID LONG"));
}

void checkPrintIt()
{
    // Besides saving the ALTER, this exit protects the marks: the update below sets every source
    // to 1 and would undo the user's choices if it ran at each start.
    if (probeQuery(QStringLiteral("Select PrintIt FROM TbQuelle WHERE 0 = 1")))
        return;
    send(QStringLiteral("ALTER TABLE TbQuelle ADD COLUMN PrintIt INTEGER DEFAULT 0"));
    // SQLite and PostgreSQL give the rows that exist the column default at
    // once, where the file database of old left them empty: every source
    // that was there before the column came is a printed one.
    send(QStringLiteral("UPDATE tbQuelle SET PrintIT = 1"));
}

bool checkQuelleOwner()
{
    try {
        // The first part runs once, when Owner is missing; the part after it runs at every call
        // and gives an owner to sources that still have none.
        if (!hasColumn(QStringLiteral("tbQuelle"), QStringLiteral("Owner"))) {
            if (!isFileDb())
                return false;
            // Owner is the column the check looks for, so LastEditor has to be added together with
            // it.
            send(QStringLiteral("ALTER TABLE tbQuelle ADD COLUMN LastEditor LONG DEFAULT 0 ;"));
            send(QStringLiteral("ALTER TABLE tbQuelle ADD COLUMN Owner LONG DEFAULT 0 ;"));
            send(QStringLiteral("UPDATE tbQuelle, tbAusgrab SET tbQuelle.LastEditor = "
                                "tbAusgrab.AsgAenId, ") +
                 QStringLiteral("tbQuelle.Owner = tbAusgrab.AsgAenId  WHERE tbQuelle.AsgNr =  "
                                "tbAusgrab.AsgID "));
            // The rights of the master-data file are keyed over user, right
            // and value.
            Connection &c = global();
            const QString rights = QStringLiteral("tbUserRights");
            // The old indexes over UserID and UserRight are removed before the new key is made
            // over all three fields. With the wider key one user may hold the same right several
            // times, as long as RightValue differs.
            mDBHelper::dropIndexes(c, rights, QString(), QStringLiteral("UserID"), true, kStammDb,
                                   false);
            mDBHelper::dropIndexes(c, rights, QString(), QStringLiteral("UserRight"), true,
                                   kStammDb, false);
            mDBHelper::dropIndexes(c, rights, QString(), QStringLiteral("UserRight"), false,
                                   kStammDb, true);
            mDBHelper::fCreateMultiFieldKeyAdoX(rights,
                                                {QStringLiteral("UserID"),
                                                 QStringLiteral("UserRight"),
                                                 QStringLiteral("RightValue")},
                                                kStammDb);
        }
        if (!isFileDb()) {
            // The EXISTS condition repeats that of the subquery on purpose. Without it, a source
            // that has an owner or whose excavation is missing would find no row in the subquery
            // and have both columns set to NULL.
            send(QStringLiteral("UPDATE tbQuelle SET (tbQuelle.LastEditor, tbQuelle.Owner) = ( "
                                "SELECT tbAusgrab.AsgAenId ID1, tbAusgrab.AsgAenId ID2 ") +
                 QStringLiteral("FROM tbAusgrab WHERE tbQuelle.AsgNr = tbAusgrab.AsgId AND "
                                "(tbQuelle.Owner = 0 OR tbQuelle.Owner IS NULL)) ") +
                 QStringLiteral("WHERE EXISTS(SELECT 1 FROM tbAusgrab WHERE tbQuelle.AsgNr = "
                                "tbAusgrab.AsgId AND (tbQuelle.Owner = 0 OR tbQuelle.Owner IS "
                                "NULL))"));
        } else {
            // Owner 0 and NULL both count as no owner. A source with Owner 5 is left alone,
            // whatever editor its excavation has now.
            send(QStringLiteral("UPDATE tbQuelle, tbAusgrab SET tbQuelle.LastEditor = "
                                "tbAusgrab.AsgAenId, ") +
                 QStringLiteral("tbQuelle.Owner = tbAusgrab.AsgAenId  WHERE tbQuelle.AsgNr =  "
                                "tbAusgrab.AsgID AND (tbQuelle.Owner = 0 OR tbQuelle.Owner IS "
                                "NULL)"));
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void checkRestMemo()
{
    // RestHerstellung answers for all three texts, which are widened together.
    if (mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbEFund"),
                                            QStringLiteral("RestHerstellung")) !=
        QLatin1String("Text"))
        return;
    widenToMemo(QStringLiteral("tbEFund"), QStringLiteral("RestHerstellung"),
                QStringLiteral("ALTER TABLE tbEFund ALTER COLUMN RestHerstellung MEMO"));
    widenToMemo(QStringLiteral("tbEFund"), QStringLiteral("RestZustand"),
                QStringLiteral("ALTER TABLE tbEFund ALTER COLUMN RestZustand MEMO"));
    widenToMemo(QStringLiteral("tbEFund"), QStringLiteral("RestMassnahmen"),
                QStringLiteral("ALTER TABLE tbEFund ALTER COLUMN RestMassnahmen MEMO"));
}

void checkSchnittKomplexZO()
{
    if (probeQuery(QStringLiteral("Select SchnittID FROM tbSchnittKomplexZO WHERE 0 = 1")))
        return;
    createSchnittKomplexZO();
}

namespace {

// One key to be made unique: the table, the index name as the definition gives it, and the two
// columns that form the key. Schema::indexName() turns the index name into the one used in the
// database.
struct LinkKey
{
    const char *table;
    const char *index;
    const char *first;
    const char *second;
};

const LinkKey kLinkKeys[] = {
    {"tbSchnittZuordnung", "tbSchnittZuordnung_BfnID_SchnittID", "BfnID", "SchnittID"},
    {"tbFlaechenZuordnung", "tbFlaechenZuordnung_BfnID_FlaecheID", "BfnID", "FlaecheID"},
};

// Looks for an index that has the name and is also unique; a plain index of that name gives false,
// which lets checkZuordnungKeys() replace it. A missing index or table gives an empty list and
// also false.
bool hasUniqueIndex(Connection &c, const QString &table, const QString &index)
{
    const QString name = Schema::indexName(table, index);
    const QStringList flags =
        c.kind() == 0
            ? c.queryColumn(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) "
                                           "WHERE lower(name) = lower(?)"),
                            {table, name})
            : c.queryColumn(QStringLiteral("SELECT CASE WHEN x.indisunique THEN 1 ELSE 0 END "
                                           "FROM pg_index x JOIN pg_class i ON i.oid = "
                                           "x.indexrelid WHERE x.indrelid = to_regclass(?)::oid "
                                           "AND i.relname = ?"),
                            {table.toLower(), name.toLower()});
    return !flags.isEmpty() && flags.first() == QLatin1String("1");
}

} // namespace

QStringList checkZuordnungKeys()
{
    QStringList refused;
    Connection &c = global();
    for (const LinkKey &k : kLinkKeys) {
        const QString table = QLatin1String(k.table);
        const QString index = QLatin1String(k.index);
        // A table that is missing or already has its key is passed over, so a repeated call does
        // nothing there.
        if (!c.tableExists(table) || hasUniqueIndex(c, table, index))
            continue;
        const QString first = QLatin1String(k.first);
        const QString second = QLatin1String(k.second);
        // Counts the pairs that occur more than once, not the surplus rows: links (7, 3), (7, 3),
        // (7, 3) and (8, 1) give 1. Creating the unique index over such rows would fail, so the
        // count is taken before the plain index is touched.
        const QStringList duplicates = c.queryColumn(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT ") + first + QStringLiteral(" FROM ")
            + table + QStringLiteral(" GROUP BY ") + first + QStringLiteral(", ") + second
            + QStringLiteral(" HAVING COUNT(*) > 1) d"));
        const int count = duplicates.isEmpty() ? 0 : duplicates.first().toInt();
        if (count > 0) {
            refused.append(table);
            writeLogLine(QString::fromUtf8("%1: %2 Verknüpfungen sind mehrfach vorhanden; der "
                                           "eindeutige Schlüssel über %3 und %4 wurde nicht "
                                           "angelegt.")
                             .arg(table)
                             .arg(count)
                             .arg(first, second));
            continue;
        }
        // The plain index of the same name gives way to the unique one, as
        // a new database has it.
        const Schema::Table *def = Schema::table(table);
        if (!def)
            continue;
        const QStringList ddl = c.kind() == 0 ? Schema::sqliteDdl(*def) : Schema::postgresDdl(*def);
        const QString name = Schema::indexName(table, index);
        for (const QString &statement : ddl) {
            // The statement is taken from the full DDL of the table, so the index comes out as in
            // a new database. As the drop stands behind this test, the plain index only goes when
            // there is a unique one to take its place.
            if (!statement.startsWith(QLatin1String("CREATE UNIQUE INDEX"))
                || !statement.contains(c.kind() == 0 ? name : name.toLower(), Qt::CaseInsensitive))
                continue;
            c.executeRaw(QStringLiteral("DROP INDEX IF EXISTS ")
                         + (c.kind() == 0 ? c.dialect().quoteIdentifier(name) : name.toLower()));
            c.executeRaw(statement);
        }
        c.clearCatalogCache();
    }
    return refused;
}

// Here true also follows a completed upgrade, so the answer does not tell whether the column was
// added in this call.
bool checkUserRightsColumn()
{
    try {
        if (hasColumn(QStringLiteral("tbUser"), QStringLiteral("UserRights")))
            return true;
        send(QStringLiteral("ALTER TABLE tbUSER ADD COLUMN UserRights INTEGER DEFAULT 0"));
        Recordset rs = openMyDatabase(QStringLiteral("tbUser"), false, QString(), QString());
        if (!rs.isOpen() || rs.isEOF())
            return false;
        // The search begins at the current row, so the cursor is put on the first one; EOF
        // afterwards means there is no user 1.
        rs.moveFirst();
        rs.find(QStringLiteral("UserID = 1"));
        if (rs.isEOF())
            return false;
        // 32767 is 0x7FFF, the fifteen low bits all set. The other users keep the column default
        // 0.
        rs.setValue(QStringLiteral("UserRights"), FieldValue(32767));
        rs.update();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool checkArchivColumns()
{
    try {
        // FndVersW answers for Eigentuemer and KartonID too, which are added in the same run.
        if (hasColumn(QStringLiteral("tbArchiv"), QStringLiteral("FndVersW")))
            return true;
        send(QStringLiteral("ALTER TABLE tbArchiv ADD COLUMN FndVersW LONG DEFAULT 0 ;"));
        send(QStringLiteral("ALTER TABLE tbArchiv ADD COLUMN Eigentuemer MEMO ;"));
        send(QStringLiteral("ALTER TABLE tbArchiv ADD COLUMN KartonID LONG DEFAULT 0 ;"));
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

namespace {

// Names read from the server's catalogue have their exact spelling and must be quoted, or
// PostgreSQL would fold them to lower case. A quote inside the name is doubled: a"b becomes
// "a""b".
QString catalogName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A table the definition does not know arrives as a null pointer and gives false, so foreign
// tables in the same schema are left as they are.
bool isTextColumn(const Schema::Table *table, const QString &column)
{
    const Schema::Column *c = table ? table->column(column) : nullptr;
    return c && (c->type == Schema::ColType::Text || c->type == Schema::ColType::Memo);
}

} // namespace

int checkServerTextCollation()
{
    if (dbKind() != 2)
        return 0;
    Connection &c = global();
    // Has to run before the query below, which looks the collation up by name, and before the
    // ALTER statements that refer to it.
    for (const QString &sql : Schema::serverCollationDdl())
        c.executeRaw(sql);
    // The text columns of the connection's schema in another collation.
    QMap<QString, QStringList> alterations; // table -> "ALTER COLUMN ..." items
    {
        // Takes ordinary and partitioned tables, leaving out system columns (attnum not above 0)
        // and dropped columns, which PostgreSQL keeps in its catalogue. A column that has the
        // collation is not returned, so a second run finds nothing to do. The block ends the query
        // before the tables are altered.
        QSqlQuery q = c.run(
            QStringLiteral(
                "SELECT c.relname::text, a.attname::text, format_type(a.atttypid, a.atttypmod) "
                "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                "AND a.attnum > 0 AND NOT a.attisdropped "
                "AND a.atttypid IN ('varchar'::regtype, 'text'::regtype) "
                "AND a.attcollation IS DISTINCT FROM (SELECT k.oid FROM pg_collation k "
                "WHERE k.collname = ? AND k.collnamespace = n.oid) "
                "ORDER BY c.relname, a.attnum"),
            {Schema::serverTextCollation()}, true, true);
        while (q.next()) {
            const QString table = q.value(0).toString();
            const QString column = q.value(1).toString();
            if (!isTextColumn(Schema::table(table), column))
                continue;
            // The type stays as it is (a longer text keeps its length).
            alterations[table].append(QStringLiteral("ALTER COLUMN ") + catalogName(column) +
                                      QStringLiteral(" TYPE ") + q.value(2).toString() +
                                      QStringLiteral(" COLLATE ") +
                                      Schema::serverTextCollation());
        }
    }
    int changed = 0;
    // Each table has a transaction of its own, so one that is refused does not undo those already
    // committed. All its columns go into a single ALTER TABLE, so a table is converted as a whole
    // or not at all.
    for (auto it = alterations.cbegin(); it != alterations.cend(); ++it) {
        // Only the indexes are built again; the rows stay where they are.
        Transaction tx(c);
        try {
            c.executeRaw(QStringLiteral("ALTER TABLE ") + catalogName(it.key()) +
                         QLatin1Char(' ') + it.value().join(QStringLiteral(", ")));
        } catch (const SedimoError &e) {
            // A unique index that holds "Abc" and "abc" would see them as equal under the new
            // collation, and the server reports a duplicate. Only this failure is passed over;
            // others go to the caller and end the run.
            if (e.dbFailure() != DbFailure::Duplicate)
                throw;
            writeLogLine(QStringLiteral("Tabelle %1: Die Textspalten wurden nicht umgestellt, weil "
                                        "sich Einträge nur in Groß- und Kleinschreibung "
                                        "unterscheiden.")
                             .arg(it.key()));
            continue;
        }
        // Reached only after a successful ALTER, so refused tables are neither committed nor
        // counted.
        tx.commit();
        ++changed;
    }
    if (changed > 0)
        c.clearCatalogCache();
    return changed;
}

} // namespace Module1
