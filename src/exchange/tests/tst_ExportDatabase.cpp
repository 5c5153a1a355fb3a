#include "exchange/mDBHelper_exportdb.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestFixtures.h"

#include <QFile>

namespace {

class ExportDatabase : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::resetStateForTests();
    }
    QString sqlite(const QString &file, const QString &sql)
    {
        const QString sqlite3 = outsideChecker(u("sqlite3"));
        return sqlite3.isEmpty() ? QString() : checkerOutput(sqlite3, {file, sql});
    }
};

TEST_F(ExportDatabase, TheFourteenTablesHoldTheirColumnsInOrderWithTheTermsAndTheRequiredFirstColumns)
{
    const QString file = dataPath(u("Aus]ga'be#/Export.mdb"));
    QDir().mkpath(dataPath(u("Aus]ga'be#")));
    mDBHelper::CreateDatabaseForExp(file);
    if (outsideChecker(u("sqlite3")).isEmpty())
        return;
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                             "WHERE type = 'table' ORDER BY rowid)")),
              u("tbBefunde tbBefunde_Angaben tbBefunde_Bauphasen tbBefunde_Komplex "
                "tbBefunde_Flaechen_Profile tbBefunde_Schnitte tbBefunde_Stratigraphie "
                "tbFlaechen_Profile tbEinzelFunde tbEinzelFunde_Eigenschaften tbEinzelFunde_Masse "
                "tbFundnummern tbSchnitte tbAusgrabungen\n"));
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name || ':' || type || ':' || \"notnull\", ',') "
                             "FROM pragma_table_info('tbBefunde')")),
              u("Ausgrabung:VARCHAR(255):0,Befund:VARCHAR(255):0,Ansprache:VARCHAR(255):0,"
                "Notiz:VARCHAR(255):0,Beschreibung:TEXT:0,Datierung:VARCHAR(255):0\n"));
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
    EXPECT_EQ(sqlite(file, u("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.\"notnull\" = 1")),
              u("12\n"));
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
    EXPECT_EQ(sqlite(file, u("SELECT group_concat(name, ',') FROM "
                             "pragma_table_info('tbBefunde_Flaechen_Profile')")),
              u("Sondage,Schnitt,Planum/Profil,BfnNr\n"));
    EXPECT_EQ(sqlite(file, u("SELECT name FROM pragma_table_info('tbAusgrabungen') WHERE cid = 0")),
              u("Massnahme\n"));
}

TEST_F(ExportDatabase, AnExistingFileIsRefusedAndLeftAsItWas)
{
    const QString file = dataPath(u("Export.mdb"));
    writeBytes(file, "kein Export");
    script({u("error: 2")});
    mDBHelper::CreateDatabaseForExp(file);
    EXPECT_EQ(readBytes(file), QByteArray("kein Export"));
}

} // namespace
