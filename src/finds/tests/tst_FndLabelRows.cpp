// The small labels of a run from the finds window: the groups after the
// first come from their rows, read at once, and print exactly the texts
// the window shows when it is stepped to each.
#include "finds/tests/FindsWindowTest.h"

#include "reports/RecordingSurface.h"
#include "reports/mPrint_finds.h"
#include "testsupport/FixedMetricsSurface.h"

namespace {

// The window as the label run sees it; without rows the run steps it.
class LabelWindow : public FindsWindowPrintSource
{
public:
    LabelWindow(frmFndGruppen &w, bool withRows) : m_w(w), m_withRows(withRows) {}
    int steps = 0;
    TicketTexts ticketTexts() const override { return m_w.ticketTexts(); }
    qint32 printFndGrpID() const override { return m_w.printFndGrpID(); }
    qint32 printFndAsgNr() const override { return m_w.printFndAsgNr(); }
    int printListCount() const override { return m_w.printListCount(); }
    int printListPosition() const override { return m_w.printListPosition(); }
    QString FndModus() const override { return m_w.FndModus(); }
    void nextRecord() override
    {
        ++steps;
        m_w.nextRecord();
    }
    bool labelRows(int count, QList<LabelRow> &rows) override
    {
        return m_withRows && m_w.labelRows(count, rows);
    }
    void GotoFund(qint32 lId, bool single, bool rest) override { m_w.GotoFund(lId, single, rest); }
    RestorationTexts restorationTexts() const override { return m_w.restorationTexts(); }
    qint32 printFndID() const override { return m_w.printFndID(); }
    FindDating printFndDating() const override { return m_w.printFndDating(); }
    void leseDatenAltRest() override { m_w.leseDatenAltRest(); }
    QWidget *printWindow() override { return &m_w; }

private:
    frmFndGruppen &m_w;
    bool m_withRows;
};

class FndLabelRows : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("UPDATE tbAusgrab SET AsgZeit = 1, AsgKNr = '2025/17', AsgStadt = 'Altstadt' "
                  "WHERE AsgID = 40"));
        execRaw(u("UPDATE tbAusgrab SET AsgZeit = 0, AsgOrt = 'Süd' WHERE AsgID = 41"));
        // Features 12 and 13 of the trench excavation, 5 of the other.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(700, '12', 40, 12, ' ', 0), (701, '13', 40, 13, ' ', 0), "
                  "(702, '5', 41, 5, ' ', 0)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
                  "VALUES (800, '1', 40, 1, ' ', 0), (801, '2', 40, 2, ' ', 0)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (700, 800)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1, Sort2, Sort3) VALUES (900, 'A', 1, 800, 1, ' ', 0), "
                  "(901, 'P1', 2, 800, 2, ' ', 0), (902, 'B', 1, 801, 3, ' ', 0)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (700, 900)"));
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBezeichnung, "
                  "BfnQuadrantBfnID) VALUES (950, 'NO', 702)"));
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBezeichnung, "
                  "BfnFlaecheBfnID, BfnFlaecheQuadID, BfnFlaecheArt) VALUES (960, 'Fl. A', 702, "
                  "950, 1)"));
        // Number, excavation, feature, trench, area, feature area, date,
        // position, description, note, east, north, height; the id from 1.
        const char *const rows[] = {
            "'1', 40, 700, 800, 900, NULL, '2025-05-12 00:00:00', 'Grube', 'Scherbe', 'Notiz', "
            "3563412.25, 5712345.5, 98.25",
            // Not the feature's trench; an area of another trench.
            "'2', 40, 700, 801, 902, NULL, NULL, NULL, NULL, NULL, 0, 0, 0",
            // No feature: the excavation's trenches and their areas.
            "'3', 40, NULL, 801, 902, NULL, '2024-01-02 00:00:00', 'a' || char(10) || 'b', "
            "'Zeile 1' || char(13) || char(10) || 'Zeile 2' || char(13) || 'Zeile 3', "
            "'mit' || char(160) || 'Abstand', NULL, NULL, 12.5",
            // A feature of the other excavation; a trench of no list.
            "'0', 40, 702, 999, 900, NULL, NULL, '', '', '', 1, 0, 0",
            // The feature's profile, which is not its own.
            "'Fund 5', 40, 700, 800, 901, NULL, NULL, ' Rand ', 'x', 'y', NULL, NULL, NULL",
            "'6', 40, 701, NULL, NULL, NULL, NULL, NULL, 'Memo' || char(10), NULL, 0, 0, 0",
            // The quadrant excavation.
            "'7', 41, 702, 950, 902, 960, '2025-06-01 00:00:00', 'Lage', NULL, NULL, 0, 0, 0",
            "'8', 41, NULL, 950, NULL, 960, NULL, NULL, NULL, NULL, 0, 0, 0",
            "'9', 40, 700, 800, 900, NULL, NULL, NULL, NULL, NULL, 0, 0, 0",
        };
        int id = 0;
        for (const char *row : rows) {
            ++id;
            QString values = u(row);
            if (isPostgres())
                values.replace(u("char("), u("chr("));
            execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
                      "FndFlaeche, FndBfnFlaeche, FndDatum, FndLage, FndMemo, FndSonstiges, "
                      "FndKoordRechts, FndKoordHoch, FndKoordHueNN, Sort1, Sort2, Sort3, mGUID) "
                      "VALUES (%1, %2, %1, ' ', 0, 'g%1')")
                        .arg(id)
                        .arg(values));
        }
    }

    // The texts of a run of three sheets from the first group on.
    QStringList run(frmFndGruppen &w, bool withRows, int *steps)
    {
        LabelWindow window(w, withRows);
        FixedMetricsSurface device(200, 287);
        RecordingSurface s(device);
        s.setScaleMode(PrintSurface::Millimetres);
        mPrint::LabelContext c;
        c.today = QDate(2026, 12, 19);
        c.firm = u("Grabungsfirma");
        c.schnitt = u("Schnitt");
        c.flaeche = u("Fläche");
        c.profil = u("Profil");
        c.fundlage = u("Lage");
        c.fundnotiz = u("Notiz");
        mPrint::drawSmallLabelRun(s, window, c, 3, false, 1, mPrint::excavationOfGroup);
        *steps = window.steps;
        QStringList texts;
        for (const RecordingSurface::Op &op : s.texts())
            texts << op.text;
        return texts;
    }

    void expectSameLabels(frmFndGruppen &w, int groups)
    {
        const qint32 start = w.printFndGrpID();
        int stepped = 0, read = 0;
        const QStringList byStepping = run(w, false, &stepped);
        EXPECT_EQ(w.printFndGrpID(), start);
        const QStringList byRows = run(w, true, &read);
        EXPECT_EQ(w.printFndGrpID(), start);
        EXPECT_EQ(stepped, groups);
        // One step, for the question about unsaved edits.
        EXPECT_EQ(read, 1);
        int labels = 0;
        for (const QString &t : byRows)
            labels += t.startsWith(u("InventarNr: ")) ? 1 : 0;
        EXPECT_EQ(labels, groups);
        ASSERT_EQ(byRows.size(), byStepping.size());
        for (int i = 0; i < byRows.size(); ++i)
            EXPECT_EQ(byRows.at(i).toStdString(), byStepping.at(i).toStdString()) << i;
    }
};

} // namespace

TEST_P(FndLabelRows, TheGroupsRowsPrintWhatTheSteppedWindowShows)
{
    frmFndGruppen *w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->txtFndNr->text(), u("1"));
    // The excavation's seven groups, then the end of the list.
    expectSameLabels(*w, 7);
    int steps = 0;
    const QStringList texts = run(*w, true, &steps);
    // What the rows hold reaches the labels (lines joined where they wrap).
    const QString all = texts.join(QString());
    EXPECT_TRUE(texts.contains(u("InventarNr: Fund 5")));
    EXPECT_TRUE(all.contains(u("Schnitt: 1  Lage: Grube  Fläche/Profil: F  - A  Befund: 12")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(u("Rechts: 3563412,250000  Hoch: 5712345,500000 Niv: 98,250000")));
    EXPECT_TRUE(all.contains(u("Notiz: mit Abstand")));
}

TEST_P(FndLabelRows, ASearchSetOverBothSchemesPrintsTheSameFromItsRows)
{
    Navigation::setFndFilterSQL(u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp ORDER BY "
                                  "FndAsgNr DESC, Sort1"));
    frmFndGruppen *w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->filterSuche());
    ASSERT_EQ(w->txtFndNr->text(), u("7"));
    expectSameLabels(*w, 9);
}

SEDIMO_DB_BACKENDS(FndLabelRows);
