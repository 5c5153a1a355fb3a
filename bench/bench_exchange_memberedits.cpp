// Speed of the edits of staged member files and of the record-sheet
// alignment after an import, on the exchange fixture (ExchangeData):
//
//   bench_exchange_memberedits [--benchmark_filter=...]
//
// SQLite/RenumberOneFeature: UpdateTableByImport of one feature over the
//   fixture's members as the member writer stages them (only the members
//   that hold the feature change; files only, target <= 8 s).
// <Kind>/SyncPdfNothingToCopy: syncPDFQuellen over 2,000 record sheets whose
//   PDF copies carry the same times (target <= 2 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_folder;
const int kSheets = BenchFixture::size(2000, 40);

QString importFolder()
{
    return g_folder + QStringLiteral("/Tmp/Import/");
}

// The base and data categories of the large excavation, staged once.
bool stageMembers()
{
    if (QFileInfo::exists(importFolder() + QStringLiteral("Befund.xml")))
        return true;
    QDir().mkpath(importFolder());
    for (int k : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        frmImEx::ExportData(qint16(k), importFolder(), g_folder + QStringLiteral("/"),
                            ExchangeData::mainFilter(), false, false);
    return QFileInfo::exists(importFolder() + QStringLiteral("Befund.xml"));
}

void RenumberOneFeature(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    if (!stageMembers()) {
        state.SkipWithError("no staged features");
        return;
    }
    Recordset features = RowsetXml::open(importFolder() + QStringLiteral("Befund.xml"));
    qint32 from = features.field(0).toLong();
    qint32 to = 999999;
    for (auto _ : state) {
        frmImEx::UpdateTableByImport(QStringLiteral("tbBefund"), from, to);
        state.PauseTiming();
        frmImEx::UpdateTableByImport(QStringLiteral("tbBefund"), to, from);
        state.ResumeTiming();
    }
}

void SyncPdfNothingToCopy(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString sheets = g_folder + QStringLiteral("/Blaetter/");
    const QString pdf = g_folder + QStringLiteral("/PDF/");
    QDir().mkpath(sheets);
    QDir().mkpath(pdf);
    Module1::quellenarchivPath = g_folder + QStringLiteral("/Quellenarchiv/");
    QDir().mkpath(Module1::quellenarchivPath);
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID > 900000"));
    db->conn->executeRaw(
        QStringLiteral("INSERT INTO tbQuelle (QuelleID, QuellenKatID, Laufwerk, Pfad, Name) ") +
        BenchDatabases::numbers(kSheets) +
        QStringLiteral("SELECT 900000 + i, CASE WHEN i % 2 = 0 THEN 480089422 ELSE 1264517025 "
                       "END, '', '") +
        sheets + QStringLiteral("', 'blatt_' || i || '.pdf' FROM n"));
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1700000000);
    for (int i = 1; i <= kSheets; ++i) {
        for (const QString &folder : {sheets, pdf}) {
            QFile f(folder + QStringLiteral("blatt_%1.pdf").arg(i));
            if (!f.open(QIODevice::WriteOnly))
                continue;
            f.write("%PDF-1.4\n");
            f.flush();
            f.setFileTime(time, QFileDevice::FileModificationTime);
        }
    }
    for (auto _ : state)
        frmImEx::syncPDFQuellen();
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID > 900000"));
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "RenumberOneFeature", RenumberOneFeature, db);
    BenchDatabases::addRow(kind, "SyncPdfNothingToCopy", SyncPdfNothingToCopy, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    g_folder = dir.path();
    Navigation::setAktUserID(1);
    BenchDatabases::setTargets({{"RenumberOneFeature", 8.0, false},
                                {"SyncPdfNothingToCopy", 2.0, false}});
    return BenchDatabases::runOnBoth("bench_exchange_memberedits", dir.path(), argc, argv,
                                     ExchangeData::fill, ExchangeData::tables(), registerRows);
}
