// Speed of the merge of staged record rows by mGUID:
//
//   bench_exchange_merge [--benchmark_filter=...]
//
// Over 20,000 stored features, inside one transaction (rolled back after
// each run), row by row through frmImEx::chkDataExistNewTB:
// <Kind>/MergeNewer10000: 10,000 staged features of a later LastChange
//   overwrite their stored rows (targets: 5 s SQLite, 15 s PostgreSQL).
// <Kind>/MergeNew10000: 10,000 staged features of unknown mGUIDs are
//   appended (targets: 4 s SQLite, 12 s PostgreSQL).
// Over 5,000 stored shapes with 20 vertices each and 5,000 drawing rows:
// <Kind>/MergeShapesNewer1000: 1,000 staged shapes of a later LastChange
//   through frmImEx::chkDataExistShapes, each written and its stored vertices
//   deleted (targets: 2 s SQLite, 6 s PostgreSQL).
// <Kind>/MergeVertices20000: 20,000 staged known vertices of a later
//   LastChange through frmImEx::chkDataExistNewZO (targets: 6 s, 20 s).
// <Kind>/MergeDrawings5000: 5,000 staged drawing rows through
//   frmImEx::chkDataExistCAD, half of them stored already, half appended
//   (targets: 2 s, 6 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/modRegistry.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Row counts of the fixture and of the staged sets. The first argument of size gives the counts
// the benchmark names quote, the second a much smaller set. In both sets kStaged stays below
// kStored (10,000 of 20,000, or 100 of 200), so MergeNewer10000 finds a stored row for each staged
// one.
const int kStored = BenchFixture::size(20000, 200);
// The staged known vertices of MergeVertices20000.
const int kStagedVertices = BenchFixture::size(20000, 200);
// Also the default of mergeAll's expected count, so both feature benchmarks stage and check the
// same number.
const int kStaged = BenchFixture::size(10000, 100);
const int kShapes = BenchFixture::size(5000, 50);
// Used by fill and by MergeVertices20000 to turn a running number into a shape and a vertex
// number. Both must use the same value, or staged vertices would no longer meet stored ones.
constexpr int kVerticesPerShape = 20;
const int kDrawings = BenchFixture::size(5000, 50);

// Empties and refills the four tables the merges write to. The keys run from 1 and the mGUIDs are
// built from them, so the staged sets below can hit or miss a stored row by arithmetic alone. The
// stored LastChange is 2024-01-01, earlier than that of any staged row that carries one.
void fill(Connection &c)
{
    c.executeRaw(QStringLiteral("DELETE FROM tbBefund"));
    // Row 7 becomes feature B7 with the mGUID {G7}. The memo 'lokal' is what the checks tell apart
    // from a merged row's 'importiert'.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID, "
                                "LastChange) ") +
                 BenchDatabases::numbers(kStored) +
                 QStringLiteral("SELECT i, 'B' || i, 1, 'lokal', '{G' || i || '}', "
                                "'2024-01-01 00:00:00' FROM n"));
    c.executeRaw(QStringLiteral("DELETE FROM tbShapes"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, "
                                "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, mGUID, LastChange) ") +
                 BenchDatabases::numbers(kShapes) +
                 QStringLiteral("SELECT i, 1, 'L' || i, 0, 1, 2, 0, '{SH' || i || '}', "
                                "'2024-01-01 00:00:00' FROM n"));
    c.executeRaw(QStringLiteral("DELETE FROM tbShapeKoordinaten"));
    // The running number is split by integer division: with 20 vertices per shape, 20 gives shape
    // 1 vertex 20 and 21 gives shape 2 vertex 1. All vertices share the mGUID {V}, so only ShapeID
    // and ShapeKoordNumber together identify one. X is the running number, thus never negative,
    // which the check in MergeVertices20000 relies on.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                "ShapeKoordX, ShapeKoordY, ShapeKoordZ, mGUID, LastChange) ") +
                 BenchDatabases::numbers(kShapes * kVerticesPerShape) +
                 QStringLiteral("SELECT (i - 1) / ") + QString::number(kVerticesPerShape) +
                 QStringLiteral(" + 1, (i - 1) % ") + QString::number(kVerticesPerShape) +
                 QStringLiteral(" + 1, i, i, 0, '{V}', '2024-01-01 00:00:00' FROM n"));
    c.executeRaw(QStringLiteral("DELETE FROM tbCad"));
    // Drawing i belongs to feature i and has the extent i to i + 1 on both axes; MergeDrawings5000
    // repeats or shifts this extent to make a known or a new drawing.
    c.executeRaw(QStringLiteral("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, "
                                "tbCADXMin, tbCADYMin, tbCADXMax, tbCADYMax) ") +
                 BenchDatabases::numbers(kDrawings) +
                 QStringLiteral("SELECT i, i, 'C:/plaene/', 'Plan' || i || '.dwg', i, i, i + 1, "
                                "i + 1 FROM n"));
    // Gives the query planner statistics of the rows just inserted, so that the lookups of the
    // merge are not planned on those of the tables' former content.
    for (const char *table : {"tbShapes", "tbShapeKoordinaten", "tbCad"})
        c.executeRaw(QStringLiteral("ANALYZE ") + QString::fromLatin1(table));
}

// count staged rows of table as a member file gives them: the named
// columns, typed as the schema types them, row(i) the values of row i.
Recordset stagedRows(const QString &table, const QStringList &columns, int count,
                     const std::function<QList<FieldValue>(int)> &row)
{
    // The table and each of the columns must exist in the schema, as the pointers found here are
    // used without a test.
    const Schema::Table *t = Schema::table(table);
    Recordset rs = Recordset::disconnected();
    for (const QString &name : columns) {
        const Schema::Column *c = t->column(name);
        using T = Schema::ColType;
        // Guid columns are staged as strings like Text ones, but without a length. A type not
        // named here falls through to Int, so a column of another kind needs a branch of its own.
        const QMetaType::Type type = c->type == T::Double ? QMetaType::Double
                                     : c->type == T::Date ? QMetaType::QDateTime
                                     : c->type == T::Text || c->type == T::Guid ? QMetaType::QString
                                                                                : QMetaType::Int;
        rs.appendField(name, type, c->type == T::Text ? c->length : 0);
    }
    rs.open();
    // Counts from 1, not 0, so that row(i) can use i directly as the key of a fixture row.
    for (int i = 1; i <= count; ++i) {
        // Values are set by position: row must return them in the order of columns, and no more of
        // them than there are columns.
        const QList<FieldValue> values = row(i);
        rs.addNew();
        for (int k = 0; k < values.size(); ++k)
            rs.setValue(k, values.at(k));
        rs.update();
    }
    return rs;
}

// For each schema column of table, in schema order, the position of the field of that name in rs.
// The list is therefore as long as the schema table, not as rs, which may hold fewer columns; the
// vertex and drawing merges pass this length on as well.
QList<int> columnMap(const QString &table, const Recordset &rs)
{
    QList<int> map;
    for (const Schema::Column &c : Schema::table(table)->columns)
        map << rs.fieldIndex(c.name);
    return map;
}

// Staged features firstId .. firstId + kStaged - 1 with the mGUIDs
// "{<prefix><id>}" as a member file gives them.
Recordset stagedFeatures(int firstId, const QString &prefix)
{
    const QStringList columns = {QStringLiteral("BfnID"),    QStringLiteral("BfnNr"),
                                 QStringLiteral("BfnAsgNr"), QStringLiteral("BfnMemo"),
                                 QStringLiteral("mGUID"),    QStringLiteral("LastChange")};
    // The fields are appended in the order of columns, and the setValue calls below address them
    // by these positions; a column put in between shifts all later indexes.
    Recordset rs = Recordset::disconnected();
    rs.appendField(columns.at(0), QMetaType::Int);
    rs.appendField(columns.at(1), QMetaType::QString, 255);
    rs.appendField(columns.at(2), QMetaType::Int);
    rs.appendField(columns.at(3), QMetaType::QString);
    rs.appendField(columns.at(4), QMetaType::QString);
    rs.appendField(columns.at(5), QMetaType::QDateTime);
    rs.open();
    // Later than the 2024-01-01 of the stored rows, which makes each staged feature with a known
    // mGUID the newer one.
    const QDateTime later(QDate(2024, 6, 1), QTime(12, 0));
    for (int id = firstId; id < firstId + kStaged; ++id) {
        rs.addNew();
        rs.setValue(0, id);
        // The number differs from the stored one too: B5 is staged as S5.
        rs.setValue(1, QStringLiteral("S%1").arg(id));
        rs.setValue(2, 1);
        rs.setValue(3, QStringLiteral("importiert"));
        // With the prefix G, id 5 gives {G5}, the mGUID fill stored for feature 5; with N it gives
        // {N5}, which no stored row has.
        rs.setValue(4, QStringLiteral("{%1%2}").arg(prefix).arg(id));
        rs.setValue(5, later);
        rs.update();
    }
    return rs;
}

// The merge of one staged row of a member file.
using MergeRow = void (*)(frmImEx &window, const QString &table, Recordset &rs,
                          const QList<int> &map);

// Each run merges every row of rs into table inside one transaction; check
// counts what the merge must leave, expected.
void mergeAll(benchmark::State &state, const BenchDb *db, Recordset rs, const char *check,
              const QString &table = QStringLiteral("tbBefund"), MergeRow merge = nullptr,
              int expected = kStaged)
{
    BenchDatabases::use(*db);
    // Built once before the timed loop, because neither the schema nor the fields of rs change
    // between the runs.
    const QList<int> map = columnMap(table, rs);
    frmImEx window;
    for (auto _ : state) {
        // This state is static and shared beyond the window, so it is put back before each run to
        // let every run start alike.
        frmImEx::state().overwrite = 0;
        // The same window serves all runs while the rows merged by a run are rolled back, so its
        // record keys are cleared before the next run starts.
        window.clearRecordKeys();
        // Held by pointer so that the transaction can be ended at a chosen point, after the check
        // and outside the timing, rather than at the end of the scope.
        auto t = std::make_unique<Transaction>(*db->conn);
        // The previous run left rs behind its last row; without moveFirst the second run would
        // merge nothing.
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            // Without a merge function the rows go through the general merge by mGUID, which the
            // two feature benchmarks use.
            if (merge)
                merge(window, table, rs, map);
            else
                window.chkDataExistNewTB(table, rs, QStringLiteral("Befund.xml"), map);
        }
        // From here to ResumeTiming the check and the rollback stay out of the measured time.
        state.PauseTiming();
        // Must run before t.reset(), since the merged rows are visible only until the rollback.
        Recordset n = db->conn->query(QString::fromLatin1(check));
        const bool ok = !n.isEOF() && n.field(0).toLong() == expected;
        // Ends the transaction without a commit, which gives the next run the fixture as fill left
        // it. The result is kept in ok so that a failed run is rolled back as well before the loop
        // is left.
        t.reset();
        state.ResumeTiming();
        if (!ok) {
            // SkipWithError marks the benchmark as failed but does not leave the loop, hence the
            // break.
            state.SkipWithError("not every staged feature was merged");
            break;
        }
    }
}

// Ids from 1 with the prefix G repeat the stored mGUIDs, so the merge should update and not
// append. No stored memo reads 'importiert', so the count is that of the rows written.
void MergeNewer10000(benchmark::State &state, const BenchDb *db)
{
    mergeAll(state, db, stagedFeatures(1, QStringLiteral("G")),
             "SELECT COUNT(*) FROM tbBefund WHERE BfnMemo = 'importiert'");
}

// Starts right after the stored features, at 20,001 for the full size, so that neither the ids nor
// the mGUIDs {N20001} and on are taken.
void MergeNew10000(benchmark::State &state, const BenchDb *db)
{
    mergeAll(state, db, stagedFeatures(kStored + 1, QStringLiteral("N")),
             "SELECT COUNT(*) FROM tbBefund WHERE BfnMemo = 'importiert'");
}

// The same instant stagedFeatures uses. It stands at namespace scope because the lambdas that read
// it capture nothing.
const QDateTime kLater(QDate(2024, 6, 1), QTime(12, 0));

// Stages shapes {SH1} to {SH1000} under a new name. The count is fixed and does not follow
// BenchFixture::size, so the expected value passed to mergeAll is the same literal and the two
// must change together.
void MergeShapesNewer1000(benchmark::State &state, const BenchDb *db)
{
    Recordset rs = stagedRows(
        QStringLiteral("tbShapes"),
        {QStringLiteral("ShapeID"), QStringLiteral("ShapeFndStID"),
         QStringLiteral("ShapeBezeichnung"), QStringLiteral("ShapeBezID"),
         QStringLiteral("ShapeTyp"), QStringLiteral("ShapeArt"), QStringLiteral("ShapeColor"),
         QStringLiteral("mGUID"), QStringLiteral("LastChange")},
        1000, [](int i) {
            return QList<FieldValue>{i, 1, QStringLiteral("importiert"),    0,     1,
                                     2, 0, QStringLiteral("{SH%1}").arg(i), kLater};
        });
    // A shape counts only if it was both renamed and has lost its vertices. fill gives each stored
    // shape 20 of them, so a merge that wrote the shape but left its vertices would miss the
    // expected number.
    mergeAll(
        state, db, rs,
        "SELECT COUNT(*) FROM tbShapes WHERE ShapeBezeichnung = 'importiert' AND NOT EXISTS "
        "(SELECT 1 FROM tbShapeKoordinaten k WHERE k.ShapeID = tbShapes.ShapeID)",
        QStringLiteral("tbShapes"),
        [](frmImEx &w, const QString &table, Recordset &r, const QList<int> &map) {
            // The lambda must stay free of captures to convert to the function pointer MergeRow;
            // whatever it needs has to come in through the parameters.
            w.chkDataExistShapes(table, r, QStringLiteral("Shapes.xml"), map);
        },
        1000);
}

// Splits the running number as fill does, so 20,000 staged rows cover shapes 1 to 1,000 with
// vertices 1 to 20 each. The mGUID {SV} differs from the stored {V}, so a row can be recognised
// only by its shape and vertex number.
void MergeVertices20000(benchmark::State &state, const BenchDb *db)
{
    Recordset rs = stagedRows(QStringLiteral("tbShapeKoordinaten"),
                              {QStringLiteral("ShapeID"), QStringLiteral("ShapeKoordNumber"),
                               QStringLiteral("ShapeKoordX"), QStringLiteral("ShapeKoordY"),
                               QStringLiteral("ShapeKoordZ"), QStringLiteral("mGUID"),
                               QStringLiteral("LastChange")},
                              kStagedVertices, [](int i) {
                                  return QList<FieldValue>{(i - 1) / kVerticesPerShape + 1,
                                                           (i - 1) % kVerticesPerShape + 1,
                                                           -1.5,
                                                           -2.5,
                                                           0,
                                                           QStringLiteral("{SV}"),
                                                           kLater};
                              });
    // -1.5 occurs in no stored vertex, because fill writes positive coordinates; the count
    // therefore holds staged values alone.
    mergeAll(
        state, db, rs, "SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeKoordX = -1.5",
        QStringLiteral("tbShapeKoordinaten"),
        [](frmImEx &w, const QString &table, Recordset &r, const QList<int> &map) {
            w.chkDataExistNewZO(table, r, QStringLiteral("ShapeKoordinaten.xml"), 2, map,
                                int(map.size()));
        },
        kStagedVertices);
}

// All rows come with a new id and another folder than the stored ones, so the odd rows count as
// known by feature, name and extent only.
void MergeDrawings5000(benchmark::State &state, const BenchDb *db)
{
    // Odd rows as stored, even ones of another extent.
    Recordset rs = stagedRows(QStringLiteral("tbCad"),
                              {QStringLiteral("tbCADID"), QStringLiteral("tbCADBfnID"),
                               QStringLiteral("tbCADPfad"), QStringLiteral("tbCADName"),
                               QStringLiteral("tbCADXMin"), QStringLiteral("tbCADYMin"),
                               QStringLiteral("tbCADXMax"), QStringLiteral("tbCADYMax")},
                              kDrawings, [](int i) {
                                  // Row 3 keeps the stored XMin of 3, while row 4 gets 4.5 instead
                                  // of 4 and so is a drawing the table does not hold.
                                  const double shift = i % 2 ? 0 : 0.5;
                                  return QList<FieldValue>{kDrawings + i,
                                                           i,
                                                           QStringLiteral("D:/anders/"),
                                                           QStringLiteral("Plan%1.dwg").arg(i),
                                                           i + shift,
                                                           double(i),
                                                           i + 1.0,
                                                           i + 1.0};
                              });
    // Counts the whole table, stored rows included: 5,000 stored plus the 2,500 even rows appended
    // make 7,500. The integer division gives the number of even rows for an odd kDrawings too.
    mergeAll(
        state, db, rs, "SELECT COUNT(*) FROM tbCad", QStringLiteral("tbCad"),
        [](frmImEx &w, const QString &table, Recordset &r, const QList<int> &map) {
            w.chkDataExistCAD(table, r, QStringLiteral("CAD.xml"), map, int(map.size()));
        },
        kDrawings + kDrawings / 2);
}

// The names given here are those main uses after the slash in its list of targets, so a renamed
// row needs its target renamed as well.
void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "MergeNewer10000", MergeNewer10000, db);
    BenchDatabases::addRow(kind, "MergeNew10000", MergeNew10000, db);
    BenchDatabases::addRow(kind, "MergeShapesNewer1000", MergeShapesNewer1000, db);
    BenchDatabases::addRow(kind, "MergeVertices20000", MergeVertices20000, db);
    BenchDatabases::addRow(kind, "MergeDrawings5000", MergeDrawings5000, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets in seconds, one per database kind and row, set before runOnBoth starts the runs.
    BenchDatabases::setTargets({{"SQLite/MergeNewer10000", 5.0},
                                {"PostgreSQL/MergeNewer10000", 15.0},
                                {"SQLite/MergeNew10000", 4.0},
                                {"PostgreSQL/MergeNew10000", 12.0},
                                {"SQLite/MergeShapesNewer1000", 2.0},
                                {"PostgreSQL/MergeShapesNewer1000", 6.0},
                                {"SQLite/MergeVertices20000", 6.0},
                                {"PostgreSQL/MergeVertices20000", 20.0},
                                {"SQLite/MergeDrawings5000", 2.0},
                                {"PostgreSQL/MergeDrawings5000", 6.0}});
    return BenchWindows::runOnBoth(
        "bench_exchange_merge", argc, argv, fill, QStringLiteral("tbBefund"), registerRows, [] {
            // No notice about hidden files when the window loads.
            modRegistry::writeValue(
                QStringLiteral("HKCU"),
                QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
                QStringLiteral("Hidden"), QStringLiteral("D"), 1);
            Navigation::setAktUserID(1);
        });
}
