// Speed of the query-result export (SQLite and, when the environment names a
// test server, PostgreSQL):
//
//   bench_exports [--benchmark_filter=...]
//
// AllFive: text, page, sheet, rowset XML and export database of one query of
//   50,000 rows x 18 columns (target < 10 s).
// Xml: the rowset XML of the same query alone (target < 4 s).
// SheetInto13: a sheet of 50,000 rows x 25 columns added to a workbook of 13
//   sheets (target < 6 s); the counter peakMB is the process's peak resident
//   memory after the row (target < 300 MB; run the row alone to see its own).
// Copy: 150,000 rows x 6 columns copied into the export database (target
//   < 3 s).
// RsToSheet: a query of 50,000 rows x 10 mixed columns as the typed sheet of
//   a new workbook through mExportDB::rsToExcel (target < 3 s; peakMB as
//   above, target < 300 MB).
// RecordExports: the export dialog's run of the finds, features and
//   excavations in every format (text, page, XML, sheets of Export.xlsx and
//   Export.mdb) over 50,000 single finds with 150,000 measures and 60,000
//   properties in 20,000 find groups (target < 40 s).
// RecordDatabase: the same run into Export.mdb alone (target < 10 s).
// EmptyNewDatabase (file database only): the copy of a pair whose main file
//   holds 100,000 single finds, 20,000 features and 30,000 sources, and the
//   emptying of the main copy, as the command for a new empty database does
//   them (target < 5 s; copying the files twice is the floor).

#include "BenchWindows.h"
#include "core/Module1_connection.h"
#include "core/WorkbookFile.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mExportDB_export.h"
#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "exchange/DbSnapshot.h"
#include "exchange/mDBHelper_exportdb.h"
#include "reports/mExportDB_emptydb.h"
#include "reports/mExportDB_excel.h"
#include "reports/mExportDB_records.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

namespace {

// The three fixture sizes keep the ratio 15 : 5 : 2 in both argument columns, and the divisions in
// fillRecords (by 10 and by 5) come out even for either. Keep this when changing a size.
const int kRows = BenchFixture::size(150000, 1500);
const int kQueryRows = BenchFixture::size(50000, 500);
const int kFindGroups = BenchFixture::size(20000, 200);
const int kSingleFinds = BenchFixture::size(50000, 500);

// Root of all output folders. It stays empty until the setup callback in main fills it, so
// freshFolder must not run before that.
QString gDir;

// One excavation with the find groups and single finds of the record
// exports: every find has three measures, every fifth of them a property
// pair, every group two quantities.
void fillRecords(Connection &c)
{
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung Süd')"));
    // A tenth as many features as find groups: 20,000 groups give 2,000 features. The groups below
    // point at feature 1 + i % 2000, so each of these 2,000 gets ten groups.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, Sort1) ") +
                 BenchDatabases::numbers(kFindGroups / 10) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                                "FndMemo, Sort1) ") +
                 BenchDatabases::numbers(kFindGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 1 + i % 2000, 'Verfüllung ' || i, "
                                "i FROM n"));
    // Two quantity rows per group, one for each category number. i % 7 runs from 0 to 6, so every
    // seventh group has a quantity of zero.
    for (int kat : {0, 3})
        c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                    "FndzettelKatMenge) ") +
                     BenchDatabases::numbers(kFindGroups) +
                     QStringLiteral("SELECT i, %1, i % 7 FROM n").arg(kat));
    // The high ids are referred to further down: 99702 hangs under 99701 through AuswahlNr, 99703
    // is the main material of every single find, and 99711 to 99713 name the three measures.
    // Change them only together with those statements.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                "AuswahlTypNr, AuswahlNr) VALUES (99701, 'Farbe', 10, 0), "
                                "(99702, 'rot', 10, 99701), (99703, 'Keramik', 0, 0), "
                                "(99711, 'Länge', 0, 0), (99712, 'Breite', 0, 0), "
                                "(99713, 'Dicke', 0, 0)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, "
                                "Einheit) VALUES (99711, 99711, 'cm'), (99712, 99712, 'cm'), "
                                "(99713, 99713, 'mm')"));
    // Finds are dealt out to the groups in turn: with 20,000 groups, find 1 and find 20,001 both
    // land in group 1. 50,000 finds thus give the first 10,000 groups three finds and the others
    // two.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndMenge, FndMemo, "
                                "FndMaterialHaupt, FndKoordRechts, FndKoordHoch, Sort1) ") +
                 BenchDatabases::numbers(kSingleFinds) +
                 QStringLiteral("SELECT i, 1 + (i - 1) % %1, CAST(i AS TEXT), 1, 'Scherbe, "
                                "Rand ' || i, 99703, 3500000 + i * 0.01, 5600000 + i * 0.02, "
                                "i FROM n")
                     .arg(kFindGroups));
    // One pass per measure, each giving every find one row, so 50,000 finds end up with 150,000
    // measures. The values run from 0.5 to 89.5.
    for (int measure : {99711, 99712, 99713})
        c.executeRaw(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, "
                                    "FndMasseWert) ") +
                     BenchDatabases::numbers(kSingleFinds) +
                     QStringLiteral("SELECT %1, i, i % 90 + 0.5 FROM n").arg(measure));
    // The integer division puts six rows on every fifth find: i = 1 to 6 give find 1, i = 7 to 12
    // give find 6, and i = 60,000 gives find 49,996. All six carry the same pair of ids.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                "FndDetailAuswahlHauptID, FndDetailAuswahlID) ") +
                 BenchDatabases::numbers(kSingleFinds / 5 * 6) +
                 QStringLiteral("SELECT 1 + (i - 1) / 6 * 5, 99701, 99702 FROM n"));
}

void fill(Connection &c)
{
    // Both parts of the fixture go in under one transaction, so the many inserts share a single
    // commit at the end.
    Transaction tx(c);
    fillRecords(c);
    // Each description holds a real line break, so the exports meet multi-line text in every row.
    // SQLite spells that character char(10) and PostgreSQL chr(10), hence the placeholder char_nl,
    // which is replaced only in this last piece of the statement.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, "
                                "QuellCalib) ") +
                 BenchDatabases::numbers(kRows) +
                 QStringLiteral("SELECT i, 'Grube Süd ' || CAST(i AS TEXT), 'Zeile 1' || "
                                "char_nl || 'Zeile ' || CAST(i AS TEXT), i * 0.25 FROM n")
                     .replace(QStringLiteral("char_nl"), c.kind() == 0
                                                             ? QStringLiteral("char(10)")
                                                             : QStringLiteral("chr(10)")));
    // The date is bound as a parameter instead of written into the SQL, so one statement serves
    // both databases. Every row gets the same time, which leaves none of the five exported fields
    // empty.
    c.execute(QStringLiteral("UPDATE tbQuelle SET LastChange = ?"),
              {QDateTime(QDate(2026, 12, 24), QTime(13, 45))});
    tx.commit();
}

// A query of count rows and columns columns over the five kinds of
// tbQuelle's fields, repeated.
QString query(int columns, int count)
{
    // The order of the fields decides what the narrower queries contain: 6 columns are all five
    // fields and QuelleID again, 18 are three full rounds and then QuelleID, BezName and
    // Beschreibung.
    static const QStringList fields = {QStringLiteral("QuelleID"), QStringLiteral("BezName"),
                                       QStringLiteral("Beschreibung"), QStringLiteral("QuellCalib"),
                                       QStringLiteral("LastChange")};
    QStringList select;
    // A field comes back after five columns, so each gets an alias by position (S1, S6 and S11 are
    // all QuelleID). Without it the result would have several columns of one name.
    for (int c = 0; c < columns; ++c)
        select << fields.at(c % fields.size()) + QStringLiteral(" AS S%1").arg(c + 1);
    // The ids run from 1 without gaps, so the limit on QuelleID yields exactly count rows as long
    // as count is not above kRows. The sorting keeps the row order the same in each run.
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM tbQuelle WHERE QuelleID <= %1 ORDER BY QuelleID").arg(count);
}

// Makes an empty Export.mdb and returns an open connection to it. In Copy the connection of the
// previous round is still alive while its file is removed, since the caller's pointer is replaced
// only after the return; POSIX systems allow removing a file that is open.
std::shared_ptr<Connection> freshExportDatabase(const QString &folder)
{
    const QString file = folder + QStringLiteral("/Export.mdb");
    QFile::remove(file);
    mDBHelper::CreateDatabaseForExp(file);
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = file;
    auto target = std::make_shared<Connection>(params);
    target->open();
    return target;
}

// Empties the folder before handing it out, so what a row checks afterwards was written since this
// call and is not left over from an earlier one.
QString freshFolder(const char *name)
{
    const QString folder = gDir + QLatin1Char('/') + QLatin1String(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

double peakMegabytes()
{
    // Linux reports ru_maxrss in kilobytes, so 307,200 becomes 300. The value is a high-water mark
    // that never falls while the process lives.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void AllFive(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString sql = query(18, kQueryRows);
    QString folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder = freshFolder("alle");
        // Lives for one round: it is made while the clock stands, but its end at the closing brace
        // falls into the measured time.
        mExportDB::ExportRun run;
        mExportDB::setExportConnection(freshExportDatabase(folder));
        state.ResumeTiming();
        // The path is a base name without extension; the text, page and XML outputs add their own,
        // as the check below shows. All five format flags are set.
        mExportDB::exportDBEX(folder + QStringLiteral("/Export_Befunde"), sql, false,
                              QStringLiteral("||"), true, true, true, true, true,
                              QStringLiteral("Befunde"));
    }
    // Looks at the last round only, because each round clears the folder. A missing file has size
    // 0 and so fails the same test as one that is too short.
    for (const char *file :
         {"Export_Befunde.txt", "Export_Befunde.html", "Export_Befunde.xml", "Export.xlsx"})
        if (QFile(folder + QLatin1Char('/') + QLatin1String(file)).size() <
            BenchFixture::size(100000, 1000))
            state.SkipWithError("an output is missing");
}

void Xml(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString sql = query(18, kQueryRows);
    const QString folder = freshFolder("xml");
    // Only the third of the five format flags is set, the one for the XML file. The folder is made
    // once before the loop, so no pause is needed, and later rounds find the file of the round
    // before.
    for (auto _ : state)
        mExportDB::exportDBEX(folder + QStringLiteral("/Export_Befunde"), sql, false,
                              QStringLiteral("|"), false, false, true, false, false);
    if (QFile(folder + QStringLiteral("/Export_Befunde.xml")).size() <
        BenchFixture::size(1000000, 10000))
        state.SkipWithError("the XML file is missing");
}

void SheetInto13(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = freshFolder("mappe");
    const QString thirteen = folder + QStringLiteral("/dreizehn.xlsx");
    // Builds the workbook once, outside the measured loop. The first pass names a file that does
    // not exist yet, so it relies on addSheet to create it; the sheets are small, 1,000 rows each.
    for (int s = 1; s <= 13; ++s) {
        Recordset small = Navigation::executeSQL(query(25, 1000), nullptr, CursorLocation::Client);
        if (!WorkbookFile::addSheet(thirteen, QStringLiteral("Blatt %1").arg(s), small))
            state.SkipWithError("the workbook of 13 sheets was not made");
    }
    const QString book = folder + QStringLiteral("/Export.xlsx");
    Recordset rows = Navigation::executeSQL(query(25, kQueryRows), nullptr, CursorLocation::Client);
    bool added = true;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the old book has to go first. The fresh copy also
        // makes each round add the 14th sheet and not a 15th.
        QFile::remove(book);
        QFile::copy(thirteen, book);
        // The same recordset serves all rounds, so it must go back to its first row wherever the
        // last round left it.
        rows.moveFirst();
        state.ResumeTiming();
        // The call stands before the &&, so it runs in each round even after a failure, while one
        // failure keeps added false to the end.
        added = WorkbookFile::addSheet(book, QStringLiteral("Funde"), rows) && added;
    }
    // Read before the workbook is opened for the check, so that the check cannot raise the figure.
    // The query result and the building of the 13 sheets are included.
    state.counters["peakMB"] = peakMegabytes();
    if (!added || WorkbookFile::sheetNames(book).size() != 14)
        state.SkipWithError("the sheet was not added");
}

void Copy(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = freshFolder("kopie");
    Recordset rows = Navigation::executeSQL(query(6, kRows), nullptr, CursorLocation::Client);
    // Declared outside the loop so that the database of the last round is still open for the row
    // count afterwards.
    std::shared_ptr<Connection> target;
    for (auto _ : state) {
        state.PauseTiming();
        target = freshExportDatabase(folder);
        rows.moveFirst();
        state.ResumeTiming();
        mExportDB::CopyRsIntoDatabase(rows, *target, folder + QStringLiteral("/Export_Befunde"));
    }
    // No table name is passed to the copy: the rows of base name Export_Befunde are expected in
    // tbBefunde.
    if (target->query(QStringLiteral("SELECT COUNT(*) FROM tbBefunde")).field(0).toLongLong() !=
        kRows)
        state.SkipWithError("not every row was copied");
}

void RsToSheet(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = freshFolder("blatt");
    const QString book = folder + QStringLiteral("/Abfrage.xlsx");
    Recordset rows = Navigation::executeSQL(query(10, kQueryRows), nullptr, CursorLocation::Client);
    bool written = true;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(book);
        // The columns without a sheet type of their own are named once each.
        QStringList answers;
        // One answer for each column whose type is not in the list, counted per column and not per
        // field: ten columns hold each field twice, so such a field adds two answers. The script
        // is laid in anew for each round.
        for (int c = 0; c < rows.fieldCount(); ++c)
            if (!QList<int>{5, 131, 135, 202}.contains(
                    adoType(rows.fieldInfo(c), Module1::dbKind() != 0)))
                answers << QStringLiteral("msgbox: OK");
        BenchWindows::dialogs().addScript(answers);
        state.ResumeTiming();
        written = mExportDB::rsToExcel(rows, book, QStringLiteral("Abfrage")) && written;
    }
    state.counters["peakMB"] = peakMegabytes();
    if (!written || WorkbookFile::sheetNames(book) != QStringList{QStringLiteral("Abfrage")})
        state.SkipWithError("the sheet was not written");
}

// The export dialog's run of the three record exports into a new folder.
void recordRun(benchmark::State &state, const BenchDb *db, bool files)
{
    // With files true all formats are written; with false only the two fixed true arguments
    // remain, which leaves the export database.
    BenchDatabases::use(*db);
    QString folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder = freshFolder(files ? "datensaetze" : "exportdb");
        state.ResumeTiming();
        // One run spans the three exporters. Unlike in AllFive, both its making and its end are
        // measured.
        mExportDB::ExportRun run;
        // The braced list compiles only while the three functions have the same signature; a
        // parameter added to one must be added to all.
        for (auto exporter : {&mExportDB::getFndExport, &mExportDB::getBfnExport,
                              &mExportDB::getAsgExport})
            exporter(folder, true, files, files, true, QStringLiteral("\t"), files, files);
    }
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = folder + QStringLiteral("/Export.mdb");
    Connection exported(params);
    exported.open();
    // The table of single finds is named after the source: tbFunde from the file database,
    // tbEinzelFunde from the server. The exported file itself is of kind 0 in both cases.
    const QString table =
        Module1::dbKind() == 0 ? QStringLiteral("tbFunde") : QStringLiteral("tbEinzelFunde");
    if (exported.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).field(0).toLongLong() !=
        kSingleFinds)
        state.SkipWithError("not every single find reached Export.mdb");
    // Outputs without rows (the fixture has no trenches) make no sheet.
    const QStringList sheets = WorkbookFile::sheetNames(folder + QStringLiteral("/Export.xlsx"));
    // The names are converted from UTF-8 because of the ß in one of them. Without files the
    // workbook is not judged.
    for (const char *sheet : {"Einzelfunde", "EinzelFunde_Eigenschaften", "EinzelFunde_Maße",
                              "Fundnummern", "Befunde", "Ausgrabungen"})
        if (files && !sheets.contains(QString::fromUtf8(sheet)))
            state.SkipWithError("Export.xlsx lacks a sheet");
}

void RecordExports(benchmark::State &state, const BenchDb *db)
{
    recordRun(state, db, true);
}

void RecordDatabase(benchmark::State &state, const BenchDb *db)
{
    recordRun(state, db, false);
}

// The office's pair of the new-database row, filled once.
QString officePair()
{
    // The benchmark library may call a row's function several times to find its number of rounds;
    // the static folder name makes later calls reuse the filled pair.
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    folder = freshFolder("buero") + QLatin1Char('/');
    auto c = BenchDatabases::openFullSqlite(folder);
    Transaction tx(*c);
    c->executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage) ") +
                  BenchDatabases::numbers(BenchFixture::size(20000, 200)) +
                  QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 'Grube mit Verfüllung ' || i, "
                                 "'Süd' FROM n"));
    // i % 5000 + 1 spreads the 100,000 finds evenly, 20 to each group number.
    c->executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1) ") +
                  BenchDatabases::numbers(BenchFixture::size(100000, 1000)) +
                  QStringLiteral("SELECT i, CAST(i AS TEXT), (i % %1) + 1, 'Randscherbe ' || i, "
                                 "i FROM n")
                      .arg(BenchFixture::size(5000, 50)));
    c->executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Pfad, Name, "
                                 "Beschreibung) ") +
                  BenchDatabases::numbers(BenchFixture::size(30000, 300)) +
                  QStringLiteral("SELECT i, 'Foto ' || i, '/archiv/', 'foto' || i || '.jpg', "
                                 "'Aufnahme von Norden' FROM n"));
    // Commit and close come before the return because the caller copies the files from disk; the
    // order of the two matters as well, since the commit needs the open connection.
    tx.commit();
    c->close();
    return folder;
}

void EmptyNewDatabase(benchmark::State &state, const BenchDb *)
{
    const QString office = officePair();
    bool emptied = true;
    QString target;
    for (auto _ : state) {
        state.PauseTiming();
        target = freshFolder("neu") + QLatin1Char('/');
        state.ResumeTiming();
        // Both files of the pair are copied within the measured time, and emptyNewDatabase then
        // works on the copies, so the office's pair stays filled for the next round.
        for (const char *file : {"Kelvasa.mdb", "KelvasaStamm.mdb"})
            DbSnapshot::write(office + QLatin1String(file), target + QLatin1String(file));
        emptied = mExportDB::emptyNewDatabase(target) && emptied;
    }
    ConnectionParams p;
    p.mainFile = target + QStringLiteral("Kelvasa.mdb");
    Connection copy(p);
    copy.open();
    // The source holds 100,000 single finds, so a count of zero shows that the copy was emptied.
    if (!emptied || copy.query(QStringLiteral("SELECT COUNT(*) FROM tbEFund")).field(0).toLongLong() != 0)
        state.SkipWithError("the copy was not emptied");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "AllFive", AllFive, db);
    BenchDatabases::addRow(kind, "Xml", Xml, db);
    BenchDatabases::addRow(kind, "SheetInto13", SheetInto13, db);
    BenchDatabases::addRow(kind, "Copy", Copy, db);
    BenchDatabases::addRow(kind, "RsToSheet", RsToSheet, db);
    BenchDatabases::addRow(kind, "RecordExports", RecordExports, db);
    BenchDatabases::addRow(kind, "RecordDatabase", RecordDatabase, db);
    // The command copies files of the file database only.
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "EmptyNewDatabase", EmptyNewDatabase, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits in seconds, keyed by the names given in registerRows; a renamed row needs its key
    // changed here too.
    BenchDatabases::setTargets(
        {{"AllFive", 10.0}, {"Xml", 4.0}, {"SheetInto13", 6.0}, {"Copy", 3.0}, {"RsToSheet", 3.0},
         {"RecordExports", 40.0}, {"RecordDatabase", 10.0}, {"SQLite/EmptyNewDatabase", 5.0}});
    return BenchWindows::runOnBoth("bench_exports", argc, argv, fill,
                                   QStringLiteral("tbQuelle, tbAusgrab, tbBefund, tbFundGrp, "
                                                  "tbFndZettelMengen, tbAuswahl, tbEFund, "
                                                  "tbFndMasse, tbFundDetails"),
                                   registerRows, [] {
                                       // Runs as the setup step of runOnBoth; the rows depend on
                                       // gDir being set here.
                                       mHelper::setModOracle(false);
                                       gDir = BenchWindows::folder();
                                   });
}
