// Speed of the document window's report writers, on the file database and
// (when the environment names a test server) PostgreSQL:
//
//   bench_reports [--benchmark_filter=...]
//
// Diary5000: 5,000 diary days of eight columns, each day with five staff
//   members present, written as the diary report (target < 3 s).
// SourceList1000: 1,000 sources, each linked to a record of each of the
//   seven kinds, written as the source list with its "Inhalt:" lines
//   (target < 5 s).

#include "BenchWindows.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"

#include <QDate>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// The diary query in Diary5000 spells this number out as 900 in its SQL text, so a new value has
// to go there too.
constexpr qint32 kAsg = 900;
// The fill writes this many days and the check in Diary5000 expects exactly as many, so both
// follow this one constant.
const int kDays = BenchFixture::size(5000, 100);
// A day's five members are picked six apart, modulo this number. 5 * 6 = 30 keeps them distinct;
// with 24 the fifth would be the first again.
constexpr int kStaff = 30;
const int kSources = BenchFixture::size(1000, 20);

void fill(Connection &c)
{
    // One transaction for the whole fill. At full size the days alone make 30,000 rows (one day
    // and five staff rows each) and the sources 14,000 more, and SQLite would otherwise commit
    // each insert on its own.
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {8});
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) "
                             "VALUES (90001, 'Helfer', 40), (90002, 'Leiter', 40)"));
    // Members 7, 14, 21 and 28 get the second status, the other 26 the first.
    for (int m = 1; m <= kStaff; ++m)
        c.execute(QStringLiteral("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, "
                                 "MAStatus) VALUES (?, ?, ?, ?)"),
                  {m, QStringLiteral("Vorname %1").arg(m), QStringLiteral("Name %1").arg(m),
                   m % 7 == 0 ? 90002 : 90001});
    const QDate first(1990, 1, 1);
    // Each day has a date of its own, so ordering by date leaves no ties: i = 1 is 1990-01-02, i =
    // 5000 is 2003-09-10.
    for (int i = 1; i <= kDays; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                                 "TagebuchBeginn, TagebuchEnde, TagebuchMitarbeiter, "
                                 "TagebuchBesucher, TagebuchWetter, TagebuchBemerkungen, "
                                 "TagebuchArbeiten) VALUES (?, ?, ?, '1899-12-30 07:30:00', "
                                 "'1899-12-30 16:00:00', 'fünf', 'Presse', 'sonnig', ?, ?)"),
                  {i, kAsg, first.addDays(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                   QStringLiteral("Regen am Nachmittag\r\nPumpe lief"),
                   QStringLiteral("Planum %1 gezeichnet und fotografiert").arg(i)});
        // Day 1 gets members 2, 8, 14, 20 and 26; day 29 wraps round to 30, 6, 12, 18 and 24. The
        // fifth of each day is the one entered with Krank set (-1).
        for (int m = 0; m < 5; ++m)
            c.execute(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, "
                                     "Krank, Urlaub) VALUES (?, ?, ?, 0)"),
                      {i, (i + m * 6) % kStaff + 1, m == 4 ? -1 : 0});
    }
    // The records the sources are linked to: one of each kind per source.
    c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                             "(1, '1', ?)"),
              {kAsg});
    // The records made in one round share the ID i, so the links below need no lookup of generated
    // keys.
    for (int i = 1; i <= kSources; ++i) {
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES "
                                 "(?, ?, ?, ?)"),
                  {i, QString::number(i), kAsg, i});
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1) VALUES "
                                 "(?, ?, ?, ?)"),
                  {i, QString::number(i), kAsg, i});
        // The find belongs to the group inserted just before it, whose FndGrpID is the same i.
        c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (?, '1', ?)"),
                  {i, i});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) "
                                 "VALUES (?, ?, ?)"),
                  {i, QString::number(i), kAsg});
        // All areas lie in the single trench with ID 1 made before the loop.
        c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr) "
                                 "VALUES (?, ?, 1)"),
                  {i, QString::number(i)});
        // The name itself begins with "Phase", which is what SourceList1000 looks for behind the
        // caption: "Phase: Phase 12".
        c.execute(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung) VALUES (?, ?)"),
                  {i, QStringLiteral("Phase %1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Herkunft, Groesse, "
                                 "Beschreibung, AsgNr, Sort1) VALUES (?, ?, 'Grabung', "
                                 "'1200 x 800', 'Blick nach Norden', ?, ?)"),
                  {i, QStringLiteral("Foto %1").arg(i), kAsg, i});
        // Seven links per source. Kind 394 points to record 1, since only one trench exists; the
        // others point to the record of the same number. Source 5 is linked to 1 under 394 and to
        // 5 under the other six.
        for (int kind = 391; kind <= 397; ++kind)
            c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                     "QuellenBezugKategorie) VALUES (?, ?, ?)"),
                      {i, kind == 394 ? 1 : i, kind});
    }
    tx.commit();
}

// The report queries go through Navigation::executeSQL, which is handed no connection, so
// database, user and excavation have to be set here before a benchmark's first query.
void prepareUser(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    Navigation::setAktAsgID(kAsg);
    frmAusgabeStop::install();
}

// The clock covers the whole round: making the document, the query, the writing, and the reading
// back and counting of the text.
void Diary5000(benchmark::State &state, const BenchDb *db)
{
    prepareUser(db);
    for (auto _ : state) {
        frmRtf doc;
        Recordset rows = Navigation::executeSQL(QStringLiteral(
            "SELECT TagebuchID, TagebuchDatum AS Datum, TagebuchBeginn AS Arbeitsbeginn, "
            "TagebuchEnde AS Arbeitsende, TagebuchMitarbeiter AS Mitarbeiter, TagebuchBesucher AS "
            "Besucher, TagebuchWetter AS Wetter, TagebuchBemerkungen AS Bemerkungen, "
            "TagebuchArbeiten AS Arbeiten FROM tbTagebuch WHERE TagebuchAsg = 900 ORDER BY "
            "TagebuchDatum"));
        // The comma operator runs the report first and drops its result; only then is the finished
        // text read from the control.
        const QString text = (doc.TGBAusgabeRTF(rows), doc.rtfTextControl->toPlainText());
        // The counts must match exactly, so a day left out and a day written twice both fail the
        // run.
        if (text.count(QStringLiteral("Datum:")) != kDays ||
            text.count(QStringLiteral("Mitarbeiter:")) != kDays)
            state.SkipWithError("the report did not write the 5,000 days with their staff");
    }
}

void SourceList1000(benchmark::State &state, const BenchDb *db)
{
    prepareUser(db);
    for (auto _ : state) {
        frmRtf doc;
        // There is no WHERE: each source in the table is listed, and one added beyond the fill's
        // would break the count below. The inner join also needs the excavation's own row in
        // tbAusgrab.
        Recordset rows = Navigation::executeSQL(QStringLiteral(
            "SELECT BezName AS #[Bezeichnung]#, Herkunft AS #[Herkunft]#, Groesse AS #[Größe]#, "
            "QuelleID AS #[ID]#, tbAusgrab.AsgZeit, tbQuelle.Sort1, tbQuelle.Sort2, "
            "tbQuelle.Sort3, tbAusgrab.AsgTxt FROM tbQuelle INNER JOIN tbAusgrab ON "
            "tbAusgrab.AsgID = tbQuelle.AsgNr ORDER BY tbQuelle.Sort1"));
        const bool done = doc.RTFQuellenAusgabe(rows, false, QStringLiteral("Gefiltert nach: alle"));
        const QString text = doc.rtfTextControl->toPlainText();
        // "Inhalt:" once per source shows that link lines were written; "Phase: Phase" shows that
        // a linked record's name was really fetched from its table.
        if (!done || text.count(QStringLiteral("Inhalt:")) != kSources ||
            text.count(QStringLiteral("Phase: Phase")) != kSources)
            state.SkipWithError("the list did not write the 1,000 sources with their links");
    }
}

// The row names are the same strings main passes to setTargets; rename them in both places.
void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Diary5000", Diary5000, db);
    BenchDatabases::addRow(kind, "SourceList1000", SourceList1000, db);
}

} // namespace

int main(int argc, char **argv)
{
    // The targets are set first because runOnBoth does the running. The table list passed to it
    // names the tables that grow with kDays and kSources; tbAuswahl, tbMitarbeiter and tbSchnitt,
    // which get a fixed handful of rows from the fill, are not in it.
    BenchDatabases::setTargets({{"Diary5000", 3.0}, {"SourceList1000", 5.0}});
    return BenchWindows::runOnBoth(
        "bench_reports", argc, argv, fill,
        QStringLiteral("tbTagebuch, tbTagebuchMAZuordnung, tbQuelle, tbQuellenBezug, tbBefund, "
                       "tbFundGrp, tbEFund, tbBfnKomplex, tbFlaeche, tbBauphase"),
        registerRows);
}
