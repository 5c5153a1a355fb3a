// Speed of the link dialogs on large link tables (SQLite):
//
//   bench_assignments [--benchmark_filter=...]
//
// OpenTrenchLink: the feature-to-trench dialog opened on one of the 10
//   trench links of a feature, in a link table of 500,000 rows (target
//   < 100 ms).
// OpenAreaLink: the feature-to-area/profile dialog opened likewise on one of
//   the feature's 10 profile links among 500,000 rows (target < 100 ms).
// NewTrenchLink: the feature-to-trench dialog opened for a new link of that
//   feature (target < 100 ms).

#include "BenchDatabases.h"
#include "core/Module1_connection.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmFlaecheZuordnung.h"
#include "excavation/frmSchnittZuordnung.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLinks = 500000;
constexpr int kLinksPerFeature = 10;
constexpr qint32 kAsg = 900;
constexpr qint32 kFirstTrench = 1000;
constexpr qint32 kFirstProfile = 5000;
// A feature in the middle of the table.
constexpr qint32 kFeature = kLinks / kLinksPerFeature / 2;

std::shared_ptr<Connection> g_conn;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {kAsg, QStringLiteral("Großgrabung")});
    c.execute(QStringLiteral("DELETE FROM tbUserRights"));
    c.execute(QStringLiteral(
        "INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
    for (int i = 0; i < kLinksPerFeature; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {kFirstTrench + i, QString::number(i + 1), kAsg, i + 1});
        c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                 "FlaecheSchnittNr, Sort1, Sort2, Sort3) VALUES (?, ?, 2, ?, ?, "
                                 "' ', 0)"),
                  {kFirstProfile + i, QStringLiteral("P%1").arg(i + 1), kFirstTrench, i + 1});
    }
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) SELECT i, i, %2, i, ' ', 0 FROM n")
                     .arg(kLinks / kLinksPerFeature)
                     .arg(kAsg));
    for (const char *table : {"tbSchnittZuordnung (BfnID, SchnittID, mGUID)",
                              "tbFlaechenZuordnung (BfnID, FlaecheID, mGUID)"}) {
        const qint32 first = QByteArray(table).startsWith("tbSchnitt") ? kFirstTrench
                                                                        : kFirstProfile;
        c.executeRaw(QStringLiteral("INSERT INTO %1 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < %2) SELECT i / %3 + 1, "
                                    "%4 + i % %3, 'g' || i FROM n")
                         .arg(QLatin1String(table))
                         .arg(kLinks - 1)
                         .arg(kLinksPerFeature)
                         .arg(first));
    }
    tx.commit();
}

void setup(QTemporaryDir &dir)
{
    g_conn = BenchDatabases::openFullSqlite(dir.path());
    fill(*g_conn);
    BenchDatabases::use(BenchDb{g_conn, 0, QString()});
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
}

// Opens the dialog as the window opener does (made, then loaded); it is
// closed again outside the timing.
template <class Dialog> void openAndClose(benchmark::State &state,
                                          const std::function<void()> &context)
{
    for (auto _ : state) {
        context();
        auto d = std::make_unique<Dialog>();
        d->load();
        benchmark::DoNotOptimize(d->rs.recordCount());
        state.PauseTiming();
        if (d->rs.recordCount() != kLinksPerFeature && !d->UpdateModus)
            state.SkipWithError("the dialog does not hold the feature's links");
        d->reject();
        d.reset();
        state.ResumeTiming();
    }
}

void OpenTrenchLink(benchmark::State &state)
{
    openAndClose<frmSchnittZuordnung>(
        state, [] { Navigation::setGotoSub(kFeature, kFirstTrench + 5, 0); });
}

void OpenAreaLink(benchmark::State &state)
{
    openAndClose<frmFlaecheZuordnung>(state, [] {
        Navigation::setGotoFlaecheZuordnung(kFeature, kFirstTrench, kFirstProfile + 5, false);
    });
}

void NewTrenchLink(benchmark::State &state)
{
    openAndClose<frmSchnittZuordnung>(state, [] { Navigation::setGotoSub(kFeature, 0, 0); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<ScriptedDialogService>();
    DialogService::install(std::move(dialogs));
    QTemporaryDir dir;
    int rc = 0;
    try {
        setup(dir);
        for (auto [name, f] : {std::pair{"SQLite/OpenTrenchLink", OpenTrenchLink},
                               std::pair{"SQLite/OpenAreaLink", OpenAreaLink},
                               std::pair{"SQLite/NewTrenchLink", NewTrenchLink}})
            benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const SedimoError &e) {
        std::fprintf(stderr, "bench_assignments: %s\n", qPrintable(e.description()));
        rc = 1;
    }
    Module1::setDbConnection(nullptr);
    g_conn.reset(); // before the SQL driver goes with the application
    return rc;
}
