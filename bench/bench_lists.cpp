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
// <Kind>/PlanumList: the planum list of 10,000 areas with 3 features and 2
//   sources each, two statements per row (target < 8 s on SQLite, < 15 s on
//   PostgreSQL).
// <Kind>/QuelleStr: 10,000 source texts of one area each (target < 2 s on
//   SQLite, < 4 s on PostgreSQL).
// <Kind>/SchnittList, KomplexList, PhaseList: the list of 2,000 trenches,
//   complexes or phases of one excavation with 3 features and 2 sources
//   each, two statements per row (target < 1 s on SQLite, < 2 s on
//   PostgreSQL).
// <Kind>/EFundList, EFundList20000: the single-find list of 10,000 finds of
//   one excavation, each with 3 detail rows in 2 groups, 2 measures and 1
//   source, about nine statements per find (target < 8 s on SQLite, < 18 s
//   on PostgreSQL), and of 20,000 such finds of another one in at most 2.3
//   times that.
// <Kind>/BfnList5000, BfnList10000: the feature list of an excavation of
//   5,000 or 10,000 features, each in 2 trenches (2 areas and a profile),
//   1 complex, 1 phase, with 3 relations, 2 specifications, 3 find groups of
//   3 single finds, 2 sources, a quadrant and a drawing (target < 8 s on
//   SQLite, < 15 s on PostgreSQL for 5,000; 10,000 in at most 2.3 times
//   that).
// <Kind>/BfnListK4K, BfnDescK4K: the second layout's feature list and
//   feature description sheet of the 5,000 features (targets < 3 s and < 5 s
//   on SQLite, < 6 s and < 10 s on PostgreSQL).
// <Kind>/FundGrpList, FundGrpPage: the find-group list and page of 10,000
//   find groups of one excavation with their six find-ticket rows, 2 sources
//   and 3 single finds each (target < 1.5 s on SQLite, < 3 s on PostgreSQL;
//   the page as the plain table after the question).
// <Kind>/QuelleList, QuellePage: the source list and page of 5,000 sources of
//   one excavation, each linked to records of all seven kinds (target < 1.5 s
//   on SQLite, < 3 s on PostgreSQL; the page as the plain table).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/ScriptedDialogService.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mDB2HTML.h"
#include "reports/mExportDB_areas.h"
#include "reports/mExportDB_asg.h"
#include "reports/mExportDB_efund.h"
#include "reports/mExportDB_k4k.h"
#include "reports/mExportDB_fundgrp.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_quellen.h"
#include "reports/mExportDB_celltexts.h"

#include <QDateTime>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Ids below 100,000 belong to the rows that fill() writes itself. At 1,000 excavations, the
// trenches are 1 to 5,000 and the features 1 to 50,000, while the find groups run to 200,000. The
// excavations of the other fixtures follow directly: 1001 for the records, 1002 for the single
// finds, 1003 and 1004 for the features and so on. These constants are initialised in the order
// they stand here, so one that uses another has to come after it.
const int kExcavations = BenchFixture::size(1000, 20);
// Twice this number is also the count of sources with ids from 1. The source links of the other
// fixtures draw on that range, so kRecords must not exceed kAreas: the record links use source ids
// 1 to kRecords * 2 without wrapping.
const int kAreas = BenchFixture::size(10000, 200);
const int kRecords = BenchFixture::size(2000, 40); // trenches, complexes and phases of kRecordsAsg
const qint32 kRecordsAsg = kExcavations + 1;
constexpr int kRecordIds = 100000; // above the trenches of the other excavations
// Must be a multiple of 10, since fillFinds() makes count / 10 groups and spreads the finds over
// them in tens. The same holds for kFindsLarge.
const int kFinds = BenchFixture::size(10000, 200);       // single finds of kFindsAsg
const qint32 kFindsAsg = kExcavations + 2;
// fill() numbers its own find groups from 1 to kExcavations * 200, which is 200,000 for 1,000
// excavations, so this base leaves a wide gap.
constexpr int kFindGroupIds = 1000000; // above the find groups of the other excavations

// The features of the feature lists: ids above kFeatureIds, the first
// kFeaturesSmall in excavation kFeatureAsg, the next kFeaturesLarge in the
// one after.
const int kFeaturesSmall = BenchFixture::size(5000, 100);
// The larger size is twice the smaller one, which is what the limit of 2.3 times the smaller
// list's time relates to.
const int kFeaturesLarge = BenchFixture::size(10000, 200);
const int kFeatures = kFeaturesSmall + kFeaturesLarge;
// Two numbers are taken from here: kFeatureAsg for the small set and kFeatureAsg + 1 for the large
// one. That is why the next excavation starts at kFeatureAsg + 2.
const qint32 kFeatureAsg = kFindsAsg + 1;
constexpr int kFeatureIds = 2000000; // above the single-find fixture's find groups

// The larger single-find list: kFindsLarge finds in groups of 10 of
// excavation kFindsLargeAsg, finds and groups above kFindsLargeIds.
const int kFindsLarge = BenchFixture::size(20000, 400);
// Skips the two feature excavations. Another excavation added to the fixtures has to take a number
// beyond kQuellenAsg, or the ids collide.
const qint32 kFindsLargeAsg = kFeatureAsg + 2;
constexpr int kFindsLargeIds = 3000000;
// Source link ids are shared by all the fixtures. The feature links start at kFeatureIds * 5 + 1,
// that is 10,000,001, and number kFeatures * 2, so they end well below this base.
constexpr int kFindsLargeLinks = 20000000; // source links above the feature fixture's

// Builds both feature excavations in one pass over kFeatures. It runs inside the transaction of
// fill() and after the sources are inserted there, because its source links point at ids 1 to
// kAreas * 2.
void fillFeatures(Connection &c)
{
    // Joins the target table with its columns, the number source and a SELECT into one statement,
    // so that the database makes the rows itself. The SELECT reads the column i of n, and its
    // arithmetic counts i from 1 to count.
    auto rows = [&](const char *into, int count, const QString &select) {
        c.executeRaw(QStringLiteral("INSERT INTO ") + QString::fromLatin1(into) + QLatin1Char(' ') +
                     BenchDatabases::numbers(count) + select);
    };
    const QString id = QString::number(kFeatureIds);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, 'Befunde A'), "
                             "(?, 'Befunde B')"),
              {kFeatureAsg, kFeatureAsg + 1});
    // The ids are referred to by number below. 99601 and 99602 are chosen with 99601 + i % 2, and
    // 99711 and 99712 in the same way, so each pair has to stay consecutive. 'Pfostengrube'
    // carries the id of 'Grube' in AuswahlNr.
    c.executeRaw(QStringLiteral(
        "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, Sortierung) VALUES "
        "(99720, 'Grube', NULL, 1), (99721, 'Pfostengrube', 99720, 2), (99730, 'Mittelalter', "
        "NULL, 3), (99601, 'liegt \u00fcber', NULL, 4), (99602, 'schneidet', NULL, 5), "
        "(99711, 'Tiefe', NULL, 6), (99712, 'Breite', NULL, 7)"));
    // With 5,000 small features, i = 5000 still goes to kFeatureAsg and i = 5001 to the excavation
    // after it. Numbers and sort values run on across the border, so the second excavation starts
    // with feature '5001'. A modulo in these templates needs the blank after the percent sign, as
    // in "i % 3": without it QString::arg() would take it for a place marker.
    rows("tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnLage, BfnKurzansprache, BfnDatierung, "
         "BfnJahrVon, BfnJahrBis, BfnErstellDatum, LastChange)",
         kFeatures,
         QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), CASE WHEN i <= %2 THEN %3 ELSE %4 END, "
                        "i, 'Notiz ' || i, 99721, 99730, 1200, 1233, '2024-01-01 00:00:00', "
                        "'2024-01-02 10:00:00' FROM n")
             .arg(id)
             .arg(kFeaturesSmall)
             .arg(kFeatureAsg)
             .arg(kFeatureAsg + 1));
    // The line break is passed as a bound value. The condition spares the features fill() made
    // with ids from 1, so each feature of this fixture has a memo of two lines.
    c.execute(QStringLiteral("UPDATE tbBefund SET BfnMemo = ? WHERE BfnID > ?"),
              {QStringLiteral("Zeile 1\r\nZeile 2"), kFeatureIds});
    // Two trenches with two areas and a profile in the first.
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) "
                                "VALUES (%1 + 1, 'F1', %2, 1), (%1 + 2, 'F2', %2, 2)")
                     .arg(id)
                     .arg(kFeatureAsg));
    // All three lie in trench F1. FlaecheArt is 1 for the two areas and 2 for the profile, and the
    // number '1' occurs once under each kind.
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                "FlaecheSchnittNr, Sort1) VALUES (%1 + 1, '1', 1, %1 + 1, 1), "
                                "(%1 + 2, '2', 1, %1 + 1, 2), (%1 + 3, '1', 2, %1 + 1, 3)")
                     .arg(id));
    // A single complex serves the whole fixture: the links below tie the features of both
    // excavations to it, and to the one phase as well.
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, "
                                "BfnKomplexAsg, Sort1) VALUES (%1 + 1, 'K', %2, 1)")
                     .arg(id)
                     .arg(kFeatureAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                "Sort1) VALUES (%1 + 1, 'I', %2, 1)")
                     .arg(id)
                     .arg(kFeatureAsg));
    // An SQL expression for the feature that row i belongs to, with %2 left open for the number of
    // rows per feature. Integer division does the grouping: with 3 filled in, i = 1 to 3 give
    // feature 2000001 and i = 4 gives 2000002.
    const QString feature = QStringLiteral("%1 + 1 + (i - 1) / %2").arg(id);
    // The two rows of a feature are consecutive, so i % 2 gives them different trenches: i = 1
    // yields F2 and i = 2 yields F1. No pair of feature and trench is made twice.
    rows("tbSchnittZuordnung (BfnID, SchnittID)", kFeatures * 2,
         QStringLiteral("SELECT %1, %2 + 1 + i % 2 FROM n").arg(feature.arg(2), id));
    // The same pattern in threes: the rows i = 1, 2, 3 of the first feature take areas 2, 3 and 1,
    // so a feature gets both areas and the profile exactly once.
    rows("tbFlaechenZuordnung (BfnID, FlaecheID)", kFeatures * 3,
         QStringLiteral("SELECT %1, %2 + 1 + i % 3 FROM n").arg(feature.arg(3), id));
    rows("tbBfnKomplexZuordnung (BfnID, BfnKomplexID)", kFeatures,
         QStringLiteral("SELECT %1 + i, %1 + 1 FROM n").arg(id));
    rows("tbBfnBauBezug (BfnID, BauPhaseID)", kFeatures,
         QStringLiteral("SELECT %1 + i, %1 + 1 FROM n").arg(id));
    // Feature 1 is related to the features 2, 3 and 4, feature 2 to 5, 6 and 7. The modulo by
    // kFeatures wraps the target back to feature 1 at the end, so the target ids stay within this
    // fixture.
    rows("tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID)", kFeatures * 3,
         QStringLiteral("SELECT i, %1, %2 + 1 + i % %3, 99601 + i % 2 FROM n")
             .arg(feature.arg(3), id)
             .arg(kFeatures));
    // Eighths have an exact binary form, so the heights are stored without rounding: i = 3 gives
    // 0.375. The two rows of a feature differ in their kind, 99712 for odd i and 99711 for even i.
    rows("tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Hoehe, Wert)", kFeatures * 2,
         QStringLiteral("SELECT i, %1, 99711 + i % 2, i / 8.0, 0 FROM n").arg(feature.arg(2)));
    // The groups use the ids 2000001 to 2000000 + kFeatures * 3. The finds in the next statement
    // count on exactly this range when they compute their group.
    rows("tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, Sort1)", kFeatures * 3,
         QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, %3, i FROM n")
             .arg(id)
             .arg(kFeatureAsg)
             .arg(feature.arg(3)));
    // Nine finds per feature are three per group. The group comes from the same expression as
    // above, since group ids start at the same base as feature ids: i = 4 falls in group 2000002.
    // The find ids begin after kFeatureIds + kFeatures * 3, at 2045001 for 15,000 features, and
    // end below kFindsLargeIds.
    rows("tbEFund (FndID, FndNr, FndGrpNr, Sort1)", kFeatures * 9,
         QStringLiteral("SELECT %2 + i, CAST(i % 3 AS TEXT), %1, i FROM n").arg(feature.arg(3)).arg(kFeatureIds + kFeatures * 3));
    // The link ids are computed in SQL as 2000000 * 5 + i, clear of the ranges of the other
    // fixtures. Under kind 391 BezugID holds a feature id. The modulo keeps the source within 1 to
    // kAreas * 2: the first feature gets sources 2 and 3.
    rows("tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)",
         kFeatures * 2,
         QStringLiteral("SELECT %1 * 5 + i, 1 + i % %2, %3, 391 FROM n")
             .arg(id)
             .arg(kAreas * 2)
             .arg(feature.arg(2)));
    // Quadrant i belongs to feature i. The drawing rows that follow rely on this, as they use i
    // both for the feature and for BfnFlaecheQuadID.
    rows("tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, BfnQuadrantBfnID)", kFeatures,
         QStringLiteral("SELECT i, 'A', %1 + i FROM n").arg(id));
    rows("tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, BfnFlaecheBfnID, BfnFlaecheQuadID, "
         "BfnFlaecheArt)",
         kFeatures, QStringLiteral("SELECT i, '1', %1 + i, i, 1 FROM n").arg(id));
    rows("tbCad (tbCADID, tbCADBfnID, tbCADName)", kFeatures,
         QStringLiteral("SELECT i, %1 + i, 'z' || i || '.dwg' FROM n").arg(id));
}

// count single finds of excavation asgId (ids from finds + 1) in groups of
// 10 (ids from groups + 1), each with a function and two properties of one
// kind, two measures and a source link (ids from links + 1): the entries
// fill() makes.
void fillFinds(Connection &c, qint32 asgId, const char *asgText, int count, int finds, int groups,
               int links)
{
    // The first find has the id finds + 1. Passing 0 is valid and starts the finds at 1, as fill()
    // does for the smaller list.
    const QString base = QString::number(finds);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {asgId, QString::fromUtf8(asgText)});
    // The count is an integer division, so a count that is not a multiple of 10 would leave the
    // last finds pointing at a group without a row. The groups hang on feature 1, which fill() has
    // inserted before.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, "
                                "Sort1) ") +
                 BenchDatabases::numbers(count / 10) +
                 QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, 1, i FROM n")
                     .arg(groups)
                     .arg(asgId));
    // Finds 1 to 10 fall in group groups + 1 and find 11 opens groups + 2. The find numbers run
    // through the whole excavation and do not restart with a group.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndMenge, "
                                "FndMemo, Sort1) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i, %2 + 1 + (i - 1) / 10, CAST(i AS TEXT), 1, "
                                "'Scherbe ' || i, i FROM n")
                     .arg(base)
                     .arg(groups));
    // Each pair is a heading and the entry under it: 99801 with 99811, and 99802 with both 99812
    // and 99813. One run of the loop adds one row to each find, which makes three rows under two
    // headings.
    for (const char *detail : {"99801, 99811", "99802, 99812", "99802, 99813"})
        c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                    "FndDetailAuswahlHauptID, FndDetailAuswahlID) ") +
                     BenchDatabases::numbers(count) +
                     QStringLiteral("SELECT %1 + i, ").arg(base) + QString::fromLatin1(detail) +
                     QStringLiteral(" FROM n"));
    // The text of a measure holds its own %1 for the find id, so it is filled in before being
    // joined to the statement. The numbers 99821 and 99822 have to match the definitions inserted
    // in fill().
    for (const char *measure : {"99821, %1 + i, 12.5", "99822, %1 + i, 3"})
        c.executeRaw(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, "
                                    "FndMasseFndID, FndMasseWert) ") +
                     BenchDatabases::numbers(count) + QStringLiteral("SELECT ") +
                     QString::fromLatin1(measure).arg(base) + QStringLiteral(" FROM n"));
    // Find i is linked to source i, starting again at source 1 once kAreas * 2 is passed. Kind 395
    // goes with the id of a single find. The caller has to choose links so that the new ids meet
    // no existing range.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, "
                                "BezugID, QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(count) +
                 QStringLiteral("SELECT %1 + i, 1 + (i - 1) % %2, %3 + i, 395 FROM n")
                     .arg(links)
                     .arg(kAreas * 2)
                     .arg(base));
}

// The find groups of kFundGrpAsg and the sources of kQuellenAsg: ids above
// kListIds.
const qint32 kFundGrpAsg = kFeatureAsg + 3;
// The highest excavation number in use: 1007 when there are 1,000 excavations.
const qint32 kQuellenAsg = kFeatureAsg + 4;
const int kFundGroups = BenchFixture::size(10000, 200);
// Must not exceed kFundGroups, because source i is linked to find group i and to single find i of
// the same fixture.
const int kListSources = BenchFixture::size(5000, 100);
// Find groups, single finds, sources and source links all count from this base. That works because
// an id has to be unique only within its own table.
constexpr int kListIds = 5000000; // above the large single-find fixture's ids

// Fills the two excavations of the find-group and source benchmarks. It refers to trenches, areas,
// features, complexes and phases by the ids that fill() gave them, so it is called after those
// inserts.
void fillFindGroupsAndSources(Connection &c)
{
    auto rows = [&](const char *into, int count, const QString &select) {
        c.executeRaw(QStringLiteral("INSERT INTO ") + QString::fromLatin1(into) + QLatin1Char(' ') +
                     BenchDatabases::numbers(count) + select);
    };
    const QString id = QString::number(kListIds);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, 'Fundgruppen'), "
                             "(?, 'Quellen')"),
              {kFundGrpAsg, kQuellenAsg});
    // The dating that the find groups below name in FndDatierungVon. Their FndDatierungBis is 0.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(99901, 'R\u00f6misch')"));
    // Each find group in a trench, an area, a complex and a phase, dated,
    // with a description and coordinates.
    rows("tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, FndFlaeche, FndKomplex, "
         "FndPhase, FndDatierungVon, FndDatierungBis, FndDatum, FndLage, FndMemo, "
         "FndKoordRechts, FndKoordHoch, Sort1)",
         kFundGroups,
         QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, 1 + i % 50, 1 + i % 5, 1 + i % 100, "
                        "%3 + 1 + i % 100, %3 + 1 + i % 100, 99901, 0, '2024-03-14 10:15:00', "
                        "'Lage ' || i, 'Beschreibung ' || i, 3512345.5 + i, 5612345.25, i "
                        "FROM n")
             .arg(id)
             .arg(kFundGrpAsg)
             .arg(kRecordIds));
    // Adds a text of two lines to the groups just made. The condition works by id alone, so find
    // groups of a further fixture with higher ids, filled before this point, would be changed too.
    c.execute(QStringLiteral("UPDATE tbFundGrp SET FndSonstiges = ? WHERE FndGrpID > ?"),
              {QStringLiteral("Zeile 1\r\nZeile 2"), kListIds});
    // Row i goes to group (i - 1) / 6 and category (i - 1) % 6, so a group gets the categories 0
    // to 5 once each. For example, i = 7 is category 0 of the second group.
    rows("tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge)", kFundGroups * 6,
         QStringLiteral("SELECT %1 + 1 + (i - 1) / 6, (i - 1) % 6, 'Menge ' || i FROM n").arg(id));
    // Here the find numbers restart in each group: i = 1 to 3 are '1' to '3' of the first group
    // and i = 4 is '1' of the second.
    rows("tbEFund (FndID, FndGrpNr, FndNr, Sort1)", kFundGroups * 3,
         QStringLiteral("SELECT %1 + i, %1 + 1 + (i - 1) / 3, CAST(1 + (i - 1) % 3 AS TEXT), i "
                        "FROM n")
             .arg(id));
    // Unlike the sources made in fill(), these name their excavation in AsgNr. QuelleList and
    // QuellePage pass that same number to their writers.
    rows("tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Beschreibung, Sort1)",
         kListSources,
         QStringLiteral("SELECT %1 + i, 'Quelle ' || i, 'q' || i || '.jpg', 99701, %2, "
                        "'Ansicht ' || i, i FROM n")
             .arg(id)
             .arg(kQuellenAsg));
    // Two sources per find group.
    rows("tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)",
         kFundGroups * 2,
         QStringLiteral("SELECT %1 + i, %1 + 1 + (i - 1) % %2, %1 + 1 + (i - 1) / 2, 392 FROM n")
             .arg(id)
             .arg(kListSources));
    // Each source linked to one record of every kind.
    const struct
    {
        // The kind of the link and an SQL expression for the record it points to, evaluated for
        // each source. The expression must be free of open place markers, since a later arg() call
        // would fill them; "i % 5" is no marker because of the blank.
        qint32 kind;
        QString record;
    } links[] = {{394, QStringLiteral("1 + i % 5")},
                 {396, QStringLiteral("1 + i % 100")},
                 {391, QStringLiteral("1 + i % 50")},
                 {392, QStringLiteral("%1 + i").arg(id)},
                 {395, QStringLiteral("%1 + i").arg(id)},
                 {393, QStringLiteral("%1 + 1 + i % 100").arg(kRecordIds)},
                 {397, QStringLiteral("%1 + 1 + i % 100").arg(kRecordIds)}};
    // The last link id used so far, as the insert above took the first kFundGroups * 2 ids after
    // kListIds: 5,020,000 with 10,000 find groups.
    int first = kListIds + kFundGroups * 2;
    for (const auto &l : links) {
        // For i = 1 and kind 394 this links source 5000001 to trench 2. The arg() calls fill the
        // lowest open markers first, so their order has to follow the numbering: link id, then
        // source base with record, then kind.
        rows("tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, QuellenBezugKategorie)",
             kListSources,
             QStringLiteral("SELECT %1 + i, %2 + i, %3, %4 FROM n")
                 .arg(first)
                 .arg(id, l.record)
                 .arg(l.kind));
        // Moves on to a fresh block of link ids for the next kind. Seven kinds with 5,000 sources
        // end at 5,055,000, below the links of the feature fixture.
        first += kListSources;
    }
}

// Writes the whole test data in one transaction, which is committed only after the helper
// functions have added their parts. The order matters: choices, sources and basic records come
// first, and later parts refer to them by their computed ids.
void fill(Connection &c)
{
    Transaction tx(c);
    // The place contains double quotes, as in Ort "1", so the text list has to deal with quote
    // characters inside a value.
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgBemerkung, "
                                "AsgJahrVon, AsgVon) ") +
                 BenchDatabases::numbers(kExcavations) +
                 QStringLiteral("SELECT i, 'Grabung ' || i, 'Ort \"' || i || '\"', 'Bemerkung ' "
                                "|| i, i, '2024-01-01 00:00:00' FROM n"));
    // Integer division assigns five trenches in a row to one excavation: 1 to 5 belong to
    // excavation 1, and 6 to excavation 2. Features and find groups below use the same formula
    // with 50 and 200.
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
    // The areas of the first excavation's five trenches, with their
    // features and sources.
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                                "FlaecheSchnittNr, Sort1, FlaecheBemerkung, FlaecheNiveau) ") +
                 BenchDatabases::numbers(kAreas) +
                 QStringLiteral("SELECT i, 'Pl ' || i, 1, 1 + i % 5, i, 'Bemerkung ' || i, "
                                "i / 10.0 FROM n"));
    // Area 1 gets the features 2, 3 and 4, area 2 gets 5, 6 and 7. The modulo keeps them within 1
    // to 50, the features of excavation 1, which also owns the trenches of these areas.
    c.executeRaw(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) ") +
                 BenchDatabases::numbers(kAreas * 3) +
                 QStringLiteral("SELECT 1 + i % 50, 1 + (i - 1) / 3 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                                "(99701, 'Foto'), (99702, 'Zeichnung')"));
    // Sources alternate between the two choices above: odd ids are drawings (99702), even ids
    // photos (99701). The two ids have to stay consecutive for this.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kAreas * 2) +
                 QStringLiteral("SELECT i, 'Ansicht ' || i, 'q' || i || '.jpg', 99701 + i % 2, "
                                "i FROM n"));
    // Sources 1 and 2 belong to area 1, sources 3 and 4 to area 2. Kind 396 marks BezugID as an
    // area id, and QuelleStr asks for its texts with the same number.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, "
                                "BezugID, QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kAreas * 2) +
                 QStringLiteral("SELECT i, i, 1 + (i - 1) / 2, 396 FROM n"));
    // One excavation with 2,000 trenches, complexes and phases, each with
    // three features and two sources.
    c.execute(
        QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, 'Grabung S\u00fcd')"),
        {kRecordsAsg});
    // One SELECT serves three tables, so their column lists have to name id, number, excavation
    // and sort value in this order. A trench, a complex and a phase can share the id 100001
    // because they lie in different tables.
    const QString records = QStringLiteral("SELECT %1 + i, CAST(i AS TEXT), %2, i FROM n")
                                .arg(kRecordIds)
                                .arg(kRecordsAsg);
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kRecords) + records);
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, "
                                "BfnKomplexAsg, Sort1) ") +
                 BenchDatabases::numbers(kRecords) + records);
    c.executeRaw(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, "
                                "Sort1) ") +
                 BenchDatabases::numbers(kRecords) + records);
    // Shared by the three link tables in the same way: the feature comes first, then the record.
    // The first record gets the features 2, 3 and 4 of excavation 1.
    const QString features =
        QStringLiteral("SELECT 1 + i % 50, %1 + 1 + (i - 1) / 3 FROM n").arg(kRecordIds);
    for (const char *link :
         {"tbSchnittZuordnung (BfnID, SchnittID)", "tbBfnKomplexZuordnung (BfnID, BfnKomplexID)",
          "tbBfnBauBezug (BfnID, BauPhaseID)"})
        c.executeRaw(QStringLiteral("INSERT INTO ") + QString::fromLatin1(link) + QLatin1Char(' ') +
                     BenchDatabases::numbers(kRecords * 3) + features);
    // The link ids 1 to kAreas * 2 are taken by the sources of the areas, so counting goes on from
    // there.
    int first = kAreas * 2;
    // The kinds of trenches, complexes and phases. The same source ids 1 to kRecords * 2 are used
    // for all three, two per record, and only the link ids differ.
    for (int kind : {394, 393, 397}) {
        c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, "
                                    "BezugID, QuellenBezugKategorie) ") +
                     BenchDatabases::numbers(kRecords * 2) +
                     QStringLiteral("SELECT %1 + i, i, %2 + 1 + (i - 1) / 2, %3 FROM n")
                         .arg(first)
                         .arg(kRecordIds)
                         .arg(kind));
        // After the loop first is the last id in use, 32,000 with 10,000 areas and 2,000 records.
        // The first call of fillFinds() takes it as its base for links.
        first += kRecords * 2;
    }
    // One excavation with 10,000 single finds in 1,000 find groups (the
    // groups above the other excavations'), another with 20,000.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, "
                                "AuswahlTypNr, Sortierung) VALUES (99801, 'Funktion', 250, 0), "
                                "(99802, 'Farbe', 10, 0), (99811, 'Kochen', 0, 0), "
                                "(99812, 'rot', 0, 1), (99813, 'blau', 0, 2), "
                                "(99821, 'Länge', 0, 1), (99822, 'Breite', 0, 2)"));
    // The definitions have the same ids as the choices that hold their names, so 99821 leads to
    // both 'Länge' and its unit.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, "
                                "Einheit) VALUES (99821, 99821, 'cm'), (99822, 99822, 'cm')"));
    // These finds start at id 1 and their groups above kFindGroupIds. The larger set can use one
    // base for both, as finds and groups are separate tables.
    fillFinds(c, kFindsAsg, "Einzelfunde", kFinds, 0, kFindGroupIds, first);
    fillFinds(c, kFindsLargeAsg, "Einzelfunde B", kFindsLarge, kFindsLargeIds, kFindsLargeIds,
              kFindsLargeLinks);
    fillFeatures(c);
    fillFindGroupsAndSources(c);
    tx.commit();
}

// Makes a record set in memory, so the two page benchmarks need no database. Fields are added
// before open() and rows after it, and the cursor is back on the first row when the set is
// returned.
Recordset table(int rows, int columns)
{
    Recordset rs = Recordset::disconnected();
    // The order of the types has to agree with the cases of the switch below, since both are
    // chosen by c % 4. With 28 columns there are seven of each kind; with 17 there are five text
    // columns and four of each other kind.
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
            case 0:
                // Holds the characters that have a meaning in HTML, namely angle brackets, an
                // ampersand and quotes, as well as a line break, so the writer meets them in a
                // quarter or more of the cells.
                rs.setValue(c, QStringLiteral("Text <%1> & \"mehr\"\nZeile").arg(r));
                break;
            case 1:
                rs.setValue(c, qint64(r) * c);
                break;
            case 2:
                // Most of these values have endless decimals, such as 1 / 7.0 in row 1, while row
                // 7 gives exactly 1.
                rs.setValue(c, r / 7.0);
                break;
            default:
                // One second later per row, so the values in a column are all different. In the
                // large table they run past midnight into the next day.
                rs.setValue(c, when.addSecs(r));
                break;
            }
        }
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

// The path is built on the first call and then kept, so folder() is not asked during static
// initialisation before main(). Both page benchmarks write to this one file, and a later run
// replaces what an earlier one wrote.
const QString &pagePath()
{
    static const QString path = BenchWindows::folder() + QStringLiteral("/seite.html");
    return path;
}

// The table is built before the loop and is not part of the measured time. The database parameter
// is unused but keeps the signature that registerRows() needs for all its rows.
void FormattedPage(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(3000, 28);
    for (auto _ : state) {
        // The cursor stands wherever the previous run left it, so it is set back before writing.
        // Here this counts towards the measured time.
        rs.moveFirst();
        benchmark::DoNotOptimize(mDB2HTML::RstToHTML(&rs, true, pagePath()));
    }
    state.counters["bytes"] = double(QFile(pagePath()).size());
}

// Like FormattedPage, but a table of this size brings up the question whether to write a plain
// table, which needs an answer prepared for each run.
void PlainPage(benchmark::State &state, const BenchDb *)
{
    Recordset rs = table(100000, 17);
    for (auto _ : state) {
        // Rewinding and queueing the answer are kept out of the measurement. The script is added
        // inside the loop because one entry answers the question of one run.
        state.PauseTiming();
        rs.moveFirst();
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        state.ResumeTiming();
        benchmark::DoNotOptimize(mDB2HTML::RstToHTML(&rs, true, pagePath()));
    }
    // Read after the loop, so this is the size of the page from the last run.
    state.counters["bytes"] = double(QFile(pagePath()).size());
}

// The writer gets no connection as an argument, so use() has to select the database before the
// first call.
void ExcavationList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/asg.txt");
    for (auto _ : state) {
        // A new copy for each run, so a writer that changes its path argument cannot affect the
        // next run or the size taken below.
        QString p = path;
        mExportDB::AsgToList(mExportDB::asgListSQL(), p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void PlanumList(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/plana.txt");
    for (auto _ : state) {
        QString p = path;
        mExportDB::FlaecheToList(1, p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

// Common body for the three record lists. Their writers share one signature and one excavation, so
// only the function pointer differs. They also share the output file, whose size is read before
// the next benchmark writes to it.
void recordList(benchmark::State &state, const BenchDb *db, bool (*writer)(qint32, QString &))
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/records.txt");
    for (auto _ : state) {
        QString p = path;
        writer(kRecordsAsg, p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void SchnittList(benchmark::State &state, const BenchDb *db)
{
    recordList(state, db, mExportDB::SchnittToList);
}

void KomplexList(benchmark::State &state, const BenchDb *db)
{
    recordList(state, db, mExportDB::KomplexToList);
}

void PhaseList(benchmark::State &state, const BenchDb *db)
{
    recordList(state, db, mExportDB::PhaseToList);
}

// Both sizes of the single-find list go through here, so their times differ only by the data of
// the excavation chosen with asgId.
void findList(benchmark::State &state, const BenchDb *db, qint32 asgId)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/einzelfunde.txt");
    for (auto _ : state) {
        QString p = path;
        mExportDB::EFundToList(QString(), asgId, p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void EFundList(benchmark::State &state, const BenchDb *db)
{
    findList(state, db, kFindsAsg);
}

void EFundList20000(benchmark::State &state, const BenchDb *db)
{
    findList(state, db, kFindsLargeAsg);
}

void featureList(benchmark::State &state, const BenchDb *db, qint32 asgId)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/befunde.txt");
    for (auto _ : state) {
        // The statement text starts anew in each run as well, so nothing a writer may leave in it
        // is carried over.
        QString p = path, sql;
        mExportDB::BfnToList(asgId, sql, p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void BfnList5000(benchmark::State &state, const BenchDb *db)
{
    featureList(state, db, kFeatureAsg);
}

void BfnList10000(benchmark::State &state, const BenchDb *db)
{
    // The second excavation of fillFeatures(), which received the features with i above
    // kFeaturesSmall.
    featureList(state, db, kFeatureAsg + 1);
}

void BfnListK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/befunde_k4k.txt");
    for (auto _ : state) {
        // The arguments are local variables set again in each run; kFeatureAsg itself is constant
        // and is only copied.
        qint32 asgId = kFeatureAsg;
        QString folder, p = path, delimiter = QStringLiteral("\t");
        mExportDB::BfnToListK4K(asgId, folder, p, delimiter);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void BfnDescK4K(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + QStringLiteral("/befundblatt_k4k.txt");
    for (auto _ : state) {
        qint32 asgId = kFeatureAsg;
        QString sql, folder, p = path, delimiter = QStringLiteral("\t");
        mExportDB::BfnDescToListK4K(asgId, sql, folder, p, delimiter);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

// Measures the text function alone, without writing a file. One iteration covers all areas, so the
// time stands for kAreas calls.
void QuelleStr(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    qint64 chars = 0;
    for (auto _ : state) {
        // The area ids run from 1 without gaps, as fill() numbered them, and each has two sources
        // linked under kind 396.
        for (qint32 id = 1; id <= kAreas; ++id)
            chars += mExportDB::GetQuelleStr(id, 396).size();
    }
    // The sum over all iterations, not the length from a single pass. Using it here also keeps the
    // calls from having an unused result.
    state.counters["chars"] = double(chars);
}

// A list or page of the writer; a page is written as the plain table.
void listOrPage(benchmark::State &state, const BenchDb *db, bool page,
                const std::function<void(QString &)> &writer)
{
    // The flag page decides two things together: the file extension and whether an answer is
    // queued before each run. It has to match the writer passed in, as only the page writers ask
    // the question.
    BenchDatabases::use(*db);
    const QString path = BenchWindows::folder() + (page ? QStringLiteral("/liste.html")
                                                        : QStringLiteral("/liste.txt"));
    for (auto _ : state) {
        if (page) {
            // Queues one answer per run outside the measured time, in the same way as PlainPage.
            state.PauseTiming();
            BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
            state.ResumeTiming();
        }
        QString p = path;
        writer(p);
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void FundGrpList(benchmark::State &state, const BenchDb *db)
{
    // The lambdas fit a writer's own parameters to the common form that takes just the path. They
    // capture nothing, since the excavation numbers are constants of the file.
    listOrPage(state, db, false,
               [](QString &p) { mExportDB::FundGrpToList(QString(), kFundGrpAsg, p); });
}

void FundGrpPage(benchmark::State &state, const BenchDb *db)
{
    listOrPage(state, db, true,
               [](QString &p) { mExportDB::FundGrpToHtml(QString(), kFundGrpAsg, p); });
}

void QuelleList(benchmark::State &state, const BenchDb *db)
{
    listOrPage(state, db, false, [](QString &p) { mExportDB::QuelleToList(kQuellenAsg, p); });
}

void QuellePage(benchmark::State &state, const BenchDb *db)
{
    listOrPage(state, db, true, [](QString &p) { mExportDB::QuelleToHTML(kQuellenAsg, p); });
}

// Called with the kind of database as text. The names given here have to agree with the keys in
// main(), or a row has no matching target.
void registerRows(const QString &kind, const BenchDb *db)
{
    // The two pages made from memory do not touch a database, so a second set of rows for
    // PostgreSQL would only repeat the same measurement.
    if (kind == QLatin1String("SQLite")) {
        BenchDatabases::addRow(kind, "FormattedPage", FormattedPage, db);
        BenchDatabases::addRow(kind, "PlainPage", PlainPage, db);
    }
    BenchDatabases::addRow(kind, "ExcavationList", ExcavationList, db);
    BenchDatabases::addRow(kind, "PlanumList", PlanumList, db);
    BenchDatabases::addRow(kind, "QuelleStr", QuelleStr, db);
    BenchDatabases::addRow(kind, "SchnittList", SchnittList, db);
    BenchDatabases::addRow(kind, "KomplexList", KomplexList, db);
    BenchDatabases::addRow(kind, "PhaseList", PhaseList, db);
    BenchDatabases::addRow(kind, "EFundList", EFundList, db);
    BenchDatabases::addRow(kind, "EFundList20000", EFundList20000, db);
    BenchDatabases::addRow(kind, "BfnList5000", BfnList5000, db);
    BenchDatabases::addRow(kind, "BfnList10000", BfnList10000, db);
    BenchDatabases::addRow(kind, "BfnListK4K", BfnListK4K, db);
    BenchDatabases::addRow(kind, "BfnDescK4K", BfnDescK4K, db);
    BenchDatabases::addRow(kind, "FundGrpList", FundGrpList, db);
    BenchDatabases::addRow(kind, "FundGrpPage", FundGrpPage, db);
    BenchDatabases::addRow(kind, "QuelleList", QuelleList, db);
    BenchDatabases::addRow(kind, "QuellePage", QuellePage, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Limits in seconds. The first two keys have no database kind because those rows exist for
    // SQLite only. The limits of the large lists are 2.3 times those of the small ones: 8.0
    // becomes 18.4, 15.0 becomes 34.5 and 18.0 becomes 41.4.
    BenchDatabases::setTargets({{"FormattedPage", 1.5},
                                {"PlainPage", 3.0},
                                {"SQLite/ExcavationList", 2.0},
                                {"PostgreSQL/ExcavationList", 4.0},
                                {"SQLite/PlanumList", 8.0},
                                {"PostgreSQL/PlanumList", 15.0},
                                {"SQLite/QuelleStr", 2.0},
                                {"PostgreSQL/QuelleStr", 4.0},
                                {"SQLite/SchnittList", 1.0},
                                {"PostgreSQL/SchnittList", 2.0},
                                {"SQLite/KomplexList", 1.0},
                                {"PostgreSQL/KomplexList", 2.0},
                                {"SQLite/PhaseList", 1.0},
                                {"PostgreSQL/PhaseList", 2.0},
                                {"SQLite/EFundList", 8.0},
                                {"PostgreSQL/EFundList", 18.0},
                                {"SQLite/EFundList20000", 18.4},
                                {"PostgreSQL/EFundList20000", 41.4},
                                {"SQLite/BfnList5000", 8.0},
                                {"PostgreSQL/BfnList5000", 15.0},
                                {"SQLite/BfnList10000", 18.4},
                                {"PostgreSQL/BfnList10000", 34.5},
                                {"SQLite/BfnListK4K", 3.0},
                                {"PostgreSQL/BfnListK4K", 6.0},
                                {"SQLite/BfnDescK4K", 5.0},
                                {"PostgreSQL/BfnDescK4K", 10.0},
                                {"SQLite/FundGrpList", 1.5},
                                {"PostgreSQL/FundGrpList", 3.0},
                                {"SQLite/FundGrpPage", 1.5},
                                {"PostgreSQL/FundGrpPage", 3.0},
                                {"SQLite/QuelleList", 1.5},
                                {"PostgreSQL/QuelleList", 3.0},
                                {"SQLite/QuellePage", 1.5},
                                {"PostgreSQL/QuellePage", 3.0}});
    // Hands over the functions that fill the data and register the rows, and returns the result as
    // the exit code. A table that a new fixture writes to may have to be added to the list of
    // names here.
    return BenchWindows::runOnBoth(
        "bench_lists", argc, argv, fill,
        QStringLiteral("tbAusgrab, tbSchnitt, tbBefund, tbFundGrp, tbFlaeche, "
                       "tbFlaechenZuordnung, tbQuelle, tbQuellenBezug, "
                       "tbBfnKomplex, tbBauphase, tbSchnittZuordnung, "
                       "tbBfnKomplexZuordnung, tbBfnBauBezug, tbStrat, tbBefAngabe, tbEFund, "
                       "tbQuadrant, tbBfnFlaeche, tbCad, tbAuswahl, tbFundDetails, tbFndMasse, "
                       "tbFndZettelMengen"),
        registerRows, [] { frmAusgabeStop::install(); });
}
