// The upgrade checks one by one: an up-to-date database stays as it is, an
// older one gets each element with its exact data result, and a second run
// changes nothing.

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Module1_schema_checks.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"

#include <QMap>
#include <cmath>
#include <functional>

namespace {

// Runs the upgrade checks as one ordered pass and judges them by the schema they leave behind.
// Both tests go through runAll() and compare text snapshots made by dump(): the first takes one
// before and one after on a current database, the second ages the database with makeOld(),
// upgrades it, and then compares the results of two passes. The snapshots hold definitions and row
// counts but no cell values, so changed row contents would not show here. The fixture's lookups
// drop the connection's cached catalogue first, because the checks alter tables while a test is
// running.
class SchemaChecksTest : public StartupFlagsDbTest
{
protected:
    void makeOld() { OldSchema::revertCheckElements(conn()); }

    // Every check the start-up runs on this kind of database.
    void runAll()
    {
        // The calls guarded by this flag are made on the SQLite backend only; the rest run on both
        // backends.
        const bool file = !isPostgres();
        Module1::checkUserRightsColumn();
        if (file)
            Module1::checkEFundMemo();
        if (file)
            Module1::checkRestMemo();
        Module1::checkCAD();
        Module1::checkMassnahmeTyp();
        if (file)
            Module1::checkSchnittKomplexZO();
        Module1::checkProtokoll();
        Module1::checkArchiv();
        Module1::checkQuelleOwner();
        if (file) {
            Module1::checkQuelleFndSt();
            // checkArchiv() has to run earlier in the pass, since hasArchiv() gives the answer it
            // left. Without the archive table the re-keying is skipped.
            if (Module1::hasArchiv())
                Module1::checkArchivKey();
            Module1::checkArchivColumns();
            Module1::checkLokaleHoehe();
            Module1::checkEFundKoord();
        }
        Module1::checkAuswahlZeit();
        Module1::checkQuellCalib();
        Module1::checkQuellCalibNew();
        Module1::checkAsgBemerkung();
        // On a file database this is the second call in the same pass, so it also has to cope with
        // the columns that the first call has just added.
        Module1::checkQuelleFndSt();
        Module1::checkFupuID();
        Module1::checkPrintIt();
        Module1::checkFotobuchSort();
        if (file)
            Module1::checkFndZettelMemo();
    }

    // Tables (with columns, types, defaults, keys and indexes) and their row
    // counts.
    QMap<QString, QString> dump()
    {
        // Maps a table to one block of text, so that two states compare as plain strings and a
        // difference shows up under the table's name. The ORDER BY clauses keep the text the same
        // from one call to the next; without them a mere change in row order would look like a
        // schema change.
        QMap<QString, QString> d;
        Connection &c = conn();
        QStringList tables;
        if (isPostgres()) {
            tables = c.queryColumn(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                  "WHERE table_schema = ? ORDER BY table_name"),
                                   {schema()});
            for (const QString &t : tables) {
                QStringList parts = c.queryColumn(
                    QStringLiteral("SELECT column_name || ' ' || data_type || ' ' || "
                                   "COALESCE(character_maximum_length::text, '') || ' ' || is_nullable "
                                   "|| ' ' || COALESCE(column_default, '') FROM information_schema.columns "
                                   "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"),
                    {schema(), t});
                parts += c.queryColumn(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = ? "
                                                      "AND tablename = ? ORDER BY indexname"),
                                       {schema(), t});
                // The table name goes in unquoted, and PostgreSQL folds such names to lower case,
                // so this relies on tables whose catalogue names are lower case.
                parts += c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM ") + t);
                d.insert(t, parts.join(QLatin1Char('\n')));
            }
        } else {
            // Both attached files are read and the file name becomes part of the key, for example
            // "main.tbProtokoll". A table that moves from one file to the other therefore counts
            // as a difference.
            for (const QString &db : {QStringLiteral("main"), QStringLiteral("stamm")}) {
                const QStringList names = c.queryColumn(
                    QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                   "'sqlite_%' ORDER BY name")
                        .arg(db));
                for (const QString &t : names) {
                    // Selecting by tbl_name brings in the indexes and triggers of the table as
                    // well. Indexes that SQLite makes itself for a key have a NULL sql, so their
                    // name stands in for it.
                    QStringList parts = c.queryColumn(
                        QStringLiteral("SELECT COALESCE(sql, name) FROM %1.sqlite_master WHERE tbl_name = ? "
                                       "ORDER BY type DESC, name")
                            .arg(db),
                        {t});
                    parts += c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM %1.[%2]").arg(db, t));
                    d.insert(db + QLatin1Char('.') + t, parts.join(QLatin1Char('\n')));
                }
            }
        }
        return d;
    }

    static void expectSameDump(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
    {
        // The loop below walks over the tables of a only. A table that exists just in b is caught
        // by this comparison of the keys and nowhere else.
        EXPECT_EQ(a.keys(), b.keys());
        for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // For a table missing in b, value() returns an empty string, so the comparison fails
            // with a readable text instead of breaking off.
            EXPECT_EQ(it.value().toStdString(), b.value(it.key()).toStdString());
        }
    }

    bool hasColumn(const QString &table, const QString &column)
    {
        conn().clearCatalogCache();
        return conn().columnExists(table, column);
    }
    bool hasTable(const QString &table)
    {
        conn().clearCatalogCache();
        return conn().tableExists(table);
    }
    // A NULL result turns into 0 here, so an expected 0 does not tell the two apart.
    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    QString text(const QString &sql) { return scalarRaw(sql).toString(); }
};

TEST_P(SchemaChecksTest, UpToDateDatabaseIsLeftUnchanged)
{
    // Taken before the first check. The single calls after runAll() also come before the second
    // snapshot, so a change made by one of those repeated calls would fail the test too.
    const QMap<QString, QString> before = dump();
    runAll();
    // The answers of the checks that report presence.
    EXPECT_TRUE(Module1::checkUserRightsColumn());
    EXPECT_TRUE(Module1::checkAuswahlZeit());
    EXPECT_TRUE(Module1::checkQuellCalib());
    EXPECT_TRUE(Module1::checkQuellCalibNew());
    EXPECT_TRUE(Module1::checkAsgBemerkung());
    EXPECT_TRUE(Module1::checkQuelleOwner());
    EXPECT_TRUE(Module1::checkArchivColumns());
    // The return value means "re-keyed now", unlike its neighbours, which answer whether the
    // element is present. False is therefore the right result for a current database.
    EXPECT_FALSE(Module1::checkArchivKey()) << "no old row number: nothing to re-key";
    EXPECT_TRUE(Module1::hasArchiv());
    EXPECT_TRUE(Module1::hasCAD());
    expectSameDump(before, dump());
    // Any dialog (the archive message among them) would have failed the test.
}

TEST_P(SchemaChecksTest, OlderDatabaseGetsEveryElementAndASecondRunChangesNothing)
{
    makeOld();
    const bool file = !isPostgres();
    // Two sample columns show that makeOld() really took elements away. If they were still there,
    // the expectations below would hold without any upgrade, so the test stops here.
    ASSERT_FALSE(hasColumn(QStringLiteral("tbAuswahl"), QStringLiteral("UFG")));
    ASSERT_FALSE(hasColumn(QStringLiteral("tbUser"), QStringLiteral("UserRights")));
    runAll();

    const struct
    {
        const char *table;
        const char *column;
        bool fileOnly;
    } added[] = {
        {"tbUser", "UserRights", false},       {"tbAuswahl", "UFG", false},
        {"tbAuswahl", "MA", false},            {"tbAuswahl", "NZ", false},
        {"tbQuelle", "QuellCalibNew", false},  {"tbQuelle", "PrintIt", false},
        {"tbQuelle", "IsFndSt", false},        {"tbQuelle", "FndStID", false},
        {"tbAusgrab", "AsgBemerkung", false},  {"tbAusgrab", "FupuID", false},
        {"tbFotobuch", "Sort1", false},        {"tbFotobuch", "Sort2", false},
        {"tbFotobuch", "Sort3", false},        {"tbQuelle", "Owner", true},
        {"tbQuelle", "LastEditor", true},      {"tbAusgrab", "LokaleHoehe", true},
        {"tbEFund", "FndKoordRechts", true},   {"tbEFund", "FndKoordZ", true},
        {"tbCad", "tbCADZMax", true},          {"tbCad", "tbCADZMin", true},
        {"tbArchiv", "FndVersW", true},        {"tbArchiv", "Eigentuemer", true},
        {"tbArchiv", "KartonID", true},
    };
    for (const auto &a : added) {
        SCOPED_TRACE(std::string(a.table) + "." + a.column);
        EXPECT_TRUE(hasColumn(QString::fromUtf8(a.table), QString::fromUtf8(a.column)));
    }
    // The complete list of kinds has 13 rows, so the table was not only created but also filled.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbMassnahmeTyp")), 13);
    if (file) {
        EXPECT_FALSE(hasColumn(QStringLiteral("tbArchiv"), QStringLiteral("ArchivID")));
        // The order of the names counts as well: the lists are compared element by element.
        EXPECT_EQ(conn().primaryKey(QStringLiteral("tbArchiv")),
                  QStringList({QStringLiteral("FndID"), QStringLiteral("FndArt")}));
        EXPECT_EQ(conn().primaryKey(QStringLiteral("tbUserRights")),
                  QStringList({QStringLiteral("UserID"), QStringLiteral("UserRight"),
                               QStringLiteral("RightValue")}));
        EXPECT_TRUE(hasTable(QStringLiteral("tbSchnittKomplexZO")));
        for (const char *col : {"FndProvenienz", "FndLiteratur", "RestHerstellung", "RestZustand",
                                "RestMassnahmen"}) {
            SCOPED_TRACE(col);
            EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbEFund"), QString::fromUtf8(col)),
                      QStringLiteral("Memo"));
        }
        EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbFndZettelMengen"),
                                                      QStringLiteral("FndzettelKatMenge")),
                  QStringLiteral("Memo"));
        // The log lives in the main file.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE name = 'tbProtokoll'")), 1);
        // Together with the line above this rules out a copy left behind in the master-data file,
        // which a search of the main file alone would miss.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM stamm.sqlite_master WHERE name = 'tbProtokoll'")), 0);
    }

    // The reference is the state after the first upgrade, not the aged one, so the comparison
    // below shows purely what the second pass did.
    const QMap<QString, QString> first = dump();
    // Clears the flags left by the first pass, so that the second has to look at the database
    // again, as after a new start.
    Module1::resetSchemaFlagsForTests();
    runAll();
    expectSameDump(first, dump());
}

SEDIMO_DB_BACKENDS(SchemaChecksTest);

} // namespace
