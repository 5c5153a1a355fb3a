// Speed of the list and page writers:
//
//   bench_lists [--benchmark_filter=...]
//
// <Kind>/FormattedPage: a page of 3,000 rows x 28 columns of every cell kind
//   written cell by cell (target < 1.5 s; no database, SQLite row only).
// <Kind>/PlainPage: 100,000 rows x 17 columns as the plain table after the
//   question (target < 3 s; no database, SQLite row only).
// <Kind>/ExcavationList: the text list of 1,000 excavations with 5 trenches,
//   50 features and 200 find groups each (target < 2 s on SQLite, < 4 s on
//   PostgreSQL).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mDB2HTML.h"
#include "reports/mExportDB_asg.h"
#include "core_ui/ScriptedDialogService.h"

#include <QDateTime>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kExcavations = 1000;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgBemerkung, "
                                "AsgJahrVon, AsgVon) ") +
                 BenchDatabases::numbers(kExcavations) +
                 QStringLiteral("SELECT i, 'Grabung ' || i, 'Ort \"' || i || '\"', 'Bemerkung ' "
                                "|| i, i, '2024-01-01 00:00:00' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) ") +
                 BenchDatabases::numbers(kExcavations * 5) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + (i - 1) / 5 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) ") +
                 BenchDatabases::numbers(kExcavations * 50) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + (i - 1) / 50 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) ") +
                 BenchDatabases::numbers(kExcavations * 200) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + (i - 1) / 200 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) ") +
                 BenchDatabases::numbers(kExcavations * 2) +
                 QStringLiteral("SELECT i, 'Z' || i, 1 + (i - 1) / 2 FROM n"));
    tx.commit();
}

Recordset table(int rows, int columns)
{
    Recordset rs = Recordset::disconnected();
    const QMetaType::Type kinds[] = {QMetaType::QString, QMetaType::LongLong, QMetaType::Double,
                                     QMetaType::QDateTime};
    for (int c = 0; c < columns; ++c)
        rs.appendField(QStringLiteral("Spalte %1").arg(c), kinds[c % 4], c % 4 == 0 ? 255 : 0);
    rs.open();
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (int r = 0; r < rows; ++r) {
        rs.addNew();
        for (int c = 0; c < columns; ++c) {
            switch (c % 4) {
            case 0: rs.setValue(c, QStringLiteral("Text <%1> & \"mehr\"\nZeile").arg(r)); break;
            case 1: rs.setValue(c, qint64(r) * c); break;
            case 2: rs.setValue(c, r / 7.0); break;
            default: rs.setValue(c, when.addSecs(r)); break;
            }
        }
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

const QString &pagePath()
{
    static const QString path = BenchWindows::folder() + QStringLiteral("/seite.html");
    return path;
}

void FormattedPage(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(3000, 28);
    for (auto _ : state) {
        rs.moveFirst();
        benchmark::DoNotOptimize(mDB2HTML::RstToHTML(&rs, true, pagePath()));
    }
    state.counters["bytes"] = double(QFile(pagePath()).size());
}

void PlainPage(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(100000, 17);
    for (auto _ : state) {
        state.PauseTiming();
        rs.moveFirst();
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        state.ResumeTiming();
        benchmark::DoNotOptimize(mDB2HTML::RstToHTML(&rs, true, pagePath()));
    }
    state.counters["bytes"] = double(QFile(pagePath()).size());
}

void ExcavationList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/asg.txt");
    for (auto _ : state) {
        QString p = path;
        mExportDB::AsgToList(mExportDB::asgListSQL(), p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (kind == QLatin1String("SQLite")) {
        BenchDatabases::addRow(kind, "FormattedPage", FormattedPage, db);
        BenchDatabases::addRow(kind, "PlainPage", PlainPage, db);
    }
    BenchDatabases::addRow(kind, "ExcavationList", ExcavationList, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"FormattedPage", 1.5}, {"PlainPage", 3.0}, {"SQLite/ExcavationList", 2.0},
         {"PostgreSQL/ExcavationList", 4.0}});
    return BenchWindows::runOnBoth("bench_lists", argc, argv, fill,
                                   QStringLiteral("tbAusgrab, tbSchnitt, tbBefund, tbFundGrp"),
                                   registerRows, [] { frmAusgabeStop::install(); });
}
