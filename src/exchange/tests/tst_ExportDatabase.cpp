/*
 * Checks the empty database that mDBHelper::CreateDatabaseForExp builds for an export: the order
 * of its tables and columns, names that follow the configured terms, required first columns,
 * limits on values, and the two cases that end in an error dialog. The result is read with the
 * sqlite3 shell, so the program's own database code doesn't judge itself; without the shell those
 * checks are left out. Terms are taken from Module1, so a test that changes them must write them
 * with Write_INI and load them with loadNameConvention before it creates the file.
 */
#include "exchange/mDBHelper_exportdb.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestFixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

class ExportDatabase : public SedimoTest
{
protected:
    // The state of Module1 lasts longer than one test, so it is reset to keep terms loaded by one
    // test out of the next.
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::resetStateForTests();
    }
    // Gives an empty string where the shell isn't found, so callers check for it first. The output
    // keeps the newline that ends each row, which is why the expected texts end in \n.
    QString sqlite(const QString &file, const QString &sql)
    {
        const QString sqlite3 = outsideChecker(u("sqlite3"));
        return sqlite3.isEmpty() ? QString() : checkerOutput(sqlite3, {file, sql});
    }
    // True when the sqlite3 shell runs the statement without an error.
    static bool sqliteAccepts(const QString &file, const QString &sql)
    {
        // Only exit code 0 with nothing on the error output counts as accepted; a timeout after 30
        // seconds counts as refused. A refusal doesn't tell a broken constraint from a mistake in
        // the SQL. An accepted INSERT stays in the file for later checks.
        QProcess p;
        p.start(QStandardPaths::findExecutable(u("sqlite3")), {u("-bail"), file, sql});
        return p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardError().isEmpty();
    }
};

TEST_F(ExportDatabase, TheFourteenTablesHoldTheirColumnsInOrderWithTheTermsAndTheRequiredFirstColumns)
{
    // The folder name holds a bracket, a quote and a hash sign, which have a meaning in SQL text
    // or in file URIs, so a path pasted in without care would fail here.
    const QString file = dataPath(u("Aus]ga'be#/Export.mdb"));
    QDir().mkpath(dataPath(u("Aus]ga'be#")));
    mDBHelper::CreateDatabaseForExp(file);
    if (outsideChecker(u("sqlite3")).isEmpty())
        return;
    // The rowid of sqlite_master follows the order in which the tables were created.
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                             "WHERE type = 'table' ORDER BY rowid)")),
              u("tbBefunde tbBefunde_Angaben tbBefunde_Bauphasen tbBefunde_Komplex "
                "tbBefunde_Flaechen_Profile tbBefunde_Schnitte tbBefunde_Stratigraphie "
                "tbFlaechen_Profile tbEinzelFunde tbEinzelFunde_Eigenschaften tbEinzelFunde_Masse "
                "tbFundnummern tbSchnitte tbAusgrabungen\n"));
    // Each column is written as name:type:flag, where 1 means NOT NULL. The word notnull is also
    // an SQLite operator, so as a column name it stands in quotes.
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name || ':' || type || ':' || \"notnull\", ',') "
                             "FROM pragma_table_info('tbBefunde')")),
              u("Ausgrabung:VARCHAR(255):0,Befund:VARCHAR(255):0,Ansprache:VARCHAR(255):0,"
                "Notiz:VARCHAR(255):0,Beschreibung:TEXT:0,Datierung:VARCHAR(255):0\n"));
    // cid counts from 0, so these are the first, sixth and twelfth columns.
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name || ':' || type || ':' || \"notnull\", ',') "
                             "FROM pragma_table_info('tbEinzelFunde') WHERE cid IN (0, 5, 11)")),
              u("Ausgrabung:VARCHAR(255):1,Fläche/Profil:VARCHAR(255):0,Material:VARCHAR(50):0\n"));
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name, ',') FROM pragma_table_info('tbFundnummern') "
                             "WHERE cid >= 12")),
              u("Datierung von,Datierung bis,Beschreibung,Keramik,Glas,Metall,Organisch,Stein,"
                "Sonstiges,Lage,Notiz\n"));
    // The first column is required in every table but two.
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(m.name, ' ') FROM sqlite_master m, "
                             "pragma_table_info(m.name) p WHERE m.type = 'table' AND p.cid = 0 AND "
                             "p.\"notnull\" = 0")),
              u("tbBefunde tbEinzelFunde_Eigenschaften\n"));
    // Fourteen tables less the two above leave 12 required first columns. The count runs over all
    // columns, so a total of 12 also means that no later column is required.
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.\"notnull\" = 1")),
              u("12\n"));
    // A UNIQUE constraint would show up here too, because SQLite makes an automatic index for it.
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM sqlite_master WHERE type = 'index'")), u("0\n"));
}

TEST_F(ExportDatabase, ChangedTermsNameTheirColumns)
{
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Ausgrabungsbezeichnung"), u("Sondage")));
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum")));
    ASSERT_TRUE(Module1::loadNameConvention());
    const QString file = dataPath(u("Export.mdb"));
    mDBHelper::CreateDatabaseForExp(file);
    if (outsideChecker(u("sqlite3")).isEmpty())
        return;
    // A term can be one part of a column name: only the half before the slash changes, giving
    // Planum/Profil.
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name, ',') FROM "
                             "pragma_table_info('tbBefunde_Flaechen_Profile')")),
              u("Sondage,Schnitt,Planum/Profil,BfnNr\n"));
    // The first column of tbAusgrabungen doesn't follow the changed term Ausgrabungsbezeichnung,
    // unlike the one above.
    EXPECT_EQ(sqlite(file, u("SELECT name FROM pragma_table_info('tbAusgrabungen') WHERE cid = 0")),
              u("Massnahme\n"));
}

TEST_F(ExportDatabase, AnExistingFileIsRefusedAndLeftAsItWas)
{
    const QString file = dataPath(u("Export.mdb"));
    writeBytes(file, "kein Export");
    script({u("error: 2")});
    // Marks the place in the record of dialogs, so that the checks below see only what this call
    // adds.
    const int from = mark();
    mDBHelper::CreateDatabaseForExp(file);
    EXPECT_EQ(readBytes(file), QByteArray("kein Export"));
    // The export's own refusal, before the new database is begun, not the
    // database layer's.
    ASSERT_EQ(kindsSince(from), QStringList{u("error")});
    const QString shown = textsSince(from).value(0);
    EXPECT_TRUE(shown.contains(u("Die Datei '") + file + u("' ist bereits vorhanden.")))
        << shown.toStdString();
}

TEST_F(ExportDatabase, FirstColumnsSizesAndByteValuesAreCheckedAndDuplicateRowsKept)
{
    const QString file = dataPath(u("Export.mdb"));
    mDBHelper::CreateDatabaseForExp(file);
    if (outsideChecker(u("sqlite3")).isEmpty())
        return;
    const struct
    {
        const char *table;
        bool firstNullable;
    } tables[] = {
        {"tbBefunde", true},           {"tbBefunde_Angaben", false},
        {"tbBefunde_Bauphasen", false}, {"tbBefunde_Komplex", false},
        {"tbBefunde_Flaechen_Profile", false}, {"tbBefunde_Schnitte", false},
        {"tbBefunde_Stratigraphie", false}, {"tbFlaechen_Profile", false},
        {"tbEinzelFunde", false},       {"tbEinzelFunde_Eigenschaften", true},
        {"tbEinzelFunde_Masse", false}, {"tbFundnummern", false},
        {"tbSchnitte", false},          {"tbAusgrabungen", false},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.table);
        // The name is read from the file because it isn't the same in all tables. The shell's
        // newline has to be trimmed off, or it would become part of the quoted column name.
        const QString firstName =
            sqlite(file, u("SELECT name FROM pragma_table_info('") + u(t.table) + u("') WHERE cid = 0"))
                .trimmed();
        ASSERT_FALSE(firstName.isEmpty());
        const QString insert = u("INSERT INTO ") + u(t.table) + u(" (\"") + firstName + u("\") VALUES ");
        // Null must be accepted exactly where the table says so. The empty string is a value of
        // its own in SQLite, so the next line expects even a required column to take it.
        EXPECT_EQ(sqliteAccepts(file, insert + u("(NULL)")), t.firstNullable);
        EXPECT_TRUE(sqliteAccepts(file, insert + u("('')")));
        // Every other column takes Null.
        EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM pragma_table_info('") + u(t.table) +
                                   u("') WHERE cid > 0 AND \"notnull\" = 1")),
                  u("0\n"));
    }
    const QString fifty(50, QLatin1Char('x'));
    // SQLite doesn't enforce the length in VARCHAR(50) by itself, so the refusal of 51 characters
    // needs a constraint of its own. Fifty umlauts are 100 bytes in UTF-8 and still pass:
    // characters are counted, not bytes. GlobalLokal is tried at both ends of 0 to 255 and one
    // step beyond each.
    const struct
    {
        const char *what;
        QString sql;
        bool accepted;
    } values[] = {
        {"Material of 50", u("INSERT INTO tbEinzelFunde (Ausgrabung, Material) VALUES ('a', '") +
                               fifty + u("')"), true},
        {"Material of 51", u("INSERT INTO tbEinzelFunde (Ausgrabung, Material) VALUES ('a', '") +
                               fifty + u("y')"), false},
        {"Material of 50 umlauts", u("INSERT INTO tbEinzelFunde (Ausgrabung, Material) VALUES ('a', '") +
                                       QString(50, QChar(0xE4)) + u("')"), true},
        {"GlobalLokal 255", u("INSERT INTO tbBefunde_Angaben (Ausgrabung, GlobalLokal) VALUES ('a', 255)"), true},
        {"GlobalLokal 0", u("INSERT INTO tbBefunde_Angaben (Ausgrabung, GlobalLokal) VALUES ('a', 0)"), true},
        {"GlobalLokal 256", u("INSERT INTO tbBefunde_Angaben (Ausgrabung, GlobalLokal) VALUES ('a', 256)"), false},
        {"GlobalLokal -1", u("INSERT INTO tbBefunde_Angaben (Ausgrabung, GlobalLokal) VALUES ('a', -1)"), false},
        {"another text column of 255", u("INSERT INTO tbEinzelFunde (Ausgrabung, Form) VALUES ('a', '") +
                                           QString(255, QLatin1Char('f')) + u("')"), true},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.what);
        EXPECT_EQ(sqliteAccepts(file, v.sql), v.accepted);
    }
    // Without keys, the same row twice stays twice.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(sqliteAccepts(file, u("INSERT INTO tbSchnitte (Ausgrabung, Schnitt, Rechts1) "
                                          "VALUES ('Süd', '3', 1.5)")));
    // The condition leaves out the row with an empty first column that the loop over the tables
    // put into tbSchnitte.
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM tbSchnitte WHERE Ausgrabung = 'Süd'")), u("2\n"));
}

TEST_F(ExportDatabase, ATermThatRepeatsAColumnOfItsTableFailsThatTableThroughTheErrorDialog)
{
    // SQLite compares column names without regard to case, so a column named befund clashes with
    // Befund in the same table and its CREATE TABLE fails.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Befundnotiz"), u("befund")));
    ASSERT_TRUE(Module1::loadNameConvention());
    const QString file = dataPath(u("Export.mdb"));
    script({u("error: 1")});
    const int before = mark();
    mDBHelper::CreateDatabaseForExp(file);
    ASSERT_EQ(kindsSince(before), QStringList{u("error")});
    EXPECT_TRUE(textsSince(before).first().contains(u("tbBefunde"))) << textsSince(before).first().toStdString();
    if (outsideChecker(u("sqlite3")).isEmpty())
        return;
    // The table in question is not made; the others are.
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM sqlite_master WHERE type = 'table'")), u("13\n"));
    // Together with the 13 above, one less than the full fourteen, this shows that the failure
    // stopped neither the tables before it nor those after it.
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM sqlite_master WHERE name = 'tbBefunde'")), u("0\n"));
}

} // namespace
