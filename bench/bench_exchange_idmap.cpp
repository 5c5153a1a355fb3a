// Speed of giving every staged row of an exchange file its local id before
// the import writes anything:
//
//   bench_exchange_idmap [--benchmark_filter=...]
//
// <Kind>/AllNewMembers: mapStagedIds over members of 20,000 features, 50,000
//   find groups (each pointing to a feature), 100,000 single finds (each
//   pointing to a find group), 100,000 source links of features, 20,000
//   geometries of features and 200,000 vertices, every record new, against
//   the exchange fixture's database (ExchangeData: 10,000 features, 20,000
//   find groups, 60,000 single finds); each member read and written once
//   (target <= 10 s SQLite, <= 15 s PostgreSQL). The members are copied
//   back from their pristine copies between the runs, untimed.
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "ExchangeData.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_idmap.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_folder;
const int kFeatures = BenchFixture::size(20000, 200);
const int kFindGroups = BenchFixture::size(50000, 500);
const int kSingleFinds = BenchFixture::size(100000, 1000);
const int kLinks = BenchFixture::size(100000, 1000);
const int kShapes = BenchFixture::size(20000, 200);
const int kVertices = BenchFixture::size(200000, 2000);

QString pristine()
{
    return g_folder + QStringLiteral("/Pristine/");
}
QString importFolder()
{
    return g_folder + QStringLiteral("/Tmp/Import/");
}

QString newGuid(int kind, int n)
{
    return QStringLiteral("{FE%1-0000-0000-0000-%2}")
        .arg(kind, 6, 10, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'));
}

// A member of whole-number columns (and an mGUID text column when guidKind
// is not 0): row i holds i + 1 in the first column and value(i, column) in
// the others.
void writeMember(const QString &name, const QStringList &columns, int rows, int guidKind,
                 const std::function<int(int row, int column)> &value)
{
    Recordset rs = Recordset::disconnected();
    for (const QString &c : columns)
        rs.appendField(c, QMetaType::Int, 0);
    if (guidKind != 0)
        rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    rs.open();
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i + 1));
        for (int c = 1; c < columns.size(); ++c)
            rs.setValue(c, FieldValue(value(i, c)));
        if (guidKind != 0)
            rs.setValue(int(columns.size()), FieldValue(newGuid(guidKind, i)));
        rs.update();
    }
    rs.moveFirst();
    RowsetXml::save(rs, pristine() + name);
}

bool stageOnce()
{
    if (QFileInfo::exists(pristine() + QStringLiteral("ShapeKoordinaten.xml")))
        return true;
    QDir().mkpath(pristine());
    writeMember(QStringLiteral("Befund.xml"), {QStringLiteral("BfnID"), QStringLiteral("BfnAsgNr")},
                kFeatures, 1, [](int, int) { return 1; });
    writeMember(QStringLiteral("Fund.xml"), {QStringLiteral("FndGrpID"), QStringLiteral("FndBfnNr")},
                kFindGroups, 2, [](int i, int) { return i % kFeatures + 1; });
    writeMember(QStringLiteral("Einzelfunde.xml"),
                {QStringLiteral("FndID"), QStringLiteral("FndGrpNr")}, kSingleFinds, 3,
                [](int i, int) { return i % kFindGroups + 1; });
    writeMember(QStringLiteral("Quellenzuordnung.xml"),
                {QStringLiteral("QuellenBezugID"), QStringLiteral("QuellenID"),
                 QStringLiteral("BezugID"), QStringLiteral("QuellenBezugKategorie")},
                kLinks, 0, [](int i, int c) {
                    return c == 1 ? 1 : c == 2 ? i % kFeatures + 1 : 391;
                });
    writeMember(QStringLiteral("Shapes.xml"),
                {QStringLiteral("ShapeID"), QStringLiteral("ShapeBezID"),
                 QStringLiteral("ShapeArt")},
                kShapes, 4, [](int i, int c) { return c == 1 ? i % kFeatures + 1 : 5; });
    writeMember(QStringLiteral("ShapeKoordinaten.xml"),
                {QStringLiteral("ShapeID"), QStringLiteral("ShapeKoordNumber")}, kVertices, 0,
                [](int i, int c) { return c == 1 ? i / 10 + 1 : i % 10; });
    return true;
}

void restoreMembers()
{
    QDir().mkpath(importFolder());
    for (const QString &name : QDir(pristine()).entryList(QDir::Files)) {
        QFile::remove(importFolder() + name);
        QFile::copy(pristine() + name, importFolder() + name);
    }
}

void AllNewMembers(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    stageOnce(); // before the timed loop
    QList<frmImEx::MemberTable> members;
    for (const frmImEx::MemberTable &m : dataRunMembers())
        members << m;
    for (auto _ : state) {
        state.PauseTiming();
        restoreMembers();
        state.ResumeTiming();
        const frmImEx::IdMaps maps = frmImEx::mapStagedIds(importFolder(), members);
        if (!maps.complete || maps.tables.value(QStringLiteral("tbEFund")).size() != kSingleFinds) {
            state.SkipWithError("the map is incomplete");
            return;
        }
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "AllNewMembers", AllNewMembers, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"SQLite/AllNewMembers", 10.0, false},
                                {"PostgreSQL/AllNewMembers", 15.0, false}});
    return BenchWindows::runOnBoth("bench_exchange_idmap", argc, argv, ExchangeData::fill,
                                   ExchangeData::tables(), registerRows, [] {
                                       g_folder = BenchWindows::folder();
                                       Navigation::setAktUserID(1);
                                   });
}
