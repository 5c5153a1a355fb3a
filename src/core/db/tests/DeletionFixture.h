/*
 * Builds the data for tests that delete excavations and checks what is left afterwards. SetUp
 * points global state (archive path, staff table flag, user, stop flag, progress window, password
 * check) at test values, and TearDown puts it back or clears it. In between, a test seeds rows
 * through seedExcavation or seedPhase, which run the SQL that seedStatements builds for one phase,
 * and compares dumps of the tables with expectDump. During a deletion FakeProgress counts repaints
 * and can set the global stop flag at a chosen one, which stepsThrough helps to work out. Ids are
 * computed from the excavation number, so seeding the same phase again gives the same rows.
 */
#pragma once

// Excavations with a row in every table the deletion of an excavation
// touches, a stand-in progress window that can press its stop button, and
// per-table dumps of the whole database to compare before and after.
#include "testsupport/ProgressStandIn.h"
#include "testsupport/TestDb.h"

#include "core/Cp1252.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_rights.h"
#include "core/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

namespace deletiontest {

// Progress steps of the eleven cascades without source files, in order.
inline const QList<int> &cascadeSteps()
{
    // Entry k-1 belongs to cascade k, the same numbering as phases 1 to 11 in seedStatements. The
    // steps add up to 33. When a cascade gains or loses a step its entry has to follow, or the
    // stop positions computed from the list shift for the cascades after it.
    static const QList<int> steps = {7, 3, 3, 6, 2, 2, 2, 1, 4, 1, 2};
    return steps;
}

// Steps taken up to and including the k-th cascade.
inline int stepsThrough(int k)
{
    // k runs from 0 to 11: stepsThrough(0) is 0, stepsThrough(3) is 7 + 3 + 3 = 13, and a larger k
    // would read past the end of the list.
    int n = 0;
    for (int i = 0; i < k; ++i)
        n += cascadeSteps().at(i);
    return n;
}

// The progress window as the cascades see it. Its stop button is "pressed"
// during the chosen step of the chosen showing (sets the stop flag, as the
// real button does).
class FakeProgress : public ProgressWindow
{
public:
    void showAsgDelete(int maximum) override
    {
        ++shows;
        // Keeps the maximum the window was opened with. A later setMaximum changes m_max only, so
        // this value and the entry in maximaAtClose can differ.
        shownMaximum = maximum;
        m_max = maximum;
        m_value = 0;
        // A new counter for each showing, so step numbers start again at 1 every time the window
        // is shown.
        stepsPerShow.append(0);
    }
    int maximum() const override { return m_max; }
    void setMaximum(int maximum) override { m_max = maximum; }
    int value() const override { return m_value; }
    // The bar value is taken as given, without limiting it to the maximum, so a test sees a value
    // that runs past the end.
    void setBarValue(int value) override { m_value = value; }
    // The output form of the window; the cascades never use it.
    void showAusgabe() override {}
    void setMax(int) override {}
    int setValue(int) override { return 0; }
    void setLabelText(const QString &) override {}
    void repaintNow() override
    {
        // A repaint before the first showAsgDelete still needs a counter, because last() must not
        // be called on an empty list. Such a repaint counts as showing 1, although shows is still
        // 0.
        if (stepsPerShow.isEmpty())
            stepsPerShow.append(0);
        const int step = ++stepsPerShow.last();
        // Steps count from 1, so the default stopStep of -1 never matches. The test for equality
        // sets the flag at one repaint only. With stopShow 1, a stopStep of stepsThrough(3) = 13
        // presses the button in the last step of the third cascade, and 14 in the first step of
        // the fourth.
        if (stepsPerShow.size() == stopShow && step == stopStep)
            Navigation::setStopAusgabe(true);
    }

    ProgressWindowService service()
    {
        // The service keeps pointers to this object and its loaded flag, so the object has to
        // outlive the installation. TearDown therefore uninstalls the service while the fixture
        // still exists.
        return standInProgressService(this, &loaded, [this] {
            ++unloads;
            // Value and maximum are recorded at unload because the next showAsgDelete overwrites
            // both. The entry at index i in each list belongs to the (i+1)-th unload.
            valuesAtClose.append(m_value);
            maximaAtClose.append(m_max);
        });
    }

    bool loaded = false;
    int shows = 0;
    int unloads = 0;
    int shownMaximum = 0;
    QList<int> stepsPerShow;
    QList<int> valuesAtClose;
    QList<int> maximaAtClose;
    int stopShow = 1;  // 1-based showing in which the stop is pressed
    int stopStep = -1; // step of that showing; -1 = never

private:
    int m_max = 0;
    int m_value = 0;
};

using Dump = QMap<QString, QStringList>;

class DeletionFixture : public FullSchemaDbTest
{
protected:
    static constexpr int UserID = 7;
    // Follows the eleven cascades as the last phase; seedExcavation uses it as its upper bound, so
    // a further phase has to move it.
    static constexpr int ShapesPhase = 12;

    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        // The old values have to be read before the lines below overwrite them, since TearDown
        // restores the globals from these two members.
        m_oldArchive = Module1::quellenarchivPath;
        m_oldMaN = Module1::hasMAZuordnungN();
        // Selects the dated staff table tbMitarbeiterZuordnungN. staffRow gets this flag in phase
        // 10 and its opposite in seedStayRows, so a test that changes it must do so before
        // seeding.
        Module1::setHasMAZuordnungN(true);
        QDir().mkpath(dataPath(u("archiv")));
        QDir().mkpath(dataPath(u("quellen")));
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        // The 7 is UserID written out in the SQL text, here and in grant(); the three have to
        // change together.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (7, 'Verwalter', 0)"));
        Navigation::setAktUserID(UserID);
        // The flag is global and FakeProgress can set it, so a stop left over from elsewhere would
        // end a deletion before its time.
        Navigation::setStopAusgabe(false);
        Navigation::installProgressWindow(progress.service());
        // Compares the typed text directly with the stored one, so the text given to
        // addMasterPassword is exactly what a test has to type.
        Module1::setPasswordVerifier([](const QString &typed, const QString &userPwd,
                                        const QString &) { return typed == userPwd; });
    }

    void TearDown() override
    {
        // Comes first so that nothing global still points at progress when the fixture is
        // destroyed.
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        Navigation::setAktUserID(0);
        Module1::setPasswordVerifier({});
        Module1::quellenarchivPath = m_oldArchive;
        Module1::setHasMAZuordnungN(m_oldMaN);
        // Each trashed file has a companion entry in the info folder beside it, and both have to
        // go. Only names passed to inTrash are known here; a name that never reached the trash is
        // simply not found.
        for (const QString &f : m_trashed) {
            QFile::remove(trashFolder() + f);
            QFile::remove(trashFolder() + u("../info/") + f + u(".trashinfo"));
        }
        FullSchemaDbTest::TearDown();
    }

    void grant(int right)
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (7, %1, 1)")
                    .arg(right));
    }

    void addMasterPassword(const QString &pwd)
    {
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserPwd, UserRights) "
                  "VALUES (-1, 'Master', '%1', -1)")
                    .arg(pwd));
    }

    // The rows of one excavation that the given cascade (1-11) or the shape
    // deletion (12) removes. With a partner, rows that tie this excavation's
    // records to the partner's and go with this excavation.
    QStringList seedStatements(int asg, int fs, int phase, int partner = 0) const
    {
        // Bases for the record ids: with asg 1 and partner 2, b is 100 and p is 200. A partner of
        // 0 means none, and the rows that tie the two together are left out.
        const int b = asg * 100;
        const int p = partner * 100;
        auto n = [](int v) { return QString::number(v); };
        QStringList s;
        switch (phase) {
        case 1:
            // The two finds reach the excavation only through their group b + 1, whose own row
            // comes with phase 2. A deletion that removed the groups first could no longer find
            // them this way.
            s << u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (%1, 'E1', %2)")
                     .arg(n(b + 2), n(b + 1))
              << u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (%1, 'E2', %2)")
                     .arg(n(b + 3), n(b + 1))
              << u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (%1, 2, 'K-E')")
                     .arg(n(b + 2))
              << u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (%1, %2)")
                     .arg(n(b + 2), n(b + 3))
              << u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) "
                   "VALUES (1, %1, 1.5)")
                     .arg(n(b + 2))
              << u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                   "FndDetailAuswahlID) VALUES (%1, 10, 11)")
                     .arg(n(b + 2))
              << u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                   "FndDetailAuswahlID) VALUES (%1, 10, 12)")
                     .arg(n(b + 3));
            // Here the partner's find stands on the first side of the link: for asg 1 and partner
            // 2 the row is (202, 103). It goes all the same, so links between finds have to be
            // removed from either side.
            if (partner)
                s << u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (%1, %2)")
                         .arg(n(p + 2), n(b + 3));
            break;
        case 2:
            // tbArchiv holds rows for groups and for single finds, told apart by FndArt: 1 here, 2
            // in phase 1. Deleting by FndID alone could hit a row of the other kind with the same
            // number.
            s << u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (%1, 'G%2', %2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (%1, 1, 'K-G')")
                     .arg(n(b + 1))
              << u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
                   "VALUES (%1, 1, 'drei')")
                     .arg(n(b + 1));
            break;
        case 3:
            // The arg call with several texts fills all places in one pass, so a percent sign in
            // the data path is not taken for a further place. Only the row is made: for asg 1 it
            // names q1.jpg in quellen/, and a test that needs the file itself has to create it.
            s << u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Pfad, Name, IsFndSt) VALUES "
                   "(%1, 'Q', %2, '%3', 'q%2.jpg', 0)")
                     .arg(n(b + 1), n(asg), dataPath(u("quellen/")))
              << u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                   "QuellenBezugKategorie) VALUES (%1, %1, %1, 391)")
                     .arg(n(b + 1));
            // The source belongs to this excavation and the record it refers to belongs to the
            // partner: for asg 1 and partner 2 the row is (102, 101, 201, 391). It goes with its
            // source; seedStayRows makes the opposite direction, which stays.
            if (partner)
                s << u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                       "QuellenBezugKategorie) VALUES (%1, %2, %3, 391)")
                         .arg(n(b + 2), n(b + 1), n(p + 1));
            break;
        case 4:
            // Of these rows only the two in tbBefund carry the excavation number; the others hang
            // on b + 1 or b + 2. Both records have dependants, so a deletion that handled just the
            // first would leave the tbBestattungen row behind.
            s << u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (%1, 'B1', %2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (%1, 'B2', %2)")
                     .arg(n(b + 2), n(asg))
              << u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                   "VALUES (%1, %1, %2, 1)")
                     .arg(n(b + 1), n(b + 2))
              << u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                   "BfnQuadrantBfnID) VALUES (%1, 'NO', %1)")
                     .arg(n(b + 1))
              << u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, "
                   "BfnFlaecheBfnID) VALUES (%1, 'Pl1', %1)")
                     .arg(n(b + 1))
              << u("INSERT INTO tbBestattungen (BestattungID, BfnID, BestattName) VALUES (%1, %2, "
                   "'Grab')")
                     .arg(n(b + 1), n(b + 2))
              << u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, Wert) VALUES (%1, %1, 2.5)")
                     .arg(n(b + 1));
            // StratBfnID decides who owns the row: it is this excavation's record here, so the row
            // goes. With the two sides exchanged, as in seedStayRows, it stays.
            if (partner)
                s << u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                       "VALUES (%1, %2, %3, 2)")
                         .arg(n(b + 2), n(b + 1), n(p + 1));
            break;
        case 5:
            s << u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg) VALUES "
                   "(%1, 'K', %2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (%1, %1)")
                     .arg(n(b + 1));
            break;
        case 6:
            s << u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg) VALUES (%1, "
                   "'Ph', %2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (%1, %2)")
                     .arg(n(b + 2), n(b + 1));
            break;
        case 7:
            s << u("INSERT INTO tbTagebuch (TagebuchID, TagebuchDatum, TagebuchAsg) VALUES (%1, "
                   "'2020-05-04 00:00:00', %2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (%1, 3)")
                     .arg(n(b + 1));
            break;
        case 8:
            s << u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchAsg) VALUES (%1, "
                   "'F', %2)")
                     .arg(n(b + 1), n(asg));
            break;
        case 9:
            // tbFlaeche has no excavation number in this row and is reached through
            // FlaecheSchnittNr. Its assignment in turn is reached through FlaecheID, so the rows
            // form a chain that has to be followed before tbSchnitt is emptied.
            s << u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (%1, 'S', "
                   "%2)")
                     .arg(n(b + 1), n(asg))
              << u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (%1, %1)")
                     .arg(n(b + 1))
              << u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr) VALUES (%1, "
                   "'P', %1)")
                     .arg(n(b + 1))
              << u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (%1, %2)")
                     .arg(n(b + 2), n(b + 1));
            break;
        case 10:
            s << staffRow(asg, Module1::hasMAZuordnungN());
            break;
        case 11:
            s << u("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID, EPSG) VALUES (%1, 'Grabung %1', "
                   "%2, 0)")
                     .arg(n(asg), n(fs))
              << u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES (%1, "
                   "'Zeile', %2)")
                     .arg(n(b + 1), n(asg));
            break;
        case ShapesPhase:
            // ShapeFndStID receives the excavation number, not fs. The two shapes differ in
            // ShapeArt, which is shape - b: for asg 1, shape 101 gets 1 and shape 102 gets 2. Each
            // has two points, so a deletion has several coordinate rows to remove per shape.
            for (int shape : {b + 1, b + 2})
                s << u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, ShapeBezID, "
                       "ShapeTyp, ShapeArt, ShapeColor) "
                       "VALUES (%1, %2, 'Umriss', 1, 5, %3, 0)")
                         .arg(n(shape), n(asg), n(shape - b))
                  << u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                       "ShapeKoordY, ShapeKoordZ) VALUES (%1, 1, 0, 0, 0)")
                         .arg(n(shape))
                  << u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                       "ShapeKoordY, ShapeKoordZ) VALUES (%1, 2, 3, 4, 0)")
                         .arg(n(shape));
            break;
        default:
            break;
        }
        return s;
    }

    QString staffRow(int asg, bool dated) const
    {
        return dated
                   ? u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate) "
                       "VALUES (3, %1, '2020-01-01 00:00:00', '2020-12-31 00:00:00')")
                         .arg(asg)
                   : u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (3, %1)").arg(asg);
    }

    // Seeding runs in a transaction: row by row the file database would
    // wait for the disk after each statement.
    void seedPhase(int asg, int fs, int phase, int partner = 0)
    {
        Transaction tx(conn());
        for (const QString &sql : seedStatements(asg, fs, phase, partner))
            execRaw(sql);
        tx.commit();
    }

    void seedExcavation(int asg, int fs, int partner = 0)
    {
        // seedPhase opens its own Transaction inside this one, so the helper depends on
        // transactions that can be nested on one connection.
        Transaction tx(conn());
        for (int phase = 1; phase <= ShapesPhase; ++phase)
            seedPhase(asg, fs, phase, partner);
        tx.commit();
    }

    // Rows that mention excavation asg but stay when it is deleted: links
    // from the partner's records to asg's, the link of a trench to a complex,
    // the staff row of the table not in use.
    void seedStayRows(int asg, int partner)
    {
        const int b = asg * 100;
        const int p = partner * 100;
        // Ids at p + 3 keep clear of p + 1 and p + 2, which seedStatements uses when the partner
        // is seeded too. For asg 1 and partner 2 the row is (203, 201, 101, 3).
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (%1, %2, %3, 3)")
                    .arg(p + 3)
                    .arg(p + 1)
                    .arg(b + 1));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (%1, %2, %3, 392)")
                    .arg(p + 3)
                    .arg(p + 1)
                    .arg(b + 1));
        execRaw(
            u("INSERT INTO tbSchnittKomplexZO (SchnittID, KomplexID) VALUES (%1, %1)").arg(b + 1));
        // The negated flag picks the table phase 10 did not use: with the flag true, as SetUp
        // leaves it, this row goes into tbMitarbeiterZuordnung.
        execRaw(staffRow(asg, !Module1::hasMAZuordnungN()));
    }

    // A find spot with coordinates and a source of its own (ownRows), and
    // a link of that source (link), which stays when the find spot goes.
    void seedFindSpot(int fs, bool ownRows = true, bool link = true)
    {
        if (ownRows) {
            execRaw(
                u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (%1, 'FSt %1')").arg(fs));
            execRaw(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordX) "
                      "VALUES (%1, %2, 7.5)")
                        .arg(fs * 10 + 1)
                        .arg(fs));
            // Find spot sources start at 9000 to stay apart from the excavations' sources at asg *
            // 100 + 1. This holds for excavation numbers below 90: number 90 would also give 9001,
            // the id for find spot 1.
            execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, IsFndSt, FndStID) "
                      "VALUES (%1, 'FQ', 'fst.jpg', 1, %2)")
                        .arg(9000 + fs)
                        .arg(fs));
        }
        if (link)
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                      "QuellenBezugKategorie) VALUES (%1, %1, %2, 397)")
                        .arg(9000 + fs)
                        .arg(fs));
    }

    static QStringList dumpTables()
    {
        // dump, expectDump and clearAll all work from this list, so a table missing here is
        // neither compared nor emptied. tbProtokoll is included, which makes audit rows written
        // between two dumps show up as a difference.
        return {u("tbAusgrab"),
                u("tbAusgrabZusatz"),
                u("tbFundGrp"),
                u("tbFndZettelMengen"),
                u("tbArchiv"),
                u("tbEFund"),
                u("tbFndZuordnung"),
                u("tbFndMasse"),
                u("tbFundDetails"),
                u("tbFundRestDetails"),
                u("tbQuelle"),
                u("tbQuellenBezug"),
                u("tbBefund"),
                u("tbStrat"),
                u("tbQuadrant"),
                u("tbBfnFlaeche"),
                u("tbBestattungen"),
                u("tbBefAngabe"),
                u("tbBfnKomplex"),
                u("tbBfnKomplexzuordnung"),
                u("tbBauphase"),
                u("tbBfnBauBezug"),
                u("tbTagebuch"),
                u("tbTagebuchMAZuordnung"),
                u("tbFotobuch"),
                u("tbSchnitt"),
                u("tbSchnittZuordnung"),
                u("tbFlaeche"),
                u("tbFlaechenZuordnung"),
                u("tbMitarbeiterZuordnungN"),
                u("tbMitarbeiterZuordnung"),
                u("tbShapes"),
                u("tbShapeKoordinaten"),
                u("tbSchnittKomplexZO"),
                u("tbFndStKoord"),
                u("tbFundstellen"),
                u("tbProtokoll")};
    }

    // Every row of every table above, each row as its values joined, sorted.
    Dump dump()
    {
        Dump d;
        for (const QString &t : dumpTables()) {
            QStringList rows;
            Recordset rs = conn().query(u("SELECT * FROM ") + t);
            for (; !rs.isEOF(); rs.moveNext()) {
                QStringList values;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const FieldValue v = rs.field(i);
                    // Null gets a text of its own, so a field changed from Null to an empty text
                    // counts as a difference.
                    values << (v.isNull() ? u("<null>") : v.toString());
                }
                rows << values.join(QLatin1Char('|'));
            }
            // The query has no ORDER BY and a database may return rows in any order; sorting makes
            // two dumps comparable.
            rows.sort();
            d.insert(t, rows);
        }
        return d;
    }

    void expectDump(const Dump &want, const Dump &got)
    {
        // Goes through the list of tables rather than the keys of a dump, so a table missing from
        // one side counts as having no rows. EXPECT lets the loop go on after a difference, and
        // the trace names the table in each failure.
        for (const QString &t : dumpTables()) {
            SCOPED_TRACE(t.toStdString());
            EXPECT_EQ(got.value(t).join(u("\n")).toStdString(),
                      want.value(t).join(u("\n")).toStdString());
        }
    }

    int rowCount(const QString &sqlCount) { return scalarRaw(sqlCount).toInt(); }

    void clearAll()
    {
        Transaction tx(conn());
        // tbUser and tbUserRights are not in the list, so the signed-in user and any rights
        // granted survive and a test can seed again at once.
        for (const QString &t : dumpTables())
            execRaw(u("DELETE FROM ") + t);
        tx.commit();
    }

    // A file with a name no other run uses (trashed files are found by it).
    QString uniqueName(const QString &suffix)
    {
        // Id128 gives 32 hex digits without braces or dashes, of which the first 12 are kept; with
        // the suffix ".jpg" the name has 16 characters.
        return QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix;
    }
    static QString trashFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               u("/Trash/files/");
    }
    // True when the file was moved to the trash (it is removed from there
    // when the test ends).
    bool inTrash(const QString &name)
    {
        // Noted before the check, so TearDown cleans up whatever the answer is.
        m_trashed << name;
        return QFile::exists(trashFolder() + name);
    }
    void touch(const QString &path)
    {
        QFile f(path);
        // ASSERT leaves only this function, so the calling test runs on, already marked as failed.
        // Opening does not create folders; SetUp has made archiv and quellen.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
    }
    QString programLog() { return Cp1252::decode(readBytes(dataPath(u("Sedimo.log")))); }

    // Counters and lists start fresh in each test because GoogleTest builds a new fixture object
    // for every one.
    FakeProgress progress;

private:
    QString m_oldArchive;
    bool m_oldMaN = false;
    QStringList m_trashed;
};

} // namespace deletiontest
