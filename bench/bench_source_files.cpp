// Speed of the source window's file commands among 50,000 sources, on the
// file database and (when the environment names a test server) PostgreSQL:
//
//   bench_source_files [--benchmark_filter=...]
//
// <Kind>/DeleteAndRequery: deleting the shown source (no file question
//   answered Yes), the list read again and the next source shown (target
//   < 500 ms).
// <Kind>/CopyLinks500: the 500 links of the source shown before copied to
//   a new one (target < 200 ms).
// <Kind>/MetadataWrite: the eight metadata tags written into a JPEG by
//   exiftool (target < 1.5 s; skipped without the tool).
// The server is the one SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name (a schema
// of its own, dropped at the end).

#include "BenchPictures.h"
#include "BenchWindows.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/modEXIFTool.h"
#include "sources/frmQuelle.h"

#include <QFileInfo>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kSources = BenchFixture::size(50000, 500);
constexpr int kLinks = 500;
constexpr qint32 kAsg = 900;
// Source 1 has the links; source 2 receives them.
constexpr qint32 kLinked = 1;
constexpr qint32 kReceiver = 2;

QString g_dir;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {7});
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, "
                                "Name, Pfad, Laufwerk, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kSources) +
                 QStringLiteral("SELECT i, 'Foto ' || i, 601, %1, 'f' || i || '.jpg', "
                                "'/nirgends/', '', i, 'FOTO', 0, 'q' || i FROM n")
                     .arg(kAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kLinks) +
                 QStringLiteral("SELECT %1, i, 391 + i % 7 FROM n").arg(kLinked));
    tx.commit();
}

ScriptedDialogService &dialogs()
{
    return static_cast<ScriptedDialogService &>(DialogService::instance());
}

std::unique_ptr<frmQuelle> openWindow(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAskQuellPathFix(false);
    auto w = std::make_unique<frmQuelle>();
    w->resize(1280, 900);
    w->load();
    return w;
}

void DeleteAndRequery(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    qint32 id = kSources + 1000;
    for (auto _ : state) {
        state.PauseTiming();
        ++id;
        Navigation::executeSQL(
            QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Name, "
                           "Sort1, Sort2, Sort3, mGUID) VALUES (?, 'neu', 601, ?, 'neu.jpg', ?, "
                           "'NEU', 0, ?)"),
            {id, kAsg, kSources / 2, QStringLiteral("b%1").arg(id)});
        w->reReadList(FieldValue(id));
        // The delete question Yes, the file question No.
        dialogs().addScript({QStringLiteral("msgbox: Ja"), QStringLiteral("msgbox: Nein")});
        state.ResumeTiming();
        w->btnDelete_Click();
    }
}

void CopyLinks500(benchmark::State &state, const BenchDb *db)
{
    auto w = openWindow(db);
    w->gotoListRecord(FieldValue(kReceiver));
    w->lastQuelleID = kLinked;
    for (auto _ : state) {
        state.PauseTiming();
        Navigation::executeSQL(QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenID = ?"),
                               {kReceiver});
        state.ResumeTiming();
        w->copyLinksOfLastSource();
    }
}

void MetadataWrite(benchmark::State &state, const BenchDb *)
{
    const QString file = BenchPictures::exifToolPicture(state, g_dir);
    if (file.isEmpty())
        return;
    const QList<modEXIFTool::TagValue> pairs{
        {QStringLiteral("MWG:City"), QStringLiteral("Zürich")},
        {QStringLiteral("MWG:Copyright"), QStringLiteral("Grabungsfirma")},
        {QStringLiteral("MWG:Country"), QStringLiteral("Germany")},
        {QStringLiteral("MWG:Creator"), QStringLiteral("Museum")},
        {QStringLiteral("MWG:Description"), QStringLiteral("Nordprofil")},
        {QStringLiteral("MWG:Keywords"), QStringLiteral("Foto")},
        {QStringLiteral("MWG:Location"), QStringLiteral("Großgrabung")},
        {QStringLiteral("MWG:ModifyDate"), QStringLiteral("2026:12:18 09:00:00")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(modEXIFTool::writeXMP(pairs, file));
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "DeleteAndRequery", DeleteAndRequery, db);
    BenchDatabases::addRow(kind, "CopyLinks500", CopyLinks500, db);
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "MetadataWrite", MetadataWrite, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"DeleteAndRequery", 0.500}, {"CopyLinks500", 0.200}, {"MetadataWrite", 1.5}});
    return BenchWindows::runOnBoth(
        "bench_source_files", argc, argv, fill, QStringLiteral("tbQuelle"), registerRows, [] {
            mHelper::setModOracle(false);
            g_dir = BenchWindows::folder();
            Module1::quellenarchivPath = BenchWindows::folder() + QStringLiteral("/archiv/");
            BenchWindows::signIn(kAsg);
        });
}
