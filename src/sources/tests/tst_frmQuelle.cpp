// The source window's opening modes, activation, keys and closing, driven
// headless through the window opener on both database kinds.
#include "tst_frmQuelle.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/mHelper_system.h"
#include "core/db/Module1_rights.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "testsupport/CaptionCheck.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Adds six sources to the base fixture so that each opening mode has a scope of its own: 501 and
// 502 in the current excavation 40, 503 in excavation 41, 510 at find spot 12, and 511 and 512 in
// loan 13.
class SourceWindowModes : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sort keys run against the IDs: 502 has key 1 and 501 has key 2. The excavation's
        // list is therefore 502, 501, and a list ordered by ID would be noticed.
        source(501, "Foto 2", 40, 2);
        source(502, "Foto 1", 40, 1);
        source(503, "Nachbarfoto", 41, 1);
        spotSource(510, "Fundstellenbild", 1, 12, 1);
        spotSource(511, "Leihbild", 2, 13, 1);
        spotSource(512, "Leihbild 2", 2, 13, 2);
    }
};

TEST_P(SourceWindowModes, EachModeListsItsScopeAndUsesUpItsRequest)
{
    struct Case
    {
        const char *mode;
        bool filter, fndSt, leihe;
        QList<qint32> ids;
        bool isFndStQuelle, isFiltered, printVisible, addRule;
        // The find-spot register variant: a find spot's sources are those of
        // the current find spot; in the standard variant those of the loan.
        bool findSpotVariant;
        // The ID expected from shownId(), which is 0 when the record set stands on no row.
        qint32 shown;
        // Narrowed to nothing, the window starts a new source of its own.
        bool startsNew;
    };
    // The search case also sets the find-spot flag and still expects isFndStQuelle false: a search
    // result goes before a find-spot request. Its order 503, 501 comes from the helper's
    // descending names, Nachbarfoto before Foto 2. In the standard variant the list holds 510, but
    // no record is left to show, so 0 is expected and a new source starts.
    const Case cases[] = {
        {"excavation", false, false, false, {502, 501}, false, false, true, true, false, 502,
         false},
        {"find spot", false, true, false, {510}, true, false, false, true, true, 510, false},
        {"find spot, standard variant", false, true, false, {510}, true, false, false, true,
         false, 0, true},
        {"loan", false, false, true, {511, 512}, true, false, false, true, false, 511, false},
        {"search result", true, true, false, {503, 501}, false, true, true, false, false, 503,
         false},
    };
    // Find spot and loan are both set for the whole table, so the mode depends only on the flags
    // and the filter of each case.
    Navigation::setAktFndStID(12);
    Navigation::setAktLeihID(13);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        Module1::setIsFndStMode(c.findSpotVariant);
        if (c.filter)
            searchResult({503, 501});
        Module1::setQuellenForFndSt(c.fndSt);
        Module1::setQuellenForLeihe(c.leihe);
        // The new source's file dialog, cancelled.
        if (c.startsNew)
            scriptNewFile(QString());
        // A window of the case before may still be open, so the opener is told to reopen; the new
        // flags take effect at an opening. The QPointer lets the last check see the window
        // disappear.
        QPointer<frmQuelle> w = open(true);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(listIds(w), c.ids);
        EXPECT_EQ(shownId(w), c.shown);
        EXPECT_EQ(w->isAdding(), c.startsNew);
        EXPECT_EQ(w->isFndStQuelle, c.isFndStQuelle);
        EXPECT_EQ(w->isFilteredWindow(), c.isFiltered);
        EXPECT_EQ(ctl<QCheckBox>(w, "chkPrintIT")->isVisibleTo(w), c.printVisible);
        EXPECT_EQ(frmQuelle::ruleEnabled(w->btnAdd), c.addRule);
        // A request counts for one opening only. A filter left behind would turn the next window
        // into a search result too.
        EXPECT_TRUE(Navigation::quelleFilterSQL().isEmpty());
        EXPECT_TRUE(Navigation::quelleFilterValues().isEmpty());
        // The search's own request leaves the find-spot flag to the closing.
        EXPECT_EQ(Module1::quellenForFndSt(), c.filter && c.fndSt);
        EXPECT_FALSE(Module1::quellenForLeihe());
        // After a search the flag is still set, so it is cleared by hand.
        Module1::setQuellenForFndSt(false);
        EXPECT_TRUE(w->windowTitle().startsWith(u("Quellen Verwaltung")));
        if (!c.startsNew)
            continue;
        // Cancelling that new source leaves nothing to show: the window goes.
        click(w, "btnAdd");
        EXPECT_TRUE(w.isNull());
        // Six is the number of sources from SetUp: the cancelled new source left no row.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 6);
    }
    Module1::setIsFndStMode(false);
}

TEST_P(SourceWindowModes, SearchWithoutSourcesShowsTheExcavationStillFiltered)
{
    // No source has the ID 999, so the search's list is empty. The window keeps its filtered
    // state, although its record set falls back on 501 and 502 of excavation 40.
    searchResult({999});
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(listIds(w).isEmpty());
    EXPECT_TRUE(w->isFilteredWindow());
    // The record set covers the current excavation's sources.
    EXPECT_EQ(w->rs.recordCount(), 2);
}

TEST_P(SourceWindowModes, EmptyScopeWithoutRightClosesWithTheMessage)
{
    rights(2, {});
    Navigation::setAktAsgID(41);
    // Source 503 is the only one of excavation 41; without it the scope is empty.
    execRaw(u("DELETE FROM tbQuelle WHERE AsgNr = 41"));
    // The answer has to be scripted before open(), because the message appears while the window is
    // opening.
    script({u("msgbox: OK")});
    const int m = mark();
    QPointer<frmQuelle> w = open();
    flush();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(textsSince(m),
              QStringList{u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                            "Berechtigung einen neuen anzulegen.\r\nDas Fenster wird "
                            "geschlossen.")});
}

TEST_P(SourceWindowModes, EmptyScopeWithRightStartsANewSourceAtOpening)
{
    // Ways to reach an empty scope: the excavation itself, a search for an ID that does not exist,
    // or find spot 99, which has no sources.
    enum Request { None, SearchWithoutHits, FindSpotWithoutSources };
    struct Case
    {
        const char *what;
        bool filePicked;
        bool gotoPending;
        Request request;
    };
    const Case cases[] = {
        {"file picked", true, false, None},
        {"file picked, a go-to waiting", true, true, None},
        {"file dialog cancelled", false, false, None},
        // A search without hits falls back on the excavation, which has none.
        {"search result", false, true, SearchWithoutHits},
        {"find spot", false, false, FindSpotWithoutSources},
    };
    Navigation::setAktAsgID(41);
    // Closing a window makes the last saved excavation current. If 40 from the base fixture stayed
    // saved, the cases after the first would open on 40, which has sources, and no new source
    // would start.
    Module1::saveLastAsg(41);
    Navigation::setAktFndStID(99);
    execRaw(u("DELETE FROM tbQuelle WHERE AsgNr = 41"));
    const QString file = dataPath(u("neu.txt"));
    writeBytes(file, "Text");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The go-to is set before the opening, so it is already waiting when the window is
        // activated.
        if (c.gotoPending)
            Navigation::setGotoID(u("501"));
        if (c.request == SearchWithoutHits)
            searchResult({999});
        Module1::setQuellenForFndSt(c.request == FindSpotWithoutSources);
        // Counts the dialogs of the opening: mark() must have grown by exactly one, the file
        // dialog. A second new source started by the activation would raise it further.
        const int m = mark();
        QPointer<frmQuelle> w = openStartingNew(c.filePicked ? file : QString());
        // The activation after loading leaves the new source pending.
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(mark(), m + 1);
        EXPECT_TRUE(w->isAdding());
        EXPECT_EQ(w->isFilteredWindow(), c.request == SearchWithoutHits);
        EXPECT_EQ(w->isFndStQuelle, c.request == FindSpotWithoutSources);
        EXPECT_TRUE(ctl<QPushButton>(w, "btnAktualisieren")->isVisibleTo(w));
        // A picked file gives its full path to FullName and its bare name to the name field. After
        // a cancelled dialog both are empty, yet the new source stays pending.
        EXPECT_EQ(w->FullName, c.filePicked ? file : QString());
        EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(),
                  c.filePicked ? u("neu.txt") : QString());
        // A go-to waits while the new source is pending.
        EXPECT_EQ(Navigation::gotoID(), c.gotoPending ? u("501") : QString());
        Navigation::setGotoID(QString());
        // A pending source exists only in the window; its row is not written before OK.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 41")), 0);
        if (!c.filePicked) {
            // A search result keeps its add button disabled: the new source
            // goes with the closing's question. Elsewhere cancelling it
            // leaves nothing to show.
            EXPECT_EQ(w->btnAdd->isEnabled(), c.request != SearchWithoutHits);
            if (c.request == SearchWithoutHits) {
                script({u("msgbox: Nein")});
                // The parent widget is the MDI subwindow. Closing it brings the question about the
                // pending source, and "Nein" drops the source and lets the window go.
                EXPECT_TRUE(w->parentWidget()->close());
                flush();
            } else {
                click(w, "btnAdd");
            }
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 41")), 0);
            continue;
        }
        // OK stores it for the empty excavation, and the list holds it.
        ctl<QComboBox>(w, "CBKat")->setCurrentIndex(1);
        click(w, "btnAktualisieren");
        EXPECT_FALSE(w->isAdding());
        // The ID is given at storing, so it is looked up through excavation 41, which holds no
        // other source at this point.
        const qint32 id = value(u("SELECT QuelleID FROM tbQuelle WHERE AsgNr = 41")).toInt();
        ASSERT_GT(id, 0);
        EXPECT_EQ(listIds(w), QList<qint32>{id});
        EXPECT_EQ(stored("altName", id), u("neu.txt"));
        ASSERT_TRUE(w->parentWidget()->close());
        flush();
        // The stored source is removed again because the following cases need excavation 41 empty.
        execRaw(u("DELETE FROM tbQuelle WHERE AsgNr = 41"));
    }
}

TEST_P(SourceWindowModes, PendingGoToIsTakenByTheActivationOnly)
{
    // The fixture's open() flushes events at once. Here the opener is called directly, so that
    // loading and the flush stay two steps and the window can be checked in between.
    Navigation::setGotoID(u("501"));
    QPointer<frmQuelle> w = qobject_cast<frmQuelle *>(Navigation::LoadNewDoc(11).data());
    ASSERT_FALSE(w.isNull());
    // Loading shows no source of its own while a go-to waits.
    flush();
    EXPECT_EQ(shownId(w), 501);
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 2"));
    // Source 501 is second in the list 502, 501, hence number 2 of 2.
    EXPECT_EQ(Navigation::statusText(2),
              u("Anzahl Datensätze: 2    Aktueller Datensatz Nr: 2"));
}

TEST_P(SourceWindowModes, GoToWaitsWhileTheShownEditsCannotBeStored)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // Activation works on the MDI subwindow that holds the source window, so the test needs this
    // outer widget to switch to and fro.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // An empty name is the edit that cannot be stored.
    ctl<QLineEdit>(w, "txtEingabeName")->setText(QString());
    // Another window comes to the front; a source list asks for 501.
    QMdiSubWindow *other = showInArea(new QWidget);
    Navigation::setGotoID(u("501"));
    // The first answer says Yes to saving, the second confirms the message that refuses the empty
    // name.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int m = mark();
    // Coming back to the front is what takes the go-to. It first has to settle the edits of 502,
    // and as that fails, it must neither move to 501 nor forget the request.
    area->setActiveSubWindow(sub);
    flush();
    EXPECT_EQ(textsSince(m).size(), 2);
    EXPECT_EQ(titleAt(m), u("Quelle"));
    // The edits stay on screen and the go-to waits.
    EXPECT_EQ(shownId(w), 502);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), QString());
    EXPECT_TRUE(w->contentChanged);
    // Next time the edits are dropped, and the go-to runs.
    area->setActiveSubWindow(other);
    flush();
    // With "Nein" the edits no longer stand in the way, so the same go-to, still waiting, leads to
    // 501 without being set again.
    script({u("msgbox: Nein")});
    area->setActiveSubWindow(sub);
    flush();
    EXPECT_EQ(shownId(w), 501);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 2"));
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
}

TEST_P(SourceWindowModes, GoToOutsideTheListSaysWhyInOrderOfPrecedence)
{
    struct Case
    {
        const char *mode;
        bool filter, fndSt;
        QString text;
    };
    // Source 503 belongs to excavation 41 and is in none of these lists. The last case sets filter
    // and find-spot flag together, which shows that the filter's message goes before the find
    // spot's.
    const Case cases[] = {
        {"excavation", false, false, u("Leider nichts gefunden!")},
        {"find spot", false, true,
         u("Es werden gerade die Quellen für die Fundstelle angezeigt, bitte erst einmal "
           "schließen.")},
        {"search result", true, true,
         u("Die Auswahl ist gefiltert, bitte erst einmal schließen.")},
    };
    Navigation::setAktFndStID(12);
    // The find-spot register variant shows the current find spot's sources.
    Module1::setIsFndStMode(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.filter)
            searchResult({501});
        Module1::setQuellenForFndSt(c.fndSt);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // Remembered because a failed search for a source must leave the shown one where it was.
        const qint32 before = shownId(w);
        script({u("msgbox: OK")});
        const int m = mark();
        w->suchQuellNr(503);
        EXPECT_EQ(textsSince(m), QStringList{c.text});
        EXPECT_EQ(shownId(w), before);
        // The search case leaves the flag set; it is cleared so that later openings do not see it.
        Module1::setQuellenForFndSt(false);
    }
    script({u("msgbox: OK")});
    const int m = mark();
    // ID 0 stands for no input and has a message of its own instead of "nothing found".
    open()->suchQuellNr(0);
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte erst den Namen eingeben!")});
}

TEST_P(SourceWindowModes, MoveButtonsReopenAndShowTheNextSource)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 502);
    // From 502 the next list entry is 501; the name field is checked as well, to show that the
    // fields follow the move and not only the record set.
    click(w, "btnVor");
    EXPECT_EQ(shownId(w), 501);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 2"));
    // The total of 2 counts the list. The record set cannot supply it, as it holds a single source
    // after a move.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 2    Aktueller Datensatz Nr: 2"));
    // The record set covers the one source the list stands on.
    EXPECT_EQ(w->rs.recordCount(), 1);
    click(w, "btnAnfang");
    EXPECT_EQ(shownId(w), 502);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 1"));
}

TEST_P(SourceWindowModes, ActivationMarksTheToolbarAndOwnsTheValueTransferMenu)
{
    QMenu *menu = mainMenu("mnuWerteuebernehmen");
    // The menu is disabled and its source entries are hidden first, so finding them enabled and
    // visible later can only come from the activation.
    menu->setEnabled(false);
    QList<QAction *> sourceItems, otherItems;
    for (const char *name : {"mnuWerteQuellName", "mnuWerteQuellKategorie",
                             "mnuWerteQuellGroesse", "mnuWerteQuellBeschreibung",
                             "mnuWerteQuellHerkunft", "mnuWerteQuellZuordnungen"}) {
        sourceItems << mainEntry(name);
        sourceItems.last()->setVisible(false);
    }
    // Value-transfer entries that do not belong to sources; the activation must hide them.
    for (const char *name : {"mnuFndFndNr", "mnuBfnDatierung", "mnuFndMaterial"})
        otherItems << mainEntry(name);
    int pressed = -1;
    const auto old = mHelper::setToolbarButtonHandler([&](int n) { pressed = n; });
    frmQuelle *w = open();
    // The handler refers to the local `pressed`, so the old one is put back right after opening.
    // The assertion below can leave the test early, and a handler left behind would write to a
    // variable that no longer exists.
    mHelper::setToolbarButtonHandler(old);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pressed, 12);
    EXPECT_TRUE(menu->isEnabled());
    for (QAction *a : sourceItems)
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    for (QAction *a : otherItems)
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // Another window becoming active takes the menu away.
    auto *other = new QWidget;
    // Once a window of another kind is in front, the source entries have no target, so the menu
    // must be disabled again.
    showInArea(other);
    EXPECT_FALSE(menu->isEnabled());
}

TEST_P(SourceWindowModes, ClosingRestoresTheLastExcavationAndThePathOffer)
{
    // The saved excavation, 41, differs from the current one, 40, so that the change made by
    // closing can be seen. The path offer is switched off beforehand for the same reason.
    Module1::saveLastAsg(41);
    Navigation::setAskQuellPathFix(false);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->parentWidget()->close());
    flush();
    EXPECT_EQ(Navigation::aktAsgID(), 41);
    EXPECT_TRUE(Navigation::askQuellPathFix());
}

TEST_P(SourceWindowModes, FindSpotRequestReopensAnOpenWindowInThatMode)
{
    Module1::setIsFndStMode(true);
    Navigation::setAktFndStID(12);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // The window first opens in the excavation's mode, although the find-spot variant and a
    // current find spot are set: without the request flag they change nothing.
    ASSERT_FALSE(w->isFndStQuelle);
    Module1::setQuellenForFndSt(true);
    Navigation::setGotoID(u("510"));
    // Reopening replaces the window, so `w` is assigned anew. The go-to 510 is reachable only in
    // find-spot mode, as that source is not in the excavation's list.
    w = open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isFndStQuelle);
    EXPECT_EQ(shownId(w), 510);
    EXPECT_FALSE(Module1::quellenForFndSt());
}

TEST_P(SourceWindowModes, KeysSaveAndSelectOnlyWhereTheAddRuleAllows)
{
    struct Case
    {
        const char *state;
        bool filtered;
        bool saves;
    };
    // The order matters: the normal case stores "10 x 15" in source 502, and the filtered case,
    // which shows the same source, expects this text back at its end.
    const Case cases[] = {{"normal", false, true}, {"filtered", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        if (c.filtered)
            searchResult({502});
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // Each save adds an audit row, so the difference to this count tells whether Ctrl+S really
        // saved.
        const int before = count(u("SELECT COUNT(*) FROM tbProtokoll"));
        auto *size = ctl<QLineEdit>(w, "txtGroesse");
        size->setFocus();
        // The two cases type different sizes; with the same text the filtered case would find its
        // value already stored and could not tell a refused save from a done one.
        const QString typed = c.filtered ? u("20 x 30") : u("10 x 15");
        size->setText(typed);
        QTest::keyClick(size, Qt::Key_S, Qt::ControlModifier);
        flush();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), before + (c.saves ? 1 : 0));
        EXPECT_EQ(stored("Groesse", 502) == typed, c.saves);
        // Ctrl+N starts a new source where adding is allowed (its file
        // dialog cancelled); the add button cancels it again.
        if (c.saves)
            script({u("files:")});
        QTest::keyClick(size, Qt::Key_N, Qt::ControlModifier);
        flush();
        EXPECT_EQ(w->isAdding(), c.saves);
        if (w->isAdding())
            click(w, "btnAdd");
        EXPECT_FALSE(w->isAdding());
        // Ctrl+A selects the text box's whole text.
        size->setCursorPosition(0);
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(size->selectedText(), size->text());
        if (c.saves)
            continue;
        // The edit stays unsaved; the question drops it.
        script({u("msgbox: Nein")});
        // checkChanged() returns true when the edits are settled, here by dropping them, and the
        // field shows the stored size again.
        EXPECT_TRUE(w->checkChanged());
        EXPECT_EQ(size->text(), u("10 x 15"));
    }
}

TEST_P(SourceWindowModes, EveryCommandIsThereWithoutANotAvailableReason)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // A command that cannot be used gives its reason in a tooltip beginning with "Nicht verfügbar:
    // ". None of these buttons may carry one; the name is printed on failure, since the loop
    // checks them all in one test.
    for (const char *name : {"btnAdd", "btnDelete", "btnAktualisieren", "btnExport",
                             "btnVollAnzeige", "cmdBesprechung", "cmdListQ", "btnCheckQPaths",
                             "cmdRecreateThumbs"}) {
        auto *b = ctl<QPushButton>(w, name);
        EXPECT_FALSE(b->toolTip().startsWith(u("Nicht verfügbar: "))) << name;
    }
    expectCaptionsFit(w);
}

SEDIMO_DB_BACKENDS(SourceWindowModes);

} // namespace
