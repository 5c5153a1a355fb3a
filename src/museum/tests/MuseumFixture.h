/*
 * Gives tests a museum window over a filled database, in layers that build on each other.
 * MuseumWindow prepares the user, the window registration and helpers that insert objects, drive
 * the controls and read back what is shown or stored. MuseumFindData adds finds, lookups and
 * archive rows with deliberate gaps, so both full and missing data can be displayed.
 * MuseumWithSaves stands apart: it is a window whose two tab saves are replaced by counters and
 * preset answers.
 */
#pragma once

// The museum window's test fixtures: objects over a full schema on both
// database kinds, and the finds, lookups and archive rows of the find data.
#include "museum/frmMuseum.h"
#include "museum/MuseumWindows.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/ScriptedDialogService.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QJsonObject>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <map>

namespace MuseumTest {


// The window with the saves of the store location and the loan tab answering
// as a test tells them to.
class MuseumWithSaves : public frmMuseum
{
public:
    // What the replaced saves answer; a test sets one to false to play a save that fails.
    bool standortSaves = true;
    bool ausleiheSaves = true;
    int standortCalls = 0;
    int ausleiheCalls = 0;
    // Sets the window's own change flags directly, as if the user had edited the tabs. It leaves
    // ausstellungChanged alone.
    void mark(bool standort, bool ausleihe)
    {
        standortChanged = standort;
        ausleiheChanged = ausleihe;
    }
    bool standortMarked() const { return standortChanged; }
    // True for either flag, so an exhibition change counts as a change of the loan tab too.
    bool ausleiheMarked() const { return ausleiheChanged || ausstellungChanged; }

protected:
    bool saveStandort() override
    {
        ++standortCalls;
        return standortSaves;
    }
    bool saveAusleihe() override
    {
        ++ausleiheCalls;
        return ausleiheSaves;
    }
};

class MuseumWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so it must be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A curator who may see the museum (right 28) and makes the changes.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (2, 'Kurator', 0)"));
        rights(2, {28});
        Museum::registerWindows();
    }
    void TearDown() override
    {
        // These settings are static and outlive the window, so they are reset here to keep one
        // test from affecting the next.
        mHelper::setModOracle(false);
        Navigation::setMuseumFilterSQL(QString());
        RecordWindowTest::TearDown();
    }

    void object(int id, const char *name, int fndArt, int fndID, int sort1, const char *inv = "")
    {
        // Name and inventory number are pasted into the SQL text, so they must not hold a single
        // quote, nor a mark such as %5 that a later arg() would fill. The id also forms the mGUID:
        // 11 gives 'm11'.
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, "
                  "lastChangeUserID) VALUES (%1, '%2', %3, %4, '%5', %6, ' ', 0, 'm%1', "
                  "'2024-01-02 00:00:00', 1)")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(fndArt)
                    .arg(fndID)
                    .arg(QString::fromUtf8(inv))
                    .arg(sort1));
    }
    // Three objects: "Gamma" sorts first, then "Alpha", then "Beta".
    void threeObjects()
    {
        // The Sort1 values 2, 3 and 1 differ from the order of the ids, so a test can tell sorting
        // by Sort1 from sorting by id.
        object(11, "Alpha", 1, 501, 2, "I-2");
        object(12, "Beta", 2, 502, 3, "I-3");
        object(13, "Gamma", 2, 503, 1, "I-1");
    }
    frmMuseum *open()
    {
        // The cast gives null when another window or none opens. EXPECT lets the test run on, as
        // ASSERT cannot be used in a function that returns a value.
        auto *w = qobject_cast<frmMuseum *>(openDocument(44));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QLineEdit *designation(frmMuseum *w) { return ctl(w, "txtMuseum(100)"); }
    static QString shownName(frmMuseum *w) { return designation(w)->text(); }
    QString stored(const char *column, int id)
    {
        return value(u("SELECT %1 FROM tbMusObj WHERE MusObj_ID = %2")
                         .arg(QLatin1String(column))
                         .arg(id))
            .toString();
    }
    QString panel(int i)
    {
        // The label is used without a null check, so i must name an existing panel.
        return main->findChild<QLabel *>(QStringLiteral("sbStatusBar_Panel%1").arg(i))->text();
    }
    QString lastTitle() const
    {
        // Gives an empty text when no dialog has been recorded yet.
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(u("title")).toString();
    }
    static void save(frmMuseum *w) { ctl<QPushButton>(w, "btnSpeichern")->click(); }
    static void goTo(frmMuseum *w, const QString &typed)
    {
        // The text is typed without choosing an entry, so the button has to work from the edit
        // text.
        ctl<QComboBox>(w, "CBMusObj")->setEditText(typed);
        QTest::mouseClick(ctl<QPushButton>(w, "btnGehZu"), Qt::LeftButton);
    }
    static QString refusal(const char *reason)
    {
        return QString::fromUtf8(reason) + u("\r\nDrücken Sie OK, um es zu wiederholen.");
    }
};

// The find data of an object: an excavation, a find group with feature and
// archive row, a complete single find and one without form, sub material,
// dating and archive row, and an object whose find is missing.
class MuseumFindData : public MuseumWindow
{
protected:
    void SetUp() override
    {
        MuseumWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgJahrVon, AsgJahrBis, AsgOrt) "
                  "VALUES (40, 'Marktplatz', 'MP', 1990, 1992, 'Altstadt')"));
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9110, 'Keramik')"));
        // AuswahlNr links an entry to the one above it: 'grau' (90202) stands below 'Irdenware'
        // (90201), while 0 marks a top entry.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, AuswahlTypNr) "
                  "VALUES (90201, 'Irdenware', 0, 23), (90202, 'grau', 90201, 23), "
                  "(90300, 'Mittelalter', 0, 7), (90301, 'Spätmittelalter', 90300, 7), "
                  "(90401, 'Topf', 0, 30), (90402, 'Krug', 0, 30), (90403, 'Schale', 0, 30), "
                  "(90404, 'Vorrat', 0, 31)"));
        // Group 502 is the sparse one: no feature, no start of dating, and an end 99999 that is
        // not among the entries inserted above.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, "
                  "FndDatierungBis, FndMemo, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(501, '12', 40, 7, 90300, 90301, 'Gruppe', 12, ' ', 0, 'fg501'), "
                  "(502, '13', 40, NULL, NULL, 99999, 'ohne', 13, ' ', 0, 'fg502')"));
        // In 602 the sub material 99999 and the form 99998 have no entry above either, so their
        // lookups have nothing to show.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMenge, FndMemo, FndMaterial, "
                  "FndMaterialHaupt, FndMaterialUnter, FndForm, FndDatierung, FndJahrVon, "
                  "FndJahrBis, FndLiteratur, RestZustand, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(601, '3', 501, 2, 'Scherbe', 9110, 90201, 90202, 90401, 90301, 1300, 1350, 'Lit.', "
                  "'gut', 3, ' ', 0, 'ef601'), "
                  "(602, '4', 501, NULL, 'Rest', 9110, 90201, 99999, 99998, NULL, NULL, NULL, NULL, "
                  "NULL, 4, ' ', 0, 'ef602')"));
        // The key is FndID together with FndArt: 2 for the single find 601, 1 for the group 501.
        // Neither 602 nor 502 gets a row.
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, Ausstellungen, mGUID) VALUES "
                  "(601, 2, 'K9', 'Schau 2020', 'a601'), (501, 1, 'K1', 'Schau 2019', 'a501')"));
        // The three rows of category 3 are inserted as Krug, Topf, Schale but read Topf, Krug,
        // Schale by LastChange, so the two orders can be told apart. The fourth row differs in
        // category.
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat, LastChange, mGUID) VALUES "
                  "(601, 0, 90402, 3, '2024-03-02 00:00:00', 'd1'), "
                  "(601, 0, 90401, 3, '2024-03-01 00:00:00', 'd2'), "
                  "(601, 0, 90403, 3, '2024-03-03 00:00:00', 'd3'), "
                  "(601, 0, 90404, 2, '2024-03-01 00:00:00', 'd4')"));
        // The third argument picks the table: 1 with 501 is a find group, 2 with 601 a single
        // find. Object 14 reuses 601 under kind 3, and object 15 names a group 999 that is not
        // inserted.
        object(11, "Gruppe", 1, 501, 1);
        object(12, "Scherbe", 2, 601, 2);
        object(13, "Rest", 2, 602, 3);
        object(14, "Art drei", 3, 601, 4);
        object(15, "Verloren", 1, 999, 5);
        object(16, "Ohne Befund", 1, 502, 6);
    }
    QString box(frmMuseum *w, int i)
    {
        // Some of the numbered boxes are multi-line, so that type is tried first and the line edit
        // is the fallback.
        if (auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("txtMuseum(%1)").arg(i)))
            return memo->toPlainText();
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid during the call.
        return ctl(w, QStringLiteral("txtMuseum(%1)").arg(i).toLatin1().constData())->text();
    }
};

} // namespace MuseumTest
