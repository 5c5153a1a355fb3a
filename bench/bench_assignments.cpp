// Speed of the link dialogs on large link tables:
//
//   bench_assignments [--benchmark_filter=...]
//
// <Kind>/OpenTrenchLink: the feature-to-trench dialog opened on one of the
//   10 trench links of a feature, in a link table of 500,000 rows (target
//   < 100 ms).
// <Kind>/OpenAreaLink: the feature-to-area/profile dialog opened likewise on
//   one of the feature's 10 profile links among 500,000 rows (target
//   < 100 ms).
// <Kind>/NewTrenchLink: the feature-to-trench dialog opened for a new link
//   of that feature (target < 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "BenchWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmFlaecheZuordnung.h"
#include "excavation/frmSchnittZuordnung.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

const int kLinks = BenchFixture::size(500000, 2000);
constexpr int kLinksPerFeature = 10;
constexpr qint32 kAsg = 900;
constexpr qint32 kFirstTrench = 1000;
constexpr qint32 kFirstProfile = 5000;
// A feature in the middle of the table.
const qint32 kFeature = kLinks / kLinksPerFeature / 2;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {1});
    for (int i = 0; i < kLinksPerFeature; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {kFirstTrench + i, QString::number(i + 1), kAsg, i + 1});
        c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                 "FlaecheSchnittNr, Sort1, Sort2, Sort3) VALUES (?, ?, 2, ?, ?, "
                                 "' ', 0)"),
                  {kFirstProfile + i, QStringLiteral("P%1").arg(i + 1), kFirstTrench, i + 1});
    }
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kLinks / kLinksPerFeature) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0 FROM n").arg(kAsg));
    for (const char *table : {"tbSchnittZuordnung (BfnID, SchnittID, mGUID)",
                              "tbFlaechenZuordnung (BfnID, FlaecheID, mGUID)"}) {
        const qint32 first =
            QByteArray(table).startsWith("tbSchnitt") ? kFirstTrench : kFirstProfile;
        c.executeRaw(QStringLiteral("INSERT INTO %1 ").arg(QLatin1String(table)) +
                     BenchDatabases::numbers(kLinks) +
                     QStringLiteral("SELECT (i - 1) / %1 + 1, %2 + (i - 1) % %1, 'g' || (i - 1) "
                                    "FROM n")
                         .arg(kLinksPerFeature)
                         .arg(first));
    }
    tx.commit();
}

// Opens the dialog as the window opener does (made, then loaded); it is
// closed again outside the timing.
template <class Dialog>
void openAndClose(benchmark::State &state, const BenchDb *db, const std::function<void()> &context)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        context();
        auto d = std::make_unique<Dialog>();
        d->load();
        benchmark::DoNotOptimize(d->rs.recordCount());
        state.PauseTiming();
        if (d->rs.recordCount() != kLinksPerFeature && !d->UpdateModus)
            state.SkipWithError("the dialog does not hold the feature's links");
        // Closing asks about a pending new link: it is dropped.
        if (d->UpdateModus)
            BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Nein")});
        d->reject();
        d.reset();
        state.ResumeTiming();
    }
}

void OpenTrenchLink(benchmark::State &state, const BenchDb *db)
{
    openAndClose<frmSchnittZuordnung>(
        state, db, [] { Navigation::setGotoSub(kFeature, kFirstTrench + 5, 0); });
}

void OpenAreaLink(benchmark::State &state, const BenchDb *db)
{
    openAndClose<frmFlaecheZuordnung>(state, db, [] {
        Navigation::setGotoFlaecheZuordnung(kFeature, kFirstTrench, kFirstProfile + 5, false);
    });
}

void NewTrenchLink(benchmark::State &state, const BenchDb *db)
{
    openAndClose<frmSchnittZuordnung>(state, db, [] { Navigation::setGotoSub(kFeature, 0, 0); });
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenTrenchLink", OpenTrenchLink, db);
    BenchDatabases::addRow(kind, "OpenAreaLink", OpenAreaLink, db);
    BenchDatabases::addRow(kind, "NewTrenchLink", NewTrenchLink, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"OpenTrenchLink", 0.100}, {"OpenAreaLink", 0.100}, {"NewTrenchLink", 0.100}});
    return BenchWindows::runOnBoth(
        "bench_assignments", argc, argv, fill,
        QStringLiteral("tbBefund, tbSchnittZuordnung, tbFlaechenZuordnung"), registerRows,
        [] { BenchWindows::signIn(kAsg); });
}
