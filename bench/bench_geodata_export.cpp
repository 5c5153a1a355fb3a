// Speed of the record geodata export as GML, on the file database and (when
// the environment names a test server) PostgreSQL:
//
//   bench_geodata_export [--benchmark_filter=...]
//
// GmlBfn: kind "Bfn" over 10,000 feature outlines of 10 vertices each
//   (100,000 rows) from the entry to its closing message (target 3 s); the
//   counter PeakGrowthMB is the growth of the process's peak memory over the
//   run (target <= 150 MB).
// ShpBfn: the same outlines as shapefile sets, from the entry to its closing
//   message (target 2 s).
// ShpBfnOgr2ogr: the reference for ShpBfn, only where ogr2ogr is installed:
//   ogr2ogr writing the same 10,000 outline records with their attributes
//   into a new shapefile set, read from the set ShpBfn writes (made once,
//   outside the timing); ShpBfn's target is at most this row's time.
// ShpWriterPoints: 100,000 point records with the export's six attributes
//   through the shapefile writer alone, no database (target 1 s).
// DxfBfn: kind "Bfn" as one DXF drawing over the same outlines, each with
//   one tag, from the entry to its closing question (target 2 s).
// Query*: each of the seven record queries at that size, its rows read to
//   the end (target 1 s each).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/db/Recordset.h"
#include "geodata/mExportDB_geodata.h"
#include "geodata/ShapeFileWriter.h"
#include "reports/frmAusgabeStop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr qint32 kAsg = 1;
const int kOwners = BenchFixture::size(10000, 100);
constexpr int kVertices = 10;
const QString kFilter = QStringLiteral("AND TbAusgrab.AsgID IN ( 1)");

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One owner of every kind per number i, each with one shape of 10 vertices
// (ShapeIDs of kind k from k * kOwners on).
void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    c.executeRaw(QStringLiteral("UPDATE tbAusgrab SET EPSG = 31467, mGUID = 'A1', "
                                "AsgGrabungsart = 99001"));
    c.executeRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID IN (99001, 99002)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(99001, 'Grube'), (99002, 'Römisch')"));
    c.executeRaw(QStringLiteral("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID = 99003"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) "
                                "VALUES (99003, 'Keramik')"));
    const QString n = BenchDatabases::numbers(kOwners);
    c.executeRaw(n + QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                    "mGUID) SELECT i, 'S' || i, 1, 'S' || i FROM n"));
    c.executeRaw(n + QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                    "FlaecheSchnittNr, mGUID) SELECT i, 'P' || i, 1 + i % 2, i, "
                                    "'F' || i FROM n"));
    c.executeRaw(n + QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, "
                                    "BfnKurzansprache, BfnDatierung, Sort1, Sort2, Sort3, mGUID) "
                                    "SELECT i, 'B' || i, 1, 99001, 99002, 0, 'B', i, 'B' || i "
                                    "FROM n"));
    c.executeRaw(n + QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, "
                                    "FndDatierungVon, FndDatierungBis, Sort1, Sort2, Sort3, "
                                    "mGUID) SELECT i, 'F' || i, 1, 99002, 99002, 0, 'F', i, "
                                    "'G' || i FROM n"));
    c.executeRaw(n + QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, "
                                    "FndForm, FndDatierung, Sort1, Sort2, Sort3, mGUID) SELECT i, "
                                    "'1', i, 99003, 99001, 99002, 0, '1', i, 'E' || i FROM n"));
    // Kind, owner: features (5) own the outlines the export times.
    const struct
    {
        int art;
        const char *owner;
    } kinds[] = {{5, "i"}, {3, "i"}, {4, "i"}, {11, "i"}, {9, "i"}, {10, "i"}, {2, "1"}};
    for (const auto &k : kinds) {
        const int base = k.art * kOwners;
        const int owners = k.art == 2 ? 1 : kOwners;
        c.executeRaw(BenchDatabases::numbers(owners) +
                     QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, "
                                    "ShapeTyp, ShapeArt, ShapeColor, mGUID) SELECT %1 + i, 1, %2, "
                                    "1, %3, 0, 'H' || (%1 + i) FROM n")
                         .arg(base)
                         .arg(QLatin1String(k.owner))
                         .arg(k.art));
        c.executeRaw(BenchDatabases::numbers(owners * kVertices) +
                     QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                    "ShapeKoordX, ShapeKoordY, ShapeKoordZ, mGUID) SELECT %1 + "
                                    "(i - 1) / %2 + 1, i, 3500000.125 + i, 5600000.5 + i, 101.25, "
                                    "'K' || (%1 * %2 + i) FROM n")
                         .arg(base)
                         .arg(kVertices));
    }
    // One tag per feature outline: the drawing's labels read them.
    c.executeRaw(BenchDatabases::numbers(kOwners) +
                 QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, "
                                "mGUID) SELECT %1 + i, 'Tag' || i, 0, 0, 'T' || i FROM n")
                     .arg(5 * kOwners));
    tx.commit();
}

void GmlBfn(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = BenchWindows::folder() + QStringLiteral("/gml");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Bfn.gml");
    const double before = peakMB();
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: OK")});
        mExportDB::createGMLQuery(kFilter, QStringLiteral("Bfn"), file, QString());
        state.PauseTiming();
        const qint64 size = QFile(folder + QStringLiteral("/Bfn_Poly.gml")).size();
        if (size < qint64(kOwners) * kVertices * 20) {
            state.SkipWithError("the run did not write every outline");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["PeakGrowthMB"] = peakMB() - before;
}

void ShpBfn(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = BenchWindows::folder() + QStringLiteral("/shp");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Bfn.shp");
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: OK")});
        mExportDB::createSHPQuery(kFilter, QStringLiteral("Bfn"), file, QString());
        state.PauseTiming();
        // 100 bytes of header, 8 + 4 + 4 * 8 + 2 * 16 + 11 * 8 * 4 per outline record.
        const qint64 size = QFile(folder + QStringLiteral("/Bfn_FeaturePolygon.shp")).size();
        if (size < qint64(kOwners) * 11 * 24) {
            state.SkipWithError("the run did not write every outline");
            break;
        }
        state.ResumeTiming();
    }
}

// ogr2ogr copying the outline set ShpBfn writes (written here first when no
// earlier row left it), each run into a folder emptied outside the timing.
void ShpBfnOgr2ogr(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = BenchWindows::folder() + QStringLiteral("/shp-ogr");
    QDir().mkpath(folder);
    const QString source = folder + QStringLiteral("/Bfn_FeaturePolygon.shp");
    if (!QFile::exists(source)) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: OK")});
        mExportDB::createSHPQuery(kFilter, QStringLiteral("Bfn"), folder + QStringLiteral("/Bfn.shp"),
                                  QString());
    }
    const QString target = folder + QStringLiteral("/copy");
    const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        state.ResumeTiming();
        QProcess p;
        p.start(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"),
                          target + QStringLiteral("/copy.shp"), source});
        p.waitForFinished(-1);
        state.PauseTiming();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
            QFile(target + QStringLiteral("/copy.shp")).size() < qint64(kOwners) * 11 * 24) {
            state.SkipWithError("ogr2ogr did not copy every outline");
            break;
        }
        state.ResumeTiming();
    }
}

void DxfBfn(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = BenchWindows::folder() + QStringLiteral("/dxf");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Bfn.dxf");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file); // no note on an existing file
        state.ResumeTiming();
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Nein")});
        mExportDB::createDXFQuery(kFilter, QStringLiteral("Bfn"), file, QString());
        state.PauseTiming();
        if (QFile(file).size() < qint64(kOwners) * kVertices * 20) {
            state.SkipWithError("the run did not draw every outline");
            break;
        }
        state.ResumeTiming();
    }
}

void ShpWriterPoints(benchmark::State &state, const BenchDb *)
{
    const QString folder = BenchWindows::folder() + QStringLiteral("/shp");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/points.shp");
    for (auto _ : state) {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        for (const char *name : {"guid", "name", "dating", "site"})
            w.Fields().Add(QLatin1String(name), 10, 100);
        w.Fields().Add(QStringLiteral("description"), 10, 254);
        w.Fields().Add(QStringLiteral("epsg"), 4);
        w.EndFieldDefinitions();
        ShapeFieldList &f = w.Fields();
        const int points = BenchFixture::size(100000, 1000);
        for (int i = 0; i < points; ++i) {
            f.Item(QStringLiteral("guid")).setValue(QStringLiteral("{F0000000-0000-0000-0000-000000000051}"));
            f.Item(QStringLiteral("name")).setValue(QString::number(i));
            f.Item(QStringLiteral("description")).setValue(QStringLiteral("Keramik - Randscherbe"));
            f.Item(QStringLiteral("dating")).setValue(QStringLiteral("Roemisch"));
            f.Item(QStringLiteral("site")).setValue(QStringLiteral("Grabung Sued"));
            f.Item(QStringLiteral("epsg")).setValue(31467);
            w.Vertices().Add(3500000.125 + i, 5600000.5, 101.25);
            w.WriteRecord();
        }
        w.close();
        if (w.recordCount() != points) {
            state.SkipWithError("the writer did not write the points");
            break;
        }
    }
}

template <Recordset (*Query)()> void timeQuery(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        Recordset rs = Query();
        long rows = 0;
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            ++rows;
        if (rows < kVertices) {
            state.SkipWithError("the query delivered no rows");
            break;
        }
    }
}

Recordset asg() { return mExportDB::getGMLAsgRS(kFilter, 2); }
Recordset sch() { return mExportDB::getGMLSchRS(kFilter, 3); }
Recordset fl() { return mExportDB::getGMLFlRS(kFilter, 4); }
Recordset pr() { return mExportDB::getGMLPRRS(kFilter, 11); }
Recordset bfn() { return mExportDB::getGMLBfnRS(kFilter, 5, QString(), QStringLiteral(" AND shapeTyp <> 5 ")); }
Recordset fnd() { return mExportDB::getGMLFndRS(kFilter, 9, QString()); }
Recordset efnd() { return mExportDB::getGMLEFndRS(kFilter, 10, QString()); }

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "GmlBfn", GmlBfn, db);
    BenchDatabases::addRow(kind, "ShpBfn", ShpBfn, db);
    if (!QStandardPaths::findExecutable(QStringLiteral("ogr2ogr")).isEmpty())
        BenchDatabases::addRow(kind, "ShpBfnOgr2ogr", ShpBfnOgr2ogr, db);
    BenchDatabases::addRow(kind, "ShpWriterPoints", ShpWriterPoints, db);
    BenchDatabases::addRow(kind, "DxfBfn", DxfBfn, db);
    BenchDatabases::addRow(kind, "QueryAsg", timeQuery<asg>, db);
    BenchDatabases::addRow(kind, "QuerySch", timeQuery<sch>, db);
    BenchDatabases::addRow(kind, "QueryFl", timeQuery<fl>, db);
    BenchDatabases::addRow(kind, "QueryPR", timeQuery<pr>, db);
    BenchDatabases::addRow(kind, "QueryBfn", timeQuery<bfn>, db);
    BenchDatabases::addRow(kind, "QueryFnd", timeQuery<fnd>, db);
    BenchDatabases::addRow(kind, "QueryEFnd", timeQuery<efnd>, db);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<BenchDatabases::Target> targets{{"GmlBfn", 3.0, false},
                                                  {"ShpBfn", 2.0, false},
                                                  {"ShpWriterPoints", 1.0, false},
                                                  {"DxfBfn", 2.0, false}};
    for (const char *q : {"QueryAsg", "QuerySch", "QueryFl", "QueryPR", "QueryBfn", "QueryFnd",
                          "QueryEFnd"})
        targets.push_back({q, 1.0, false});
    BenchDatabases::setTargets(targets);
    return BenchWindows::runOnBoth("bench_geodata_export", argc, argv, fill,
                                   QStringLiteral("tbShapes, tbShapeKoordinaten, tbAusgrab, tbSchnitt, "
                                                  "tbFlaeche, tbBefund, tbFundGrp, tbEFund, tbShapeTags"),
                                   registerRows,
                                   [] { frmAusgabeStop::install(); });
}
