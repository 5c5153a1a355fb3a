// Speed of the Veldamar data backup:
//
//   bench_veldamar [--benchmark_filter=...]
//
// Document: 300,000 rows of 5 attributes and 10 child elements (about
//   250 MB) built in memory and saved, no database (target <= 8 s); the run
//   fails when the process's peak memory during it exceeds twice the file
//   plus 100 MB.
// <Kind>/CaseOnly: the whole export run of an excavation that holds nothing
//   but itself, folder dialog and closing message answered (target <= 0.2 s).
// <Kind>/Records: the eight writers of trenches, plans, profiles, complexes
//   with their assignments, phases, diary and relations over 300 trenches,
//   3,000 plans, 3,000 profiles, 500 complexes with 5,000 assignments, 500
//   phases, 2,000 diary days and 20,000 relations (target <= 1.5 s on
//   SQLite, <= 3 s on PostgreSQL).
// <Kind>/Features: the cut, feature, feature-context and profile-data
//   sections over 500 trenches, 2,000 profiles and 5,000 features, each with
//   a dating row, a phase, and a plan, a profile and a trench link (target
//   <= 2 s on SQLite, <= 4 s on PostgreSQL); <Kind>/FeaturesHalf the same
//   with half the records, which must take at most 0.6 of that time (a
//   lookup that scans would not).
// <Kind>/Finds: the find-context, find-material and find sections over
//   10,000 find groups (half on one of 2,000 profiles) and 30,000 single finds
//   with dating, form and three material levels, the cut index filled
//   beforehand (target <= 2.5 s on SQLite, <= 5 s on PostgreSQL);
//   <Kind>/FindsHalf the same at half size, in at most 0.6 of that time.
// <Kind>/Steps: the memo and find-field steps (calls 7 to 16) of 2,000
//   feature memos, 5,000 find groups with two ticket amounts each and
//   15,000 single finds with two of the seven fields filled, 62,000 steps
//   (target <= 4 s on SQLite, <= 8 s on PostgreSQL); the counter
//   folders_s gives writeDokuSchrittFolders for them (target <= 6 s).
// <Kind>/Run: the whole export run of an excavation with 200 trenches,
//   1,000 plans, 1,000 profiles, 5,000 features (memo, three links, phase),
//   10,000 find groups (memo, two amounts), 20,000 single finds (terms, two
//   fields), 3,000 sources linked twice (1,000 with a 20 KB file), 10,000
//   relations, 300 phases, 500 diary days and 300 complexes into an empty
//   folder (target <= 30 s on SQLite, <= 45 s on PostgreSQL); fails without
//   the backup file or when the peak memory exceeds 1.5 GB (counter
//   peak_MB). Each writer's seconds are printed; second_s gives a second
//   export into the same folder (about 98,000 step folders deleted first).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "core/Navigation_progress.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "register/VeldamarDocument.h"
#include "register/mExportDB_veldamar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

const int kRows = BenchFixture::size(300000, 3000);

// Every count of the database fixture: the full size, or a fiftieth of it
// under the smallest setting (all full counts divide by 50, so counts that
// depend on each other keep their proportions).
constexpr int kSmallestShare = 50;
int sized(int full)
{
    return BenchFixture::size(full, full / kSmallestShare);
}

// Excavation asg with its trenches, ids base + 1 to base + trenches.
void addExcavation(Connection &c, int asg, int trenches, int base)
{
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, mGUID) VALUES (?, ?, ?)"),
              {asg, QStringLiteral("Grabung %1").arg(asg),
               QStringLiteral("{0A1B2C3D-4E5F-6071-8293-0000000000%1}").arg(asg, 2, 10,
                                                                          QLatin1Char('0'))});
    if (trenches <= 0)
        return;
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, "
                                "Sort2, Sort3, mGUID, LastChange) ") +
                 BenchDatabases::numbers(trenches) +
                 QStringLiteral("SELECT %1 + i, %2, CAST(i AS TEXT), i, '', 0, "
                                "'{S%1-' || CAST(i AS TEXT) || '}', '2011-03-07 14:05:09' FROM n")
                     .arg(base)
                     .arg(asg));
}

// How many places and features fillFeatures adds.
struct FeatureSizes
{
    int trenches, plans, profiles, features, phases;
};

// Excavation asg with its trenches, plans and profiles (plans first, each
// on trench 1 + i % trenches) and features, each with a memo, a dating row,
// a phase, and links to a plan, a profile and a trench; ids from base on.
void fillFeatures(Connection &c, int asg, const FeatureSizes &n, int base)
{
    const int trenches = n.trenches, plans = n.plans, profiles = n.profiles,
              features = n.features;
    const auto rows = [&c](const QString &head, int count, const QString &select) {
        c.executeRaw(head + QLatin1Char(' ') + BenchDatabases::numbers(count) + select);
    };
    const QString b = QString::number(base);
    addExcavation(c, asg, trenches, base);
    // Plans (ids base + i); profiles after them.
    rows(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, "
                        "Sort1, Sort2, Sort3, mGUID, LastChange)"),
         plans + profiles,
         QStringLiteral("SELECT %1 + i, %1 + 1 + (i - 1) % %2, CASE WHEN i <= %3 THEN 1 ELSE 2 "
                        "END, CAST(i AS TEXT), i, '', 0, '{F%1-' || CAST(i AS TEXT) || '}', "
                        "'2011-03-07 14:05:09' FROM n")
             .arg(b).arg(trenches).arg(plans));
    rows(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID, "
                        "BfnKurzansprache, BfnDatierung, BfnMemo, LastChange)"),
         features,
         QStringLiteral("SELECT %1 + i, %2, CAST(i AS TEXT), i, '', 0, '{B%1-' || CAST(i AS TEXT) "
                        "|| '}', 949, %1 + i, 'Verfüllung, humos', '2011-03-07 14:05:09' FROM n")
             .arg(b).arg(asg));
    rows(QStringLiteral("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id)"), features,
         QStringLiteral("SELECT %1 + i, 1, 'X' || CAST(i AS TEXT) FROM n").arg(b));
    rows(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1, "
                        "Sort2, Sort3, mGUID)"),
         n.phases,
         QStringLiteral("SELECT %1 + i, %2, 'Phase', i, '', 0, '{P%1-' || CAST(i AS TEXT) || '}' "
                        "FROM n")
             .arg(b).arg(asg));
    rows(QStringLiteral("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID)"), features,
         QStringLiteral("SELECT %1 + i, %1 + 1 + i % %2 FROM n").arg(b).arg(n.phases));
    // Each feature on a plan, a profile and a trench.
    rows(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID, LastChange)"),
         features,
         QStringLiteral("SELECT %1 + i, %1 + 1 + i % %2, '{L%1-' || CAST(i AS TEXT) || '}', "
                        "'2011-03-07 14:05:09' FROM n")
             .arg(b).arg(plans));
    rows(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID, mGUID, LastChange)"),
         features,
         QStringLiteral("SELECT %1 + i, %1 + %2 + 1 + i % %3, '{M%1-' || CAST(i AS TEXT) || '}', "
                        "'2011-03-07 14:05:09' FROM n")
             .arg(b).arg(plans).arg(profiles));
    rows(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID, LastChange)"),
         features,
         QStringLiteral("SELECT %1 + i, %1 + 1 + i % %2, '{N%1-' || CAST(i AS TEXT) || '}', "
                        "'2011-03-07 14:05:09' FROM n")
             .arg(b).arg(trenches));
}

// Find groups with ids base + i of excavation asg, every second on one of
// the profiles profileBase + 1 to profileBase + profiles and on its trench
// (profile j, counted from 0, lies in trench trenchBase + 1 + j % trenches),
// the others on nothing, and perGroup single finds to each group, with
// dating, form and three material levels.
void addFinds(Connection &c, int asg, int groups, int perGroup, int base, int trenchBase,
              int trenches, int profileBase, int profiles)
{
    const auto rows = [&c](const QString &head, int count, const QString &select) {
        c.executeRaw(head + QLatin1Char(' ') + BenchDatabases::numbers(count) + select);
    };
    const QString b = QString::number(base);
    rows(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                        "mGUID, FndDatierungVon, FndDatierungBis, FndSchnitt, FndFlaeche, FndDatum, "
                        "FndSonstiges, LastChange)"),
         groups,
         QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, i, '', 0, '{G%1-' || CAST(i AS TEXT) "
                        "|| '}', %1 + 1 + i % 100, %1 + 1 + (i * 7) % 100, CASE WHEN i % 2 = 0 "
                        "THEN %5 + 1 + (i % %4) % %3 ELSE 0 END, CASE WHEN i % 2 = 0 THEN %6 + 1 + "
                        "i % %4 ELSE 0 END, '2011-03-07 00:00:00', 'Scherben', "
                        "'2011-03-07 14:05:09' FROM n")
             .arg(b).arg(asg).arg(trenches).arg(profiles).arg(trenchBase).arg(profileBase));
    rows(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID, "
                        "FndDatierung, FndForm, FndMaterial, FndMaterialHaupt, FndMaterialUnter, "
                        "FndVerbleib, FundEingang, LastChange)"),
         perGroup * groups,
         QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %1 + 1 + (i - 1) / %2, i, '', 0, "
                        "'{E%1-' || CAST(i AS TEXT) || '}', %1 + 1 + i % 100, %1 + 101 + i % 100, "
                        "100 + 10 * (i % 6), %1 + 201 + i % 50, %1 + 251 + i % 50, 'Magazin', "
                        "'2012-05-06 00:00:00', '2011-03-07 14:05:09' FROM n")
             .arg(b).arg(perGroup));
    rows(QStringLiteral("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id)"), 300,
         QStringLiteral("SELECT %1 + i, CASE WHEN i <= 100 THEN 1 WHEN i <= 200 THEN 10 ELSE 5 "
                        "END, 'X' || CAST(i AS TEXT) FROM n")
             .arg(b));
    // The material classes 100 to 150 (ids 1050 to 1055) with a term.
    rows(QStringLiteral("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id)"), 6,
         QStringLiteral("SELECT 1049 + i, 5, '' FROM n WHERE NOT EXISTS (SELECT 1 FROM "
                        "tbVeldamarKonkordanz k WHERE k.id = 1049 + i)"));
    c.executeRaw(QStringLiteral("UPDATE tbVeldamarKonkordanz SET xtree_id = 'Klasse' WHERE id "
                                "BETWEEN 1050 AND 1055"));
}

// Excavation asg with 500 / divisor trenches holding 2,000 / divisor
// profiles and 10,000 / divisor find groups with three single finds each
// (addFinds); ids from base on.
void fillFinds(Connection &c, int asg, int divisor, int base)
{
    const int trenches = sized(500) / divisor, profiles = sized(2000) / divisor;
    addExcavation(c, asg, trenches, base);
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, "
                                "FlaecheNr, Sort1, Sort2, Sort3, mGUID, LastChange) ") +
                 BenchDatabases::numbers(profiles) +
                 QStringLiteral("SELECT %1 + i, %1 + 1 + (i - 1) % %2, 2, CAST(i AS TEXT), i, '', "
                                "0, '{F%1-' || CAST(i AS TEXT) || '}', '2011-03-07 14:05:09' FROM n")
                     .arg(base)
                     .arg(trenches));
    addFinds(c, asg, sized(10000) / divisor, 3, base, base, trenches, base, profiles);
}

// Excavation 9: feature memos, find groups with memos and two ticket
// amounts, single finds with two of the seven fields; ids from 500,000.
void fillSteps(Connection &c)
{
    const auto rows = [&c](const QString &head, int count, const QString &select) {
        c.executeRaw(head + QLatin1Char(' ') + BenchDatabases::numbers(count) + select);
    };
    addExcavation(c, 9, 0, 500000);
    rows(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID, "
                        "BfnMemo, LastChange)"),
         sized(2000),
         QStringLiteral("SELECT 500000 + i, 9, CAST(i AS TEXT), i, '', 0, '{SB-' || CAST(i AS TEXT) "
                        "|| '}', 'Verfüllung, humos', '2011-03-07 14:05:09' FROM n"));
    rows(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                        "mGUID, FndMemo, LastChange)"),
         sized(5000),
         QStringLiteral("SELECT 500000 + i, CAST(i AS TEXT), 9, i, '', 0, '{SG-' || CAST(i AS TEXT) "
                        "|| '}', 'Scherben', '2011-03-07 14:05:09' FROM n"));
    rows(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                        "FndzettelKatMenge)"),
         sized(10000), QStringLiteral("SELECT 500000 + 1 + (i - 1) / 2, i % 2, '3 Tüten' FROM n"));
    rows(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, mGUID, "
                        "FndProvenienz, RestZustand, LastChange)"),
         sized(15000),
         QStringLiteral("SELECT 500000 + i, CAST(i AS TEXT), 500000 + 1 + (i - 1) / 3, i, '', 0, "
                        "'{SE-' || CAST(i AS TEXT) || '}', 'Acker', 'gut', "
                        "'2011-03-07 14:05:09' FROM n"));
}

// Excavation 10 for the whole export run, ids from 600,000 (places,
// features and their records) and 700,000 (finds and sources): 200
// trenches, 1,000 plans, 1,000 profiles, 5,000 features, 10,000 find groups
// with a memo and two ticket amounts, 20,000 single finds with two of the
// seven fields, 3,000 sources each linked to a feature and a find group
// (the first 1,000 with a 20 KB file in sources, the others naming none
// that exists), 10,000 relations, 300 phases, 500 diary days, 300 complexes.
void fillRun(Connection &c, const QString &sources)
{
    const auto rows = [&c](const QString &head, int count, const QString &select) {
        c.executeRaw(head + QLatin1Char(' ') + BenchDatabases::numbers(count) + select);
    };
    const int features = sized(5000), groups = sized(10000), sourceRows = sized(3000);
    fillFeatures(c, 10, {sized(200), sized(1000), sized(1000), features, sized(300)}, 600000);
    c.execute(QStringLiteral("UPDATE tbAusgrab SET AsgAusgraeber = 'Leitung', LastChange = "
                             "'2011-03-07 14:05:09' WHERE AsgID = 10"));
    addFinds(c, 10, groups, 2, 700000, 600000, sized(200), 600000 + sized(1000),
             sized(1000));
    c.execute(QStringLiteral("UPDATE tbFundGrp SET FndMemo = 'Scherben' WHERE FndAsgNr = 10"));
    c.execute(QStringLiteral("UPDATE tbEFund SET FndProvenienz = 'Acker', RestZustand = 'gut' "
                             "WHERE FndID > 700000 AND FndID <= ?"),
              QVariantList{700000 + 2 * groups});
    rows(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                        "FndzettelKatMenge)"),
         2 * groups, QStringLiteral("SELECT 700000 + 1 + (i - 1) / 2, i % 2, '3 Tüten' FROM n"));
    rows(QStringLiteral("INSERT INTO tbQuelle (QuelleID, AsgNr, QuellenKatID, Beschreibung, "
                        "Herkunft, Sort1, Sort2, Sort3, mGUID, Laufwerk, Pfad, Name, LastChange)"),
         sourceRows,
         QStringLiteral("SELECT 700000 + i, 10, 11, 'Foto', 'Kamera', i, '', 0, '{Q' || "
                        "CAST(i AS TEXT) || '}', '', '', CASE WHEN i <= %1 THEN 'q' ELSE "
                        "'fehlt' END || CAST(i AS TEXT) || '.jpg', '2011-03-07 14:05:09' FROM n")
             .arg(sourceRows / 3));
    c.execute(QStringLiteral("UPDATE tbQuelle SET Pfad = ? WHERE AsgNr = 10"),
              {QString(sources + QLatin1Char('/'))});
    rows(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                        "QuellenBezugKategorie, mGUID, LastChange)"),
         2 * sourceRows,
         QStringLiteral("SELECT 700000 + i, 700000 + 1 + (i - 1) % %1, CASE WHEN i <= %1 "
                        "THEN 600000 + 1 + (i - 1) % %2 ELSE 700000 + 1 + (i * 3) % %3 END, "
                        "CASE WHEN i <= %1 THEN 391 ELSE 392 END, '{QB' || CAST(i AS TEXT) || "
                        "'}', '2011-03-07 14:05:09' FROM n")
             .arg(sourceRows)
             .arg(features)
             .arg(groups));
    rows(QStringLiteral("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, "
                        "StratAuswahlID, mGUID)"),
         sized(10000),
         QStringLiteral("SELECT 600000 + i, 600000 + 1 + i % %1, 600000 + 1 + (i * 7) % %1, "
                        "CASE i % 4 WHEN 0 THEN 397 WHEN 1 THEN 398 WHEN 2 THEN 402 ELSE 866 "
                        "END, '{RR' || CAST(i AS TEXT) || '}' FROM n")
             .arg(features));
    rows(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                        "TagebuchWetter, TagebuchArbeiten, mGUID, LastChange)"),
         sized(500),
         QStringLiteral("SELECT 600000 + i, 10, '2011-03-07 00:00:00', 'sonnig', 'Planum', "
                        "'{TT' || CAST(i AS TEXT) || '}', '2011-03-07 14:05:09' FROM n"));
    rows(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, "
                        "Sort1, Sort2, Sort3, mGUID, LastChange)"),
         sized(300),
         QStringLiteral("SELECT 600000 + i, 10, CAST(i AS TEXT), i, '', 0, '{KK' || "
                        "CAST(i AS TEXT) || '}', '2011-03-07 14:05:09' FROM n"));
}

// The source files of fillRun and the list of source kinds the export reads.
QString writeRunFiles()
{
    const QString sources = BenchWindows::folder() + QStringLiteral("/quellen");
    QDir().mkpath(sources);
    const QByteArray bytes(20 * 1024, 'J');
    for (int i = 1; i <= sized(3000) / 3; ++i) {
        QFile f(sources + QStringLiteral("/q%1.jpg").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QFile list(mHelper::dataFolderBs() + QStringLiteral("DS_List.txt"));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        list.write("11;Foto;P;3;EXT-P\r\n");
    return sources;
}

void fill(Connection &c)
{
    using BenchDatabases::numbers;
    const auto rows = [&c](const char *head, int count, const char *select) {
        c.executeRaw(QString::fromLatin1(head) + QLatin1Char(' ') + numbers(count) +
                     QString::fromLatin1(select));
    };
    Transaction tx(c);
    rows("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3, mGUID, "
         "LastChange)",
         300, "SELECT i, 1, CAST(i AS TEXT), i, 0, 0, '{' || CAST(i AS TEXT) || '}', "
              "'2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheArt, FlaecheNr, Sort1, Sort2, "
         "Sort3, mGUID, FlaecheBemerkung, LastChange)",
         6000, "SELECT i, 1 + i % 300, 1 + i % 2, CAST(i AS TEXT), i, 0, 0, "
               "'{F' || CAST(i AS TEXT) || '}', 'Planum & Profil', '2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3, mGUID)", 2000,
         "SELECT i, 1, CAST(i AS TEXT), i, 0, 0, '{B' || CAST(i AS TEXT) || '}' FROM n");
    rows("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1, Sort2, Sort3, "
         "mGUID, LastChange)",
         500, "SELECT i, 1, CAST(i AS TEXT), i, 0, 0, '{K' || CAST(i AS TEXT) || '}', "
              "'2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID, mGUID, LastChange)", 5000,
         "SELECT 1 + (i - 1) % 2000, 1 + (i - 1) / 10, '{Z' || CAST(i AS TEXT) || '}', "
         "'2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung, Sort1, Sort2, Sort3, mGUID, "
         "LastChange)",
         500, "SELECT i, 1, 'Phase', i, 0, 0, '{P' || CAST(i AS TEXT) || '}', "
              "'2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchWetter, "
         "TagebuchArbeiten, mGUID, LastChange)",
         2000, "SELECT i, 1, '2011-03-07 00:00:00', 'sonnig', 'Planum', "
               "'{T' || CAST(i AS TEXT) || '}', '2011-03-07 14:05:09' FROM n");
    rows("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, mGUID)", 20000,
         "SELECT i, 1 + i % 2000, 1 + (i * 7) % 2000, CASE i % 4 WHEN 0 THEN 397 WHEN 1 THEN 398 "
         "WHEN 2 THEN 402 ELSE 866 END, '{R' || CAST(i AS TEXT) || '}' FROM n");
    fillFeatures(c, 3, {500, 500, 2000, 5000, 500}, 100000);
    fillFeatures(c, 4, {250, 250, 1000, 2500, 250}, 200000);
    fillFinds(c, 5, 1, 300000);
    fillFinds(c, 6, 2, 400000);
    fillSteps(c);
    fillRun(c, writeRunFiles());
    tx.commit();
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAusgraeber, mGUID, "
                             "LastChange) VALUES (1, 'Grabung 1', 'Leitung', "
                             "'{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}', '2011-03-07 14:05:09')"));
    // The excavation of the case-only export: nothing but itself.
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAusgraeber, mGUID, "
                             "LastChange) VALUES (2, 'Grabung 2', 'Leitung', "
                             "'{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FA}', '2011-03-07 14:05:09')"));
}

// The process's peak resident memory in bytes, from its status file;
// resetPeak starts the count anew.
qint64 peakRss()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void Document(benchmark::State &state)
{
    const QString path = BenchWindows::folder() + QStringLiteral("/gross.xml");
    const QString names[10] = {
        QStringLiteral("befund"),        QStringLiteral("bezeichnung"), QStringLiteral("datierung"),
        QStringLiteral("beschreibung"),  QStringLiteral("material"),    QStringLiteral("form"),
        QStringLiteral("timestamp"),     QStringLiteral("grabungsleiter"),
        QStringLiteral("bemerkung"),     QStringLiteral("flaeche_id")};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        resetPeak();
        const qint64 before = peakRss();
        state.ResumeTiming();
        {
            VeldamarDocument doc;
            VeldamarElement section = doc.root().appendSection(QStringLiteral("befunde"));
            for (int i = 0; i < kRows; ++i) {
                VeldamarElement row = section.appendChild(QStringLiteral("befund"));
                const QString n = QString::number(i);
                row.setAttribute(QStringLiteral("befund_id"),
                                 QStringLiteral("0A1B2C3D-4E5F-6071-8293-") +
                                     n.rightJustified(12, QLatin1Char('0')));
                row.setAttribute(QStringLiteral("vorgang_id"),
                                 QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
                row.setAttribute(QStringLiteral("version_pool"), QStringLiteral("0"));
                row.setAttribute(QStringLiteral("version_lokal"), QStringLiteral("1"));
                row.setAttribute(QStringLiteral("deprecated"), QStringLiteral("0"));
                for (int c = 0; c < 10; ++c)
                    row.appendChild(names[c]).appendText(QStringLiteral("Wert ") + n +
                                                         QStringLiteral(" der Spalte ") +
                                                         names[c] + QStringLiteral(" äöü & <>"));
            }
            doc.save(path);
        }
        state.PauseTiming();
        const qint64 size = QFileInfo(path).size();
        const qint64 peak = peakRss();
        state.counters["file_MB"] = double(size) / 1e6;
        state.counters["peak_MB"] = double(peak) / 1e6;
        state.counters["before_MB"] = double(before) / 1e6;
        QFile::remove(path);
        // A bound of the measurement: on the smallest fixture the program's own memory
        // outweighs the document's.
        if (!BenchFixture::smallest() && peak > 2 * size + 100 * 1000 * 1000) {
            state.SkipWithError("peak memory above twice the file plus 100 MB");
            break;
        }
        state.ResumeTiming();
    }
}

class QuietProgress : public ProgressWindow
{
public:
    void showAusgabe() override {}
    void showAsgDelete(int) override {}
    int maximum() const override { return 0; }
    void setMaximum(int) override {}
    int value() const override { return 0; }
    void setBarValue(int) override {}
    void setMax(int) override {}
    int setValue(int) override { return 0; }
    void setLabelText(const QString &) override {}
    void repaintNow() override {}
};

using Writer = qint32 (*)(qint32, VeldamarDocument &, VeldamarElement);

// A progress window that shows nothing, for the whole export runs.
void installQuietProgress()
{
    static QuietProgress window;
    static bool loaded = false;
    ProgressWindowService s;
    s.load = []() -> ProgressWindow * {
        loaded = true;
        return &window;
    };
    s.loaded = []() -> ProgressWindow * { return loaded ? &window : nullptr; };
    s.unload = [] { loaded = false; };
    Navigation::installProgressWindow(s);
}

void CaseOnly(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    installQuietProgress();
    const QString out = BenchWindows::folder() + QStringLiteral("/aus");
    QDir().mkpath(out);
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("folder: ") + out,
                                           QStringLiteral("msgbox: OK")});
        mExportDB::exportVeldamar(2);
    }
    if (!QFile::exists(out + QStringLiteral("/Grabung 2/Grabung 2_datensicherung/"
                                            "Grabung 2_datensicherung.xml")))
        state.SkipWithError("no backup written");
    Navigation::installProgressWindow({});
}

// The whole export of excavation 10 into an empty folder; a second export
// into the same folder (its old step folders deleted first) is only
// reported, as second_s. Fails when no backup is written or the process's
// peak memory during the first run exceeds 1.5 GB.
void Run(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    installQuietProgress();
    const QString out = BenchWindows::folder() + QStringLiteral("/lauf");
    const QString backup = out + QStringLiteral("/Grabung 10/Grabung 10_datensicherung/"
                                                "Grabung 10_datensicherung.xml");
    const auto exportOnce = [&out] {
        BenchWindows::dialogs().addScript({QStringLiteral("folder: ") + out,
                                           QStringLiteral("msgbox: OK")});
        mExportDB::exportVeldamar(10);
    };
    // Each writer's seconds in the last run, printed at the end.
    static double writerSeconds[mExportDB::kVeldamarCalls + 1];
    for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n)
        if (const mExportDB::VeldamarWriter writer = mExportDB::veldamarCall(n))
            mExportDB::setVeldamarCallForTests(
                n, [writer, n](qint32 asg, VeldamarDocument &doc, VeldamarElement parent) {
                    QElapsedTimer clock;
                    clock.start();
                    const qint32 result = writer(asg, doc, parent);
                    writerSeconds[n] = clock.nsecsElapsed() / 1e9;
                    return result;
                });
    qint64 peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        resetPeak();
        state.ResumeTiming();
        exportOnce();
        state.PauseTiming();
        peak = std::max(peak, peakRss());
        if (!QFile::exists(backup)) {
            state.SkipWithError("no backup written");
            break;
        }
        state.ResumeTiming();
    }
    double writers = 0;
    for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n) {
        writers += writerSeconds[n];
        mExportDB::setVeldamarCallForTests(n, {});
    }
    for (int n = 1; n <= mExportDB::kVeldamarCalls; ++n)
        if (writerSeconds[n] > 0)
            std::fprintf(stderr, "%s/Run writer %2d: %7.3f s\n", db->kind == 0 ? "SQLite"
                         : "PostgreSQL", n, writerSeconds[n]);
    state.counters["writers_s"] = writers;
    state.counters["peak_MB"] = double(peak) / 1e6;
    if (!BenchFixture::smallest() && peak > 1500LL * 1000 * 1000)
        state.SkipWithError("peak memory above 1.5 GB");
    QElapsedTimer clock;
    clock.start();
    exportOnce();
    state.counters["second_s"] = clock.nsecsElapsed() / 1e9;
    QDir(out).removeRecursively();
    Navigation::installProgressWindow({});
}

void Records(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    mExportDB::setAktVorgangID(QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    mExportDB::setAktGrabungsleiter(QStringLiteral("Leitung"));
    const Writer writers[] = {
        mExportDB::exportVeldamarBefundkomplexe, mExportDB::exportVeldamarBfnKPKontext,
        mExportDB::exportVeldamarFlaeche,        mExportDB::exportVeldamarFlaechenPlana,
        mExportDB::exportVeldamarPhase,          mExportDB::exportVeldamarProfil,
        mExportDB::exportVeldamarStrat,          mExportDB::exportVeldamarTB};
    for (auto _ : state) {
        VeldamarDocument doc;
        for (Writer w : writers)
            if (w(1, doc, doc.root()) != 1)
                state.SkipWithError("a writer was left");
        benchmark::DoNotOptimize(doc.section(QStringLiteral("/request/stratigraphie")));
    }
}

// The best run of Features per database kind, for FeaturesHalf to compare.
double featuresBest[3] = {0, 0, 0};

// The writers for excavation asg on one document per run, the best run's
// seconds.
double timeWriters(benchmark::State &state, const BenchDb *db, qint32 asg,
                   std::initializer_list<Writer> writers)
{
    BenchDatabases::use(*db);
    mExportDB::setAktVorgangID(QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    mExportDB::setAktGrabungsleiter(QStringLiteral("Leitung"));
    double best = 1e9;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        VeldamarDocument doc;
        for (Writer w : writers)
            if (w(asg, doc, doc.root()) != 1)
                state.SkipWithError("a writer was left");
        best = std::min(best, clock.nsecsElapsed() / 1e9);
    }
    return best;
}

// Calls 2, 3, 6 and 31 for excavation asg, the cut index filled first; the
// best run's seconds.
double placeFeatures(benchmark::State &state, const BenchDb *db, qint32 asg)
{
    const double best = timeWriters(state, db, asg,
                                    {mExportDB::exportVeldamarAnschnitt,
                                     mExportDB::exportVeldamarBefunde,
                                     mExportDB::exportVeldamarBefundkontext,
                                     mExportDB::exportVeldamarProfildaten});
    if (mExportDB::rsAnschnitte().rows().isEmpty())
        state.SkipWithError("no cut index");
    return best;
}

void Features(benchmark::State &state, const BenchDb *db)
{
    featuresBest[db->kind] = placeFeatures(state, db, 3);
}

void FeaturesHalf(benchmark::State &state, const BenchDb *db)
{
    const double half = placeFeatures(state, db, 4);
    const double full = featuresBest[db->kind];
    if (full > 0) {
        state.counters["of_full"] = half / full;
        if (!BenchFixture::smallest() && half > 0.6 * full)
            state.SkipWithError("half the records take more than 0.6 of the time of all");
    }
}

// The best run of Finds per database kind, for FindsHalf to compare.
double findsBest[3] = {0, 0, 0};

// Calls 27 to 29 for excavation asg after the cut section filled the index;
// the best run's seconds.
double placeFinds(benchmark::State &state, const BenchDb *db, qint32 asg)
{
    BenchDatabases::use(*db);
    {
        VeldamarDocument cuts;
        if (mExportDB::exportVeldamarAnschnitt(asg, cuts, cuts.root()) != 1)
            state.SkipWithError("the cut section was left");
    }
    if (mExportDB::rsAnschnitte().rows().isEmpty())
        state.SkipWithError("no cut index");
    return timeWriters(state, db, asg,
                       {mExportDB::exportVeldamarFundkontext,
                        mExportDB::exportVeldamarFundMaterial, mExportDB::exportVeldamarFunde});
}

void Finds(benchmark::State &state, const BenchDb *db)
{
    findsBest[db->kind] = placeFinds(state, db, 5);
}

void FindsHalf(benchmark::State &state, const BenchDb *db)
{
    const double half = placeFinds(state, db, 6);
    const double full = findsBest[db->kind];
    if (full > 0) {
        state.counters["of_full"] = half / full;
        if (!BenchFixture::smallest() && half > 0.6 * full)
            state.SkipWithError("half the finds take more than 0.6 of the time of all");
    }
}

void Steps(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    mExportDB::setAktVorgangID(QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    mExportDB::setAktGrabungsleiter(QStringLiteral("Leitung"));
    mExportDB::setAsgDateiName(QStringLiteral("Grabung 9"));
    const QString out = BenchWindows::folder() + QStringLiteral("/schritte/");
    double folders = 0;
    for (auto _ : state) {
        mExportDB::createDokuSchrittRs();
        VeldamarDocument doc;
        for (int n = 7; n <= 16; ++n)
            if (mExportDB::veldamarCall(n)(9, doc, doc.root()) != 1)
                state.SkipWithError("a writer was left");
        state.PauseTiming();
        if (mExportDB::dokuSchrittNr() != 62000 / BenchFixture::size(1, kSmallestShare) + 1) {
            state.SkipWithError("not 62,000 steps");
            break;
        }
        QDir(out).removeRecursively();
        QDir().mkpath(out + QStringLiteral("dokumentationsschritte"));
        QElapsedTimer clock;
        clock.start();
        ErrPtnr::Scope scope(QStringLiteral("mExportDB"), QStringLiteral("Function bench() l Long"));
        if (!mExportDB::writeDokuSchrittFolders(scope, out)) {
            state.SkipWithError("the folders were left");
            break;
        }
        folders = clock.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    state.counters["folders_s"] = folders;
    if (!BenchFixture::smallest() && folders > 6)
        state.SkipWithError("the step folders take more than 6 s");
    QDir(out).removeRecursively();
    mExportDB::releaseVeldamarLists();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    static bool documentRegistered = false;
    if (!documentRegistered) {
        documentRegistered = true;
        benchmark::RegisterBenchmark("Document", Document)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(BenchFixture::iterations(1));
    }
    BenchDatabases::addRow(kind, "CaseOnly", CaseOnly, db);
    BenchDatabases::addRow(kind, "Records", Records, db);
    BenchDatabases::addRow(kind, "Features", Features, db);
    BenchDatabases::addRow(kind, "FeaturesHalf", FeaturesHalf, db);
    BenchDatabases::addRow(kind, "Finds", Finds, db);
    BenchDatabases::addRow(kind, "FindsHalf", FindsHalf, db);
    BenchDatabases::addRow(kind, "Steps", Steps, db);
    BenchDatabases::addRow(kind, "Run", Run, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"Document", 8.0, false},
                                {"CaseOnly", 0.2, false},
                                {"SQLite/Records", 1.5, false},
                                {"PostgreSQL/Records", 3.0, false},
                                {"SQLite/Features", 2.0, false},
                                {"PostgreSQL/Features", 4.0, false},
                                {"SQLite/Finds", 2.5, false},
                                {"PostgreSQL/Finds", 5.0, false},
                                {"SQLite/Steps", 4.0, false},
                                {"PostgreSQL/Steps", 8.0, false},
                                {"SQLite/Run", 30.0, false},
                                {"PostgreSQL/Run", 45.0, false}});
    return BenchWindows::runOnBoth("bench_veldamar", argc, argv, fill,
                                   QStringLiteral("tbAusgrab, tbSchnitt, tbFlaeche, tbBefund, "
                                                  "tbBfnKomplex, tbBfnKomplexzuordnung, "
                                                  "tbBauphase, tbTagebuch, tbStrat, tbFlaechenZuordnung, "
                                                  "tbSchnittZuordnung, tbBfnBauBezug, "
                                                  "tbVeldamarKonkordanz, tbFundGrp, tbEFund, "
                                                  "tbFndZettelMengen, tbQuelle, "
                                                  "tbQuellenBezug"),
                                   registerRows);
}
