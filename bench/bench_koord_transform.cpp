// Speed of the two-point coordinate transformation of an excavation:
//
//   bench_koord_transform [--benchmark_filter=...]
//
// <Kind>/TransformFndKoord: the global coordinates of 50,000 find groups and
//   50,000 single finds of the current excavation recomputed (the two
//   statements in one transaction, without the map points; every run
//   changes every row) (target <= 2 s).
// <Kind>/OpenWindow: the transformation window made and filled from the
//   excavation's row (target <= 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper_koord.h"
#include "exchange/frmTransformKoord.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 50000;

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, HochLokal1, HochLokal2, "
                             "RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, "
                             "RechtsGauss2, Trans1, Trans2, LokaleHoehe) VALUES (1, 'Grabung', 0, "
                             "0, 0, 100, 2000, 2100, 1000, 1100, -1, 1, 100)"));
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (2, 'andere')"));
    for (int i = 1; i <= kGroups; ++i) {
        const double x = 1 + i % 500, y = 1 + i / 500;
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, "
                                 "FndKoordY, FndKoordZ) VALUES (?, 1, ?, ?, ?, 1.5)"),
                  {i, QString::number(i), x, y});
        c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, "
                                 "FndKoordY, FndKoordZ) VALUES (?, ?, '1', ?, ?, 2)"),
                  {i, i, x + 0.5, y + 0.5});
    }
    tx.commit();
}

void TransformFndKoord(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Navigation::setAktAsgID(1);
    mHelper::loadKoordTransform();
    frmTransformKoord window;
    // Each run moves every row: the global easting alternates between two
    // reference values, so no run rewrites the values already stored.
    int run = 0;
    for (auto _ : state) {
        mHelper::setRechtsGauss1(1000 + run++ % 2);
        window.TransformFndKoord();
    }
}

void OpenWindow(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Navigation::setAktAsgID(1);
    for (auto _ : state) {
        frmTransformKoord window;
        benchmark::DoNotOptimize(&window);
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "TransformFndKoord", TransformFndKoord, db);
    BenchDatabases::addRow(kind, "OpenWindow", OpenWindow, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"TransformFndKoord", 2.0, false},
                                {"OpenWindow", 0.100, false}});
    return BenchWindows::runOnBoth("bench_koord_transform", argc, argv, fill,
                                   QStringLiteral("tbFundGrp"), registerRows);
}
