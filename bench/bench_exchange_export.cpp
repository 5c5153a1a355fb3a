// Speed of the member writer of the exchange format on the exchange fixture
// (ExchangeData: 125,000 rows of one excavation beside a small one):
//
//   bench_exchange_export [--benchmark_filter=...]
//
// <Kind>/BaseAndDataCategories: categories -1 and 0 to 9 of the large
//   excavation into member files (target < 5 s SQLite, < 10 s PostgreSQL).
// <Kind>/Features: category 0, its 10,000 features with their relations
//   (target < 1.5 s).
// <Kind>/MakeZipFile: the members of the base and data categories (about
//   95 MB of XML) packed into one archive (target < 6 s).
// <Kind>/Unzip: that archive unpacked again (target < 2 s).
// <Kind>/WholeExport: "Exportieren" in the exchange window for the large
//   excavation, members and archive (target < 15 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/CGUnzipFiles.h"
#include "exchange/CGZipFiles.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>

namespace {

QString g_folder;

// Writes the categories into a fresh member folder; false when a member is
// missing afterwards.
bool exportCategories(std::initializer_list<int> kats)
{
    const QString members = g_folder + QStringLiteral("/Tmp/Export/");
    QDir(members).removeRecursively();
    QDir().mkpath(members);
    frmImEx::state().exportedCount = 0;
    for (int k : kats)
        frmImEx::ExportData(qint16(k), members, g_folder + QStringLiteral("/"),
                            ExchangeData::mainFilter(), false, false);
    return QFileInfo::exists(members + QStringLiteral("Einzelfunde.xml")) ||
           (kats.size() == 1 && QFileInfo::exists(members + QStringLiteral("Befund.xml")));
}

void BaseAndDataCategories(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        if (!exportCategories({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
            state.SkipWithError("a member is missing");
            break;
        }
    }
    state.counters["members"] = frmImEx::state().exportedCount;
}

void Features(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        if (!exportCategories({0})) {
            state.SkipWithError("Befund.xml is missing");
            break;
        }
    }
}

QString membersFolder()
{
    return g_folder + QStringLiteral("/Tmp/Export/");
}

QString archivePath()
{
    return g_folder + QStringLiteral("/Austausch.iep");
}

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files))
        bytes += f.size();
    return bytes;
}

// The archive of the base and data categories' members, made once per row.
qint32 packMembers()
{
    CGZipFiles zip;
    zip.ZipFileName = archivePath();
    zip.AddFile(membersFolder() + QStringLiteral("*.xml"));
    return zip.MakeZipFile();
}

void MakeZipFile(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    if (!exportCategories({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        state.SkipWithError("a member is missing");
        return;
    }
    for (auto _ : state) {
        if (packMembers() != 0) {
            state.SkipWithError("the archive was not written");
            break;
        }
    }
    state.counters["xmlMB"] = double(folderBytes(membersFolder())) / 1e6;
    state.counters["zipMB"] = double(QFileInfo(archivePath()).size()) / 1e6;
}

void Unzip(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    if (!exportCategories({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) || packMembers() != 0) {
        state.SkipWithError("no archive to unpack");
        return;
    }
    const QString target = g_folder + QStringLiteral("/Tmp/Import/");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        CGUnzipFiles unzip;
        if (unzip.Unzip(archivePath(), target) != 0) {
            state.SkipWithError("the archive was not unpacked");
            break;
        }
    }
}

// The run as the user starts it: the large excavation ticked, every data
// category box as the window loads them, the file named in the dialog.
void WholeExport(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // The working folder the program's start makes (the rows before make it too, but the
    // row runs alone as well).
    QDir().mkpath(membersFolder());
    auto &dialogs = static_cast<ScriptedDialogService &>(DialogService::instance());
    dialogs.setDialogHandler(QStringLiteral("frmImEx"), [](QDialog *d) {
        auto *list = d->findChild<ListView *>(QStringLiteral("LVGrabungen"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(1).toInt() == ExchangeData::kMainAsg)
                item->setCheckState(0, Qt::Checked);
        }
        d->findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
        d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archivePath());
        dialogs.addScript({QStringLiteral("file: ") + archivePath(), QStringLiteral("msgbox: OK")});
        state.ResumeTiming();
        bool sync = false;
        frmImEx::showExport(sync);
        if (!QFileInfo(archivePath()).isFile()) {
            state.SkipWithError("no exchange file");
            break;
        }
    }
    dialogs.setDialogHandler(QStringLiteral("frmImEx"), {});
    state.counters["members"] = frmImEx::state().exportedCount;
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "BaseAndDataCategories", BaseAndDataCategories, db);
    BenchDatabases::addRow(kind, "Features", Features, db);
    BenchDatabases::addRow(kind, "MakeZipFile", MakeZipFile, db);
    BenchDatabases::addRow(kind, "Unzip", Unzip, db);
    BenchDatabases::addRow(kind, "WholeExport", WholeExport, db);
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
    Exchange::registerWindows();
    BenchDatabases::setTargets({{"SQLite/BaseAndDataCategories", 5.0},
                                {"PostgreSQL/BaseAndDataCategories", 10.0},
                                {"Features", 1.5},
                                {"MakeZipFile", 6.0},
                                {"Unzip", 2.0},
                                {"WholeExport", 15.0}});
    return BenchDatabases::runOnBoth("bench_exchange_export", dir.path(), argc, argv,
                                     ExchangeData::fill, ExchangeData::tables(), registerRows);
}
