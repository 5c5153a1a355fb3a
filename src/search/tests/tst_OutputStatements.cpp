// What the outputs of a search result hand over: the frames' options, and
// the catalogue, list, id and grouping statements run on the fixture on
// both database kinds (which records each covers, the museum-entry rule,
// the link joins).
#include "search/OutputStatements.h"
#include "search/tests/OutputFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

namespace {

using namespace OutputStatements;
using C = CriteriaSet;

// Both exists flags are set, so the museum right is the one thing that differs between callers.
// GroupingWithoutShapeTableWritesNothing switches existsShapes off on the copy it receives.
SearchRunContext ctxOf(bool right)
{
    SearchRunContext c;
    c.museumRight = right;
    c.existsMusObj = true;
    c.existsShapes = true;
    return c;
}

// Every box as it starts.
OutputFrameState defaultFrame()
{
    // The loops fill all indexes, 0 to 33 and 0 to 17, so that the option builders find a stored
    // value for each of these boxes and a test can change a single one by its index.
    OutputFrameState f;
    for (int i = 0; i <= 33; ++i)
        f.felder.insert(i, i == 11 ? 1 : 1);
    // Boxes 9 and 15 start off. The section list expected from an untouched frame holds neither
    // "Bestattung" nor "Quellenkategorien", although both have a caption below.
    for (int i = 0; i <= 17; ++i)
        f.felderBFN.insert(i, (i == 9 || i == 15) ? 0 : 1);
    // The position in the array is the caption's index, so the empty strings hold the places of
    // boxes without a caption. The array needs 18 entries, because the loop after it reads
    // positions 0 to 17.
    const char *captions[] = {"Ansprache",    "Datierung",  "Schnitt",   "Stratigraphie",
                              "Komplex",      "Phase",      "Funde",     "Beschreibung",
                              "Notiz",        "Bestattung", "",          "",
                              "",             "",           "Quellenkategorien", "Einzelfunde",
                              "",             "Befunddatum"};
    for (int i = 0; i < 18; ++i)
        f.labelsBFN.insert(i, u(captions[i]));
    // The same three ids go to the feature, find and single-find lists. A test that hides one list
    // can therefore tell from "1;2;5" that another one is still passed on.
    f.checkedCategoriesBFN = f.checkedCategoriesFnd = f.checkedCategoriesEF =
        QStringList{u("1"), u("2"), u("5")};
    return f;
}

// Checks that a section needs its box ticked and appears under the configured caption, not under a
// fixed word.
TEST(OutputOptions, FeatureSectionListFollowsBoxesAndConfiguredTerms)
{
    OutputFrameState f = defaultFrame();
    // The text begins and ends with a semicolon, so each name stands between two of them and a
    // search for ";Phase;" cannot hit a part of a longer name.
    EXPECT_EQ(featureSectionList(f), u(";Befundnummer;Ansprache;Datierung;Schnitt;Stratigraphie;"
                                       "Komplex;Phase;Funde;Beschreibung;Notiz;Einzelfunde;Befunddatum;"));
    // Changing captions 2 and 4 swaps the words in place: "Schnitt" becomes "Quadrant" and
    // "Komplex" becomes "Befundkomplex", while the order stays. "Befundnummer" is not among the
    // captions set above and keeps its wording.
    f.labelsBFN[2] = u("Quadrant");
    f.labelsBFN[4] = u("Befundkomplex");
    // Boxes 1, 14 and 16 take out "Datierung", "Einzelfunde" and "Befunddatum". Their captions sit
    // at 1, 15 and 17, so in the upper range a box and its caption do not share an index.
    f.felderBFN[1] = 0;
    f.felderBFN[14] = 0;
    f.felderBFN[16] = 0;
    EXPECT_EQ(featureSectionList(f), u(";Befundnummer;Ansprache;Quadrant;Stratigraphie;"
                                       "Befundkomplex;Phase;Funde;Beschreibung;Notiz;"));
}

// The ticked ids stay in the frame state throughout; the flags alone decide whether they reach the
// options.
TEST(OutputOptions, CategoryListOnlyWhileShown)
{
    OutputFrameState f = defaultFrame();
    EXPECT_EQ(featureOptions(f, QString()).QKatList, u("1;2;5"));
    f.categoriesBFNShown = false;
    EXPECT_EQ(featureOptions(f, QString()).QKatList, QString());
    f.categoriesEFShown = false;
    // Each frame has its own flag. With the feature and the single-find list hidden, the find
    // options in the next check still carry "1;2;5".
    EXPECT_EQ(singleFindOptions(f, QString()).QKatList, QString());
    EXPECT_EQ(findOptions(f, QString()).QKatList, u("1;2;5"));
    // A shown list without a tick gives the same empty text as a hidden one, so whoever reads the
    // option cannot tell the two apart.
    EXPECT_EQ(categoryListText({}, true), QString());
}

TEST(OutputOptions, CriteriaLineAndItsPrefix)
{
    // The empty string at the end mirrors the trailing empty line that SearchCriteria keeps in its
    // CritText. The count passed along is therefore 2, although the list holds 3 entries.
    const QStringList two{u("Befund - Ausgrabung: Nord"), u("Fund - Datierung: MA"), QString()};
    // Each criterion is written as " - " plus its text plus "; ". After the prefix, which itself
    // ends in a blank, this gives the two blanks before the first dash.
    EXPECT_EQ(criteriaLine(two, 2, true),
              u("Gefiltert nach:  - Befund - Ausgrabung: Nord;  - Fund - Datierung: MA; "));
    // The last argument matters when there are no criteria: true gives the bare prefix, false
    // gives nothing. With two criteria both settings yield the same line, as the check after these
    // shows.
    EXPECT_EQ(criteriaLine({QString()}, 0, true), u("Gefiltert nach: "));
    EXPECT_EQ(criteriaLine({QString()}, 0, false), QString());
    EXPECT_EQ(criteriaLine(two, 2, false), criteriaLine(two, 2, true));
}

// One frame state is carried through all three option builders, so changes made for an earlier
// part are still in force in the later ones.
TEST(OutputOptions, BoxesBecomeTheCataloguesOptions)
{
    OutputFrameState f = defaultFrame();
    f.felderBFN[11] = 0;
    f.felderBFN[15] = 1;
    f.felderBFN[17] = 0;
    const BfnAusgabeOptions b = featureOptions(f, u("L"));
    EXPECT_TRUE(b.mitFunden);
    EXPECT_FALSE(b.mAngaben);
    EXPECT_TRUE(b.Einzelfunde);
    EXPECT_TRUE(b.rows);
    EXPECT_FALSE(b.BfnBrackets);
    EXPECT_FALSE(b.unloadRS);
    EXPECT_EQ(b.FirstLine, u("L"));

    // Three boxes go off and three options are expected false, while HasKoordinates belongs to a
    // box left alone and shows that the rest stays on.
    f.felder[0] = 0;
    f.felder[6] = 0;
    f.felder[30] = 0;
    const FndAusgabeOptions n = findOptions(f, u("L"));
    EXPECT_EQ(n.KatNr, 1);
    EXPECT_FALSE(n.mitEFunden);
    EXPECT_FALSE(n.bBeschreibung);
    EXPECT_FALSE(n.BfnBrackets);
    EXPECT_TRUE(n.HasKoordinates);

    // These changes add to the ones made for the find options: boxes 0, 6 and 30 are still off
    // when the single-find options are read.
    f.felder[22] = 0;
    // The value 2 is the third state of a check box. An option has to compare with 1, because a
    // plain test for non-zero would turn this box into a chosen one.
    f.felder[27] = 2; // greyed is not chosen
    f.felder[31] = 0;
    const EFundAusgabeOptions e = singleFindOptions(f, QString());
    EXPECT_FALSE(e.funktion);
    EXPECT_FALSE(e.Archiv);
    EXPECT_FALSE(e.VerkFnd);
    EXPECT_TRUE(e.mitFundGrp);
    EXPECT_FALSE(e.vonFndGrp);
    EXPECT_TRUE(e.Form);
}

// The coupling returns the value and the enabled state of the dependent box together: 0 clears and
// locks it, 1 ticks it and leaves it open to change. Single-find data therefore cannot stay chosen
// while find data is off.
TEST(OutputOptions, FindDataCouplesSingleFindDataAndArchiveNeedsBothSwitches)
{
    EXPECT_EQ(coupleSingleFindData(0).value, 0);
    EXPECT_FALSE(coupleSingleFindData(0).enabled);
    EXPECT_EQ(coupleSingleFindData(1).value, 1);
    EXPECT_TRUE(coupleSingleFindData(1).enabled);
    EXPECT_TRUE(archiveShown(true, true));
    EXPECT_FALSE(archiveShown(true, false));
    EXPECT_FALSE(archiveShown(false, true));
}

TEST(OutputExport, FileNamesFollowTheChosenFilter)
{
    // Filter 1 stands for .gml, 2 for .shp and 3 for .dxf. An extension counts as present when it
    // is the one of the chosen filter, in any letter case: "a.gml" under filter 2 becomes
    // "a.gml.shp", whereas "/d/A.SHP" is left as typed.
    struct Case
    {
        const char *typed;
        int filter;
        const char *name, *selected;
    } cases[] = {{"a", 1, "a.gml", "a_selected.gml"},
                 {"a.gml", 2, "a.gml.shp", "a.gml_selected.shp"},
                 {"/d/A.SHP", 2, "/d/A.SHP", "/d/A_selected.shp"},
                 {"/d/plan", 3, "/d/plan.dxf", "/d/plan_selected.dxf"},
                 {"", 1, "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString name = exportFileName(u(c.typed), c.filter);
        EXPECT_EQ(name, u(c.name));
        // Nothing typed gives an empty name and not a bare ".gml", so there is no name to derive
        // the second one from.
        if (!name.isEmpty()) {
            // The suffix goes in front of the last extension, and that extension comes out in
            // small letters: "/d/A.SHP" gives "/d/A_selected.shp".
            EXPECT_EQ(selectedFileName(name), u(c.selected));
        }
    }
    EXPECT_EQ(exportKindWord(1), u("Bfn"));
    EXPECT_EQ(exportKindWord(2), u("Fnd"));
    EXPECT_EQ(exportKindWord(3), u("EFnd"));
    // Kinds run from 1 to 3; a number outside that range gives an empty word instead of falling
    // back to one of the three.
    EXPECT_EQ(exportKindWord(4), QString());
}

// Parameterised over the database kinds, so each TEST_P below builds its statements for, and runs
// them on, the kind that is current. The rows behind the expected ids come from OutputFixture.
class OutputStatementsDb : public OutputFixture
{
protected:
    // The ids the result list shows.
    QString listed(int kind, C criteria, bool right)
    {
        // The search's own list statement is the yardstick for the other statements. Ids are
        // compared sorted, without duplicates and joined by commas, so neither the row order nor a
        // record repeated by a join affects the result.
        const SearchStatements st = buildSearchStatements(criteriaOf(criteria), kind, false, ctxOf(right));
        return distinctSorted(st.listSQL).join(QLatin1Char(','));
    }
};

// Indexed by the kind, 1 to 3, with an empty entry at 0 so that no offset is needed. Each entry
// names one table alone, so a condition appended to it has to bring any further table in through a
// sub-query.
const char *kRecordTable[] = {"", "tbBefund.BfnID FROM tbBefund", "tbFundGrp.FndGrpID FROM tbFundGrp",
                              "tbEFund.FndID FROM tbEFund"};

// Runs 3 kinds with 7 criteria sets, each with and without the museum right, which makes 42
// comparisons per database kind.
TEST_P(OutputStatementsDb, IdConditionsCoverExactlyTheListedRecords)
{
    for (int kind = 1; kind <= 3; ++kind) {
        for (C set : {C::None, C::Features, C::FindGroups, C::SingleFinds, C::Sources, C::Objects,
                      C::SourcesAndSingleFinds}) {
            for (bool right : {false, true}) {
                SCOPED_TRACE(std::to_string(kind) + " " + criteriaName(set) + (right ? " right" : ""));
                const QString cond = foundIDs(criteriaOf(set), kind, ctxOf(right));
                // "WHERE 1 = 1" makes the statement valid both when the condition is empty and
                // when it starts with " AND".
                const QString ids =
                    distinctSorted(u("SELECT ") + u(kRecordTable[kind]) + u(" WHERE 1 = 1") + cond)
                        .join(QLatin1Char(','));
                EXPECT_EQ(ids, listed(kind, set, right)) << cond;
            }
        }
    }
}

TEST_P(OutputStatementsDb, ExcavationConditionAndListHoldTheResultsExcavations)
{
    // The field asg holds the expected excavation ids. The pairs that differ in the right alone
    // show the museum rule: features without criteria give "1,2" without it and "1,2,3" with it,
    // and the source criteria go from "1" to "1,3".
    struct Case
    {
        int kind;
        C criteria;
        bool right;
        const char *asg;
    } cases[] = {
        {1, C::None, false, "1,2"},         {1, C::None, true, "1,2,3"},
        {1, C::Sources, true, "1,3"},       {1, C::Sources, false, "1"},
        {2, C::Sources, true, "1"},         {2, C::Features, true, "1,3"},
        {3, C::Sources, true, "1"},         {3, C::Features, false, "1"},
        {3, C::Features, true, "1,3"},      {3, C::SourcesAndSingleFinds, true, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + criteriaName(c.criteria) + (c.right ? " right" : ""));
        // foundAsgIDs returns a condition to append to a statement on tbAusgrab, while
        // excavationListSQL returns a statement that runs by itself. The two are built separately
        // and must name the same excavations.
        const QString cond = foundAsgIDs(criteriaOf(c.criteria), c.kind, ctxOf(c.right));
        EXPECT_EQ(distinctSorted(u("SELECT tbAusgrab.AsgID FROM tbAusgrab WHERE 1 = 1") + cond)
                      .join(QLatin1Char(',')),
                  u(c.asg));
        const QString list = excavationListSQL(criteriaOf(c.criteria), c.kind, ctxOf(c.right));
        EXPECT_EQ(distinctSorted(list).join(QLatin1Char(',')), u(c.asg)) << list;
    }
}

// Compares three statements with the plain result list: the single-find catalogue and the text
// list with kind 3, the find catalogue with kind 2. A join that loses a record, or a museum entry
// shown without the right, makes the ids differ.
TEST_P(OutputStatementsDb, CataloguesAndTextListListTheResultUnderTheMuseumRule)
{
    const OutputTerms terms;
    for (C set : {C::None, C::Features, C::Sources, C::SingleFinds}) {
        for (bool right : {false, true}) {
            SCOPED_TRACE(std::string(criteriaName(set)) + (right ? " right" : ""));
            const QString efund = singleFindCatalogueSQL(criteriaOf(set), defaultFrame(), terms, ctxOf(right));
            EXPECT_EQ(distinctSorted(efund).join(QLatin1Char(',')), listed(3, set, right)) << efund;
            const QString efList = singleFindListSQL(criteriaOf(set), terms, ctxOf(right));
            EXPECT_EQ(distinctSorted(efList).join(QLatin1Char(',')), listed(3, set, right)) << efList;
            const QString fnd = findCatalogueSQL(criteriaOf(set), defaultFrame(), terms, ctxOf(right));
            EXPECT_EQ(distinctSorted(fnd).join(QLatin1Char(',')), listed(2, set, right)) << fnd;
        }
    }
}

// A single find whose dating and materials name rows this installation
// lacks, in a group whose feature is missing: the catalogues and the text
// list hold them with those texts empty.
TEST_P(OutputStatementsDb, CataloguesAndTextListKeepRecordsWhoseLookupRowsAreMissing)
{
    // Feature 9902 and dating 9901 have no row, and the second dating is NULL. An inner join to
    // either table would drop the group from the result.
    exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, "
           "FndDatierungBis, Sort1) VALUES (14, 'F14', 1, 9902, 9901, NULL, 14)"));
    // Material, form, main material and dating point to the absent row 9901, while the
    // sub-material is NULL. A dangling number and a NULL thus pass through the same kind of join.
    exec(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
           "FndMaterialUnter, FndDatierung, FndMenge, Sort1) VALUES (104, 'E5', 14, 9901, 9901, "
           "9901, NULL, 9901, 1, 5)"));
    const OutputTerms terms;
    const QString efund = singleFindCatalogueSQL(criteriaOf(C::None), defaultFrame(), terms, ctxOf(true));
    EXPECT_EQ(distinctSorted(efund).join(QLatin1Char(',')), u("100,101,102,103,104")) << efund;
    const QString efList = singleFindListSQL(criteriaOf(C::None), terms, ctxOf(true));
    EXPECT_EQ(distinctSorted(efList).join(QLatin1Char(',')), u("100,101,102,103,104")) << efList;
    const QString fnd = findCatalogueSQL(criteriaOf(C::None), defaultFrame(), terms, ctxOf(true));
    EXPECT_EQ(distinctSorted(fnd).join(QLatin1Char(',')), u("10,11,12,13,14")) << fnd;
    // Steps forward to record 104, whose id is in the first column. The loop also stops at the end
    // of the set, so the assertion after it has to pass before a field is read.
    Recordset e = conn().query(efund);
    for (; !e.isEOF() && e.field(0).toString() != u("104"); e.moveNext()) {
    }
    ASSERT_FALSE(e.isEOF());
    // The column joins three texts with ", ". With all three missing the two separators remain,
    // which also shows that a missing text counts as empty and does not turn the whole value into
    // NULL.
    EXPECT_EQ(e.field(u("Material")).toString(), u(", , "));
    EXPECT_TRUE(e.field(u("Datierung")).toString().isEmpty());
    Recordset list = conn().query(efList);
    for (; !list.isEOF() && list.field(0).toString() != u("104"); list.moveNext()) {
    }
    ASSERT_FALSE(list.isEOF());
    // The text list keeps the three materials in columns of their own, so here each one is empty,
    // without separators.
    for (const char *column : {"Befund", "Datierung", "Hauptmaterial", "Material", "Untermaterial"})
        EXPECT_TRUE(list.field(u(column)).toString().isEmpty()) << column;
}

TEST_P(OutputStatementsDb, CatalogueRecordsetsCarryTheirAliases)
{
    OutputTerms terms;
    // The terms become column names of the result. A "]" closes a name in square-bracket quoting
    // and "ß" lies outside ASCII, so reading the fields back by these names shows that both
    // survive the quoting of each database kind.
    terms.ncSchnitt = u("Quadrant]x");
    terms.ncAusgrabung = u("Maßnahme");
    Recordset e = conn().query(singleFindCatalogueSQL(criteriaOf(C::None), defaultFrame(), terms, ctxOf(false)));
    ASSERT_FALSE(e.isEOF());
    // The values are read from the first row, so these checks also depend on the statement's order
    // putting F10 in front.
    EXPECT_EQ(e.field(u("Fundnummer")).toString(), u("F10"));
    EXPECT_EQ(e.field(u("Maßnahme")).toString(), u("Nord"));
    EXPECT_EQ(e.field(u("Quadrant]x")).toString(), u("1"));
    EXPECT_EQ(e.field(u("Material")).toString(), u("Keramik, Irdenware, Irdenware"));
    EXPECT_EQ(e.field(u("Datierung")).toString(), u("Mittelalter"));
    OutputFrameState noMaterial = defaultFrame();
    // Box 12 carries the material. With it off the statement may not mention MatA at all, so the
    // joins behind the column have to go along with the column.
    noMaterial.felder[12] = 0;
    const QString bare = singleFindCatalogueSQL(criteriaOf(C::None), noMaterial, terms, ctxOf(true));
    EXPECT_FALSE(bare.contains(u("MatA")));
    Recordset f = conn().query(findCatalogueSQL(criteriaOf(C::None), defaultFrame(), terms, ctxOf(false)));
    ASSERT_FALSE(f.isEOF());
    EXPECT_EQ(f.field(u("asgnr")).toString(), u("1"));
    EXPECT_EQ(f.field(u("Befundnummer")).toString(), u("1"));
    EXPECT_EQ(f.field(u("Datierung von")).toString(), u("210"));
}

// The condition on the alias Funde fits a statement that knows this alias. Both single-find
// statements drop it and the find catalogue keeps it; the texts are examined here without being
// run.
TEST_P(OutputStatementsDb, SubQueryAliasConditionRemovedForSingleFindsOnly)
{
    clsSmartSQL crit = criteriaOf(C::SingleFinds);
    // This condition is added first so that the next one cannot open the WHERE clause. The marker
    // begins with " AND (" and would not match a condition in first place.
    crit.AddComplexWhereClause(u("tbEFund.FndID > 0"), 0);
    crit.AddComplexWhereClause(u("Funde.FndGrpID = tbFundGrp.FndGrpID"), 0);
    const QString marker = u(" AND (Funde.FndGrpID = tbFundGrp.FndGrpID)");
    EXPECT_FALSE(singleFindCatalogueSQL(crit, defaultFrame(), {}, ctxOf(true)).contains(marker));
    EXPECT_FALSE(singleFindListSQL(crit, {}, ctxOf(true)).contains(marker));
    EXPECT_TRUE(findCatalogueSQL(crit, defaultFrame(), {}, ctxOf(true)).contains(marker));
}

TEST_P(OutputStatementsDb, OnlyTheSourceTableItselfBringsTheSourceLink)
{
    clsSmartSQL crit = criteriaOf(C::SingleFinds);
    // The link table enters under the alias QB, and its name starts much like that of the source
    // table. A builder that looked for a part of the name would wrongly take the source table as
    // used and add its join.
    crit.AddTable(u("tbQuellenBezug QB"));
    crit.AddComplexWhereClause(u("QB.BezugID = tbEFund.FndID AND QB.QuellenBezugKategorie = 395"), 0);
    for (const QString &sql : {singleFindCatalogueSQL(crit, defaultFrame(), {}, ctxOf(true)),
                               singleFindListSQL(crit, {}, ctxOf(true)),
                               findCatalogueSQL(crit, defaultFrame(), {}, ctxOf(true))}) {
        EXPECT_FALSE(sql.contains(u("tbQuelle.QuelleID"))) << sql;
        // The statement has to run with the extra table and still find a record, so leaving the
        // source join out must not break the link condition itself.
        EXPECT_FALSE(distinctSorted(sql).isEmpty()) << sql;
    }
}

TEST_P(OutputStatementsDb, GroupingAddsEachShapeOnceAndBindsTheName)
{
    // The apostrophe would end a quoted text early if the name were pasted into the statement, and
    // "_" stands for any one character in LIKE.
    const QString name = u("O'Brien_1");
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        const SearchStatements st = buildSearchStatements(criteriaOf(C::None), kind, false, ctxOf(false));
        ASSERT_FALSE(st.MapSQL.isEmpty());
        // The second run repeats the same insert. It has to succeed and add nothing, because a
        // shape that is already in the group is left out.
        for (int run = 0; run < 2; ++run) {
            const GroupInsert g = groupInsert(st.MapSQL, kind, name, 255, 65280);
            ASSERT_TRUE(g.error.isEmpty());
            EXPECT_EQ(Navigation::UpdateSQL(g.sql, g.binds), Navigation::UpdateResult::Done) << g.sql;
        }
    }
    // Shapes 1-3; the museum feature's shape 4 was hidden from the search.
    EXPECT_EQ(sortedIds(u("SELECT ShapeID FROM tbShapeTags")).join(QLatin1Char(',')), u("1,2,3"));
    // Six inserts, two for each kind, leave three rows. The query also fixes the order of the
    // colour arguments: the foreground comes first, then the background.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags WHERE Tag = 'O''Brien_1' AND "
                      "ForeColor = 255 AND BackColor = 65280")),
              3);
    // "_" is no pattern: a group "O'BrienX1" is another group.
    const SearchStatements st = buildSearchStatements(criteriaOf(C::None), 1, false, ctxOf(true));
    // The shapes found here include some that are already tagged with the first name. A comparison
    // that took the stored "_" as a pattern would treat them as members of this group, and the
    // count would fall short of 2.
    const GroupInsert other = groupInsert(st.MapSQL, 1, u("O'BrienX1"), 1, 2);
    EXPECT_EQ(Navigation::UpdateSQL(other.sql, other.binds), Navigation::UpdateResult::Done);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags WHERE Tag = 'O''BrienX1'")), 2);
}

// When nothing can be grouped, groupInsert returns no statement; for the missing shape table it
// also gives an error text. A caller has to look at this before running anything.
TEST_P(OutputStatementsDb, GroupingWithoutShapeTableWritesNothing)
{
    SearchRunContext noShapes = ctxOf(true);
    noShapes.existsShapes = false;
    for (int kind : {2, 3}) {
        const SearchStatements st = buildSearchStatements(criteriaOf(C::None), kind, false, noShapes);
        const GroupInsert g = groupInsert(st.MapSQL, kind, u("G"), 1, 2);
        EXPECT_TRUE(g.sql.isEmpty()) << kind;
        EXPECT_FALSE(g.error.isEmpty());
    }
    EXPECT_TRUE(groupInsert(QString(), 1, u("G"), 1, 2).sql.isEmpty());
    // The statement passed here looks like a regular map statement, so the unknown kind 4 is what
    // makes groupInsert give nothing back.
    EXPECT_TRUE(groupInsert(u("SELECT tbShapes.*, tbShapeKoordinaten.*, tbAusgrab.EPSG FROM x WHERE a ORDER "
                              "BY ShapeArt, Area DESC, tbShapes.ShapeID, ShapeKoordNumber"),
                            4, u("G"), 1, 2)
                    .sql.isEmpty());
}

// GoogleTest does not run TEST_P cases without an instantiation; this line provides it for the
// database kinds.
SEDIMO_DB_BACKENDS(OutputStatementsDb);

} // namespace
