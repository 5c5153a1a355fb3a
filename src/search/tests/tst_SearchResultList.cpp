// The result list of the search window: sorting, copying, the hover
// pop-up, the temporary-list pop-ups, opening a result in its record window
// and the wide single-find view, on both database kinds.
#include "search/frmSucheGlobal.h"
#include "museum/MuseumWindows.h"
#include "museum/frmMuseum.h"
#include "search/tests/SearchTestSupport.h"
#include "search/tests/SearchWindowFixture.h"

#include "core/Module1_state.h"
#include "core/Module1_tmpobj.h"
#include "core/Navigation_context.h"
#include "core/TextLiterals.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "shell/frmMain.h"
#include "sources/frmThumb.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVariantList>

#include <algorithm>
#include <memory>

namespace {

// A record window as the opener makes it, recording what it was told.
class ResultWindowProbe : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE bool showsHandOver(const QString &sql, const QVariantList &values) const
    {
        // The probe agrees only to the very text it was opened with, and only without bound
        // values. After a new search ResultSQL differs, so the answer is no and a second probe has
        // to appear.
        return sql == shownSql && values.isEmpty();
    }
    Q_INVOKABLE void GotoFund(qint32 id, bool single, bool rest)
    {
        // The flags are written as 0 or 1: GotoFund(101, true, false) adds "101 1 0".
        wentTo << QStringLiteral("%1 %2 %3").arg(id).arg(int(single)).arg(int(rest));
    }
    QString shownSql;
    QStringList wentTo;
};

// Drives the search window with mouse and key events and reads the outcome from the list, the
// pop-up, the clipboard or the stub windows. Window registry and main window are global, so
// TearDown() has to undo them.
class SearchResultList : public SearchWindowFixture
{
protected:
    void TearDown() override
    {
        // The pop-up and the registrations outlast a test. The factories of stubWindows() capture
        // this fixture, so empty ones take their place before it goes away; a factory left behind
        // would write into a destroyed object.
        frmThumb::unload();
        for (const char *cls : {"frmBfn", "frmFndGruppen", "frmQuelle", "frmMuseum"})
            Navigation::registerWindow(u(cls), {});
        if (m_main) {
            // subWindowList() returns a list of its own, so deleting windows inside the loop does
            // not disturb it.
            for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
                delete sub;
            // The global pointer is cleared first, so code that runs during the deletion finds no
            // main window instead of a half-destroyed one.
            Module1::setMainWindow(nullptr);
            delete m_main.data();
        }
        SearchWindowFixture::TearDown();
    }

    // The window of the kind, shown, with the result of a search listed.
    std::unique_ptr<frmSucheGlobal> listed(int kind)
    {
        // The window gets a fixed size and is shown before the search, because the tests click at
        // row positions and need a laid-out list. The row check is an EXPECT since ASSERT cannot
        // stand in a function that returns a value.
        auto w = open(kind);
        w->resize(1280, 900);
        w->show();
        w->runCurrentSearch();
        EXPECT_GT(list(*w)->topLevelItemCount(), 0);
        return w;
    }
    static ListView *list(const frmSucheGlobal &w) { return ctl<ListView>(w, "LVFndAnzeige"); }
    static QStringList column(const frmSucheGlobal &w, int col)
    {
        QStringList out;
        for (int i = 0; i < list(w)->topLevelItemCount(); ++i)
            out << list(w)->topLevelItem(i)->text(col);
        return out;
    }
    static QPoint rowCentre(const frmSucheGlobal &w, int row)
    {
        // visualItemRect() answers in viewport coordinates, which is why the mouse helpers send
        // their events to the viewport and not to the list itself.
        return list(w)->visualItemRect(list(w)->topLevelItem(row)).center();
    }
    static int rowOf(const frmSucheGlobal &w, const QString &id)
    {
        // Column 0 holds the record id. The result is -1 when the id is not listed, so a caller
        // that clicks on the row relies on the fixture holding that id.
        return int(column(w, 0).indexOf(id));
    }
    static void click(frmSucheGlobal &w, int row, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(list(w)->viewport(), button, mods, rowCentre(w, row));
    }
    // A double click as a user makes it: the first click's release chooses
    // the row, the second press is the double click.
    static void doubleClick(frmSucheGlobal &w, int row)
    {
        click(w, row);
        QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w, row));
        // The closing release is sent as well because releases matter to the list; the finds
        // window test checks that this one leaves no pop-up behind.
        QTest::mouseRelease(list(w)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w, row));
    }
    static void key(QWidget *target, QEvent::Type type, int k, Qt::KeyboardModifiers mods)
    {
        // The event goes straight to the target whatever has the focus. Press and release are
        // separate calls, so a test can hold Shift over several clicks.
        QKeyEvent e(type, k, mods);
        QCoreApplication::sendEvent(target, &e);
    }
    void openMainWindow()
    {
        m_main = new frmMain;
        Module1::setMainWindow(m_main);
        m_main->load();
    }
    // Stub windows of the feature, finds and source windows that record
    // the hand-over they were opened with.
    void stubWindows()
    {
        for (const char *cls : {"frmBfn", "frmFndGruppen", "frmQuelle"}) {
            const QString name = u(cls);
            Navigation::registerWindow(name, [this, name](qint16) -> QWidget * {
                auto *w = new ResultWindowProbe;
                w->setObjectName(name);
                // Each class has its own hand-over in Navigation. It is read while the window is
                // being made, since it may be emptied afterwards.
                const QString handed = name == u("frmBfn")      ? Navigation::bfnFilterSQL()
                                       : name == u("frmQuelle") ? Navigation::quelleFilterSQL()
                                                                : Navigation::fndFilterSQL();
                w->shownSql = handed;
                // An entry is class, target id and statement with a blank between them, such as
                // "frmBfn 1 " and the statement. An empty target id leaves two blanks in a row.
                opened << name + u(" ") + Navigation::gotoID() + u(" ") + handed;
                probes << w;
                return w;
            });
        }
    }

    QPointer<frmMain> m_main;
    QStringList opened;
    // An entry turns null once its window is deleted but stays in the list, so the size counts the
    // windows made during the test.
    QList<QPointer<ResultWindowProbe>> probes;
};

TEST_P(SearchResultList, HeaderClicksFlipOneOrderForTheWholeList)
{
    auto w = listed(1);
    QHeaderView *header = list(*w)->header();
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 4, header->height() / 2));
    };
    // The placeholder "-" is never listed.
    const QStringList ascending{u("B1"), u("B2"), u("B3")};
    const QStringList descending{u("B3"), u("B2"), u("B1")};
    clickHeader(1);
    EXPECT_EQ(column(*w, 1), ascending);
    clickHeader(1);
    EXPECT_EQ(column(*w, 1), descending);
    // Another column next: the order flips again, to ascending.
    clickHeader(2);
    const QStringList lage = column(*w, 2);
    EXPECT_TRUE(std::is_sorted(lage.cbegin(), lage.cend())) << lage.join(u("|"));
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The list has one order, not one for each column. The clicks so far gave ascending,
    // descending, ascending; the fourth gives descending. If column 1 remembered its own last
    // order, descending, it would now turn ascending.
    clickHeader(1);
    EXPECT_EQ(column(*w, 1), descending);
}

TEST_P(SearchResultList, CtrlCCopiesTheSelectedRowsWithoutTheIdColumn)
{
    auto w = listed(1);
    ListView *lv = list(*w);
    const int cols = lv->columnCount();
    ASSERT_GE(cols, 3);
    lv->topLevelItem(0)->setText(2, u("erste\r\nzweite Zeile"));
    lv->clearSelection();
    QApplication::clipboard()->setText(u("vorher"));
    // Nothing selected: the clipboard keeps what it held.
    key(lv, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u("vorher"));

    lv->topLevelItem(0)->setSelected(true);
    lv->topLevelItem(2)->setSelected(true);
    key(lv, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QString expected;
    for (int row : {0, 2}) {
        QStringList cells;
        // Starting at 1 leaves out the id. A line break inside a cell becomes a semicolon, so that
        // in the copied text a line break ends a row and nothing else.
        for (int c = 1; c < cols; ++c)
            cells << lv->topLevelItem(row)->text(c).replace(u("\r\n"), u(";"));
        expected += cells.join(u("\t")) + u("\r\n");
    }
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    // Checks the expected text itself: had the cell edit not taken effect, both sides would still
    // agree and the line break would go untested.
    EXPECT_TRUE(expected.startsWith(lv->topLevelItem(0)->text(1) + u("\terste;zweite Zeile")))
        << expected;
    EXPECT_EQ(expected.count(u("\r\n")), 2);
}

TEST_P(SearchResultList, ARowClickShowsItsDescriptionUnlessASelectionIsBeingExtended)
{
    auto w = listed(1);
    ListView *lv = list(*w);
    // The press sets LVKeyDown, and while it is set a click extends the selection without a
    // pop-up: row 0 and then row 2 select rows 0 to 2, three in all.
    key(lv, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(w->LVKeyDown);
    click(*w, 0, Qt::LeftButton, Qt::ShiftModifier);
    click(*w, 2, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(lv->selectedItems().size(), 3);
    key(lv, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(w->LVKeyDown);
    click(*w, 1);
    EXPECT_EQ(lv->selectedItems().size(), 1);
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().contains(lv->topLevelItem(1)->text(1)));
    // Leaving the list ends an extended selection too.
    w->LVKeyDown = true;
    // The handler is called directly, with the flag set by hand, so the outcome does not depend on
    // real focus changes.
    w->LVFndAnzeige_LostFocus();
    EXPECT_FALSE(w->LVKeyDown);
    // The mouse over the frame beside the list closes the pop-up.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w->control(u("FrameFndResult")), &move);
    EXPECT_FALSE(frmThumb::shown());
}

TEST_P(SearchResultList, RightClickPutsTheRecordOnTheKindsTemporaryList)
{
    openMainWindow();
    // Each case gives the search kind, the menu entry to choose, the number of the temporary list
    // and the record. Kinds and lists run in opposite directions: 1 goes to list 3, 2 to 2 and 3
    // to 1.
    const struct { int kind; const char *entry; qint16 list; const char *id; } cases[] = {
        {1, "mnuAddToBefList", 3, "2"}, {2, "mnuAddToFndList", 2, "11"},
        {3, "mnuAddToEFList", 1, "101"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = listed(c.kind);
        script({u("menu: ") + u(c.entry)});
        click(*w, rowOf(*w, u(c.id)), Qt::RightButton);
        EXPECT_EQ(w->detailID(), u(c.id));
        EXPECT_EQ(Module1::readTmpObjFile(c.list), u(c.id));
    }
    // Sources and museum objects have no such list: the row is chosen, no menu shows.
    for (const auto &c : {std::pair{4, "201"}, std::pair{5, "301"}}) {
        SCOPED_TRACE(c.first);
        auto w = listed(c.first);
        const int m = mark();
        const int row = rowOf(*w, u(c.second));
        ASSERT_GE(row, 0);
        click(*w, row, Qt::RightButton);
        EXPECT_EQ(w->detailID(), u(c.second));
        EXPECT_EQ(mark(), m);
    }
}

TEST_P(SearchResultList, OpeningAResultHandsItToItsWindow)
{
    stubWindows();
    // The feature and source windows are opened afresh every time, on the
    // record double-clicked.
    for (int kind : {1, 4}) {
        SCOPED_TRACE(kind);
        auto w = listed(kind);
        opened.clear();
        const QString id = kind == 1 ? u("1") : u("201");
        doubleClick(*w, rowOf(*w, id));
        w->openResult();
        const QString cls = kind == 1 ? u("frmBfn") : u("frmQuelle");
        // The double click and the direct call each open the window, so the same entry is expected
        // twice, for kind 1 "frmBfn 1 " and the statement. A window that was reused would leave
        // one entry.
        EXPECT_EQ(opened, QStringList(2, cls + u(" ") + id + u(" ") + w->ResultSQL));
        // Nothing chosen ("0" as after setting up, or "") opens nothing.
        for (const QString &none : {u("0"), QString()}) {
            w->setDetailID(none);
            w->openResult();
        }
        EXPECT_EQ(opened.size(), 2);
    }
}

TEST_P(SearchResultList, TheFindsWindowGoesStraightToTheFindOnlyWhenItShowsThisResult)
{
    stubWindows();
    openMainWindow();
    auto w = listed(3);
    const int row = rowOf(*w, u("101"));
    doubleClick(*w, row);
    ASSERT_EQ(probes.size(), 1);
    // The two blanks show an empty target id: the find does not travel through gotoID() but
    // through the GotoFund() call checked next.
    EXPECT_EQ(opened, QStringList{u("frmFndGruppen  ") + w->ResultSQL});
    EXPECT_EQ(probes.first()->wentTo, QStringList{u("101 1 0")});
    // The release that ends the double click leaves no pop-up over the window.
    EXPECT_FALSE(frmThumb::shown());
    // Here the hand-over may still be waiting or be used up already. Clearing it gives the next
    // step a known start, so that an empty value afterwards shows that reusing the window left
    // nothing behind.
    EXPECT_TRUE(Navigation::fndFilterSQL() == w->ResultSQL || Navigation::fndFilterSQL().isEmpty());
    Navigation::setFndFilterSQL(QString());

    // The same result: the same window object goes to the find, and no
    // hand-over waits for a later opening.
    w->setDetailID(u("103"));
    w->openResult();
    ASSERT_EQ(probes.size(), 1);
    EXPECT_EQ(probes.first()->wentTo, (QStringList{u("101 1 0"), u("103 1 0")}));
    EXPECT_TRUE(Navigation::fndFilterSQL().isEmpty());

    // Another search: the window is opened afresh on it first.
    ctl<QLineEdit>(*w, "txtMemo")->setText(u("distinctive"));
    // The typed text counts only once the criteria are collected, so this comes before the search.
    // The search then changes ResultSQL, showsHandOver() answers no, and a second window is due.
    w->collectSearchCriteria();
    w->runCurrentSearch();
    ASSERT_EQ(list(*w)->topLevelItemCount(), 1);
    w->setDetailID(u("103"));
    w->openResult();
    ASSERT_EQ(probes.size(), 2);
    EXPECT_EQ(probes.last()->shownSql, w->ResultSQL);
    EXPECT_EQ(probes.last()->wentTo, QStringList{u("103 1 0")});
    EXPECT_TRUE(probes.first().isNull() || !probes.first()->isVisible());

    // Find groups go to the group.
    auto groups = listed(2);
    // The second value is 0 here where single finds have 1, so that 12 is taken as a group and not
    // as a single find.
    groups->setDetailID(u("12"));
    groups->openResult();
    ASSERT_EQ(probes.size(), 3);
    EXPECT_EQ(probes.last()->wentTo, QStringList{u("12 0 0")});
}

TEST_P(SearchResultList, SavingTheListedResultKeepsWhatAnzeigenHandsOn)
{
    stubWindows();
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        auto w = listed(kind);
        // Both statements are copied before saving, since the export builds statements of its own.
        // If those replaced the members, the button for showing the result would hand on the wrong
        // one.
        const QString result = w->ResultSQL;
        const QString map = w->MapSQL;
        ASSERT_FALSE(result.isEmpty());
        const QString path = dataPath(u("ids.txt"));
        script({u("file: ") + path});
        ctl<QPushButton>(*w, "cmdSaveResult")->click();
        EXPECT_TRUE(readBytes(path).startsWith("Export_ID\r\n"));
        EXPECT_EQ(w->ResultSQL, result);
        EXPECT_EQ(w->MapSQL, map);
        opened.clear();
        ctl<QPushButton>(*w, "cmdAnzeigen")->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().endsWith(u(" ") + result)) << opened.first();
    }
}

TEST_P(SearchResultList, AMuseumObjectResultOpensTheWindowFilteredAndShowsThatObject)
{
    Museum::registerWindows();
    auto w = listed(5);
    const int rows = list(*w)->topLevelItemCount();
    ASSERT_GT(rows, 0);
    // With more than one row, taking the last one tells a window that goes to the chosen object
    // from one that just stays on its first record.
    const QString chosen = list(*w)->topLevelItem(rows - 1)->text(0);
    w->setDetailID(chosen);
    w->openResult();
    QPointer<frmMuseum> museum;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *m = qobject_cast<frmMuseum *>(widget))
            museum = m;
    }
    ASSERT_FALSE(museum.isNull());
    EXPECT_EQ(museum->filterStr(), w->ResultSQL);
    EXPECT_TRUE(Navigation::museumFilterSQL().isEmpty());
    EXPECT_EQ(museum->rs.field(0).toString(), chosen);
    EXPECT_FALSE(museum->findChild<QPushButton *>(u("btnAdd"))->isEnabled());
    EXPECT_FALSE(museum->findChild<QPushButton *>(u("btnDelete"))->isEnabled());
    // The same result again goes to the object in the open window.
    w->setDetailID(list(*w)->topLevelItem(0)->text(0));
    w->openResult();
    EXPECT_FALSE(museum.isNull());
    EXPECT_EQ(museum->rs.field(0).toString(), list(*w)->topLevelItem(0)->text(0));
    // There is no main window in this test, so TearDown() would not delete this window; the test
    // does it itself.
    delete museum.data();
}

TEST_P(SearchResultList, TheWideSingleFindViewShowsEveryColumnAndLocksTheCriteria)
{
    auto w = listed(3);
    QWidget *frame = w->control(u("FrameFndResult"));
    QWidget *buttons = w->control(u("FrameButtons"));
    ListView *lv = list(*w);
    // The last column also takes the room left at the right.
    const auto widths = [&] {
        QList<int> out;
        for (int c = 0; c + 1 < lv->columnCount(); ++c)
            out << lv->columnWidth(c);
        return out;
    };
    const auto pixels = [&](std::initializer_list<int> twips) {
        QList<int> out(twips);
        // Calling pixels() also checks the list: the last width is taken off and serves as a lower
        // limit for column 14, the other 14 are returned for an exact comparison. It must
        // therefore be called while the view in question is showing.
        EXPECT_GE(lv->columnWidth(14), Twips::toPixels(out.takeLast()));
        for (int &t : out)
            t = Twips::toPixels(t);
        return out;
    };
    ASSERT_EQ(lv->columnCount(), 15);
    const int normalLeft = frame->x();
    QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(frame->x(), 8);
    // The frame moves its left edge to 8 and keeps its right edge level with the button frame. If
    // that frame started at 0 and were 1280 wide, the result would be 1280 - (8 - 0) = 1272.
    EXPECT_EQ(frame->width(), buttons->width() - (8 - buttons->x()));
    EXPECT_EQ(lv->width(), frame->width() - 2 * lv->x());
    EXPECT_EQ(widths(), pixels({1, 1000, 720, 870, 1125, 1600, 1600, 1600, 3000, 1500, 1400, 735,
                                1400, 1000, 1900}));
    EXPECT_FALSE(ctl<QPushButton>(*w, "cmdAddCrit")->isEnabled());
    // A resize keeps the wide view.
    w->resize(1300, 900);
    EXPECT_EQ(frame->x(), 8);
    EXPECT_EQ(frame->width(), buttons->width() - (8 - buttons->x()));

    // Back where the window placed it.
    w->FrameFndResult_DblClick();
    EXPECT_EQ(frame->x(), normalLeft);
    // The position is given in twips, 1440 to the inch; at 96 dots per inch 8100 twips are 540
    // pixels.
    EXPECT_EQ(frame->x(), Twips::toPixels(8100));
    EXPECT_EQ(frame->width(), buttons->width() - (normalLeft - buttons->x()));
    // A width of 1 twip keeps a column in the list but practically out of sight. Column 3, for
    // example, has 870 twips in the wide view and 1 here.
    EXPECT_EQ(widths(), pixels({1, 1000, 1200, 1, 1400, 1, 1, 1, 1, 1, 1000, 500, 1, 1, 1300}));
    EXPECT_TRUE(ctl<QPushButton>(*w, "cmdAddCrit")->isEnabled());

    // Other kinds, and an empty single-find list, keep their frame.
    for (int kind : {1, 2, 4, 5}) {
        SCOPED_TRACE(kind);
        auto other = listed(kind);
        QWidget *f = other->control(u("FrameFndResult"));
        const QRect before = f->geometry();
        other->FrameFndResult_DblClick();
        EXPECT_EQ(f->geometry(), before);
        EXPECT_TRUE(ctl<QPushButton>(*other, "cmdAddCrit")->isEnabled());
    }
    // The search is not run for this window, so its list stays empty.
    auto empty = open(3);
    empty->show();
    QWidget *f = empty->control(u("FrameFndResult"));
    const QRect before = f->geometry();
    empty->FrameFndResult_DblClick();
    EXPECT_EQ(f->geometry(), before);
}

TEST_P(SearchResultList, TheListTipNamesTheCellOrTheDoubleClick)
{
    auto w = listed(1);
    ListView *lv = list(*w);
    QMouseEvent overRow(QEvent::MouseMove, rowCentre(*w, 0), lv->viewport()->mapToGlobal(rowCentre(*w, 0)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A point three pixels above the lower edge lies under the last row as long as the rows do not
    // fill the list. With many more records in the fixture it would hit a row.
    const QPoint below(5, lv->viewport()->height() - 3);
    QMouseEvent overNothing(QEvent::MouseMove, below, lv->viewport()->mapToGlobal(below),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lv->viewport(), &overNothing);
    EXPECT_EQ(lv->toolTip(), u("Durch Doppelklick springen Sie zu dem Fund"));
    QCoreApplication::sendEvent(lv->viewport(), &overRow);
    EXPECT_NE(lv->toolTip(), u("Durch Doppelklick springen Sie zu dem Fund"));
}

// TEST_P bodies run only for the parameters a suite is instantiated with; this line supplies the
// database kinds.
SEDIMO_DB_BACKENDS(SearchResultList);

} // namespace

#include "tst_SearchResultList.moc"
