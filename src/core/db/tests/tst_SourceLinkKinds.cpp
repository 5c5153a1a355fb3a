/*
 * Checks the table that maps each kind of source link to its record table, id column and
 * excavation column, and the SQL pieces built from that table. The database tests create records
 * with seedRecords(), connect them to sources through link(), and compare what rows() returns,
 * with the columns of a row joined by "/". The records of all kinds share id 11, so only the kind
 * stored with a link keeps them apart. Links may also point to ids without a record, which the
 * joined statements must leave out.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

TEST(SourceLinkKindTable, EachCodeNamesItsTableIdAndExcavationColumn)
{
    // An empty parentJoin means that the record table has its own excavation column. Single finds
    // and areas have none: their asg column belongs to the find group or trench, and parentJoin is
    // the condition that reaches it.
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
        // The lines below dereference the pointer, so a missing kind has to end the test here.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(SourceLink::qualifiedId(*k), u(c.id));
        EXPECT_EQ(SourceLink::qualifiedAsgColumn(*k), u(c.asg));
        EXPECT_EQ(SourceLink::parentJoin(*k), u(c.parentJoin));
    }
    // 390 and 398 lie directly outside the valid range, so they catch a bound that is off by one.
    // An unknown code gives an empty text instead of a broken statement.
    for (qint32 other : {0, 390, 398, 200}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SourceLink::isKind(other));
        EXPECT_EQ(SourceLink::linkedRecordsFrom(other), QString());
    }
}

class SourceLinkKindsTest : public FullSchemaDbTest
{
protected:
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
        // The find carries no excavation number; it gets 5 only because its FndGrpNr points to
        // find group 11.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr) VALUES (11, 11, '4')"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, FlaecheArt) "
                  "VALUES (11, 11, '3', 1)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg) "
                  "VALUES (11, 'Ph 1', 5)"));
    }

    // Key and GUID are left out on purpose of the statement: the database fills them in. The
    // record id is not checked against any table, which lets tests link to records that do not
    // exist.
    void link(qint32 source, qint32 record, qint32 kind)
    {
        ASSERT_EQ(Navigation::UpdateSQL(
                      u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                        "VALUES (?, ?, ?)"),
                      {source, record, kind}),
                  Navigation::UpdateResult::Done);
    }

    // An empty result gives an empty list, which the size and isEmpty checks rely on. A row with
    // id 11 and excavation 5 reads "11/5".
    QStringList rows(const QString &sql, const QVariantList &binds)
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

TEST_P(SourceLinkKindsTest, EachKindReachesOnlyItsOwnExistingRecordAndItsExcavation)
{
    seedRecords();
    for (qint32 code = SourceLink::FirstKind; code <= SourceLink::LastKind; ++code) {
        link(7, 11, code);
        link(7, 12, code); // a record that no longer exists
    }
    link(8, 11, SourceLink::Befund);
    for (qint32 code = SourceLink::FirstKind; code <= SourceLink::LastKind; ++code) {
        SCOPED_TRACE(code);
        const SourceLink::Kind *k = SourceLink::kind(code);
        // linkedRecordsFrom supplies everything from FROM onwards and leaves one placeholder, the
        // source id. The kind is already part of the text, so only the source is bound below.
        const QString select = u("SELECT ") + SourceLink::qualifiedId(*k) + u(", ")
                               + SourceLink::qualifiedAsgColumn(*k)
                               + SourceLink::linkedRecordsFrom(code);
        // Source 7 now has seven links to id 11, one for each kind. Without the filter on the kind
        // the row would come back seven times, and without the join to the record table id 12
        // would appear too.
        EXPECT_EQ(rows(select, {7}), QStringList{u("11/5")});
        // source 8 is linked to record 11 as a feature only
        EXPECT_EQ(rows(select, {8}).size(), code == SourceLink::Befund ? 1 : 0);
    }
}

TEST_P(SourceLinkKindsTest, StatementShapesSelectByBoundSourceRecordAndKind)
{
    seedRecords();
    link(7, 11, SourceLink::Befund);
    link(7, 11, SourceLink::FundGruppe);
    // Record 13 does not exist. linksOfSourceWhere reads the link table alone, so 13 is still
    // listed, unlike in the joined statements.
    link(7, 13, SourceLink::Befund);
    link(8, 11, SourceLink::Befund);

    EXPECT_EQ(rows(u("SELECT BezugID FROM tbQuellenBezug ") + SourceLink::linksOfSourceWhere()
                       + u(" ORDER BY BezugID"),
                   {7, SourceLink::Befund}),
              (QStringList{u("11"), u("13")}));
    // 392 is the find group kind, for which source 7 has exactly one link.
    Recordset all = Navigation::executeSQL(SourceLink::linksOfSourceSql(), {7, 392});
    EXPECT_EQ(all.recordCount(), 1);
    for (const char *col : {"QuellenBezugID", "QuellenID", "BezugID", "QuellenBezugKategorie",
                            "mGUID", "LastChange"})
        EXPECT_TRUE(all.hasField(u(col))) << col;

    // The values are bound in the order source, record, kind. The two misses each break the match:
    // the first asks for a kind that was not linked, the second for a record that only source 7 is
    // linked to.
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {7, 11, 391}).size(), 1);
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {7, 11, 394}).size(), 0);
    EXPECT_EQ(rows(SourceLink::linkExistsSql(), {8, 13, 391}).size(), 0);

    // This goes the opposite way, from a record to its sources, so the record id is bound first
    // and the kind second.
    EXPECT_EQ(rows(SourceLink::linkedSourcesSql(u("tbQuelle.Name")) + u(" ORDER BY QuelleID"),
                   {11, SourceLink::Befund}),
              (QStringList{u("Plan 7"), u("Foto 8")}));
    EXPECT_EQ(rows(SourceLink::linkedSourcesSql(), {11, SourceLink::FundGruppe}).size(), 1);

    // Only the source is bound, so its links of both kinds go, the one to the missing record 13
    // included. The link of source 8 to the same record 11 must remain.
    EXPECT_EQ(Navigation::UpdateSQL(SourceLink::removeLinksOfSourceSql(), QVariantList{7}), Navigation::UpdateResult::Done);
    EXPECT_EQ(rows(u("SELECT QuellenID, BezugID FROM tbQuellenBezug"), {}),
              QStringList{u("8/11")});
}

TEST_P(SourceLinkKindsTest, PhaseLinkAndStratigraphicRelation397AreUnrelated)
{
    seedRecords();
    link(7, 11, SourceLink::Bauphase);
    // 397 is the phase kind in tbQuellenBezug and at the same time a relation value in tbStrat.
    // The equal number must not tie the two tables together.
    execRaw(u("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, StratAuswahlID) "
              "VALUES (11, 12, 397)"));
    const QString phases =
        u("SELECT tbBauphase.Bezeichnung") + SourceLink::linkedRecordsFrom(SourceLink::Bauphase);

    EXPECT_EQ(Navigation::UpdateSQL(u("DELETE FROM tbStrat WHERE StratAuswahlID = 397")),
              Navigation::UpdateResult::Done);
    EXPECT_EQ(rows(phases, {7}), QStringList{u("Ph 1")});

    // The relation was deleted above, so it is put back to test the opposite direction: removing
    // the links must leave it alone.
    execRaw(u("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, StratAuswahlID) "
              "VALUES (11, 12, 397)"));
    EXPECT_EQ(Navigation::UpdateSQL(SourceLink::removeLinksOfSourceSql(), QVariantList{7}), Navigation::UpdateResult::Done);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratAuswahlID = 397")).toInt(), 1);
    EXPECT_TRUE(rows(phases, {7}).isEmpty());
}

TEST_P(SourceLinkKindsTest, TableAndColumnNamesInAnyLetterCaseAddressTheSameRows)
{
    seedRecords();
    link(7, 11, SourceLink::Komplex);
    // With four spellings of the table and four of the column, sixteen statements must all reach
    // the one linked row.
    const char *tables[] = {"tbQuellenBezug", "tbQuellenbezug", "tbquellenbezug",
                            "TBQUELLENBEZUG"};
    const char *kindColumns[] = {"QuellenBezugKategorie", "QuellenBezugkategorie",
                                 "Quellenbezugkategorie", "quellenbezugkategorie"};
    for (const char *table : tables) {
        for (const char *kind : kindColumns) {
            SCOPED_TRACE(std::string(table) + " " + kind);
            Recordset rs = Navigation::executeSQL(u("SELECT * FROM ") + u(table)
                                                      + u(" WHERE QUELLENID = ? AND ") + u(kind)
                                                      + u(" = ?"),
                                                  {7, 393});
            // Reading a field needs a current row, so an empty result ends the test before the two
            // reads.
            ASSERT_FALSE(rs.isEOF());
            EXPECT_EQ(rs.field(u("bezugid")).toLongLong(), 11);
            // The field is looked up by the same odd spelling, so the recordset has to ignore
            // letter case just as the statement does.
            EXPECT_EQ(rs.field(u(kind)).toLongLong(), 393);
        }
    }
}

TEST_P(SourceLinkKindsTest, NewLinkRowGetsAKeyAndAGuidFromTheDatabase)
{
    link(7, 11, SourceLink::Befund);
    link(7, 12, SourceLink::Befund);
    // Ordering by BezugID repeats the order of insertion, which the comparison of the two keys at
    // the end depends on.
    const QStringList got =
        rows(u("SELECT QuellenBezugID, mGUID FROM tbQuellenBezug ORDER BY BezugID"), {});
    ASSERT_EQ(got.size(), 2);
    static const QRegularExpression guid(
        u("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QStringList keys;
    QStringList guids;
    for (const QString &row : got) {
        keys << row.section(QLatin1Char('/'), 0, 0);
        guids << row.section(QLatin1Char('/'), 1);
    }
    for (const QString &g : guids) {
        // 32 hex digits, four hyphens and two braces make 38 characters. The pattern accepts
        // upper-case digits only.
        EXPECT_EQ(g.size(), 38);
        EXPECT_TRUE(guid.match(g).hasMatch()) << g.toStdString();
    }
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_LT(keys[0].toLongLong(), keys[1].toLongLong());
}

SEDIMO_DB_BACKENDS(SourceLinkKindsTest);

} // namespace
