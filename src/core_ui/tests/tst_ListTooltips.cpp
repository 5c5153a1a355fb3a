/*
 * Checks which tooltip text Navigation::LVAutoTool puts on a list for a given mouse position, and
 * which ids LVThumb and exLVThumb send to the hover preview. Tooltip tests fill a visible list,
 * call tipAt with twip coordinates and compare the tooltip left on the widget. Preview tests
 * install a recording pop-up and compare its log of requests. That log also reports the last id
 * back to Navigation, so earlier calls in a test influence later ones.
 */
#include "core/ErrPtnr.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "testsupport/TestFixtures.h"

#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Handed to LVAutoTool as the fallback, so getting it back means that no cell text and no
// new-entry hint was chosen.
const QString kAlt = QStringLiteral("Entf löscht den Eintrag");
// The tests never pass this text in; it has to match the wording LVAutoTool itself produces,
// umlauts and case included.
const QString kNewHint = QStringLiteral("Doppelklick erstellt neuen Eintrag");

// Gives each test a fresh, shown list of 800 by 300 pixels without columns; a test adds its
// columns before its rows.
class ListTooltips : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        list = std::make_unique<ListView>();
        list->setObjectName(QStringLiteral("LVFunde"));
        list->resize(800, 300);
        list->show();
    }
    void TearDown() override
    {
        // The pop-up's callbacks point into a PopupLog local to the test body, which is already
        // destroyed here. Replacing them with an empty set keeps later code from calling into it.
        Navigation::installThumbPopup({});
        list.reset();
        SedimoTest::TearDown();
    }

    // Three columns of 100 pixels (1500 twips) each.
    void threeColumns()
    {
        list->addColumn(QStringLiteral("Nr"), QStringLiteral("Nr"), 1500);
        list->addColumn(QStringLiteral("Art"), QStringLiteral("Art"), 1500);
        list->addColumn(QStringLiteral("Bem"), QStringLiteral("Bem"), 1500);
    }
    QTreeWidgetItem *row(const QString &t, const QString &s1, const QString &s2)
    {
        QTreeWidgetItem *item = list->addItem(t);
        item->setText(1, s1);
        item->setText(2, s2);
        return item;
    }
    // The vertical middle of an entry's row, in twips.
    float yOf(QTreeWidgetItem *item) { return float(list->visualItemRect(item).center().y() * 15); }

    // The marker text is set first so that a call which leaves the tooltip alone shows up as a
    // mismatch instead of passing on the previous call's result.
    QString tipAt(float x, float y, bool noFirst = false)
    {
        list->setToolTip(QStringLiteral("(unverändert)"));
        Navigation::LVAutoTool(list.get(), x, y, kAlt, noFirst);
        return list->toolTip();
    }

    std::unique_ptr<ListView> list;
};

TEST_F(ListTooltips, ShowsTheFullTextOfTheCellUnderTheMouse)
{
    threeColumns();
    QTreeWidgetItem *full = row(QStringLiteral("B-17 Grube mit Brandschutt"),
                                QStringLiteral("Verfüllung, stark humos"),
                                QStringLiteral("siehe Profil 3"));
    QTreeWidgetItem *gaps = row(QStringLiteral("B-18"), QString(), QString());
    struct Case { const char *what; QTreeWidgetItem *item; float x; bool noFirst; QString tip; };
    // With column edges at 1500, 3000 and 4500 twips, 750, 2250 and 3750 are the column middles
    // and 7000 lies past the last edge. Both 7000 and 0 fall inside no column and are expected to
    // give the last column's text. Leaving out the first column yields an empty tooltip there, not
    // the fallback, while an empty cell yields the fallback.
    const std::vector<Case> cases = {
        {"first column", full, 750, false, full->text(0)},
        {"first column without tooltip", full, 750, true, QString()},
        {"second column", full, 2250, false, full->text(1)},
        {"second column with the first left out", full, 2250, true, full->text(1)},
        {"last column", full, 3750, false, full->text(2)},
        {"right of every column", full, 7000, false, full->text(2)},
        {"at x 0", full, 0, false, full->text(2)},
        {"empty second cell", gaps, 2250, false, kAlt},
        {"empty last cell", gaps, 3750, false, kAlt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tipAt(c.x, yOf(c.item), c.noFirst), c.tip);
    }
}

TEST_F(ListTooltips, RowsThatCreateANewEntryShowTheHintOverEveryColumn)
{
    threeColumns();
    // Three texts contain "neu" in differing case and position, even inside "Erneuerung"; the
    // fourth has only "hinzufügen".
    const QStringList texts = {QStringLiteral("<Neu>"), QStringLiteral("Erneuerung"),
                               QStringLiteral("NEUER FUND"), QStringLiteral("Quelle hinzufügen")};
    for (const QString &t : texts) {
        QTreeWidgetItem *item = row(t, QStringLiteral("x"), QStringLiteral("y"));
        for (float x : {750.0f, 2250.0f, 3750.0f}) {
            SCOPED_TRACE(t.toStdString() + " at " + std::to_string(x));
            // The first column is left out here, yet the hint is still expected at 750, so it
            // takes precedence over that option.
            EXPECT_EQ(tipAt(x, yOf(item), true), kNewHint);
        }
    }
}

TEST_F(ListTooltips, EmptyAreaAndEmptyEntryShowTheWindowsOwnText)
{
    threeColumns();
    QTreeWidgetItem *empty = row(QString(), QStringLiteral("x"), QStringLiteral("y"));
    // The second cell holds "x", but an empty first cell is enough to bring up the fallback.
    EXPECT_EQ(tipAt(2250, yOf(empty)), kAlt);
    // 280 pixels down is still inside the 300 pixel high list but below its only row.
    EXPECT_EQ(tipAt(2250, 280 * 15), kAlt);
}

TEST_F(ListTooltips, SingleColumnListShowsTheEntryTextAnywhere)
{
    list->addColumn(QStringLiteral("Nr"), QStringLiteral("Nr"), 1500);
    QTreeWidgetItem *item = list->addItem(QStringLiteral("Schnitt 4, Planum 2"));
    // The column ends at 1500 twips, so 9000 is far to its right. The entry text is expected even
    // there, and even though the first column is left out.
    for (float x : {10.0f, 750.0f, 9000.0f})
        EXPECT_EQ(tipAt(x, yOf(item), true), item->text(0)) << x;
}

TEST_F(ListTooltips, WideListsReachTheirFarColumnsWithoutAnError)
{
    // Column edges beyond 32767 twips must still be found (no error dialog
    // is scripted: one would fail the test).
    list->resize(4000, 300);
    // The edges lie at 15000, 30000, 45000 and 60000 twips, so 40000 falls in the third column and
    // 50000 in the fourth.
    for (int k = 0; k < 4; ++k)
        list->addColumn(QString::number(k), QString::number(k), 15000);
    QTreeWidgetItem *item = list->addItem(QStringLiteral("1"));
    item->setText(2, QStringLiteral("dritte"));
    item->setText(3, QStringLiteral("vierte"));
    EXPECT_EQ(tipAt(40000, yOf(item)), QStringLiteral("dritte"));
    EXPECT_EQ(tipAt(50000, yOf(item)), QStringLiteral("vierte"));
}

TEST_F(ListTooltips, RegistersWithTheErrorReporter)
{
    threeColumns();
    tipAt(100, 100);
    // Must stop the test when the list is empty, because first() may not be called on an empty
    // list.
    ASSERT_FALSE(ErrPtnr::entries().isEmpty());
    const QStringList entries = ErrPtnr::entries();
    // Only the end is compared, which leaves room for whatever the reporter puts in front of the
    // entry.
    EXPECT_TRUE(entries.first().endsWith(
        QStringLiteral("[Navigation] Public Sub LVAutoTool(LView As ListView, x As Single, y As "
                       "Single, altToolTip As String)")))
        << entries.first().toStdString();
}

// A stand-in for the hover pop-up that records what it was asked to show
// and keeps the last id as the pop-up does.
struct PopupLog
{
    QStringList calls;
    qint32 lastNr = 0;
    // The callbacks capture this object, so it must stay alive and in place for as long as they
    // can be called.
    void install()
    {
        Navigation::ThumbPopup p;
        p.lastNr = [this] { return lastNr; };
        p.showPic = [this](qint32 id, float, float) { record(QStringLiteral("Quelle"), id); };
        p.showPicFE = [this](qint32 id, float, float) { record(QStringLiteral("FE"), id); };
        Navigation::installThumbPopup(p);
    }
    void record(const QString &kind, qint32 id)
    {
        calls << kind + QLatin1Char(' ') + QString::number(id);
        // Navigation reads this id back through the lastNr callback; without the update a repeated
        // hover would be logged twice.
        lastNr = id;
    }
};

TEST_F(ListTooltips, PreviewOfTheSelectedEntryIsLoadedOncePerId)
{
    PopupLog popup;
    popup.install();
    threeColumns();
    QTreeWidgetItem *a = row(QStringLiteral("12"), QString(), QString());
    QTreeWidgetItem *b = row(QStringLiteral("40"), QString(), QString());
    list->setCurrentItem(a);
    Navigation::LVThumb(list.get(), 0, 0);
    // The last id is already 12, so this repeat adds nothing to the log.
    Navigation::LVThumb(list.get(), 0, 0);
    list->setCurrentItem(b);
    // The final argument selects showPicFE in place of showPic.
    Navigation::LVThumb(list.get(), 0, 0, true);
    list->clearSelection();
    // Without a selection id 0 is requested, and it gets through because the last id is 40.
    Navigation::LVThumb(list.get(), 0, 0);
    EXPECT_EQ(popup.calls, QStringList({QStringLiteral("Quelle 12"), QStringLiteral("FE 40"),
                                        QStringLiteral("Quelle 0")}));
}

TEST_F(ListTooltips, PreviewOfAnEmptyEntryShowsNothing)
{
    PopupLog popup;
    popup.install();
    threeColumns();
    list->setCurrentItem(row(QString(), QString(), QString()));
    Navigation::LVThumb(list.get(), 0, 0);
    EXPECT_TRUE(popup.calls.isEmpty());
}

TEST_F(ListTooltips, ExplorerListPreviewSkipsTheShownIdAndClosesWithoutEntry)
{
    PopupLog popup;
    popup.install();
    ExListView ex;
    ex.addColumn(QStringLiteral("Nr"), 60);
    QTreeWidgetItem *a = ex.addItem(QStringLiteral("7"));
    QTreeWidgetItem *b = ex.addItem(QStringLiteral("8"));
    Navigation::exLVThumb(a, 0, 0);
    Navigation::exLVThumb(a, 0, 0);
    Navigation::exLVThumb(b, 0, 0);
    // A null entry is a valid argument and requests id 0, which follows 8 and so is not skipped as
    // a repeat.
    Navigation::exLVThumb(nullptr, 0, 0);
    EXPECT_EQ(popup.calls, QStringList({QStringLiteral("Quelle 7"), QStringLiteral("Quelle 8"),
                                        QStringLiteral("Quelle 0")}));
}

TEST_F(ListTooltips, EntryThatIsNotANumberGoesToTheErrorReporter)
{
    PopupLog popup;
    popup.install();
    ExListView ex;
    ex.addColumn(QStringLiteral("Nr"), 60);
    // The reply to the error dialog has to be queued before the call that raises it, since an
    // unscripted dialog fails the test.
    script({QStringLiteral("error: 2")});
    Navigation::exLVThumb(ex.addItem(QStringLiteral("Q-7")), 0, 0);
    EXPECT_TRUE(popup.calls.isEmpty());
    // The error is reported under LVThumb although the call went in through exLVThumb.
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("LVThumb"));
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
}

} // namespace
