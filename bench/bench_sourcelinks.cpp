// Speed of the source link dialog on a large excavation:
//
//   bench_sourcelinks [--benchmark_filter=...]
//
// <Kind>/CandidateFill: the feature candidates of the source's excavation,
//   50,000 features, filled into the dialog's combo (target < 300 ms).
// <Kind>/OpenNewFeatureLink: the whole dialog opened for a new feature link
//   (figure only).
// <Kind>/ExtendedLinkingOfTrench: the extended linking of a trench with
//   20,000 assigned features, every link missing (target < 1 s).
// <Kind>/ExtendedLinkingRepeated: the same with every link there already
//   (target < 0.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ScriptedDialogService.h"
#include "sources/frmQuellenBezug.h"
#include "sources/frmQuellenBezug_queries.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kFeatures = BenchFixture::size(50000, 500);
const int kTrenchFeatures = BenchFixture::size(20000, 200);
constexpr qint32 kAsg = 900;
constexpr qint32 kSource = 1;
constexpr qint32 kTrench = 1000;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr) VALUES (?, ?, ?)"),
              {kSource, QStringLiteral("Gesamtplan"), kAsg});
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    c.execute(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1), (1, 7, 1)"));
    c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                             "Sort2, Sort3) VALUES (?, '1', ?, 1, ' ', 0)"),
              {kTrench, kAsg});
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0 FROM n").arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID) ") +
                 BenchDatabases::numbers(kTrenchFeatures) +
                 QStringLiteral("SELECT i, %1, 'g' || i FROM n").arg(kTrench));
    // the trench link the extended linking starts from
    c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                             "QuellenBezugKategorie) VALUES (?, ?, 394)"),
              {kSource, kTrench});
    tx.commit();
}

void CandidateFill(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setGotoSub(kSource, 0, SourceLink::Befund);
    frmQuellenBezug d;
    d.load();
    for (auto _ : state) {
        d.fillDbcBezID();
        benchmark::DoNotOptimize(d.dbcQuellBezug->count());
    }
    if (d.dbcQuellBezug->count() != kFeatures)
        state.SkipWithError("the candidates are not the excavation's features");
    // Closing asks about the pending link: it is dropped.
    if (d.UpdateModus)
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Nein")});
    d.reject();
}

void OpenNewFeatureLink(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        Navigation::setGotoSub(kSource, 0, SourceLink::Befund);
        auto d = std::make_unique<frmQuellenBezug>();
        d->load();
        benchmark::DoNotOptimize(d->dbcQuellBezug->count());
        state.PauseTiming();
        if (!d->UpdateModus)
            state.SkipWithError("the dialog does not add a new link");
        // Closing asks about the pending link: it is dropped.
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Nein")});
        d->reject();
        d.reset();
        state.ResumeTiming();
    }
}

void linkTrench()
{
    BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
    SourceLinkQueries::runLinking(SourceLinkQueries::extendedQuestion(SourceLink::Schnitt),
                                  SourceLinkQueries::extendedSteps(SourceLink::Schnitt), kSource,
                                  kTrench);
}

qint64 featureLinks()
{
    return Navigation::executeSQL(QStringLiteral("SELECT COUNT(*) FROM tbQuellenBezug WHERE "
                                                 "QuellenBezugKategorie = 391"))
        .field(0)
        .toLongLong();
}

void ExtendedLinkingOfTrench(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(
            QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenBezugKategorie = 391"));
        state.ResumeTiming();
        linkTrench();
    }
    if (featureLinks() != kTrenchFeatures)
        state.SkipWithError("the trench's features are not linked");
}

void ExtendedLinkingRepeated(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    linkTrench();
    for (auto _ : state)
        linkTrench();
    if (featureLinks() != kTrenchFeatures)
        state.SkipWithError("the repeat inserted links");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "CandidateFill", CandidateFill, db);
    BenchDatabases::addRow(kind, "OpenNewFeatureLink", OpenNewFeatureLink, db);
    BenchDatabases::addRow(kind, "ExtendedLinkingOfTrench", ExtendedLinkingOfTrench, db);
    BenchDatabases::addRow(kind, "ExtendedLinkingRepeated", ExtendedLinkingRepeated, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"CandidateFill", 0.300},
                                {"ExtendedLinkingOfTrench", 1.0},
                                {"ExtendedLinkingRepeated", 0.5}});
    return BenchWindows::runOnBoth("bench_sourcelinks", argc, argv, fill,
                                   QStringLiteral("tbBefund, tbSchnittZuordnung, tbQuellenBezug"),
                                   registerRows, [] { BenchWindows::signIn(kAsg); });
}
