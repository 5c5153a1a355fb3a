// The statements of a search run for every kind, run on the fixture on both
// database kinds: which link joins stand, which ids each criteria set finds
// in a count and in a listing, the museum-entry rule, and the statements the
// output, mapping and registry functions get.
#include "search/SearchStatements.h"
#include "search/tests/SearchExecFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QFile>

namespace {

using C = CriteriaSet;

// The context most tests start from: right and museum table are both there, so the rule that hides
// museum entries adds no condition. The other switches keep their defaults, and tests change them
// on their own copy.
SearchRunContext allowed()
{
    SearchRunContext c;
    c.museumRight = true;
    c.existsMusObj = true;
    return c;
}

// One expectation: a search kind, a criteria set and the ids found when counting and when listing.
// The ids are compared as joined text, so they must stand in sorted order with a comma and no
// blank. An empty text would not do for "no records", because splitting it still gives one part
// and the count would be compared with 1.
struct Row
{
    int kind;
    C criteria;
    const char *countIds;
    const char *listIds;
    // Conditions with the number of times each stands in the count statement.
    std::vector<std::pair<const char *, int>> links;
};

const char *const kBfnFnd = "tbBefund.BfnID = tbFundGrp.FndBfnNr";

std::vector<Row> rows()
{
    // Kinds 1 to 5 search features, find groups, single finds, sources and museum objects, whose
    // fixture ids start at 1, 10, 100, 200 and 300. A link with the number 0 is a check too: it
    // makes sure that a join the criteria do not need stays out, as it could drop records without
    // a partner or repeat others.
    return {
        {1, C::None, "1,2,3", "1,2,3", {{kBfnFnd, 0}, {"QBezBfn", 0}}},
        {1, C::Features, "1,3", "1,3", {{kBfnFnd, 0}}},
        {1, C::FindGroups, "1,3", "1,3", {{kBfnFnd, 1}, {"tbEFund.FndGrpNr", 0}}},
        // Single-find criteria bring tbFundGrp along: both links stand.
        {1, C::SingleFinds, "1,3", "1,3", {{kBfnFnd, 2}, {"tbEFund.FndGrpNr = tbFundGrp.FndGrpID", 2}}},
        {1, C::Sources, "1,3", "1,3", {{"QBezBfn.QuellenBezugKategorie = 391", 1}}},
        {1, C::Objects, "1,2,3", "1,2,3", {{"MusObj_FndArt", 0}}},
        {2, C::None, "10,11,12,13", "10,11,12,13", {{kBfnFnd, 0}}},
        {2, C::Features, "10,12", "10,12", {{kBfnFnd, 1}, {"tbBefund.BfnID <> 0", 1}}},
        {2, C::FindGroups, "10,12,13", "10,12,13", {{"tbBefund.BfnID <> 0", 0}}},
        {2, C::SingleFinds, "10,12,13", "10,12,13", {{"tbEFund.FndGrpNr = tbFundGrp.FndGrpID", 2}}},
        {2, C::Sources, "10", "10", {{"QBezFnd.QuellenBezugKategorie = 392", 1}}},
        {2, C::Objects, "10", "10", {{"(tbMusObj.MusObj_FndID = tbFundGrp.FndGrpID AND MusObj_FndArt = 1)", 1}}},
        {3, C::None, "100,101,102,103", "100,101,102,103", {{"tbBefund.BfnID <> 0", 0}}},
        {3, C::Features, "100,102", "100,102", {{kBfnFnd, 1}, {"tbBefund.BfnID <> 0", 1}}},
        {3, C::FindGroups, "100,102,103", "100,102,103", {{"tbEFund.FndGrpNr = tbFundGrp.FndGrpID", 1}}},
        {3, C::SingleFinds, "100,102,103", "100,102,103", {{"tbEFund.FndGrpNr = tbFundGrp.FndGrpID", 2}}},
        {3, C::Sources, "100", "100", {{"QBezEfnd.BezugID = tbEfund.FndID", 1}}},
        {3, C::Objects, "100", "100", {{"(tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2)", 1}}},
        {4, C::None, "200,201,202", "200,201,202", {{"B1.", 0}, {"B2.", 0}, {"B3.", 0}}},
        {4, C::Features, "200,201", "200,201", {{"B3.QuellenBezugKategorie = 391", 1}, {"B1.", 0}}},
        {4, C::FindGroups, "200", "200", {{"B1.QuellenBezugKategorie = 392", 1}, {"B2.", 0}}},
        // A source must be linked to the find group and to the single find.
        {4, C::SingleFinds, "200", "200", {{"B1.QuellenBezugKategorie = 392", 1}, {"B2.QuellenBezugKategorie = 395", 1}}},
        {4, C::Sources, "200,201", "200,201", {{"B1.", 0}, {"B2.", 0}, {"B3.", 0}}},
        {4, C::Objects, "200,201,202", "200,201,202", {{"MusObj_FndArt", 0}}},
        {5, C::None, "300,301,302", "300,301,302", {{"tbArchiv", 0}}},
        {5, C::Features, "300,302", "300,302", {{"tbBefund.BfnID = tbFundGrp.FndBfnNr AND (tbMusObj.MusObj_FndID = tbFundGrp.FndGrpID AND MusObj_FndArt = 1)", 1}}},
        {5, C::FindGroups, "300,302", "300,302", {{"(tbMusObj.MusObj_FndID = tbFundGrp.FndGrpID AND MusObj_FndArt = 1)", 1}}},
        {5, C::SingleFinds, "301", "301", {{"(tbMusObj.MusObj_FndID = tbEFund.FndID AND MusObj_FndArt = 2)", 1}}},
        {5, C::Sources, "300", "300", {{"QBezEfnd.QuellenBezugKategorie = 392", 1}}},
        {5, C::Objects, "300,301", "300,301", {{"tbQuellenBezug", 0}}},
        // With single-find criteria the sources must be linked to the
        // object's single find, not to its find group.
        {5, C::SourcesAndSingleFinds, "301", "301", {{"QBezEfnd.QuellenBezugKategorie = 395", 1}, {"QBezEfnd.QuellenBezugKategorie = 392", 0}}},
        {4, C::SourcesAndSingleFinds, "200", "200", {{"B2.QuellenBezugKategorie = 395", 1}}},
    };
}

// Adds nothing to its base; the separate class gives these tests a suite name and an instantiation
// of their own.
class SearchStatementsDb : public SearchExecFixture
{
};

TEST_P(SearchStatementsDb, EveryKindAndCriteriaSetLinksAndFindsTheExpectedRecords)
{
    for (const Row &row : rows()) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(row.kind) + " criteria " +
                     criteriaName(row.criteria));
        const clsSmartSQL criteria = criteriaOf(row.criteria);
        // The third argument chooses the mode: true builds for counting, false for listing. Both
        // are built from the same criteria, so a link that one mode lacks shows up as a difference
        // in the ids.
        const SearchStatements c = buildSearchStatements(criteria, row.kind, true, allowed());
        EXPECT_EQ(sortedIds(c.keySQL).join(u(",")), u(row.countIds)) << c.keySQL;
        // The number is compared with the parts of the id text: "1,2,3" must give 3. A join that
        // repeats a record would raise it.
        EXPECT_EQ(count(c.countSQL), u(row.countIds).split(u(",")).size());
        for (const auto &[text, times] : row.links)
            EXPECT_EQ(occurrences(c.keySQL, u(text)), times) << text << "\n" << c.keySQL;
        const SearchStatements l = buildSearchStatements(criteria, row.kind, false, allowed());
        EXPECT_EQ(sortedIds(l.listSQL).join(u(",")), u(row.listIds)) << l.listSQL;
        // The list statement and the one the record window gets find the
        // same records (single finds: their find groups).
        if (row.kind != 3)
            EXPECT_EQ(sortedIds(l.ResultSQL), sortedIds(l.listSQL)) << l.ResultSQL;
        else
            EXPECT_FALSE(ids(l.ResultSQL).isEmpty()) << l.ResultSQL;
    }
}

TEST_P(SearchStatementsDb, RunningTheSameCriteriaForEveryKindLeavesThemUnchanged)
{
    // The same object goes through all five kinds. If a run added its link joins to the criteria
    // instead of to a copy, their text would grow, and the last statement for kind 1 would carry
    // the joins of the kinds before it.
    const clsSmartSQL criteria = criteriaOf(C::SingleFinds);
    const QString before = criteria.SQL();
    const QString first = buildSearchStatements(criteria, 1, true, allowed()).keySQL;
    for (int kind = 1; kind <= 5; ++kind)
        buildSearchStatements(criteria, kind, false, allowed());
    EXPECT_EQ(criteria.SQL(), before);
    EXPECT_EQ(buildSearchStatements(criteria, 1, true, allowed()).keySQL, first);
}

// Three excavations, the third with FndStID -1: its records never come
// without right 28 where the museum table exists; museum objects are never
// filtered.
TEST_P(SearchStatementsDb, MuseumEntriesAreHiddenWithoutTheMuseumRight)
{
    struct Case { int kind; const char *withRight; const char *without; };
    const Case cases[] = {{1, "1,2,3", "1,2"},
                          {2, "10,11,12,13", "10,11,13"},
                          {3, "100,101,102,103", "100,101,103"},
                          {4, "200,201,202", "200,202"},
                          {5, "300,301,302", "300,301,302"}};
    for (const Case &k : cases) {
        for (bool right : {true, false}) {
            for (bool table : {true, false}) {
                SCOPED_TRACE(std::to_string(k.kind) + (right ? " right" : " no right") +
                             (table ? " table" : " no table"));
                SearchRunContext ctx;
                ctx.museumRight = right;
                ctx.existsMusObj = table;
                // The rule needs all three conditions. Of the 20 combinations, four hide records,
                // one for each of kinds 1 to 4: with the table and without the right, kind 2 finds
                // 10, 11 and 13 and drops 12. Kind 5 has equal columns because it is exempt.
                const bool hidden = !right && table && k.kind != 5;
                const SearchStatements s = buildSearchStatements(clsSmartSQL(), k.kind, true, ctx);
                EXPECT_EQ(sortedIds(s.keySQL).join(u(",")), u(hidden ? k.without : k.withRight));
                EXPECT_EQ(s.keySQL.contains(u("FndStID <> -1")), hidden) << s.keySQL;
                const SearchStatements l = buildSearchStatements(clsSmartSQL(), k.kind, false, ctx);
                EXPECT_EQ(l.listSQL.contains(u("tbAusgrab.FndStID <> -1")), hidden);
            }
        }
    }
}

// Records that name lookup or detail rows this installation lacks (master
// data of another one, after an exchange) or none at all: every kind lists
// them, with the looked-up text empty, and the list holds what the count
// counts; the output and record-window statements hold them too.
TEST_P(SearchStatementsDb, RecordsWhoseLookupRowsAreMissingAreListedWithEmptyTexts)
{
    // The added records continue the fixture's ids, and the 99xx numbers point to rows that do not
    // exist. An inner join to a lookup table would lose these records, and a plain comparison
    // would lose those with NULL as well. Record 105 has its own lookups in order but belongs to
    // group 14, whose references lead nowhere.
    for (const char *row : {
             "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1) VALUES (4, "
             "'B4', 1, 9901, 4)",
             "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1) VALUES (5, "
             "'B5', 1, NULL, 5)",
             "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, "
             "FndDatierungBis, FndSchnitt, FndKomplex, Sort1) VALUES (14, 'F14', 1, 9902, 9901, "
             "NULL, 9903, 9904, 14)",
             "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
             "FndMaterialUnter, FndDatierung, FndMenge, Sort1) VALUES (104, 'E5', 10, 9901, 9901, "
             "9901, NULL, 9901, 1, 5)",
             "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
             "FndMaterialUnter, FndDatierung, FndMenge, Sort1) VALUES (105, 'E6', 14, 100, 600, "
             "610, 610, 210, 1, 6)",
             "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, QuellenKatID, Sort1) VALUES (203, "
             "'ohne', 1, 9901, 4)",
             "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndID, MusObj_FndArt, "
             "Sort1) VALUES (303, 'ohne Lager', 11, 1, 4)"})
        exec(u(row));
    struct Case
    {
        int kind;
        const char *ids;
        const char *record; // the record whose looked-up texts are empty
        // Column numbers in the listing, counted from 0, where column 0 is the id.
        std::vector<int> emptyColumns;
    };
    // Records 104 and 105 test the two sides of a single find. 104 lies in the intact group 10 and
    // lacks its own lookups, which empties columns 4 to 7 and 10. 105 lies in group 14, so the
    // texts missing are those that come by way of the group, in columns 3, 12 and 13.
    const Case cases[] = {
        {1, "1,2,3,4,5", "4", {3}},
        {1, "1,2,3,4,5", "5", {3}},
        {2, "10,11,12,13,14", "14", {2, 3}},
        {3, "100,101,102,103,104,105", "104", {4, 5, 6, 7, 10}},
        {3, "100,101,102,103,104,105", "105", {3, 12, 13}},
        {4, "200,201,202,203", "203", {2}},
        {5, "300,301,302,303", "303", {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " record " + c.record);
        const SearchStatements counted = buildSearchStatements(clsSmartSQL(), c.kind, true, allowed());
        const SearchStatements l = buildSearchStatements(clsSmartSQL(), c.kind, false, allowed());
        EXPECT_EQ(sortedIds(l.listSQL).join(u(",")), u(c.ids)) << l.listSQL;
        EXPECT_EQ(count(counted.countSQL), u(c.ids).split(u(",")).size());
        Recordset rs = conn().query(l.listSQL);
        // Without this flag a record that is not listed at all would pass, since the checks inside
        // the loop would not run.
        bool seen = false;
        for (; !rs.isEOF(); rs.moveNext()) {
            if (rs.field(0).toString() != u(c.record))
                continue;
            seen = true;
            // The record's own name must still be there, so a row that came back entirely blank
            // does not pass as one with missing lookups.
            EXPECT_FALSE(rs.field(1).toString().isEmpty());
            for (int column : c.emptyColumns)
                EXPECT_TRUE(rs.field(column).toString().isEmpty()) << column;
        }
        EXPECT_TRUE(seen);
        // Kinds without an output statement leave this text empty and are skipped.
        if (!l.outputSQL.isEmpty())
            EXPECT_EQ(ids(l.outputSQL).size(), u(c.ids).split(u(",")).size()) << l.outputSQL;
        if (c.kind != 3)
            EXPECT_EQ(sortedIds(l.ResultSQL), sortedIds(l.listSQL)) << l.ResultSQL;
        else
            EXPECT_EQ(sortedIds(l.ResultSQL).join(u(",")), u("10,11,12,13,14")) << l.ResultSQL;
    }
}

// An object whose find has no archive row is counted, listed with an empty
// box number, and handed to the museum window: count and list agree.
TEST_P(SearchStatementsDb, AnObjectWithoutAnArchiveRowIsCountedListedAndHandedOver)
{
    // The object points to find group 11 (MusObj_FndArt 1 stands for a find group in the link
    // conditions above), and that group has no archive row.
    exec(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndID, MusObj_FndArt) "
           "VALUES (303, 'ohne Lager', 11, 1)"));
    const QStringList all{u("300"), u("301"), u("302"), u("303")};
    EXPECT_EQ(count(buildSearchStatements(clsSmartSQL(), 5, true, allowed()).countSQL), 4);
    const SearchStatements l = buildSearchStatements(clsSmartSQL(), 5, false, allowed());
    EXPECT_EQ(sortedIds(l.listSQL), all) << l.listSQL;
    EXPECT_EQ(sortedIds(l.ResultSQL), all) << l.ResultSQL;
    const clsSmartSQL objects = criteriaOf(C::Objects);
    EXPECT_EQ(count(buildSearchStatements(objects, 5, true, allowed()).countSQL),
              sortedIds(buildSearchStatements(objects, 5, false, allowed()).listSQL).size());
    Recordset rows = conn().query(l.listSQL);
    QStringList boxes;
    for (; !rows.isEOF(); rows.moveNext())
        boxes << rows.field(0).toString() + u(":") + rows.field(u("KartonNr")).toString();
    boxes.sort();
    // Object 303 keeps its place with nothing after the colon. The pairs are sorted first, so the
    // order of the listing plays no part.
    EXPECT_EQ(boxes, (QStringList{u("300:K1"), u("301:K2"), u("302:K3"), u("303:")}));
}

TEST_P(SearchStatementsDb, SingleFindTotalQuantityIsNullWhenEveryQuantityIsNull)
{
    clsSmartSQL nulls;
    nulls.AddTable(u("tbEFund"));
    nulls.AddComplexWhereClause(u("tbEFund.FndMenge IS NULL"), 0);
    const SearchStatements s = buildSearchStatements(nulls, 3, false, allowed());
    EXPECT_EQ(ids(s.listSQL), QStringList{u("102")});
    // Adding up nothing but NULL gives NULL in SQL, not 0. The statement still returns one row,
    // whose value reads as an empty text, so the expected list has one empty entry and is not
    // itself empty.
    EXPECT_EQ(ids(s.totalSQL), QStringList{QString()});
    const SearchStatements all = buildSearchStatements(clsSmartSQL(), 3, false, allowed());
    // Find 102 has no quantity, yet the total is 6: a NULL among other values is passed over and
    // does not spoil the sum.
    EXPECT_EQ(ids(all.totalSQL), QStringList{u("6")});
}

TEST_P(SearchStatementsDb, TypedTextsKeepTheirLiteralMeaning)
{
    struct Case { const char *typed; int kind; const char *ids; };
    // A typed table name is a text and links nothing; a quote is a quote
    // (only the placeholder feature, which is never listed, holds the
    // quoted condition as its text).
    const Case cases[] = {{"tbQuelle", 1, "2"}, {"O'Brien", 1, "2"}, {"x' OR '1'='1", 1, ""},
                          {"tbMusObj", 2, ""}, {"tbQuelle", 3, "101"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        clsSmartSQL b;
        // Each quote is doubled before the text goes between quotes: O'Brien becomes '%O''Brien%'.
        // The third case then stays one long text to look for, and its OR does not become a
        // condition.
        const QString lit = u("'%") + u(k.typed).replace(u("'"), u("''")) + u("%'");
        b.AddTable(u("tbBefund"));
        b.AddComplexWhereClause(u("(tbBefund.BfnMemo LIKE ") + lit + u(" OR tbBefund.BfnLage LIKE ") + lit + u(")"), 0);
        const SearchStatements l = buildSearchStatements(b, k.kind, false, allowed());
        // A typed "tbQuelle" must not be taken for a use of that table. If it were, the source
        // link would be joined in and its QBez alias would appear in the statement.
        EXPECT_FALSE(l.listSQL.contains(u("QBez"))) << l.listSQL;
        EXPECT_FALSE(l.listSQL.contains(u("tbMusObj.MusObj_FndID"))) << l.listSQL;
        EXPECT_EQ(sortedIds(l.listSQL).join(u(",")), u(k.ids)) << l.listSQL;
    }
}

TEST_P(SearchStatementsDb, ConfiguredTermsRenameColumnsAndStayOneName)
{
    SearchRunContext ctx = allowed();
    // The term holds a closing bracket, a hash, a quote, a semicolon and the word FROM, each of
    // which could end the column name early or be read as part of the statement.
    ctx.ncBefundnotiz = u("Lage]# FROM x; 'Notiz");
    ctx.ncAusgrabung = u("Grabung");
    const SearchStatements s = buildSearchStatements(criteriaOf(C::Features), 1, false, ctx);
    EXPECT_EQ(s.header.at(2), (SearchHeaderRow{ctx.ncBefundnotiz, 1800}));
    EXPECT_EQ(s.header.at(4), (SearchHeaderRow{u("Grabung"), 2000}));
    EXPECT_EQ(s.header.last(), SearchHeaderRow{});
    Recordset rs = conn().query(s.outputSQL);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 8);
    // The name comes back from the database whole, special characters included. Had the term
    // broken out of the name, the query would have failed or shown a shorter heading.
    EXPECT_EQ(rs.fieldInfo(3).name, ctx.ncBefundnotiz);
}

TEST_P(SearchStatementsDb, MappingStatementsEndWithTheShapeOrderOrChooseTheCoordinates)
{
    SearchRunContext ctx = allowed();
    ctx.existsShapes = true;
    // With shapes the statement has to deliver the points of one shape together and in drawing
    // order, so the comparison is made on the end of the text; nothing may follow this order.
    const QString tail = u("ORDER BY ShapeArt, Area DESC, tbShapes.ShapeID, ShapeKoordNumber");
    for (int kind = 1; kind <= 3; ++kind) {
        const SearchStatements s = buildSearchStatements(clsSmartSQL(), kind, false, ctx);
        EXPECT_TRUE(s.MapSQL.endsWith(tail)) << s.MapSQL;
    }
    EXPECT_TRUE(buildSearchStatements(clsSmartSQL(), 2, false, ctx).MapSQL.startsWith(u("SELECT DISTINCT ")));

    ctx.existsShapes = false;
    SearchStatements local = buildSearchStatements(clsSmartSQL(), 2, false, ctx);
    // Without shapes the coordinates decide which records can be mapped. The context still has its
    // default switches here and finds groups 10 and 12; with both local switches off it finds 10
    // and 11.
    EXPECT_EQ(sortedIds(local.MapSQL), (QStringList{u("10"), u("12")}));
    ctx.localCoordsFnd = false;
    ctx.localCoords = false;
    EXPECT_EQ(sortedIds(buildSearchStatements(clsSmartSQL(), 2, false, ctx).MapSQL),
              (QStringList{u("10"), u("11")}));
    EXPECT_EQ(sortedIds(buildSearchStatements(clsSmartSQL(), 3, false, ctx).MapSQL),
              QStringList{u("101")});
    ctx.localCoords = true;
    // Between the two runs for single finds just localCoords changes, and the result goes from 101
    // to 100. Kind 3 therefore follows that switch even while localCoordsFnd is off.
    EXPECT_EQ(sortedIds(buildSearchStatements(clsSmartSQL(), 3, false, ctx).MapSQL),
              QStringList{u("100")});
}

TEST_P(SearchStatementsDb, SingleFindIdStatementDropsOnlyTheKeysDistinct)
{
    clsSmartSQL b;
    b.AddTable(u("tbEFund"));
    // The searched word begins with the letters of the keyword. Removing DISTINCT from the
    // statement without regard to case or word ends would turn 'Distinctive' into 'ive' and find
    // other records, so the literal must come through whole.
    b.AddComplexWhereClause(u("tbEFund.FndMemo LIKE '%Distinctive%'"), 0);
    for (bool countOnly : {true, false}) {
        const SearchStatements s = buildSearchStatements(b, 3, countOnly, allowed());
        EXPECT_TRUE(s.EFundIDSQL.contains(u("'%Distinctive%'"))) << s.EFundIDSQL;
        EXPECT_FALSE(s.EFundIDSQL.contains(u("DISTINCT "))) << s.EFundIDSQL;
        EXPECT_EQ(ids(s.EFundIDSQL), QStringList{u("103")});
    }
}

TEST_P(SearchStatementsDb, RegistryAndSaveStatementsReadTheirColumns)
{
    SearchRunContext ctx = allowed();
    ctx.useFuPu = true;
    const SearchStatements f = buildSearchStatements(clsSmartSQL(), 1, false, ctx);
    Recordset rs = conn().query(f.fupuSQL);
    QStringList pairs;
    for (; !rs.isEOF(); rs.moveNext())
        pairs << rs.field(0).toString() + u("/") + rs.field(1).toString();
    pairs.sort();
    // Each entry is the first two columns with a slash between; "-1/" has an empty second one. The
    // minus sign sorts before the digits, which puts it first.
    EXPECT_EQ(pairs, (QStringList{u("-1/"), u("0/7"), u("5/8")}));
    EXPECT_TRUE(buildSearchStatements(clsSmartSQL(), 1, false, allowed()).fupuSQL.isEmpty());
    const SearchStatements save = buildSearchStatements(criteriaOf(C::Features), 1, true, allowed());
    EXPECT_FALSE(save.saveIdSQL.contains(u("DISTINCT")));
    EXPECT_EQ(sortedIds(save.saveIdSQL), (QStringList{u("1"), u("3")}));
}

// The checked-in cases as each database's own shell runs them (sqlite3,
// psql): the same ids as the program's connection reads.
TEST_P(SearchStatementsDb, TheDatabasesOwnShellFindsTheSameIds)
{
    const QString shell = outsideChecker(isPostgres() ? u("psql") : u("sqlite3"));
    // Where the shell is not at hand the test ends here without having compared anything.
    if (shell.isEmpty())
        return;
    struct Case { int kind; C criteria; };
    const Case cases[] = {{1, C::SingleFinds}, {2, C::Sources}, {3, C::Features},
                          {4, C::FindGroups}, {5, C::Sources}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        const SearchStatements s = buildSearchStatements(criteriaOf(k.criteria), k.kind, false, allowed());
        for (const QString &sql : {s.listSQL, s.ResultSQL}) {
            // The shell of the file database lacks the program's collation of
            // texts: it orders by its own, so the ids are compared as sets.
            const QString native = conn().translate(sql).remove(u(" COLLATE JET"));
            // Both calls must print one record to a line with | between the columns. psql is told
            // so by -At and -F; sqlite3 does it by default. The search path is set in the same -c
            // text because it holds only for that session.
            QStringList args;
            if (isPostgres())
                args << u("-h") << params().host << u("-p") << QString::number(params().port)
                     << u("-U") << params().user << u("-d") << params().database << u("-At")
                     << u("-F") << u("|") << u("-c")
                     << u("SET search_path TO ") + schema() + u("; ") + native;
            else
                args << params().mainFile << native;
            QProcess run;
            run.start(shell, args);
            ASSERT_TRUE(run.waitForFinished(30000));
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            // psql also prints the word SET for the first command, which is no record and is left
            // out. The id is what stands before the first |. A listed text with a line break in it
            // would show up as an extra id.
            QStringList printed;
            for (const QString &line : out.split(u("\n"), Qt::SkipEmptyParts))
                if (line != u("SET"))
                    printed << line.section(u("|"), 0, 0);
            printed.sort();
            QStringList read = ids(sql);
            read.sort();
            EXPECT_EQ(printed, read) << native << "\n" << QString::fromUtf8(run.readAllStandardError());
            // Two empty lists would be equal, so the case must also find something.
            EXPECT_FALSE(printed.isEmpty()) << native;
        }
    }
}

SEDIMO_DB_BACKENDS(SearchStatementsDb);

TEST(SearchNamesTable, WholeNamesOutsideTextsWithTheirLetterCase)
{
    struct Case { const char *sql; const char *table; bool names; };
    // A name counts as a whole word in its exact spelling: tbQuellenBezug does not name tbQuelle,
    // and tbEfund does not name tbEFund. Names in quotes or in #[...]# do not count, those in a
    // subquery do. In the last case t stands in the FROM clause, yet the expected answer is no
    // because the quote after it is not closed.
    const Case cases[] = {
        {"SELECT tbBefund.BfnID FROM tbBefund", "tbBefund", true},
        {"SELECT x FROM tbQuellenBezug B3", "tbQuelle", false},
        {"SELECT x FROM t WHERE (a LIKE '%tbBefund%')", "tbBefund", false},
        {"SELECT x FROM t WHERE (tbEfund.FndID = 1)", "tbEFund", false},
        {"SELECT x FROM t WHERE (a IN (SELECT b FROM tbMusObj))", "tbMusObj", true},
        {"SELECT x AS #[tbQuelle]# FROM t", "tbQuelle", false},
        {"SELECT x FROM t WHERE (a = 'unterminated", "t", false},
    };
    for (const Case &k : cases)
        EXPECT_EQ(namesTable(u(k.sql), u(k.table)), k.names) << k.sql;
}

// The checked-in statements of chosen cases (data/golden/exec-<case>.sql):
// listing, ResultSQL and MapSQL as one text. SEDIMO_UPDATE_GOLDEN=1 rewrites
// them.
TEST(SearchStatementsGolden, ListingResultAndMapStatementsAreTheCheckedInOnes)
{
    struct Case { const char *name; int kind; C criteria; bool shapes; };
    const Case cases[] = {
        {"features-singlefinds", 1, C::SingleFinds, true},
        {"findgroups-sources", 2, C::Sources, false},
        {"singlefinds-features", 3, C::Features, false},
        {"singlefinds-objects-shapes", 3, C::Objects, true},
        {"sources-findgroups", 4, C::FindGroups, false},
        {"objects-sources", 5, C::Sources, false},
    };
    // Only the value 1 switches to writing. Such a run compares nothing, so the rewritten files
    // have to be looked through before they are checked in.
    const bool update = qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1;
    for (const Case &k : cases) {
        SearchRunContext ctx = allowed();
        ctx.existsShapes = k.shapes;
        // No database is needed: the statements come from the criteria, the kind and the context
        // alone, still in the program's own dialect before translation.
        const SearchStatements s = buildSearchStatements(criteriaOf(k.criteria), k.kind, false, ctx);
        const QString text = u("-- listing\n") + s.listSQL + u("\n-- ResultSQL\n") + s.ResultSQL +
                             u("\n-- MapSQL\n") + s.MapSQL + u("\n");
        const QString path = testDataPath("/golden/exec-") + u(k.name) + u(".sql");
        QFile f(path);
        if (update) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.toUtf8());
            continue;
        }
        // A missing file fails the test and is not created. The file is opened without text mode,
        // so line ends are compared as they are, and a file stored with \r\n would differ from the
        // built text.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()), text) << k.name;
    }
}

} // namespace

namespace {

// The count of single-find criteria reads tbFundGrp by its key and tbEFund
// through its find-group index: no full pass over either table.
TEST_P(SearchStatementsDb, SingleFindCountSearchesItsTablesByIndex)
{
    // GoogleTest applies an instantiation to all tests of a suite wherever they stand, so this one
    // runs on both database kinds although it follows the instantiating line.
    clsSmartSQL b = criteriaOf(CriteriaSet::SingleFinds);
    // The range on the key gives the database something to look up. Without a narrow condition,
    // reading a whole table could be the sensible plan.
    b.AddComplexWhereClause(u("tbFundGrp.FndGrpID BETWEEN 10 AND 12"), 0);
    const SearchStatements s = buildSearchStatements(b, 3, true, allowed());
    const QString native = conn().translate(s.countSQL);
    QStringList plan;
    // The server chooses by its costs: on the few rows of the fixture a full pass is the
    // cheapest whatever the indexes, so the plan is checked on 2,000 find groups of five single
    // finds each, with the statistics taken: enough that a full pass over either table costs
    // more than its index (without the index it is a full pass).
    if (isPostgres()) {
        // The new groups get the keys 100001 to 102000, clear of the fixture's ids and outside the
        // range 10 to 12, so the search still concerns a handful of rows among many.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) SELECT 100000 + g, "
                  "'B' || g, 1 + g % 100 FROM generate_series(1, 2000) AS g"));
        // f / 5 is a whole-number division: f from 0 to 4 goes to group 100001, and f = 9999 goes
        // to 100001 + 1999 = 102000, the last group made above.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) SELECT 1000000 + f, f % 5 + 1, "
                  "100001 + f / 5 FROM generate_series(0, 9999) AS f"));
        // The statistics are taken after the rows are in; taken earlier they would describe the
        // small tables.
        exec(u("ANALYZE tbEFund"));
        exec(u("ANALYZE tbFundGrp"));
    }
    QSqlQuery q(conn().database());
    ASSERT_TRUE(q.exec((isPostgres() ? u("EXPLAIN ") : u("EXPLAIN QUERY PLAN ")) + native))
        << q.lastError().text().toStdString();
    // PostgreSQL returns its plan as one text column. SQLite returns four, and the readable step
    // is the last, column 3.
    while (q.next())
        plan << q.value(isPostgres() ? 0 : 3).toString();
    const QString text = plan.join(u("\n"));
    if (isPostgres()) {
        // PostgreSQL folds unquoted names to lower case, hence the comparison without regard to
        // case.
        EXPECT_FALSE(text.contains(u("Seq Scan on tbefund"), Qt::CaseInsensitive)) << text;
        EXPECT_FALSE(text.contains(u("Seq Scan on tbfundgrp"), Qt::CaseInsensitive)) << text;
    } else {
        EXPECT_FALSE(text.contains(u("SCAN tbEFund"))) << text;
        EXPECT_FALSE(text.contains(u("SCAN tbFundGrp"))) << text;
        // In SQLite's plan SCAN is a pass over a table and SEARCH a look-up by key or index. The
        // missing SCAN alone would also hold if the table did not appear under this name, so the
        // look-up is asked for as well.
        EXPECT_TRUE(text.contains(u("SEARCH tbEFund USING"))) << text;
    }
}

} // namespace
