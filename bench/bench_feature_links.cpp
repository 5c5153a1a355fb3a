// Speed of the feature's phase and complex link dialogs and of the
// single-find link list on large link tables:
//
//   bench_feature_links [--benchmark_filter=...]
//
// <Kind>/OpenPhaseLink, <Kind>/OpenComplexLink: the building-phase
//   (complex) dialog opened on one of a feature's 10 links among 200,000
//   link rows (target < 200 ms).
// <Kind>/NewPhaseLink, <Kind>/NewComplexLink: the same dialogs opened for a
//   new link of that feature (target < 200 ms).
// <Kind>/FindListForNewLink, <Kind>/FindListForShownLink: the single-find
//   link dialog's list filled for a find of an excavation with 50,000 single
//   finds and 100,000 link rows, without (new link) and with (shown link)
//   the finds already linked (target < 500 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/DataCombo.h"
#include "excavation/FeatureGroupLinks.h"
#include "excavation/frmEinzelFndZuordnung.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kAsg = 900;
const int kGroupLinks = BenchFixture::size(200000, 2000);
constexpr int kLinksPerFeature = 10;
constexpr qint32 kFirstGroup = 1000; // phases and complexes 1000-1009
// A feature in the middle of the link tables.
const qint32 kFeature = kGroupLinks / kLinksPerFeature / 2;
const int kFinds = BenchFixture::size(50000, 500);
constexpr int kFindsPerGroup = 10;
const qint32 kFind = kFinds / 2;

// Runs insert with the numbers 1 .. n as the rows n(i) of select.
void series(Connection &c, const QString &insert, int n, const QString &select)
{
    c.executeRaw(insert + QLatin1Char(' ') + BenchDatabases::numbers(n) + select);
}

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {1});
    for (int i = 0; i < kLinksPerFeature; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {kFirstGroup + i, QStringLiteral("Phase %1").arg(i + 1), kAsg, i + 1});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, "
                                 "BfnKomplexAsg, Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {kFirstGroup + i, QStringLiteral("K%1").arg(i + 1), kAsg, i + 1});
    }
    series(c, QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3)"),
           kGroupLinks / kLinksPerFeature,
           QStringLiteral("SELECT i, i, %1, i, ' ', 0 FROM n").arg(kAsg));
    for (const char *table : {"tbBfnBauBezug (BfnID, BauPhaseID, mGUID)",
                              "tbBfnKomplexzuordnung (BfnID, BfnKomplexID, mGUID)"})
        series(c, QStringLiteral("INSERT INTO %1").arg(QLatin1String(table)), kGroupLinks,
               QStringLiteral("SELECT (i - 1) / %1 + 1, %2 + (i - 1) % %1, 'g' || i FROM n")
                   .arg(kLinksPerFeature)
                   .arg(kFirstGroup));
    series(c,
           QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                          "Sort3)"),
           kFinds / kFindsPerGroup,
           QStringLiteral("SELECT i, 'F' || i, %1, i, ' ', 0 FROM n").arg(kAsg));
    series(c, QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3)"),
           kFinds,
           QStringLiteral("SELECT i, 'E' || i, (i - 1) / %1 + 1, i, ' ', 0 FROM n")
               .arg(kFindsPerGroup));
    // Each find linked to the next one, both directions: 100,000 rows.
    const QString insertLink =
        QStringLiteral("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2, mGUID)");
    series(c, insertLink, kFinds,
           QStringLiteral("SELECT i, i % %1 + 1, 'a' || i FROM n").arg(kFinds));
    series(c, insertLink, kFinds,
           QStringLiteral("SELECT i % %1 + 1, i, 'b' || i FROM n").arg(kFinds));
    tx.commit();
}

void prepare(const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(kAsg);
}

// Opens the dialog as the window opener does (made, then loaded); it is
// let go again outside the timing.
template <class Dialog> void openDialog(benchmark::State &state, const BenchDb *db, qint32 linked)
{
    prepare(db);
    for (auto _ : state) {
        Navigation::setGotoSub(kFeature, linked, 0);
        auto d = std::make_unique<Dialog>();
        d->load();
        benchmark::DoNotOptimize(d->rs.recordCount());
        state.PauseTiming();
        // A new link is pending, or the feature's links are there to show.
        const bool shown = linked == 0 ? d->UpdateModus
                                       : !d->UpdateModus && d->rs.recordCount() == kLinksPerFeature;
        d.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the dialog does not hold the feature's links in its mode");
            break;
        }
    }
}

void OpenPhaseLink(benchmark::State &state, const BenchDb *db)
{
    openDialog<frmBaubezug>(state, db, kFirstGroup + 5);
}

void NewPhaseLink(benchmark::State &state, const BenchDb *db)
{
    openDialog<frmBaubezug>(state, db, 0);
}

void OpenComplexLink(benchmark::State &state, const BenchDb *db)
{
    openDialog<frmBfnKompZu>(state, db, kFirstGroup + 5);
}

void NewComplexLink(benchmark::State &state, const BenchDb *db)
{
    openDialog<frmBfnKompZu>(state, db, 0);
}

void fillFindList(benchmark::State &state, const BenchDb *db, bool shownLink)
{
    prepare(db);
    frmEinzelFndZuordnung dialog;
    for (auto _ : state)
        dialog.fillMainDC(kFind, shownLink);
    // All finds of the excavation but the find itself, and for a new link
    // also without its two neighbours.
    const int expected = shownLink ? kFinds - 1 : kFinds - 3;
    if (dialog.DCFndID->visibleCount() != expected)
        state.SkipWithError("the list does not hold the finds it should");
}

void FindListForNewLink(benchmark::State &state, const BenchDb *db)
{
    fillFindList(state, db, false);
}

void FindListForShownLink(benchmark::State &state, const BenchDb *db)
{
    fillFindList(state, db, true);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenPhaseLink", OpenPhaseLink, db);
    BenchDatabases::addRow(kind, "NewPhaseLink", NewPhaseLink, db);
    BenchDatabases::addRow(kind, "OpenComplexLink", OpenComplexLink, db);
    BenchDatabases::addRow(kind, "NewComplexLink", NewComplexLink, db);
    BenchDatabases::addRow(kind, "FindListForNewLink", FindListForNewLink, db);
    BenchDatabases::addRow(kind, "FindListForShownLink", FindListForShownLink, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenPhaseLink", 0.200},
                                {"NewPhaseLink", 0.200},
                                {"OpenComplexLink", 0.200},
                                {"NewComplexLink", 0.200},
                                {"FindListForNewLink", 0.500},
                                {"FindListForShownLink", 0.500}});
    return BenchWindows::runOnBoth(
        "bench_feature_links", argc, argv, fill,
        QStringLiteral("tbBefund, tbBfnBauBezug, tbBfnKomplexzuordnung, tbFundGrp, tbEFund, "
                       "tbFndZuordnung"),
        registerRows);
}
