// Speed of the stratigraphy on a large excavation (SQLite and, when the
// environment names a test server, PostgreSQL; the graph rows need no
// database):
//
//   bench_strat [--benchmark_filter=...]
//
// CycleCheck: the Harris-matrix check of an excavation of 5,000 features
//   with 20,000 relations, 39 of them closing cycles (target <= 200 ms).
// GraphInProcess: one feature's graph of 60 relations built, laid out and
//   rendered in this process (target <= 300 ms); GraphDotCommand: the same
//   text rendered by the dot command as a separate process, the figure to
//   beat.
// Import: a Stratify list of 20,000 relations imported (target <= 5 s).
// OpenRelationWindow: the relation window opened on a stored relation while
//   the table holds 100,000 relations (target <= 500 ms).

#include "BenchWindows.h"
#include "core/Cp1252.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "excavation/HarrisMatrix.h"
#include "excavation/Navigation_stratdot.h"
#include "excavation/frmStrat.h"
#include "excavation/mGraphiz.h"
#include "excavation/mStrat.h"

#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kFeatures = BenchFixture::size(5000, 100);
const int kMiddleFeature = kFeatures / 2;
const int kRelations = BenchFixture::size(20000, 500);
// All relations of both excavations.
const int kAllRelations = BenchFixture::size(100000, 1000);
// One feature in this many closes a cycle of three.
const int kCycleEvery = BenchFixture::size(125, 10);
constexpr qint32 kAsg = 900;
constexpr qint32 kOtherAsg = 901; // holds the bulk of the 100,000 relations
const int kOtherFeatures = BenchFixture::size(20000, 200);

QString gDir;

// Inserts the rows (each of the same width) a few hundred to a statement.
void insertRows(Connection &c, const QString &head, const QList<QVariantList> &rows)
{
    constexpr int kPerStatement = 300;
    for (int first = 0; first < rows.size(); first += kPerStatement) {
        const int n = qMin(kPerStatement, int(rows.size()) - first);
        QStringList tuples;
        QVariantList binds;
        for (int i = first; i < first + n; ++i) {
            QStringList marks;
            for (const QVariant &v : rows[i]) {
                marks << QStringLiteral("?");
                binds << v;
            }
            tuples << QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        c.execute(head + tuples.join(QStringLiteral(", ")), binds);
    }
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?), (?, ?)"),
              {kAsg, QStringLiteral("Großgrabung"), kOtherAsg, QStringLiteral("Nachbarn")});
    QList<QVariantList> features;
    const QString blank = QStringLiteral(" ");
    for (int i = 1; i <= kFeatures; ++i)
        features.append({i, QString::number(i), kAsg, i, blank, 0});
    for (int i = 1; i <= kOtherFeatures; ++i)
        features.append({100000 + i, QString::number(i), kOtherAsg, i, blank, 0});
    insertRows(c,
               QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) "
                              "VALUES "),
               features);
    // Up to four relations per feature, each putting a later feature above
    // it; every kCycleEvery-th feature instead lies below the feature two places
    // before it, which closes a cycle of three. Contemporary relations make
    // up the rest.
    QList<QVariantList> relations;
    for (int i = 1; i <= kFeatures; ++i)
        for (int step : {1, 2, 3, 5}) {
            if (i + step > kFeatures)
                continue;
            const bool closing = step == 5 && i % kCycleEvery == 0;
            relations.append({i, 397, closing ? i - 2 : i + step});
        }
    for (int i = 1; relations.size() < kRelations; i = i % (kFeatures - 1) + 1)
        relations.append({i, 866, i + 1});
    for (int r = 0; r < kAllRelations - kRelations; ++r)
        relations.append({100001 + r % kOtherFeatures, 864, 100001 + (r * 7 + 3) % kOtherFeatures});
    insertRows(c,
               QStringLiteral("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, StratBezugBfnID) "
                              "VALUES "),
               relations);
    tx.commit();
}

void useDb(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
}

void CycleCheck(benchmark::State &state, const BenchDb *db)
{
    useDb(db);
    int cycles = 0;
    for (auto _ : state)
        cycles = int(HarrisMatrix::check(kAsg).size());
    state.counters["cycles"] = cycles;
    // Each feature that closes a cycle has a feature five places after it.
    if (cycles != (kFeatures - 5) / kCycleEvery)
        state.SkipWithError("the check did not find every cycle");
}

QString graphText()
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("StratAuswahlID"), QMetaType::Int);
    rs.appendField(QStringLiteral("BfnNr"), QMetaType::QString, 255);
    rs.open();
    const qint32 kinds[] = {864, 865, 866, 402, 397, 398};
    for (int i = 0; i < 60; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(kinds[i % 6]));
        rs.setValue(1, FieldValue(QString::number(100 + i)));
        rs.update();
    }
    return Navigation::stratDotText(rs, QStringLiteral("12"));
}

void GraphInProcess(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = mGraphiz::renderDot(graphText());
        if (image.isNull())
            state.SkipWithError("Graphviz rendered nothing");
        benchmark::DoNotOptimize(image.width());
    }
}

void GraphDotCommand(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("dot"), {QStringLiteral("-Tpng")});
        p.write(graphText().toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(20000);
        const QImage image = QImage::fromData(p.readAllStandardOutput(), "PNG");
        if (image.isNull())
            state.SkipWithError("dot rendered nothing");
    }
}

void Import(benchmark::State &state, const BenchDb *db)
{
    useDb(db);
    QString text = QStringLiteral("Stratify list\r\nName above contemporary equal below\r\n");
    for (int i = 1; i <= kFeatures; ++i) {
        const auto num = [](int k) { return QString::number((k - 1 + kFeatures) % kFeatures + 1); };
        text += QString::number(i) + QStringLiteral("\r\nabove: ") + num(i + 1) +
                QStringLiteral(", ") + num(i + 2) + QStringLiteral("\r\ncontemporary with: \r\n") +
                QStringLiteral("equal to: \r\nbelow: ") + num(i - 1) + QStringLiteral(", ") +
                num(i - 2) + QStringLiteral("\r\n");
    }
    const QString path = gDir + QStringLiteral("/import.lst");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(Cp1252::encode(text));
    f.close();
    int inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbStrat WHERE StratAuswahlID IN "
                                             "(864, 865) AND StratBfnID <= ?"),
                              QVariantList{kFeatures});
        state.ResumeTiming();
        inserted = mStrat::importStratifyList(path, kAsg).inserted;
        mStrat::removeDuplicateRelations(kAsg);
    }
    state.counters["relations"] = inserted;
}

void OpenRelationWindow(benchmark::State &state, const BenchDb *db)
{
    useDb(db);
    const qint32 relation =
        Navigation::executeSQL(QStringLiteral("SELECT MIN(StratID) FROM tbStrat WHERE "
                                              "StratBfnID = ?"),
                               QVariantList{kMiddleFeature})
            .field(0)
            .toLong();
    for (auto _ : state) {
        Navigation::setGotoSub(kMiddleFeature, relation, 0);
        auto w = std::make_unique<frmStrat>();
        w->load();
        benchmark::DoNotOptimize(w->rs.recordCount());
        state.PauseTiming();
        w->rs.close();
        w.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"CycleCheck", 0.200, false},
                                {"Import", 5.0, false},
                                {"OpenRelationWindow", 0.500, false},
                                {"GraphInProcess", 0.300, false}});
    return BenchWindows::runOnBoth(
        "bench_strat", argc, argv, fill, QStringLiteral("tbStrat, tbBefund"),
        [](const QString &kind, const BenchDb *db) {
            BenchDatabases::addRow(kind, "CycleCheck", CycleCheck, db);
            BenchDatabases::addRow(kind, "Import", Import, db);
            BenchDatabases::addRow(kind, "OpenRelationWindow", OpenRelationWindow, db);
            if (kind == QLatin1String("SQLite"))
                for (auto [name, f] : {std::pair{"GraphInProcess", GraphInProcess},
                                       std::pair{"GraphDotCommand", GraphDotCommand}})
                    benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond);
        },
        [] { gDir = BenchWindows::folder(); });
}
