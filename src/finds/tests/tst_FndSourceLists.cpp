// The finds window's lists that lead away from the record, on both database
// kinds: the sources of the find group and of the single find (header sort,
// picture preview on a press, opening the chosen source) and the single
// find's summary list (selection, tooltips, coordinate dialog).
#include "FindsWindowTest.h"

#include "core/Module1_state.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "sources/frmThumb.h"

#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

class FndSourceLists : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function alone, so the
        // condition is asked again here; without it the inserts below would run with no usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        group(1, "1", Grabung, 1);
        group(9, "9", Nachbar, 9);
        single(11, "1.1", 1, 100, 1);
        single(91, "9.1", 9, 100, 1);
        auswahl(600, "Foto", 6);
        auswahl(601, "zeichnung", 6);
        // The first source's picture is a real file, so that the pop-up shows.
        QImage picture(40, 30, QImage::Format_RGB32);
        // A QImage made from a size and a format has undefined pixels, so they are filled before
        // saving.
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(dataPath(u("bild.png"))));
        // The pop-up shows the picture's thumbnail, made in the archive.
        Module1::quellenarchivPath = dataDir() + u("/");
        // Listed in the order of Sort1: beta, Alpha, Gamma.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, Laufwerk, Pfad, QuellenkatID, "
                  "AsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(1, 'beta', 'bild.png', '', '%1/', 600, 40, 1, ' ', 0), "
                  "(2, 'Alpha', 'fehlt.png', '', '%1/', 601, 40, 2, ' ', 0), "
                  "(3, 'Gamma', 'fehlt.png', '', '%1/', 600, 40, 3, ' ', 0)")
                    .arg(dataDir()));
        // Both category numbers are written for all four record ids, 2 x 4 x 3 = 24 rows. Any of
        // the groups or single finds therefore shows the same three sources, and the tests can
        // share one set of expected rows.
        for (const char *link : {"392", "395"})
            for (qint32 record : {1, 11, 9, 91})
                for (int source = 1; source <= 3; ++source)
                    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                              "QuellenBezugKategorie) VALUES (%1, %2, %3)")
                                .arg(source)
                                .arg(record)
                                .arg(u(link)));
        // The source window records what it was opened on.
        Navigation::registerWindow(u("frmQuelle"), [this](qint16) -> QWidget * {
            // The factory runs when a source window has to be made, and the id is read at that
            // moment. A jump that reuses the open window changes gotoID but leaves opened as it
            // was, which is how the tests tell the two apart.
            opened << Navigation::gotoID();
            auto *stub = new QWidget;
            // Kept as QPointer because a stub may be deleted elsewhere first; the pointer then
            // reads null and deleting it again does nothing.
            stubs << stub;
            return stub;
        });
    }
    void TearDown() override
    {
        frmThumb::unload();
        // One test installs callbacks that hold a reference to a list local to its body. That list
        // is gone by now, so the callbacks are replaced before the base class takes the rest down.
        Navigation::installThumbPopup({});
        for (const QPointer<QWidget> &w : stubs)
            delete w.data();
        FindsWindowTest::TearDown();
    }

    // The list of a mode tab: the group's sources on the ticket, the single
    // find's in the single-find modes.
    struct Lists
    {
        // The mode goes to openWindow, the list is the object name handed to ctl; the two belong
        // together because each mode fills its own list.
        const char *mode;
        const char *list;
    };
    static constexpr Lists sourceLists[] = {{"Fundaufnahme", "LVQuellenGrp"},
                                            {"Fundauswertung", "LVQuellen"}};

    // Runs body on each source list in a window of its mode, closed after.
    void eachSourceList(const std::function<void(frmFndGruppen *, ListView *)> &body)
    {
        for (const Lists &c : sourceLists) {
            SCOPED_TRACE(c.list);
            frmFndGruppen *w = openWindow(c.mode);
            // A fatal assertion inside body leaves the body alone. The deletions below still run
            // and the next list is still tested, so one failure does not hide the other list's
            // result.
            body(w, ctl<ListView>(w, c.list));
            delete area.data();
            // With the stub gone, the next list's first jump has to call the factory again and so
            // shows up in opened. The null pointers left in stubs do no harm.
            for (const QPointer<QWidget> &s : stubs)
                delete s.data();
        }
    }

    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // A move carries no held button, so the list sees the pointer hovering and not a drag. The
        // event is sent straight to the widget and is handled before sendEvent returns, whether or
        // not mouse tracking is on.
        QMouseEvent e(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static QPoint at(ListView *list, int row)
    {
        // visualItemRect answers in viewport coordinates, which is why the mouse helpers send to
        // the viewport and not to the list itself. The row must exist.
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    static QPoint below(ListView *list)
    {
        const QPoint p(5, list->viewport()->height() - 2);
        // Guards the tests that rely on empty space: if the rows filled the viewport, the point
        // would hit a row and they would test something else. It is EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_EQ(list->itemAt(p), nullptr) << "no empty space below the rows";
        return p;
    }
    static void press(ListView *list, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(list->viewport(), QEvent::MouseButtonPress, button, p);
        mouse(list->viewport(), QEvent::MouseButtonRelease, button, p);
    }
    static void doubleClick(ListView *list, QPoint p)
    {
        // Follows the order of a real double-click: press, release, double-click, release. The row
        // is therefore already chosen by the first press when the double-click event arrives.
        press(list, p);
        mouse(list->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, p);
        mouse(list->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
    static QStringList column(const ListView *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static QString selected(const ListView *list)
    {
        // Column 0 holds the source's id as text. With nothing selected the result is a null
        // string, which compares equal to QString().
        const QList<QTreeWidgetItem *> s = list->selectedItems();
        return s.isEmpty() ? QString() : s.first()->text(0);
    }
    static void clickHeader(ListView *list, int section)
    {
        QHeaderView *header = list->header();
        // The section is a logical column index; its position is taken in the header's viewport,
        // and the click lands five pixels inside its left edge at half height.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    static QTreeWidgetItem *rowWithKey(const ListView *list, const char *key)
    {
        // Looks the row up by the key stored on column 0, not by its visible text, and returns the
        // first match or null.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, frmFndGruppen::DetailKeyRole).toString() == u(key))
                return list->topLevelItem(i);
        return nullptr;
    }

    QStringList opened;
    QList<QPointer<QWidget>> stubs;
};

TEST_P(FndSourceLists, HeaderClicksFlipTheOrderWhicheverColumnAndARefillKeepsIt)
{
    rights({2, 11});
    eachSourceList([&](frmFndGruppen *w, ListView *list) {
        ASSERT_EQ(column(list, 1), (QStringList{u("beta"), u("Alpha"), u("Gamma")}));
        // Ascending before: the first click sorts descending; text without
        // regard to case.
        clickHeader(list, 1);
        // Ignoring case, the descending order is Gamma, beta, Alpha. A comparison by character
        // code would put the lower-case "beta" first, so this line also proves the case rule.
        EXPECT_EQ(column(list, 1), (QStringList{u("Gamma"), u("beta"), u("Alpha")}));
        clickHeader(list, 1);
        EXPECT_EQ(column(list, 1), (QStringList{u("Alpha"), u("beta"), u("Gamma")}));
        // Another column flips the order again.
        clickHeader(list, 2);
        // This is the third click, so the direction flips to descending although the column is
        // new: "zeichnung" comes before the two "Foto" rows.
        EXPECT_EQ(column(list, 2), (QStringList{u("zeichnung"), u("Foto"), u("Foto")}));
        // A refill lists in the stored order and sorts as the last click chose.
        w->fillQuellen();
        // The names look sorted ascending, but the order comes from column 2 descending: Alpha is
        // the "zeichnung" row and goes first, while beta and Gamma are both "Foto" and keep their
        // stored order.
        EXPECT_EQ(column(list, 1), (QStringList{u("Alpha"), u("beta"), u("Gamma")}));
        EXPECT_TRUE(list->selectedItems().isEmpty());
    });
}

TEST_P(FndSourceLists, OnlyTheChosenSourceOpensByDoubleClickOrEnter)
{
    rights({2, 11});
    eachSourceList([&](frmFndGruppen *, ListView *list) {
        // Both lists run within one test and share opened, so the first list's entries have to go.
        opened.clear();
        // Tabbing into the list makes its first row current without choosing it.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(list, &in);
        ASSERT_NE(list->currentItem(), nullptr);
        ASSERT_TRUE(list->selectedItems().isEmpty());
        // The first row is current here but not selected, and the double-click that follows hits
        // no row; neither may open a source. What counts is the selection, not the current item.
        QTest::keyClick(list, Qt::Key_Return);
        doubleClick(list, below(list));
        EXPECT_TRUE(opened.isEmpty());

        // The rows are in stored order, so row index 1 is source 2 and index 2 is source 3.
        doubleClick(list, at(list, 1));
        EXPECT_EQ(opened, QStringList{u("2")});
        // The window is open now: it is brought to the front and takes the
        // next source when it becomes active.
        press(list, at(list, 2));
        // Key_Enter is the keypad's key and Key_Return, used above, the main one; the list has to
        // react to both.
        QTest::keyClick(list, Qt::Key_Enter);
        EXPECT_EQ(Navigation::gotoID(), u("3"));
        EXPECT_EQ(opened, QStringList{u("2")});
        EXPECT_EQ(Navigation::aktAsgID(), Grabung);
    });
}

TEST_P(FndSourceLists, ASearchSetSwitchesToTheGroupsExcavationAndReopensTheSourceWindow)
{
    rights({2, 11});
    struct Case
    {
        bool searchSet;
        qint32 shownGroup;
        // Made current between the two jumps, to show which excavation the second jump ends on.
        qint32 chosenMeanwhile;
        qint32 currentAfter;
        int windowsMade;
    } cases[] = {
        // The group's excavation 41 became current on reading; the user chose
        // 40 meanwhile.
        {true, 9, Grabung, Nachbar, 2},
        // Without a search set the current excavation stays.
        {false, 1, Nachbar, Nachbar, 1},
    };
    for (const Lists &l : sourceLists) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << l.list << " search set " << c.searchSet);
            opened.clear();
            // The previous case ends with the other excavation current, so the start value is set
            // anew for each case.
            Navigation::setAktAsgID(Grabung);
            if (c.searchSet)
                Navigation::setFndFilter(u("SELECT FndGrpID, FndNr, LastChange FROM tbFundGrp "
                                           "WHERE FndGrpID = ?"),
                                         QVariantList{c.shownGroup});
            frmFndGruppen *w = openWindow(l.mode);
            auto *list = ctl<ListView>(w, l.list);
            ASSERT_EQ(list->topLevelItemCount(), 3);
            doubleClick(list, at(list, 0));
            ASSERT_EQ(opened, QStringList{u("1")});
            Navigation::setAktAsgID(c.chosenMeanwhile);
            // In the first case this second jump sets the current excavation back from 40 to 41
            // and the factory runs again, giving two windows. In the second case 41 stays and the
            // one open window is reused.
            doubleClick(list, at(list, 2));
            EXPECT_EQ(Navigation::gotoID(), u("3"));
            EXPECT_EQ(Navigation::aktAsgID(), c.currentAfter);
            EXPECT_EQ(opened.size(), c.windowsMade);
            delete area.data();
            for (const QPointer<QWidget> &s : stubs)
                delete s.data();
        }
    }
}

TEST_P(FndSourceLists, APressChoosesTheRowUnderThePointerAndPreviewsItsSource)
{
    rights({2, 11});
    QList<qint32> shown;
    Navigation::ThumbPopup recording;
    // Reports -1 until something was shown, a value that equals neither a source id nor the 0 used
    // for an empty preview.
    recording.lastNr = [&shown] { return shown.isEmpty() ? -1 : shown.last(); };
    recording.showPic = [&shown](qint32 id, float, float) { shown << id; };
    Navigation::installThumbPopup(recording);
    eachSourceList([&](frmFndGruppen *, ListView *list) {
        shown.clear();
        press(list, at(list, 0));
        EXPECT_EQ(selected(list), u("1"));
        // Any button; the same source again is not loaded twice.
        press(list, at(list, 2), Qt::RightButton);
        press(list, at(list, 2));
        EXPECT_EQ(selected(list), u("3"));
        press(list, below(list));
        EXPECT_EQ(selected(list), QString());
        // Four presses give three loads: source 1, source 3 for the right button, nothing for the
        // repeated press on source 3, and 0 for the press beside the rows.
        EXPECT_EQ(shown, (QList<qint32>{1, 3, 0}));
    });
}

TEST_P(FndSourceLists, ADoubleClickBesideTheRowsHidesThePreview)
{
    rights({2, 11});
    eachSourceList([&](frmFndGruppen *, ListView *list) {
        frmThumb::showPic(1, 0, 0);
        // Makes sure that the pop-up really is up, since the later check for a hidden one would
        // otherwise pass without proving anything.
        ASSERT_TRUE(frmThumb::shown());
        doubleClick(list, below(list));
        QCoreApplication::processEvents();
        EXPECT_FALSE(frmThumb::shown());
        EXPECT_TRUE(opened.isEmpty());
    });
}

TEST_P(FndSourceLists, SourceTooltipsShowTheCellOrHowToJump)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *list = ctl<ListView>(w, "LVQuellen");
    // The x of column 1 and the y of row 1 meet in the cell "Alpha".
    const QPoint onName(list->header()->sectionViewportPosition(1) + 5, at(list, 1).y());
    mouse(list->viewport(), QEvent::MouseMove, Qt::NoButton, onName);
    EXPECT_EQ(list->toolTip(), u("Alpha"));
    mouse(list->viewport(), QEvent::MouseMove, Qt::NoButton, below(list));
    EXPECT_EQ(list->toolTip(), u("Durch Doppelklick springen sie zu der Quelle"));
}

TEST_P(FndSourceLists, SummaryListOpensTheCoordinateDialogOnlyOnAChosenCoordinateRow)
{
    struct Case
    {
        const char *what;
        bool right;
        const char *key; // nullptr: beside the rows
        bool byEnter;
        bool opens;
    } cases[] = {
        {"Enter on a global coordinate", true, "11_Koordinaten", true, true},
        {"double-click on a local coordinate", true, "01_Koordinaten", false, true},
        {"Enter beside the rows", true, nullptr, true, false},
        {"without the right", false, "11_Koordinaten", false, false},
        {"Enter without the right", false, "11_Koordinaten", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases differ in right 11 alone. Both types are spelled out because a bare braced
        // list cannot be an operand of the conditional operator.
        rights(c.right ? std::initializer_list<int>{2, 11} : std::initializer_list<int>{2});
        frmFndGruppen *w = openWindow("Fundauswertung");
        auto *list = ctl<ListView>(w, "LVFundDetails");
        QTreeWidgetItem *row = c.key ? rowWithKey(list, c.key) : nullptr;
        const QPoint p = row ? list->visualItemRect(row).center() : below(list);
        // The dialog opens on the network of the line's key.
        QString network;
        // Reads which of the two network buttons is checked and then cancels, so that the dialog
        // closes by itself. If no dialog opens, the handler does not run and network stays empty.
        dialogs().setDialogHandler(u("frmFndKoord"), [&](QDialog *d) {
            for (int i = 0; i < 2; ++i)
                if (d->findChild<QRadioButton *>(u("OptKoordSys(%1)").arg(i))->isChecked())
                    network = QString::number(i);
            d->findChild<QPushButton *>(u("btnCancel"))->click();
        });
        if (c.byEnter) {
            press(list, p);
            // value(0) yields null for an empty selection, so this one line covers a chosen row as
            // well as a press beside the rows, where row is null too.
            EXPECT_EQ(list->selectedItems().value(0), row);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            doubleClick(list, p);
        }
        // The key's first character is the network: "11_Koordinaten" must open on 1 and
        // "01_Koordinaten" on 0.
        EXPECT_EQ(network, c.opens ? u(c.key).left(1) : QString());
        delete area.data();
    }
}

TEST_P(FndSourceLists, SummaryRowsShowTheirTextAsTooltip)
{
    // Written before the window opens, so that the summary is built from this value; the tooltip
    // shows it with a decimal comma.
    execRaw(u("UPDATE tbEFund SET FndKoordRechts = 3500005.5 WHERE FndID = 11"));
    rights({2});
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *list = ctl<ListView>(w, "LVFundDetails");
    QTreeWidgetItem *row = rowWithKey(list, "11_Koordinaten");
    ASSERT_NE(row, nullptr);
    mouse(list->viewport(), QEvent::MouseMove, Qt::NoButton, list->visualItemRect(row).center());
    EXPECT_EQ(list->toolTip(), u("GL Rechtswert: 3500005,5"));
    mouse(list->viewport(), QEvent::MouseMove, Qt::NoButton, below(list));
    // Unlike the source list, which shows a hint here, the summary list clears its tooltip beside
    // the rows.
    EXPECT_EQ(list->toolTip(), QString());
}

TEST_P(FndSourceLists, LeavingTheNumberBoxEndsOkAsTheDefaultButton)
{
    rights({2, 11});
    frmFndGruppen *w = openWindow("Fundauswertung");
    w->startOrCancelAdd(false);
    auto *ok = ctl<QPushButton>(w, "btnAktualisieren");
    ASSERT_TRUE(ok->isDefault());
    // Sent directly to the box, so the test does not depend on the window being active or on the
    // box really having the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(ctl(w, "txtFndEinzelNr"), &out);
    EXPECT_FALSE(ok->isDefault());
    w->startOrCancelAdd(false);
}

INSTANTIATE_TEST_SUITE_P(Backends, FndSourceLists,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
