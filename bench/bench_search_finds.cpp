// Speed of the global search over single finds and museum objects, on the
// file database and (when the environment names a test server) PostgreSQL:
//
//   bench_search_finds [--scale=10] [--benchmark_filter=...]
//
// Finds10: the collect run with ten single-find criteria (excavation,
// material class, main material, dating, years, one measure range, one
// coordinate range, restored, text fields containing "Grube", one ticked
// detail), the search command's statement and its count (target < 100 ms).
// TextFieldsAlone: a lone contains search over the text fields of every
// find, through the trigram indexes (target < 100 ms at --scale=10);
// TextFieldsAloneRawStatement its reference, the same translated statement
// straight through the driver. The other rows have no target: three ticked
// details, the archive text, a museum search with two requirements, and
// single criteria that show what an index of their column does.
//
// The data come from a generator with a fixed seed: 100,000 single finds in
// 20,000 find groups, 200,000 details, 20,000 measures, 30,000 archive rows,
// 5,000 museum objects with their loans; --scale=10 makes the same at
// 1,000,000 single finds. SEDIMO_BENCH_FIND_INDEXES chooses the candidate
// indexes the run has: unset, those of the schema definition; "none", none
// of them; a comma list of candidate names, exactly those. Before the table
// the plans of the ten-criteria search and of the contains search are
// printed.

#include "BenchSearch.h"
#include "SearchFindsData.h"
#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

int gScale = 1;

void fill(Connection &c)
{
    SearchFindsData::fill(c, gScale);
}

using SearchFindsData::tenCriteria;

void textOnly(SearchFormState &s) { s.texts.insert(QStringLiteral("txtMemo"), QStringLiteral("Grube 4711")); }
void threeDetails(SearchFormState &s)
{
    s.keyedLists.insert(QStringLiteral("colDetails"), {{QStringLiteral("1"), QStringLiteral("95010"), false},
                                                       {QStringLiteral("2"), QStringLiteral("95021"), false},
                                                       {QStringLiteral("3"), QStringLiteral("95032"), false}});
}
void archiveText(SearchFormState &s) { s.texts.insert(QStringLiteral("txtArchiv"), QStringLiteral("Box 4711")); }
void materialClassOnly(SearchFormState &s) { s.MaterialKlasse = 150; }
void mainMaterialOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCGattung(0)"), QStringLiteral("M"), QStringLiteral("94050"));
}
void subMaterialOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCGattung(0)"), QStringLiteral("M"), QStringLiteral("94050"));
    s.choose(QStringLiteral("DCGattung(1)"), QStringLiteral("M"), QStringLiteral("94052"));
}
void datingOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCDatierung(0)"), QStringLiteral("D"), QStringLiteral("92050"));
    s.choose(QStringLiteral("DCDatierung(1)"), QStringLiteral("D"), QStringLiteral("92052"));
}
void lastChangeOnly(SearchFormState &s)
{
    s.checks.insert(QStringLiteral("chkLastChange"), true);
    s.dates = {{QStringLiteral("DTPickerVon"), QDate(2026, 3, 1)}, {QStringLiteral("DTPickerBis"), QDate(2026, 3, 3)}};
}
void localXOnly(SearchFormState &s)
{
    s.checks.insert(QStringLiteral("OptKoord(0)"), true);
    s.texts = {{QStringLiteral("txtKoordVon(0)"), QStringLiteral("500")}, {QStringLiteral("txtKoordBis(0)"), QStringLiteral("501")}};
}
void globalXOnly(SearchFormState &s)
{
    s.texts = {{QStringLiteral("txtKoordVon(0)"), QStringLiteral("5000")}, {QStringLiteral("txtKoordBis(0)"), QStringLiteral("5010")}};
}
void measureOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCMasse(0)"), QStringLiteral("Mass 3"), QStringLiteral("96003"));
    s.texts = {{QStringLiteral("txtMassVon(0)"), QStringLiteral("7")}, {QStringLiteral("txtMassBis(0)"), QStringLiteral("7,2")}};
}
void restorationStepOnly(SearchFormState &s)
{
    s.keyedLists.insert(QStringLiteral("colRestBearb"), {{QStringLiteral("1"), QStringLiteral("97003"), false},
                                                         {QStringLiteral("2"), QStringLiteral("97004"), false}});
}
void museumTwoRequirements(SearchFormState &s)
{
    s.keyedLists.insert(QStringLiteral("colMusAnforderung"), {{QStringLiteral("1"), QStringLiteral("98003"), false},
                                                              {QStringLiteral("2"), QStringLiteral("98004"), false}});
    s.texts.insert(QStringLiteral("CBAusstellungen_O"), QStringLiteral("Ausstellung 9"));
    s.itemData.insert(QStringLiteral("CBAusstellungen_O"), FieldValue(9));
}
void museumRequirementText(SearchFormState &s)
{
    s.texts.insert(QStringLiteral("txtAnforderung_O"), QStringLiteral("Klima 17"));
}

// The search command's statement: the DISTINCT id of the kind searched, its
// base table and the join between the kinds, counted.
QString countStatement(const SearchCriteria &c, bool objects)
{
    clsSmartSQL q;
    q.copyValFromObj(c.SearchSQL);
    q.ClearFields();
    if (objects) {
        q.AddField(QStringLiteral("DISTINCT tbMusObj.MusObj_ID"));
        q.AddTable(QStringLiteral("tbMusObj"));
    } else {
        q.AddField(QStringLiteral("DISTINCT tbEFund.FndID"));
        q.AddTable(QStringLiteral("tbEFund"));
        if (c.SearchSQL.getTableNames().contains(QStringLiteral("tbFundGrp"), Qt::CaseInsensitive)) {
            q.AddTable(QStringLiteral("tbFundGrp"));
            q.AddComplexWhereClause(QStringLiteral("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"), 0);
        }
    }
    return QStringLiteral("SELECT COUNT(*) FROM (") + q.SQL() + QStringLiteral(") found");
}

template <void (*criteria)(SearchFormState &), bool objects>
void search(benchmark::State &state, const BenchDb *db)
{
    BenchSearch::timeSearch(state, db, criteria,
                            [](const SearchCriteria &c) { return countStatement(c, objects); });
}

// The reference of a row: its count statement as the program translates it,
// run straight through the driver (no collect run, no recordset), so the
// ratio of the two shows what the program adds.
template <void (*criteria)(SearchFormState &), bool objects>
void rawStatement(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    SearchFormState s;
    criteria(s);
    SearchCriteria c;
    c.collectSearchCriteria(s);
    const QString sql = db->conn->translate(countStatement(c, objects));
    qint64 found = -1;
    for (auto _ : state) {
        QSqlQuery q(db->conn->database());
        q.setForwardOnly(true);
        if (!q.exec(sql) || !q.next()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            return;
        }
        found = q.value(0).toLongLong();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

void printPlan(const QString &kind, const BenchDb *db)
{
    BenchDatabases::use(*db);
    SearchFormState s;
    tenCriteria(s);
    SearchCriteria c;
    c.collectSearchCriteria(s);
    BenchSearch::printPlan(kind + QStringLiteral(" plan of the ten-criteria search"), db,
                           countStatement(c, false), true);
    SearchFormState text;
    textOnly(text);
    SearchCriteria t;
    t.collectSearchCriteria(text);
    BenchSearch::printPlan(kind + QStringLiteral(" plan of the contains search over the text fields"),
                           db, countStatement(t, false), true);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    printPlan(kind, db);
    BenchDatabases::addRow(kind, "Finds10", search<tenCriteria, false>, db);
    BenchDatabases::addRow(kind, "TextFieldsAlone", search<textOnly, false>, db);
    BenchDatabases::addRow(kind, "TextFieldsAloneRawStatement", rawStatement<textOnly, false>, db);
    BenchDatabases::addRow(kind, "ThreeDetails", search<threeDetails, false>, db);
    BenchDatabases::addRow(kind, "ArchiveText", search<archiveText, false>, db);
    BenchDatabases::addRow(kind, "MuseumTwoRequirements", search<museumTwoRequirements, true>, db);
    BenchDatabases::addRow(kind, "MuseumRequirementText", search<museumRequirementText, true>, db);
    BenchDatabases::addRow(kind, "MaterialClass", search<materialClassOnly, false>, db);
    BenchDatabases::addRow(kind, "MainMaterial", search<mainMaterialOnly, false>, db);
    BenchDatabases::addRow(kind, "SubMaterial", search<subMaterialOnly, false>, db);
    BenchDatabases::addRow(kind, "Dating", search<datingOnly, false>, db);
    BenchDatabases::addRow(kind, "LastChange", search<lastChangeOnly, false>, db);
    BenchDatabases::addRow(kind, "LocalX", search<localXOnly, false>, db);
    BenchDatabases::addRow(kind, "GlobalX", search<globalXOnly, false>, db);
    BenchDatabases::addRow(kind, "Measure", search<measureOnly, false>, db);
    BenchDatabases::addRow(kind, "RestorationSteps", search<restorationStepOnly, false>, db);
}

} // namespace

int main(int argc, char **argv)
{
    // --scale=N: the same data N times over; taken out before the
    // benchmark library reads the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            gScale = std::max(1, std::atoi(argv[i] + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    BenchDatabases::setTargets({{"Finds10", 0.1}, {"TextFieldsAlone", 0.1}});
    return BenchWindows::runOnBoth("bench_search_finds", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbFundGrp, tbFundDetails, tbFndMasse, "
                                                  "tbFundRestDetails, tbArchiv, tbMusObj, tbMusAusleihe, "
                                                  "tbMusAnforderung, tbMusAnforderungTxt"),
                                   registerRows);
}
