// The feature window's stratigraphic relations on both database kinds: the
// list in its three orders, the text of the relations pointing at a related
// feature, the relation dialog for a new or a found relation, the go-to
// pop-up and the label above the list.
#include "FeatureListFixture.h"
#include "reports/frmBeschreibung.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FeatureRelations : public FeatureListFixture
{
protected:
    void SetUp() override
    {
        FeatureListFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Feature 202 ("2") is shown; 203 ("3") and 204 ("10") are related to
        // it, 206 ("7") of another excavation names 203 too.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (203, '3', 40, 3, ' ', 0, 'g203'), (204, '10', 40, 10, ' ', 0, 'g204'), "
                  "(206, '7', 41, 7, ' ', 0, 'g206')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, AuswahlKategorie, "
                  "UFG, MA, NZ) VALUES (1201, 12, 1, 'liegt über', 1, 1, 1), "
                  "(1202, 12, 2, 'schneidet', 1, 1, 1)"));
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (501, 202, 204, 1201), (502, 202, 203, 1202), (503, 202, 203, 1201), "
                  "(504, 206, 203, 1201), (505, 203, 202, 1201)"));
    }
    static void headerClick(QTreeWidget *list)
    {
        QHeaderView *header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    }
};

// The relation rows in each order: kind text first (0), the related
// feature's sort keys first (1), both descending (2).
const QStringList Order0 = {"Neu...|Neu...|", "203|liegt über|3", "204|liegt über|10",
                            "203|schneidet|3"};
const QStringList Order1 = {"Neu...|Neu...|", "203|liegt über|3", "203|schneidet|3",
                            "204|liegt über|10"};
const QStringList Order2 = {"Neu...|Neu...|", "204|liegt über|10", "203|schneidet|3",
                            "203|liegt über|3"};

TEST_P(FeatureRelations, HeaderClicksCycleThroughTheThreeOrders)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    EXPECT_EQ(rows(list), Order0);
    EXPECT_LE(list->columnWidth(0), 1);
    EXPECT_EQ(list->headerItem()->text(1), u("Stratigraphischer Bezug"));
    EXPECT_EQ(list->headerItem()->text(2), u("Bef.-Nr."));
    for (const QStringList &expected : {Order1, Order2, Order0, Order1}) {
        headerClick(list);
        EXPECT_EQ(rows(list), expected);
        EXPECT_TRUE(list->selectedItems().isEmpty());
    }
}

TEST_P(FeatureRelations, RowClickWritesEveryRelationPointingAtTheRowsFeature)
{
    const struct
    {
        int headerClicks;
        const char *text;
    } cases[] = {
        {0, " Befund 2  \tliegt über Befund 3\r\n Befund 7  \tliegt über Befund 3\r\n"
            " Befund 2  \tschneidet Befund 3\r\n"},
        // The output keeps the chosen order after a refresh put the list
        // back into order 0.
        {2, " Befund 7  \tliegt über Befund 3\r\n Befund 2  \tschneidet Befund 3\r\n"
            " Befund 2  \tliegt über Befund 3\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.headerClicks);
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        auto *list = ctl(w, "LVStratigraphie");
        auto *box = ctl<QPlainTextEdit>(w, "txtAusgabe");
        for (int i = 0; i < c.headerClicks; ++i)
            headerClick(list);
        w->alleListenFuellen();
        ASSERT_EQ(rows(list), Order0);
        click(list, at(list, 1)); // 203 "liegt über"
        // The box turns each CR LF into a paragraph break.
        EXPECT_EQ(box->toPlainText(), u(c.text).replace(u("\r\n"), u("\n")));
        // The new-entry row only empties the box.
        click(list, at(list, 0));
        EXPECT_EQ(box->toPlainText(), QString());
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
    }
}

TEST_P(FeatureRelations, DoubleClickOpensTheDialogForTheFoundOrANewRelation)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    const struct
    {
        const char *what;
        int row;
        bool enter;
        const char *before; // run before the double-click
        qint32 subID;
    } cases[] = {
        {"new entry", 0, false, nullptr, 0},
        {"203 liegt über", 1, true, nullptr, 503},
        {"203 schneidet", 3, false, nullptr, 502},
        {"relation gone meanwhile", 3, false, "DELETE FROM tbStrat WHERE StratID = 502", 0},
    };
    // The list is shown in order 1 when each dialog opens.
    headerClick(list);
    whileDialog = [this] {
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (510, 202, 206, 1202)"));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbStrat WHERE StratID = 510"));
        w->StratListFuellen(0);
        if (c.before)
            execRaw(u(c.before));
        opened.clear();
        if (c.enter) {
            click(list, at(list, c.row));
            key(list, Qt::Key_Return, u("\r"));
        } else {
            doubleClick(list, at(list, c.row));
        }
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().number, 13);
        EXPECT_EQ(opened.first().gotoID, u("202"));
        EXPECT_EQ(opened.first().subID, c.subID);
        EXPECT_EQ(opened.first().isNew, c.subID == 0);
        // Refilled in order 0, with the new relation.
        EXPECT_EQ(list->topLevelItem(1)->text(1), u("liegt über"));
        EXPECT_TRUE(rows(list).contains(u("206|schneidet|7")));
    }
    // A header click moves on from the chosen order (1), not the shown one.
    headerClick(list);
    EXPECT_EQ(list->topLevelItem(1)->text(0), u("204"));
}

TEST_P(FeatureRelations, DialogNeedsTheRightButNotAnUnfilteredWindow)
{
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID IN (202, 206)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isFilteredWindow());
    auto *list = ctl(w, "LVStratigraphie");
    doubleClick(list, at(list, 1));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().subID, 503);

    opened.clear();
    execRaw(u("DELETE FROM tbUserRights"));
    const int m = mark();
    doubleClick(list, at(list, 1));
    key(list, Qt::Key_Return, u("\r"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(mark(), m);
}

TEST_P(FeatureRelations, WithoutTheRelationDialogTheOpenerReportsTheFault)
{
    Navigation::registerWindow(u("frmStrat"), {});
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    const int m = mark();
    script({u("error: 2")});
    doubleClick(list, at(list, 0));
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(kindsSince(m), QStringList{u("error")});
    EXPECT_TRUE(texts.first().contains(u("keine Fensterfabrik registriert")))
        << texts.first().toStdString();
    EXPECT_EQ(rows(list), Order0);
}

TEST_P(FeatureRelations, RightClickOnARelationGoesToTheRelatedFeature)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    auto *number = ctl<QLineEdit>(w, "txtBfn");
    auto *menu = mainChild<QMenu>("mnuPopUpQuelleBfn");
    menu->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    const struct
    {
        const char *what;
        int row;
        const char *choice; // nullptr: no menu
        const char *shownAfter;
    } cases[] = {
        {"new entry", 0, nullptr, "2"},
        {"menu dismissed", 2, "mnuAnderes", "2"},
        {"go to 204", 2, "mnuGehezuQuelleBfn", "10"},
        // The mark of that choice must not keep the next dismissed id pending.
        {"dismissed after a choice", 1, "mnuAnderes", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int m = mark();
        if (c.choice)
            script({u("menu: ") + u(c.choice)});
        click(list, at(list, c.row), Qt::RightButton);
        EXPECT_EQ(mark() - m, c.choice ? 1 : 0);
        if (c.choice) {
            EXPECT_EQ(menu->defaultAction(), mainChild<QAction>("mnuGehezuQuelleBfn"));
        }
        EXPECT_EQ(Navigation::gotoID(), QString());
        EXPECT_EQ(number->text(), u(c.shownAfter));
        if (QString::fromUtf8(c.shownAfter) == u("10"))
            w->GotoBefund(202); // back to feature 2 and its relations
    }
    // Empty space selects nothing, so nothing is offered.
    const int m = mark();
    click(list, below(list), Qt::RightButton);
    EXPECT_EQ(mark(), m);
}

TEST_P(FeatureRelations, FilteredWindowOffersNoGoToMenu)
{
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID IN (202, 206)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    const int m = mark();
    click(list, at(list, 1), Qt::RightButton);
    EXPECT_EQ(mark(), m);
    EXPECT_EQ(Navigation::gotoID(), QString());
}

TEST_P(FeatureRelations, LabelDrawsTheGraphAndOffersTheStratigraphyCommands)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *label = ctl<QLabel>(w, "Label9");
    EXPECT_EQ(label->text(), u("Stratigraphie/Harris-Matrix"));
    const QPoint p(5, label->height() / 2);
    // Relations present: the feature's graph opens in the viewer, without a message.
    frmBeschreibung::unload();
    // One relation of a kind the graph places: feature 10 lies above 2.
    execRaw(u("UPDATE tbStrat SET StratAuswahlID = 397 WHERE StratID = 501"));
    int m = mark();
    mouse(label, QEvent::MouseButtonPress, Qt::LeftButton, p);
    EXPECT_EQ(mark(), m);
    frmBeschreibung *viewer = frmBeschreibung::instance();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), u("Stratigrafischer Zusammenhang"));
    // Two boxes one above the other.
    EXPECT_GT(viewer->picGraphiz->pixmap().height(), viewer->picGraphiz->pixmap().width());
    frmBeschreibung::unload();
    // The right button: the main window's stratigraphy menu.
    auto *menu = mainChild<QMenu>("mnuPopUpStrat");
    menu->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    m = mark();
    script({u("menu: mnuAnderes")});
    mouse(label, QEvent::MouseButtonPress, Qt::RightButton, p);
    ASSERT_EQ(mark() - m, 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("mnuPopUpStrat"));
    EXPECT_EQ(menu->defaultAction(), mainChild<QAction>("mnuPopUpStratExport"));
    // Only the new-entry row: nothing to draw, nothing said.
    execRaw(u("DELETE FROM tbStrat"));
    w->StratListFuellen(0);
    ASSERT_EQ(ctl(w, "LVStratigraphie")->topLevelItemCount(), 1);
    m = mark();
    mouse(label, QEvent::MouseButtonPress, Qt::LeftButton, p);
    EXPECT_EQ(mark(), m);
    EXPECT_FALSE(frmBeschreibung::instance()->isVisible());
    frmBeschreibung::unload();
}

TEST_P(FeatureRelations, NewFeatureLeavesTheListAsItIsUntilItIsStored)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl(w, "LVStratigraphie");
    headerClick(list);
    ASSERT_EQ(rows(list), Order1);
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->isAdding());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    w->StratListFuellen(1);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // Cancelled: feature 2 again in order 0; the next click goes on to 2.
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_FALSE(w->isAdding());
    EXPECT_EQ(rows(list), Order0);
    headerClick(list);
    EXPECT_EQ(rows(list), Order2);
}

SEDIMO_DB_BACKENDS(FeatureRelations);

} // namespace
