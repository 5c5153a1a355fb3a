/*
 * Fills a test database with linked excavation records and reads features back through the main
 * window's own SQL. The seeding takes a callable that runs one SQL text, so it is not tied to the
 * fixture, which passes in its own exec. The query helper widens the statement from one excavation
 * to both before running it. The fixture seeds once the base class has set up, and on the way out
 * restores the shared CAD flag and the progress window before the base class tears down.
 */
#pragma once

#include "reports/tests/CatalogueDbTest.h"

#include "core/Module1_schema_flags.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/frmAusgabeStop.h"
#include "shell/frmMain.h"

#include <QCoreApplication>

// The feature catalogue's scenario: two excavations (trenches and
// quadrants); feature 12 with a short description under a parent entry,
// dating, a two-line description, complex, phase, stratigraphy (one
// relation to a feature numbered 0), details, a trench with a profile and
// an area, a drawing, two burials (one with figure references), two find
// groups and a single find; feature 13 bare but for a one-letter note;
// feature 5 of the second excavation with a quadrant.
template <typename Exec>
void seedFeatureCatalogue(const Exec &exec)
{
    // Ids are written out in all these inserts because later rows refer to them.
    exec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Nordhang', 1), "
           "(2, 'Südhang', 0)"));
    // The short description 9810 lies under the entry 9811.
    exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung, "
           "AuswahlNr) VALUES "
           "(9801, 'mittelalter', 1, 0, 0), (9811, 'Befund', 1, 0, 0), "
           "(9810, 'grube', 1, 0, 9811), (9812, 'pfostenloch', 1, 0, 0), "
           "(9820, 'liegt über', 1, 0, 0), (9821, 'schneidet', 1, 0, 0), "
           "(9830, 'Tiefe', 1, 1, 0), (9831, 'Breite', 1, 2, 0), "
           "(9840, 'Randscherbe', 1, 0, 0), (9850, 'männlich', 1, 0, 0), "
           "(9851, 'adult', 1, 0, 0)"));
    // BfnID and BfnNr differ on purpose to the reader's eye: id 10 is feature '12', while id 12 is
    // feature '0'. The linking tables below use the id, so a 10 there means feature '12'.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, BfnKurzansprache, "
           "BfnDatierung, BfnJahrVon, BfnJahrBis, BfnErstellDatum, Sort1) VALUES "
           "(10, '12', 1, 'dunkle Verfüllung\r\nmit Holzkohle', 'am Hang', 9810, 9801, 1234, "
           "1266, '2024-05-03 00:00:00', 12), "
           "(11, '13', 1, NULL, 'a', 0, 0, NULL, NULL, NULL, 13), "
           "(12, '0', 1, NULL, NULL, 0, 0, NULL, NULL, NULL, 0), "
           "(13, '14', 1, NULL, NULL, 0, 0, NULL, NULL, NULL, 14), "
           "(20, '5', 2, NULL, '0', 9812, 0, 1250, 1350, NULL, 5)"));
    // All three relations start at feature '12'. They are stored with targets '0', '14' and '13',
    // so insertion order differs from the order of the numbers.
    exec(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) VALUES "
           "(1, 10, 12, 9820), (2, 10, 13, 9821), (3, 10, 11, 9821)"));
    exec(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, Sort1) VALUES (1, 'K1', 1)"));
    exec(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (10, 1)"));
    exec(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, Sort1) VALUES (1, 'Phase II', 1)"));
    exec(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (10, 1)"));
    // The rows set NULL against zero: a value without coordinates, a row of zeros, and one with X
    // and height but neither Y nor value. The fractions 0.125, 0.375 and 1.5 are exact in binary,
    // so no rounding creeps in.
    exec(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, XKoord, YKoord, Hoehe, "
           "Wert) VALUES (1, 10, 9830, NULL, NULL, 0, 0.125), (2, 10, 9831, 0, 0, 0, 0), "
           "(3, 10, 9831, 1.5, NULL, 0.375, NULL)"));
    exec(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, Sort1) VALUES (3, '2', 2)"));
    exec(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, Sort1) "
           "VALUES (4, 'P1', 2, 3, 1), (5, 'Pl 3', 1, 3, 3)"));
    exec(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (10, 3)"));
    exec(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (10, 4), (10, 5)"));
    exec(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, BfnQuadrantBfnID) "
           "VALUES (7, 'NO', 20)"));
    // Both rows name feature id 20 and its quadrant 7; they differ in BfnFlaecheArt.
    exec(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, BfnFlaecheBfnID, "
           "BfnFlaecheQuadID, BfnFlaecheArt) VALUES (8, 'Fl. A', 20, 7, 1), "
           "(9, 'S-Profil', 20, 7, 2)"));
    exec(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName) VALUES (1, 10, 'plan12.dwg')"));
    // Burial 1 is named 'B' and burial 2 'A', so order by id and order by name are opposite. The
    // second row mixes NULL, 0 and an empty string as its missing values.
    exec(u("INSERT INTO tbBestattungen (BestattungID, BfnID, BestattName, Erhaltung, "
           "GeschlechtBestimmung, AlterFN, AlterInMonatenVon, AlterInMonatenBis, KHoeheVon, "
           "KHoeheBis, SchaedelFT, Skelett, Bemerkungen) VALUES "
           "(1, 10, 'B', '*gut erhalten\r\nNotiz für später', 9850, 9851, 30, 48, '160', "
           "'170', NULL, 'Bruch\r\n___\r\nnoch prüfen', '**x*'), "
           "(2, 10, 'A', NULL, NULL, NULL, 0, 0, '', '175', 'Notiz', NULL, NULL)"));
    exec(u("INSERT INTO Ilvana_Liste (BestID, SK) VALUES ('1', 'S1')"));
    // Groups 101 and 102 share number '2', so feature id 10 has three rows but two distinct find
    // numbers.
    exec(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndBfnNr, FndLage) VALUES "
           "(100, 1, '1', 1, 10, 'Verfüllung'), (101, 1, '2', 2, 10, NULL), "
           "(102, 1, '2', 3, 10, NULL), (103, 2, '9', 9, 20, NULL)"));
    // In group 100 the ids run against Sort1: find 2 has number '1' and sorts ahead of find 1.
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1, FndForm) VALUES "
           "(1, 100, '2', 2, 9840), (2, 100, '1', 1, 9840), (3, 101, '1', 1, NULL)"));
}

// The main window's feature statement for the numbers, over both
// excavations.
inline Recordset featureCatalogueRows(const QString &numbers)
{
    QString sql = frmMain::catalogueSQL(false, 1, numbers);
    // The search text must match what catalogueSQL builds for excavation 1, since QString::replace
    // changes nothing when it finds no match.
    sql.replace(u("WHERE BfnAsgNr = 1 AND"), u("WHERE"));
    // Sorting by excavation first puts '12' and '13' of excavation 1 ahead of '5' of excavation 2,
    // although 5 is the smallest Sort1 of the three.
    sql.replace(u("ORDER BY "), u("ORDER BY tbBefund.BfnAsgNr, "));
    return Navigation::executeSQL(sql);
}

// The catalogue tests on that scenario.
class BfnCatalogueDbTest : public CatalogueDbTest
{
protected:
    void SetUp() override
    {
        CatalogueDbTest::SetUp();
        // A GoogleTest skip inside the base SetUp only returns from that function, so it has to be
        // checked again before anything is seeded.
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        Navigation::setStopAusgabe(false);
        // Remembered so that a test may change the flag without affecting the tests after it.
        m_cad = Module1::hasCAD();
        seedFeatures();
    }
    void TearDown() override
    {
        Module1::setHasCAD(m_cad);
        // Hiding comes first, while the progress service is still installed; pending events are
        // then handled before an empty service replaces it.
        Navigation::hideProgress();
        QCoreApplication::processEvents();
        Navigation::installProgressWindow({});
        CatalogueDbTest::TearDown();
    }
    void seedFeatures()
    {
        // The lambda gives the free function access to exec, which is a protected member of the
        // base class.
        seedFeatureCatalogue([this](const QString &sql) { exec(sql); });
    }
    // The numbers are quoted SQL literals because BfnNr is stored as text. The default leaves out
    // '0' and '14', which serve only as targets of relations.
    static Recordset features(const QString &numbers = u("'12', '13', '5'"))
    {
        return featureCatalogueRows(numbers);
    }

private:
    bool m_cad = false;
};
