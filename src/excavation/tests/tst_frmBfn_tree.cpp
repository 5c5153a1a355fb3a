// The feature window's position tree in the trench scheme on both database
// kinds: its nodes, the assignment dialogs a double-click or Enter opens,
// the remarks of a left click and the go-to pop-ups of a right click.
#include "ExcavationTestIds.h"
#include "MainFrame.h"
#include "excavation/AsgTree.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// What a document opened from the tree found handed over.
struct Opened
{
    // The order of the members matters: stub() and the rows of RouteCase fill this struct by
    // position. A member added in the middle shifts the values behind it, and the integer members
    // would still compile.
    QString window;
    // The id travels as text. The area dialogs are expected to find it empty, because their
    // feature comes in gotoBfnID instead.
    QString gotoID;
    // The trench of an existing assignment, such as 92 for "ID 92"; it stays 0 when gotoNew asks
    // for a new one.
    qint32 gotoSubID = 0;
    bool gotoNew = false;
    qint32 gotoBfnID = 0;
    qint32 gotoSchnittID = 0;
    // Its meaning depends on gotoNew: for an existing assignment it is the area's id (61 for "FD
    // 61"), for a new one the id of the trench (91 for "SID 91").
    qint32 gotoFlaecheID = 0;
    // This and flaecheArt are noted by a right click on an area or profile. For "FD 62" they are
    // 91 and 2, the trench and the profile kind.
    qint32 flaecheSchnittID = 0;
    qint32 flaecheArt = 0;
    // The excavation that was current when the window was created, which a filtered window has to
    // set to that of its own feature first.
    qint32 aktAsgID = 0;
};

class PositionTree : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Leaves user 1 with a single right, the one the dialogs need. Tests of a user without it
        // delete the row again.
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        // AsgZeit 1 selects the trench scheme for both excavations; 0 would show quadrants
        // instead.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Testgrabung', 1), "
                  "(41, 'Burgberg', 1)"));
        // Feature "2" lies in trenches "1" (nothing of it under there) and
        // "4" (area A, profiles B and C; area D belongs to feature "3").
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (202, '2', 40, 2, ' ', 0, 'g202'), (203, '3', 40, 3, ' ', 0, 'g203'), "
                  "(301, '1', 41, 1, ' ', 0, 'g301')"));
        // Trench 91 is inserted before 92 but has the higher sort key (4 against 1), so a tree in
        // id order would fail the tests.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, SchnittBemerkung, "
                  "Sort1, Sort2, Sort3) VALUES (91, '4', 40, 'Sondage am Nordhang', 4, ' ', 0), "
                  "(92, '1', 40, NULL, 1, ' ', 0), (93, '7', 40, NULL, 7, ' ', 0), "
                  "(95, '2', 41, NULL, 2, ' ', 0)"));
        // The profiles sort before the areas by their keys.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "FlaecheBemerkung, Sort1, Sort2, Sort3) VALUES "
                  "(61, 'A', 1, 91, 'Verfärbung im Süden', 9, ' ', 0), "
                  "(62, 'B', 2, 91, NULL, 1, ' ', 0), (63, 'C', NULL, 91, '', 2, ' ', 0), "
                  "(64, 'D', 1, 91, NULL, 0, ' ', 0)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 91), "
                  "(202, 92), (203, 91), (301, 95)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 61), "
                  "(202, 62), (202, 63), (203, 64)"));
        // The current excavation and the window factories have to be in place before the main
        // window opens. The stubs come after registerWindows() because a later registration under
        // the same name replaces the earlier one.
        Navigation::setAktAsgID(Testgrabung);
        Excavation::registerWindows();
        main = MainFrame::open();
        for (const char *cls : {"frmSchnittZuordnung", "frmFlaecheZuordnung"})
            stub(cls, true);
        for (const char *cls : {"frmSchnitt", "frmFlaeche"})
            stub(cls, false);
    }
    void TearDown() override
    {
        // The windows go first, while the database still exists; the base class takes its part
        // down last. The values in Navigation and Module1 are global and would otherwise reach the
        // next test.
        MainFrame::close(main);
        Navigation::resetOpenerForTests();
        Navigation::resetContextForTests();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::setAsgZeit(0);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }

    // A stand-in for a document that notes what was handed over to it; the
    // modal ones close again at once.
    void stub(const char *cls, bool modal)
    {
        const QString name = u(cls);
        // The name and the modal flag are captured by value because the factory runs long after
        // stub() has returned.
        Navigation::registerWindow(name, [this, name, modal](qint16) -> QWidget * {
            // The hand-over is read inside the factory, at the moment the window is asked for, so
            // later changes to the context do not alter the record.
            opened.append(
                {name, Navigation::gotoID(), Navigation::gotoSubID(), Navigation::gotoNew(),
                 Navigation::gotoBfnID(), Navigation::gotoSchnittID(), Navigation::gotoFlaecheID(),
                 Navigation::flaecheSchnittID(), Navigation::flaecheArt(), Navigation::aktAsgID()});
            QWidget *w = modal ? new QDialog : new QWidget;
            w->setObjectName(name);
            return w;
        });
        // Rejecting at once ends the modal dialog, so the double-click that opened it returns to
        // the test without a scripted answer.
        if (modal)
            dialogs().setDialogHandler(name, [](QDialog *d) { d->reject(); });
    }

    // Returns null if no feature window came up, so callers assert on the result. The default 202
    // means "stay on the feature the window starts with" and is not checked: with a filter that
    // lists 301 first, open() returns a window showing 301.
    frmBfn *open(qint32 bfnID = 202)
    {
        // Guarded pointer, because the events processed next could delete the window; the cast
        // then gets null and returns null.
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        auto *bfn = qobject_cast<frmBfn *>(w.data());
        if (bfn && bfnID != 202)
            bfn->GotoBefund(bfnID);
        return bfn;
    }
    QTreeWidget *tree(frmBfn *w)
    {
        // An ASSERT cannot be used in a function that returns a value, so a missing tree is
        // recorded as a failure and null is still returned.
        auto *t = w->findChild<QTreeWidget *>(u("TVSchnitt"));
        EXPECT_NE(t, nullptr);
        return t;
    }
    QPlainTextEdit *output(frmBfn *w) { return w->findChild<QPlainTextEdit *>(u("txtAusgabe")); }
    // Trench "4" as a fill of the trench tree in the quadrant scheme leaves
    // it: unread, with its placeholder. The scheme stays the quadrants'.
    QTreeWidgetItem *trenchOfQuadrantSchemeFill(frmBfn *w)
    {
        // The scheme is switched before the fill, which is what leaves the trenches unread. It is
        // not switched back, so a test that needs the trench scheme afterwards must set it to 1.
        Module1::setAsgZeit(0);
        w->fillMainTV();
        QTreeWidgetItem *trench = byKey(tree(w), u("ID 91"));
        EXPECT_NE(trench, nullptr);
        // "SN" marks a trench whose areas have not been read. Once they are listed the tag is "F",
        // as in TreeOfFeature2.
        EXPECT_EQ(AsgTree::tag(trench), u("SN"));
        return trench;
    }

    static QTreeWidgetItem *byKey(QTreeWidget *t, const QString &key)
    {
        // Walks the tree from top to bottom and returns the first node whose whole key matches, so
        // "ID 91" does not find "SID 91". Gives null if there is none. Tests look nodes up again
        // for each step because a fill may replace the items.
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if (AsgTree::key(*it) == key)
                return *it;
        return nullptr;
    }
    // One line per node: depth, key, text, tag and picture, and "navy bold"
    // for the entries that start a new assignment. With everything also the
    // record kind, tooltip, expansion, the number of data roles set on the
    // node and "current" for the current node.
    static std::string dump(QTreeWidget *t) { return nodeLines(t).join(u("\n")).toStdString(); }
    static QStringList nodeLines(QTreeWidget *t, bool everything = false)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            const QTreeWidgetItem *n = *it;
            // The depth is the number of ancestors and becomes two spaces each: area 61 under
            // trench 91 gives "  FD 61 | Fläche A | FL | 2". A child under the wrong parent level
            // thus changes the line.
            int depth = 0;
            for (const QTreeWidgetItem *p = n->parent(); p; p = p->parent())
                ++depth;
            QString line = QString(depth * 2, QLatin1Char(' ')) + AsgTree::key(n) + u(" | ") +
                           n->text(0) + u(" | ") + AsgTree::tag(n) + u(" | ") +
                           QString::number(AsgTree::image(n));
            // The role count catches data set on a node that the other columns do not show. In the
            // expected lists areas and profiles have 8 roles, trenches and new entries 7.
            if (everything)
                line += u(" | kind ") + QString::number(AsgTree::recordKind(n)) + u(" | tip '") +
                        n->toolTip(0) + u("' | ") + (n->isExpanded() ? u("open") : u("shut")) +
                        u(" | roles ") +
                        QString::number(t->model()->itemData(t->indexFromItem(n)).size());
            // Both the bold font and the exact colour are required; a node with only one of them
            // prints no mark and the comparison fails.
            if (n->font(0).bold() && n->foreground(0).color() == QColor(0, 0, 128))
                line += u(" | navy bold");
            if (everything && n == t->currentItem())
                line += u(" | current");
            out << line;
        }
        return out;
    }

    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
    {
        // Qt reports in buttons() the state after the event: the pressed button is held on a press
        // or double-click and no longer on a release, hence the empty set there.
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons()
                                                         : Qt::MouseButtons(button),
                      Qt::NoModifier);
        // Delivered synchronously, so whatever the click triggers, including a modal dialog or
        // menu, has finished when this returns.
        QApplication::sendEvent(w, &e);
    }
    // The middle of a node, scrolled into view first (the tree is lower
    // than its nodes).
    static QPoint at(QTreeWidget *t, QTreeWidgetItem *n)
    {
        // Scrolling has to come first, since visualItemRect() is relative to the viewport and
        // changes with the scroll position.
        t->scrollToItem(n);
        return t->visualItemRect(n).center();
    }
    // Three pixels above the lower edge of the viewport. Nothing checks that the spot is free, so
    // the test must make the tree tall enough.
    static QPoint below(QTreeWidget *t) { return QPoint(10, t->viewport()->height() - 3); }
    static void click(QTreeWidget *t, QTreeWidgetItem *n, Qt::MouseButton button)
    {
        mouse(t->viewport(), QEvent::MouseButtonPress, button, at(t, n));
        // The position is worked out again because the press may have scrolled the tree. The node
        // must therefore still exist after the press.
        mouse(t->viewport(), QEvent::MouseButtonRelease, button, at(t, n));
    }
    // Takes a point instead of a node so that a test can also hit the empty space below the nodes.
    static void doubleClick(QTreeWidget *t, const QPoint &pos)
    {
        QWidget *v = t->viewport();
        // The sequence of a real double-click: the second press arrives as a double-click event,
        // not as another press. Handlers of a single click therefore run as well, as they do for a
        // user.
        mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, pos);
        mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
        mouse(v, QEvent::MouseButtonDblClick, Qt::LeftButton, pos);
        mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
    }
    int messages() const
    {
        int n = 0;
        // Counts message boxes only; menus are in the same transcript. The transcript grows during
        // a test, so a test with several cases compares the count before and after each one.
        for (const QJsonObject &e : dialogs().transcript())
            n += e.value(u("kind")).toString() == u("msgbox");
        return n;
    }

    QPointer<frmMain> main;
    // Filled by the factories from stub() in the order the windows open. Tests with several cases
    // clear it before each case.
    QList<Opened> opened;
};

// Joins an expected list in the same way as dump(), so the two compare as single strings and a
// failure shows the whole tree.
std::string lines(const QStringList &l)
{
    return l.join(u("\n")).toStdString();
}

// Trench "1" (key 1) comes before "4" (key 4). Area A has key 9 and profile B key 1, yet A is
// first because areas go before profiles. Profile C has no kind in its row and is shown as a
// profile. Area D is absent as it belongs to feature "3".
const QStringList TreeOfFeature2 = {
    u("BfnID 202 | Neu... | NewS | 0 | navy bold"),
    u("ID 92 | Schnitt 1 | F | 1"),
    u("  SID 92 | Neuer Fläche-/Profil Bezug... | NewF | 0 | navy bold"),
    u("ID 91 | Schnitt 4 | F | 1"),
    u("  SID 91 | Neuer Fläche-/Profil Bezug... | NewF | 0 | navy bold"),
    u("  FD 61 | Fläche A | FL | 2"),
    u("  FD 62 | Profil B | PR | 3"),
    u("  FD 63 | Profil C | PR | 3"),
};

TEST_P(PositionTree, TrenchesInSortOrderWithTheirAreasBeforeProfilesAllOpen)
{
    const struct
    {
        const char *what;
        qint32 feature;
        QStringList nodes;
    } cases[] = {
        {"trenches with and without areas of the feature", 202, TreeOfFeature2},
        // Feature "3" has an area of trench "4" but only through that trench.
        {"one trench, one area",
         203,
         {u("BfnID 203 | Neu... | NewS | 0 | navy bold"), u("ID 91 | Schnitt 4 | F | 1"),
          u("  SID 91 | Neuer Fläche-/Profil Bezug... | NewF | 0 | navy bold"),
          u("  FD 64 | Fläche D | FL | 2")}},
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    ASSERT_TRUE(t->isEnabled());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w->GotoBefund(c.feature);
        EXPECT_EQ(dump(t), lines(c.nodes));
        // The fill has to put the current node back on the first entry, also after the change to
        // another feature.
        EXPECT_EQ(t->currentItem(), t->topLevelItem(0)) << "the new entry is selected";
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            EXPECT_FALSE((*it)->flags() & Qt::ItemIsEditable) << (*it)->text(0).toStdString();
            // Only nodes with children are checked, since a leaf stays collapsed even in a fully
            // open tree.
            if ((*it)->childCount() > 0) {
                EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
            }
        }
    }
}

TEST_P(PositionTree, FeatureWithoutTrenchShowsOnlyTheNewEntrySelected)
{
    // The link of feature 203 to area 64 stays in the database. It must not show, because an area
    // appears only below a trench that is assigned to the feature.
    execRaw(u("DELETE FROM tbSchnittZuordnung WHERE BfnID = 203"));
    frmBfn *w = open(203);
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    EXPECT_EQ(dump(t), "BfnID 203 | Neu... | NewS | 0 | navy bold");
    // value(0) gives null on an empty selection, so a missing selection fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(t->selectedItems().value(0), t->topLevelItem(0));
}

TEST_P(PositionTree, SecondFillGivesTheSameTree)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    w->fillMainTV();
    const std::string first = dump(t);
    w->fillMainTV();
    EXPECT_EQ(dump(t), first);
    EXPECT_EQ(first, lines(TreeOfFeature2));
}

TEST_P(PositionTree, TreeOfManyTrenchesKeepsOrderTextsDataAndExpansion)
{
    // Trench "10" ties with "4" on its sort keys and has no areas; trench "7"
    // holds areas that tie on their sort keys, profiles of kinds 2 and 3 and
    // area E, which feature "3" shares. Area Z of Burgberg's trench is
    // assigned to feature "2", whose trenches do not include it.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
              "VALUES (96, '10', 40, 4, ' ', 0)"));
    // Under trench "7" area E (key 1) comes first. Ä and b tie on key 3 and are ordered by their
    // text, not by id (72 before 71) or code point, where Ä would follow b. Among the profiles P1
    // has key 0; Q and R tie on 3 and go by text although their kinds are 3 and 2.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
              "FlaecheBemerkung, Sort1, Sort2, Sort3) VALUES "
              "(71, 'b', 1, 93, NULL, 3, ' ', 0), (72, 'Ä', 1, 93, NULL, 3, ' ', 0), "
              "(73, 'P1', 2, 93, NULL, 0, ' ', 0), (74, 'E', 1, 93, 'Mitte', 1, ' ', 0), "
              "(75, 'Q', 3, 93, NULL, 3, ' ', 0), (77, 'R', 2, 93, NULL, 3, ' ', 0), "
              "(76, 'Z', 1, 95, NULL, 1, ' ', 0)"));
    // Trenches "10" and "4" tie on key 4 as well, and as text "10" sorts before "4".
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 93), (202, 96), "
              "(203, 93)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 71), (202, 72), "
              "(202, 73), (202, 74), (203, 74), (202, 75), (202, 77), (202, 76)"));
    const QString newArea = u(" | NewF | 0 | kind 0 | tip '' | shut | roles 7 | navy bold");
    const struct
    {
        qint32 feature;
        QStringList nodes;
    } cases[] = {
        {202,
         {u("BfnID 202 | Neu... | NewS | 0 | kind 0 | tip '' | shut | roles 7 | navy bold | "
            "current"),
          u("ID 92 | Schnitt 1 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 92 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("ID 96 | Schnitt 10 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 96 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("ID 91 | Schnitt 4 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 91 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("  FD 61 | Fläche A | FL | 2 | kind 1 | tip '' | shut | roles 8"),
          u("  FD 62 | Profil B | PR | 3 | kind 2 | tip '' | shut | roles 8"),
          u("  FD 63 | Profil C | PR | 3 | kind 2 | tip '' | shut | roles 8"),
          u("ID 93 | Schnitt 7 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 93 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("  FD 74 | Fläche E | FL | 2 | kind 1 | tip '' | shut | roles 8"),
          u("  FD 72 | Fläche Ä | FL | 2 | kind 1 | tip '' | shut | roles 8"),
          u("  FD 71 | Fläche b | FL | 2 | kind 1 | tip '' | shut | roles 8"),
          u("  FD 73 | Profil P1 | PR | 3 | kind 2 | tip '' | shut | roles 8"),
          u("  FD 75 | Profil Q | PR | 3 | kind 2 | tip '' | shut | roles 8"),
          u("  FD 77 | Profil R | PR | 3 | kind 2 | tip '' | shut | roles 8")}},
        {203,
         {u("BfnID 203 | Neu... | NewS | 0 | kind 0 | tip '' | shut | roles 7 | navy bold | "
            "current"),
          u("ID 91 | Schnitt 4 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 91 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("  FD 64 | Fläche D | FL | 2 | kind 1 | tip '' | shut | roles 8"),
          u("ID 93 | Schnitt 7 | F | 1 | kind 0 | tip '' | open | roles 7"),
          u("  SID 93 | Neuer Fläche-/Profil Bezug...") + newArea,
          u("  FD 74 | Fläche E | FL | 2 | kind 1 | tip '' | shut | roles 8")}},
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.feature);
        // The window's refresh, then the fill alone as the dialogs call it.
        w->GotoBefund(c.feature);
        EXPECT_EQ(lines(nodeLines(t, true)), lines(c.nodes)) << "after the refresh";
        // The fill alone must reproduce everything the refresh gave, down to expansion, role
        // counts and the current node.
        w->fillMainTV();
        EXPECT_EQ(lines(nodeLines(t, true)), lines(c.nodes)) << "after fillMainTV";
    }
}

TEST_P(PositionTree, ConfiguredWordsNameTrenchesAreasProfilesAndTheNewEntry)
{
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // other braces are then converted to it.
    for (const auto &[key, word] :
         {std::pair{"Schnitt", "Sondage"}, {"Fläche", "Planum"}, {"Profil", "Schnittbild"}})
        ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u(key), u(word)));
    // Write_INI only stores the words. They have to be loaded before the window opens, because the
    // tree takes its texts from them when it is filled.
    ASSERT_TRUE(Module1::loadNameConvention());
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree(w)); *it; ++it)
        texts << (*it)->text(0);
    EXPECT_EQ(lines(texts),
              lines({u("Neu..."), u("Sondage 1"), u("Neuer Planum-/Schnittbild Bezug..."),
                     u("Sondage 4"), u("Neuer Planum-/Schnittbild Bezug..."), u("Planum A"),
                     u("Schnittbild B"), u("Schnittbild C")}));
}

TEST_P(PositionTree, TrenchOrAreaAssignedTwiceGivesOneNodeEach)
{
    // Databases from before the unique links may hold a link twice.
    for (const char *index : {"tbSchnittZuordnung$tbSchnittZuordnung_BfnID_SchnittID",
                              "tbFlaechenZuordnung$tbFlaechenZuordnung_BfnID_FlaecheID"}) {
        const QString n = u(index);
        // The index name contains a "$" and capitals, so it must be quoted. PostgreSQL compares
        // quoted names exactly and has the index in lower case, hence the conversion there.
        execRaw(u("DROP INDEX \"") + (isPostgres() ? n.toLower() : n) + u("\""));
    }
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (202, 91)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 61)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dump(tree(w)), lines(TreeOfFeature2));
}

TEST_P(PositionTree, NewFeatureWithoutIdLeavesTheTreeAsItIs)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton *>(u("btnAdd"))->click();
    ASSERT_TRUE(w->isAdding());
    QTreeWidget *t = tree(w);
    // A marker the window knows nothing about: a fill that cleared the tree would remove it. That
    // it is the only line in the dump also shows that the add mode itself had emptied the tree.
    // With no key, tag or picture set, its line is " | bleibt |  | 0".
    t->addTopLevelItem(new QTreeWidgetItem(QStringList{u("bleibt")}));
    w->fillMainTV();
    EXPECT_EQ(dump(t), " | bleibt |  | 0");
}

struct RouteCase
{
    const char *what;
    const char *key;
    const char *window; // nullptr: nothing opens
    // Compared are the goto values only. The window name is checked through the member above, and
    // flaecheSchnittID, flaecheArt and aktAsgID stand as zero here without being looked at.
    Opened context;     // the hand-over the window finds
    bool message;       // the question about the areas below
};

TEST_P(PositionTree, DoubleClickAndEnterOpenTheAssignmentOfTheNodesKind)
{
    // Trench 92 has just its new entry below it, so its assignment may be edited. Trench 91 holds
    // areas and profiles of the feature, so the user gets a message and no dialog. The areas hand
    // over the feature, the trench and their own id, for example 202, 91 and 61.
    const RouteCase cases[] = {
        {"new trench assignment",
         "BfnID 202",
         "frmSchnittZuordnung",
         {{}, u("202"), 0, true, 0, 0, 0, 0, 0, 0},
         false},
        {"trench without areas of the feature",
         "ID 92",
         "frmSchnittZuordnung",
         {{}, u("202"), 92, false, 0, 0, 0, 0, 0, 0},
         false},
        {"trench with areas of the feature", "ID 91", nullptr, {}, true},
        {"new area assignment",
         "SID 91",
         "frmFlaecheZuordnung",
         {{}, {}, 0, true, 202, 91, 91, 0, 0, 0},
         false},
        {"area", "FD 61", "frmFlaecheZuordnung", {{}, {}, 0, false, 202, 91, 61, 0, 0, 0}, false},
        {"profile",
         "FD 62",
         "frmFlaecheZuordnung",
         {{}, {}, 0, false, 202, 91, 62, 0, 0, 0},
         false},
    };
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    for (const RouteCase &c : cases) {
        for (const char *how : {"double-click", "Enter", "Return"}) {
            SCOPED_TRACE(std::string(c.what) + " by " + how);
            // Without the reset, values left by the previous input could make a wrong hand-over
            // look right.
            Navigation::resetContextForTests();
            opened.clear();
            const int boxes = messages();
            QTreeWidgetItem *node = byKey(t, u(c.key));
            ASSERT_NE(node, nullptr);
            if (c.message)
                script({u("msgbox: OK")});
            if (std::string(how) == "double-click") {
                doubleClick(t, at(t, node));
            } else {
                // A key acts on the current node, so it has to be set first. Enter on the keypad
                // and Return are different key codes in Qt and are both tried.
                t->setCurrentItem(node);
                QTest::keyClick(t, std::string(how) == "Enter" ? Qt::Key_Enter : Qt::Key_Return);
            }
            // Asserted and not just expected, since first() below needs an element.
            ASSERT_EQ(opened.size(), c.window ? 1 : 0);
            if (c.window) {
                const Opened &o = opened.first();
                EXPECT_EQ(o.window, u(c.window));
                EXPECT_EQ(o.gotoID, c.context.gotoID);
                EXPECT_EQ(o.gotoSubID, c.context.gotoSubID);
                EXPECT_EQ(o.gotoNew, c.context.gotoNew);
                EXPECT_EQ(o.gotoBfnID, c.context.gotoBfnID);
                EXPECT_EQ(o.gotoSchnittID, c.context.gotoSchnittID);
                EXPECT_EQ(o.gotoFlaecheID, c.context.gotoFlaecheID);
            }
            ASSERT_EQ(messages() - boxes, c.message ? 1 : 0);
            if (c.message) {
                const QJsonObject box = dialogs().transcript().last();
                EXPECT_EQ(box.value(u("text")).toString(),
                          u("Wenn Sie etwas ändern wollen, \r\nmüssen Sie erst die "
                            "untergeordneten Bezüge löschen!"));
                EXPECT_EQ(box.value(u("buttons")).toArray().size(), 1);
            }
        }
    }
}

TEST_P(PositionTree, OtherKeysAndAPressBesideTheNodesOpenNothing)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    t->resize(t->width(), 600); // room below the nodes
    // A node that would open a dialog on Enter is current, so a handler that ignored which key was
    // pressed would show up here.
    t->setCurrentItem(byKey(t, u("BfnID 202")));
    QTest::keyClick(t, Qt::Key_Space);
    QTest::keyClick(t, Qt::Key_A);
    EXPECT_TRUE(opened.isEmpty());
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Selected anew for each button; otherwise the second round would start with the selection
        // the first one cleared.
        t->setCurrentItem(byKey(t, u("ID 92")));
        mouse(t->viewport(), QEvent::MouseButtonPress, button, below(t));
        mouse(t->viewport(), QEvent::MouseButtonRelease, button, below(t));
        EXPECT_TRUE(t->selectedItems().isEmpty())
            << "a press beside the nodes clears the selection";
    }
    doubleClick(t, below(t));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(PositionTree, WithoutTheWriteRightDoubleClickAndEnterDoNothing)
{
    execRaw(u("DELETE FROM tbUserRights"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    // "ID 91" is in the list because it would normally bring up the message about the areas below.
    // Its absence shows that the right is asked for before the areas are.
    for (const char *key : {"BfnID 202", "ID 92", "ID 91", "SID 91", "FD 61"}) {
        SCOPED_TRACE(key);
        QTreeWidgetItem *node = byKey(t, u(key));
        ASSERT_NE(node, nullptr);
        doubleClick(t, at(t, node));
        t->setCurrentItem(node);
        QTest::keyClick(t, Qt::Key_Return);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages(), 0);
}

TEST_P(PositionTree, FilteredWindowOpensTheDialogInTheFeaturesExcavation)
{
    // The descending order puts 301 first, so the window starts on the feature of Burgberg
    // although Testgrabung is the current excavation.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID IN (301, 202) "
          "ORDER BY BfnID DESC"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isFilteredWindow());
    QTreeWidget *t = tree(w);
    ASSERT_NE(byKey(t, u("ID 95")), nullptr) << "feature 301 of Burgberg is shown";
    // Another window made Testgrabung current meanwhile.
    Navigation::setAktAsgID(Testgrabung);
    doubleClick(t, at(t, byKey(t, u("BfnID 301"))));
    ASSERT_EQ(opened.size(), 1);
    // The window has to make the excavation of its feature current before it opens the dialog, or
    // the dialog would work on Testgrabung.
    EXPECT_EQ(opened.first().aktAsgID, Burgberg);
    EXPECT_EQ(opened.first().gotoID, u("301"));
}

TEST_P(PositionTree, LeftClickShowsTheRemarkOfTrenchOrArea)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    // Area C's row goes after the tree was filled.
    execRaw(u("DELETE FROM tbFlaeche WHERE FlaecheID = 63"));
    const struct
    {
        const char *key;
        const char *shown; // what txtAusgabe holds afterwards
    } cases[] = {
        {"ID 91", "Sondage am Nordhang"},
        {"FD 61", "Verfärbung im Süden"},
        {"FD 62", ""},
        {"FD 63", " "},
        {"ID 92", ""},
        {"BfnID 202", "vorher"},
        {"SID 91", "vorher"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Set again for each case, to tell a box that was emptied from one that was left alone.
        output(w)->setPlainText(u("vorher"));
        click(t, byKey(t, u(c.key)), Qt::LeftButton);
        EXPECT_EQ(t->selectedItems().value(0), byKey(t, u(c.key)));
        EXPECT_EQ(output(w)->toPlainText(), u(c.shown));
    }
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(PositionTree, RightClickOffersTheGoToOfTrenchOrArea)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    // An entry that is not "Gehe zu": choosing it is as good as closing the menu.
    for (const char *m : {"mnuPopUpSchnitt", "mnuPopUpFlaeche"})
        main->findChild<QMenu *>(u(m))->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    const struct
    {
        const char *what;
        const char *key;
        const char *menu;   // nullptr: no menu
        const char *choice; // the entry the user picks
        const char *window; // the window it opens (a stand-in that keeps the go-to)
        const char *gotoAfter;
        // What the opened window finds in flaecheSchnittID and flaecheArt; compared only in the
        // cases that open one.
        qint32 schnitt, art;
    } cases[] = {
        {"trench, go-to", "ID 91", "mnuPopUpSchnitt", "mnuSchnittSuchen", "frmSchnitt", "91", 0, 0},
        {"trench, menu left", "ID 91", "mnuPopUpSchnitt", "mnuAnderes", nullptr, "", 0, 0},
        {"area, go-to", "FD 61", "mnuPopUpFlaeche", "mnuPopUpGehezuFlaeche", "frmFlaeche", "61", 91,
         1},
        {"profile, go-to", "FD 62", "mnuPopUpFlaeche", "mnuPopUpGehezuFlaeche", "frmFlaeche", "62",
         91, 2},
        {"profile, menu left", "FD 63", "mnuPopUpFlaeche", "mnuAnderes", nullptr, "", 91, 2},
        {"trench, menu dismissed", "ID 91", "mnuPopUpSchnitt", "<cancel>", nullptr, "", 0, 0},
        {"area, menu dismissed", "FD 61", "mnuPopUpFlaeche", "<cancel>", nullptr, "", 91, 1},
        {"new trench assignment", "BfnID 202", nullptr, nullptr, nullptr, "", 0, 0},
        {"new area assignment", "SID 91", nullptr, nullptr, nullptr, "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Navigation::resetContextForTests();
        opened.clear();
        // Marks both go-to entries as if they had been chosen before. The window must clear the
        // mark before it shows the menu, or leaving the menu would still open the trench or area.
        for (const char *e : {"mnuSchnittSuchen", "mnuPopUpGehezuFlaeche"})
            main->findChild<QAction *>(u(e))->setProperty("Tag", u("1")); // an earlier choice
        const int before = int(dialogs().transcript().size());
        if (c.choice)
            script({u("menu: ") + u(c.choice)});
        click(t, byKey(t, u(c.key)), Qt::RightButton);
        EXPECT_EQ(t->selectedItems().value(0), byKey(t, u(c.key)));
        ASSERT_EQ(int(dialogs().transcript().size()) - before, c.menu ? 1 : 0);
        if (c.menu) {
            EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u(c.menu));
            const char *entry = std::string(c.menu) == "mnuPopUpSchnitt" ? "mnuSchnittSuchen"
                                                                         : "mnuPopUpGehezuFlaeche";
            EXPECT_EQ(main->findChild<QMenu *>(u(c.menu))->defaultAction(),
                      main->findChild<QAction *>(u(entry)));
        }
        ASSERT_EQ(opened.size(), c.window ? 1 : 0);
        if (c.window) {
            EXPECT_EQ(opened.first().window, u(c.window));
            EXPECT_EQ(opened.first().gotoID, u(c.gotoAfter));
            EXPECT_EQ(opened.first().flaecheSchnittID, c.schnitt);
            EXPECT_EQ(opened.first().flaecheArt, c.art);
        }
        EXPECT_EQ(Navigation::gotoID(), u(c.gotoAfter));
        // The trench or area window goes again before the next case.
        Navigation::setGotoID(QString());
        // subWindowList() returns a list of its own, so deleting while looping is possible. The
        // feature window is spared because w and t are used by the next case.
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            if (sub->widget() != w)
                delete sub;
    }
}

TEST_P(PositionTree, FilteredWindowOrQuadrantSchemeShowNoRemarkAndNoMenu)
{
    const struct
    {
        const char *what;
        bool filtered;
    } cases[] = {{"filtered window", true}, {"quadrant scheme", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.filtered)
            Navigation::setBfnFilterSQL(
                u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 202"));
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        QTreeWidget *t = tree(w);
        // The trench tree as it is, whatever the scheme.
        w->fillMainTV();
        // Switched only after the fill: the trench nodes must be there to be clicked while the
        // scheme already says quadrants.
        if (!c.filtered)
            Module1::setAsgZeit(0);
        output(w)->setPlainText(u("vorher"));
        for (const char *key : {"ID 91", "FD 61"}) {
            // The left click would show a remark and the right click a menu in an unfiltered
            // window of the trench scheme. No answer is scripted, as no menu is expected.
            click(t, byKey(t, u(key)), Qt::LeftButton);
            click(t, byKey(t, u(key)), Qt::RightButton);
        }
        EXPECT_EQ(output(w)->toPlainText(), u("vorher"));
        EXPECT_TRUE(dialogs().transcript().isEmpty());
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            delete sub;
        // processEvents() does not deliver deferred deletions posted at this level, so they are
        // sent explicitly before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Puts back the trench scheme of the fixture for the next case.
        Module1::setAsgZeit(1);
    }
}

TEST_P(PositionTree, QuadrantSchemeHandsExpandingAndDoubleClickToItsOwnBranch)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    // Expanding a trench node is no longer the trench filler's work.
    QTreeWidgetItem *trench = trenchOfQuadrantSchemeFill(w);
    ASSERT_NE(trench, nullptr);
    // The placeholder is still the only child; reading the areas would have replaced it by the new
    // entry and areas A to C.
    ASSERT_EQ(trench->childCount(), 1);
    EXPECT_EQ(trench->child(0)->text(0), u("(FlaecheID)"));
    // Nor does a double-click open a trench or area assignment.
    doubleClick(t, at(t, byKey(t, u("BfnID 202"))));
    t->setCurrentItem(byKey(t, u("BfnID 202")));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(PositionTree, TrenchLeftUnfilledListsItsAreasWhenExpandedInTheTrenchScheme)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem *trench = trenchOfQuadrantSchemeFill(w);
    ASSERT_NE(trench, nullptr);
    Module1::setAsgZeit(1);
    // Expanding a node that is already open sends no signal, so it is collapsed first to make the
    // filler run for certain.
    trench->setExpanded(false);
    trench->setExpanded(true);
    // Only the expanded trench is read: 91 changes its tag from "SN" to "F" and loses the
    // placeholder, while 92 keeps both.
    EXPECT_EQ(
        dump(tree(w)),
        lines({u("BfnID 202 | Neu... | NewS | 0 | navy bold"), u("ID 92 | Schnitt 1 | SN | 1"),
               u("   | (FlaecheID) |  | 0"), u("ID 91 | Schnitt 4 | F | 1"),
               u("  SID 91 | Neuer Fläche-/Profil Bezug... | NewF | 0 | navy bold"),
               u("  FD 61 | Fläche A | FL | 2"), u("  FD 62 | Profil B | PR | 3"),
               u("  FD 63 | Profil C | PR | 3")}));
}

TEST_P(PositionTree, TrenchAssignmentStoredInTheDialogAppearsInTheTree)
{
    Excavation::registerWindows(); // the real assignment dialogs
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    bool shown = false;
    dialogs().setDialogHandler(u("frmSchnittZuordnung"), [&](QDialog *d) {
        shown = true;
        auto *list = d->findChild<QComboBox *>(u("CBSchnittZO"));
        // Inside the lambda an ASSERT leaves only the handler; the test itself goes on and fails
        // at the checks that follow.
        ASSERT_NE(list, nullptr);
        // Matches the whole text, so an entry such as "17" would not be taken for trench "7",
        // whose id is 93.
        list->setCurrentIndex(list->findText(u("7"), Qt::MatchFixedString));
        d->findChild<QPushButton *>(u("btnAktualisieren"))->click();
        // Closes the dialog if the button did not, because the double-click does not return while
        // it is open.
        if (d->isVisible())
            d->close();
    });
    doubleClick(t, at(t, byKey(t, u("BfnID 202"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(shown);
    // Checks the stored row separately from the tree, so a failure tells whether the saving or the
    // rebuilding went wrong.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 202 AND "
                          "SchnittID = 93"))
                  .toInt(),
              1);
    QTreeWidgetItem *node = byKey(t, u("ID 93"));
    ASSERT_NE(node, nullptr) << "the tree was rebuilt after the dialog's OK";
    EXPECT_EQ(node->text(0), u("Schnitt 7"));
}

// An excavation recorded by feature quadrants: the window shows the feature's
// quadrants, a double-click opens the real quadrant dialog, and the tree is
// built again when it closes.
TEST_P(PositionTree, QuadrantExcavationShowsQuadrantsAndTheDialogRebuildsTheTree)
{
    // The scheme is changed in the excavation's record and not through Module1, so the test also
    // covers that the window takes it from there when it opens.
    execRaw(u("UPDATE tbAusgrab SET AsgZeit = 0 WHERE AsgID = %1").arg(Testgrabung));
    // The quadrants are listed in text order: "10" comes before "2", and the later "3" goes to the
    // end.
    execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBfnID, BfnQuadrantBezeichnung) "
              "VALUES (11, 202, '2'), (12, 202, '10')"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget *t = tree(w);
    // Reads the tree anew on each call, so the same helper serves before and after the rebuild.
    const auto topTexts = [t] {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i)->text(0);
        return out;
    };
    EXPECT_EQ(topTexts(), (QStringList{u("Neuer Quadrant..."), u("Quadrant 10"), u("Quadrant 2")}));

    bool shown = false;
    dialogs().setDialogHandler(u("frmQuadrant"), [&](QDialog *d) {
        shown = true;
        // The row is written past the dialog, directly into the table. It can appear in the tree
        // only if the window reads the quadrants again after the dialog has closed.
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBfnID, "
                  "BfnQuadrantBezeichnung) VALUES (13, 202, '3')"));
        d->close();
    });
    script({u("msgbox: Nein")}); // closed while adding: the new row is dropped
    doubleClick(t, at(t, t->topLevelItem(0)));
    EXPECT_TRUE(shown);
    EXPECT_EQ(topTexts(), (QStringList{u("Neuer Quadrant..."), u("Quadrant 10"), u("Quadrant 2"),
                                       u("Quadrant 3")}));
}

} // namespace

// TEST_P only defines the tests; this creates them for both database kinds, so a test added above
// needs no entry of its own.
SEDIMO_DB_BACKENDS(PositionTree);
