// Speed of positioning the excavation window on an excavation by id:
//
//   bench_asg_goto [--benchmark_filter=...]
//
// <Kind>/GeheZu: the excavation window open on a database of 10,000
//   excavations moves to another one through geheZu (the id list read again,
//   the excavation searched, opened and shown) (target < 50 ms).
// <Kind>/FillGotoList: the window's go-to list filled with the 10,000
//   excavations by name (it is filled when the window opens, and again after
//   OK, Save and the go-to options).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "excavation/frmAsgEingabe.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kExcavations = BenchFixture::size(10000, 100);

void fill(Connection &c)
{
    Transaction tx(c);
    for (int i = 1; i <= kExcavations; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgMKZ, AsgOrt, "
                                 "AsgStadt, FndStID, AsgZeit, AsgAenID, AsgBearbeiterIn) VALUES "
                                 "(?, ?, ?, ?, 'Ort', 'Stadt', 0, 1, 1, 1)"),
                  {i, QStringLiteral("Grabung %1").arg(i, 5, 10, QLatin1Char('0')),
                   QStringLiteral("K%1").arg(i), QStringLiteral("MKZ %1").arg(i)});
    tx.commit();
}

void GeheZu(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kExcavations / 2);
    frmAsgEingabe window;
    window.load();
    // Back and forth between two excavations far apart in the list.
    qint32 target = kExcavations - 7;
    for (auto _ : state) {
        window.geheZu(target);
        if (Navigation::aktAsgID() != target) {
            state.SkipWithError("geheZu did not reach the excavation");
            break;
        }
        target = target == 7 ? kExcavations - 7 : 7;
    }
}

void FillGotoList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(1);
    frmAsgEingabe window;
    window.load();
    for (auto _ : state)
        window.fillAsgNr();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "GeheZu", GeheZu, db);
    BenchDatabases::addRow(kind, "FillGotoList", FillGotoList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"GeheZu", 0.050}});
    return BenchWindows::runOnBoth("bench_asg_goto", argc, argv, fill, QStringLiteral("tbAusgrab"),
                                   registerRows);
}
