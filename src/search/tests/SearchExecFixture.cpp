/*
 * Builds a small excavation database for search tests and supplies the criteria to run against it.
 * SetUp creates the tables and then inserts the rows; after that ids, sortedIds and count read
 * back what a statement finds, all through the one query loop in ids. A database error becomes a
 * test failure that shows the statement. criteriaOf needs no database: it fills a builder whose
 * conditions are matched to the rows below, so the expected ids can be read off them.
 */
#include "search/tests/SearchExecFixture.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <algorithm>

namespace {

// Each name has to be known to Schema, since SetUp dereferences the looked-up table at once, and a
// table used in kRows has to be listed here before its row can go in.
const char *const kTables[] = {"tbAusgrab", "tbBefund", "tbFundGrp", "tbEFund", "tbQuelle",
                               "tbQuellenBezug", "tbMusObj", "tbArchiv", "tbAuswahl",
                               "tbAuswahlTyp", "tbSchnitt", "tbBfnKomplex", "tbUserRights",
                               // read by the pick lists of the criteria tabs
                               "tbFlaeche", "tbBauphase", "tbSchnittZuordnung",
                               "tbBfnKomplexzuordnung", "tbUser", "tbFndDef", "tbFndMasseDef",
                               // the museum-object tab's exhibitions
                               "tbMusAusstellung",
                               // read by the excavation list of the found records
                               "tbMassnahmeTyp", "tbAusgrabZusatz",
                               // read by the museum window a museum result opens
                               "tbStandort", "tbMusAusleihe", "tbMusAnforderung",
                               "tbMusAnforderungTxt", "tbFundDetails", "tbFundRestDetails",
                               "tbFndMasse"};

// Record ids are kept apart by kind: features 0 to 3, find groups 10 to 13, single finds 100 to
// 103, sources 200 to 202, museum objects 300 to 302, so a found id shows its table. The find
// groups cover the coordinate cases: 10 has X, Y and Rechts but Hoch 0, 11 only Rechts and Hoch,
// 12 only X and Y, 13 none. Some texts hold quotes, SQL words or a table name, such as tbQuelle in
// the memo of feature 2, and have to be treated as plain values.
const char *const kRows[] = {
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, FuPuID) VALUES (1, 'Nord', 0, 7)",
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, FuPuID) VALUES (2, 'Süd', 5, 8)",
    "INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID) VALUES (3, 'Museum', -1)",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (100, 'Grube')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (101, 'Pfosten')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (210, 'Mittelalter')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (211, 'Neuzeit')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (500, 'Foto')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (501, 'Plan')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (600, 'Topf')",
    "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (610, 'Irdenware')",
    "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (100, 'Keramik')",
    "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (110, 'Glas')",
    "INSERT INTO tbSchnitt (SchnittID, SchnittNr) VALUES (1, 'S1')",
    "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) VALUES (1, 'K1')",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnLage, BfnMemo, Sort1) "
    "VALUES (0, '-', 1, 100, 'O''Brien', 'x'' OR ''1''=''1', 0)",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnLage, Sort1) "
    "VALUES (1, 'B1', 1, 100, 'Nordost', 1)",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnLage, BfnMemo, Sort1) "
    "VALUES (2, 'B2', 2, 101, 'am Hang von O''Brien', 'tbQuelle', 2)",
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1) "
    "VALUES (3, 'B3', 3, 100, 3)",
    "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, FndDatierungBis, "
    "FndSchnitt, FndKomplex, FndKoordX, FndKoordY, FndKoordRechts, FndKoordHoch, Sort1) "
    "VALUES (10, 'F10', 1, 1, 210, 211, 1, 1, 5, 6, 3500005, 0, 10)",
    "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, FndDatierungBis, "
    "FndSchnitt, FndKomplex, FndKoordX, FndKoordY, FndKoordRechts, FndKoordHoch, Sort1) "
    "VALUES (11, 'F11', 2, 2, 211, 211, 1, 1, 0, 0, 3500011, 5600011, 11)",
    "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, FndDatierungBis, "
    "FndSchnitt, FndKomplex, FndKoordX, FndKoordY, FndKoordRechts, FndKoordHoch, Sort1) "
    "VALUES (12, 'F12', 3, 3, 210, 210, 1, 1, 1, 2, 0, 0, 12)",
    "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, FndDatierungBis, "
    "FndSchnitt, FndKomplex, FndKoordX, FndKoordY, FndKoordRechts, FndKoordHoch, Sort1) "
    "VALUES (13, 'F13', 1, 0, 210, 211, 1, 1, 0, 0, 0, 0, 13)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
    "FndMaterialUnter, FndDatierung, FndMenge, FndKoordX, FndKoordRechts, Sort1) "
    "VALUES (100, 'E1', 10, 100, 600, 610, 610, 210, 2, 1, 0, 1)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
    "FndMaterialUnter, FndDatierung, FndMenge, FndKoordX, FndKoordRechts, Sort1) "
    "VALUES (101, 'E2', 11, 110, 600, 610, 610, 210, 3, 0, 7, 2)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
    "FndMaterialUnter, FndDatierung, FndMenge, FndKoordX, FndKoordRechts, Sort1) "
    "VALUES (102, 'E3', 12, 100, 600, 610, 610, 210, Null, 0, 0, 3)",
    "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndMaterialHaupt, "
    "FndMaterialUnter, FndDatierung, FndMenge, FndMemo, FndKoordX, FndKoordRechts, Sort1) "
    "VALUES (103, 'E4', 13, 100, 600, 610, 610, 210, 1, 'distinctive', 0, 0, 4)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, QuellenKatID, Sort1) VALUES (200, 'Q1', 1, 500, 1)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, QuellenKatID, Sort1) VALUES (201, 'Q2', 3, 500, 2)",
    "INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, QuellenKatID, Sort1) VALUES (202, 'Q3', 2, 501, 3)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (200, 1, 391)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (200, 10, 392)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (200, 100, 395)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (201, 3, 391)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (202, 11, 392)",
    "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES (202, 2, 391)",
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndID, MusObj_FndArt, Sort1) "
    "VALUES (300, 'Objekt A', 10, 1, 1)",
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndID, MusObj_FndArt, Sort1) "
    "VALUES (301, 'Objekt B', 100, 2, 2)",
    "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndID, MusObj_FndArt, Sort1) "
    "VALUES (302, 'Objekt C', 12, 1, 3)",
    "INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (10, 1, 'K1')",
    "INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (100, 2, 'K2')",
    "INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (12, 1, 'K3')",
};

} // namespace

void SearchExecFixture::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked for
    // here before the connection is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    QList<Schema::Table> tables;
    for (const char *name : kTables)
        tables.append(*Schema::table(u(name)));
    createTables(tables);
    for (const char *row : kRows)
        exec(QString::fromUtf8(row));
}

// FAIL leaves only this method. The row loop in SetUp goes on, so several bad rows are reported in
// one run.
void SearchExecFixture::exec(const QString &jetSql)
{
    try {
        conn().execute(jetSql);
    } catch (const std::exception &e) {
        FAIL() << e.what() << "\n" << jetSql.toStdString();
    }
}

// Returns the first column of each row as text. FAIL needs a void function, so an error is
// recorded with ADD_FAILURE and the rows read until then are returned.
QStringList SearchExecFixture::ids(const QString &jetSql)
{
    QStringList out;
    try {
        Recordset rs = conn().query(jetSql);
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what() << "\n" << jetSql.toStdString();
    }
    return out;
}

// Compares by number, so 2 comes before 10. A text that is not a number counts as 0.
QStringList SearchExecFixture::sortedIds(const QString &jetSql)
{
    QStringList out = ids(jetSql);
    std::sort(out.begin(), out.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return out;
}

// Takes the first column of the first row. A COUNT statement yields a row even for an empty table,
// so -1 sets a failed query apart from a count of 0.
qint64 SearchExecFixture::count(const QString &jetSql)
{
    const QStringList v = ids(jetSql);
    return v.isEmpty() ? -1 : v.first().toLongLong();
}

// Against the rows above the conditions find features 0, 1 and 3, find groups 10, 12 and 13,
// single finds 100, 102 and 103, sources 200 and 201, and objects 300 and 301. A change to kRows
// can shift these results.
clsSmartSQL criteriaOf(CriteriaSet set)
{
    clsSmartSQL b;
    const auto w = [&](const char *c) { b.AddComplexWhereClause(QString::fromUtf8(c), 0); };
    switch (set) {
    case CriteriaSet::None:
        break;
    case CriteriaSet::Features:
        b.AddTable(u("tbBefund"));
        b.AddField(u("BfnID"), u("tbBefund"));
        w("tbBefund.BfnKurzansprache = 100");
        break;
    case CriteriaSet::FindGroups:
        b.AddTable(u("tbFundGrp"));
        b.AddField(u("FndGrpID"), u("tbFundGrp"));
        w("tbFundGrp.FndDatierungVon = 210");
        break;
    case CriteriaSet::SingleFinds:
        b.AddTable(u("tbEFund"));
        b.AddTable(u("tbFundGrp"));
        b.AddField(u("FndID"), u("tbEFund"));
        w("tbEFund.FndMaterial = 100");
        // Without this link each of the three matching finds would pair with all four find groups,
        // giving 12 rows instead of 3.
        w("tbEFund.FndGrpNr = tbFundGrp.FndGrpID");
        break;
    case CriteriaSet::Sources:
        b.AddTable(u("tbQuelle"));
        b.AddField(u("QuelleID"), u("tbQuelle"));
        w("tbQuelle.QuellenKatID = 500");
        break;
    case CriteriaSet::Objects:
        b.AddTable(u("tbMusObj"));
        w("tbMusObj.MusObj_Bezeichnung <> 'Objekt C'");
        break;
    case CriteriaSet::SourcesAndSingleFinds:
        // The assignment replaces the content of b, not the object, so w still writes to it
        // afterwards. No condition here ties the sources to the finds; in the rows only source 200
        // refers to a single find, 100.
        b = criteriaOf(CriteriaSet::SingleFinds);
        b.AddTable(u("tbQuelle"));
        w("tbQuelle.QuellenKatID = 500");
        break;
    }
    return b;
}

const char *criteriaName(CriteriaSet set)
{
    // There is no default branch, so a compiler can warn when a new enumerator lacks a name; the
    // empty text below serves only values outside the enumeration.
    switch (set) {
    case CriteriaSet::None: return "none";
    case CriteriaSet::Features: return "features";
    case CriteriaSet::FindGroups: return "findgroups";
    case CriteriaSet::SingleFinds: return "singlefinds";
    case CriteriaSet::Sources: return "sources";
    case CriteriaSet::Objects: return "objects";
    case CriteriaSet::SourcesAndSingleFinds: return "sources+singlefinds";
    }
    return "";
}

// Counts case-sensitively and inside longer names too: tbFund is also found in tbFundGrp.
int occurrences(const QString &statement, const QString &text)
{
    return statement.count(text);
}
