/*
 * Checks the helpers the windows share: the memory line, the string table and the menu captions
 * taken from it, windows kept on top, tree expansion that can be cancelled, the match of a combo's
 * text to its rows, and the redraw lock. Most tests build real widgets, call one helper and look
 * at the widget state it leaves. Two pieces of state outlive a single call: the cancel flag of the
 * tree expansion, and the one window that the Freeze objects hold locked. Error cases are compared
 * by the number carried in the SedimoError.
 */
#include "core_ui/DataCombo.h"
#include "core_ui/Freeze.h"
#include "core_ui/Module1_captions.h"
#include "core/Module1_state.h"
#include "core/Module1_stringtable.h"
#include "core/Module1_sysinfo.h"
#include "core_ui/Module1_windows.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the call and turns a SedimoError into its number, with 0 standing for no error. Exceptions
// of other types pass through and fail the test.
qint32 errorNumberOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const SedimoError &e) {
        return e.number();
    }
    return 0;
}

// ---------------------------------------------------------------- memory

TEST(MemoryInfo, LoadIsRightAlignedInThreeCharactersAfterTheLabel)
{
    // The number is padded with blanks to three places, so the line keeps its length from 0 to
    // 100.
    const struct
    {
        int load;
        const char *text;
    } cases[] = {
        {7, "Speicher:   7"}, {57, "Speicher:  57"}, {100, "Speicher: 100"}, {0, "Speicher:   0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.load);
        EXPECT_EQ(Module1::memoryInfoText(c.load), u(c.text));
    }
}

// The load is (total - available) / total in percent: 1000 kB with 430 available gives 57. MemFree
// plays no part; the 10 kB in the first row would give 99. The result is -1 when the available
// figure is missing, when the total is 0 and could not be divided by, and for empty text.
TEST(MemoryInfo, LoadIsTheShareOfTotalMemoryNotAvailable)
{
    const struct
    {
        const char *meminfo;
        int load;
    } cases[] = {
        {"MemTotal:        1000 kB\nMemFree:  10 kB\nMemAvailable:     430 kB\n", 57},
        {"MemTotal:  1000 kB\nMemAvailable:  1000 kB\n", 0},
        {"MemTotal:  1000 kB\nMemAvailable:  0 kB\n", 100},
        {"MemTotal:  1000 kB\nMemAvailable:  925 kB\n", 8}, // 7.5 rounds up
        {"MemTotal:  1000 kB\nMemFree:  430 kB\n", -1},     // no available figure
        {"MemTotal:  0 kB\nMemAvailable:  0 kB\n", -1},
        {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meminfo);
        EXPECT_EQ(Module1::memoryLoadFromMeminfo(QByteArray(c.meminfo)), c.load);
    }
}

TEST(MemoryInfo, ReadsThisMachinesLoad)
{
    const QString text = Module1::getMemoryInfo();
    // The three branches stand for one, two and three digits, each filling three characters, so a
    // number that is not padded fails here.
    const QRegularExpression form(QStringLiteral("^Speicher: ( {2}\\d| \\d{2}|100)$"));
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    // The label with its blank, "Speicher: ", is ten characters long; what follows is the padded
    // number.
    const int load = text.mid(10).trimmed().toInt();
    EXPECT_GE(load, 0);
    EXPECT_LE(load, 100);
}

// ---------------------------------------------------------------- string table

TEST(StringTable, GivesTheMenuTextsByNumber)
{
    // The texts must come back exactly as stored, with their ampersands, doubled blanks and
    // trailing blanks. Two numbers may share a text, as 1080 and 1081 do.
    const struct
    {
        qint32 number;
        const char *text;
    } cases[] = {
        {1000, "&Datei"},
        {1005, "&Bearbeiten"},
        {1028, "&?"},
        {1080, "-"},
        {1081, "-"},
        {1089, "Werte übernehmen"},
        {1203, "      "},
        {1258, "Schreibrechte    "},
        {1270, "zu Sedimo"},
        {1308, "Standorte von hier aus  löschen"},
        {1327, "Gruppen bearbeiten"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Module1::loadResString(c.number), u(c.text));
    }
}

TEST(StringTable, NumberWithoutTextIsError326)
{
    // The numbers lie outside the table as well as in a gap inside it: 1001 has no text although
    // 1000 and 1005 do.
    for (qint32 n : {999, 1001, 1331, 0}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(errorNumberOf([n] { Module1::loadResString(n); }), 326);
    }
}

// ---------------------------------------------------------------- menu captions

TEST(MenuCaptions, EveryNumberedMenuCaptionBecomesItsText)
{
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("1000"));
    QAction *toSedimo = file->addAction(QStringLiteral("1270"));
    file->addSeparator();
    // An action without a caption is no number either, but it has to be passed over instead of
    // raising the error that other text raises.
    QAction *noCaption = file->addAction(QString());
    QMenu *values = window.menuBar()->addMenu(QStringLiteral("1089"));
    QMenu *nested = values->addMenu(QStringLiteral("1066"));
    // The blanks around the number are ignored, and the menu lies two levels deep, so submenus
    // have to be followed.
    QAction *deep = nested->addAction(QStringLiteral(" 1231 "));
    // A pop-up menu the window owns without showing it in its bar.
    auto *popup = new QMenu(QStringLiteral("1098"), &window);
    QAction *gotoEntry = popup->addAction(QStringLiteral("1103"));

    Module1::loadMenuCaptions(&window);

    EXPECT_EQ(file->title(), u("&Datei"));
    EXPECT_EQ(toSedimo->text(), u("zu Sedimo"));
    EXPECT_EQ(noCaption->text(), QString());
    EXPECT_EQ(values->title(), u("Werte übernehmen"));
    EXPECT_EQ(nested->title(), u("Datenverwaltung"));
    EXPECT_EQ(deep->text(), u("Fundstellen"));
    EXPECT_EQ(popup->title(), u("PopUp"));
    EXPECT_EQ(gotoEntry->text(), u("Gehe zu"));
}

TEST(MenuCaptions, WindowWithoutMenusIsUnchanged)
{
    QWidget login;
    // The field and the window title hold a valid table number on purpose: only menu captions may
    // be translated.
    auto *name = new QLineEdit(QStringLiteral("1000"), &login);
    login.setWindowTitle(QStringLiteral("1000"));
    Module1::loadMenuCaptions(&login);
    EXPECT_EQ(name->text(), u("1000"));
    EXPECT_EQ(login.windowTitle(), u("1000"));
}

TEST(MenuCaptions, CaptionThatIsNoTableNumberRaisesAnError)
{
    // Three ways to fail, each with its own number: text that is no number gives 13, the too large
    // 40000 gives 6, and 1001, a number without an entry, gives 326.
    const struct
    {
        const char *caption;
        qint32 error;
    } cases[] = {{"Datei", 13}, {"40000", 6}, {"1001", 326}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QMainWindow window;
        window.menuBar()->addMenu(QString::fromUtf8(c.caption));
        EXPECT_EQ(errorNumberOf([&] { Module1::loadMenuCaptions(&window); }), c.error);
    }
}

// ---------------------------------------------------------------- topmost

TEST(TopMost, KeepsTheWindowOnTopAtItsPlaceAndEndsIt)
{
    QWidget dialog;
    dialog.setGeometry(100, 120, 300, 200);
    dialog.show();
    const QRect before = dialog.geometry();

    // Qt hides a visible window when its flags change. The helper therefore has to show it again
    // and keep its geometry, which the checks below cover for both directions.
    Module1::setTopMost(&dialog);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.geometry(), before);
    EXPECT_TRUE(dialog.isVisible());

    Module1::setNotTopMost(&dialog);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.geometry(), before);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(TopMost, HiddenWindowStaysHidden)
{
    QWidget dialog;
    // A window that was never shown gets the flag as well, but must not appear as a side effect.
    Module1::setTopMost(&dialog);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(errorNumberOf([] { Module1::setTopMost(nullptr); }), 91);
}

// ---------------------------------------------------------------- tree expansion

class TreeExpansion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cancel flag belongs to the module and not to the tree, so a value left from
        // elsewhere would reach into this test.
        Module1::setCancelTreeFill(false);
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        tree = new QTreeWidget(window.get());
        tree->setObjectName(QStringLiteral("TVAsg"));
        cmdTree = new QPushButton(QStringLiteral("Stop"), window.get());
        cmdTree->setObjectName(QStringLiteral("cmdTree"));
        cmdOther = new QPushButton(QStringLiteral("Neu"), window.get());
        cmdOther->setObjectName(QStringLiteral("cmdNeu"));
        layout->addWidget(tree);
        layout->addWidget(cmdTree);
        layout->addWidget(cmdOther);
        // The button does not stop the run itself; it only sets the flag that the expansion looks
        // at between nodes.
        QObject::connect(cmdTree, &QPushButton::clicked, [] { Module1::setCancelTreeFill(true); });
        // Counts the clicks that really arrive, so that a test can tell a dropped click from a
        // delivered one.
        QObject::connect(cmdOther, &QPushButton::clicked, [this] { ++otherClicks; });

        // A (A1 (A1a), A2), B, C (C1)
        a = new QTreeWidgetItem(tree, {QStringLiteral("A")});
        a1 = new QTreeWidgetItem(a, {QStringLiteral("A1")});
        new QTreeWidgetItem(a1, {QStringLiteral("A1a")});
        new QTreeWidgetItem(a, {QStringLiteral("A2")});
        b = new QTreeWidgetItem(tree, {QStringLiteral("B")});
        c = new QTreeWidgetItem(tree, {QStringLiteral("C")});
        new QTreeWidgetItem(c, {QStringLiteral("C1")});
        window->resize(300, 400);
        window->show();
        QApplication::processEvents();
    }
    // The test that stops the run ends with the flag set, so it is cleared here for whatever
    // follows.
    void TearDown() override { Module1::setCancelTreeFill(false); }

    QStringList expandedNodes() const
    {
        QStringList list;
        // The iterator visits a parent before its children and those before the next sibling, so
        // the names come out in the order A, A1, C.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->isExpanded())
                list << (*it)->text(0);
        }
        return list;
    }

    // Owns the tree and both buttons. The plain pointers below are valid only as long as this
    // window exists.
    std::unique_ptr<QWidget> window;
    QTreeWidget *tree = nullptr;
    QPushButton *cmdTree = nullptr;
    QPushButton *cmdOther = nullptr;
    QTreeWidgetItem *a = nullptr, *a1 = nullptr, *b = nullptr, *c = nullptr;
    int otherClicks = 0;
};

TEST_F(TreeExpansion, ExpandsAndCollapsesEveryNodeWithChildren)
{
    // A1a, A2, B and C1 have no children and so are missing from the expected list.
    Module1::expandTreeNodes(tree, true, cmdTree);
    EXPECT_EQ(expandedNodes(),
              (QStringList{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("C")}));
    Module1::expandTreeNodes(tree, false, cmdTree);
    EXPECT_TRUE(expandedNodes().isEmpty());
}

TEST_F(TreeExpansion, EmptyTreeOnlyClearsTheCancelFlag)
{
    tree->clear();
    // The flag is set beforehand because a stale cancel must be cleared even when there is no node
    // to visit.
    Module1::setCancelTreeFill(true);
    Module1::expandTreeNodes(tree, true);
    EXPECT_FALSE(Module1::cancelTreeFill());
}

TEST_F(TreeExpansion, NodesAddedWhileRunningAreTakenToo)
{
    // A tree that fills a node's children when its parent opens.
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem *item) {
        // B comes after A in the tree and has no child when the run starts. It gets one while A
        // opens, so a list of nodes with children drawn up in advance would miss it. The child
        // count keeps a second opening of A from adding another.
        if (item == a && b->childCount() == 0)
            new QTreeWidgetItem(b, {QStringLiteral("B1")});
    });
    Module1::expandTreeNodes(tree, true);
    EXPECT_TRUE(b->isExpanded());
}

TEST_F(TreeExpansion, TreeButtonStopsAfterTheCurrentNodeWhileOtherInputIsDropped)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    // The asterisk key opens everything below the current item. With C current, a key that got
    // through would show up as an expanded C.
    tree->setCurrentItem(c);
    // Runs inside the expansion, after the first node: the user clicks
    // another button, types into the tree, then presses the tree button.
    QTimer::singleShot(0, tree, [this] {
        QTest::mouseClick(cmdOther, Qt::LeftButton);
        QTest::keyClick(tree, Qt::Key_Asterisk); // would expand everything below
        QTest::mouseClick(cmdTree, Qt::LeftButton);
    });
    // The single shot was queued before this call and can fire only when the run handles events
    // between two nodes. That is why the input arrives after A has been opened and before A1 is.
    Module1::expandTreeNodes(tree, true, cmdTree);

    // The flag stays set after a stopped run, which lets the caller tell it from a completed one.
    EXPECT_TRUE(Module1::cancelTreeFill());
    EXPECT_EQ(expandedNodes(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(otherClicks, 0);
    EXPECT_GT(ticks, 0); // timers kept running

    // Afterwards the window takes input again.
    QTest::mouseClick(cmdOther, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(TreeExpansion, WithoutTreeButtonNoClickGetsThrough)
{
    // The same button is clicked as in the test before, but it is not passed to the run. Its click
    // is dropped like any other, the flag stays clear and all three nodes with children open.
    QTimer::singleShot(0, tree, [this] { QTest::mouseClick(cmdTree, Qt::LeftButton); });
    Module1::expandTreeNodes(tree, true);
    EXPECT_FALSE(Module1::cancelTreeFill());
    EXPECT_EQ(expandedNodes().size(), 3);
}

TEST_F(TreeExpansion, WindowClosedWhileRunningEndsTheRun)
{
    QPointer<QTreeWidget> watched(tree);
    // Destroys the tree while the expansion is still at work on it. The run has to notice this
    // after handling events and must not touch the tree or its items again.
    QTimer::singleShot(0, tree, [this] { window.reset(); });
    Module1::expandTreeNodes(tree, true);
    EXPECT_TRUE(watched.isNull());
}

// ---------------------------------------------------------------- data combo

class ComboMatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo.setEditable(true);
        // The second argument is the row's key, which the match returns as text and which the
        // combo is bound to.
        combo.addItem(QStringLiteral("Grube"), 5);
        combo.addItem(QStringLiteral("Pfosten"), 0);
        combo.addItem(QStringLiteral("Graben"), 7);
        // Adding the first row to an empty combo selects it, so the selection is taken back to
        // start with no row chosen.
        combo.setCurrentIndex(-1);
    }
    void choose(int row) { combo.setCurrentIndex(row); }
    // Changes only the visible text and leaves the current row as it was, so text and row can
    // disagree as they do after typing.
    void type(const QString &text) { combo.setEditText(text); }
    DataCombo combo;
};

TEST_F(ComboMatch, ChosenRowWithKeyLeavesTheComboUnchanged)
{
    choose(0);
    QString saved;
    EXPECT_TRUE(Module1::checkDataComboMatch(&combo, saved));
    EXPECT_EQ(saved, QStringLiteral("5"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.boundValue(), FieldValue(5));

    // A saved text that already equals the key must change nothing: the match holds and the row
    // stays chosen.
    saved = QStringLiteral("5");
    EXPECT_TRUE(Module1::checkDataComboMatch(&combo, saved));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ComboMatch, TypedTextWithoutRowStaysVisibleAndUnbound)
{
    // "Gru" is only the beginning of a row's text and "grube" differs in case; neither counts as a
    // match. A row chosen earlier must not lend its key to the new text.
    const struct
    {
        int chosenBefore;
        const char *typed;
    } cases[] = {{-1, "Mauer"}, {0, "Gru"}, {2, "grube"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        choose(c.chosenBefore);
        type(u(c.typed));
        QString saved;
        EXPECT_FALSE(Module1::checkDataComboMatch(&combo, saved));
        EXPECT_EQ(combo.currentText(), u(c.typed));
        EXPECT_TRUE(combo.boundValue().isNull());
        EXPECT_EQ(saved, QString());
    }
}

TEST_F(ComboMatch, MatchedRowWithKeyZeroIsUnboundButCountsAsMatch)
{
    choose(1);
    QString saved;
    // The return value tells whether a row was found, not whether the combo is bound. Key 0 is
    // reported in the saved text, yet the bound value stays null.
    EXPECT_TRUE(Module1::checkDataComboMatch(&combo, saved));
    EXPECT_EQ(saved, QStringLiteral("0"));
    EXPECT_EQ(combo.currentText(), u("Pfosten"));
    EXPECT_TRUE(combo.boundValue().isNull());
}

TEST_F(ComboMatch, TypedTextOfARowTakesThatRowsKey)
{
    // No row is chosen here, so the key 7 can come only from comparing the text with the rows.
    type(QStringLiteral("Graben"));
    QString saved;
    EXPECT_TRUE(Module1::checkDataComboMatch(&combo, saved));
    EXPECT_EQ(saved, QStringLiteral("7"));
    EXPECT_EQ(combo.currentText(), u("Graben"));
}

TEST_F(ComboMatch, SavedTextThatIsNoNumberIsAnErrorForTheCaller)
{
    choose(0);
    QString saved = QStringLiteral("abc");
    // The row matches, and only then is the saved text compared as a number, so "abc" raises error
    // 13 instead of counting as a difference.
    EXPECT_EQ(errorNumberOf([&] { Module1::checkDataComboMatch(&combo, saved); }), 13);
    // Without a match the saved text is not read as a number.
    type(QStringLiteral("Mauer"));
    EXPECT_FALSE(Module1::checkDataComboMatch(&combo, saved));
}

// ---------------------------------------------------------------- redraw lock

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    // Counts the paint events that reach the widget and draws nothing.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(RedrawLock, LocksTheWindowAndRepaintsOnceOnRelease)
{
    PaintCounter w;
    w.resize(100, 80);
    w.show();
    QApplication::processEvents();
    // Showing the window has already painted it; from here on only the paints around the lock are
    // counted.
    w.paints = 0;
    {
        Freeze lock;
        lock.FreezeWindow(&w);
        EXPECT_FALSE(w.updatesEnabled());
        EXPECT_EQ(Freeze::lockedWindow(), &w);
        // Both requests are made while updates are disabled. They must neither paint now nor add
        // up later: the release brings a single paint.
        w.update();
        w.update(QRect(0, 0, 10, 10));
        QApplication::processEvents();
        EXPECT_EQ(w.paints, 0);
    }
    EXPECT_TRUE(w.updatesEnabled());
    EXPECT_EQ(Freeze::lockedWindow(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w.paints, 1);
}

TEST(RedrawLock, OnlyOneWindowIsLockedAtATime)
{
    QWidget first, second;
    // The lock is one for all Freeze objects, so a second object finds it taken even though it
    // belongs to the first.
    Freeze a;
    a.FreezeWindow(&first);
    {
        Freeze b;
        b.FreezeWindow(&second); // refused without a word
        EXPECT_TRUE(second.updatesEnabled());
        EXPECT_FALSE(first.updatesEnabled());
    }
    // Releasing b released whatever was locked, as the platform did.
    EXPECT_TRUE(first.updatesEnabled());
    EXPECT_EQ(Freeze::lockedWindow(), nullptr);
}

TEST(RedrawLock, ReleaseWithoutOwnLockStillReleasesTheHeldLock)
{
    QWidget w;
    // Held by pointer so that it can be destroyed at a chosen moment, after the other object has
    // already released its lock.
    auto holder = std::make_unique<Freeze>();
    holder->FreezeWindow(&w);
    {
        // Never locks anything; its destructor alone ends the lock that the holder set.
        Freeze other;
    }
    EXPECT_TRUE(w.updatesEnabled());
    // The holder now releases a lock that no longer exists, which must leave the window as it is.
    holder.reset();
    EXPECT_TRUE(w.updatesEnabled());
}

TEST(RedrawLock, LockedWindowThatIsDestroyedFreesTheLock)
{
    Freeze a;
    {
        QWidget gone;
        // The window goes at the end of this block while the Freeze object lives on, so the lock
        // has to notice the destruction by itself.
        a.FreezeWindow(&gone);
    }
    EXPECT_EQ(Freeze::lockedWindow(), nullptr);
    QWidget next;
    Freeze b;
    // If the lock still counted as held by the destroyed window, this request would be refused and
    // updates would stay enabled.
    b.FreezeWindow(&next);
    EXPECT_FALSE(next.updatesEnabled());
}

} // namespace
