// Speed of the search among recorded finds in the museum's new-object dialog:
//
//   bench_newentry_search [--benchmark_filter=...]
//
// On the single finds of the global search's benchmarks at scale 2 (200,000
// single finds in 40,000 find groups of 100 excavations):
// <Kind>/NewEntrySearchYears: the years 1000 to 1100, about 20,000 single
//   finds whose span of years meets them, queried and listed (target < 2.5 s).
// <Kind>/NewEntrySearchDescription: the description "Grube", searched in the
//   single finds' texts and listed (target < 1.5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "SearchFindsData.h"

#include "core/db/Connection.h"
#include "museum/frmMuseum.h"
#include "museum/frmNewEntryMuseum.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

void fillNewEntrySearch(Connection &c)
{
    SearchFindsData::fill(c, 2);
    Transaction tx(c);
    // The excavations the finds name, and the rows a reference of 0 meets.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) ") +
                 BenchDatabases::numbers(100) +
                 QStringLiteral("SELECT i, 'Grabung ' || CAST(i AS TEXT) FROM n WHERE NOT EXISTS "
                                "(SELECT 1 FROM tbAusgrab WHERE AsgID = i)"));
    const char *const placeholders[] = {
        "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) SELECT 0, '-', 0 WHERE "
        "NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0)",
        "INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr) SELECT 0, 0, '-' WHERE NOT EXISTS (SELECT 1 "
        "FROM tbBefund WHERE BfnID = 0)",
        "INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr) SELECT 0, 0, '-' WHERE NOT "
        "EXISTS (SELECT 1 FROM tbSchnitt WHERE SchnittID = 0)",
        "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) SELECT 0, '-' WHERE NOT EXISTS "
        "(SELECT 1 FROM tbBfnKomplex WHERE BfnKomplexID = 0)",
        "INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, Sort1, "
        "Sort2, Sort3, mGUID) SELECT 900001, 'Krug', 2, 1, 1, ' ', 0, 'm1' WHERE NOT EXISTS "
        "(SELECT 1 FROM tbMusObj WHERE MusObj_ID = 900001)",
    };
    for (const char *p : placeholders)
        c.executeRaw(QString::fromLatin1(p));
    tx.commit();
}

// One search with the fields set by fill, the list filled; the rows listed.
template <class Fill> void timeSearch(benchmark::State &state, const BenchDb *db, const Fill &fill)
{
    BenchDatabases::use(*db);
    frmMuseum museum;
    frmNewEntryMuseum dlg(museum);
    dlg.cmdOKNew_Click();
    dlg.cmdOKFndArt_Click();
    fill(dlg);
    auto *list = dlg.findChild<QTreeWidget *>(QStringLiteral("LVFndAnzeige"));
    int rows = 0;
    for (auto _ : state) {
        dlg.startSearch();
        rows = list->topLevelItemCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    if (rows == 0)
        state.SkipWithError("the search listed nothing");
}

void NewEntrySearchYears(benchmark::State &state, const BenchDb *db)
{
    timeSearch(state, db, [](frmNewEntryMuseum &dlg) {
        dlg.findChild<QLineEdit *>(QStringLiteral("txtMuseum(109)"))->setText(QStringLiteral("1000"));
        dlg.findChild<QLineEdit *>(QStringLiteral("txtMuseum(110)"))->setText(QStringLiteral("1100"));
    });
}

void NewEntrySearchDescription(benchmark::State &state, const BenchDb *db)
{
    timeSearch(state, db, [](frmNewEntryMuseum &dlg) {
        dlg.findChild<QPlainTextEdit *>(QStringLiteral("txtBoxDescription"))
            ->setPlainText(QStringLiteral("Grube"));
    });
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "NewEntrySearchYears", NewEntrySearchYears, db);
    BenchDatabases::addRow(kind, "NewEntrySearchDescription", NewEntrySearchDescription, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"NewEntrySearchYears", 2.5}, {"NewEntrySearchDescription", 1.5}});
    return BenchWindows::runOnBoth("bench_newentry_search", argc, argv, fillNewEntrySearch,
                                   QStringLiteral("tbAusgrab, tbFundGrp, tbEFund, tbAuswahl, "
                                                  "tbFndMasse, tbFundDetails, tbArchiv"),
                                   registerRows);
}
