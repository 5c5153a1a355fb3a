/*
 * Runs Module1's start-up repairs and conversions on prepared tables and compares the rows they
 * leave with literal lists. A database test seeds its rows with raw SQL, queues the answers to
 * expected error dialogs with script(), calls the repair and reads the tables back through rows().
 * The answers must be queued before the call, because the dialogs come up inside it. Many tests
 * run their repair twice, since a repair that is run again must change nothing. The database kind,
 * the restoration flag and the material names are state of Module1 and outlive a call, so tests
 * set them explicitly. The long test near the end chains the repairs and checks them against a
 * database set back to its older form.
 */
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Module1_materials.h"
#include "core/db/Module1_repairs.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/OldSchema.h"
#include "testsupport/TestDb.h"

namespace {

class StartupRepairsTest : public StartupFlagsDbTest
{
protected:
    // Sets the database kind back before the base class cleans up. The sort key test switches it
    // to 1, and a test that ends early must not leave the cleanup or the next test with a foreign
    // kind.
    void TearDown() override
    {
        Module1::setDbKind(kind());
        StartupFlagsDbTest::TearDown();
    }

    // Every row of a query (file-database dialect), fields joined by "|",
    // Null as "NULL".
    QStringList rows(const QString &sql)
    {
        QStringList out;
        Recordset rs = conn().query(sql);
        // The recordset stands on its first row after the query, so the loop tests for the end
        // before it moves; an empty result gives an empty list.
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const FieldValue v = rs.field(i);
                // Null gets a word of its own so that it stays distinct from an empty text, which
                // shows as nothing between the separators.
                fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    qint64 count(const QString &table)
    {
        return scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    // Lookup entries: 12 and 15 are sub-entries of 3 and 4, 20 is top-level.
    void addLookupEntries()
    {
        // The three numbers are fixed because the tests name them in their expectations, so rows
        // that already hold them are removed before the insert. AuswahlNr carries the parent's
        // number: 12 leads to 3, 15 to 4, and Null marks 20 as top-level.
        execRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID IN (12, 15, 20)"));
        execRaw(QStringLiteral(
            "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr) VALUES "
            "(12, 'Schale', 300, 3), (15, 'Topf', 300, 4), (20, 'Gefäß', 300, NULL)"));
    }
};

TEST_P(StartupRepairsTest, FndDetailsConversionSplitsListsAndNamesTheParentEntry)
{
    addLookupEntries();
    // Field 0 is the find; the lists stand at positions 5 to 19.
    QString ddl = QStringLiteral("CREATE TABLE tbFundNeu (FundID INTEGER, a1 INTEGER, a2 INTEGER, "
                                 "a3 INTEGER, a4 INTEGER");
    // FundID and a1 to a4 take positions 0 to 4, so column L5 lands on position 5 and L19 on 19:
    // the number in the name equals the zero-based position.
    for (int p = 5; p <= 19; ++p)
        ddl += QStringLiteral(", L%1 VARCHAR(255)").arg(p);
    execRaw(ddl + QLatin1Char(')'));
    // The 99 stands at position 1, before the lists, and must yield no row. The list ends with a
    // separator; the empty piece after it is passed over without a dialog.
    execRaw(QStringLiteral("INSERT INTO tbFundNeu (FundID, a1, L7) VALUES (1, 99, '12;15;')"));
    // L5 and L19 are the two ends of the range, so a loop that is one short on either side loses a
    // row. The 0 in '0;12' counts as no entry and raises no error.
    execRaw(QStringLiteral("INSERT INTO tbFundNeu (FundID, L5, L19) VALUES (2, '0;12', '15')"));
    // A top-level entry has no parent and a text is no entry: both fail
    // and are reported; the conversion goes on after each.
    execRaw(QStringLiteral("INSERT INTO tbFundNeu (FundID, L6, L8) VALUES (3, '20', 'x;15')"));
    // With every list Null, this find yields neither a row nor a dialog.
    execRaw(QStringLiteral("INSERT INTO tbFundNeu (FundID) VALUES (4)"));
    // One answer for each failing element: 20, then x. Answer 1 goes on with the next element,
    // which is why 15 after the x still arrives as 3|4|15|0; answer 2, used in other tests, leaves
    // the conversion.
    script({QStringLiteral("error: 1"), QStringLiteral("error: 1")});

    EXPECT_TRUE(Module1::convertFndDetails());

    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, "
                  "FndDetailsKat FROM tbFundDetails ORDER BY FndDetailFndID, FndDetailAuswahlID")),
              QStringList({QStringLiteral("1|3|12|0"), QStringLiteral("1|4|15|0"),
                           QStringLiteral("2|3|12|0"), QStringLiteral("2|4|15|0"),
                           QStringLiteral("3|4|15|0")}));
    // Exactly two dialogs also proves that the 0, the trailing separator and the Null lists were
    // passed over silently. The size is asserted first so that the loop below cannot pass on an
    // empty transcript.
    ASSERT_EQ(dialogs().transcript().size(), 2);
    for (const QJsonObject &shown : dialogs().transcript()) {
        EXPECT_EQ(shown.value(QStringLiteral("module")).toString(), QStringLiteral("Module1"));
        EXPECT_EQ(shown.value(QStringLiteral("procedure")).toString(),
                  QStringLiteral("convertFndDetails"));
    }
}

TEST_P(StartupRepairsTest, FndDetailsConversionWithoutOldTableReportsAndAnswersFalse)
{
    // The query's failure is the SQL layer's dialog; leaving it ends the
    // conversion without success.
    script({QStringLiteral("error: 2")});
    // tbFundNeu is not created in this test, so reading it is the step that fails, before anything
    // could be inserted.
    EXPECT_FALSE(Module1::convertFndDetails());
    EXPECT_EQ(count(QStringLiteral("tbFundDetails")), 0);
}

TEST_P(StartupRepairsTest, StaffConversionReadsTheDayByNameWhateverTheColumnOrder)
{
    // An old diary table whose id is not its first column.
    execRaw(QStringLiteral("DROP TABLE tbTagebuch"));
    // The staff list comes first and the id last. A conversion that took field 0 for the day would
    // read '3;8' there instead of 1.
    execRaw(QStringLiteral("CREATE TABLE tbTagebuch (TagebuchMitarbeiter VARCHAR(255), "
                           "TagebuchAsg INTEGER, TagebuchID INTEGER PRIMARY KEY)"));
    const struct
    {
        int day;
        // Null and the empty text, days 3 and 4, both mean no staff and give no row and no dialog.
        // Day 5 covers a single number without a separator.
        const char *list; // nullptr = Null
    } days[] = {{1, "3;8"}, {2, "3;;8"}, {3, nullptr}, {4, ""}, {5, "7"}};
    for (const auto &d : days) {
        // The quotes belong to the inserted value and not to the template, so that Null is sent as
        // the bare keyword and not as the text 'NULL'.
        execRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchMitarbeiter, TagebuchAsg, "
                               "TagebuchID) VALUES (%1, 900, %2)")
                    .arg(d.list ? QStringLiteral("'%1'").arg(QLatin1String(d.list))
                                : QStringLiteral("NULL"))
                    .arg(d.day));
    }
    // The empty middle element of day 2 is no whole number.
    script({QStringLiteral("error: 1")});

    EXPECT_TRUE(Module1::convertTagebuchMA());

    // Day 2 keeps both 3 and 8: the failing element between them costs only itself, not the rest
    // of its list.
    EXPECT_EQ(rows(QStringLiteral("SELECT TagebuchID, MAID FROM tbTagebuchMAZuordnung "
                                  "ORDER BY TagebuchID, MAID")),
              QStringList({QStringLiteral("1|3"), QStringLiteral("1|8"), QStringLiteral("2|3"),
                           QStringLiteral("2|8"), QStringLiteral("5|7")}));
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().first().value(QStringLiteral("procedure")).toString(),
              QStringLiteral("convertTagebuchMA"));
}

TEST_P(StartupRepairsTest, StaffConversionLeftInTheErrorDialogAnswersFalse)
{
    // The failing element stands in the middle on purpose: 3 is inserted before it, while 8 from
    // the same list and 5 from day 2 would follow. The expected single row relies on day 1 being
    // converted before day 2.
    execRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchMitarbeiter) "
                           "VALUES (1, '3;x;8')"));
    execRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchMitarbeiter) "
                           "VALUES (2, '5')"));
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Module1::convertTagebuchMA());
    // What was inserted before the failure stays; nothing after it is sent.
    EXPECT_EQ(rows(QStringLiteral("SELECT TagebuchID, MAID FROM tbTagebuchMAZuordnung")),
              QStringList({QStringLiteral("1|3")}));
}

TEST_P(StartupRepairsTest, EditorRepairGivesEveryExcavationAnEditorAndOneRelease)
{
    // Both 0 and Null count as having no editor, so 5 and 6 go to user 1, while 7 and 8 keep user
    // 4. The editor is held as SQL text so that NULL can be inserted unquoted.
    const struct
    {
        int asg;
        const char *editor;
    } excavations[] = {{5, "0"}, {6, "NULL"}, {7, "4"}, {8, "4"}};
    for (const auto &e : excavations) {
        execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenId) VALUES (%1, 'G', %2)")
                    .arg(e.asg)
                    .arg(QLatin1String(e.editor)));
    }
    // Excavation 8 is released already; the right number 5 of user 1 shares
    // its number with excavation 5 but is no release.
    execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue, mGUID) "
                           "VALUES (4, 8, -10, '{00000000-0000-0000-0000-000000000008}')"));
    // Counts all rights, not just releases. Excavations 5, 6 and 7 each gain one release and 8 has
    // its own, hence plus 3 after the first run and still plus 3 after the second.
    const qint64 rightsBefore = count(QStringLiteral("tbUserRights"));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Module1::fixAsgAenIdRights();
        EXPECT_EQ(rows(QStringLiteral("SELECT AsgID, AsgAenId FROM tbAusgrab WHERE AsgID >= 5 "
                                      "ORDER BY AsgID")),
                  QStringList({QStringLiteral("5|1"), QStringLiteral("6|1"),
                               QStringLiteral("7|4"), QStringLiteral("8|4")}));
        // A release is a rights row with RightValue -10 whose UserRight is the excavation's number
        // and whose UserID is its editor. There is no filter on the excavation, so a release too
        // many for any other one would show up as well.
        EXPECT_EQ(rows(QStringLiteral("SELECT UserID, UserRight FROM tbUserRights WHERE "
                                      "RightValue = -10 ORDER BY UserRight")),
                  QStringList({QStringLiteral("1|5"), QStringLiteral("1|6"),
                               QStringLiteral("4|7"), QStringLiteral("4|8")}));
        EXPECT_EQ(count(QStringLiteral("tbUserRights")), rightsBefore + 3);
    }
}

TEST_P(StartupRepairsTest, SortKeyRepairActsOnTheOracleKindOnly)
{
    const QStringList tables = {
        QStringLiteral("tbBefund"),  QStringLiteral("tbBfnKomplex"), QStringLiteral("tbBauphase"),
        QStringLiteral("tbFundGrp"), QStringLiteral("tbEFund"),      QStringLiteral("tbQuelle"),
        QStringLiteral("tbSchnitt"), QStringLiteral("tbFlaeche"),    QStringLiteral("tbFotobuch")};
    for (const QString &t : tables) {
        execRaw(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (Sort1) VALUES (7)"));
        // Has no condition on purpose: rows the table already held lose their key too, so every
        // row of the nine tables starts out Null.
        execRaw(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET Sort2 = NULL"));
    }
    auto nullKeys = [&] {
        qint64 n = 0;
        for (const QString &t : tables)
            n += scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + t +
                           QStringLiteral(" WHERE Sort2 IS NULL"))
                     .toLongLong();
        return n;
    };
    const qint64 before = nullKeys();
    // At least one Null key per table, nine in all; otherwise the comparisons below could hold
    // without the repair having had anything to do.
    ASSERT_GE(before, tables.size());

    // Under the connection's own kind the repair must leave the Null keys alone, so the count
    // stays as it was.
    Module1::fillOracleSort2();
    EXPECT_EQ(nullKeys(), before) << "the file database and PostgreSQL keep empty texts";

    // The statements of the Oracle kind, run on this connection.
    Module1::setDbKind(1);
    Module1::fillOracleSort2();
    Module1::setDbKind(kind());
    // Has to be checked before the comparison with ' ' below: in SQL, Null <> ' ' is not true, so
    // a key left Null would not be counted there.
    EXPECT_EQ(nullKeys(), 0);
    for (const QString &t : tables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + t +
                            QStringLiteral(" WHERE Sort2 <> ' '"))
                      .toLongLong(),
                  0);
    }
}

TEST_P(StartupRepairsTest, MaterialClassesAreAddedOnceAndExistingTextsKept)
{
    // Type 110 is left out of the deletion and gets a text of its own instead, which makes it the
    // one class that must survive unchanged while the others are inserted again.
    execRaw(QStringLiteral("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID IN (100, 120, 130, 140, "
                           "150, 700)"));
    execRaw(QStringLiteral("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Glas (alt)' WHERE "
                           "AuswahlTypID = 110"));
    // Type 34 is the opposite case to 110: its text 'Material' is not kept but becomes
    // 'Fundmaterial'.
    execRaw(QStringLiteral("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Material' WHERE "
                           "AuswahlTypID = 34"));
    // Sorted by number, 700 comes last, so the expectation with the restoration category is the
    // class list with one entry appended.
    const QString query = QStringLiteral(
        "SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID IN (34, 100, "
        "110, 120, 130, 140, 150, 700) ORDER BY AuswahlTypID");
    const QStringList classes = {
        QStringLiteral("34|Fundmaterial"), QStringLiteral("100|Keramik"),
        QStringLiteral("110|Glas (alt)"),  QStringLiteral("120|Metall"),
        QStringLiteral("130|Organisch"),   QStringLiteral("140|Stein"),
        QStringLiteral("150|Sonstiges")};

    // Without the restoration table no restoration category.
    Module1::setHasRest(false);
    Module1::insertMaterialClasses();
    EXPECT_EQ(rows(query), classes);

    Module1::setHasRest(true);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Module1::insertMaterialClasses();
        EXPECT_EQ(rows(query), classes + QStringList{QStringLiteral("700|Bearbeitungsschritte")});
    }
}

TEST_P(StartupRepairsTest, FindFormBecomesAPropertyRowOnceWithItsMainEntry)
{
    addLookupEntries();
    // Form 12 has parent 3 and gives 1|3|12|3. Form 20 is top-level and becomes its own main
    // entry, 2|20|20|3, where convertFndDetails() reports an error. Form 0 means none, and 999 is
    // in no lookup row; neither gives a property row.
    const struct
    {
        int fnd;
        int form;
    } finds[] = {{1, 12}, {2, 20}, {3, 0}, {4, 15}, {5, 999}};
    for (const auto &f : finds) {
        execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndForm) VALUES (%1, '%1', %2)")
                    .arg(f.fnd)
                    .arg(f.form));
    }
    // Find 4 has its form among its properties already (in another category).
    execRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                           "FndDetailAuswahlID, FndDetailsKat) VALUES (4, 4, 15, 1)"));

    // Find 4 keeps its one row in category 1: a form already among the find's properties is not
    // added again, whatever category it stands in.
    const QStringList expected = {QStringLiteral("1|3|12|3"), QStringLiteral("2|20|20|3"),
                                  QStringLiteral("4|4|15|1")};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Module1::convertFndFormToDetails();
        EXPECT_EQ(rows(QStringLiteral("SELECT FndDetailFndID, FndDetailAuswahlHauptID, "
                                      "FndDetailAuswahlID, FndDetailsKat FROM tbFundDetails "
                                      "ORDER BY FndDetailFndID")),
                  expected);
    }
}

TEST_P(StartupRepairsTest, SourcePathsGetTheirClosingSeparatorComparedExactly)
{
    // The drive and the path together decide the ending: a web address as drive, in either letter
    // case, leaves the path alone, backslash paths get a backslash, and the other texts get a
    // slash. Empty and Null paths stay as they are. Rows that already end in their separator must
    // not get a second one.
    const struct
    {
        const char *drive; // nullptr = Null
        const char *path;  // nullptr = Null
        const char *after; // nullptr = Null
    } cases[] = {
        {"", "/daten/Grabung 2010", "/daten/Grabung 2010/"},
        {"", "/daten/Grabung 2010/", "/daten/Grabung 2010/"},
        {nullptr, "/daten/Fund_1", "/daten/Fund_1/"},
        // "_" and "%" would match these as patterns.
        {"", "/daten/FundX1", "/daten/FundX1/"},
        {"", "/daten/100%", "/daten/100%/"},
        {"", "/daten/100% fertig", "/daten/100% fertig/"},
        // Letter case counts on this system.
        {"", "/daten/fund_1", "/daten/fund_1/"},
        {"http://archiv.example", "bilder", "bilder"},
        {"HTTPS://archiv.example", "bilder2", "bilder2"},
        {"C:", "\\Grabung\\Alt", "\\Grabung\\Alt\\"},
        {"C:", "\\Grabung\\Neu\\", "\\Grabung\\Neu\\"},
        {"", "O'Brien", "O'Brien/"},
        {"", "", ""},
        {"", nullptr, nullptr},
    };
    // Turns a C string into an SQL literal: an apostrophe is doubled, so O'Brien becomes
    // 'O''Brien', and nullptr becomes the bare NULL.
    auto lit = [](const char *s) {
        return s ? QStringLiteral("'") + QString::fromUtf8(s).replace(QLatin1Char('\''),
                                                                      QStringLiteral("''")) +
                       QLatin1Char('\'')
                 : QStringLiteral("NULL");
    };
    int id = 0;
    for (const auto &c : cases) {
        // The number is filled in first and the two texts in one call, so a percent sign within a
        // text is never taken for a place marker. Numbers run from 1 in the order of the cases,
        // which lets the result sorted by QuelleID be matched by index.
        execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad) VALUES "
                               "(%1, 'Q', %2, %3)")
                    .arg(++id)
                    .arg(lit(c.drive), lit(c.path)));
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Module1::fixQuellPfad();
        const QStringList paths = rows(QStringLiteral("SELECT Pfad FROM tbQuelle ORDER BY QuelleID"));
        // Guards the indexed access below; a differing row count stops the test here instead of
        // reading past the list.
        ASSERT_EQ(paths.size(), id);
        for (int i = 0; i < id; ++i) {
            SCOPED_TRACE(cases[i].path ? cases[i].path : "NULL");
            EXPECT_EQ(paths.at(i), cases[i].after ? QString::fromUtf8(cases[i].after)
                                                  : QStringLiteral("NULL"));
        }
    }
}

TEST_P(StartupRepairsTest, OlderFormIsBroughtBackByTheStartupRepairs)
{
    addLookupEntries();
    execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenId, AsgJahrVon, "
                           "AsgJahrBis) VALUES (5, 'G', 1, 1890, 1895), (6, 'H', 4, NULL, 2001)"));
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndForm, FndJahrVon, FndJahrBis) "
                           "VALUES (1, '1', 12, 1910, 1920), (2, '2', 20, 0, 0)"));
    // The first two paths lose their closing separator when the database is set back. The mixed
    // path and the one on a web drive keep theirs; for the latter the repair would not put it
    // back, as it leaves such paths untouched.
    execRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad) VALUES "
                           "(1, 'Q', '', '/daten/Grabung_1/'), (2, 'Q', 'C:', '\\Alt\\'), "
                           "(3, 'Q', '', 'gemischt\\a/'), (4, 'Q', 'http://x', 'bilder/')"));
    execRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID) VALUES (1)"));
    // Inserted as 8 before 3, while the staff list expected further down is '3;8', so the list
    // must come out in numeric order and not in insertion order.
    execRaw(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (1, 8), "
                           "(1, 3)"));
    Module1::checkRest();
    auto repairs = [] {
        Module1::fixAsgAenIdRights();
        Module1::fillOracleSort2();
        // Just the file database has narrow year columns to widen; on PostgreSQL they read as Long
        // even in the older form.
        if (Module1::dbKind() == 0)
            Module1::widenYearColumns();
        Module1::insertMaterialClasses();
        Module1::convertFndFormToDetails();
        Module1::fixQuellPfad();
    };
    // Flattens everything the repairs touch into one list. The four column types come first, and
    // the checks with mid(0, 4) rely on that place; the rows follow, each as one whole string.
    auto state = [&] {
        // The column types change between two calls, and types kept in the catalog cache would
        // hide that.
        conn().clearCatalogCache();
        QStringList s;
        for (const char *c : {"FndJahrVon", "FndJahrBis"})
            s << mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbEFund"), QLatin1String(c));
        for (const char *c : {"AsgJahrVon", "AsgJahrBis"})
            s << mDBHelper::getfieldTypOfTableColumn(QStringLiteral("tbAusgrab"), QLatin1String(c));
        s << rows(QStringLiteral("SELECT AsgID, AsgAenId, AsgJahrVon, AsgJahrBis FROM tbAusgrab "
                                 "WHERE AsgID > 0 ORDER BY AsgID"))
          << rows(QStringLiteral("SELECT FndID, FndJahrVon, FndJahrBis FROM tbEFund ORDER BY FndID"))
          << rows(QStringLiteral("SELECT UserID, UserRight FROM tbUserRights WHERE RightValue = "
                                 "-10 ORDER BY UserRight"))
          << rows(QStringLiteral("SELECT AuswahlTypID, AuswahlTypText FROM tbAuswahlTyp WHERE "
                                 "AuswahlTypID IN (34, 100, 110, 120, 130, 140, 150, 700) ORDER "
                                 "BY AuswahlTypID"))
          << rows(QStringLiteral("SELECT FndDetailFndID, FndDetailAuswahlHauptID, "
                                 "FndDetailAuswahlID, FndDetailsKat FROM tbFundDetails ORDER BY "
                                 "FndDetailFndID"))
          << rows(QStringLiteral("SELECT Pfad FROM tbQuelle ORDER BY QuelleID"));
        return s;
    };
    // Which indexes there are; the order a database lists them in is not
    // part of it.
    auto indexes = [&] {
        QStringList names = mDBHelper::tableIndexNames(conn(), QStringLiteral("tbEFund")) +
                            mDBHelper::tableIndexNames(conn(), QStringLiteral("tbAusgrab"));
        names.sort(Qt::CaseInsensitive);
        return names;
    };
    // This first run brings the seeded rows into their repaired form, which is the reference for
    // everything below.
    repairs();
    const QStringList current = state();
    const QStringList currentIndexes = indexes();
    // Makes sure there are indexes to lose; two empty lists would compare equal later on.
    ASSERT_GE(currentIndexes.size(), 3);
    ASSERT_EQ(current.mid(0, 4), QStringList(4, QStringLiteral("Long")));

    OldSchema::revertRepairElements(conn());
    const QStringList old = state();
    const QString yearType = isPostgres() ? QStringLiteral("Long") : QStringLiteral("Short");
    // These checks on the older form prove that the setback really took something away, so that
    // the final comparison is not passed by repairs that do nothing.
    EXPECT_EQ(old.mid(0, 4), QStringList(4, yearType));
    EXPECT_TRUE(old.contains(QStringLiteral("5|0|1890|1895")));
    EXPECT_TRUE(old.contains(QStringLiteral("1|1910|1920")));
    // contains() compares whole entries, so "1|5" finds the release row of user 1 and not a longer
    // row that merely holds these characters.
    EXPECT_FALSE(old.contains(QStringLiteral("1|5")));
    EXPECT_FALSE(old.contains(QStringLiteral("4|6")));
    EXPECT_TRUE(old.contains(QStringLiteral("34|Material")));
    EXPECT_FALSE(old.contains(QStringLiteral("100|Keramik")));
    EXPECT_FALSE(old.contains(QStringLiteral("1|3|12|3")));
    EXPECT_TRUE(old.contains(QStringLiteral("/daten/Grabung_1")));
    EXPECT_TRUE(old.contains(QStringLiteral("\\Alt")));
    EXPECT_TRUE(old.contains(QStringLiteral("gemischt\\a/")));
    EXPECT_TRUE(old.contains(QStringLiteral("bilder/")));
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT TagebuchMitarbeiter FROM tbTagebuch WHERE "
                                       "TagebuchID = 1"))
                  .toString(),
              QStringLiteral("3;8"));
    // The narrowed tables keep their keys and indexes.
    EXPECT_EQ(indexes(), currentIndexes);
    const QStringList key = conn().primaryKey(QStringLiteral("tbEFund"));
    ASSERT_EQ(key.size(), 1);
    // PostgreSQL folds unquoted names to lower case, so the key's name is compared without regard
    // to case.
    EXPECT_EQ(key.first().compare(QStringLiteral("FndID"), Qt::CaseInsensitive), 0);

    // Run 1 must restore the reference from the older form, and run 2 must leave it alone; both
    // are held against the same lists.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        repairs();
        EXPECT_EQ(state(), current);
        EXPECT_EQ(indexes(), currentIndexes);
    }
}

TEST(MaterialNames, HoldTheSixClassesInClassOrder)
{
    // Starts from a foreign entry to show that the list is replaced: appending would leave seven
    // names with "alt" in front. The order matches the lookup types 100 to 150 in the material
    // class test, from Keramik to Sonstiges.
    Module1::materialNames = {QStringLiteral("alt")};
    Module1::initMaterialNames();
    EXPECT_EQ(Module1::materialNames,
              QStringList({QStringLiteral("Keramik"), QStringLiteral("Glas"),
                           QStringLiteral("Metall"), QStringLiteral("Organisch"),
                           QStringLiteral("Stein"), QStringLiteral("Sonstiges")}));
}

// TEST_P bodies run only once a suite is given its parameters; this line supplies the database
// backends.
SEDIMO_DB_BACKENDS(StartupRepairsTest);

} // namespace
