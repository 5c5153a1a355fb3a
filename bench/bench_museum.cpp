// Speed of the museum object window on 10,000 museum objects, on the file
// database and (when the environment names a test server) PostgreSQL:
//
//   bench_museum [--benchmark_filter=...]
//
// OpenMuseum: the window loaded on all objects, its recordset and its object
//   chooser filled (target <= 1.5 s).
// ReadObject: one object read into the window without pictures, by a step
//   forward or back (target <= 50 ms).

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "museum/frmMuseum.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMusObjects = 10000;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::grantRights(c, {28});
    for (int i = 1; i <= kMusObjects; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, "
                                 "MusObj_FndArt, MusObj_FndID, MusObj_SonstInvNr, "
                                 "MusObj_Protokoll, Sort1, Sort2, Sort3, mGUID) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, 'OBJEKT', 0, ?)"),
                  {i, QStringLiteral("%1 Objekt").arg(i), 1 + i % 2, i,
                   QStringLiteral("Inv-%1").arg(i),
                   QStringLiteral("2024-01-01 10:00 - eingegangen"), i,
                   QStringLiteral("{bench-musobj-%1}").arg(i)});
    }
    tx.commit();
}

void OpenMuseum(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    for (auto _ : state) {
        frmMuseum w;
        w.resize(1280, 900);
        w.load();
        if (w.rs.recordCount() != kMusObjects
            || w.findChild<QComboBox *>(QStringLiteral("CBMusObj"))->count() != kMusObjects)
            state.SkipWithError("the window did not hold its 10,000 objects");
    }
}

void ReadObject(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    frmMuseum w;
    w.resize(1280, 900);
    w.load();
    BenchWindows::timeStepping(state, w);
    if (w.contentChanged)
        state.SkipWithError("reading left the object marked changed");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenMuseum", OpenMuseum, db);
    BenchDatabases::addRow(kind, "ReadObject", ReadObject, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenMuseum", 1.5}, {"ReadObject", 0.050}});
    return BenchWindows::runOnBoth("bench_museum", argc, argv, fill, QStringLiteral("tbMusObj"),
                                   registerRows);
}
