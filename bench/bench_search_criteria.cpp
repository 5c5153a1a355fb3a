// Speed of the global search's criteria: the collect run and a search with
// six criteria over 100,000 features and over 100,000 find groups, on the
// file database and (when the environment names a test server) PostgreSQL:
//
//   bench_search_criteria [--benchmark_filter=...]
//
// Collect: one collect run with every feature and find-group criterion set
// (target at most 2 ms). Features6, FindGroups6: collect run, the search
// command's statement and its count (targets < 100 ms each). The rows of a
// single criterion without excavation show what an index of that column
// does; they have no target.
//
// The data come from a generator with a fixed seed. SEDIMO_BENCH_SEARCH_INDEXES
// chooses the indexes of the searched columns the run has: unset, those of
// the schema definition; "none", none of the candidates below; a comma list
// of candidate names, exactly those. Before the table the plans of the
// excavation + dating search are printed.

#include "BenchSearch.h"
#include "BenchWindows.h"
#include "core/Module1_cmdline.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

// Ids run from 1 to these counts. fill() draws FndBfnNr from 1 to kFeatures, so every find group
// points at a feature that exists.
const int kFeatures = BenchFixture::size(100000, 1000);
const int kFindGroups = BenchFixture::size(100000, 1000);
constexpr int kExcavations = 100;
// The order of the draws is part of the data: one more pick() in the middle of fill() changes
// every row after it, and timings from before and after are then no longer of the same data.
constexpr unsigned kSeed = 2616;

using BenchSearch::Candidate;
using BenchSearch::insertRows;
using BenchSearch::sqlText;
using BenchSearch::stamp;

const QList<Candidate> &candidates()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The second value of an entry is the name that SEDIMO_BENCH_SEARCH_INDEXES lists. In
    // the last entry the column order matters: with BfnID first, the index serves a lookup of one
    // feature's details.
    static const QList<Candidate> list = {
        {"tbBefund", "tbBefund_BfnKurzansprache", {"BfnKurzansprache"}},
        {"tbBefund", "tbBefund_BfnDatierung", {"BfnDatierung"}},
        {"tbBefund", "tbBefund_Sort1", {"Sort1"}},
        {"tbBefund", "tbBefund_Sort3", {"Sort3"}},
        {"tbBefund", "tbBefund_LastChange", {"LastChange"}},
        {"tbFundGrp", "ixFundGrp_Schnitt", {"FndSchnitt"}},
        {"tbFundGrp", "ixFundGrp_Flaeche", {"FndFlaeche"}},
        {"tbFundGrp", "ixFundGrp_Komplex", {"FndKomplex"}},
        {"tbFundGrp", "ixFundGrp_Phase", {"FndPhase"}},
        {"tbFundGrp", "ixFundGrp_DatierungVon", {"FndDatierungVon"}},
        {"tbFundGrp", "ixFundGrp_DatierungBis", {"FndDatierungBis"}},
        {"tbFundGrp", "ixFundGrp_Sort1", {"Sort1"}},
        {"tbFundGrp", "ixFundGrp_Sort3", {"Sort3"}},
        {"tbFundGrp", "ixFundGrp_LastChange", {"LastChange"}},
        {"tbBefAngabe", "tbBefAngabe_BfnID_BefAngabe", {"BfnID", "BefAngabe"}},
    };
    return list;
}

// The candidate indexes as SEDIMO_BENCH_SEARCH_INDEXES asks.
void chooseIndexes(Connection &c)
{
    BenchSearch::chooseIndexes(c, "SEDIMO_BENCH_SEARCH_INDEXES", candidates());
}

// Writes the lookup entries first, then the features with one detail each, then the find groups.
// The ids follow fixed patterns, and the criteria functions below rely on them: changing a base
// number or a step here silently makes a search find nothing.
void fill(Connection &c)
{
    std::mt19937 rng(kSeed);
    Transaction tx(c);
    // Lookup entries: 20 main short interpretations with 3 sub entries each,
    // 10 main datings with 4 sub entries each, 5 kinds of feature detail.
    QStringList lookups;
    // A main entry has an id ending in 0 and parent 0; its sub entries follow directly and name it
    // as parent. With m = 3 and s = 1 this writes 91031 under 91030. The step of ten leaves room
    // for nine sub entries at most.
    for (int m = 0; m < 20; ++m) {
        lookups << QStringLiteral("(%1, 'Ansprache %2', 0)").arg(91000 + m * 10).arg(m);
        for (int s = 1; s <= 3; ++s)
            lookups << QStringLiteral("(%1, 'Ansprache %2.%3', %4)").arg(91000 + m * 10 + s).arg(m).arg(s).arg(91000 + m * 10);
    }
    // The same pattern from 92000: m = 2 gives the main dating 92020 with the sub datings 92021 to
    // 92024.
    for (int m = 0; m < 10; ++m) {
        lookups << QStringLiteral("(%1, 'Datierung %2', 0)").arg(92000 + m * 10).arg(m);
        for (int s = 1; s <= 4; ++s)
            lookups << QStringLiteral("(%1, 'Datierung %2.%3', %4)").arg(92000 + m * 10 + s).arg(m).arg(s).arg(92000 + m * 10);
    }
    for (int k = 0; k < 5; ++k)
        lookups << QStringLiteral("(%1, 'Angabe %2', 0)").arg(93000 + k).arg(k);
    insertRows(c, QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr)"), lookups);
    QStringList classes;
    const char *names[] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    for (int i = 0; i < 6; ++i)
        classes << QStringLiteral("(%1, '%2')").arg(100 + 10 * i).arg(QString::fromUtf8(names[i]));
    // The six classes take the ids 100, 110 and so on up to 150. Rows already in that range are
    // removed first, as their ids could collide with the new ones.
    c.executeRaw(QStringLiteral("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID BETWEEN 100 AND 150"));
    insertRows(c, QStringLiteral("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText)"), classes);

    // Gives 0 to n - 1, so n must be above zero. The modulo is taken on unsigned values, which
    // keeps the result from going negative.
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    // A second draw of 0 gives the main entry itself, 1 to 3 one of its sub entries: draws of 3
    // and 1 give 91031. That makes 80 possible ids, and 50 in dating() below, all of them written
    // to tbAuswahl above.
    const auto interpretation = [&] { return 91000 + pick(20) * 10 + pick(4); };
    const auto dating = [&] { return 92000 + pick(10) * 10 + pick(5); };

    QStringList features, details;
    for (int id = 1; id <= kFeatures; ++id) {
        const int asg = 1 + pick(kExcavations);
        const int nr = 1 + pick(2000);
        // One number in ten carries a letter, and this decides which sort column holds its digits.
        // Number 150 is stored either as "150" with Sort1 150 and Sort3 0, or as "A150" with Sort1
        // 0 and Sort3 150. The find groups follow the same rule.
        const bool lettered = pick(10) == 0;
        // Start years run from -500 to 1499. The end year adds 0 to 299 to the start, so a range
        // never ends before it begins.
        const int von = -500 + pick(2000);
        // The placeholders are filled one call at a time, in the column order of the INSERT below.
        // A text put in early must not contain a percent sign followed by a digit, or a later
        // arg() would replace that instead.
        features << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                        .arg(id)
                        .arg(sqlText(lettered ? QStringLiteral("A%1").arg(nr) : QString::number(nr)))
                        .arg(asg)
                        .arg(sqlText(QStringLiteral("Befund %1 mit Verfüllung").arg(id)))
                        .arg(interpretation())
                        .arg(dating())
                        .arg(von)
                        .arg(von + pick(300))
                        .arg(lettered ? 0 : nr)
                        .arg(lettered ? nr : 0)
                        .arg(stamp(rng));
        // The detail reuses the feature's id as its own, which works only while each feature has
        // exactly one. Coordinates are tenths from 0.0 to 99.9.
        details << QStringLiteral("(%1, %2, %3, %4, %5)")
                       .arg(id)
                       .arg(id)
                       .arg(93000 + pick(5))
                       .arg(pick(1000) / 10.0)
                       .arg(pick(1000) / 10.0);
    }
    insertRows(c, QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnKurzansprache, "
                                 "BfnDatierung, BfnJahrVon, BfnJahrBis, Sort1, Sort3, LastChange)"),
               features);
    insertRows(c, QStringLiteral("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, XKoord, YKoord)"),
               details);
    QStringList groups;
    for (int id = 1; id <= kFindGroups; ++id) {
        const int asg = 1 + pick(kExcavations);
        const int nr = 1 + pick(3000);
        const bool lettered = pick(10) == 0;
        // Trench, area, phase and complex ids carry the excavation in front: excavation 7 draws
        // trenches 700 to 719, areas 700 to 749, phases 700 to 709 and complexes 700 to 729. The
        // feature is drawn independently, so it may belong to another excavation than its find
        // group.
        groups << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16)")
                      .arg(id)
                      .arg(sqlText(lettered ? QStringLiteral("A%1").arg(nr) : QString::number(nr)))
                      .arg(asg)
                      .arg(1 + pick(kFeatures))
                      .arg(asg * 100 + pick(20))
                      .arg(asg * 100 + pick(50))
                      .arg(asg * 100 + pick(10))
                      .arg(asg * 100 + pick(30))
                      .arg(dating())
                      .arg(dating())
                      .arg(pick(10000) / 100.0)
                      .arg(pick(10000) / 100.0)
                      .arg(lettered ? 0 : nr)
                      .arg(lettered ? nr : 0)
                      .arg(stamp(rng))
                      .arg(sqlText(QStringLiteral("Fundzettel %1").arg(id)));
    }
    insertRows(c, QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
                                 "FndFlaeche, FndPhase, FndKomplex, FndDatierungVon, FndDatierungBis, "
                                 "FndKoordX, FndKoordY, Sort1, Sort3, LastChange, FndMemo)"),
               groups);
    // Committed before the indexes are chosen, so a candidate index is created over the finished
    // rows and not kept up to date through every insert.
    tx.commit();
    chooseIndexes(c);
}

// The six feature criteria: excavation, short interpretation, dating,
// years, feature numbers and last change.
void featureCriteria(SearchFormState &s)
{
    // The third argument is the id as fill() wrote it: excavation 7 lies within 1 to 100, 91030
    // and 92020 are main entries. The second is the display text.
    s.choose(QStringLiteral("DCAsgBFN"), QStringLiteral("Grabung 7"), QStringLiteral("7"));
    s.choose(QStringLiteral("DCKurzAnspracheBFN"), QStringLiteral("Ansprache 3"), QStringLiteral("91030"));
    s.choose(QStringLiteral("DCDatierungBFN(0)"), QStringLiteral("Datierung 2"), QStringLiteral("92020"));
    s.texts.insert(QStringLiteral("txtVonBFN"), QStringLiteral("100"));
    s.texts.insert(QStringLiteral("txtBisBFN"), QStringLiteral("900"));
    s.texts.insert(QStringLiteral("txtBfnNrVon"), QStringLiteral("10"));
    s.texts.insert(QStringLiteral("txtBfnNrBis"), QStringLiteral("1500"));
    s.checks.insert(QStringLiteral("chkLastChangeBFN"), true);
    s.dates.insert(QStringLiteral("DTPickerVonBFN"), QDate(2025, 3, 1));
    s.dates.insert(QStringLiteral("DTPickerBisBFN"), QDate(2026, 9, 30));
}

// The six find-group criteria: excavation, trench, dating, X range, find
// numbers and last change.
void findGroupCriteria(SearchFormState &s)
{
    s.choose(QStringLiteral("DCAsgFnd"), QStringLiteral("Grabung 7"), QStringLiteral("7"));
    // Trench 703 is 7 * 100 + 3 and so belongs to the excavation chosen above. A trench of another
    // excavation would leave the search without a single hit.
    s.choose(QStringLiteral("DCSchnittFnd"), QStringLiteral("S 3"), QStringLiteral("703"));
    s.choose(QStringLiteral("DCDatierungFnd(0)"), QStringLiteral("Datierung 2.1"), QStringLiteral("92021"));
    s.checks.insert(QStringLiteral("OptKoordFnd(0)"), true);
    // Typed with a decimal comma, as a user of the form would enter it. FndKoordX runs from 0 to
    // 99.99, so the range 10.5 to 90 keeps roughly four find groups in five.
    s.texts.insert(QStringLiteral("txtKoordVonFnd(0)"), QStringLiteral("10,5"));
    s.texts.insert(QStringLiteral("txtKoordBisFnd(0)"), QStringLiteral("90"));
    s.texts.insert(QStringLiteral("txtFndGrpNrVon"), QStringLiteral("1"));
    s.texts.insert(QStringLiteral("txtFndGrpNrBis"), QStringLiteral("2999"));
    s.checks.insert(QStringLiteral("chkLastChangeFnd"), true);
    s.dates.insert(QStringLiteral("DTPickerVonFnd"), QDate(2025, 1, 1));
    s.dates.insert(QStringLiteral("DTPickerBisFnd"), QDate(2026, 12, 31));
}

// Every criterion of both tabs.
void everyCriterion(SearchFormState &s)
{
    // Builds on the two six-criteria sets, so a change to either also changes what Collect
    // measures. Only Collect uses the full set, and it never runs the resulting statement; values
    // such as 300 or 5 therefore need no matching rows.
    featureCriteria(s);
    findGroupCriteria(s);
    s.choose(QStringLiteral("DCSchnittBFN"), QStringLiteral("S 3"), QStringLiteral("703"));
    s.choose(QStringLiteral("DCFlaecheBFN"), QStringLiteral("F 1"), QStringLiteral("701"));
    s.choose(QStringLiteral("DCKurzAnspracheUnterBFN"), QStringLiteral("Ansprache 3.1"), QStringLiteral("91031"));
    s.choose(QStringLiteral("DCStratBFN"), QStringLiteral("liegt über"), QStringLiteral("300"));
    s.choose(QStringLiteral("DCBefStratBFN"), QStringLiteral("12"), QStringLiteral("12"));
    s.choose(QStringLiteral("DCAngabeBFN"), QStringLiteral("Angabe 1"), QStringLiteral("93001"));
    for (const char *box : {"txtWertVonBFN", "txtXVonBFN", "txtYVonBFN", "txtHoeheVonBFN"})
        s.texts.insert(QString::fromUtf8(box), QStringLiteral("1,5"));
    s.choose(QStringLiteral("DCDatierungBFN(1)"), QStringLiteral("Datierung 2.1"), QStringLiteral("92021"));
    s.choose(QStringLiteral("DCBauPhaseBFN"), QStringLiteral("Phase 1"), QStringLiteral("5"));
    s.choose(QStringLiteral("DCBfnKomplexBFN"), QStringLiteral("K 1"), QStringLiteral("6"));
    s.texts.insert(QStringLiteral("txtMemoBFN"), QStringLiteral("!=Grube"));
    // A finished SQL condition, not a value to compare with, so it has to name its table and
    // column itself.
    s.BfnListSQL = QStringLiteral(" tbBefund.BfnID IN (1, 2, 3) ");
    s.choose(QStringLiteral("DCFlaecheFnd"), QStringLiteral("F 1"), QStringLiteral("701"));
    s.choose(QStringLiteral("DCBfnNrFnd"), QStringLiteral("12"), QStringLiteral("12"));
    s.choose(QStringLiteral("DCBfnKomplexFnd"), QStringLiteral("K 1"), QStringLiteral("706"));
    s.choose(QStringLiteral("DCBauphaseFnd"), QStringLiteral("Phase 1"), QStringLiteral("705"));
    // Starts at 1 because findGroupCriteria() has already filled the boxes with index 0.
    for (int i = 1; i < 3; ++i) {
        s.texts.insert(SearchFormState::indexed(QStringLiteral("txtKoordVonFnd"), i), QStringLiteral("1"));
        s.texts.insert(SearchFormState::indexed(QStringLiteral("txtKoordBisFnd"), i), QStringLiteral("2"));
    }
    s.texts.insert(QStringLiteral("txtMemoFnd"), QStringLiteral("Fundzettel"));
    s.texts.insert(QStringLiteral("txtArchivFnd"), QStringLiteral("Box"));
    for (int i = 0; i < 6; ++i) {
        s.checks.insert(SearchFormState::indexed(QStringLiteral("chkMaterialFnd"), i), true);
        s.texts.insert(SearchFormState::indexed(QStringLiteral("txtMatFnd"), i), QStringLiteral("!=0"));
    }
    s.FndGrpListSQL = QStringLiteral(" tbFundGrp.FndGrpID IN (1, 2, 3) ");
}

// The search command's statement: the DISTINCT id of the kind searched, its
// base table and the join between the kinds.
QString countStatement(const SearchCriteria &c, bool features)
{
    clsSmartSQL q;
    // Works on a copy, so the collected criteria stay as they were. The collected fields are
    // dropped because the id must be the only one: with a further field, DISTINCT would let the
    // same feature through more than once.
    q.copyValFromObj(c.SearchSQL);
    q.ClearFields();
    if (features) {
        q.AddField(QStringLiteral("DISTINCT tbBefund.BfnID"));
        q.AddTable(QStringLiteral("tbBefund"));
    } else {
        q.AddField(QStringLiteral("DISTINCT tbFundGrp.FndGrpID"));
        q.AddTable(QStringLiteral("tbFundGrp"));
    }
    // DISTINCT inside and COUNT outside count a feature once even where a joined table matches it
    // several times. The subquery has an alias because PostgreSQL has long demanded one.
    return QStringLiteral("SELECT COUNT(*) FROM (") + q.SQL() + QStringLiteral(") found");
}

void timeSearch(benchmark::State &state, const BenchDb *db, void (*criteria)(SearchFormState &),
                bool features)
{
    // The flag is captured by value, which lets the callback work without referring back to this
    // function's parameters.
    BenchSearch::timeSearch(state, db, criteria,
                            [features](const SearchCriteria &c) { return countStatement(c, features); });
}

void Collect(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // The form is filled once, outside the timed loop. Each iteration starts with a new
    // SearchCriteria, so nothing collected before carries over, and its construction and
    // destruction are timed as well.
    SearchFormState s;
    everyCriterion(s);
    for (auto _ : state) {
        SearchCriteria c;
        c.collectSearchCriteria(s);
        benchmark::DoNotOptimize(c.CritCount);
    }
}

void Features6(benchmark::State &state, const BenchDb *db) { timeSearch(state, db, featureCriteria, true); }
void FindGroups6(benchmark::State &state, const BenchDb *db) { timeSearch(state, db, findGroupCriteria, false); }

// One criterion without the excavation, over all features or find groups.
template <void (*criteria)(SearchFormState &), bool features>
void single(benchmark::State &state, const BenchDb *db)
{
    // Criterion and kind are template arguments, so every instance is a plain function with the
    // same signature as Collect and can be handed to addRow() directly.
    timeSearch(state, db, criteria, features);
}

void interpretationOnly(SearchFormState &s)
{
    // One of the 80 ids that interpretation() draws: of 100,000 features about 1,250 carry exactly
    // this one.
    s.choose(QStringLiteral("DCKurzAnspracheBFN"), QStringLiteral("A"), QStringLiteral("91030"));
}
void featureDatingOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCDatierungBFN(0)"), QStringLiteral("D"), QStringLiteral("92020"));
}
void featureNumbersOnly(SearchFormState &s)
{
    // Assigning replaces every text set before, so this function cannot be called after another
    // one to combine their texts. The range covers 11 of 2,000 numbers; with nine in ten
    // unlettered, that is about 495 of 100,000 features.
    s.texts = {{QStringLiteral("txtBfnNrVon"), QStringLiteral("100")},
               {QStringLiteral("txtBfnNrBis"), QStringLiteral("110")}};
}
void featureLetteredNumbersOnly(SearchFormState &s)
{
    // Lettered numbers have their digits in Sort3. The range covers 51 of 2,000 numbers and one
    // feature in ten is lettered, which gives about 255 of 100,000.
    s.texts = {{QStringLiteral("txtBfnNrVon"), QStringLiteral("A100")},
               {QStringLiteral("txtBfnNrBis"), QStringLiteral("A150")}};
}
void featureLastChangeOnly(SearchFormState &s)
{
    s.checks.insert(QStringLiteral("chkLastChangeBFN"), true);
    s.dates = {{QStringLiteral("DTPickerVonBFN"), QDate(2026, 3, 1)},
               {QStringLiteral("DTPickerBisBFN"), QDate(2026, 3, 7)}};
}
void detailKindOnly(SearchFormState &s)
{
    // A fifth of the details are of kind 93001, and 10.0 to 11.0 spans 11 of the 1,000 possible
    // XKoord values, so about 220 of 100,000 features remain.
    s.choose(QStringLiteral("DCAngabeBFN"), QStringLiteral("A"), QStringLiteral("93001"));
    s.texts.insert(QStringLiteral("txtXVonBFN"), QStringLiteral("10"));
    s.texts.insert(QStringLiteral("txtXBisBFN"), QStringLiteral("11"));
}
void trenchOnly(SearchFormState &s)
{
    // The id implies excavation 7, which has about 1,000 of 100,000 find groups spread over 20
    // trenches: some 50 hits.
    s.choose(QStringLiteral("DCSchnittFnd"), QStringLiteral("S"), QStringLiteral("703"));
}
void areaOnly(SearchFormState &s)
{
    // The narrowest of the four place ids: an excavation has 50 areas, so about 20 find groups lie
    // in this one.
    s.choose(QStringLiteral("DCFlaecheFnd"), QStringLiteral("F"), QStringLiteral("701"));
}
void complexOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCBfnKomplexFnd"), QStringLiteral("K"), QStringLiteral("706"));
}
void phaseOnly(SearchFormState &s)
{
    // An excavation has just ten phases, so this id matches about 100 find groups, twice as many
    // as a trench.
    s.choose(QStringLiteral("DCBauphaseFnd"), QStringLiteral("P"), QStringLiteral("705"));
}
void groupDatingOnly(SearchFormState &s)
{
    s.choose(QStringLiteral("DCDatierungFnd(0)"), QStringLiteral("D"), QStringLiteral("92021"));
}
void groupNumbersOnly(SearchFormState &s)
{
    // Find numbers run to 3,000, not 2,000 as for features, so these four numbers match about 120
    // of 100,000 find groups.
    s.texts = {{QStringLiteral("txtFndGrpNrVon"), QStringLiteral("100")},
               {QStringLiteral("txtFndGrpNrBis"), QStringLiteral("103")}};
}
void groupLetteredNumbersOnly(SearchFormState &s)
{
    s.texts = {{QStringLiteral("txtFndGrpNrVon"), QStringLiteral("A100")},
               {QStringLiteral("txtFndGrpNrBis"), QStringLiteral("A150")}};
}
void groupLastChangeOnly(SearchFormState &s)
{
    s.checks.insert(QStringLiteral("chkLastChangeFnd"), true);
    s.dates = {{QStringLiteral("DTPickerVonFnd"), QDate(2026, 3, 1)},
               {QStringLiteral("DTPickerBisFnd"), QDate(2026, 3, 7)}};
}

// The plan of the excavation + dating search as the database reports it.
void printPlan(const QString &kind, const BenchDb *db)
{
    BenchDatabases::use(*db);
    SearchFormState s;
    s.choose(QStringLiteral("DCAsgBFN"), QStringLiteral("Grabung 7"), QStringLiteral("7"));
    s.choose(QStringLiteral("DCDatierungBFN(0)"), QStringLiteral("Datierung 2"), QStringLiteral("92020"));
    SearchCriteria c;
    c.collectSearchCriteria(s);
    // Goes through countStatement() like the timed rows, so the printed plan belongs to a
    // statement of the same shape.
    BenchSearch::printPlan(kind + QStringLiteral(" plan of excavation + dating"), db, countStatement(c, true),
                           false);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    // Runs while the rows are being registered, which is why the plan appears ahead of the
    // results.
    printPlan(kind, db);
    BenchDatabases::addRow(kind, "Collect", Collect, db);
    BenchDatabases::addRow(kind, "Features6", Features6, db);
    BenchDatabases::addRow(kind, "FindGroups6", FindGroups6, db);
    // The flag must fit the tab of the criterion: true counts features, false find groups. The
    // compiler accepts a wrong pairing, which would then time a different search under this name.
    BenchDatabases::addRow(kind, "FeatureInterpretation", single<interpretationOnly, true>, db);
    BenchDatabases::addRow(kind, "FeatureDating", single<featureDatingOnly, true>, db);
    BenchDatabases::addRow(kind, "FeatureNumbers", single<featureNumbersOnly, true>, db);
    BenchDatabases::addRow(kind, "FeatureLetteredNumbers", single<featureLetteredNumbersOnly, true>, db);
    BenchDatabases::addRow(kind, "FeatureLastChange", single<featureLastChangeOnly, true>, db);
    BenchDatabases::addRow(kind, "FeatureDetailKind", single<detailKindOnly, true>, db);
    BenchDatabases::addRow(kind, "FindGroupTrench", single<trenchOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupArea", single<areaOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupComplex", single<complexOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupPhase", single<phaseOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupDating", single<groupDatingOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupNumbers", single<groupNumbersOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupLetteredNumbers", single<groupLetteredNumbersOnly, false>, db);
    BenchDatabases::addRow(kind, "FindGroupLastChange", single<groupLastChangeOnly, false>, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits are in seconds, so 0.002 is 2 ms and 0.1 is 100 ms. The names repeat those given to
    // addRow() and have to be renamed together with them.
    BenchDatabases::setTargets({{"Collect", 0.002, false}, {"Features6", 0.1}, {"FindGroups6", 0.1}});
    return BenchWindows::runOnBoth("bench_search_criteria", argc, argv, fill,
                                   QStringLiteral("tbBefund, tbFundGrp, tbBefAngabe"), registerRows);
}
