// Speed of the text outputs of recordsets and of the second layout's diary:
//
//   bench_text_lists [--benchmark_filter=...]
//
// RsToTxt: 20,000 rows x 5 columns (texts with a break and the delimiter,
//   whole numbers, moments) as a "|" text file (target < 300 ms; no
//   database, SQLite row only).
// <Kind>/DiaryK4K: the second layout's diary of 5,000 entries of one
//   excavation, two staff members each (target < 1.5 s on SQLite, < 3 s on
//   PostgreSQL).
// <Kind>/FindDetails: the property texts of a single find with 30
//   properties in 6 groups (target < 20 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_details.h"
#include "reports/mExportDB_diary.h"
#include "reports/mExportDB_text.h"

#include <QDateTime>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDiaryEntries = 5000;
constexpr qint32 kDiaryAsg = 7;
constexpr qint32 kFind = 1;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, "
                                "AsgAusgraeber, AsgKNr) VALUES (7, 'Grabung S\u00fcd', 'K\u00f6ln', "
                                "'2024/07', 'Rhein-Erft', 'Dr. Meier', '17')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                                "TagebuchBeginn, TagebuchEnde, TagebuchWetter, TagebuchArbeiten, "
                                "TagebuchBemerkungen) ") +
                 BenchDatabases::numbers(kDiaryEntries) +
                 QStringLiteral("SELECT i, 7, '2020-01-01 00:00:00', '1899-12-30 07:30:00', "
                                "'1899-12-30 16:00:00', 'sonnig', 'Planum ' || i, "
                                "'Zeile 1' || char_nl || 'Zeile \"2\"' FROM n")
                     .replace(QStringLiteral("char_nl"), c.kind() == 0
                                                             ? QStringLiteral("char(10)")
                                                             : QStringLiteral("chr(10)")));
    c.executeRaw(QStringLiteral("INSERT INTO tbMitarbeiter (MitarbeiterID, MaVorname, "
                                "MANachname) ") +
                 BenchDatabases::numbers(30) +
                 QStringLiteral("SELECT i, 'Vorname' || i, 'Name' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) ") +
                 BenchDatabases::numbers(kDiaryEntries * 2) +
                 QStringLiteral("SELECT 1 + (i - 1) / 2, 1 + i % 30 FROM n"));
    // Six main entries (two functions, a form, three properties) with five
    // chosen entries each.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                "AuswahlTypNr, Sortierung) ") +
                 BenchDatabases::numbers(6) +
                 QStringLiteral("SELECT 1000 + i, 'Haupt ' || i, CASE WHEN i <= 2 THEN 250 WHEN "
                                "i = 3 THEN 300 ELSE i END, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                "AuswahlTypNr, Sortierung) ") +
                 BenchDatabases::numbers(30) +
                 QStringLiteral("SELECT 2000 + i, 'Eintrag ' || i, 0, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                "FndDetailAuswahlHauptID, FndDetailAuswahlID) ") +
                 BenchDatabases::numbers(30) +
                 QStringLiteral("SELECT 1, 1001 + (i - 1) / 5, 2000 + i FROM n"));
    tx.commit();
}

Recordset table(int rows)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("Bezeichnung"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("Nummer"), QMetaType::LongLong);
    rs.appendField(QStringLiteral("Datum"), QMetaType::QDateTime);
    rs.appendField(QStringLiteral("Beschreibung"), QMetaType::QString);
    rs.appendField(QStringLiteral("Bemerkung"), QMetaType::QString);
    rs.open();
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (int r = 0; r < rows; ++r) {
        rs.addNew();
        rs.setValue(0, QStringLiteral("F%1").arg(r));
        rs.setValue(1, qint64(r));
        rs.setValue(2, when.addSecs(r));
        rs.setValue(3, QStringLiteral("Mauer %1\r\nüber der Grube").arg(r));
        rs.setValue(4, r % 10 == 0 ? QStringLiteral("A|B") : QStringLiteral("Bemerkung"));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

void RsToTxt(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(20000);
    const QString path = BenchWindows::folder() + QStringLiteral("/rs.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(mExportDB::ExportRsToTxt(rs, path, false, QStringLiteral("|")));
    state.counters["bytes"] = double(QFile(path).size());
}

void DiaryK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/tb.txt");
    for (auto _ : state) {
        QString folder, file = path, delimiter = QStringLiteral("\t");
        benchmark::DoNotOptimize(
            mExportDB::TBToListK4K(QString(), kDiaryAsg, folder, file, delimiter));
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void FindDetails(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QStringList cells;
    for (auto _ : state)
        benchmark::DoNotOptimize(mExportDB::FundDetailToArray(kFind, cells));
    state.counters["chars"] = double(cells.join(QString()).size());
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "RsToTxt", RsToTxt, db);
    BenchDatabases::addRow(kind, "DiaryK4K", DiaryK4K, db);
    BenchDatabases::addRow(kind, "FindDetails", FindDetails, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"RsToTxt", 0.3},
                                {"SQLite/DiaryK4K", 1.5},
                                {"PostgreSQL/DiaryK4K", 3.0},
                                {"FindDetails", 0.02}});
    return BenchWindows::runOnBoth(
        "bench_text_lists", argc, argv, fill,
        QStringLiteral("tbAusgrab, tbTagebuch, tbMitarbeiter, tbTagebuchMAZuordnung, tbAuswahl, "
                       "tbFundDetails"),
        registerRows, [] { frmAusgabeStop::install(); });
}
