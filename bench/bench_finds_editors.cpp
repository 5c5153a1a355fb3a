// Speed of the finds window's editors that store at once:
//
//   bench_finds_editors [--benchmark_filter=...]
//
// <Kind>/Tick: ticking and unticking a property of a single find that holds
//   200 property rows (target <= 50 ms per tick).
// <Kind>/Sequence: applying a restoration step sequence of 50 steps, the
//   former steps removed first (target <= 300 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "finds/frmFndGruppen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times two editors of the finds window that write to the database as soon as they are used: the
// property tick list and the restoration step sequence. The fixture creates a single find, a
// property main entry with its leaves, and a stored sequence for the second editor to apply. Both
// benchmarks open the window on the tab they need, make their selections before the loop and then
// time nothing but the repeated action.
constexpr qint32 kAsg = 900;
constexpr int kRows = 200;
constexpr int kSteps = 50;
constexpr qint32 kMain = 4000; // property main entry
constexpr qint32 kLeaf = 4001; // its first leaf; leaves 4001..4200
constexpr qint32 kSequence = 9000;

// The loop over the leaves runs from 0 to kRows inclusive, which makes 201 leaves with the IDs
// 4001 to 4201. The find holds 4002 to 4201, exactly 200 property rows, and 4001 stays free for
// Tick.
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {2, 11, 19});
    c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                             "Sort3, mGUID) VALUES (1, '1', ?, 1, ' ', 0, 'g1')"),
              {kAsg});
    c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                             "Sort2, Sort3, mGUID) VALUES (1, '1.1', 1, 100, 1, ' ', 0, 'e1')"));
    // The fourth value, AuswahlNr, links a leaf to its main entry; a main entry has null there.
    const QString entry = QStringLiteral(
        "INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, AuswahlNr, "
        "Sortierung, UFG, MA, NZ) VALUES (?, ?, ?, ?, ?, 1, 1, 1)");
    // Each property entry also gets a row here under the same ID, with Material1 set.
    const QString flag = QStringLiteral(
        "INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1) VALUES (?, ?, 1)");
    c.execute(entry, {kMain, 400, QStringLiteral("Eigenschaft"), QVariant(), 1});
    c.execute(flag, {kMain, kMain});
    for (int i = 0; i <= kRows; ++i) {
        const qint32 id = kLeaf + i;
        c.execute(entry, {id, 400, QStringLiteral("Wert %1").arg(i), kMain, i});
        c.execute(flag, {id, id});
        // The find holds every leaf but the first.
        if (i > 0)
            c.execute(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                     "FndDetailAuswahlHauptID, FndDetailAuswahlID, "
                                     "FndDetailsKat) VALUES (1, ?, ?, 1)"),
                      {kMain, id});
    }
    c.execute(entry, {kSequence, 900, QStringLiteral("Folge"), QVariant(), 1});
    // The value in RestSchrittBezeichnung is the sequence's entry ID, 9000. The step rows below
    // carry that 9000 in their RestSchrittID, not the 1 used here.
    c.execute(QStringLiteral("INSERT INTO tbRestBearbSchritte (RestSchrittID, "
                             "RestSchrittBezeichnung, RestSchrittGattung) VALUES (1, ?, 1050)"),
              {kSequence});
    // Steps 7001 to 7050 are stamped one second apart, from 10:00:00 to 10:00:49, so their times
    // give them a definite order.
    for (int n = 0; n < kSteps; ++n)
        c.execute(QStringLiteral("INSERT INTO tbRestBearbSchritteDetails (RestSchrittID, "
                                 "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, "
                                 "LastChange) VALUES (?, 7000, ?, 1, ?)"),
                  {kSequence, 7001 + n,
                   QDateTime(QDate(2024, 1, 1), QTime(10, 0)).addSecs(n)});
    tx.commit();
}

// The mode is the caption of the tab to select, read as Latin-1. The caller owns the window.
std::unique_ptr<frmFndGruppen> openWindow(const BenchDb *db, const char *mode)
{
    auto w = BenchWindows::openWindow<frmFndGruppen>(db);
    w->selectModeTab(QString::fromLatin1(mode));
    return w;
}

// Ticks and unticks leaf 4001, the one the fixture does not give to the find. Storing is part of
// the timed statement, because the window reacts to the changed check state.
void Tick(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db, "Fundauswertung");
    w->CBEigensHaupt->setCurrentIndex(w->CBEigensHaupt->findData(kMain));
    // Setting the index from code does not emit the combo box's activated signal as a user's
    // choice would, so the handler is called directly to fill LVDetail.
    w->CBEigensHaupt_Click();
    QTreeWidgetItem *first = nullptr;
    // Column 0 holds the entry's ID as text, possibly padded, hence the trimming. The search stops
    // at the first match.
    for (int i = 0; i < w->LVDetail->topLevelItemCount() && !first; ++i)
        if (w->LVDetail->topLevelItem(i)->text(0).trimmed() == QString::number(kLeaf))
            first = w->LVDetail->topLevelItem(i);
    if (!first) {
        state.SkipWithError("the leaf is not offered");
        return;
    }
    bool on = false;
    for (auto _ : state) {
        // Setting the same state twice would change nothing, so odd iterations tick and even ones
        // untick.
        on = !on;
        first->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    state.counters["offered"] = w->LVDetail->topLevelItemCount();
}

void Sequence(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db, "Restaurierung");
    // With this box ticked the former steps are removed first. Each iteration then replaces the 50
    // steps of the one before; otherwise the find would gain 50 more every time.
    w->chkBSLoeschen->setChecked(true);
    w->DCBearbeitung->pickText(QStringLiteral("Folge"));
    for (auto _ : state)
        w->applySequence();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Tick", Tick, db);
    BenchDatabases::addRow(kind, "Sequence", Sequence, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Tick", 0.050, false}, {"Sequence", 0.300, false}});
    return BenchWindows::runOnBoth("bench_finds_editors", argc, argv, fill,
                                   QStringLiteral("tbFundDetails, tbAuswahl"), registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(true);
                                   });
}
