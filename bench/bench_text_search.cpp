// Speed of the field check and of the simple text search, on the file
// database and (when the environment names a test server) PostgreSQL:
//
//   bench_text_search [--benchmark_filter=...]
//
// FieldCheck50k: "nicht ausgefüllte Einträge" / "Einzelfunde" / "Maße" over
//   50,000 single finds of one excavation, run and shown in the result list
//   (5,000 rows; target < 1 s).
// FieldCheckNumberList10k: the same narrowed by a number list of 10,000
//   entries (target < 2 s).
// DiarySearch10k: a staff member's last name over 10,000 diary days with two
//   staff members each, run and shown (target < 0.5 s).

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "search/FieldCheckStatements.h"
#include "search/SearchResultList.h"
#include "search/TextSearchStatements.h"

#include <benchmark/benchmark.h>

namespace {

// Fills a database with rows whose hit counts follow from simple arithmetic, then times the path
// from statement text to filled list. main hands fill and registerRows to BenchWindows::runOnBoth,
// and the registered benchmarks receive the database they run on. Each calls prepare first,
// because the searches depend on the global connection, user, excavation and LIKE settings made
// there. The timed loop builds the statement, executes it, fills a ListView and checks the row
// count, so a search that returns too few rows ends as an error and not as a fast time.
constexpr qint32 kAsg = 900;
const int kGroups = BenchFixture::size(5000, 100);
// Ten single finds go to each group, so this must not exceed ten times kGroups, or finds would
// point to groups that do not exist.
const int kSingleFinds = BenchFixture::size(50000, 500);
const int kDays = BenchFixture::size(10000, 200);
// Also the modulus that spreads staff over the diary days; the lower bound in DiarySearch10k
// depends on it.
constexpr int kStaff = 30;

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0 FROM n").arg(kAsg));
    // Integer division puts finds 1 to 10 in group 1, 11 to 20 in group 2, and 50,000 in group
    // 5,000.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kSingleFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), (i - 1) / 10 + 1, i, ' ', 0 FROM n"));
    // Every tenth single find has no measures.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, "
                                "FndMasseWert) ") +
                 BenchDatabases::numbers(kSingleFinds) +
                 QStringLiteral("SELECT 1, i, 2.5 FROM n WHERE i % 10 <> 0"));
    // Only staff member 5 is called Quast, and the diary texts below do not contain the name, so a
    // hit has to come through the staff assignment.
    c.executeRaw(QStringLiteral("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) ") +
                 BenchDatabases::numbers(kStaff) +
                 QStringLiteral("SELECT i, 'Vorname', CASE WHEN i = 5 THEN 'Quast' ELSE "
                                "'Name' || CAST(i AS TEXT) END FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                                "TagebuchWetter, TagebuchArbeiten, TagebuchBemerkungen) ") +
                 BenchDatabases::numbers(kDays) +
                 QStringLiteral("SELECT i, %1, '2000-01-01 00:00:00', 'sonnig', 'Planum ' || "
                                "CAST(i AS TEXT) || ' gezeichnet und fotografiert', 'keine' "
                                "FROM n")
                     .arg(kAsg));
    // The offset of 7 is no multiple of 30, so a day never gets the same person twice: day 4 gets
    // staff 5 and 12, day 27 gets 28 and 5.
    c.executeRaw(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) ") +
                 BenchDatabases::numbers(kDays) +
                 QStringLiteral("SELECT i, i % %1 + 1 FROM n UNION ALL SELECT i, (i + 7) % %1 + 1 "
                                "FROM n")
                     .arg(kStaff));
    tx.commit();
}

void prepare(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    // Opening and closing parts carry both the SQL quote and the wildcard, so a term such as Quast
    // becomes '%Quast%' and matches anywhere in the text.
    Module1::setLikeOpen(QStringLiteral("'%"));
    Module1::setLikeClose(QStringLiteral("%'"));
}

// Expects exactly the given number of rows after every iteration. The list is reused, so this also
// requires that fill replaces the rows of the previous iteration.
void runFieldCheck(benchmark::State &state, const BenchDb *db, const QString &numbers,
                   int expected)
{
    prepare(db);
    FieldCheckStatements::Request r;
    r.group = FieldCheckStatements::Group::SingleFinds;
    // The result is dereferenced at once, so the label has to be one that the group knows.
    r.field = *FieldCheckStatements::field(r.group, QString::fromUtf8("Maße"));
    r.filled = false;
    r.numberListCondition = numbers;
    r.asgID = kAsg;
    // Has to describe the same database that prepare selected, since the statement is built for
    // this kind.
    r.dbKind = db->kind;
    ListView list;
    list.resize(368, 137);
    for (auto _ : state) {
        const FieldCheckStatements::Statement s = FieldCheckStatements::search(r);
        Recordset rows = Navigation::executeSQL(s.sql, s.binds);
        SearchResultList::fill(rows, &list, FieldCheckStatements::headers(r.group, false));
        if (list.topLevelItemCount() != expected)
            state.SkipWithError("the field check did not list the single finds without measures");
    }
}

void FieldCheck50k(benchmark::State &state, const BenchDb *db)
{
    // The empty condition leaves the number list out; 50,000 / 10 gives 5,000 expected rows.
    runFieldCheck(state, db, QString(), kSingleFinds / 10);
}

void FieldCheckNumberList10k(benchmark::State &state, const BenchDb *db)
{
    // 5, 10, ... 50,000: every second entry names a single find without measures.
    QStringList entries;
    // The list keeps 10,000 entries on a small fixture too. With 500 finds, entries above 500
    // match nothing, and the multiples of 10 up to 500 still give the expected 50.
    for (int i = 1; i <= 10000; ++i)
        entries << QString::number(5 * i);
    runFieldCheck(state, db,
                  FieldCheckStatements::numberListCondition(
                      FieldCheckStatements::Group::SingleFinds, entries),
                  kSingleFinds / 10);
}

// Staff member 5 has two days in every 30, about 6.7 percent: 667 of 10,000 days, or 13 of 200.
// The check asks for 6 percent, 600 or 12, which leaves room for the incomplete last cycle.
void DiarySearch10k(benchmark::State &state, const BenchDb *db)
{
    prepare(db);
    ListView list;
    list.resize(400, 160);
    // Taken after prepare and outside the loop, so it is not part of the measured time.
    const TextSearchStatements::Context context = TextSearchStatements::Context::current();
    for (auto _ : state) {
        const TextSearchStatements::Statement s = TextSearchStatements::search(
            TextSearchStatements::Kind::Diary, QStringLiteral("Quast"), context);
        Recordset rows = Navigation::executeSQL(s.sql, s.binds);
        SearchResultList::fill(rows, &list,
                               TextSearchStatements::listColumns(TextSearchStatements::Kind::Diary));
        // Staff member 5 works on the days i with i % 30 = 4 or (i + 7) % 30 = 4.
        if (list.topLevelItemCount() < kDays * 6 / 100)
            state.SkipWithError("the search did not find the staff member's days");
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FieldCheck50k", FieldCheck50k, db);
    BenchDatabases::addRow(kind, "FieldCheckNumberList10k", FieldCheckNumberList10k, db);
    BenchDatabases::addRow(kind, "DiarySearch10k", DiarySearch10k, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits are in seconds, under the same names that registerRows gives its rows.
    BenchDatabases::setTargets({{"FieldCheck50k", 1.0},
                                {"FieldCheckNumberList10k", 2.0},
                                {"DiarySearch10k", 0.5}});
    // The string lists the six tables that fill inserts into directly.
    return BenchWindows::runOnBoth("bench_text_search", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbFundGrp, tbFndMasse, tbTagebuch, "
                                                  "tbTagebuchMAZuordnung, tbMitarbeiter"),
                                   registerRows);
}
