// Speed of the source window's maintenance commands:
//
//   bench_source_maintenance [--benchmark_filter=...]
//
// <Kind>/PathCheck5000: the path check of an excavation of 5,000 sources,
//   half of whose files are nowhere, in the archive mode (target at most 5 s).
// <Kind>/Link5000Of20000: one source linked to 5,000 listed feature numbers
//   of an excavation of 20,000 features (target at most 2 s).
// SQLite/ExportLongMemos1000: 1,000 over-long feature descriptions moved
//   into text sources (file database only; target at most 10 s).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server (a schema of its own, dropped at the end).

#include "BenchWindows.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "reports/frmAusgabeStop.h"
#include "sources/frmQuelle.h"
#include "sources/frmQuelle_maintenance.h"
#include "sources/mDBHelper_longmemos.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Source ids run from 1 to this count. exportLongMemos relies on that when it deletes every source
// with a higher id.
const int kSources = BenchFixture::size(5000, 100);
const int kFeatures = BenchFixture::size(20000, 200);
// Four times this count must not exceed kFeatures, because linkList asks for the numbers 4, 8 and
// so on up to kListed * 4: 5,000 * 4 = 20,000, or 50 * 4 = 200 in the small size.
const int kListed = BenchFixture::size(5000, 50); // every fourth feature
const int kLongMemos = BenchFixture::size(1000, 20);
// The long descriptions belong to excavation 2, their ids start above this.
constexpr int kMemoBase = 100000;

QString filesFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/quellen/");
}

QString archiveFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/archiv/");
}

// Used by fill and again by exportLongMemos, so every pass starts from the same text.
QString longMemo()
{
    return QString(4100, QLatin1Char('a'));
}

void fill(Connection &c)
{
    // pathCheck looks up its result file by the name Bench, so the two must change together.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr, AsgMKZ) "
                                "VALUES (1, 'Bench', 1, '1', 'B1'), (2, 'Lang', 1, '2', 'L2')"));
    // Existing rights of user 1 go first, so the insert below cannot meet duplicates. useBench
    // signs in as this user.
    c.executeRaw(QStringLiteral("DELETE FROM tbUserRights WHERE UserID = 1"));
    c.executeRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES "
                                "(1, 1, 1), (1, 7, 1)"));
    // One transaction around the loop spares a commit for each row.
    Transaction tx(c);
    // Every source gets a stored path in filesFolder, including those for which prepareFiles
    // writes no file.
    for (int i = 1; i <= kSources; ++i)
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr, "
                                 "Sort1, Sort2, Sort3, BezName) VALUES (?, '', ?, ?, 1, ?, ' ', "
                                 "0, ?)"),
                  {i, filesFolder(), QStringLiteral("foto%1.jpg").arg(i), i, QString::number(i)});
    tx.commit();
    // The number is the id as text, so the listed number "4" in linkList means feature 4.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, "
                                "Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS VARCHAR(20)), 1, i, ' ', 0, 'b' || "
                                "CAST(i AS VARCHAR(20)) FROM n"));
    Transaction tx2(c);
    // The ids 100001 to 101000 lie above all the plain features, so they cannot collide and one
    // condition on BfnID selects exactly these rows.
    for (int i = 1; i <= kLongMemos; ++i)
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID) "
                                 "VALUES (?, ?, 2, ?, ?)"),
                  {kMemoBase + i, QString::number(i), longMemo(),
                   QStringLiteral("m%1").arg(i)});
    tx2.commit();
}

void prepareFiles()
{
    QDir().mkpath(filesFolder());
    QDir().mkpath(archiveFolder());
    // Every second source has its file.
    for (int i = 1; i <= kSources; i += 2) {
        // Only odd ids get a file: 1, 3 and so on to 4999. The 2,500 even ones stay missing, which
        // is the number pathCheck's size test builds on.
        QFile f(filesFolder() + QStringLiteral("foto%1.jpg").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write("bild");
    }
    frmAusgabeStop::install();
}

// Archive path, user and excavation are global state, so each benchmark sets them again before it
// touches the database it was given.
void useBench(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Module1::quellenarchivPath = archiveFolder();
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(1);
}

void pathCheck(benchmark::State &state, const BenchDb *db)
{
    useBench(db);
    frmQuelle window;
    for (auto _ : state) {
        // Each pass uses up both answers, so they are queued anew every time. The first one picks
        // the archive mode.
        BenchWindows::dialogs().addScript(
            {QStringLiteral("msgbox: Quellenarchiv"), QStringLiteral("msgbox: Nein")});
        window.checkSourcePaths();
        QFile result(SourceMaintenance::pathCheckResultFile(QStringLiteral("Bench")));
        // A lower bound of 20 bytes for each missing file: 5000 / 2 * 20 = 50,000 bytes. A shorter
        // result cannot name them all.
        if (!result.exists() || result.size() < kSources / 2 * 20)
            state.SkipWithError("the missing files were not listed");
    }
}

void linkList(benchmark::State &state, const BenchDb *db)
{
    useBench(db);
    SourceMaintenance::LinkLists lists;
    for (int i = 1; i <= kListed; ++i)
        lists.features << QString::number(i * 4);
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the links outside the timing makes every pass insert the full list instead of
        // finding it already linked.
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuellenBezug"));
        state.ResumeTiming();
        if (SourceMaintenance::linkSource(1, 1, lists).features != kListed)
            state.SkipWithError("not every listed feature was linked");
    }
}

void exportLongMemos(benchmark::State &state, const BenchDb *db)
{
    useBench(db);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass moved the texts out, so they are put back before the next one.
        db->conn->executeRaw(QStringLiteral("UPDATE tbBefund SET BfnMemo = ? WHERE BfnID > ?"),
                             {longMemo(), kMemoBase});
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuellenBezug"));
        // Keeps the sources made by fill and drops those the export added.
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID > ?"),
                             {kSources});
        // Files left from an earlier pass would spoil the count below. The call removes the folder
        // itself too, hence the mkpath after it.
        QDir(archiveFolder()).removeRecursively();
        QDir().mkpath(archiveFolder());
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: OK")});
        state.ResumeTiming();
        mDBHelper::exportLongBfnMemos();
        // One file is expected for each description.
        if (QDir(archiveFolder()).entryList(QDir::Files).size() != kLongMemos)
            state.SkipWithError("not every description was written");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "PathCheck5000", pathCheck, db);
    BenchDatabases::addRow(kind, "Link5000Of20000", linkList, db);
    // The export is registered for the file database only.
    if (db->kind == 0)
        BenchDatabases::addRow(kind, "ExportLongMemos1000", exportLongMemos, db);
}

} // namespace

int main(int argc, char **argv)
{
    // These names repeat the ones in registerRows and have to stay in step with them.
    BenchDatabases::setTargets({{"PathCheck5000", 5.0, false},
                                {"Link5000Of20000", 2.0, false},
                                {"ExportLongMemos1000", 10.0, false}});
    return BenchWindows::runOnBoth("bench_source_maintenance", argc, argv, fill,
                                   QStringLiteral("tbBefund"), registerRows, prepareFiles);
}
