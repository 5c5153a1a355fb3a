// Speed of the find ticket on a find group of 5,000 single finds:
//
//   bench_finds_ticket [--benchmark_filter=...]
//
// <Kind>/TicketRead: leseDatenZettel with quantities, the tree's class level
//   and the context lists of an excavation with 2,000 features and 500
//   trenches, all 500 in the group's feature (target <= 250 ms).
// <Kind>/TreeExpandClass: expanding a material class of 1,000 single finds
//   (target <= 200 ms).
// <Kind>/TicketWrite: schreibeDatenZettel with map point, quantities and the
//   coordinates handed on to 5,000 single finds (target <= 150 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "finds/frmFndGruppen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// Times reading and writing the find ticket and expanding one class of its material tree, for a
// find group with thousands of single finds. The fixture puts that group into a feature linked to
// every trench, area, phase and complex, so the context lists are as long as the data allows. The
// benchmarks call the window's own methods directly. Reading changes nothing and needs no
// preparation, while the other two restore their starting state before each iteration with the
// clock paused.
const int kSingles = BenchFixture::size(5000, 100);
const int kCeramics = BenchFixture::size(1000, 20);
constexpr qint32 kAsg = 900;
const int kFeatures = BenchFixture::size(2000, 40);
const int kTrenches = BenchFixture::size(500, 10);

// Parents are inserted before the rows that name them: classes before wares, trenches before
// areas, and the features, phases and datings before the group is updated to point at them.
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {2});
    // Clears the material entries, so that type 34 consists of just the 6 classes and 20 wares
    // inserted next.
    c.execute(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34"));
    const char *names[6] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    for (int i = 0; i < 6; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                 "AuswahlTypNr, Sortierung) VALUES (?, ?, 34, ?)"),
                  {1050 + i, QString::fromUtf8(names[i]), i});
    // All 20 wares, 5000 to 5019, hang under entry 1050, which is Keramik.
    for (int m = 0; m < 20; ++m)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                 "AuswahlTypNr, AuswahlNr, Sortierung) VALUES (?, ?, 34, 1050, ?)"),
                  {5000 + m, QStringLiteral("Ware %1").arg(m), m});
    // Only group 1 is given single finds and a context; the other 199 just fill the excavation.
    for (int g = 1; g <= 200; ++g)
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                 "Sort3, mGUID) VALUES (?, ?, ?, ?, ' ', 0, ?)"),
                  {g, QString::number(g), kAsg, g, QStringLiteral("g%1").arg(g)});
    // The group lies in feature 1, trench 1, area 1, phase 1 and complex 1;
    // feature 1 runs through every trench, each with two areas.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0 FROM n").arg(kAsg));
    for (int t = 1; t <= kTrenches; ++t) {
        c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {t, QString::number(t), kAsg, t});
        c.execute(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (1, ?)"),
                  {t});
        for (int a = 0; a < 2; ++a) {
            // Numbers the areas without gaps, two to a trench: trench 1 gets 1 and 2, trench 500
            // gets 999 and 1000.
            const int area = 2 * t - 1 + a;
            c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, "
                                     "FlaecheSchnittNr, FlaecheArt, Sort1, Sort2, Sort3) VALUES "
                                     "(?, ?, ?, ?, ?, ' ', 0)"),
                      {area, QString::number(area), t, a + 1, area});
            c.execute(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES "
                                     "(1, ?)"),
                      {area});
        }
    }
    // Phase p and complex p are created in pairs, and both are linked to feature 1.
    for (int p = 1; p <= 50; ++p) {
        c.execute(QStringLiteral("INSERT INTO tbBauPhase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                 "Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {p, QStringLiteral("Phase %1").arg(p), kAsg, p});
        c.execute(QStringLiteral("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (1, ?)"),
                  {p});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, "
                                 "BfnKomplexAsg, Sort1, Sort2, Sort3) VALUES (?, ?, ?, ?, ' ', 0)"),
                  {p, QStringLiteral("K%1").arg(p), kAsg, p});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES "
                                 "(1, ?)"),
                  {p});
    }
    for (int d = 0; d < 40; ++d)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                 "AuswahlTypNr, Sortierung) VALUES (?, ?, 1, ?)"),
                  {6000 + d, QStringLiteral("Datierung %1").arg(d), d});
    // Datings 6000 and 6001 are the first two of the 40 entries added above.
    c.execute(QStringLiteral("UPDATE tbFundGrp SET FndBfnNr = 1, FndSchnitt = 1, FndFlaeche = 1, "
                             "FndPhase = 1, FndKomplex = 1, FndDatierungVon = 6000, "
                             "FndDatierungBis = 6001 WHERE FndGrpID = 1"));
    // With 5,000 finds, numbers 1 to 1000 get material 100 and the rest 110. The ware is 5000 + i
    // % 20, so find 1 has 5001 and find 20 has 5000, and each ware occurs 250 times. Every
    // FndMenge is 1, which makes a sum of quantities equal to the number of finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                                "FndMaterialHaupt, FndMenge, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kSingles) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, CASE WHEN i <= %1 THEN 100 ELSE "
                                "110 END, 5000 + i % 20, 1, i, ' ', 0, 'e' || i FROM n")
                     .arg(kCeramics));
    tx.commit();
}

constexpr auto openWindow = BenchWindows::openWindow<frmFndGruppen>;

// The same ticket is read over and over. The counters are taken from the widgets after the last
// read and show whether the tree and the lists were really filled, since an empty list would also
// give a fast time.
void TicketRead(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    for (auto _ : state)
        w->leseDatenZettel();
    state.counters["classes"] = w->TVFunde->topLevelItemCount();
    state.counters["features"] = w->CBBfnNr->count();
    state.counters["trenches"] = w->CBSchnitt->count();
}

// Measures filling one class node with its finds. The children counter shows how many the last
// expansion produced, 1,000 being the size the target is meant for.
void TreeExpandClass(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    int children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilds the tree so that the class is unexpanded again. The item has to be fetched
        // after this call, as a pointer from the previous round may refer to an item that no
        // longer exists.
        w->fillTVFunde();
        // The first class is taken to be ceramics, which has the lowest Sortierung in the fixture.
        // The tree must not be empty here, because topLevelItem would then return null.
        QTreeWidgetItem *ceramics = w->TVFunde->topLevelItem(0);
        state.ResumeTiming();
        w->fillChildTVNodeFirstLevel(ceramics);
        children = ceramics->childCount();
    }
    state.counters["children"] = children;
}

// Times storing the ticket after its coordinates were changed, including handing them on to the
// group's single finds.
void TicketWrite(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Sets the coordinates of all single finds back to zero, so that every iteration has the
        // full number to hand on to. Otherwise those after the first would find the coordinates
        // already filled in.
        Navigation::UpdateSQL(QStringLiteral("UPDATE tbEFund SET FndKoordX = 0, FndKoordY = 0, "
                                             "FndKoordZ = 0, FndKoordRechts = 0, FndKoordHoch = "
                                             "0, FndKoordHueNN = 0"));
        // Counting up gives a new value each time, 3500001, 3500002 and so on, so the ticket
        // differs from what the previous iteration stored.
        w->txtKoord[3]->setText(QString::number(3500000 + ++n));
        w->txtKoord[4]->setText(QStringLiteral("5600000"));
        state.ResumeTiming();
        if (!w->schreibeDatenZettel())
            state.SkipWithError("the ticket was not stored");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "TicketRead", TicketRead, db);
    BenchDatabases::addRow(kind, "TreeExpandClass", TreeExpandClass, db);
    BenchDatabases::addRow(kind, "TicketWrite", TicketWrite, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds, so 0.250 stands for 250 ms.
    BenchDatabases::setTargets({{"TicketRead", 0.250, false},
                                {"TreeExpandClass", 0.200, false},
                                {"TicketWrite", 0.150, false}});
    return BenchWindows::runOnBoth("bench_finds_ticket", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbBefund, tbSchnitt, tbFlaeche"),
                                   registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(false);
                                   });
}
