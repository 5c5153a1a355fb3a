// Speed of the bulk import of sources where the server keeps picture copies
// (the copies switched on, "Quellen" ticked):
//
//   bench_exchange_sources [--benchmark_filter=...]
//
// <Kind>/SourcesOf5000WithoutPictures: a member of 5,000 new sources whose
//   files are not at hand (besides 1,000 the database holds) is staged,
//   matched and inserted by importFastQuellenOra, each source looked for in
//   the preview loop (target <= 1 s SQLite, <= 3 s PostgreSQL).
// <Kind>/PreviewOf12MegapixelJpeg: the preview and thumbnail of one picture
//   of 4000 x 3000 pixels stored (reported, no target).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/StagingDb.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"
#include "pictures/FreeImageAdapter.h"
#include "sources/mDBHelper_previews.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Sources 1 to kHeld are in the database before the import, and the new ones follow directly. The
// benchmark uses this border to delete what a run inserted and to check the final count.
const int kHeld = BenchFixture::size(1000, 20);
const int kNewSources = BenchFixture::size(5000, 50);

// Leaves kHeld sources and no stored pictures.
void fill(Connection &c)
{
    c.executeRaw(QStringLiteral("DELETE FROM tbQuelle"));
    c.executeRaw(QStringLiteral("DELETE FROM tbQuellData"));
    // Adding 100000000000 yields twelve digits for the last mGUID group without padding in SQL:
    // source 1 ends in 100000000001. The staged mGUIDs are padded with zeros and so begin that
    // group differently, which keeps the two sets apart.
    c.executeRaw(
        QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Name, AsgNr, mGUID, LastChange) ") +
        BenchDatabases::numbers(kHeld) +
        QStringLiteral("SELECT i, 'Q' || i, 'q' || i || '.jpg', 1, "
                       "'{00000000-0000-0000-0000-' || (100000000000 + i) || '}', "
                       "'2024-01-01 10:00:00' FROM n"));
}

// Sources kHeld + 1 .. kHeld + kNewSources as the member file gives them.
Recordset member()
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("QuelleID"), QMetaType::Int);
    rs.appendField(QStringLiteral("BezName"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("Laufwerk"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("Pfad"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("Name"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("Beschreibung"), QMetaType::QString);
    rs.appendField(QStringLiteral("AsgNr"), QMetaType::Int);
    // 38 characters hold a GUID of 36 with its two braces.
    rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    // Given as text and not as a date; 19 is the length of a value such as 2024-02-01 10:00:00.
    rs.appendField(QStringLiteral("LastChange"), QMetaType::QString, 19);
    rs.open();
    for (int i = kHeld + 1; i <= kHeld + kNewSources; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i));
        rs.setValue(1, FieldValue(QStringLiteral("Foto %1").arg(i)));
        rs.setValue(2, FieldValue(QString()));
        // The benchmark creates no files under this folder, so the preview loop looks for each
        // picture in vain.
        rs.setValue(3, FieldValue(QStringLiteral("/daten/fotos/")));
        rs.setValue(4, FieldValue(QStringLiteral("foto%1.jpg").arg(i)));
        rs.setValue(5, FieldValue(QStringLiteral("Planum 2, Befund 17 von Süden")));
        rs.setValue(6, FieldValue(1));
        // Pads the number to twelve digits: source 1001 ends in 000000001001.
        rs.setValue(7, FieldValue(QStringLiteral("{00000000-0000-0000-0000-%1}")
                                      .arg(i, 12, 10, QLatin1Char('0'))));
        rs.setValue(8, FieldValue(QStringLiteral("2024-02-01 10:00:00")));
        rs.update();
    }
    // Adding leaves the cursor on the last row, and the importer should get the set from its
    // start.
    rs.moveFirst();
    return rs;
}

// Each run prepares its own start untimed, then measures the one call that stages, matches and
// inserts.
void SourcesOf5000WithoutPictures(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    for (auto _ : state) {
        state.PauseTiming();
        // Takes away what the previous run inserted and keeps the held sources, so the members are
        // new again each time.
        db->conn->executeRaw(
            QStringLiteral("DELETE FROM tbQuelle WHERE QuelleID > %1").arg(kHeld));
        // The staging database is created anew for each run, so no rows staged by an earlier run
        // are matched.
        frmImEx::createImportDB();
        // Built afresh inside the pause, so a run does not depend on what the import did to the
        // set before.
        Recordset rows = member();
        state.ResumeTiming();
        Recordset result = frmImEx::importFastQuellenOra(rows, StagingDb::defaultFileName(),
                                                         QStringLiteral("tbQuelle"), false);
        state.PauseTiming();
        Recordset count = db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbQuelle"));
        // Success means an open result without rows and, for the full size, 1,000 held plus 5,000
        // new sources, 6,000 in all. isOpen is tested first, so that the row count is asked of an
        // open set only.
        if (!result.isOpen() || result.recordCount() != 0 ||
            count.field(0).toLongLong() != kHeld + kNewSources) {
            state.SkipWithError("the new sources were not all inserted");
            break;
        }
        state.ResumeTiming();
    }
}

void PreviewOf12MegapixelJpeg(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // Relies on the slash at the end of the path that main sets.
    const QString folder = frmImEx::state().sQuellExportPath + QStringLiteral("Quellenexport/");
    QDir().mkpath(folder);
    const QString picture = folder + QStringLiteral("gross.jpg");
    FreeImageAdapter::save(FreeImageAdapter::allocate(4000, 3000, 24, 0x00336699), picture);
    // The thumbnail lies beside the picture under the same name with a T before the extension.
    FreeImageAdapter::save(FreeImageAdapter::allocate(200, 150, 24, 0x00336699),
                           folder + QStringLiteral("grossT.jpg"));
    // Read once before the loop, so that each run can get the same thumbnail file back without
    // encoding it again.
    const QByteArray thumbnail = [&] {
        QFile f(folder + QStringLiteral("grossT.jpg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbQuellData"));
        // Restores the thumbnail, whatever the previous run did to the file. It is closed before
        // the timing resumes, so the bytes are written out when the measured call looks for them.
        QFile t(folder + QStringLiteral("grossT.jpg"));
        if (t.open(QIODevice::WriteOnly))
            t.write(thumbnail);
        t.close();
        state.ResumeTiming();
        mDBHelper::SavePicsToOracle(folder, QStringLiteral("gross.jpg"), 1, false);
        state.PauseTiming();
        Recordset count = db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbQuellData"));
        // One picture leaves two rows, the preview and the thumbnail; the table was emptied before
        // the run, so older rows cannot add to the count.
        if (count.field(0).toLongLong() != 2) {
            state.SkipWithError("the preview and thumbnail were not stored");
            break;
        }
        state.ResumeTiming();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "SourcesOf5000WithoutPictures", SourcesOf5000WithoutPictures,
                           db);
    // Has no entry among the targets in main, so its time is only reported.
    BenchDatabases::addRow(kind, "PreviewOf12MegapixelJpeg", PreviewOf12MegapixelJpeg, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    // Declared in main so that the folder outlives the runs; its destructor removes the databases
    // and pictures written below it.
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    // These switches and the two state values below are global and must be set before the runs:
    // they put the import on the path that keeps picture copies, with the sources ticked.
    mDBHelper::setKeepsServerCopiesForTests(true);
    frmImEx::setServerTextLimitForTests(1);
    frmImEx::state().chkBilder = true;
    // The slash at the end is needed, as the preview benchmark appends its folder name directly.
    frmImEx::state().sQuellExportPath = dir.path() + QStringLiteral("/austausch/");
    BenchDatabases::setTargets({{"SQLite/SourcesOf5000WithoutPictures", 1.0, false},
                                {"PostgreSQL/SourcesOf5000WithoutPictures", 3.0, false}});
    return BenchDatabases::runOnBoth("bench_exchange_sources", dir.path(), argc, argv, fill,
                                     QStringLiteral("tbQuelle"), registerRows);
}
