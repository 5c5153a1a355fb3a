/*
 * Tests both halves of the delete protocol in tbStratDelProt: the mDBHelper writers that record
 * deleted rows, and mDBHelper::delAdmin, which replays those records as deletions on the local
 * database. The first fixture pins down when a protocol row is written and what it holds. The
 * second fills the tables from a list of cases, runs the replay and compares snapshots of the
 * listed tables before and after, so a row lost by mistake shows up as well as one left behind.
 * Extended mode, protocol kind, current user and the assignment table switch are global state:
 * tests set them before calling mDBHelper, and TearDown resets them.
 */
#include "testsupport/TestDb.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <ostream>

namespace {

// A GUID as the databases fill them, numbered for the fixture.
QString guid(int n)
{
    // Pads the number with zeros to 12 decimal digits, so guid(5) ends in "-000000000005}". The
    // fixed part contains upper-case hex letters, which gives the replay case with a lower-cased
    // GUID a real difference in case to overcome.
    return QStringLiteral("{6F9619FF-8B86-4011-B42D-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Holds the user, the right and the read-back helpers that the writer tests need; the replay
// fixture below builds on it.
class DeleteProtocol : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this check the
        // insert below would still run when the test has been skipped.
        if (IsSkipped())
            return;
        // User 7 starts with neither administrator rights nor right 27. Tests that need the right
        // call grant27(7) themselves.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (7, 'Ute', 0)"));
    }
    void TearDown() override
    {
        // These settings outlive the fixture object, so they are reset here, or the next test
        // would inherit them. Kind 2 is the same value that the first test uses for the program's
        // default.
        Module1::setIsExtendedMode(false);
        Module1::setHasMAZuordnungN(false);
        mDBHelper::setDeleteProtocolKind(2);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // The value matters as well as the row: the default 1 grants the right, while a row with value
    // 0 exists but must not let the user write the protocol.
    void grant27(int user, int value = 1)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, 27, %2)")
                    .arg(user)
                    .arg(value));
    }
    long long count(const QString &sql) { return scalarRaw(sql).toLongLong(); }

    // Every protocol row as "ProtTable|BFN1ID|BFN2ID|mGUID|BFN1NAME|BFN2NAME|BEZUGID|BEZUGNAME",
    // Null written as "<Null>".
    QStringList protocolRows()
    {
        QStringList out;
        // Sorting by the two ids makes the result independent of the order of insertion, so tests
        // can compare it with a fixed list.
        Recordset rs = Navigation::executeSQL(
            u("SELECT ProtTable, BFN1ID, BFN2ID, mGUID, BFN1NAME, BFN2NAME, BEZUGID, BEZUGNAME, "
              "LastChange FROM tbStratDelProt ORDER BY BFN1ID, BFN2ID"));
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList fields;
            // Stops before LastChange, the ninth column. Its value differs from run to run, so it
            // is only checked for not being Null and stays out of the compared text.
            for (int i = 0; i < 8; ++i)
                fields << (rs.field(i).isNull() ? u("<Null>") : rs.field(i).toString());
            EXPECT_FALSE(rs.field(8).isNull()) << "LastChange gets its default";
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Runs a table of settings against both writers. Extended mode, the matching kind and a permitted
// user are all required; each refused case breaks one of these conditions while the others hold.
TEST_P(DeleteProtocol, IsWrittenOnlyOnItsKindInTheExtendedModeByRight27OrTheAdministrator)
{
    grant27(7);
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (8, 'Kai', 0)"));
    // User 8 has a row for right 27, but with value 0. This tells a check of the value from a
    // check that merely finds the row.
    grant27(8, 0);
    struct Case
    {
        const char *what;
        bool extended;
        int protocolKind; // -1: the program's default
        int user;
        bool written;
    } cases[] = {
        {"extended mode off, administrator", false, kind(), 1, false},
        {"another kind (the Oracle server)", true, 1, 1, false},
        {"no right 27", true, kind(), 0, false},
        {"right 27 with another value", true, kind(), 8, false},
        {"right 27", true, kind(), 7, true},
        {"administrator without right 27", true, kind(), 1, true},
        // By default the protocol is kept on the server only.
        {"default kind, administrator", true, -1, 1, isPostgres()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, since the count below covers the whole table.
        execRaw(u("DELETE FROM tbStratDelProt"));
        Module1::setIsExtendedMode(c.extended);
        // -1 stands for the default and becomes 2 here. With that kind, rows are expected on the
        // PostgreSQL backend only.
        mDBHelper::setDeleteProtocolKind(c.protocolKind < 0 ? 2 : c.protocolKind);
        Navigation::setAktUserID(c.user);
        // Both writers must obey the same conditions, so a permitted case yields exactly two rows
        // and a refused one none. Features 5 and 6 do not exist here, which does not stop the
        // second writer.
        mDBHelper::writeDeleteProtocol(u("tbBefund"), 5, 0, guid(5), u("12"), u("-"), 0);
        mDBHelper::writeStratDeleteProtocol(5, 6, 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), c.written ? 2 : 0);
    }
}

TEST_P(DeleteProtocol, WritesTheArgumentsWithApostrophesUnchangedAndLeavesAnEmptyGuidOut)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    Navigation::setAktUserID(1);
    // The two apostrophes in a row are plain C++ text and not SQL escaping. They must come back as
    // two, so a writer that skips escaping or undoes it twice fails here.
    mDBHelper::writeDeleteProtocol(u("tbQuelle"), 12, 0, guid(12), u("Brief an O'Neill, Ä''ß"),
                                   u("-"), 0);
    // A null QString as GUID has to arrive as Null in mGUID and not as an empty text. The lone
    // apostrophe checks the second name as well, and 392 lands in BEZUGID.
    mDBHelper::writeDeleteProtocol(u("tbQuellenbezug"), 13, 40, QString(), u("-"), u("'"), 392);
    EXPECT_EQ(protocolRows(),
              (QStringList{u("tbQuelle|12|0|") + guid(12) + u("|Brief an O'Neill, Ä''ß|-|0|<Null>"),
                           u("tbQuellenbezug|13|40|<Null>|-|'|392|<Null>")}));
}

TEST_P(DeleteProtocol, AStratRowCarriesBothFeatureNumbersAndTheRelationText)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    Navigation::setAktUserID(1);
    // The doubled apostrophe is SQL escaping this time: the stored number is 12'a. The writer must
    // look it up and escape it again to put it into the protocol row.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (31, '12''a'), (32, '13')"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) "
              "VALUES (900, 'schneidet ''alt''', 1)"));
    // The caller passes ids only; the two feature numbers and the relation text come from tbBefund
    // and tbAuswahl. In the second call nothing can be found for 33, 34 and 901, and the ids are
    // still recorded, with the names empty rather than Null.
    mDBHelper::writeStratDeleteProtocol(31, 32, 900);
    // A relation whose features and kind are gone: empty texts.
    mDBHelper::writeStratDeleteProtocol(33, 34, 901);
    EXPECT_EQ(protocolRows(), (QStringList{u("tbStrat|31|32|<Null>|12'a|13|900|schneidet 'alt'"),
                                           u("tbStrat|33|34|<Null>|||901|")}));
}

// ---------------------------------------------------------------------------
// The replay.

// The tables the replay touches, with the columns that tell their rows apart.
const QMap<QString, QString> &replayTables()
{
    // Each column string serves both as the SELECT list in dump and as the INSERT list in insert,
    // so its order fixes the meaning of the positions in Row::values. Reordering columns here
    // without changing the cases would put ids into the wrong columns. tbMitarbeiterZuordnungN
    // lists mGUID because two of its fixture rows share MAID 2120 and AsgID 5 and differ only
    // there.
    static const QMap<QString, QString> tables{
        {u("tbFundGrp"), u("FndGrpID, mGUID")},
        {u("tbEFund"), u("FndID, mGUID")},
        {u("tbBefund"), u("BfnID, mGUID")},
        {u("tbBefAngabe"), u("BfnAngabeID, BfnID, mGUID")},
        {u("tbSchnitt"), u("SchnittID, mGUID")},
        {u("tbFlaeche"), u("FlaecheID, mGUID")},
        {u("tbBfnKomplex"), u("BfnKomplexID, mGUID")},
        {u("tbBauphase"), u("BauPhaseID, mGUID")},
        {u("tbMitarbeiter"), u("MitarbeiterID, mGUID")},
        {u("tbTagebuch"), u("TagebuchID, mGUID")},
        {u("tbQuelle"), u("QuelleID, mGUID")},
        {u("tbFotobuch"), u("FotobuchID, mGUID")},
        {u("tbFndZettelMengen"), u("FundGrpID, FundZettelKatNr")},
        {u("tbArchiv"), u("FndID, FndArt")},
        {u("tbQuellenbezug"), u("QuellenID, BezugID, QuellenBezugKategorie")},
        {u("tbFundDetails"), u("FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID")},
        {u("tbFundRestDetails"), u("FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID")},
        {u("tbFndMasse"), u("FndMasseFndID, MasseBezeichnungID")},
        {u("tbFndZuordnung"), u("FndZuFndID1, FndZuFndID2")},
        {u("tbSchnittZuordnung"), u("BfnID, SchnittID")},
        {u("tbSchnittKomplexZO"), u("SchnittID, KomplexID")},
        {u("tbFlaechenZuordnung"), u("BfnID, FlaecheID")},
        {u("tbBfnKomplexZuordnung"), u("BfnID, BfnKomplexID")},
        {u("tbBfnBauBezug"), u("BfnID, BauPhaseID")},
        {u("tbMitarbeiterZuordnung"), u("MAID, AsgID")},
        {u("tbMitarbeiterZuordnungN"), u("MAID, AsgID, mGUID")},
        {u("tbTagebuchMAZuordnung"), u("MAID, TagebuchID")},
        {u("tbStrat"), u("StratBfnID, StratBezugBfnID, StratAuswahlID")},
    };
    return tables;
}

// A fixture row: its table and the values of the table's columns above, as
// SQL literals ("NULL" for Null).
// A row may need further columns that the comparison leaves out.
struct Row
{
    QString table;
    QStringList values;
    // Comma-separated column names, matched by position with extraValues. They are inserted but do
    // not appear in rowKey or dump.
    QString extraColumns;
    QStringList extraValues;
};

// The number of values must equal the number of columns replayTables lists for the table. For
// example, row("tbStrat", {n(300), n(301), n(9)}) sets StratBfnID 300, StratBezugBfnID 301 and
// StratAuswahlID 9.
Row row(const char *table, std::initializer_list<QString> values, const QString &extraColumns = {},
        const QStringList &extraValues = {})
{
    return Row{u(table), QStringList(values), extraColumns, extraValues};
}

QString n(int v)
{
    return QString::number(v);
}

// Adds the outer quotes only and does not double apostrophes inside, so text containing one must
// be passed already escaped. An empty text gives '', which is a different value from NULL.
QString q(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString g(int v)
{
    return q(guid(v));
}

// How a row reads back: "table: value|value", Null as "<Null>".
QString rowKey(const Row &r)
{
    // Turns the SQL literals back into the text the database returns, so that the key equals the
    // one dump builds. 'a''b' becomes a'b, '' becomes an empty text and NULL becomes <Null>. Row
    // 410 of tbSchnitt with an empty mGUID therefore reads "tbSchnitt: 410|", while row 411 reads
    // "tbSchnitt: 411|<Null>", and the two cannot be confused.
    QStringList values;
    for (QString v : r.values) {
        if (v == QLatin1String("NULL"))
            v = u("<Null>");
        else if (v.startsWith(QLatin1Char('\'')))
            v = v.mid(1, v.size() - 2).replace(u("''"), u("'"));
        values << v;
    }
    return r.table + u(": ") + values.join(QLatin1Char('|'));
}

// The key columns of one tbStratDelProt row. Because the members hold literals, an id can also be
// NULL, which the test of a record row without id uses. In the braces of the cases the order is
// table, first id, second id, relation id, mGUID.
struct ProtocolRow
{
    const char *table;
    QString bfn1, bfn2, bezug, mGUID; // SQL literals
};

// One protocol row with its expected effect. Both row lists are inserted before the replay;
// deleted must equal the difference between the snapshots, so an unlisted loss in another table or
// case also fails.
struct ReplayCase
{
    const char *what;
    ProtocolRow protocol;
    std::vector<Row> deleted; // exactly these rows go
    std::vector<Row> kept;    // rows that look alike but stay
    // Passed to Module1::setHasMAZuordnungN and decides which assignment table loses the rows of a
    // deleted staff member: tbMitarbeiterZuordnung when false, tbMitarbeiterZuordnungN when true.
    // The other table's row must stay.
    bool maZuordnungN = false;
};

// The rows of all cases lie in the database together, so a new case needs ids that no other case
// would delete or insert again. The kept rows are near misses: the same ids swapped, another
// category, or another mGUID. Source links show the pattern: deleting find group 100 removes link
// (1, 100, 392) but keeps (1, 100, 395), because the category says what kind of record BezugID
// means.
std::vector<ReplayCase> replayCases()
{
    const QString null = u("NULL");
    // A record row takes its dependent rows along only if id and mGUID both match: feature 310
    // with a different mGUID keeps its detail entry and relation. Link rows are matched by their
    // ids, in column order except for find properties and restoration steps, where the second id
    // is FndDetailAuswahlID: 2010 and 11 delete (2010, 10, 11) and keep (2010, 10, 12). Order
    // matters for tbSchnitt 411, which has to survive the case without mGUID so that the next one
    // can aim at it with an empty mGUID.
    return {
        {"a find group with its slip quantities, archive row and source links",
         {"tbFundGrp", n(100), n(0), n(0), g(100)},
         {row("tbFundGrp", {n(100), g(100)}), row("tbFndZettelMengen", {n(100), n(1)}),
          row("tbFndZettelMengen", {n(100), n(2)}), row("tbArchiv", {n(100), n(1)}),
          row("tbQuellenbezug", {n(1), n(100), n(392)})},
         {row("tbArchiv", {n(100), n(2)}), row("tbQuellenbezug", {n(1), n(100), n(395)})}},
        {"a single find with its archive row, source link, details, measures and relations",
         {"tbEFund", n(200), n(0), n(0), g(200)},
         {row("tbEFund", {n(200), g(200)}), row("tbArchiv", {n(200), n(2)}),
          row("tbQuellenbezug", {n(1), n(200), n(395)}),
          row("tbFundDetails", {n(200), n(10), n(11)}), row("tbFndMasse", {n(200), n(501)}),
          row("tbFundRestDetails", {n(200), n(10), n(12)}), row("tbFndZuordnung", {n(200), n(201)}),
          row("tbFndZuordnung", {n(202), n(200)})},
         {row("tbArchiv", {n(200), n(1)}), row("tbQuellenbezug", {n(1), n(200), n(392)}),
          row("tbFndZuordnung", {n(201), n(202)})}},
        {"a feature with its links, detail entries and relations",
         {"tbBefund", n(300), n(0), n(0), g(300)},
         {row("tbBefund", {n(300), g(300)}), row("tbQuellenbezug", {n(1), n(300), n(391)}),
          row("tbBfnBauBezug", {n(300), n(701)}), row("tbSchnittZuordnung", {n(300), n(401)}),
          row("tbFlaechenZuordnung", {n(300), n(501)}),
          row("tbBfnKomplexZuordnung", {n(300), n(601)}),
          row("tbBefAngabe", {n(3001), n(300), g(3001)}), row("tbStrat", {n(300), n(301), n(9)}),
          row("tbStrat", {n(302), n(300), n(9)})},
         {row("tbQuellenbezug", {n(1), n(300), n(394)}), row("tbStrat", {n(301), n(302), n(9)})}},
        {"a feature whose local row has another mGUID keeps it and its dependent rows",
         {"tbBefund", n(310), n(0), n(0), g(9310)},
         {},
         {row("tbBefund", {n(310), g(310)}), row("tbBefAngabe", {n(3101), n(310), g(3101)}),
          row("tbStrat", {n(310), n(311), n(9)})}},
        {"a detail entry of a feature",
         {"tbBefAngabe", n(350), n(0), n(0), g(350)},
         {row("tbBefAngabe", {n(350), n(399), g(350)})},
         {}},
        {"a trench with its links",
         {"tbSchnitt", n(400), n(0), n(0), g(400)},
         {row("tbSchnitt", {n(400), g(400)}), row("tbQuellenbezug", {n(1), n(400), n(394)}),
          row("tbSchnittZuordnung", {n(399), n(400)}), row("tbSchnittKomplexZO", {n(400), n(699)})},
         {row("tbQuellenbezug", {n(1), n(400), n(396)}),
          row("tbSchnittKomplexZO", {n(699), n(400)})}},
        {"a protocol row without mGUID matches the empty mGUID only, not Null",
         {"tbSchnitt", n(410), n(0), n(0), null},
         {row("tbSchnitt", {n(410), q(QString())})},
         {row("tbSchnitt", {n(411), null}), row("tbSchnittZuordnung", {n(399), n(411)})}},
        {"a protocol row with the empty mGUID leaves the local Null mGUID alone",
         {"tbSchnitt", n(411), n(0), n(0), q(QString())},
         {},
         {}},
        {"an area or profile with its links",
         {"tbFlaeche", n(500), n(0), n(0), g(500)},
         {row("tbFlaeche", {n(500), g(500)}), row("tbQuellenbezug", {n(1), n(500), n(396)}),
          row("tbFlaechenZuordnung", {n(398), n(500)})},
         {row("tbQuellenbezug", {n(1), n(500), n(391)})}},
        {"a feature complex with its links",
         {"tbBfnKomplex", n(600), n(0), n(0), g(600)},
         {row("tbBfnKomplex", {n(600), g(600)}), row("tbQuellenbezug", {n(1), n(600), n(393)}),
          row("tbBfnKomplexZuordnung", {n(398), n(600)}),
          row("tbSchnittKomplexZO", {n(499), n(600)})},
         {row("tbSchnittKomplexZO", {n(600), n(499)})}},
        {"a building phase with its links",
         {"tbBauphase", n(700), n(0), n(0), g(700)},
         {row("tbBauphase", {n(700), g(700)}), row("tbQuellenbezug", {n(1), n(700), n(397)}),
          row("tbBfnBauBezug", {n(398), n(700)})},
         {row("tbBfnBauBezug", {n(700), n(398)})}},
        {"a staff member with the old assignment table",
         {"tbMitarbeiter", n(800), n(0), n(0), g(800)},
         {row("tbMitarbeiter", {n(800), g(800)}), row("tbMitarbeiterZuordnung", {n(800), n(5)}),
          row("tbTagebuchMAZuordnung", {n(800), n(999)})},
         {row("tbMitarbeiterZuordnungN", {n(800), n(5), g(8001)}),
          row("tbTagebuchMAZuordnung", {n(999), n(800)})}},
        {"a staff member with the dated assignment table",
         {"tbMitarbeiter", n(810), n(0), n(0), g(810)},
         {row("tbMitarbeiter", {n(810), g(810)}),
          row("tbMitarbeiterZuordnungN", {n(810), n(5), g(8101)}),
          row("tbTagebuchMAZuordnung", {n(810), n(999)})},
         {row("tbMitarbeiterZuordnung", {n(810), n(5)})},
         true},
        {"a diary day with its staff rows",
         {"tbTagebuch", n(900), n(0), n(0), g(900)},
         {row("tbTagebuch", {n(900), g(900)}), row("tbTagebuchMAZuordnung", {n(898), n(900)})},
         {row("tbTagebuchMAZuordnung", {n(900), n(898)})}},
        {"a source with its links",
         {"tbQuelle", n(1000), n(0), n(0), g(1000)},
         {row("tbQuelle", {n(1000), g(1000)}), row("tbQuellenbezug", {n(1000), n(1), n(391)}),
          row("tbQuellenbezug", {n(1000), n(2), n(395)})},
         {row("tbQuellenbezug", {n(2), n(1000), n(391)})}},
        {"a photo-log entry: table name and mGUID compared without regard to case",
         {"TBFOTOBUCH", n(1100), n(0), n(0), q(guid(1100).toLower())},
         {row("tbFotobuch", {n(1100), g(1100)})},
         {}},
        {"a stratigraphic relation",
         {"tbStrat", n(2001), n(2002), n(9), null},
         {row("tbStrat", {n(2001), n(2002), n(9)})},
         {row("tbStrat", {n(2001), n(2002), n(10)})}},
        {"its reverse relation",
         {"tbStrat", n(2002), n(2001), n(9), null},
         {row("tbStrat", {n(2002), n(2001), n(9)})},
         {}},
        {"a find property",
         {"tbFundDetails", n(2010), n(11), n(0), null},
         {row("tbFundDetails", {n(2010), n(10), n(11)})},
         // The restoration step of the same ids (next case) stays too.
         {row("tbFundDetails", {n(2010), n(10), n(12)})}},
        {"a restoration step",
         {"tbFundRestDetails", n(2010), n(11), n(0), null},
         {row("tbFundRestDetails", {n(2010), n(10), n(11)})},
         {}},
        {"a measure",
         {"tbFndMasse", n(2020), n(501), n(0), null},
         {row("tbFndMasse", {n(2020), n(501)})},
         {row("tbFndMasse", {n(2020), n(502)})}},
        {"a relation between single finds",
         {"tbFndZuordnung", n(2030), n(2031), n(0), null},
         {row("tbFndZuordnung", {n(2030), n(2031)})},
         {row("tbFndZuordnung", {n(2031), n(2030)})}},
        {"a feature in a trench",
         {"tbSchnittZuordnung", n(2040), n(2041), n(0), null},
         {row("tbSchnittZuordnung", {n(2040), n(2041)})},
         {row("tbSchnittZuordnung", {n(2040), n(2042)})}},
        {"a feature complex in a trench",
         {"tbSchnittKomplexZO", n(2050), n(2051), n(0), null},
         {row("tbSchnittKomplexZO", {n(2050), n(2051)})},
         {row("tbSchnittKomplexZO", {n(2051), n(2050)})}},
        {"a feature in an area",
         {"tbFlaechenZuordnung", n(2060), n(2061), n(0), g(2060)},
         {row("tbFlaechenZuordnung", {n(2060), n(2061)})},
         {row("tbFlaechenZuordnung", {n(2060), n(2062)})}},
        {"a feature in a feature complex",
         {"tbBfnKomplexZuordnung", n(2070), n(2071), n(0), g(2070)},
         {row("tbBfnKomplexZuordnung", {n(2070), n(2071)})},
         {row("tbBfnKomplexZuordnung", {n(2071), n(2070)})}},
        {"a feature in a building phase",
         {"tbBfnBauBezug", n(2080), n(2081), n(0), g(2080)},
         {row("tbBfnBauBezug", {n(2080), n(2081)})},
         {row("tbBfnBauBezug", {n(2080), n(2082)})}},
        {"a staff member in an excavation team",
         {"tbMitarbeiterZuordnung", n(2090), n(5), n(0), g(2090)},
         {row("tbMitarbeiterZuordnung", {n(2090), n(5)})},
         {row("tbMitarbeiterZuordnung", {n(2090), n(6)})}},
        {"a staff member on a diary day",
         {"tbTagebuchMAZuordnung", n(2100), n(2101), n(0), null},
         {row("tbTagebuchMAZuordnung", {n(2100), n(2101)})},
         {row("tbTagebuchMAZuordnung", {n(2101), n(2100)})}},
        {"a source link",
         {"tbQuellenbezug", n(2110), n(2111), n(391), g(2110)},
         {row("tbQuellenbezug", {n(2110), n(2111), n(391)})},
         {row("tbQuellenbezug", {n(2110), n(2111), n(392)})}},
        {"a dated team assignment, matched by its mGUID too",
         {"tbMitarbeiterZuordnungN", n(2120), n(5), n(0), g(2120)},
         {row("tbMitarbeiterZuordnungN", {n(2120), n(5), g(2120)})},
         {row("tbMitarbeiterZuordnungN", {n(2120), n(5), g(2121)}, u("StartDate"),
              {q(u("2024-01-01 00:00:00"))}),
          row("tbMitarbeiterZuordnungN", {n(2120), n(6), g(2122)})}},
        {"a table the protocol does not know",
         {"tbNichtDa", n(300), n(0), n(0), null},
         {},
         {row("tbBefund", {n(320), g(320)})}},
    };
}

// A set as one line, for readable failures.
std::string sorted(const QSet<QString> &rows)
{
    // The iteration order of a QSet is not defined, so the texts are sorted before joining. Equal
    // sets then give equal strings, and a failure prints the rows themselves.
    QStringList list(rows.cbegin(), rows.cend());
    list.sort();
    return list.join(QStringLiteral("; ")).toStdString();
}

// Adds snapshots of the replayed tables and helpers that fill those tables and the protocol.
class DeleteProtocolReplay : public DeleteProtocol
{
protected:
    // Every row of the replay's tables, as rowKey writes them.
    QSet<QString> dump()
    {
        // A set drops duplicates, so fixture rows must be distinct within their table; otherwise
        // the loss of one of two equal rows would go unnoticed. It also makes an ORDER BY
        // unnecessary.
        QSet<QString> out;
        for (auto it = replayTables().cbegin(); it != replayTables().cend(); ++it) {
            Recordset rs =
                Navigation::executeSQL(u("SELECT ") + it.value() + u(" FROM ") + it.key());
            for (; !rs.isEOF(); rs.moveNext()) {
                QStringList values;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << (rs.field(i).isNull() ? u("<Null>") : rs.field(i).toString());
                out.insert(it.key() + u(": ") + values.join(QLatin1Char('|')));
            }
        }
        return out;
    }

    void insert(const Row &r)
    {
        // value() returns a copy, so appending the extra columns below leaves the shared map
        // unchanged.
        QString columns = replayTables().value(r.table);
        QStringList values = r.values;
        if (!r.extraColumns.isEmpty()) {
            columns += u(", ") + r.extraColumns;
            values += r.extraValues;
        }
        execRaw(u("INSERT INTO ") + r.table + u(" (") + columns + u(") VALUES (") +
                values.join(u(", ")) + u(")"));
    }

    // The protocol rows are told apart by BFN1NAME ("case <n>").
    void insertProtocol(const ProtocolRow &p, int caseNo)
    {
        // Ids and mGUID are inserted as the literals they are, while the table name gets its
        // quotes here. LastChange is the same for all rows, which leaves BFN1NAME to decide the
        // order in protocol().
        execRaw(u("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN2ID, BEZUGID, mGUID, "
                  "BFN1NAME, BFN2NAME, LastChange) VALUES ('") +
                u(p.table) + u("', ") + p.bfn1 + u(", ") + p.bfn2 + u(", ") + p.bezug + u(", ") +
                p.mGUID + u(", 'case ") + n(caseNo) + u("', '-', '2024-03-01 10:00:00')"));
    }

    // The condition must bring its own leading blank, or be empty for the whole protocol. Names
    // sort as text, so "case 10" comes before "case 2"; tests that rely on the order use only
    // cases 1 and 2.
    Recordset protocol(const QString &condition)
    {
        return Navigation::executeSQL(u("SELECT * FROM tbStratDelProt") + condition +
                                      u(" ORDER BY LastChange, BFN1NAME"));
    }
};

TEST_P(DeleteProtocolReplay, EachRowDeletesExactlyItsOwnRowsAndASecondReplayNothing)
{
    const std::vector<ReplayCase> cases = replayCases();
    // Everything is inserted before the first replay, so each protocol row meets the rows of the
    // other cases too and could wrongly hit them.
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const Row &r : cases[i].deleted)
            insert(r);
        for (const Row &r : cases[i].kept)
            insert(r);
        insertProtocol(cases[i].protocol, int(i));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const ReplayCase &c = cases[i];
        SCOPED_TRACE(c.what);
        Module1::setHasMAZuordnungN(c.maZuordnungN);
        QSet<QString> expected;
        for (const Row &r : c.deleted)
            expected.insert(rowKey(r));
        // Makes sure the near misses are really there before the replay. Without this, a row that
        // was missing from the start would go unnoticed, since the comparison below sees only what
        // disappears.
        for (const Row &r : c.kept)
            ASSERT_TRUE(dump().contains(rowKey(r))) << rowKey(r).toStdString();

        const QSet<QString> before = dump();
        // Narrows the recordset to this case's protocol row, so that the difference between the
        // snapshots can be put down to it alone.
        Recordset rs = protocol(u(" WHERE BFN1NAME = 'case ") + n(int(i)) + u("'"));
        ASSERT_FALSE(rs.isEOF());
        mDBHelper::delAdmin(rs);
        const QSet<QString> after = dump();
        EXPECT_EQ(sorted(before - after), sorted(expected));
        // subtract changes the set it is called on, hence the temporary copy of after.
        EXPECT_TRUE(QSet<QString>(after).subtract(before).isEmpty()) << "the replay adds nothing";
    }
    // The whole protocol once more, as the next synchronisation runs it.
    Module1::setHasMAZuordnungN(false);
    const QSet<QString> before = dump();
    Recordset all = protocol(QString());
    mDBHelper::delAdmin(all);
    EXPECT_EQ(sorted(dump()), sorted(before));
    EXPECT_TRUE(all.isEOF()) << "the replay runs to the last row";
}

TEST_P(DeleteProtocolReplay, StartsAtTheCurrentRowAndTakesAnEmptyProtocolQuietly)
{
    insert(row("tbFotobuch", {n(1), g(1)}));
    insert(row("tbFotobuch", {n(2), g(2)}));
    insertProtocol({"tbFotobuch", n(1), n(0), n(0), g(1)}, 1);
    insertProtocol({"tbFotobuch", n(2), n(0), n(0), g(2)}, 2);

    // No protocol row has this id, so the recordset is at its end from the start. The replay must
    // return without deleting anything.
    Recordset none = protocol(u(" WHERE BFN1ID = 99"));
    mDBHelper::delAdmin(none);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch")), 2);

    Recordset rs = protocol(QString());
    // Steps past the row for entry 1 before handing the recordset over. If delAdmin moved back to
    // the first row, entry 1 would be deleted as well.
    rs.moveNext();
    mDBHelper::delAdmin(rs);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchID = 1")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchID = 2")), 0);
}

// A record row without its id cannot be replayed: the error dialog names the
// replay, and its answer decides whether the later rows are still replayed.
TEST_P(DeleteProtocolReplay, ARecordRowWithoutIdIsReportedAndTheAnswerDecidesWhetherTheRestRuns)
{
    // Each round plays one answer to the error dialog: "1" continues with the next protocol row,
    // "2" leaves the replay.
    for (const char *answer : {"1", "2"}) {
        SCOPED_TRACE(answer);
        execRaw(u("DELETE FROM tbStratDelProt"));
        insert(row("tbFotobuch", {n(2), g(2)}));
        insert(row("tbBefund", {n(5), g(5)}));
        // The faulty row is case 1 and is therefore read first, so the photo-log row after it
        // shows whether the replay went on. Its mGUID matches feature 5, yet the feature must
        // stay: the mGUID alone is not enough to delete.
        insertProtocol({"tbBefund", u("NULL"), n(0), n(0), g(5)}, 1);
        insertProtocol({"tbFotobuch", n(2), n(0), n(0), g(2)}, 2);
        // Has to be set up before delAdmin runs, as the answer is needed while the replay is under
        // way.
        script({u("error: ") + u(answer)});
        Recordset rs = protocol(QString());
        mDBHelper::delAdmin(rs);
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("mDBHelper"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("delAdmin"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 5")), 1);
        // Continue: the next protocol row is replayed; Leave: the replay ends.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchID = 2")),
                  answer[0] == '1' ? 0 : 1);
        // The next round inserts the same ids again. Feature 5 is left over after either answer
        // and entry 2 after "2", so both are removed here.
        execRaw(u("DELETE FROM tbFotobuch WHERE FotobuchID = 2"));
        execRaw(u("DELETE FROM tbBefund WHERE BfnID = 5"));
    }
    EXPECT_EQ(endCalls(), 0);
}

// What the writer records, the replay takes back: the round trip through the
// protocol table with a name that holds an apostrophe.
TEST_P(DeleteProtocolReplay, RowsWrittenByTheWriterReplayOnTheLocalDatabase)
{
    // The writer needs all of these settings, and user 7 is not an administrator, so the right has
    // to be granted as well. Otherwise nothing would be recorded and the replay would have nothing
    // to do.
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    Navigation::setAktUserID(7);
    grant27(7);
    insert(row("tbQuelle", {n(40), g(40)}));
    insert(row("tbQuellenbezug", {n(40), n(3), n(391)}));
    insert(row("tbStrat", {n(41), n(42), n(9)}));
    insert(row("tbStrat", {n(42), n(41), n(9)}));
    // Only the source is recorded, not its link in tbQuellenbezug; the link has to disappear as a
    // dependent row. The two directions of the stratigraphic relation are separate rows and need
    // one record each.
    mDBHelper::writeDeleteProtocol(u("tbQuelle"), 40, 0, guid(40), u("O'Neills Brief"), u("-"), 0);
    mDBHelper::writeStratDeleteProtocol(41, 42, 9);
    mDBHelper::writeStratDeleteProtocol(42, 41, 9);
    // Switched off before the replay, which must work without extended mode, unlike the writing.
    Module1::setIsExtendedMode(false);

    Recordset rs = protocol(QString());
    mDBHelper::delAdmin(rs);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenbezug")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStrat")), 0);
    // Reads the stored name back through a separate query, to show that the apostrophe arrived
    // singly and that the replay left the protocol row in place.
    EXPECT_EQ(
        scalarRaw(u("SELECT BFN1NAME FROM tbStratDelProt WHERE ProtTable = 'tbQuelle'")).toString(),
        u("O'Neills Brief"));
}

// googletest instantiates TEST_P tests per fixture class, so the derived replay fixture needs a
// line of its own.
SEDIMO_DB_BACKENDS(DeleteProtocol);
SEDIMO_DB_BACKENDS(DeleteProtocolReplay);

} // namespace
