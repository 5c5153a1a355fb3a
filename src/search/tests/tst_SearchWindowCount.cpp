// The search window's live count and commands, its result id lists and the
// Enter key of its criteria boxes, on the fixture's records on both
// database kinds.
#include "search/frmSucheGlobal.h"
#include "search/tests/SearchWindowFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Drives a search window from the fixture through its boxes and buttons and checks what its
// labels, criteria text and lists show afterwards. A test opens a window for a kind, fills boxes
// found by name, runs a command and compares the count line with a fixed number or with a
// statement run directly on the database. The count line has two forms: "Anzahl Datensätze" for a
// kind's total, and "Gefundene Datensätze" for the hits of criteria or of a listing. Answers to
// dialogs are queued with script() before the command that opens them.
class SearchWindowCount : public SearchWindowFixture
{
protected:
    static QString countLine(const frmSucheGlobal &w)
    {
        return ctl<QLabel>(w, "lblDBSResult")->text();
    }
    // Sends only the release, without a press, so a box reacts here only if its handler listens
    // for released keys. sendEvent delivers at once, so the effect can be checked on the next
    // line, and it leaves the event with the caller, which is why a local one will do.
    static void release(QWidget *box, int key)
    {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &up);
    }
};

TEST_P(SearchWindowCount, WithoutCriteriaTheKindsTotalIsShown)
{
    // Four feature rows, the placeholder 0 among them, are three features.
    const struct { int kind; const char *line; } cases[] = {
        {1, "Anzahl Datensätze: 3"}, {2, "Anzahl Datensätze: 4"}, {3, "Anzahl Datensätze: 4"},
        {4, "Anzahl Datensätze: 3"}, {5, "Anzahl Datensätze: 3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = open(c.kind);
        EXPECT_EQ(countLine(*w), u(c.line));
        // With no criteria the result is an empty text, and the count line must keep its "Anzahl"
        // form instead of reporting the total as hits.
        EXPECT_EQ(w->updateCriteria(), QString());
        EXPECT_EQ(countLine(*w), u(c.line));
        EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText().isEmpty());
    }
    // Without the placeholder the total is still the number of features.
    exec(u("DELETE FROM tbBefund WHERE BfnID = 0"));
    // Rules out a total taken as the row count less one: with row 0 gone that would give 2, while
    // three features remain.
    EXPECT_EQ(countLine(*open(1)), u("Anzahl Datensätze: 3"));
}

TEST_P(SearchWindowCount, EnterInACriteriaBoxShowsTheCriteriaAndTheLiveCount)
{
    auto w = open(1);
    auto *memo = ctl<QLineEdit>(*w, "txtMemoBFN");
    memo->setText(u("Brien"));
    // Neither setting the text nor releasing a letter key may start a count; the counter stays at
    // 0 and the line keeps the total.
    release(memo, Qt::Key_A);
    EXPECT_EQ(w->criteriaUpdates(), 0);
    EXPECT_EQ(countLine(*w), u("Anzahl Datensätze: 3"));
    release(memo, Qt::Key_Return);
    EXPECT_EQ(w->criteriaUpdates(), 1);
    // The expected number comes from the database itself. It spells out what the box must do: look
    // in both BfnLage and BfnMemo and leave out the placeholder row 0.
    const QString expected = QString::number(count(
        u("SELECT Count(*) FROM tbBefund WHERE BfnID <> 0 AND (BfnLage LIKE '%Brien%' OR "
          "BfnMemo LIKE '%Brien%')")));
    EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: ") + expected);
    EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText().contains(u("Brien")));

    // The lower number bound has no key handler; Enter in the other boxes has.
    release(ctl<QLineEdit>(*w, "txtBfnNrVon"), Qt::Key_Return);
    EXPECT_EQ(w->criteriaUpdates(), 1);
    // Starts at 1 for the Enter already sent to the memo box. Each of the eight boxes must add
    // exactly one, ending at 9, so a box that does nothing or counts twice fails under its own
    // name. They get Key_Enter where the memo box got Key_Return, which covers both keys.
    int expectedUpdates = 1;
    for (const char *name : {"txtBfnNrBis", "txtHoeheBisBFN", "txtKoordBisFnd(2)", "txtMatFnd(5)",
                             "txtArchiv", "txtKoordVon(0)", "txtHerkunftQ", "txtGroesseQ"}) {
        SCOPED_TRACE(name);
        release(w->control(u(name)), Qt::Key_Enter);
        EXPECT_EQ(w->criteriaUpdates(), ++expectedUpdates);
    }
    // While this flag is set, Enter must not run the count, so the counter keeps its last value.
    w->NoCritUpdate = true;
    release(memo, Qt::Key_Return);
    EXPECT_EQ(w->criteriaUpdates(), expectedUpdates);
}

TEST_P(SearchWindowCount, EnterInATextSearchBoxRunsTheCountOnTheTypedWord)
{
    // The reference statements compare with =, while the boxes look for the word inside the texts.
    // The numbers agree only as long as no other fixture row contains F11 or "distinctive" within
    // a longer text.
    const struct { int kind; const char *box; const char *word; const char *sql; } cases[] = {
        {2, "txtMemoFnd", "F11", "SELECT Count(*) FROM tbFundGrp WHERE FndNr = 'F11'"},
        {3, "txtMemo", "distinctive", "SELECT Count(*) FROM tbEFund WHERE FndMemo = 'distinctive'"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto w = open(c.kind);
        QWidget *box = w->control(u(c.box));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, u(c.word));
        QTest::keyClick(box, Qt::Key_Return);
        // In a box of several lines Return would add a line break to the text instead of only
        // ending the entry.
        EXPECT_NE(qobject_cast<QLineEdit *>(box), nullptr) << "a criteria box holds one line";
        EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: ") + QString::number(count(u(c.sql))));
        const QString shown = ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText();
        EXPECT_TRUE(shown.contains(u("'") + u(c.word) + u("'"))) << shown;
    }
}

TEST_P(SearchWindowCount, TheListingShowsTheCountOfTheRowsItLists)
{
    // Feature 0 and feature 2 lie "O'Brien": the placeholder is neither
    // counted nor listed. Without a criterion every find group is listed.
    const struct { int kind; const char *memo; int rows; } cases[] = {{1, "Brien", 1}, {2, "", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = open(c.kind);
        ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u(c.memo));
        w->updateCriteria();
        ctl<QPushButton>(*w, "cmdAddCrit")->click();
        auto *list = ctl<ListView>(*w, "LVFndAnzeige");
        ASSERT_EQ(list->topLevelItemCount(), c.rows);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            EXPECT_NE(list->topLevelItem(row)->text(0), u("0"));
        // For kind 2 the memo is empty, so updateCriteria() left "Anzahl Datensätze: 4"; the
        // listing must still turn it into "Gefundene Datensätze: 4".
        EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: %1").arg(c.rows));
    }
    // A listing that finds nothing says 0, not the count before it.
    auto w = open(1);
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Nordost"));
    w->updateCriteria();
    // Changes the data between the count and the listing, so the number shown by updateCriteria()
    // is out of date and only the listing's own result can give 0.
    exec(u("UPDATE tbBefund SET BfnLage = 'Süd'"));
    script({u("msgbox: OK")});
    ctl<QPushButton>(*w, "cmdAddCrit")->click();
    EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: 0"));
}

TEST_P(SearchWindowCount, AFailingCountFallsBackToTheTotal)
{
    // Find groups restricted by their features: without the feature table
    // the count fails, the find groups' total still counts.
    auto w = open(2);
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Brien"));
    w->updateCriteria();
    // Makes sure the restricted count works while the table exists, so the change to the total
    // below can only come from the failure.
    ASSERT_TRUE(countLine(*w).startsWith(u("Gefundene")));
    exec(u("DROP TABLE tbBefund"));
    script({u("error: 2")});
    w->updateCriteria();
    EXPECT_EQ(countLine(*w), u("Anzahl Datensätze: 4"));
}

TEST_P(SearchWindowCount, ShowResultAndEditSearchToggle)
{
    auto w = open(1);
    auto *button = ctl<QPushButton>(*w, "cmdAddCrit");
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Brien"));
    // The button's caption decides what a click does: this one lists the result and turns the
    // caption to "Suche bearbeiten", the next one leads back to the criteria.
    button->click();
    EXPECT_EQ(button->text(), u("Suche bearbeiten"));
    auto *list = ctl<ListView>(*w, "LVFndAnzeige");
    EXPECT_GT(list->topLevelItemCount(), 0);
    EXPECT_TRUE(ctl<QPushButton>(*w, "cmdAnzeigen")->isEnabled());

    // Set up anew while reading "Suche bearbeiten": the caption stays, and
    // the first click only goes back to the criteria.
    w->showSearch(1);
    EXPECT_EQ(button->text(), u("Suche bearbeiten"));
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Brien"));
    w->updateCriteria();
    button->click();
    EXPECT_EQ(button->text(), u("Ergebnis anzeigen"));
    // "Brien" was set and counted just before, yet going back shows the total of 3 and not its
    // single hit.
    EXPECT_EQ(countLine(*w), u("Anzahl Datensätze: 3"));
    // These buttons work on a listed result, so they must be disabled again once the criteria are
    // back.
    for (const char *b : {"cmdAnzeigen", "cmdKartierung", "cmdAusgabe"})
        EXPECT_FALSE(ctl<QPushButton>(*w, b)->isEnabled()) << b;
}

TEST_P(SearchWindowCount, ShowOpensTheKindsWindowOnTheResult)
{
    QStringList opened;
    for (const char *cls : {"frmBfn", "frmFndGruppen", "frmQuelle"}) {
        const QString name = u(cls);
        // Stands in for the real windows and records the filter that is set at the moment of
        // opening. The name is captured by value because the loop's variable is gone when the
        // opener runs; the list is captured by reference so that all three write into the same
        // one.
        Navigation::registerWindow(name, [&opened, name](qint16) -> QWidget * {
            QString handed = name == u("frmBfn") ? Navigation::bfnFilterSQL()
                             : name == u("frmQuelle") ? Navigation::quelleFilterSQL()
                                                      : Navigation::fndFilterSQL();
            opened << name + u(": ") + handed;
            return new QWidget;
        });
    }
    const struct { int kind; const char *window; } cases[] = {
        {1, "frmBfn"}, {2, "frmFndGruppen"}, {3, "frmFndGruppen"}, {4, "frmQuelle"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = open(c.kind);
        opened.clear();
        w->cmdAnzeigen_Click(); // no rows: nothing
        EXPECT_TRUE(opened.isEmpty());
        w->runCurrentSearch();
        ASSERT_GT(ctl<ListView>(*w, "LVFndAnzeige")->topLevelItemCount(), 0);
        w->cmdAnzeigen_Click();
        w->cmdAnzeigen_Click(); // an open window is opened afresh
        // Two clicks must give two equal entries, each with the window's name and the filter of
        // the listed result. Kinds 2 and 3 share frmFndGruppen, so both expect that name.
        EXPECT_EQ(opened, QStringList(2, u(c.window) + u(": ") + w->ResultSQL));
    }
}

TEST_P(SearchWindowCount, ALoadedListRestrictsTheSearchUntilItIsDropped)
{
    const QString path = dataPath(u("befunde.txt"));
    writeBytes(path, "Export_ID\r\n1\r\n3\r\n");
    {
        auto first = open(1);
        script({u("file: ") + path});
        first->cmdSaveResult_Click(); // written by the first window
        EXPECT_TRUE(readBytes(path).startsWith("Export_ID\r\n"));
    }
    // Saving has replaced the file's content, so the two ids are written again before the list is
    // loaded.
    writeBytes(path, "Export_ID\r\n1\r\n3\r\n");
    auto w = open(1);
    auto *button = ctl<QPushButton>(*w, "btnLoadListBFN");
    script({u("file: ") + path});
    button->click();
    EXPECT_EQ(button->text(), u("Liste löschen"));
    // The heading line must not become an entry: from "Export_ID", 1 and 3 only the two ids reach
    // the IN list, which gives the count of 2 below.
    EXPECT_EQ(w->BfnListSQL, u(" tbBefund.BfnID IN (1, 3) "));
    EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: 2"));
    EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")
                    ->toPlainText()
                    .contains(u("Befund - Liste geladen: vorher gewählte Befunde")));
    // The list survives setting the window up for another kind.
    w->showSearch(2);
    EXPECT_EQ(w->BfnListSQL, u(" tbBefund.BfnID IN (1, 3) "));
    w->showSearch(1);
    w->updateCriteria();
    EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: 2"));

    // With a list loaded the same button drops it and asks for no file, so no answer is queued
    // here.
    button->click();
    EXPECT_EQ(button->text(), u("Liste laden"));
    EXPECT_TRUE(w->BfnListSQL.isEmpty());
    EXPECT_EQ(countLine(*w), u("Anzahl Datensätze: 3"));

    // A cancelled dialog and a file without usable entries keep "Liste laden".
    script({u("file: ")});
    button->click();
    writeBytes(path, "");
    script({u("file: ") + path});
    button->click();
    EXPECT_EQ(button->text(), u("Liste laden"));
    EXPECT_TRUE(w->BfnListSQL.isEmpty());

    // Find numbers on the find-group tab.
    auto *fnd = ctl<QPushButton>(*w, "btnLoadList");
    // This file has no heading and mixes a tab and a line break as separators; all three numbers
    // must be read for the count of 3.
    writeBytes(dataPath(u("funde.txt")), "F10\tF11\nF13");
    script({u("file: ") + dataPath(u("funde.txt"))});
    w->showSearch(2);
    fnd->click();
    EXPECT_EQ(fnd->text(), u("Liste löschen"));
    EXPECT_EQ(countLine(*w), u("Gefundene Datensätze: 3"));
}

TEST_P(SearchWindowCount, LeavingABoundChecksItAndKeepsTheFocusWhenRefused)
{
    auto w = open(1);
    w->show();
    // Focus moves only in an active window and to a visible box, so the window is shown and
    // activated and the tab chosen before any setFocus().
    QApplication::setActiveWindow(w.get());
    ctl<QTabWidget>(*w, "SSTabSK")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *von = ctl<QLineEdit>(*w, "txtVonBFN");
    auto *bis = ctl<QLineEdit>(*w, "txtBisBFN");
    von->setText(u("1200"));
    bis->setText(u("1100"));
    bis->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), bis);
    script({u("msgbox: OK")});
    // Remembers the position in the recorded messages, so textsSince() returns only what leaving
    // the box brings up.
    const int m = mark();
    von->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Die Bis-Jahresangabe muss höher als die Von-Jahresangabe sein!")});
    EXPECT_EQ(QApplication::focusWidget(), bis);
    EXPECT_EQ(bis->text(), u("1100"));

    // A zero height bound is emptied on leaving, without a message.
    bis->setText(u("1300"));
    von->setFocus();
    ctl<QTabWidget>(*w, "SSTabBFN")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *hoehe = ctl<QLineEdit>(*w, "txtHoeheVonBFN");
    auto *x = ctl<QLineEdit>(*w, "txtXVonBFN");
    hoehe->setText(u("0,0"));
    hoehe->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), hoehe);
    const int m2 = mark();
    x->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(textsSince(m2).isEmpty());
    EXPECT_TRUE(hoehe->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), x);
}

// Tests written with TEST_P run only once they are instantiated; this line does so for the
// database kinds and has to name the fixture class used above.
SEDIMO_DB_BACKENDS(SearchWindowCount);

} // namespace
