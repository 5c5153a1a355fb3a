/*
 * Checks the statements that list the record numbers linked to a source, first as exact text and
 * then by running them, for one source and for several at once. Two sets of test data serve
 * different questions: seed() builds records whose sort order contradicts their ids, for the
 * listing statements, while seedRecords() builds one record per kind under the shared id 11, for
 * the link table and its joins. rows() turns a result into strings with "/" between the columns,
 * so that whole lists can be compared at once.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core/db/mDBHelper_sourcelinks.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

TEST(SourceLinkStatement, FeatureLinksGiveTheExactStatement)
{
    // Source id and kind stand in the text itself, so the statement runs without bound values. The
    // three sort keys come before the number, which only decides between records with equal keys.
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 391),
              u("SELECT tbBefund.BfnNr FROM tbBefund, tbQuellenBezug WHERE "
                "tbQuellenBezug.QuellenID = 17 AND tbBefund.BfnID = tbQuellenBezug.BezugID AND "
                "tbQuellenBezug.QuellenBezugKategorie = 391 ORDER BY tbBefund.Sort1, "
                "tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr"));
}

TEST(SourceLinkStatement, SourceIdIsWrittenAsGivenAndUnknownKindsGiveNothing)
{
    // The id is not checked against any range: 0 and -5 give a complete statement. Only the kind
    // decides whether there is one, and 390 and 398, next to the valid codes, give an empty text.
    EXPECT_TRUE(mDBHelper::getQuellBezugSQL(0, 394).contains(u("QuellenID = 0 AND")));
    EXPECT_TRUE(mDBHelper::getQuellBezugSQL(-5, 397).contains(u("QuellenID = -5 AND")));
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 390), QString());
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 398), QString());
}

TEST(SourceLinkKindTable, EachCodeNamesItsTableIdAndExcavationColumn)
{
    // asg names the column that holds the excavation. For single finds and areas it lies in the
    // parent table, and parentJoin gives the condition that leads there; for the other kinds
    // parentJoin is empty.
    struct Case
    {
        qint32 code;
        const char *id;
        const char *asg;
        const char *parentJoin;
    };
    const Case cases[] = {
        {SourceLink::Befund, "tbBefund.BfnID", "tbBefund.BfnAsgNr", ""},
        {SourceLink::FundGruppe, "tbFundGrp.FndGrpID", "tbFundGrp.FndAsgNr", ""},
        {SourceLink::Komplex, "tbBfnKomplex.BfnKomplexID", "tbBfnKomplex.BfnKomplexAsg", ""},
        {SourceLink::Schnitt, "tbSchnitt.SchnittID", "tbSchnitt.SchnittAsgNr", ""},
        {SourceLink::EinzelFund, "tbEFund.FndID", "tbFundGrp.FndAsgNr",
         "tbFundGrp.FndGrpID = tbEFund.FndGrpNr"},
        {SourceLink::Flaeche, "tbFlaeche.FlaecheID", "tbSchnitt.SchnittAsgNr",
         "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr"},
        {SourceLink::Bauphase, "tbBauphase.BauPhaseID", "tbBauphase.BauPhaseAsg", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const SourceLink::Kind *k = SourceLink::kind(c.code);
        // kind() returns a pointer that is dereferenced below, so a null has to stop the test at
        // this point.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(SourceLink::qualifiedId(*k), u(c.id));
        EXPECT_EQ(SourceLink::qualifiedAsgColumn(*k), u(c.asg));
        EXPECT_EQ(SourceLink::parentJoin(*k), u(c.parentJoin));
    }
    // Codes outside the table must be refused by isKind and yield no FROM clause. 390 and 398 sit
    // right beside the first and last valid code.
    for (qint32 other : {0, 390, 398, 200}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SourceLink::isKind(other));
        EXPECT_EQ(SourceLink::linkedRecordsFrom(other), QString());
    }
}

class SourceLinksTest : public FullSchemaDbTest
{
protected:
    // Records 1 and 2 of every kind are linked to source 17 in their own
    // category, record 3 to source 18; record 2 sorts first everywhere.
    void seed()
    {
        // Sort1 runs against the ids: B-a has id 2 but key 1, B-b has id 1 but key 2. B-c has key
        // 0 and would come first of all if a link of source 18 slipped into the list for source
        // 17.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1) VALUES "
                  "(1, 'B-b', 2), (2, 'B-a', 1), (3, 'B-c', 0)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, Sort1) VALUES "
                  "(1, 'F-b', 2), (2, 'F-a', 1), (3, 'F-c', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, Sort1) VALUES "
                  "(1, 'K-b', 2), (2, 'K-a', 1), (3, 'K-c', 0)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, Sort1) VALUES "
                  "(1, 'S-b', 2), (2, 'S-a', 1), (3, 'S-c', 0)"));
        // The finds' own keys contradict those of their groups: e1 has 0 and e2 has 9, but e2
        // belongs to F-a, which sorts before F-b. Ordering by the find first would turn the list
        // around.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES "
                  "(1, 1, 'e1', 0), (2, 2, 'e2', 9), (3, 3, 'e3', 0)"));
        // All areas share the key 0, so it is the trench that decides their order.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, Sort1) VALUES "
                  "(1, 1, 'P1', 0), (2, 2, 'P2', 0), (3, 3, 'P3', 0)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, Sort1) VALUES "
                  "(1, 'Ph-b', 2), (2, 'Ph-a', 1), (3, 'Ph-c', 0)"));
        // Each pass adds three links. For 391 the values are (17, 1, 391), (17, 2, 391) and (18,
        // 3, 391), so the same record ids recur in all seven kinds.
        for (int kind = 391; kind <= 397; ++kind) {
            const QString k = QString::number(kind);
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (17, 1, ") +
                    k + u("), (17, 2, ") + k + u("), (18, 3, ") + k + u(")"));
        }
    }

    // Record 11 of every kind belongs to excavation 5 (single find 11 through
    // find group 11, area 11 through trench 11); sources 7 and 8 exist.
    void seedRecords()
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Name, AsgNr) VALUES "
                  "(7, 'Plan 7', 5), (8, 'Foto 8', 5)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (11, '11', 5)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (11, '123', 5)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) "
                  "VALUES (11, 'K1', 5)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) "
                  "VALUES (11, '12', 5)"));
        // Find 11 and area 11 hold only the id of their parent; excavation 5 is reached through
        // it.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr) VALUES (11, 11, '4')"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, FlaecheArt) "
                  "VALUES (11, 11, '3', 1)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg) "
                  "VALUES (11, 'Ph 1', 5)"));
    }

    // No record needs to exist for the id given here, and some tests use that to create dangling
    // links. A failed insert leaves only this helper, so the test goes on and fails at its next
    // check.
    void link(qint32 source, qint32 record, qint32 kind)
    {
        ASSERT_EQ(Navigation::UpdateSQL(
                      u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                        "VALUES (?, ?, ?)"),
                      {source, record, kind}),
                  Navigation::UpdateResult::Done);
    }

    // The binds may be left out because the listing statements carry their values in the text.
    QStringList rows(const QString &sql, const QVariantList &binds = {})
    {
        QStringList out;
        Recordset rs = Navigation::executeSQL(sql, binds);
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << rs.field(i).toString();
            out << cols.join(QLatin1Char('/'));
        }
        return out;
    }
};

TEST_P(SourceLinksTest, EachKindListsTheLinkedNumbersInSortOrder)
{
    seed();
    // Kinds 395 and 396 give two columns, the parent's number and the record's own, because the
    // number of a find or an area is listed under its group or trench. The other kinds give one.
    struct Case
    {
        qint32 kind;
        QStringList expected;
    };
    const Case cases[] = {
        {391, {u("B-a"), u("B-b")}},
        {392, {u("F-a"), u("F-b")}},
        {393, {u("K-a"), u("K-b")}},
        {394, {u("S-a"), u("S-b")}},
        // the find group's order first, then the single find's
        {395, {u("F-a/e2"), u("F-b/e1")}},
        // trench first, joined through the plan's trench
        {396, {u("S-a/P2"), u("S-b/P1")}},
        {397, {u("Ph-a"), u("Ph-b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(rows(mDBHelper::getQuellBezugSQL(17, c.kind)), c.expected);
    }
}

TEST_P(SourceLinksTest, TheBatchFormListsSeveralSourcesEachInTheSingleSourcesOrder)
{
    seed();
    for (qint32 kind = SourceLink::FirstKind; kind <= SourceLink::LastKind; ++kind) {
        SCOPED_TRACE(kind);
        // Built from the single-source statement with the source id in front; for kind 391 that is
        // 17/B-a, 17/B-b, 18/B-c. The batch form thus has to return the source id as its first
        // column.
        QStringList expected;
        for (qint32 source : {17, 18})
            for (const QString &row : rows(mDBHelper::getQuellBezugSQL(source, kind)))
                expected << QString::number(source) + u("/") + row;
        // Source 19 has no links; the ids are bound.
        EXPECT_EQ(rows(mDBHelper::getQuellBezugBatchSQL(kind, 3), {18, 19, 17}), expected);
        // The sources were bound as 18, 19, 17 but come back in ascending order, so the statement
        // sorts by source and not by the order of the binds. The text holds placeholders only; an
        // id written into it would show up as "17".
        EXPECT_FALSE(mDBHelper::getQuellBezugBatchSQL(kind, 3).contains(u("17")));
    }
    EXPECT_EQ(mDBHelper::getQuellBezugBatchSQL(398, 2), QString());
    // A count of 0 leaves nothing to select by and gives an empty text, as an unknown kind does.
    EXPECT_EQ(mDBHelper::getQuellBezugBatchSQL(391, 0), QString());
}

TEST_P(SourceLinksTest, EachKindReachesOnlyItsOwnExistingRecordAndItsExcavation)
{
    seedRecords();
    // Every kind gets a link to the existing id 11 and one to the missing id 12, so a result can
    // go wrong both by mixing kinds and by listing records that are gone.
    for (qint32 code = SourceLink::FirstKind; code <= SourceLink::LastKind; ++code) {
        link(7, 11, code);
        link(7, 12, code); // a record that no longer exists
    }
    link(8, 11, SourceLink::Befund);
    for (qint32 code = SourceLink::FirstKind; code <= SourceLink::LastKind; ++code) {
        SCOPED_TRACE(code);
        const SourceLink::Kind *k = SourceLink::kind(code);
        // The column list is put together from the kind and followed by its FROM clause. The
        // excavation column may belong to a parent table, so this also shows that the clause
        // brings that table in.
        const QString select = u("SELECT ") + SourceLink::qualifiedId(*k) + u(", ") +
                               SourceLink::qualifiedAsgColumn(*k) +
                               SourceLink::linkedRecordsFrom(code);
        // One row means that the kind is filtered: seven links of source 7 share record id 11, and
        // each would match otherwise.
        EXPECT_EQ(rows(select, {7}), QStringList{u("11/5")});
        // source 8 is linked to record 11 as a feature only
        EXPECT_EQ(rows(select, {8}).size(), code == SourceLink::Befund ? 1 : 0);
    }
}

TEST_P(SourceLinksTest, StatementShapesSelectByBoundSourceRecordAndKind)
{
    seedRecords();
    link(7, 11, SourceLink::Befund);
    link(7, 11, SourceLink::FundGruppe);
    // There is no record 13. The statements on the link table alone still list it, because they do
    // not look at the record tables.
    link(7, 13, SourceLink::Befund);
    link(8, 11, SourceLink::Befund);

    EXPECT_EQ(rows(u("SELECT BezugID FROM tbQuellenBezug ") + SourceLink::linksOfSourceWhere() +
                       u(" ORDER BY BezugID"),
                   {7, SourceLink::Befund}),
              (QStringList{u("11"), u("13")}));
    // recordCount must be 1 because source 7 has a single link of kind 392; its two links of kind
    // 391 do not count. The column checks then make sure that the full link row is selected.
    Recordset all = Navigation::executeSQL(SourceLink::linksOfSourceSql(), {7, 392});
    EXPECT_EQ(all.recordCount(), 1);
    for (const char *col :
         {"QuellenBezugID", "QuellenID", "BezugID", "QuellenBezugKategorie", "mGUID", "LastChange"})
        EXPECT_TRUE(all.hasField(u(col))) << col;

    // Bound as source, record, kind. The first triple was linked above, the second names a kind
    // that was not, and the third names a record that source 8 has no link to.
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {7, 11, 391}).size(), 1);
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {7, 11, 394}).size(), 0);
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {8, 13, 391}).size(), 0);

    // Here the record comes first and the kind second, since the question runs from a record to
    // its sources. Without an argument, as further down, the function chooses the columns itself.
    EXPECT_EQ(rows(SourceLink::linkedSourcesSql(u("tbQuelle.Name")) + u(" ORDER BY QuelleID"),
                   {11, SourceLink::Befund}),
              (QStringList{u("Plan 7"), u("Foto 8")}));
    EXPECT_EQ(rows(SourceLink::linkedSourcesSql(), {11, SourceLink::FundGruppe}).size(), 1);

    // Removes by source alone, across kinds. Three of the four links belong to source 7, so only
    // 8/11 is left.
    EXPECT_EQ(Navigation::UpdateSQL(SourceLink::removeLinksOfSourceSql(), QVariantList{7}),
              Navigation::UpdateResult::Done);
    EXPECT_EQ(rows(u("SELECT QuellenID, BezugID FROM tbQuellenBezug"), {}), QStringList{u("8/11")});
}

TEST_P(SourceLinksTest, PhaseLinkAndStratigraphicRelation397AreUnrelated)
{
    seedRecords();
    link(7, 11, SourceLink::Bauphase);
    // tbStrat uses the number 397 for a relation between two features, while a source link uses it
    // for a phase. Each half of this test deletes on one side and checks that the other is still
    // there.
    execRaw(u("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, StratAuswahlID) "
              "VALUES (11, 12, 397)"));
    const QString phases =
        u("SELECT tbBauphase.Bezeichnung") + SourceLink::linkedRecordsFrom(SourceLink::Bauphase);

    EXPECT_EQ(Navigation::UpdateSQL(u("DELETE FROM tbStrat WHERE StratAuswahlID = 397")),
              Navigation::UpdateResult::Done);
    EXPECT_EQ(rows(phases, {7}), QStringList{u("Ph 1")});

    // Needed again because the first half deleted it; otherwise the count of 1 below could not
    // hold.
    execRaw(u("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, StratAuswahlID) "
              "VALUES (11, 12, 397)"));
    EXPECT_EQ(Navigation::UpdateSQL(SourceLink::removeLinksOfSourceSql(), QVariantList{7}),
              Navigation::UpdateResult::Done);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratAuswahlID = 397")).toInt(), 1);
    EXPECT_TRUE(rows(phases, {7}).isEmpty());
}

TEST_P(SourceLinksTest, TableAndColumnNamesInAnyLetterCaseAddressTheSameRows)
{
    seedRecords();
    link(7, 11, SourceLink::Komplex);
    // Each table spelling is combined with each column spelling, sixteen statements in all, and
    // the WHERE clause adds QUELLENID in capitals.
    const char *tables[] = {"tbQuellenBezug", "tbQuellenbezug", "tbquellenbezug", "TBQUELLENBEZUG"};
    const char *kindColumns[] = {"QuellenBezugKategorie", "QuellenBezugkategorie",
                                 "Quellenbezugkategorie", "quellenbezugkategorie"};
    for (const char *table : tables) {
        for (const char *kind : kindColumns) {
            SCOPED_TRACE(std::string(table) + " " + kind);
            Recordset rs =
                Navigation::executeSQL(u("SELECT * FROM ") + u(table) +
                                           u(" WHERE QUELLENID = ? AND ") + u(kind) + u(" = ?"),
                                       {7, 393});
            ASSERT_FALSE(rs.isEOF());
            // Reads by a lower-case name although the column is spelled BezugID, so the lookup in
            // the recordset is covered as well as the SQL.
            EXPECT_EQ(rs.field(u("bezugid")).toLongLong(), 11);
            EXPECT_EQ(rs.field(u(kind)).toLongLong(), 393);
        }
    }
}

TEST_P(SourceLinksTest, NewLinkRowGetsAKeyAndAGuidFromTheDatabase)
{
    link(7, 11, SourceLink::Befund);
    link(7, 12, SourceLink::Befund);
    // link() names neither of these two columns, so whatever is found here was filled in by the
    // database.
    const QStringList got =
        rows(u("SELECT QuellenBezugID, mGUID FROM tbQuellenBezug ORDER BY BezugID"), {});
    ASSERT_EQ(got.size(), 2);
    static const QRegularExpression guid(
        u("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QStringList keys;
    QStringList guids;
    for (const QString &row : got) {
        // The key stands before the first "/", and the rest is the GUID, which holds no slash
        // itself.
        keys << row.section(QLatin1Char('/'), 0, 0);
        guids << row.section(QLatin1Char('/'), 1);
    }
    for (const QString &g : guids) {
        // 32 digits, four hyphens and the two braces. The size is checked apart from the pattern
        // so that a missing brace or padding shows up as a number.
        EXPECT_EQ(g.size(), 38);
        EXPECT_TRUE(guid.match(g).hasMatch()) << g.toStdString();
    }
    EXPECT_NE(guids[0], guids[1]);
    // Record 11 was linked before record 12, so its key must be the smaller one. The keys are
    // compared as numbers, since as text "10" would come before "9".
    EXPECT_LT(keys[0].toLongLong(), keys[1].toLongLong());
}

SEDIMO_DB_BACKENDS(SourceLinksTest);

} // namespace
