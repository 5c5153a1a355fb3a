// The seven linked-record lists of the source window and working in them,
// in the real main window on both database kinds: what each list shows, the
// documentation scheme, the open-link step with a stand-in for the link
// dialog, the pop-ups' "Gehe zu" hand-over and the tooltips.
#include "tst_frmQuelle.h"

#include "core/IniFile.h"
#include "core/Module1_settings.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"
#include "finds/FindsWindows.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace {

class SourceLinks : public SourceWindowTest
{
protected:
    // What Navigation held at the moment the link dialog was requested. It is copied then because
    // the values are shared and may be gone once the dialog has closed.
    struct Opened
    {
        QString gotoID;
        // The linked record's id, or 0 when the new-entry row was used.
        qint32 subID;
        qint32 kategorie;
        bool isNew;
    };

    void SetUp() override
    {
        SourceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The real main window with its pop-ups, which offer the windows
        // registered when it loads.
        Excavation::registerWindows();
        Finds::registerWindows();
        useRealMain();
        // Inserted only if missing, so the set-up works whether or not the database already has
        // these entries. The texts keep their trailing blank, which separates letter and number in
        // a caption such as "12 - F 3".
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 200, 'F ' "
                  "WHERE NOT EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 200)"));
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 201, 'P ' "
                  "WHERE NOT EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 201)"));
        source(501, "Foto 1", 40, 1);
        // Trench 12 with plan 3 and profile 3; features 1, 2, 10; find group
        // 123 with single find 4; a complex and a phase.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (12, '12', 40, 12, ' ', 0, 's12')"));
        // FlaecheSchnittNr holds the trench's id. Areas 31 and 32 share number 3 and differ in
        // kind; 33 names trench 99, which does not exist, and 34 has kind 7, so these two test
        // what a list leaves out.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1, Sort2, Sort3, mGUID) VALUES (31, '3', 1, 12, 3, ' ', 0, 'f31'), "
                  "(32, '3', 2, 12, 3, ' ', 0, 'f32'), (33, '4', 1, 99, 4, ' ', 0, 'f33'), "
                  "(34, '5', 7, 12, 5, ' ', 0, 'f34')"));
        // The ids run against the sort values: 201, 202, 203 have 10, 2, 1. A list ordered by id
        // would therefore be noticed, as would one ordered by the number as text, where "10" comes
        // before "2".
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (201, '10', 40, 10, ' ', 0, 'b201'), (202, '2', 40, 2, ' ', 0, "
                  "'b202'), (203, '1', 41, 1, ' ', 0, 'b203')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (301, '123', 40, NULL, 123, ' ', 0, 'fg301')"));
        // FndGrpNr refers to the group's id 301, not to its number 123. Find 402 names group 999,
        // which does not exist.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, Sort3, "
                  "mGUID) VALUES (401, '4', 301, 'Scherbe', 4, ' ', 0, 'e401'), (402, '5', 999, "
                  "'ohne Gruppe', 5, ' ', 0, 'e402')"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
                  "Sort2, Sort3, mGUID) VALUES (71, 'K 1', 40, 1, ' ', 0, 'k71')"));
        execRaw(u("INSERT INTO tbBauphase (BauphaseID, Bezeichnung, BauphaseAsg, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (81, 'Phase A', 40, 0, 'PHASE A', 0, 'p81')"));
        // Trench 12 and find group 301 are linked twice on purpose, and 299 is a feature that is
        // not in the table. The expected rows of the tests follow from this list, so a change here
        // changes them.
        const QList<std::pair<qint32, qint32>> links = {
            {12, SourceLink::Schnitt},    {12, SourceLink::Schnitt},
            {31, SourceLink::Flaeche},    {32, SourceLink::Flaeche},
            {33, SourceLink::Flaeche},    {34, SourceLink::Flaeche},
            {201, SourceLink::Befund},    {202, SourceLink::Befund},
            {203, SourceLink::Befund},    {299, SourceLink::Befund},
            {301, SourceLink::FundGruppe}, {301, SourceLink::FundGruppe},
            {401, SourceLink::EinzelFund}, {402, SourceLink::EinzelFund},
            {71, SourceLink::Komplex},    {81, SourceLink::Bauphase}};
        for (const auto &l : links)
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (501, %1, %2)")
                        .arg(l.first)
                        .arg(l.second));
        // Stands in for the link dialog. It records the request, runs the test's hook and then
        // returns an empty dialog, so whatever the hook writes is in the database before the
        // dialog closes and the lists are rebuilt.
        Navigation::registerWindow(u("frmQuellenBezug"), [this](qint16) -> QWidget * {
            opened.append({Navigation::gotoID(), Navigation::gotoSubID(),
                           Navigation::gotoKategorie(), Navigation::gotoNew()});
            // Calling an empty std::function throws, and tests that need no side effect leave the
            // hook unset.
            if (whileDialog)
                whileDialog();
            auto *d = new QDialog;
            // The same name as the handler below is registered under.
            d->setObjectName(u("frmQuellenBezug"));
            return d;
        });
        // Accepts the dialog at once, so the modal step ends without a user.
        dialogs().setDialogHandler(u("frmQuellenBezug"), [](QDialog *d) { d->accept(); });
    }
    void TearDown() override
    {
        // Go-to ids and the like are reached through static calls and would otherwise carry over
        // into the next test.
        Navigation::resetContextForTests();
        SourceWindowTest::TearDown();
    }

    // The program's main window in place of the stand-in, loaded with the
    // windows registered now.
    frmMain *useRealMain()
    {
        // The old window goes before the new one is made, so there are not two main windows at a
        // time.
        delete main.data();
        auto *m = new frmMain;
        // Made known before load(), so that code running during the load already finds this window
        // as the main one.
        Module1::setMainWindow(m);
        m->load();
        m->show();
        main = m;
        // The fixture's area pointer belonged to the deleted window and has to follow along with
        // main.
        area = m->mdiArea();
        return m;
    }
    // Finds a child of the main window by object name. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value; a missing child is reported and null is returned.
    template <class T> T *mainChild(const char *name)
    {
        T *c = main->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static ListView *list(frmQuelle *w, const char *name) { return ctl<ListView>(w, name); }
    // Each row's cells joined by "|", the hidden id first.
    static QStringList rows(const QTreeWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < l->columnCount(); ++c)
                cells << l->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Builds one mouse event and delivers it synchronously, so its effect can be checked on the
    // next line. Press and double click report the button as held; release and move report none,
    // as Qt does for real input.
    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &pos,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                          ? Qt::MouseButtons()
                          : Qt::MouseButtons(button),
                      modifiers);
        QApplication::sendEvent(w, &e);
    }
    // An item view receives its mouse input on the viewport, and the positions from at() and
    // below() are in viewport coordinates, so the events go there and not to the list itself.
    static void press(QTreeWidget *l, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(l->viewport(), QEvent::MouseButtonPress, button, pos, modifiers);
        mouse(l->viewport(), QEvent::MouseButtonRelease, button, pos, modifiers);
    }
    // Follows Qt's own order: press, release, double click, release. The first press also selects
    // the row, as it would for a user.
    static void doubleClick(QTreeWidget *l, const QPoint &pos)
    {
        press(l, pos);
        mouse(l->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, pos);
        mouse(l->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, pos);
    }
    // The centre of a row in viewport coordinates. Row 0 is the new-entry row, so linked records
    // start at 1.
    static QPoint at(QTreeWidget *l, int row)
    {
        return l->visualItemRect(l->topLevelItem(row)).center();
    }
    // A point three pixels above the lower edge. It lies beside the rows as long as they do not
    // fill the list.
    static QPoint below(QTreeWidget *l) { return QPoint(10, l->viewport()->height() - 3); }

    QList<Opened> opened;
    // Run while the link dialog is being opened, to change the database as a user in the dialog
    // would.
    std::function<void()> whileDialog;
};

// Compares whole rows, hidden id included, so order, omissions and duplicates are all checked at
// once. The features have four links but three rows, because 299 has no record, and they come as
// 1, 2, 10 by sort value.
TEST_P(SourceLinks, EachListShowsTheLinkedRecordsOfItsKind)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const QString neu = u("Neu...|Neu...");
    const struct
    {
        const char *list;
        QStringList rows;
    } cases[] = {
        // A trench linked twice shows twice.
        {"lvSchnitt", {neu, u("12|12"), u("12|12")}},
        // Areas: the missing trench and the unknown kind drop out.
        {"LVFlaeche", {neu, u("31|12 - F 3"), u("32|12 - P 3")}},
        // Features in sort order, another excavation's included, the
        // vanished one not.
        {"lvBefund", {u("Neu...|Neu..."), u("203|1"), u("202|2"), u("201|10")}},
        // A find group linked twice shows once; no description is a blank.
        {"lvFund(0)", {u("Neu...|Neu...|"), u("301|123| ")}},
        // A single find without its group is not listed.
        {"lvFund(1)", {u("Neu...|Neu...|"), u("401|123 - 4|Scherbe")}},
        {"lvKomplex", {neu, u("71|K 1")}},
        {"LVPhase", {neu, u("81|Phase A")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        ListView *l = list(w, c.list);
        EXPECT_EQ(rows(l), c.rows);
        // The new-entry row: dark blue and bold, in the id column and the
        // next.
        QTreeWidgetItem *first = l->topLevelItem(0);
        // The checks below read from this item, so a list without rows must end the test here.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->foreground(1).color(), QColor(0, 0, 128));
        EXPECT_TRUE(ListView::isCellBold(first, 1));
    }
}

// Sets two widths in turn on the same window and refills, so the columns must be worked out anew
// from the current width and not just once.
TEST_P(SourceLinks, ColumnsFitTheListWidth)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    for (int width : {3000, 4500}) {
        SCOPED_TRACE(width);
        for (const char *name : {"lvBefund", "lvFund(0)"}) {
            ListView *l = list(w, name);
            l->resize(Twips::toPixels(width), l->height());
        }
        w->fillAllLists();
        // The scroll bar's width depends on the style, so it is asked for and converted to twips
        // instead of being fixed.
        const int s = Twips::fromPixels(
            w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list(w, "lvBefund")));
        // Read back from the list, since a width in twips is rounded to whole pixels on the way.
        // Both lists were resized alike, so the value also serves the find groups below.
        const int wt = list(w, "lvBefund")->widthTwips();
        // The last column takes the rest of the row (the list stretches it
        // to the view); the id column is out of sight.
        ListView *features = list(w, "lvBefund");
        EXPECT_EQ(features->columnWidth(0), Twips::toPixels(1));
        // A lower bound, not an exact value, because stretching may widen the last column beyond
        // what was set.
        EXPECT_GE(features->columnWidth(1), Twips::toPixels(wt - 81 - s));
        ListView *groups = list(w, "lvFund(0)");
        // The number column takes a rounded third of the width: a list 3000 twips wide gives 1000.
        const int third = qRound(groups->widthTwips() / 3.0);
        EXPECT_EQ(groups->headerItem()->text(1), u("Nr."));
        EXPECT_EQ(groups->headerItem()->text(2), u("Beschr."));
        EXPECT_EQ(groups->columnWidth(1), Twips::toPixels(third));
        EXPECT_GE(groups->columnWidth(2), Twips::toPixels(wt - 81 - s - third));
    }
}

// The fill takes the scheme from the source's excavation, disables the trench and area lists for
// scheme 2 and enables them for scheme 1. Without an excavation, or for a find spot, it leaves
// both the lists and the stored scheme as they were.
TEST_P(SourceLinks, DocumentationSchemeSwitchesTheTrenchAndAreaLists)
{
    spotSource(510, "Fundstellenbild", 1, 12, 1);
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Name, Sort1, "
              "Sort2, Sort3, mGUID) VALUES (505, 'Ohne Grabung', 601, NULL, 'o.jpg', 5, ' ', "
              "0, 'q505')"));
    const struct
    {
        const char *what;
        int asgZeit;   // of excavation 40; -1: the source has no excavation
        bool findSpot; // the window shows a find spot's sources
        bool enabled;
        // The value 7 means the fill did not touch the stored scheme, since the test sets 7 just
        // before it.
        int asgZeitAfter;
    } cases[] = {
        {"scheme 2", 2, false, false, 2},
        {"scheme 1", 1, false, true, 1},
        {"no excavation", -1, false, true, 7},
        {"find spot", 2, true, true, 7},
    };
    Navigation::setAktFndStID(12);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asgZeit >= 0)
            execRaw(u("UPDATE tbAusgrab SET AsgZeit = %1 WHERE AsgID = 40").arg(c.asgZeit));
        // Source 505 has no excavation and is reached through a search result that holds nothing
        // else.
        if (c.asgZeit < 0)
            searchResult({505});
        // Set in every round, to false as well, so no round depends on the one before.
        Module1::setQuellenForFndSt(c.findSpot);
        // The find-spot register variant shows the find spot's own sources.
        Module1::setIsFndStMode(c.findSpot);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // Set after opening, because the window has by then filled its lists once. With the marker
        // 7 and both lists enabled by hand, whatever differs afterwards comes from the next fill
        // alone.
        Module1::setAsgZeit(7);
        list(w, "lvSchnitt")->setEnabled(true);
        list(w, "LVFlaeche")->setEnabled(true);
        w->fillAllLists();
        EXPECT_EQ(list(w, "lvSchnitt")->isEnabled(), c.enabled);
        EXPECT_EQ(list(w, "LVFlaeche")->isEnabled(), c.enabled);
        EXPECT_EQ(Module1::asgZeit(), c.asgZeitAfter);
        // A disabled list is filled all the same, and its handlers do nothing.
        if (!c.enabled) {
            // The new-entry row plus trench 12 twice.
            EXPECT_EQ(list(w, "lvSchnitt")->topLevelItemCount(), 3);
            doubleClick(list(w, "lvSchnitt"), at(list(w, "lvSchnitt"), 0));
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

// Row 0 must ask for a new link with sub-id 0, a linked row must pass its record's id, and a
// double click beside the rows must open nothing. Source id and link kind go along with each
// request.
TEST_P(SourceLinks, DoubleClickOpensTheLinkDialogAndRebuildsTheLists)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *list;
        int row;
        qint32 kind;
        qint32 subID; // 0: a new link; -1: nothing opens
    } cases[] = {
        {"lvSchnitt", 0, SourceLink::Schnitt, 0},
        {"lvSchnitt", 1, SourceLink::Schnitt, 12},
        {"lvBefund", 2, SourceLink::Befund, 202},
        {"LVFlaeche", 2, SourceLink::Flaeche, 32},
        {"lvFund(0)", 1, SourceLink::FundGruppe, 301},
        {"lvFund(1)", 0, SourceLink::EinzelFund, 0},
        {"lvKomplex", 1, SourceLink::Komplex, 71},
        {"LVPhase", 1, SourceLink::Bauphase, 81},
        {"LVPhase", -1, SourceLink::Bauphase, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.row));
        opened.clear();
        // The dialog adds a link; the lists show it when it is closed.
        whileDialog = [this] {
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (501, 81, 397)"));
        };
        ListView *l = list(w, c.list);
        const int phasesBefore = list(w, "LVPhase")->topLevelItemCount();
        // Row -1 stands for a click below the last row.
        doubleClick(l, c.row < 0 ? below(l) : at(l, c.row));
        if (c.subID < 0) {
            EXPECT_TRUE(opened.isEmpty());
            continue;
        }
        // The entry is read by index next, so a wrong count has to stop the test first.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0).gotoID, u("501"));
        EXPECT_EQ(opened.at(0).subID, c.subID);
        EXPECT_EQ(opened.at(0).kategorie, c.kind);
        EXPECT_EQ(opened.at(0).isNew, c.subID == 0);
        // The phase link the dialog made shows once in its list (existence).
        EXPECT_EQ(list(w, "LVPhase")->topLevelItemCount(), phasesBefore);
        EXPECT_EQ(rows(list(w, "LVPhase")).last(), u("81|Phase A"));
    }
    whileDialog = nullptr;
    // Enter opens the selected row too.
    opened.clear();
    ListView *features = list(w, "lvBefund");
    // The press selects row 1, which is feature 203 because it has the lowest sort value. The key
    // then goes to the list itself, not to its viewport, as key input does.
    press(features, at(features, 1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(features, &enter);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).subID, 203);
}

// Two separate reasons for a double click to do nothing, tried on the new-entry row and on a
// linked one. The unchanged mark shows that no message appears either.
TEST_P(SourceLinks, NoDialogWithoutTheRightOrInASearchResult)
{
    const struct
    {
        const char *what;
        bool filtered;
        qint32 user;
        QList<int> rights;
    } cases[] = {
        {"without right 7", false, 2, {}},
        {"search result", true, 1, {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        rights(c.user, {7});
        if (c.filtered)
            searchResult({501});
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // The right is taken away after the window has opened, so it must be checked at the double
        // click and not just on opening.
        if (!c.filtered)
            execRaw(u("DELETE FROM tbUserRights"));
        opened.clear();
        const int m = mark();
        ListView *l = list(w, "lvBefund");
        doubleClick(l, at(l, 0));
        doubleClick(l, at(l, 1));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(mark(), m);
    }
}

TEST_P(SourceLinks, GoToFromAListHandsTheIdToItsWindowOrWithdrawsIt)
{
    QStringList tookOver;
    Navigation::registerWindow(u("frmBauPhaseEingabe"), [&tookOver](qint16) {
        tookOver << Navigation::gotoID();
        Navigation::setMainMenuTag("mnuGehezuQuellePhase", QStringLiteral("0"));
        Navigation::setGotoID(QString());
        return new QWidget;
    });
    Navigation::registerWindow(u("frmBfnKomplex"), [&tookOver](qint16) {
        tookOver << Navigation::gotoID();
        Navigation::setMainMenuTag("mnuGehezuQuelleBfnK", QStringLiteral("0"));
        Navigation::setGotoID(QString());
        return new QWidget;
    });
    // An area needs more than its id, so its trench and kind are noted too: row 2 is area 32 in
    // trench 12 with kind 2.
    Navigation::registerWindow(u("frmFlaeche"), [&tookOver](qint16) {
        tookOver << Navigation::gotoID() + u(" Schnitt ") +
                        QString::number(Navigation::flaecheSchnittID()) + u(" Art ") +
                        QString::number(Navigation::flaecheArt());
        Navigation::setMainMenuTag("mnuPopUpGehezuFlaeche", QStringLiteral("0"));
        Navigation::setGotoID(QString());
        return new QWidget;
    });
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *list;
        int row;
        const char *choice; // nullptr: no menu
        // A null string means that no window may have been reached.
        QString tookOver;
    } cases[] = {
        {"LVPhase", 1, "mnuGehezuQuellePhase", u("81")},
        {"LVPhase", 1, "<cancel>", QString()},
        {"LVPhase", 0, nullptr, QString()},
        {"LVFlaeche", 2, "mnuPopUpGehezuFlaeche", u("32 Schnitt 12 Art 2")},
        {"lvKomplex", 1, "mnuGehezuQuelleBfnK", u("71")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + (c.choice ? c.choice : "no menu"));
        tookOver.clear();
        const int m = mark();
        // An answer is queued only where a menu is expected; the new-entry row must not bring one
        // up.
        if (c.choice)
            script({u("menu: ") + QLatin1String(c.choice)});
        ListView *l = list(w, c.list);
        press(l, at(l, c.row), Qt::RightButton);
        flush();
        // The mark moves by one for a menu and stays put without one.
        EXPECT_EQ(mark() - m, c.choice ? 1 : 0);
        EXPECT_EQ(tookOver, c.tookOver.isNull() ? QStringList() : QStringList{c.tookOver});
        // Holds after a hand-over and after a cancel alike; an id left behind would steer the next
        // window that opens.
        EXPECT_EQ(Navigation::gotoID(), QString());
    }
    // The complex list empties its entry's mark after the menu; the phase
    // and area lists leave theirs to their windows.
    EXPECT_EQ(mainChild<QAction>("mnuGehezuQuelleBfnK")->property("Tag").toString(), QString());
    EXPECT_EQ(mainChild<QAction>("mnuGehezuQuellePhase")->property("Tag").toString(), u("0"));
}

TEST_P(SourceLinks, FeatureAndFindGoToReachTheirWindowsAndResetTheMark)
{
    // The feature and finds windows as the main window's entries reach them.
    QStringList reached;
    auto *fnd = mainChild<QAction>("mnuGehezuQuelleFnd");
    auto *efnd = mainChild<QAction>("mnuGehezuQuelleEinzelFnd");
    ASSERT_TRUE(fnd && efnd);
    // Removes the entries' real connections, so that triggering them runs the recorder below and
    // does not open the finds windows.
    for (QAction *a : {fnd, efnd})
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    for (QAction *a : {fnd, efnd})
        QObject::connect(a, &QAction::triggered, a, [a, &reached] {
            reached << a->objectName() + u(" ") + Navigation::gotoID();
            // Leaves a mark behind on purpose. That it is empty afterwards shows that the list
            // clears it once the menu has closed.
            a->setProperty("Tag", u("1"));
            Navigation::setGotoID(QString());
        });
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *list;
        int row;
        const char *choice;
        QString reached;
    } cases[] = {
        {"lvBefund", 3, "<cancel>", QString()},
        {"lvFund(0)", 1, "mnuGehezuQuelleFnd", u("mnuGehezuQuelleFnd 301")},
        {"lvFund(1)", 1, "mnuGehezuQuelleEinzelFnd", u("mnuGehezuQuelleEinzelFnd 401")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.choice);
        reached.clear();
        script({u("menu: ") + QLatin1String(c.choice)});
        ListView *l = list(w, c.list);
        press(l, at(l, c.row), Qt::RightButton);
        flush();
        EXPECT_EQ(reached, c.reached.isNull() ? QStringList() : QStringList{c.reached});
        EXPECT_EQ(Navigation::gotoID(), QString());
        // "<cancel>" is no action's name, so the cancelled round checks the feature list's own
        // entry.
        EXPECT_EQ(mainChild<QAction>(c.choice[0] == '<' ? "mnuGehezuQuelleBfn" : c.choice)
                      ->property("Tag")
                      .toString(),
                  QString());
    }
    // The feature window itself opens on the feature.
    script({u("menu: mnuGehezuQuelleBfn")});
    ListView *features = list(w, "lvBefund");
    // Row 3 is feature 201, the last by sort value. The entry still has its real connection, so
    // the feature window itself opens and its record can be read.
    press(features, at(features, 3), Qt::RightButton);
    flush();
    frmBfn *feature = main->findChild<frmBfn *>();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(Module1::nzLong(feature->rs.field(QStringLiteral("BfnID"))), 201);
    EXPECT_EQ(Navigation::gotoID(), QString());
    EXPECT_EQ(mainChild<QAction>("mnuGehezuQuelleBfn")->property("Tag").toString(), QString());
}

// With Ctrl and Alt held, an administrator's right click asks for a file instead of showing the
// pop-up. For anyone else the two keys change nothing.
TEST_P(SourceLinks, AdministratorsCtrlAltRightClickAsksForTheIdList)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    for (const char *name : {"lvBefund", "lvKomplex"}) {
        SCOPED_TRACE(name);
        ListView *l = list(w, name);
        // Queues the answer for the file dialog, which opens during the press.
        script({u("file: ")});
        const int m = mark();
        // Over the new-entry row too.
        press(l, at(l, 0), Qt::RightButton, ctrlAlt);
        // The title is read at this mark, so there must be exactly one new entry.
        ASSERT_EQ(mark(), m + 1);
        EXPECT_EQ(titleAt(m), u("Wählen Sie die Datei aus."));
    }
    // Another user gets the plain right click: none over the new-entry row.
    rights(2, {7});
    const int m = mark();
    press(list(w, "lvBefund"), at(list(w, "lvBefund"), 0), Qt::RightButton, ctrlAlt);
    EXPECT_EQ(mark(), m);
}

// The tooltip depends on what lies under the pointer: the new-entry row, a cell, whose text is
// shown, or the empty space below, where the hint on deleting appears.
TEST_P(SourceLinks, TooltipsNameTheCellTheNewRowOrHowToDelete)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *l = list(w, "lvFund(1)");
    // Three pixels inside column 2, the description, so row 1 must show "Scherbe" and not the
    // find's number.
    const int x = l->header()->sectionViewportPosition(2) + 3;
    const struct
    {
        QPoint pos;
        QString tip;
    } cases[] = {
        {QPoint(x, at(l, 0).y()), u("Doppelklick erstellt neuen Eintrag")},
        {QPoint(x, at(l, 1).y()), u("Scherbe")},
        {below(l), u("Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag")},
    };
    for (const auto &c : cases) {
        // The list sets its tooltip while it handles the move, so it can be read straight
        // afterwards.
        mouse(l->viewport(), QEvent::MouseMove, Qt::NoButton, c.pos);
        EXPECT_EQ(l->toolTip(), c.tip);
    }
    // A press beside the rows leaves none selected.
    press(l, at(l, 1));
    EXPECT_EQ(l->selectedItems().size(), 1);
    press(l, below(l));
    EXPECT_TRUE(l->selectedItems().isEmpty());
}

// The terms are written to the settings file and loaded before the window opens, as it takes its
// captions from them. Areas and profiles share one list, so their terms are joined by a slash;
// terms that are not configured keep their default.
TEST_P(SourceLinks, ConfiguredTermsNameLabelsAndHeaders)
{
    IniFile ini(Module1::settingsFilePath());
    ini.write(u("NameConvention"), u("Schnitt"), u("Grabungsschnitt"));
    ini.write(u("NameConvention"), u("Fläche"), u("Planum"));
    ini.write(u("NameConvention"), u("Profil"), u("Ansicht"));
    Module1::loadNameConvention();
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl<QLabel>(w, "Label6")->text(), u("gehört zu Grabungsschnitt"));
    EXPECT_EQ(ctl<QLabel>(w, "Label8")->text(), u("gehört zu Planum/Ansicht"));
    EXPECT_EQ(list(w, "LVFlaeche")->headerItem()->text(1), u("Planum/Ansicht"));
    EXPECT_EQ(ctl<QLabel>(w, "Label4")->text(), u("gehört zu Befund"));
    EXPECT_EQ(ctl<QLabel>(w, "Label5(0)")->text(), u("gehört zu Fundgruppe"));
    EXPECT_EQ(ctl<QLabel>(w, "Label5(1)")->text(), u("gehört zu Einzelfund"));
}

TEST_P(SourceLinks, FeatureWindowsSourceListOpensTheWindowOnThatSource)
{
    source(502, "Foto 2", 40, 2);
    // Links source 502 to feature 201, so that the feature window has it in its source list.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(502, 201, 391)"));
    Navigation::setGotoID(u("201"));
    // Opens the feature window on the id set above. The guarded pointer turns null if the window
    // is deleted while events are handled.
    QPointer<QWidget> opened = Navigation::LoadNewDoc(3);
    flush();
    auto *feature = qobject_cast<frmBfn *>(opened.data());
    ASSERT_NE(feature, nullptr);
    ASSERT_EQ(Module1::nzLong(feature->rs.field(QStringLiteral("BfnID"))), 201);
    auto *sources = feature->findChild<QTreeWidget *>(QStringLiteral("LVQuellen"));
    ASSERT_NE(sources, nullptr);
    // Column 0 holds the source's id, so the row is found by id and not by its caption.
    const QList<QTreeWidgetItem *> rows502 =
        sources->findItems(u("502"), Qt::MatchExactly, 0);
    ASSERT_EQ(rows502.size(), 1);
    // Calls the handler directly with the row, so no mouse position is needed.
    feature->LVQuellen_ItemDblClick(rows502.first());
    flush();
    auto *w = main->findChild<frmQuelle *>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownId(w), 502);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 2"));
    // The request must be used up, or the next window to open would take it over.
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    // A find spot's request reopens it in that arrangement, "Ausdrucken"
    // hidden.
    spotSource(510, "Fundstellenbild", 1, 12, 1);
    // The mode, the find spot's id and the request are set before opening, because the window
    // picks its arrangement and its sources by them.
    Module1::setIsFndStMode(true);
    Navigation::setAktFndStID(12);
    Module1::setQuellenForFndSt(true);
    w = open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownId(w), 510);
    EXPECT_TRUE(w->isFndStQuelle);
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkPrintIT")->isVisibleTo(w));
    EXPECT_FALSE(list(w, "lvBefund")->isVisibleTo(w));
}

TEST_P(SourceLinks, ToolbarButtonOpensTheSourceWindow)
{
    // The tool bar as the start wires it to the window opener.
    const auto oldOpener = frmMain::setDocumentOpener(
        [](int document, bool reopen) { Navigation::LoadNewDoc(qint16(document), reopen); });
    const auto oldAvailable = frmMain::setDocumentAvailability(
        [](int document) { return Navigation::hasDocumentWindow(qint16(document)); });
    // The main window is loaded again so that its tool bar is built with the opener and the
    // availability check in place.
    frmMain *m = useRealMain();
    QAction *button = m->toolbarButton(12);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->data().toString(), u("Quellen"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().contains(u("Nicht verfügbar")));
    button->trigger();
    flush();
    auto *w = main->findChild<frmQuelle *>();
    EXPECT_NE(w, nullptr);
    // A missing window is only reported here; ending the test at this point would skip the two
    // calls that restore the old settings.
    if (w) {
        EXPECT_EQ(shownId(w), 501);
    }
    frmMain::setDocumentOpener(oldOpener);
    frmMain::setDocumentAvailability(oldAvailable);
}

// Needs no window. Blanks around the number are allowed, as in " 7 ". Signs, letters, exponents
// and numbers too large for 32 bits give 0. The new-entry text gives 0 as well, the same value
// that stands for a new link.
TEST(SourceLinkRows, OnlyAWholeNumberNamesARecord)
{
    const struct
    {
        const char *text;
        qint32 id;
    } cases[] = {{"12", 12},     {" 7 ", 7},   {"0", 0},         {"-3", 0},
                 {"12a", 0},     {"1e3", 0},   {"3; DROP", 0},   {"", 0},
                 {"99999999999", 0}, {"Neu...", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(frmQuelle::linkRowId(QString::fromUtf8(c.text)), c.id) << c.text;
}

// Runs the TEST_P cases above on the database kinds; the plain TEST before it does not depend on
// this.
SEDIMO_DB_BACKENDS(SourceLinks);

} // namespace
