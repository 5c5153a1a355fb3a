// Speed of the excavation diary on 10,000 entries of one excavation with 30
// staff members, on the file database and (when the environment names a
// test server) PostgreSQL:
//
//   bench_diary [--benchmark_filter=...]
//
// OpenDiary: the window loaded on the earliest day (target <= 1 s).
// PageStep: one step forward or back with the day and its staff shown
//   (target <= 60 ms).
// OutputStatement: the output dialog's statement over all entries run and
//   read (target <= 200 ms).
// The diary report written into the document window: bench_reports.

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "excavation/frmTageDruck.h"
#include "excavation/frmTagebuch.h"

#include <QCheckBox>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// Builds one excavation's diary and times three uses of it: opening the window, paging, and
// reading the output statement. main hands fill and registerRows to runOnBoth as callbacks, and
// registerRows ties each benchmark to the database it gets. Each benchmark first calls
// prepareUser, because the current user and excavation are set through Navigation and not passed
// to the windows.
constexpr qint32 kAsg = 900;
// May be as low as 200 under a smaller setting, so the result checks compare with kEntries and not
// with a literal 10,000.
const int kEntries = BenchFixture::size(10000, 200);
constexpr int kStaff = 30;

// Runs as one transaction, so the roughly 11,000 inserts of a full run do not each commit on their
// own. The lookup entry 90001 goes in before the staff, whose MAStatus refers to it.
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {8});
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) "
                             "VALUES (90001, 'Helfer', 40)"));
    for (int m = 1; m <= kStaff; ++m) {
        c.execute(QStringLiteral("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, "
                                 "MAStatus) VALUES (?, ?, ?, 90001)"),
                  {m, QStringLiteral("Vorname %1").arg(m), QStringLiteral("Name %1").arg(m)});
        c.execute(QStringLiteral("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (?, ?)"),
                  {m, kAsg});
    }
    // Each entry gets a day of its own: entry 1 falls on 1990-01-02, entry 10,000 on 2017-05-19.
    const QDate first(1990, 1, 1);
    for (int i = 1; i <= kEntries; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                                 "TagebuchBeginn, TagebuchEnde, TagebuchWetter, TagebuchArbeiten) "
                                 "VALUES (?, ?, ?, '1899-12-30 07:30:00', '1899-12-30 16:00:00', "
                                 "'sonnig', ?)"),
                  {i, kAsg, first.addDays(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                   QStringLiteral("Planum %1 gezeichnet und fotografiert").arg(i)});
        // Only the earliest 100 days carry staff, ten each, which makes 1,000 assignments.
        // PageStep starts at the earliest day, so the entries it shows have staff to load.
        if (i <= 100)
            for (int m = 1; m <= 10; ++m)
                c.execute(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, "
                                         "Krank, Urlaub) VALUES (?, ?, '', '')"),
                          {i, m});
    }
    tx.commit();
}

void prepareUser(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
}

void OpenDiary(benchmark::State &state, const BenchDb *db)
{
    prepareUser(db);
    for (auto _ : state) {
        // Created inside the loop, so building and destroying the window count towards the time as
        // well as load().
        frmTagebuch w;
        w.resize(1280, 801);
        w.load();
        if (w.ID_Rs.recordCount() != kEntries)
            state.SkipWithError("the diary did not list its 10,000 entries");
    }
}

void PageStep(benchmark::State &state, const BenchDb *db)
{
    prepareUser(db);
    frmTagebuch w;
    w.resize(1280, 801);
    w.load();
    bool forward = true;
    for (auto _ : state) {
        // Alternating the direction keeps the window swapping between the same two neighbouring
        // entries, so no number of iterations runs into the end of the list.
        w.moveButton_Click(forward ? QStringLiteral("btnVor") : QStringLiteral("btnZurueck"));
        forward = !forward;
    }
    // Showing an entry fills the input fields, which must not count as an edit by the user.
    if (w.contentChanged)
        state.SkipWithError("paging left the entry marked changed");
}

void OutputStatement(benchmark::State &state, const BenchDb *db)
{
    prepareUser(db);
    frmTageDruck dialog;
    dialog.findChild<QCheckBox *>(QStringLiteral("chkAlle"))->setChecked(true);
    for (auto _ : state) {
        // The statement is built anew in each pass, so its construction is part of the measured
        // time.
        Recordset rows = Navigation::executeSQL(dialog.buildStatement());
        int n = 0;
        for (; !rows.isEOF(); rows.moveNext())
            n += rows.field(8).isEmpty() ? 0 : 1;
        if (n != kEntries)
            state.SkipWithError("the statement did not read the 10,000 entries");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "OpenDiary", OpenDiary, db);
    BenchDatabases::addRow(kind, "PageStep", PageStep, db);
    BenchDatabases::addRow(kind, "OutputStatement", OutputStatement, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits are in seconds, and the names must match those given to addRow in registerRows.
    BenchDatabases::setTargets(
        {{"OpenDiary", 1.0}, {"PageStep", 0.060}, {"OutputStatement", 0.200}});
    return BenchWindows::runOnBoth("bench_diary", argc, argv, fill,
                                   QStringLiteral("tbTagebuch, tbTagebuchMAZuordnung"),
                                   registerRows);
}
