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
// The window's share, without a database: TextFilePreview reads a point
// list of 100,000 rows through the text reader and fills the preview list
// (3 s); PassQuery selects the 5,000 rows of one code from it (300 ms).
//
// What a run wrote is deleted again between the runs, outside the timing.

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_textquery.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "geodata/frmImportTxtFile_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kAsg = 1;      // find groups 1 .. 5000
constexpr qint32 kBigAsg = 2;   // 50,000 features
// Together with kVertices this gives the number of points: 2,000 * 5 = 10,000.
const int kOutlines = BenchFixture::size(2000, 40);
constexpr int kVertices = 5;
const int kPoints = BenchFixture::size(5000, 100);
const int kBigFeatures = BenchFixture::size(50000, 500);

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::addExcavation(c, kBigAsg, true);
    // A single statement writes all rows, with i taken from the number series in front of it. The
    // find numbers F1, F2 and so on are the labels that FindPoints builds, so the prefix has to
    // stay the same in both.
    c.executeRaw(BenchDatabases::numbers(kPoints) +
                 QStringLiteral("INSERT INTO tbFundGrp (FndNr, FndAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'F' || i, %1, 0, 'F', i FROM n")
                     .arg(kAsg));
    // Numbers B1 to B50000 at full size. KeyRead asks for one of them in lower case.
    c.executeRaw(BenchDatabases::numbers(kBigFeatures) +
                 QStringLiteral("INSERT INTO tbBefund (BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                                "SELECT 'B' || i, %1, 0, 'B', i FROM n")
                     .arg(kBigAsg));
    tx.commit();
}

// Builds the point list in memory, without a database. The second value of a pair becomes X, and Y
// is one more: ("N1-3", 3.0) gives X 3, Y 4, Z 0. The fields are added before the first row, and
// the recordset is returned standing on its first row.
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

// Makes a fresh import with the settings the window would otherwise supply. It also sets the user
// and three colour values, which are shared state and not part of the returned object.
CoordListImport importer(qint32 asg, bool newObjects)
{
    Navigation::setAktUserID(1);
    Module1::setColorBfnPoly(5);
    Module1::setColorBfnPoint(8);
    // FindPoints counts shapes with ShapeArt = 9, so its query must change together with this
    // value.
    Module1::setColorFndPoint(9);
    CoordListImport imp;
    imp.importAsgID = asg;
    imp.newObjects = newObjects;
    imp.txtFileName = QStringLiteral("aufmass.csv");
    imp.txtFolder = QDir::tempPath();
    // Begins with a slash because it follows the folder. cleanUp() deletes the log under this same
    // name in the temporary folder, so both places must agree.
    imp.logFileName = QStringLiteral("/bench_coord_import.log");
    // Labels are name, hyphen and point number: "N1-3" is vertex 3 of outline N1.
    imp.delimBez = QStringLiteral("Bez-PktNr");
    return imp;
}

// Removes what the runs wrote: shapes and vertices after lastShape, features
// after lastFeature, the log.
void cleanUp(Connection &c, qint64 lastShape, qint64 lastFeature)
{
    // Dependent rows go first: vertices before their shapes, then details before their features.
    // The marks are the highest IDs from before the runs, so the comparison is strictly greater
    // and the filled rows stay.
    c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID > ?"), {lastShape});
    c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ShapeID > ?"), {lastShape});
    c.execute(QStringLiteral("DELETE FROM tbBefAngabe WHERE BfnID > ?"), {lastFeature});
    c.execute(QStringLiteral("DELETE FROM tbBefund WHERE BfnID > ?"), {lastFeature});
    QFile::remove(QDir::tempPath() + QStringLiteral("/bench_coord_import.log"));
}

// Reads the first field without testing for a row, so the statement must be an aggregate that
// always returns one. The callers wrap MAX in COALESCE, which gives 0 for an empty table.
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
    // Read once before the loop. The marks stay valid for all iterations because cleanUp() removes
    // what each one wrote.
    const qint64 lastShape = maxOf(c, "SELECT COALESCE(MAX(ShapeID), 0) FROM tbShapes");
    const qint64 lastFeature = maxOf(c, "SELECT COALESCE(MAX(BfnID), 0) FROM tbBefund");
    for (auto _ : state) {
        // A new import and a new point list per iteration, both built within the measured time.
        CoordListImport imp = importer(kAsg, true);
        imp.pointRecordset = rows(points);
        imp.importBfnPoly();
        state.PauseTiming();
        // Has to be counted before cleanUp(), which deletes these very rows.
        const qint64 vertices =
            countOf(c, QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID > %1")
                           .arg(lastShape));
        cleanUp(c, lastShape, lastFeature);
        // Tested after the clean-up, so a failed run leaves no rows behind either. The break is
        // needed because SkipWithError() does not end a range-based benchmark loop by itself.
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
        // No new objects are asked for: each label F1, F2 and so on already exists as a find group
        // in this excavation.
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
        // Asks for "b49999" where "B49999" is stored, so the match has to ignore case. The feature
        // is the last but one of the excavation.
        imp.pointRecordset = rows({{QStringLiteral("b%1").arg(kBigFeatures - 1), 1.0}});
        imp.importBfnPoint();
        state.PauseTiming();
        const qint64 shapes = countOf(
            c, QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID > %1").arg(lastShape));
        // The feature existed before the run, so its ID is not above lastFeature and cleanUp()
        // would leave this detail row in place. It is therefore deleted by its own value.
        c.execute(QStringLiteral("DELETE FROM tbBefAngabe WHERE BefAngabe = 961"));
        cleanUp(c, lastShape, lastFeature);
        if (shapes != 1) {
            state.SkipWithError("the run did not find the feature");
            break;
        }
        state.ResumeTiming();
    }
}

// Should stay a multiple of 20, because PassQuery expects exactly one twentieth of the rows.
const int kListRows = BenchFixture::size(100000, 1000);

// The point list: label, easting, northing, height and one of 20 codes.
const QString &pointList()
{
    // Both statics are set up on the first call and live until the program ends, so the files are
    // written once and all later calls only return the folder.
    static QTemporaryDir dir;
    static const QString folder = [] {
        // Two copies: the reader keeps the file it read last loaded, and
        // the preview reads each time afresh.
        for (const char *name : {"liste.csv", "liste2.csv"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly)) {
            QByteArray text("Punkt;Rechts;Hoch;Hoehe;Code\r\n");
            // Five points share a name, decimals use a comma and codes run from 10 to 29. For i =
            // 7 the row is B1-2;3500007,25;5600007,5;101,75;17.
            for (int i = 0; i < kListRows; ++i)
                text += "B" + QByteArray::number(i / 5) + "-" + QByteArray::number(i % 5) + ";" +
                        QByteArray::number(3500000 + i) + ",25;" + QByteArray::number(5600000 + i) +
                        ",5;101,75;" + QByteArray::number(10 + i % 20) + "\r\n";
            f.write(text);
        }
        }
        return dir.path();
    }();
    return folder;
}

Recordset readList(const QString &condition, const QVariantList &binds, const QString &fields,
                   const QString &name = QStringLiteral("liste.csv"))
{
    // The call needs a variable for this argument; its content is not used here.
    QString modifier;
    // The semicolon as separator and the comma as decimal sign have to fit what pointList()
    // writes.
    return mDBHelper::queryTextFile(pointList(), name, 0, condition,
                                    QStringLiteral("Delimited(;)"), QStringLiteral(","), true,
                                    modifier, fields, binds);
}

void TextFilePreview(benchmark::State &state)
{
    // One list serves all iterations. The row count below therefore also shows whether a new fill
    // replaced the old rows instead of adding to them.
    ListView list;
    list.resize(700, 220);
    bool second = false;
    for (auto _ : state) {
        // Alternates the two files, beginning with liste2.csv, so no iteration asks for the file
        // read just before.
        second = !second;
        Recordset rs = readList(QString(), {}, QStringLiteral("*"),
                                second ? QStringLiteral("liste2.csv") : QStringLiteral("liste.csv"));
        // One entry per field of the file: its name in column 0 and the same 1500 in column 1.
        mHelper::ValueTable headers;
        headers.resize(0, rs.fieldCount(), 0, 1);
        for (int i = 0; i < rs.fieldCount(); ++i) {
            headers.at(i, 0) = FieldValue(rs.fieldInfo(i).name);
            headers.at(i, 1) = FieldValue(1500);
        }
        Navigation::fillListWithRsOH(rs, &list, headers, 0, QString(), false, false, true, 0, true,
                                     false);
        if (list.topLevelItemCount() != kListRows) {
            state.SkipWithError("the preview does not hold every row");
            break;
        }
    }
}

void PassQuery(benchmark::State &state)
{
    // The run's preview has loaded the file; its passes share that load.
    readList(QString(), {}, QStringLiteral("*"));
    for (auto _ : state) {
        // The code is bound twice, once for the exact comparison and once for the one without
        // regard to case. Code 17 belongs to the rows with i % 20 = 7.
        Recordset rs = readList(QStringLiteral("(#[Code]# = ? OR LOWER(#[Code]#) = LOWER(?))"),
                                {QStringLiteral("17"), QStringLiteral("17")},
                                QStringLiteral("#[Punkt]#,#[Rechts]#,#[Hoch]#,#[Hoehe]#"));
        // With 20 codes in turn each has an equal share: 100,000 / 20 = 5,000 rows.
        if (rs.recordCount() != kListRows / 20) {
            state.SkipWithError("the pass did not select its 5,000 rows");
            break;
        }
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
    // Limits in seconds. Names with a database kind in front set a limit for that one only;
    // KeyRead has one figure without a kind.
    BenchDatabases::setTargets({{"SQLite/FeatureOutlines", 5.0},
                                {"PostgreSQL/FeatureOutlines", 10.0},
                                {"SQLite/FindPoints", 4.0},
                                {"PostgreSQL/FindPoints", 8.0},
                                {"KeyRead", 0.2},
                                {"TextFilePreview", 3.0},
                                {"PassQuery", 0.3}});
    // Registered here and not in registerRows(), because these two use no database and need no row
    // per kind.
    benchmark::RegisterBenchmark("TextFilePreview", TextFilePreview)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PassQuery", PassQuery)->Unit(benchmark::kMillisecond);
    // The empty last argument stands where the catalogue benchmark passes its prepare(); no files
    // have to be made beforehand, since pointList() writes its own.
    return BenchWindows::runOnBoth("bench_coord_import", argc, argv, fill,
                                   QStringLiteral("tbBefund"), registerRows, {});
}
