/*
 * Finds out which optional tables and columns the open database has by running statements that
 * select no rows, and keeps part of the answers as flags for the whole process. The check
 * functions and setters write the flags and the getters read them, while the exists functions ask
 * the database afresh on each call and store nothing. Flags describe the database that was open
 * when they were written, so the checks must run after connecting. checkArchiv and checkCAD may
 * also change the data: they add missing archive rows and the drawing height columns. checkSoftVer
 * records the program version in tbSoftVer when dbKind is 0.
 */
#include "Module1_schema_flags.h"

#include "DialogService.h"
#include "ErrPtnr.h"
#include "Module1_connection.h"
#include "SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/mDBHelper_schema.h"
#include "mHelper.h"

#include <QRegularExpression>
#include <exception>

namespace Module1 {

namespace {

// False stands both for "not there" and for "not checked yet". The defaults matter:
// resetSchemaFlagsForTests clears everything by assigning a fresh Flags.
struct Flags
{
    bool hasArchiv = false;
    bool hasBestattungen = false;
    bool hasCAD = false;
    bool hasGemarkung = false;
    bool hasFndStObj = false;
    bool hasFotobuchArt = false;
    bool hasGeoPic = false;
    bool hasAusgrabZusatz = false;
    bool hasRest = false;
    bool hasMAZuordnungN = false;
};

// Built on first use and kept until the program ends; opening another database does not reset it.
Flags &flags()
{
    static Flags f;
    return f;
}

// Opens the probe and closes it again. A missing table or column is an
// expected answer here, so no error reaches the user or the log.
bool probeOn(Connection *connection, const QString &sql)
{
    // A null or closed connection gives the same answer as a missing table, so false alone does
    // not prove that the table is absent.
    if (!connection || !connection->isOpen())
        return false;
    try {
        // The database must resolve the table and column names to run the statement, which is the
        // whole test; the condition 0 = 1 keeps the result empty however large the table is.
        Recordset rs = connection->query(sql, {}, CursorLocation::Client);
        rs.close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool probe(const QString &sql)
{
    return probeOn(dbConnection().get(), sql);
}

// A plain table name, or one between brackets: a name taken from another
// database must not change what the probe statement does.
bool isTableName(const QString &name)
{
    // Letters include umlauts. "tbArchiv" passes; "dbo.tbArchiv" and "tbA WHERE" fail because of
    // the point and the blank. A name with blanks needs the bracketed form, such as "[Meine
    // Tabelle]", which may hold no further bracket inside.
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    static const QRegularExpression bracketed(QStringLiteral("^\\[[^\\[\\]\\x00-\\x1f]+\\]$"));
    return plain.match(name).hasMatch() || bracketed.match(name).hasMatch();
}

// The flag is True while its probe runs and False when the probe fails.
void checkInto(bool &flag, const QString &sql)
{
    flag = true;
    if (!probe(sql))
        flag = false;
}

// The count of a "COUNT(...)" answer; an answer that is no number is an
// error of the check.
qint64 countOf(const QString &field, const QString &table)
{
    bool ok = false;
    // An empty answer fails the conversion too and throws, so it is not mistaken for a count of 0.
    const qint64 n = Navigation::getSQLResult(field, table, QString()).toLongLong(&ok);
    if (!ok)
        throw SedimoError(13, QStringLiteral("Typen unverträglich"), QStringLiteral("Module1"));
    return n;
}

// Every find group needs an archive row of kind 1 and every single find one
// of kind 2; the start adds what is missing and says so. Rows that are there
// stay, so a second start adds nothing.
void repairArchivRows()
{
    // Only totals are compared: 5 groups and 7 finds call for 12 archive rows, so 11 rows start
    // the inserts and 12 or more skip them.
    const qint64 groups = countOf(QStringLiteral("COUNT(FndGrpID)"), QStringLiteral("tbFundGrp"));
    const qint64 finds = countOf(QStringLiteral("COUNT(FndID)"), QStringLiteral("tbEFund"));
    const qint64 archived = countOf(QStringLiteral("COUNT(FndID)"), QStringLiteral("tbArchiv"));
    if (archived >= groups + finds)
        return;
    // Only rows really added are reported as added.
    if (addMissingArchivRows() > 0)
        DialogService::msgBox(
            QStringLiteral("Die Anzahl der Tabelleneinträge für das Archiv stimmt nicht. \r\n"
                           "Die fehlenden Einträge wurden automatisch eingefügt!"),
            MsgStyle::OKOnly, mHelper::appTitle());
}

// The height range of drawings came later; older file databases lack it.
void addCadHeights()
{
    const std::shared_ptr<Connection> c = dbConnection();
    if (!c)
        return;
    // Drops remembered table descriptions, so the column test below sees the database as it is
    // now.
    c->clearCatalogCache();
    // The presence of the ZMax column stands for both columns; when it is found, neither is
    // created.
    if (c->columnExists(QStringLiteral("tbCad"), QStringLiteral("tbCadZMax")))
        return;
    for (const QString &col : {QStringLiteral("tbCADZMax"), QStringLiteral("tbCADZMin")})
        mDBHelper::fCreateFieldAdoX(QStringLiteral("tbCad"), col, 5, 255, false, FieldValue(0),
                                    false, false, false, QStringLiteral("Kelvasa.mdb"));
    getConnection(false, true);
    // Fills rows that have no ZMax yet and sets both heights together; rows with a ZMax keep their
    // values.
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE TbCad SET tbCADZMax = 0, tbCADZMin = 0 WHERE tbCADZMax IS NULL"));
}

} // namespace

// The two inserts are independent: one that does not end as Done adds nothing to the sum and does
// not stop the other. NOT EXISTS compares ID and kind together, so group 7 and single find 7 each
// get a row, (7, 1) and (7, 2), and a repeated call inserts neither again. New rows carry a date
// one day before the source row's LastChange, or before now when that is null.
qint64 addMissingArchivRows()
{
    qint64 added = 0;
    qint64 count = 0;
    if (Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbArchiv(FndID, FndArt, LastChange,KartonNr) SELECT FndGrpID, "
                           "1 AS Art, DateAdd('d', -1, Nz(LastChange, Now())), 'Eingefügt' ") +
                QStringLiteral("FROM tbFundGrp WHERE NOT EXISTS(SELECT FndGrpID FROM tbArchiv WHERE "
                               "FndGrpID = FndID AND FndArt = 1)"),
            2, nullptr, nullptr, &count) == Navigation::UpdateResult::Done)
        added += count;
    // Cleared so that the first insert's number cannot be counted twice.
    count = 0;
    if (Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbArchiv(FndID, FndArt, LastChange,KartonNr) SELECT "
                           "tbEFund.FndID, 2 AS Art, DateAdd('d', -1, Nz(LastChange, Now())), "
                           "'Eingefügt' ") +
                QStringLiteral("FROM tbEFund WHERE NOT EXISTS(SELECT tbEFund.FndID FROM tbArchiv "
                               "WHERE tbEFund.FndID = tbArchiv.FndID AND FndArt = 2)"),
            2, nullptr, nullptr, &count) == Navigation::UpdateResult::Done)
        added += count;
    return added;
}

// This getter and those below return the stored answer without touching the database. The setters
// replace it until the next check or setter call.
bool hasArchiv()
{
    return flags().hasArchiv;
}
void setHasArchiv(bool value)
{
    flags().hasArchiv = value;
}
bool hasBestattungen()
{
    return flags().hasBestattungen;
}
void setHasBestattungen(bool value)
{
    flags().hasBestattungen = value;
}
bool hasCAD()
{
    return flags().hasCAD;
}
void setHasCAD(bool value)
{
    flags().hasCAD = value;
}
bool hasGemarkung()
{
    return flags().hasGemarkung;
}
void setHasGemarkung(bool value)
{
    flags().hasGemarkung = value;
}
bool hasFndStObj()
{
    return flags().hasFndStObj;
}
void setHasFndStObj(bool value)
{
    flags().hasFndStObj = value;
}
bool hasFotobuchArt()
{
    return flags().hasFotobuchArt;
}
void setHasFotobuchArt(bool value)
{
    flags().hasFotobuchArt = value;
}
bool hasGeoPic()
{
    return flags().hasGeoPic;
}
void setHasGeoPic(bool value)
{
    flags().hasGeoPic = value;
}
bool hasAusgrabZusatz()
{
    return flags().hasAusgrabZusatz;
}
void setHasAusgrabZusatz(bool value)
{
    flags().hasAusgrabZusatz = value;
}
bool hasRest()
{
    return flags().hasRest;
}
void setHasRest(bool value)
{
    flags().hasRest = value;
}
// checkMAZuordnungN returns its finding without storing it; a caller that wants it here must pass
// it to setHasMAZuordnungN.
bool hasMAZuordnungN()
{
    return flags().hasMAZuordnungN;
}
void setHasMAZuordnungN(bool value)
{
    flags().hasMAZuordnungN = value;
}

// Turns the flag on before the repair, so code called meanwhile sees the archive as present. An
// exception from the repair turns it off again even though the table exists.
void checkArchiv()
{
    flags().hasArchiv = true;
    try {
        if (!probe(QStringLiteral("Select * FROM tbArchiv WHERE 0 = 1"))) {
            flags().hasArchiv = false;
            return;
        }
        repairArchivRows();
    } catch (const std::exception &) {
        flags().hasArchiv = false;
    }
}

void checkBestattungen()
{
    checkInto(flags().hasBestattungen, QStringLiteral("Select * FROM TbBestattungen WHERE 0 = 1"));
}

void checkCAD()
{
    flags().hasCAD = true;
    try {
        if (!probe(QStringLiteral("Select * FROM tbCAD WHERE 0 = 1"))) {
            flags().hasCAD = false;
            return;
        }
        // Height columns are added only for kind 0. If that throws, the flag ends up false
        // although tbCAD was found.
        if (dbKind() == 0)
            addCadHeights();
    } catch (const std::exception &) {
        flags().hasCAD = false;
    }
}

// The result is not the flag. It is true only when one of the two modes is on and the table
// exists. With the table present and both modes off, the flag keeps its earlier value and the
// result is false.
bool checkGemarkung()
{
    bool set = false;
    if (isFndStMode() || isZr()) {
        flags().hasGemarkung = true;
        set = true;
    }
    // Runs after the modes have been looked at, so a missing table overrules them.
    if (!probe(QStringLiteral("Select * FROM tbGemarkung  WHERE 0 = 1"))) {
        flags().hasGemarkung = false;
        return false;
    }
    return set;
}

void checkFndStObj()
{
    checkInto(flags().hasFndStObj, QStringLiteral("Select * FROM tbFndStObj WHERE 0 = 1"));
}

// Tests for a column: a TbFotobuch without FotobuchArt gives false, just as a missing table does.
void checkFotobuchArt()
{
    checkInto(flags().hasFotobuchArt,
              QStringLiteral("Select FotobuchArt FROM TbFotobuch WHERE 0 = 1"));
}

// Unlike the checks built on checkInto, this one leaves the old flag standing while the probe
// runs.
bool checkGeoPic()
{
    flags().hasGeoPic = probe(QStringLiteral("Select * FROM tbGeoPic WHERE 0 = 1"));
    return flags().hasGeoPic;
}

void checkAusgrabZusatz()
{
    checkInto(flags().hasAusgrabZusatz,
              QStringLiteral("Select * FROM TBAusgrabZusatz WHERE 0 = 1"));
}

void checkRest()
{
    checkInto(flags().hasRest, QStringLiteral("Select * FROM tbFundRestDetails WHERE 0 = 1"));
}

bool checkMAZuordnungN()
{
    return probe(QStringLiteral("Select * FROM tbMitarbeiterZuordnungN WHERE 0 = 1"));
}

// Each call of this and the following exists functions costs a statement on the database, so a
// caller that asks often should keep the answer.
bool existsBesprechung()
{
    return probe(QStringLiteral("Select * FROM TbBesprechung WHERE 0 = 1"));
}
bool existsAsgEPSG()
{
    return probe(QStringLiteral("Select EPSG FROM tbAusgrab WHERE 0 = 1"));
}
bool existsEPSGSrText()
{
    return probe(QStringLiteral("Select srText FROM tbEPSG WHERE 0 = 1"));
}
bool existsFndEigenschaftenBild()
{
    return probe(QStringLiteral("Select * FROM tbFndEigenschaftenBild WHERE 0 = 1"));
}
bool existsUserRights()
{
    return probe(QStringLiteral("Select * FROM tbUserRights WHERE 0 = 1"));
}
// Asks for the area column and is false for a tbShapes without it; existsShapes asks for the table
// alone.
bool existsShapesArea()
{
    return probe(QStringLiteral("Select area FROM tbShapes WHERE 0 = 1"));
}
bool existsAuswahlOrg()
{
    return probe(QStringLiteral("Select * FROM tbAuswahlOrg  WHERE 0 = 1"));
}
bool existsEPSG()
{
    return probe(QStringLiteral("Select * FROM tbEPSG  WHERE 0 = 1"));
}
bool existsMusObj()
{
    return probe(QStringLiteral("Select * FROM tbMusObj  WHERE 0 = 1"));
}
bool existsShapes()
{
    return probe(QStringLiteral("Select * FROM tbShapes  WHERE 0 = 1"));
}
bool existsSoftVer()
{
    return probe(QStringLiteral("Select * FROM tbSoftVer WHERE 0 = 1"));
}

bool tableExists(const QString &tableName)
{
    return tableExistsOn(tableName, dbConnection().get());
}

// Can ask a database other than the current one; the pointer is only used during the call. A name
// that isTableName refuses gives false without a statement being sent.
bool tableExistsOn(const QString &tableName, Connection *connection)
{
    if (!isTableName(tableName))
        return false;
    return probeOn(connection,
                   QStringLiteral("Select * FROM ") + tableName + QStringLiteral(" WHERE 0 = 1"));
}

// Not a pure query: checkArchiv can insert rows and show a message, and checkCAD can add columns.
// The flags for Bestattungen, FotobuchArt, GeoPic and MAZuordnungN are not refreshed here.
void checkModuleTables()
{
    checkGemarkung();
    checkFndStObj();
    checkArchiv();
    checkAusgrabZusatz();
    checkCAD();
    checkRest();
}

// Only the revision is padded: 3, 2, 7 gives "3.2.007". A revision of more than three digits is
// kept whole.
QString softVerText(int major, int minor, int revision)
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') +
           QString::number(revision).rightJustified(3, QLatin1Char('0'));
}

// checkSoftVer stores this text and searches for it, so with a changed format versions already
// recorded would count as new.
QString programVersionText()
{
    return softVerText(SEDIMO_VERSION_MAJOR, SEDIMO_VERSION_MINOR, SEDIMO_VERSION_PATCH);
}

// True when this version is already recorded. Otherwise it records the version and returns false,
// so the first start gives false and the next one true.
bool checkSoftVer()
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Function checkSoftVer()  "));
    bool result = false;
    // A return inside a step leaves only that lambda; done carries the wish to stop out to the
    // function.
    bool done = false;
    QString found;
    const QString version = programVersionText();
    scope.step([&] {
        // Server databases keep no version record: every start there counts
        // as the first start of the version.
        if (dbKind() != 0)
            done = true;
    });
    if (done)
        return false;
    scope.step([&] {
        if (existsSoftVer())
            return;
        // Made from the table definition, so the date column gets its
        // default of the moment the row is added and stays not nullable.
        const std::shared_ptr<Connection> c = dbConnection();
        if (!c)
            throw SedimoError(3704, QStringLiteral("Es besteht keine Verbindung zur Datenbank."),
                              QStringLiteral("Module1"));
        // Looked up before anything is executed, so an undescribed table throws without leaving a
        // half-made one behind.
        const Schema::Table *def = Schema::table(QStringLiteral("tbSoftVer"));
        if (!def)
            throw SedimoError(3078,
                              QStringLiteral("Die Tabelle 'tbSoftVer' ist nicht beschrieben."),
                              QStringLiteral("Module1"));
        for (const QString &sql : Schema::sqliteDdl(*def))
            c->executeRaw(sql);
        // Otherwise a remembered catalog could still lack the table just created.
        c->clearCatalogCache();
    });
    scope.step([&] {
        // The version consists of digits and points, so it needs no escaping, and without a
        // wildcard LIKE matches only the full text.
        found = Navigation::getSQLResult(QStringLiteral("SoftVer_V"), QStringLiteral("tbSoftVer"),
                                         QStringLiteral("SoftVer_V LIKE '") + version +
                                             QStringLiteral("'"));
        if (!found.isEmpty()) {
            result = true;
            done = true;
        }
    });
    if (done)
        return result;
    scope.step([&] {
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbSoftVer(SoftVer_V) VALUES('") +
                              version + QStringLiteral("')"));
    });
    return false;
}

// Both modes are reset along with the flags because checkGemarkung depends on them.
void resetSchemaFlagsForTests()
{
    flags() = Flags();
    setIsZr(false);
    setIsFndStMode(false);
}

} // namespace Module1
