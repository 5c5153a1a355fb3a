// Speed of the master-data editors on large pick lists:
//
//   bench_masterdata [--benchmark_filter=...]
//
// <Kind>/OpenFindEditor: the find master-data editor opened on a property
//   category of 5,000 entries, its first list filled (target < 200 ms).
// <Kind>/OpenFormEditor: the form-and-function editor on a category of 5,000
//   functions (target < 200 ms).
// <Kind>/Create, /Move, /Delete: one entry created at the top of a level of
//   1,000 siblings (all of them shifted), moved one place, deleted with its
//   gap closed (target < 50 ms each).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "masterdata/StammRecords.h"
#include "masterdata/frmStammDaten.h"
#include "masterdata/frmStammFormFunktion.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kEntries = 5000;
constexpr int kSiblings = 1000;
constexpr qint32 kBase = 20000000;         // clear of the template's fixed ids
constexpr qint32 kLevelParent = kBase + 1; // the property whose groups form the level

// 5,000 top-level properties and functions; 1,000 groups under property 1.
void fill(Connection &c)
{
    Transaction tx(c);
    for (int i = 0; i < kEntries; ++i) {
        c.execute(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                           "Sortierung) VALUES (?, 400, ?, ?)"),
            {kBase + i + 1, QStringLiteral("Eigenschaft %1").arg(i, 5, 10, QLatin1Char('0')), i});
        c.execute(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                           "Sortierung) VALUES (?, 250, ?, ?)"),
            {kBase + 100000 + i, QStringLiteral("Funktion %1").arg(i, 5, 10, QLatin1Char('0')), i});
    }
    for (int i = 0; i < kSiblings; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                                 "AuswahlKategorie, Sortierung) VALUES (?, 400, ?, ?, ?)"),
                  {kBase + 200000 + i, kLevelParent, QStringLiteral("Gruppe %1").arg(i), i + 1});
    tx.commit();
    c.syncSequence(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID"));
}

void OpenFindEditor(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmStammDaten::runState().startKategorie = 1;
    for (auto _ : state) {
        frmStammDaten window;
        benchmark::DoNotOptimize(window.findChild<QWidget *>(QStringLiteral("DCEigenschaften1")));
    }
}

void OpenFormEditor(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmStammFormFunktion::runState().startKategorie = 1;
    for (auto _ : state) {
        frmStammFormFunktion window;
        benchmark::DoNotOptimize(window.findChild<QWidget *>(QStringLiteral("DCDetailHaupt")));
    }
}

StammRecords::NewEntry newGroup()
{
    StammRecords::NewEntry e;
    e.text = QStringLiteral("neu");
    e.category = 400;
    e.parentID = kLevelParent;
    e.position = 1;
    e.periods = StammRecords::PeriodFlags{1, 1, 1};
    e.material = StammRecords::MaterialTable::FndDef;
    return e;
}

StammRecords::Removal removal(qint32 id)
{
    StammRecords::Removal r;
    r.auswahlID = id;
    r.category = 400;
    r.parentID = kLevelParent;
    r.material = StammRecords::MaterialTable::FndDef;
    r.propertyPictures = true;
    return r;
}

void Create(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        const qint32 id = StammRecords::createEntry(newGroup());
        state.PauseTiming();
        StammRecords::removeEntry(removal(id));
        state.ResumeTiming();
    }
}

void Delete(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        const qint32 id = StammRecords::createEntry(newGroup());
        state.ResumeTiming();
        StammRecords::removeEntry(removal(id));
    }
}

void Move(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    bool down = true;
    for (auto _ : state) {
        // The group at 500 and its neighbour change places, back and forth.
        const qint32 id = kBase + 200000 + 499;
        const qint32 pos = down ? 500 : 501;
        StammRecords::moveEntry(id, 400, kLevelParent, pos, !down, 1, kSiblings);
        down = !down;
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    for (const auto &[name, f] :
         {std::pair{"OpenFindEditor", OpenFindEditor}, std::pair{"OpenFormEditor", OpenFormEditor},
          std::pair{"Create", Create}, std::pair{"Move", Move}, std::pair{"Delete", Delete}})
        BenchDatabases::addRow(kind, name, f, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenFindEditor", 0.200},
                                {"OpenFormEditor", 0.200},
                                {"Create", 0.050},
                                {"Move", 0.050},
                                {"Delete", 0.050}});
    return BenchWindows::runOnBoth("bench_masterdata", argc, argv, fill,
                                   QStringLiteral("tbAuswahl"), registerRows);
}
