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
// <Kind>/KomplexK4K: the second layout's complex list of 500 complexes of 10
//   features each, every feature with a trench, an area and a profile in it,
//   two photos and a drawing (target < 2 s on SQLite, < 4 s on PostgreSQL).
// <Kind>/FundK4K: the second layout's find-group list of 5,000 find groups
//   with 3 categories and 3 single finds each (target < 3 s on SQLite, < 6 s
//   on PostgreSQL).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_details.h"
#include "reports/mExportDB_diary.h"
#include "reports/mExportDB_k4k.h"
#include "reports/mExportDB_text.h"

#include <QDateTime>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const int kDiaryEntries = BenchFixture::size(5000, 100);
// fill writes this excavation as a literal 7 in its SQL, and the find below as a literal 1. A
// change here has to be made there too, or the benchmarks read an excavation or find without data.
constexpr qint32 kDiaryAsg = 7;
constexpr qint32 kFind = 1;

// Appears as a literal 8 in the SQL of fillGroups, so the two must be changed together.
constexpr qint32 kGroupsAsg = 8;
// Fixed, unlike the counts taken from BenchFixture::size: there are always 500 complexes and 5,000
// features. The find groups depend on this, as they refer to features 1 to 100.
constexpr int kComplexes = 500;
constexpr int kComplexFeatures = kComplexes * 10;
const int kFindGroups = BenchFixture::size(5000, 100);

// The complexes and find groups of excavation kGroupsAsg.
void fillGroups(Connection &c)
{
    // Puts the output of numbers between the INSERT head and the select, so one statement creates
    // all rows of a table. Each select reads the column i of n, and the formulas below count on i
    // running from 1 to count.
    auto rows = [&](const char *into, int count, const QString &select) {
        c.executeRaw(QStringLiteral("INSERT INTO ") + QString::fromLatin1(into) + QLatin1Char(' ') +
                     BenchDatabases::numbers(count) + select);
    };
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (8, 'Komplexe')"));
    // These IDs lie apart from the 1001 to 1006 and 2001 to 2030 that fill puts into the same
    // table. Every feature below is dated with 3003, and the sources use 3001 and 3002.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(3001, 'Foto'), (3002, 'Zeichnung'), (3003, 'römisch')"));
    rows("tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1, BfnKomplexMemo, "
         "LastChange)",
         kComplexes,
         QStringLiteral("SELECT i, 8, CAST(i AS TEXT), i, 'Komplex ' || i, "
                        "'2024-01-02 10:00:00' FROM n"));
    rows("tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnDatierung)", kComplexFeatures,
         QStringLiteral("SELECT i, CAST(i AS TEXT), 8, i, 3003 FROM n"));
    // Integer division groups the features by ten: 1 to 10 go to complex 1, 11 to 20 to complex 2,
    // and 4,991 to 5,000 to complex 500.
    rows("tbBfnKomplexZuordnung (BfnID, BfnKomplexID)", kComplexFeatures,
         QStringLiteral("SELECT i, 1 + (i - 1) / 10 FROM n"));
    rows("tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1)", kComplexFeatures,
         QStringLiteral("SELECT i, CAST(i AS TEXT), 8, i FROM n"));
    // Feature and trench share the same number, which the area formulas below build on.
    rows("tbSchnittZuordnung (BfnID, SchnittID)", kComplexFeatures,
         QStringLiteral("SELECT i, i FROM n"));
    // Two areas per trench, one of each kind: areas 3 and 4 both belong to trench 2, with kind 2
    // for the odd ID and kind 1 for the even one.
    rows("tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1)",
         kComplexFeatures * 2,
         QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + i % 2, 1 + (i - 1) / 2, i FROM n"));
    // Uses the same division as the trench number above, so feature 2 gets areas 3 and 4, which
    // lie in its own trench 2.
    rows("tbFlaechenZuordnung (BfnID, FlaecheID)", kComplexFeatures * 2,
         QStringLiteral("SELECT 1 + (i - 1) / 2, i FROM n"));
    // Every third source is a drawing and the two before it are photos. Since the relation below
    // also groups by three, sources 1 to 3 give feature 1 two photos and one drawing.
    rows("tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1)", kComplexFeatures * 3,
         QStringLiteral("SELECT i, 'Q' || i, 'q' || i || '.jpg', CASE WHEN i % 3 = 0 THEN 3002 "
                        "ELSE 3001 END, i FROM n"));
    // Source i belongs to feature 1 + (i - 1) / 3, so source 4 is the first one of feature 2. The
    // divisor has to match the factor 3 in the row count.
    rows("tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)",
         kComplexFeatures * 3, QStringLiteral("SELECT i, i, 1 + (i - 1) / 3, 391 FROM n"));
    // Find groups: three categories with quantities, three single finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelKat (FundZettelKatNr, "
                                "FndZettelBezeichnung) VALUES (901, 'Keramik'), (902, 'Glas'), "
                                "(903, 'Knochen')"));
    // The remainder spreads the groups over features and areas 1 to 100: group 99 refers to number
    // 100 and group 100 to number 1. The find groups thus touch only the first ten complexes.
    rows("tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, FndDatum, Sort1)",
         kFindGroups,
         QStringLiteral("SELECT i, CAST(i AS TEXT), 8, 1 + i % 100, 1 + i % 100, "
                        "'2024-05-06 00:00:00', i FROM n"));
    // Three consecutive values of i have three different remainders, so each group gets every
    // category once: group 1 receives 902, 903 and 901.
    rows("tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge)", kFindGroups * 3,
         QStringLiteral("SELECT 1 + (i - 1) / 3, 901 + i % 3, i || ' Stück' FROM n"));
    // Finds 1 to 3 belong to group 1 and are numbered 1, 2 and 0 within it. Find 1 is the one
    // whose details fill adds and FindDetails reads.
    rows("tbEFund (FndID, FndGrpNr, FndNr, FndMemo, Sort1)", kFindGroups * 3,
         QStringLiteral("SELECT i, 1 + (i - 1) / 3, CAST(i % 3 AS TEXT), 'Rand ' || i, i FROM n"));
}

// Both excavations are written in one transaction that is committed last, so an exception in any
// statement leaves none of the rows behind.
void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, "
                                "AsgAusgraeber, AsgKNr) VALUES (7, 'Grabung S\u00fcd', 'K\u00f6ln', "
                                "'2024/07', 'Rhein-Erft', 'Dr. Meier', '17')"));
    // The times of day are stored on 1899-12-30, the zero date of OLE Automation. The remarks hold
    // a line break and double quotes, so the text output meets both in every entry. SQL has no
    // common function for the break: the placeholder becomes char(10) on SQLite (kind 0) and
    // chr(10) on PostgreSQL. The replacement acts only on the last literal, before the parts are
    // joined.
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
    // Entry 1 gets staff members 2 and 3, entry 15 gets 30 and 1. The remainder stays within the
    // 30 members inserted above, and the two rows of an entry never name the same member.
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
    // IDs 2001 to 2030, one for each property row of the find below, so no entry is chosen twice.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                "AuswahlTypNr, Sortierung) ") +
                 BenchDatabases::numbers(30) +
                 QStringLiteral("SELECT 2000 + i, 'Eintrag ' || i, 0, i FROM n"));
    // The division hands out five entries to each main entry: rows 1 to 5 go to 1001 and rows 26
    // to 30 to 1006, the last main entry inserted above. All of them belong to find 1.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                "FndDetailAuswahlHauptID, FndDetailAuswahlID) ") +
                 BenchDatabases::numbers(30) +
                 QStringLiteral("SELECT 1, 1001 + (i - 1) / 5, 2000 + i FROM n"));
    fillGroups(c);
    tx.commit();
}

// Builds the rows in memory without a connection. The fields have to be appended before the
// recordset is opened, and values can only be set after that.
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
        // Each row gets its own moment, one second after the previous one. For 20,000 rows they
        // run from 07:08:09 to 12:41:28 on the same day.
        rs.setValue(2, when.addSecs(r));
        rs.setValue(3, QStringLiteral("Mauer %1\r\nüber der Grube").arg(r));
        // Every row contains a line break, and every tenth one, 2,000 of 20,000, also contains the
        // delimiter that RsToTxt uses. Both cases of the output are therefore part of the measured
        // time.
        rs.setValue(4, r % 10 == 0 ? QStringLiteral("A|B") : QStringLiteral("Bemerkung"));
        rs.update();
    }
    // Adding rows leaves the last one current, so the cursor is set back for a reader that starts
    // at the current row.
    rs.moveFirst();
    return rs;
}

// The recordset is built once before the loop, so only the writing is timed. The database argument
// is unnamed because nothing here reads from one.
void RsToTxt(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(20000);
    const QString path = BenchWindows::folder() + QStringLiteral("/rs.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(mExportDB::ExportRsToTxt(rs, path, false, QStringLiteral("|")));
    // Read once after the loop, so it shows the size of the file as the last iteration left it.
    // The three list benchmarks below do the same.
    state.counters["bytes"] = double(QFile(path).size());
}

void DiaryK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/tb.txt");
    for (auto _ : state) {
        // Declared anew in each iteration, so that a call that changes its arguments cannot
        // influence the next one. KomplexK4K and FundK4K also copy the excavation number into a
        // variable for each call.
        QString folder, file = path, delimiter = QStringLiteral("\t");
        benchmark::DoNotOptimize(
            mExportDB::TBToListK4K(QString(), kDiaryAsg, folder, file, delimiter));
    }
    state.counters["bytes"] = double(QFile(path).size());
}

// The same list is passed to every call. The counter adds up the characters it holds after the
// last one, which makes an empty result visible as 0.
void FindDetails(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QStringList cells;
    for (auto _ : state)
        benchmark::DoNotOptimize(mExportDB::FundDetailToArray(kFind, cells));
    state.counters["chars"] = double(cells.join(QString()).size());
}

// Reads the complexes of excavation 8 with everything fillGroups attached to their features. As
// those counts are fixed, this row's data does not shrink with the sizes from BenchFixture::size.
void KomplexK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/komplexe.txt");
    for (auto _ : state) {
        qint32 asgId = kGroupsAsg;
        QString folder, p = path, delimiter = QStringLiteral("\t");
        benchmark::DoNotOptimize(mExportDB::KomplexToListK4K(asgId, folder, p, delimiter));
    }
    state.counters["bytes"] = double(QFile(path).size());
}

// Works on the same excavation as KomplexK4K but writes a file of its own, so neither row's byte
// counter depends on the other.
void FundK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/funde.txt");
    for (auto _ : state) {
        qint32 asgId = kGroupsAsg;
        QString folder, p = path, delimiter = QStringLiteral("\t");
        benchmark::DoNotOptimize(mExportDB::FundToListK4K(asgId, folder, p, delimiter));
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void registerRows(const QString &kind, const BenchDb *db)
{
    // This row works on memory alone, so a second run for PostgreSQL would only measure the same
    // thing again.
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "RsToTxt", RsToTxt, db);
    BenchDatabases::addRow(kind, "DiaryK4K", DiaryK4K, db);
    BenchDatabases::addRow(kind, "FindDetails", FindDetails, db);
    BenchDatabases::addRow(kind, "KomplexK4K", KomplexK4K, db);
    BenchDatabases::addRow(kind, "FundK4K", FundK4K, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits in seconds, so 0.02 stands for the 20 ms of FindDetails. Names with a database in
    // front give each one its own limit, while RsToTxt and FindDetails have a single one.
    BenchDatabases::setTargets({{"RsToTxt", 0.3},
                                {"SQLite/DiaryK4K", 1.5},
                                {"PostgreSQL/DiaryK4K", 3.0},
                                {"FindDetails", 0.02},
                                {"SQLite/KomplexK4K", 2.0},
                                {"PostgreSQL/KomplexK4K", 4.0},
                                {"SQLite/FundK4K", 3.0},
                                {"PostgreSQL/FundK4K", 6.0}});
    return BenchWindows::runOnBoth(
        "bench_text_lists", argc, argv, fill,
        QStringLiteral("tbAusgrab, tbTagebuch, tbMitarbeiter, tbTagebuchMAZuordnung, tbAuswahl, "
                       "tbFundDetails, tbBfnKomplex, tbBefund, tbBfnKomplexZuordnung, tbSchnitt, "
                       "tbSchnittZuordnung, tbFlaeche, tbFlaechenZuordnung, tbQuelle, "
                       "tbQuellenBezug, tbFundGrp, tbFndZettelMengen, tbEFund"),
        registerRows, [] { frmAusgabeStop::install(); });
}
