// Speed of the two-point coordinate transformation of an excavation:
//
//   bench_koord_transform [--benchmark_filter=...]
//
// <Kind>/TransformFndKoord: the global coordinates of 50,000 find groups and
//   50,000 single finds of the current excavation recomputed (the two
//   statements in one transaction, without the map points; every run
//   changes every row) (target <= 2 s).
// <Kind>/OpenWindow: the transformation window made and filled from the
//   excavation's row (target <= 100 ms).
// <Kind>/LoadFndKoordList: a list of 10,000 local find coordinates read onto
//   10,000 of the excavation's find groups through the main window's command
//   (target <= 5 s).
// <Kind>/ImportXYZ: an XYZ file of 20,000 points added to tbKoord, the status
//   text written per line (target <= 5 s).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/Cp1252.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/mHelper_koord.h"
#include "geodata/frmTransformKoord.h"
#include "shell/frmMain.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const int kGroups = BenchFixture::size(50000, 500);

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, HochLokal1, HochLokal2, "
                             "RechtsLokal1, RechtsLokal2, HochGauss1, HochGauss2, RechtsGauss1, "
                             "RechtsGauss2, Trans1, Trans2, LokaleHoehe) VALUES (1, 'Grabung', 0, "
                             "0, 0, 100, 2000, 2100, 1000, 1100, -1, 1, 100)"));
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (2, 'andere')"));
    for (int i = 1; i <= kGroups; ++i) {
        const double x = 1 + i % 500, y = 1 + i / 500;
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, "
                                 "FndKoordY, FndKoordZ) VALUES (?, 1, ?, ?, ?, 1.5)"),
                  {i, QString::number(i), x, y});
        c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, "
                                 "FndKoordY, FndKoordZ) VALUES (?, ?, '1', ?, ?, 2)"),
                  {i, i, x + 0.5, y + 0.5});
    }
    // The administrator's write right for find groups.
    c.execute(QStringLiteral("DELETE FROM tbUserRights WHERE UserID = 1 AND UserRight = 2"));
    c.execute(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue, mGUID) "
                             "VALUES (1, 2, 1, '{00000000-0000-0000-0000-000000000b02}')"));
    tx.commit();
}

// A text file of these lines (LF) in the run's folder.
QString writeLines(const char *name, int count, const std::function<QString(int)> &line)
{
    const QString path = BenchWindows::folder() + QLatin1Char('/') + QLatin1String(name);
    QString text;
    for (int i = 1; i <= count; ++i)
        text += line(i) + QLatin1Char('\n');
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(Cp1252::encode(text));
    return path;
}

void LoadFndKoordList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    const QString path = writeLines("funde.txt", 10000, [](int i) {
        return QStringLiteral("%1,%2,1.25,%3").arg(i % 500 + 0.5).arg(i / 500 + 0.5).arg(i);
    });
    frmMain main;
    Module1::setMainWindow(&main);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja"),
                                           QStringLiteral("msgbox: Ja"),
                                           QStringLiteral("file: ") + path,
                                           QStringLiteral("input: ,")});
        main.LoadFndKoordList(false);
    }
    // Group 1 stood at X 2 before.
    if (Navigation::getSQLResult(QStringLiteral("FndKoordX"), QStringLiteral("tbFundGrp"),
                                 QStringLiteral("FndGrpID = 1")) != QStringLiteral("1,5") &&
        Navigation::getSQLResult(QStringLiteral("FndKoordX"), QStringLiteral("tbFundGrp"),
                                 QStringLiteral("FndGrpID = 1")) != QStringLiteral("1.5"))
        state.SkipWithError("the list was not written");
    Module1::setMainWindow(nullptr);
}

void ImportXYZ(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    const QString path = writeLines("punkte.xyz", 20000, [](int i) {
        return QStringLiteral("%1,%2,%3").arg(i % 200 + 0.5).arg(i / 200 + 0.5).arg(i * 0.01);
    });
    frmMain main;
    Module1::setMainWindow(&main);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("file: ") + path});
        main.ImportXYZ();
    }
    if (!Navigation::statusText(1).endsWith(QStringLiteral("Zeile 20000 verarbeitet")))
        state.SkipWithError("the status text does not name the last line");
    Module1::setMainWindow(nullptr);
}

void TransformFndKoord(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Navigation::setAktAsgID(1);
    mHelper::loadKoordTransform();
    frmTransformKoord window;
    // Each run moves every row: the global easting alternates between two
    // reference values, so no run rewrites the values already stored.
    int run = 0;
    for (auto _ : state) {
        mHelper::setRechtsGauss1(1000 + run++ % 2);
        window.TransformFndKoord();
    }
}

void OpenWindow(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Navigation::setAktAsgID(1);
    for (auto _ : state) {
        frmTransformKoord window;
        benchmark::DoNotOptimize(&window);
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "TransformFndKoord", TransformFndKoord, db);
    BenchDatabases::addRow(kind, "OpenWindow", OpenWindow, db);
    BenchDatabases::addRow(kind, "LoadFndKoordList", LoadFndKoordList, db);
    BenchDatabases::addRow(kind, "ImportXYZ", ImportXYZ, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"TransformFndKoord", 2.0, false},
                                {"OpenWindow", 0.100, false},
                                {"LoadFndKoordList", 5.0, false},
                                {"ImportXYZ", 5.0, false}});
    return BenchWindows::runOnBoth("bench_koord_transform", argc, argv, fill,
                                   QStringLiteral("tbFundGrp"), registerRows);
}
