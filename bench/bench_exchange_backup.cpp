// Speed of the backups before bulk writes and of the master-data transfer on
// the exchange fixture (ExchangeData: 125,000 rows of one excavation beside
// a small one):
//
//   bench_exchange_backup [--benchmark_filter=...]
//
// <Kind>/ServerBackup: the server backup of every excavation into one .iep
//   (members of categories -1 and 0 to 9, zipped; target <= 20 s on
//   PostgreSQL, a figure on SQLite).
// SQLite/PreImportBackup: the backup of a 100 MB main database file before
//   an import, its consistent copy zipped into BackUp (target <= 10 s).
// <Kind>/StammTransfer: the eleven master tables with 20,000 lookup entries
//   saved from the database and put in place of a local master file's,
//   after the backup of that file (target <= 5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString g_folder;
constexpr qint64 kPreImportBytes = 100LL * 1000 * 1000;
const int kLookupEntries = BenchFixture::size(20000, 200);

void ServerBackup(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString archive = g_folder + QStringLiteral("/Sicherung.iep");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archive);
        state.ResumeTiming();
        if (!frmImEx::ExportOraServer(archive)) {
            state.SkipWithError("no server backup");
            break;
        }
    }
    state.counters["members"] = frmImEx::state().exportedCount;
    state.counters["MB"] = double(QFileInfo(archive).size()) / 1e6;
}

// The main file grows to 100 MB with description texts of the kind the
// records hold (a number in each, so that no two are equal).
void padMainFile(Connection &c, const QString &file)
{
    c.executeRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS tbBenchPad (t TEXT)"));
    while (QFileInfo(file).size() < kPreImportBytes)
        c.executeRaw(QStringLiteral("INSERT INTO tbBenchPad (t) ") + BenchDatabases::numbers(20000)
                     + QStringLiteral("SELECT printf('Befund %d: Verfüllung aus humosem Lehm mit "
                                      "Holzkohle (%d Stück), Keramik und Knochen; Unterkante "
                                      "bei %d cm unter Planum, Oberkante gestört. %s', i, "
                                      "abs(random() % 1000), abs(random() % 300), "
                                      "hex(randomblob(64))) FROM n"));
}

void PreImportBackup(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString mainFile = g_folder + QStringLiteral("/Kelvasa.mdb");
    padMainFile(*db->conn, mainFile);
    Module1::setDbFolder(g_folder + QStringLiteral("/"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(g_folder + QStringLiteral("/BackUp")).removeRecursively();
        state.ResumeTiming();
        if (!frmImEx::makeCopyOfDB(1, QStringLiteral("KelvasaBackupVorImport_"))) {
            state.SkipWithError("no backup");
            break;
        }
    }
    state.counters["dbMB"] = double(QFileInfo(mainFile).size()) / 1e6;
}

void addLookupEntries(Connection &c)
{
    if (c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID > 100000"))
            .value(0)
            .toInt() >= kLookupEntries)
        return;
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                                "Sortierung, AuswahlKategorie) ")
                 + BenchDatabases::numbers(kLookupEntries)
                 + QStringLiteral("SELECT 100000 + i, 34, 0, i, 'Eintrag Nr. ' || i FROM n"));
}

// The transfer's work without its two reconnections: the save phase on the
// database, then the local master file backed up and its tables replaced.
void StammTransfer(benchmark::State &state, const BenchDb *db)
{
    addLookupEntries(*db->conn);
    const QString local = g_folder + QStringLiteral("/lokal") + QString::number(db->kind);
    QDir().mkpath(local);
    BenchDb file;
    file.conn = BenchDatabases::openFullSqlite(local);
    QDir().mkpath(mHelper::dataFolder() + QStringLiteral("/Tmp/Export"));
    for (auto _ : state) {
        BenchDatabases::use(*db);
        for (const QString &t : frmImEx::stammTables(false))
            frmImEx::exportStammTable(t);
        BenchDatabases::use(file);
        Module1::setDbFolder(local + QStringLiteral("/"));
        frmImEx::makeCopyOfDB(2, QStringLiteral("KelvasaBackupVorImport_"));
        for (const QString &t : frmImEx::stammTables(false))
            frmImEx::importStammTable(t);
        state.PauseTiming();
        QDir(local + QStringLiteral("/BackUp")).removeRecursively();
        state.ResumeTiming();
    }
    BenchDatabases::use(file);
    state.counters["entries"] =
        file.conn->queryColumn(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl")).value(0).toInt();
    file.conn->close();
    BenchDatabases::use(*db);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ServerBackup", ServerBackup, db);
    if (db->kind == 0)
        BenchDatabases::addRow(kind, "PreImportBackup", PreImportBackup, db);
    BenchDatabases::addRow(kind, "StammTransfer", StammTransfer, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    mHelper::setDataFolder(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Tmp"));
    g_folder = dir.path();
    Navigation::setAktUserID(1);
    Exchange::registerWindows();
    BenchDatabases::setTargets({{"PostgreSQL/ServerBackup", 20.0, false},
                                {"SQLite/PreImportBackup", 10.0, false},
                                {"StammTransfer", 5.0, false}});
    return BenchDatabases::runOnBoth("bench_exchange_backup", dir.path(), argc, argv,
                                     ExchangeData::fill, ExchangeData::tables(), registerRows);
}
