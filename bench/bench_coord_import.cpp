// Speed of the coordinate-list import's per-kind routines, on the file
// database and (when the environment names a test server) PostgreSQL:
//
//   bench_coord_import [--benchmark_filter=...]
//
// FeatureOutlines: 2,000 new feature outlines of 5 vertices each (10,000
// rows), with "Neue Objekte erzeugen" (target 5 s file database, 10 s server).
// FindPoints: 5,000 points on existing find groups (4 s / 8 s).
// KeyRead: one feature point in an excavation with 50,000 features, which
// the routine reads once (200 ms).
//
// What a run wrote is deleted again between the runs, outside the timing.

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "exchange/frmImportTxtFile_import.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kAsg = 1;      // find groups 1 .. 5000
constexpr qint32 kBigAsg = 2;   // 50,000 features
constexpr int kOutlines = 2000;
constexpr int kVertices = 5;
constexpr int kPoints = 5000;
constexpr int kBigFeatures = 50000;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::addExcavation(c, kBigAsg, true);
    c.executeRaw(BenchDatabases::numbers(kPoints) +
                 QStringLiteral("INSERT INTO tbFundGrp (FndNr, FndAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'F' || i, %1, 0, 'F', i FROM n")
                     .arg(kAsg));
    c.executeRaw(BenchDatabases::numbers(kBigFeatures) +
                 QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'B' || i, %1, 0, 'B', i FROM n")
                     .arg(kBigAsg));
    tx.commit();
}

Recordset rows(const QList<std::pair<QString, double>> &points)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("Bez"), QMetaType::QString, 50);
    rs.appendField(QStringLiteral("X"), QMetaType::Double);
    rs.appendField(QStringLiteral("Y"), QMetaType::Double);
    rs.appendField(QStringLiteral("Z"), QMetaType::Double);
    for (const auto &p : points)
        rs.appendRow({p.first, p.second, p.second + 1, 0.0});
    rs.open();
    rs.moveFirst();
    return rs;
}

CoordListImport importer(qint32 asg, bool newObjects)
{
    Navigation::setAktUserID(1);
    Module1::setColorBfnPoly(5);
    Module1::setColorBfnPoint(8);
    Module1::setColorFndPoint(9);
    CoordListImport imp;
    imp.importAsgID = asg;
    imp.newObjects = newObjects;
    imp.txtFileName = QStringLiteral("aufmass.csv");
    imp.txtFolder = QDir::tempPath();
    imp.logFileName = QStringLiteral("/bench_coord_import.log");
    imp.delimBez = QStringLiteral("Bez-PktNr");
    return imp;
}

// Removes what the runs wrote: shapes and vertices after lastShape, features
// after lastFeature, the log.
void cleanUp(Connection &c, qint64 lastShape, qint64 lastFeature)
{
    c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID > ?"), {lastShape});
    c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID > ?"), {lastShape});
    c.execute(QStringLiteral("DELETE FROM tbBefAngabe WHERE BfnID > ?"), {lastFeature});
    c.execute(QStringLiteral("DELETE FROM tbBefund WHERE BfnID > ?"), {lastFeature});
    QFile::remove(QDir::tempPath() + QStringLiteral("/bench_coord_import.log"));
}

qint64 maxOf(Connection &c, const char *sql)
{
    return c.query(QString::fromLatin1(sql)).field(0).toLongLong();
}

qint64 countOf(Connection &c, const QString &sql)
{
    return c.query(sql).field(0).toLongLong();
}

void FeatureOutlines(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Connection &c = *db->conn;
    QList<std::pair<QString, double>> points;
    for (int o = 1; o <= kOutlines; ++o)
        for (int v = 1; v <= kVertices; ++v)
            points.append({QStringLiteral("N%1-%2").arg(o).arg(v), double(v)});
    const qint64 lastShape = maxOf(c, "SELECT COALESCE(MAX(ShapeID), 0) FROM tbShapes");
    const qint64 lastFeature = maxOf(c, "SELECT COALESCE(MAX(BfnID), 0) FROM tbBefund");
    for (auto _ : state) {
        CoordListImport imp = importer(kAsg, true);
        imp.pointRecordset = rows(points);
        imp.importBfnPoly();
        state.PauseTiming();
        const qint64 vertices =
            countOf(c, QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID > %1")
                           .arg(lastShape));
        cleanUp(c, lastShape, lastFeature);
        if (vertices != kOutlines * kVertices) {
            state.SkipWithError("the run did not write the 10,000 vertices");
            break;
        }
        state.ResumeTiming();
    }
}

void FindPoints(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Connection &c = *db->conn;
    QList<std::pair<QString, double>> points;
    for (int i = 1; i <= kPoints; ++i)
        points.append({QStringLiteral("F%1").arg(i), double(i)});
    const qint64 lastShape = maxOf(c, "SELECT COALESCE(MAX(ShapeID), 0) FROM tbShapes");
    const qint64 lastFeature = maxOf(c, "SELECT COALESCE(MAX(BfnID), 0) FROM tbBefund");
    for (auto _ : state) {
        CoordListImport imp = importer(kAsg, false);
        imp.pointRecordset = rows(points);
        imp.importFndPoint();
        state.PauseTiming();
        const qint64 shapes = countOf(
            c, QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 9 AND ShapeID > %1")
                   .arg(lastShape));
        cleanUp(c, lastShape, lastFeature);
        if (shapes != kPoints) {
            state.SkipWithError("the run did not write the 5,000 points");
            break;
        }
        state.ResumeTiming();
    }
}

void KeyRead(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    Connection &c = *db->conn;
    const qint64 lastShape = maxOf(c, "SELECT COALESCE(MAX(ShapeID), 0) FROM tbShapes");
    const qint64 lastFeature = maxOf(c, "SELECT COALESCE(MAX(BfnID), 0) FROM tbBefund");
    for (auto _ : state) {
        CoordListImport imp = importer(kBigAsg, false);
        imp.pointRecordset = rows({{QStringLiteral("b49999"), 1.0}});
        imp.importBfnPoint();
        state.PauseTiming();
        const qint64 shapes = countOf(
            c, QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID > %1").arg(lastShape));
        c.execute(QStringLiteral("DELETE FROM tbBefAngabe WHERE BefAngabe = 961"));
        cleanUp(c, lastShape, lastFeature);
        if (shapes != 1) {
            state.SkipWithError("the run did not find the feature");
            break;
        }
        state.ResumeTiming();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FeatureOutlines", FeatureOutlines, db);
    BenchDatabases::addRow(kind, "FindPoints", FindPoints, db);
    BenchDatabases::addRow(kind, "KeyRead", KeyRead, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"SQLite/FeatureOutlines", 5.0},
                                {"PostgreSQL/FeatureOutlines", 10.0},
                                {"SQLite/FindPoints", 4.0},
                                {"PostgreSQL/FindPoints", 8.0},
                                {"KeyRead", 0.2}});
    return BenchWindows::runOnBoth("bench_coord_import", argc, argv, fill,
                                   QStringLiteral("tbBefund"), registerRows, {});
}
