// Speed of the find catalogue on the file database and (when the
// environment names a test server) PostgreSQL:
//
//   bench_catalogues [--benchmark_filter=...]
//
// FindCatalogue200Pages: 500 find groups, each with a description, a
//   quantity, an archive row, one thumbnail and two single finds with
//   measures and details, written by the document window (target < 2 s).
// FindCatalogue5000: 5,000 find groups without pictures (target < 10 s).
// FeatureCatalogue200Pages: 300 features with every section (short
//   description, dating, location, stratigraphy, complex, phase, details,
//   description, finds, single finds, feature date, two burials), no find
//   catalogue (target < 2 s).
// FeatureCatalogue1000WithFinds: 1,000 such features, each with the find
//   catalogue of 5 find groups with 3 single finds each (target < 30 s).
// FeatureCatalogue2_1000: the second feature catalogue over 1,000 of them
//   with its default sections and the linked sources (target < 10 s).
// DetailsAndArchive10000: detail and archive lines of 10,000 single finds
//   (target < 5 s).

#include "BenchWindows.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/frmAusgabeStop.h"
#include "reports/BfnCatalogue.h"
#include "reports/CatalogueParts.h"
#include "reports/ReportContext.h"
#include "core/ErrPtnr.h"
#include "reports/DocumentRun.h"
#include "reports/frmRtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

// Excavation that owns the features and find groups written below. Each run signs in with it
// before it writes a catalogue.
constexpr qint32 kAsg = 910;
const int kPictured = BenchFixture::size(500, 20); // find groups 1..500: with everything
// This is the number of the last group, not a count of plain ones. Groups kPictured + 1 to kGroups
// are plain, so 5500 - 500 leaves the 5,000 that FindCatalogue5000 writes.
const int kGroups = BenchFixture::size(5500, 200);  // 501..5500: plain
constexpr qint32 kPhotoCategory = 91001;

// The path must end in a slash, because prepare() appends the bare file name to it.
QString archive()
{
    return BenchWindows::folder() + QStringLiteral("/archiv/");
}

// >>> i88
const int kPlainFeatures = BenchFixture::size(300, 10);  // features 1..300: no find groups
// Unlike kGroups this is a count: these features start at kPlainFeatures + 1 and end at the sum of
// the two constants.
const int kFindFeatures = BenchFixture::size(1000, 20);  // 301..1300: 5 find groups of 3 single finds each

// Opens no transaction of its own; fill() calls it inside its transaction and commits afterwards.
// It also relies on fill() having written selection 91002, which the features use as their dating.
void fillFeatures(Connection &c)
{
    // 91101 carries 91102, the ID of the next row, in AuswahlNr. The other IDs return further
    // down: 91103 in tbStrat, 91104 in tbBefAngabe, 91105 as the form of the single finds and
    // 91106 in the first burial.
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                             "Sortierung, AuswahlNr) VALUES (91101, 'Grube', 1, 1, 91102), "
                             "(91102, 'Befund', 1, 1, 0), (91103, 'schneidet', 1, 1, 0), "
                             "(91104, 'Tiefe', 1, 1, 0), (91105, 'Rand', 1, 1, 0), "
                             "(91106, 'männlich', 1, 1, 0)"));
    c.execute(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, Sort1) VALUES "
                             "(91100, 'K 1', 1)"));
    c.execute(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, Sort1) VALUES "
                             "(91100, 'Phase II', 1)"));
    c.execute(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, Sort1) VALUES "
                             "(91100, '4', 4)"));
    // Both areas carry the ID of the trench written just above and differ in FlaecheArt, 1 and 2.
    // Each feature is later assigned to both of them.
    c.execute(QStringLiteral("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, "
                             "FlaecheSchnittNr, Sort1) VALUES (91100, 'Pl 1', 1, 91100, 1), "
                             "(91101, 'P 2', 2, 91100, 2)"));
    const int features = kPlainFeatures + kFindFeatures;
    for (int f = 1; f <= features; ++f) {
        // The offset keeps feature IDs in a range of their own: f = 1 gives 91000001. The feature
        // runs add the same 91000000 to their bounds, so a change here must be made there too.
        const int id = 91000000 + f;
        // Sort1 is f as well, so ORDER BY Sort1 returns the features in the order of their IDs.
        c.execute(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, "
                                 "BfnKurzansprache, BfnDatierung, BfnJahrVon, BfnJahrBis, "
                                 "BfnErstellDatum, Sort1) VALUES (?, ?, ?, ?, 'am Hang', 91101, "
                                 "91002, 1234, 1266, '2024-05-03 00:00:00', ?)"),
                  {id, QString::number(f), kAsg,
                   QStringLiteral("dunkle Verfüllung mit Holzkohle und Keramik\r\nzweite Zeile"
                                  " der Beschreibung\r\ndritte Zeile"),
                   f});
        // Links the features into a ring, so each has exactly one relation and none points at
        // itself. With 1,300 features, f = 1 points at 91000002, and f = 1300 gives 1300 % 1300 +
        // 1 = 1, which is 91000001.
        c.execute(QStringLiteral("INSERT INTO tbStrat (StratBfnID, StratBezugBfnID, "
                                 "StratAuswahlID) VALUES (?, ?, 91103)"),
                  {id, 91000000 + (f % features) + 1});
        c.execute(QStringLiteral("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES "
                                 "(?, 91100)"),
                  {id});
        c.execute(QStringLiteral("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (?, 91100)"),
                  {id});
        c.execute(QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, XKoord, YKoord, "
                                 "Hoehe, Wert) VALUES (?, 91104, 1.5, 2.25, 0.375, 0.125)"),
                  {id});
        c.execute(QStringLiteral("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES "
                                 "(?, 91100)"),
                  {id});
        c.execute(QStringLiteral("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES "
                                 "(?, 91100), (?, 91101)"),
                  {id, id});
        // Burial A has its fields filled, burial B has them null, zero or empty. The check in
        // writeFeatureCatalogue counts two body heights per feature, so it expects the label for B
        // as well.
        c.execute(QStringLiteral("INSERT INTO tbBestattungen (BfnID, BestattName, Erhaltung, "
                                 "GeschlechtBestimmung, AlterInMonatenVon, AlterInMonatenBis, "
                                 "KHoeheVon, KHoeheBis, Bemerkungen) VALUES (?, 'A', '*gut', 91106, "
                                 "30, 48, '160', '170', '*Notiz'), (?, 'B', NULL, 0, 0, 0, '', '', "
                                 "NULL)"),
                  {id, id});
        // Up to here all features are alike. Only those above kPlainFeatures go on to get find
        // groups, which is what separates the two feature catalogue runs.
        if (f <= kPlainFeatures)
            continue;
        for (int g = 0; g < 5; ++g) {
            // Multiplying by 5 leaves room for g = 0 to 4, so no two features share a group ID.
            // Feature 301 gets 9101505 to 9101509 and feature 302 starts at 9101510. All of them
            // lie far above kGroups, so the find catalogue's ID ranges never reach these groups.
            const int group = 9100000 + f * 5 + g;
            // FndBfnNr holds the feature's ID and ties the group to it; the groups that fill()
            // writes itself leave this column out.
            c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, "
                                     "FndBfnNr, FndLage, FndMemo) VALUES (?, ?, ?, ?, ?, "
                                     "'Verfüllung', 'Scherben')"),
                      {group, kAsg, QStringLiteral("%1.%2").arg(f).arg(g + 1), g, id});
            // Three finds use three of the four IDs that group * 4 reserves, so the IDs stay
            // unique. Group 9101505 gets 36406020 to 36406022 and the next group starts at
            // 36406024. The single finds of the pictured groups have much smaller IDs, g * 2 + e.
            for (int e = 0; e < 3; ++e)
                c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, "
                                         "FndForm) VALUES (?, ?, ?, ?, 91105)"),
                          {group * 4 + e, group, QString::number(e + 1), e + 1});
        }
    }
}
// <<< i88

void fill(Connection &c)
{
    // One transaction covers the whole fill, including fillFeatures(). Without it each of the many
    // thousand single inserts would be committed on its own, which is far slower.
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {8});
    // These selection values are referred to by ID below: 91002 as dating, 91003 as the name of a
    // measure, 91004 in the archive rows and 91005 as a detail. 91001 has the same number as
    // kPhotoCategory.
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                             "Sortierung) VALUES (91001, 'Foto', 6, 1), (91002, 'römisch', 1, 1), "
                             "(91003, 'Länge', 350, 1), (91004, 'Magazin', 1, 1), "
                             "(91005, 'poliert', 20, 1)"));
    c.execute(QStringLiteral("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) "
                             "VALUES (91000, 'Keramik')"));
    // Uses the same selection 91003 that the measures of the single finds name, and adds the unit
    // cm to it.
    c.execute(QStringLiteral("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) "
                             "VALUES (91000, 91003, 'cm')"));
    // The group's ID, number and sort value are all g, so an ID range selected with ORDER BY Sort1
    // is also in order of number.
    for (int g = 1; g <= kGroups; ++g) {
        const bool full = g <= kPictured;
        // Plain groups get a null memo, pictured ones a memo of two lines. The coordinates grow
        // with g, so no two groups have the same position.
        c.execute(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, "
                                 "FndLage, FndDatierungVon, FndKoordRechts, FndKoordHoch, "
                                 "FndKoordHueNN, FndMemo) VALUES (?, ?, ?, ?, ?, 91002, ?, ?, ?, ?)"),
                  {g, kAsg, QString::number(g), g, QStringLiteral("Verfüllung der Grube"),
                   3512345.0 + g, 5400000.0 + g, 98.25,
                   full ? QVariant(QStringLiteral("Randscherbe mit Kerbreihe\r\nzweite Zeile"))
                        : QVariant()});
        // Plain groups end here: no quantity, archive row, picture or single find.
        if (!full)
            continue;
        c.execute(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                 "FndzettelKatMenge) VALUES (?, 91000, '12')"),
                  {g});
        // FndArt is 1 and FndID is the group's ID. DetailsAndArchive10000 passes the same 1 when
        // it announces and writes the archive lines, so the two must stay equal.
        c.execute(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, "
                                 "ZEB2004, StORestaurierung, StOSonst) VALUES (?, 1, 'R 3', ?, "
                                 "91004, 91004, 91004)"),
                  {g, QStringLiteral("K %1").arg(g)});
        // The source stores the picture's own name, F1.jpg for group 1, while prepare() writes
        // only the thumbnail, F1T.jpg. Both names are built from g, so the two places have to
        // change together.
        c.execute(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, "
                                 "Pfad, Name, Sort1, PrintIt) VALUES (?, ?, ?, 'C:', '\\fotos\\', ?, "
                                 "?, 1)"),
                  {g, QStringLiteral("F%1.jpg").arg(g), kPhotoCategory,
                   QStringLiteral("F%1.jpg").arg(g), g});
        // Source g was numbered after its group, so the link has g on both sides. Each pictured
        // group thus has exactly one picture, which the catalogue's check relies on.
        c.execute(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                 "QuellenBezugKategorie) VALUES (?, ?, ?, 392)"),
                  {g, g, g});
        for (int e = 0; e < 2; ++e) {
            // Gives each group two neighbouring IDs: group 1 has finds 2 and 3, group 2 has 4 and
            // 5. DetailsAndArchive10000 works out its finds with the same formula.
            const int id = g * 2 + e;
            c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, "
                                     "FndDatierung) VALUES (?, ?, ?, ?, 91002)"),
                      {id, g, QString::number(e + 1), e + 1});
            c.execute(QStringLiteral("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, "
                                     "FndMasseWert) VALUES (91003, ?, 4.5)"),
                      {id});
            // The main selection and the detail are both 91005, so heading and value read the
            // same. That is why the detail check searches for "poliert" on both sides of the tab.
            c.execute(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                     "FndDetailAuswahlHauptID, FndDetailAuswahlID) VALUES "
                                     "(?, 91005, 91005)"),
                      {id});
        }
    }
    // Comes after the selections above, since the features use 91002 from them, and before the
    // commit, so that their rows belong to the same transaction.
    fillFeatures(c); // i88
    tx.commit();
}

// The thumbnails of the 500 pictured groups, 200 pixels on the long side.
void prepare()
{
    frmAusgabeStop::install();
    QDir().mkpath(archive());
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Qt::darkYellow);
    // The picture is encoded once in memory and the same bytes go into each file, so the loop
    // below only writes.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    for (int g = 1; g <= kPictured; ++g) {
        QFile f(archive() + QStringLiteral("F%1T.jpg").arg(g));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // Points the picture archive at the folder just filled. It is shared program state, not
    // something handed to the single catalogue.
    Module1::quellenarchivPath = archive();
}

// Body of both find catalogue runs. It writes groups from to to, both included, into a new
// document window per iteration and then counts labels in the text. An empty categories string
// means a run without pictures and skips the thumbnail check.
void writeCatalogue(benchmark::State &state, const BenchDb *db, int from, int to,
                    const QString &categories)
{
    // Choosing the database and signing in happen before the loop and are not timed.
    BenchDatabases::use(*db);
    BenchWindows::signIn(kAsg);
    Module1::setAsgZeit(1);
    for (auto _ : state) {
        // Window, query, writing and the text check all lie inside the loop, so the measured time
        // includes each of them.
        frmRtf w;
        // Names between #[ and ]# may contain spaces, as "Datierung von" does. The constant 1 for
        // AsgZeit agrees with the value given to setAsgZeit() above.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, 1 AS #[AsgZeit]#, FndNr AS "
                           "#[Fundnummer]#, FndLage AS #[Lage]#, FndDatierungVon AS "
                           "#[Datierung von]#, FndKoordRechts, FndKoordHoch, FndKoordHueNN, "
                           "FndKoordX, FndKoordY, FndKoordZ FROM tbFundGrp WHERE FndGrpID "
                           "BETWEEN ? AND ? ORDER BY Sort1"),
            {from, to});
        FndAusgabeOptions o;
        o.QKatList = categories;
        w.fndAusgabeRTF(rs, o);
        const QString text = w.sink().plainText();
        // Both bounds belong to the range, hence the + 1: groups 1 to 500 must give 500 labels.
        if (text.count(QStringLiteral("Fundnummer: ")) != to - from + 1)
            state.SkipWithError("the catalogue did not write every find group");
        if (!categories.isEmpty() && text.count(QStringLiteral("Bild(er):")) != to - from + 1)
            state.SkipWithError("a thumbnail is missing");
    }
}

// Covers the pictured groups only and passes the category their sources were stored with; with
// another category the thumbnail check would fail.
void FindCatalogue200Pages(benchmark::State &state, const BenchDb *db)
{
    writeCatalogue(state, db, 1, kPictured, QString::number(kPhotoCategory));
}

// Starts right after the last pictured group and names no picture category.
void FindCatalogue5000(benchmark::State &state, const BenchDb *db)
{
    writeCatalogue(state, db, kPictured + 1, kGroups, QString());
}

// >>> i88
void writeFeatureCatalogue(benchmark::State &state, const BenchDb *db, int from, int to,
                           bool withFinds)
{
    // Shared by both feature catalogue runs; from and to are feature numbers without the ID
    // offset, and both are included.
    BenchDatabases::use(*db);
    BenchWindows::signIn(kAsg);
    Module1::setAsgZeit(1);
    for (auto _ : state) {
        frmRtf w;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[asgnr]#, BfnNr AS "
                           "#[Befundnummer]#, BfnLage AS #[Notiz]# FROM tbBefund WHERE BfnID "
                           "BETWEEN ? AND ? ORDER BY Sort1"),
            {91000000 + from, 91000000 + to});
        BfnAusgabeOptions o;
        // The section list is text in which each name ends with a semicolon. It is built from the
        // open recordset, so the query must come first. Burials are added by hand, and the body
        // height check below depends on them.
        o.mArgList = BfnCatalogue::fullSectionList(rs) + QStringLiteral("Bestattung;");
        o.mAngaben = true;
        // Find groups and their single finds are switched together, so a run has either both or
        // neither.
        o.mitFunden = withFinds;
        o.Einzelfunde = withFinds;
        w.bfnAusgabeRTF(rs, o);
        const QString text = w.sink().plainText();
        if (text.count(QStringLiteral("Befundnummer: ")) != to - from + 1)
            state.SkipWithError("the catalogue did not write every feature");
        // Two burials per feature: 300 features must give 600 labels.
        if (text.count(QStringLiteral("Körperhöhe:")) != 2 * (to - from + 1))
            state.SkipWithError("a burial is missing");
        // Five groups per feature: 1,000 features must give 5,000 labels. The single finds inside
        // the groups are not counted.
        if (withFinds && text.count(QStringLiteral("Fundnummer: ")) != 5 * (to - from + 1))
            state.SkipWithError("a find group is missing");
    }
}

// Features 1 to kPlainFeatures, which have no find groups in the database either.
void FeatureCatalogue200Pages(benchmark::State &state, const BenchDb *db)
{
    writeFeatureCatalogue(state, db, 1, kPlainFeatures, false);
}

// Features 301 to 1300 at full size, the ones with find groups.
void FeatureCatalogue1000WithFinds(benchmark::State &state, const BenchDb *db)
{
    writeFeatureCatalogue(state, db, kPlainFeatures + 1, kPlainFeatures + kFindFeatures, true);
}
// <<< i88

// >>> i95
// The second feature catalogue over 1,000 features with the default
// sections (ten sections and the linked sources: about 12 queries each).
void FeatureCatalogue2_1000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(kAsg);
    // The range starts at feature 1 and mixes plain features with those that have finds. Neither
    // size goes past the rows written: 1,000 is below the 1,300 of a full fill, and the other
    // value is the total itself.
    const int features = BenchFixture::size(1000, kPlainFeatures + kFindFeatures);
    for (auto _ : state) {
        frmRtf w;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS "
                           "#[Befundnummer]#, BfnLage AS #[Lage]# FROM tbBefund WHERE BfnID "
                           "BETWEEN ? AND ? ORDER BY Sort1"),
            {91000001, 91000000 + features});
        QString list;
        w.bfnAusgabeRTFIlvana(rs, false, false, QString(), list, QStringLiteral("-1"), false,
                              false, false, QString(), true);
        const QString text = w.sink().plainText();
        if (text.count(QStringLiteral("Befundnummer: ")) != features)
            state.SkipWithError("the catalogue did not write every feature");
        // Each feature is assigned to exactly one trench, so one such label per feature is
        // expected.
        if (text.count(QStringLiteral("Lokalisierung: ")) != features)
            state.SkipWithError("a trench section is missing");
    }
}

// The detail and archive lines of 10,000 single finds (the 1,000 finds with
// details and the archive rows of their groups, ten times over) in one
// document.
void DetailsAndArchive10000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(kAsg);
    // As a catalogue writes them: inside a report run, with the records
    // announced in the order they are written.
    QList<qint32> finds;
    QList<qint32> groups;
    for (int n = 0; n < 10000; ++n) {
        // Runs through the pictured groups again and again, as only they have details and archive
        // rows: n = 0 gives group 1, n = 499 group 500, n = 500 group 1 again.
        const int group = n % kPictured + 1;
        groups << group;
        // The find changes with each full round through the groups. At n = 0 group 1 gives find 2,
        // at n = 500 find 3, at n = 1000 find 2 again. With 500 groups, 20 rounds use each of the
        // 1,000 finds ten times.
        finds << group * 2 + (n / kPictured) % 2;
    }
    for (auto _ : state) {
        frmRtf w;
        {
            // The inner block ends the run and its helpers before the text is read below.
            ErrPtnr::Scope scope(QStringLiteral("bench_catalogues"),
                                 QStringLiteral("DetailsAndArchive10000"));
            const std::unique_ptr<DocumentRun> run = DocumentRun::start(scope, w);
            // start() can return null, and then nothing may be written, so the benchmark stops
            // here.
            if (!run) {
                state.SkipWithError("the catalogue's run did not start");
                break;
            }
            CatalogueReads reads;
            reads.expectDetails(finds);
            reads.expectArchive(1, groups);
            // Declared after reads and therefore destroyed before it, so the object it was given
            // outlives it. Swapping the two declarations would break that order.
            CatalogueReads::Scope readsScope(w.reportContext(), reads);
            // Must walk the two lists in the same order in which they were announced above.
            for (int n = 0; n < 10000; ++n) {
                w.FundDetailAusgabeRTF(finds.at(n), true, true, true, true);
                w.schreibeArchivRTF(groups.at(n), 1, false);
            }
        }
        const QString text = w.sink().plainText();
        // Each find has one detail and each group one archive row, so each kind of line must
        // appear once per step, 10,000 times.
        if (text.count(QStringLiteral("poliert:\tpoliert")) != 10000)
            state.SkipWithError("a detail line is missing");
        if (text.count(QStringLiteral("Regalplatz: \t")) != 10000)
            state.SkipWithError("an archive line is missing");
    }
}
// <<< i95

void registerRows(const QString &kind, const BenchDb *db)
{
    // The names given here must match those in setTargets() in main(), where each target is listed
    // by name.
    BenchDatabases::addRow(kind, "FeatureCatalogue200Pages", FeatureCatalogue200Pages, db);
    BenchDatabases::addRow(kind, "FeatureCatalogue1000WithFinds", FeatureCatalogue1000WithFinds,
                           db);
    BenchDatabases::addRow(kind, "FindCatalogue200Pages", FindCatalogue200Pages, db);
    BenchDatabases::addRow(kind, "FindCatalogue5000", FindCatalogue5000, db);
    BenchDatabases::addRow(kind, "FeatureCatalogue2_1000", FeatureCatalogue2_1000, db); // i95
    BenchDatabases::addRow(kind, "DetailsAndArchive10000", DetailsAndArchive10000, db); // i95
}

} // namespace

int main(int argc, char **argv)
{
    // Limits in seconds. The names carry no database kind, so there is one figure per benchmark
    // and not one per database.
    BenchDatabases::setTargets({{"FindCatalogue200Pages", 2.0},
                                {"FindCatalogue5000", 10.0},
                                {"FeatureCatalogue200Pages", 2.0},
                                {"FeatureCatalogue1000WithFinds", 30.0},
                                {"FeatureCatalogue2_1000", 10.0},    // i95
                                {"DetailsAndArchive10000", 5.0}});   // i95
    // The list names the tables that are filled in loops; the small tables with a few fixed rows,
    // such as tbAuswahl, are not in it.
    return BenchWindows::runOnBoth(
        "bench_catalogues", argc, argv, fill,
        QStringLiteral("tbFundGrp, tbFndZettelMengen, tbArchiv, tbQuelle, tbQuellenBezug, tbEFund, "
                       "tbFndMasse, tbFundDetails, tbBefund, tbStrat, tbBfnKomplexzuordnung, "
                       "tbBfnBauBezug, tbBefAngabe, tbSchnittZuordnung, tbFlaechenZuordnung, "
                       "tbBestattungen"),
        registerRows, prepare);
}
