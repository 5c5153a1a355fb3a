/*
 * Drives the registry window with a fake web view in place of a browser, and checks what each page
 * it reads does to the excavations. A test writes rows to tbAusgrab, opens the window, and hands
 * in a page with its origin; the window parses the hidden data, links rows and sets its button.
 * The outcome is read back from the database, the recorded window openings and the scripted
 * messages. The view exists only once openRegistry() has run, so no page can be read before it.
 * The last tests need no registry page: they check the layout arithmetic and the state saved at
 * exit.
 */
#include "findspots/FindSpotsWindows.h"
#include "findspots/FuPuLink.h"
#include "findspots/frmFuPu.h"
#include "findspots/registry/IRegistryView.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/RegistryPages.h"
#include "core/Module1_settings.h"
#include "shell/Module1_menus.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace fupu_window_tests {

// Stands in for the web view: records where it was sent, and hands on a
// page read as the real view's script does.
class FakeRegistryView : public IRegistryView
{
public:
    using IRegistryView::IRegistryView;
    // Nothing is loaded here, so no page reaches the window until a test calls read(); visited
    // holds the addresses in the order they were asked for.
    void navigate(const QUrl &url) override { visited << url.toString(); }
    void read(const QString &origin, const QString &html) { emit frameRead(origin, html); }
    QStringList visited;
};

const char *const kRegistryHome = "https://register.example/fupu/";
const char *const kRegistryOrigin = "https://register.example";

// The content frame's second element with one hidden-data value.
QString hiddenPage(const char *value)
{
    // The value has two blanks before it and ends at the line break, with no closing quote, so the
    // window has to find its end without one.
    return QString::fromUtf8("<meta name=\"HIDDENDATA\" content=\"  ") + QString::fromUtf8(value) +
           QStringLiteral("\n");
}

class FuPuWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // FuPuLink remembers for the whole run which new entries it has dealt with. Without this,
        // entry 41 handled on one database kind would count as a reload on the next, and its
        // message would not come.
        FuPuLink::forgetNewEntriesForTests();
        Module1::setUseFuPu(true);
        Module1::setFupuPath(QString::fromUtf8(kRegistryHome));
        // The factory captures this fixture, so TearDown() has to put the former one back. The
        // view is created under the given parent and dies with it; view is a QPointer and turns
        // null then, instead of dangling.
        m_previousFactory = IRegistryView::installFactory([this](const QUrl &, QWidget *parent) {
            view = new FakeRegistryView(parent);
            return view.data();
        });
        FindSpots::registerWindows();
        OpenerStub::standIn({"frmAsgEingabe"});
        OpenerStub::calls().clear();
        toSedimo = mainEntry("mnuToSedimo");
        execRaw(u("INSERT INTO tbUser (UserID, UserName) SELECT 7, 'grabung' WHERE NOT EXISTS "
                  "(SELECT 1 FROM tbUser WHERE UserID = 7)"));
        rights(7, {});
    }
    void TearDown() override
    {
        if (frmFuPu *w = frmFuPu::openWindow()) {
            // A close without this mark counts as the user's and opens the excavation window, as a
            // test below shows; the cleanup must not set that off. The mark lasts until the end of
            // the block, so it covers the close.
            const Navigation::ProgramCloses byProgram;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
            else
                w->close();
        }
        flush();
        IRegistryView::installFactory(m_previousFactory);
        RegistryPages::install({});
        FuPuLink::forgetNewEntriesForTests();
        RecordWindowTest::TearDown();
    }
    // An excavation with its registry code and link (source "" for none).
    void excavation(int id, const char *code, const char *source = "", int entry = 0)
    {
        // The link sits in FuPuID, which takes the source letter, and FndStID, which takes the
        // entry number. excavation(3, "MKZ 100", "b", 5) writes (3, 'Grabung 3', 'MKZ 100', 'b',
        // 5), while an empty source becomes NULL without quotes.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, asgMKZ, FuPuID, FndStID) VALUES "
                  "(%1, 'Grabung %1', '%2', %3, %4)")
                    .arg(id)
                    .arg(u(code))
                    .arg(*source ? u("'%1'").arg(u(source)) : u("NULL"))
                    .arg(entry));
    }
    // "source/entry" of an excavation ("/0" when not linked).
    QString link(int id)
    {
        // NULL reads as an empty string, so an excavation that was never linked gives "/0" and a
        // linked one, for example, "m/17".
        return value(u("SELECT FuPuID FROM tbAusgrab WHERE AsgID = %1").arg(id)).toString() +
               u("/") +
               QString::number(
                   value(u("SELECT FndStID FROM tbAusgrab WHERE AsgID = %1").arg(id)).toInt());
    }
    frmFuPu *openRegistry()
    {
        // An empty address stands for the configured start page. The checks are EXPECT because
        // GoogleTest's ASSERT needs a function that returns nothing; callers therefore test the
        // returned window themselves.
        EXPECT_TRUE(RegistryPages::show(QUrl()));
        flush();
        frmFuPu *w = frmFuPu::openWindow();
        EXPECT_NE(w, nullptr);
        EXPECT_NE(view, nullptr);
        return w;
    }
    void read(const char *value, const char *origin = kRegistryOrigin)
    {
        view->read(u(origin), hiddenPage(value));
        flush();
    }
    QPushButton *goButton(frmFuPu *w) { return ctl<QPushButton>(w, "cmdTestFrames"); }

    QPointer<FakeRegistryView> view;
    QAction *toSedimo = nullptr;
    IRegistryView::Factory m_previousFactory;
};

TEST_P(FuPuWindow, OpensMaximisedAtTheRegistryAddressInTheRegistryView)
{
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Pundara"));
    EXPECT_EQ(view->visited, QStringList{u(kRegistryHome)});
    EXPECT_EQ(view->objectName(), u("FuPu"));
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8(Module1::FuPuCaption));
    EXPECT_TRUE(toSedimo->isVisible());
    EXPECT_EQ(ctl<QPushButton>(w, "cmdToSedimo")->text(), u("zu Sedimo"));
    EXPECT_EQ(goButton(w)->text(), u("Gehe zu der Maßnahme"));
    EXPECT_FALSE(goButton(w)->isEnabled());
    // Another window's page goes to the same window.
    EXPECT_TRUE(RegistryPages::show(QUrl(u("https://register.example/fupu/anzeigen.php?id=5"))));
    EXPECT_EQ(frmFuPu::openWindow(), w);
    EXPECT_EQ(view->visited.last(), u("https://register.example/fupu/anzeigen.php?id=5"));
}

TEST_P(FuPuWindow, WithoutAValidAddressShowsOneLineAndReadsNothing)
{
    excavation(1, "MKZ 100");
    // The three cases are no address, a local one, and the right host under the wrong scheme. In
    // each the view is still created but sent nowhere.
    for (const char *path : {"", "file:///etc/", "ftp://register.example/"}) {
        SCOPED_TRACE(path);
        Module1::setFupuPath(u(path));
        frmFuPu *w = openRegistry();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(view->visited.isEmpty());
        auto *line = ctl<QLabel>(w, "lblNoAddress");
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(),
                  u("Es ist keine gültige Adresse des Fundpunktregisters eingestellt."));
        // The page carries the code of excavation 1, so it would link that row if it were
        // accepted. "null" is how an origin is written when there is none, and it must not pass as
        // equal to a missing address.
        view->read(u("null"), hiddenPage("100;ID=17;Quelle=m;"));
        EXPECT_EQ(link(1), u("/0"));
        // Closing ends the round, so that the next one opens a new window under its own path and
        // does not find this one still there.
        const Navigation::ProgramCloses byProgram;
        qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
        flush();
    }
}

TEST_P(FuPuWindow, LinksUnlinkedExcavationsWithTheSameCodeOnly)
{
    // Rows 1 and 2 differ only in case and are both linked by one page. Row 3 already has a link
    // and keeps it. Row 4 ends in "_", which in an SQL pattern would stand for any one character.
    excavation(1, "MKZ 100");
    excavation(2, "mkz 100");
    excavation(3, "MKZ 100", "b", 5);
    excavation(4, "MKZ 10_");
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    // The page gives the code without its prefix: "100" becomes "MKZ 100", with entry 17 and
    // source m.
    read("100;ID=17;Quelle=m;");
    EXPECT_EQ(link(1), u("m/17"));
    EXPECT_EQ(link(2), u("m/17"));
    EXPECT_EQ(link(3), u("b/5"));
    EXPECT_EQ(link(4), u("/0"));
    EXPECT_TRUE(goButton(w)->isEnabled());
    EXPECT_EQ(w->sMKZ(), u("MKZ 100"));
    EXPECT_EQ(w->lId(), 17);
    EXPECT_EQ(w->sQuelle(), u("m"));

    // "_" and "%" match only themselves.
    read("1%;ID=19;Quelle=m;");
    // Taken as a pattern, "1%" would match "MKZ 100" and leave the button on; off means that no
    // excavation has exactly this code.
    EXPECT_FALSE(goButton(w)->isEnabled());
    read("10_;ID=18;Quelle=m;");
    EXPECT_EQ(link(1), u("m/17"));
    EXPECT_EQ(link(4), u("m/18"));
    EXPECT_TRUE(goButton(w)->isEnabled());
    // A page without hidden data disables the button again.
    view->read(u(kRegistryOrigin), u("<title>Suche</title>"));
    EXPECT_FALSE(goButton(w)->isEnabled());
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
}

TEST_P(FuPuWindow, PagesOfOtherOriginsChangeNothing)
{
    excavation(1, "MKZ 100");
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    // Scheme, host and port all have to agree with the configured address: the last two cases have
    // the right host but the wrong scheme or port. The page read below even carries NEU, so
    // accepting it would show in the link, the rights and the button.
    for (const char *origin :
         {"null", "https://evil.example", "http://register.example", "https://register.example:8443"}) {
        SCOPED_TRACE(origin);
        read("100;ID=17;Quelle=m;NEU", origin);
        EXPECT_EQ(link(1), u("/0"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights")), 0);
        EXPECT_FALSE(goButton(w)->isEnabled());
        EXPECT_TRUE(w->sMKZ().isEmpty());
    }
}

TEST_P(FuPuWindow, NewEntryMakesTheUserOwnerReleasesAndOpensItOnce)
{
    // This code is stored without the prefix. The page's "200" is looked up as "MKZ 200", so it
    // finds nothing, whereas "300" finds excavation 2.
    excavation(1, "200");
    excavation(2, "MKZ 300");
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    read("200;ID=40;Quelle=m;NEU");
    // The code as the registry gave it is not yet the excavation's: nothing
    // was linked, the message still comes and the excavation window opens
    // unpositioned.
    EXPECT_EQ(lastDialogText(),
              u("Der Fundpunkt: MKZ 200 wurde angelegt.\r\nIn Sedimo wurde für den Fundpunkt eine "
                "Massnahme angelegt, die Sie für andere Benutzer zur Bearbeitung freigeben "
                "können."));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights")), 0);
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_TRUE(OpenerStub::calls().first().startsWith(u("open 4 ")));
    EXPECT_FALSE(toSedimo->isVisible());

    OpenerStub::calls().clear();
    script({u("msgbox: OK")});
    read("300;ID=41;Quelle=m;NEU");
    EXPECT_EQ(link(2), u("m/41"));
    EXPECT_EQ(value(u("SELECT AsgAenId FROM tbAusgrab WHERE AsgID = 2")).toInt(), 7);
    EXPECT_EQ(value(u("SELECT asgMKZ FROM tbAusgrab WHERE AsgID = 2")).toString(), u("MKZ 300"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 7 AND UserRight = 2 AND "
                      "RightValue = -10")),
              1);
    // Two calls now: the window is opened first and then sent to excavation 2. The unmatched entry
    // above gave only the opening.
    ASSERT_EQ(OpenerStub::calls().size(), 2);
    EXPECT_EQ(OpenerStub::calls().last(), u("geheZu 2"));

    // A reload of the page: no message (an unscripted one fails the test),
    // nothing more written, nothing opened.
    OpenerStub::calls().clear();
    const int shown = mark();
    read("300;ID=41;Quelle=m;NEU");
    EXPECT_TRUE(textsSince(shown).isEmpty());
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
    // Even where the run's memory is gone, the release row stays one.
    FuPuLink::forgetNewEntriesForTests();
    script({u("msgbox: OK")});
    read("300;ID=41;Quelle=m;NEU");
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights")), 1);
}

TEST_P(FuPuWindow, NeuOnlyOutsideTheCodeAndInCapitalsMarksANewEntry)
{
    // The code itself contains NEU. Neither that nor the lower-case "neu" of the second page may
    // count as the mark; no message is scripted, so one that came would fail the test.
    excavation(1, "MKZ NEUSTADT 5");
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    read("NEUSTADT 5;ID=50;Quelle=m;");
    read("NEUSTADT 5;ID=50;Quelle=m;neu");
    EXPECT_EQ(link(1), u("m/50"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights")), 0);
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
}

// Both buttons show their captions whole, side by side, also after the window's resize.
TEST_P(FuPuWindow, ButtonCaptionsAreWholeAndTheButtonsApart)
{
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(clippedCaptions(w).join(u"; ").toStdString(), "");
    EXPECT_EQ(overlappingControls(w).join(u"; ").toStdString(), "");
    w->parentWidget()->resize(900, 700);
    flush();
    EXPECT_EQ(clippedCaptions(w).join(u"; ").toStdString(), "");
    EXPECT_EQ(overlappingControls(w).join(u"; ").toStdString(), "");
}

TEST_P(FuPuWindow, GoToTheExcavationOpensTheLinkedOneOrNothing)
{
    excavation(3, "MKZ 100");
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    // No page has been read, so the button is off, and Qt ignores click() on a disabled button. It
    // is switched on by hand to reach the handler while there is no linked excavation to go to.
    goButton(w)->setEnabled(true);
    goButton(w)->click();
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
    read("100;ID=17;Quelle=m;");
    goButton(w)->click();
    ASSERT_EQ(OpenerStub::calls().size(), 2);
    EXPECT_TRUE(OpenerStub::calls().first().startsWith(u("open 4 ")));
    EXPECT_EQ(OpenerStub::calls().last(), u("geheZu 3"));
    EXPECT_FALSE(toSedimo->isVisible());
}

TEST_P(FuPuWindow, ToSedimoAndTheUsersCloseGoBackButTheProgramsCloseDoesNot)
{
    frmFuPu *w = openRegistry();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "cmdToSedimo")->click();
    flush();
    EXPECT_FALSE(toSedimo->isVisible());
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_TRUE(OpenerStub::calls().first().startsWith(u("open 4 ")));
    EXPECT_EQ(frmFuPu::openWindow(), w); // stays open behind

    // Activating it again brings the registry view back.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The click above only brought the other window to the front, so activating this one has to
    // show the menu entry again without a new opening.
    area->setActiveSubWindow(sub);
    flush();
    EXPECT_TRUE(toSedimo->isVisible());

    // The user's close (the excavation window closed first, so that a new
    // opening shows).
    for (QMdiSubWindow *s : area->subWindowList())
        if (s != sub)
            s->close();
    flush();
    OpenerStub::calls().clear();
    sub->close();
    flush();
    EXPECT_FALSE(toSedimo->isVisible());
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_TRUE(OpenerStub::calls().first().startsWith(u("open 4 ")));
    EXPECT_EQ(frmFuPu::openWindow(), nullptr);

    // The program's close (its exit) does nothing further.
    w = openRegistry();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(toSedimo->isVisible());
    OpenerStub::calls().clear();
    {
        // The same close as above, differing only in this mark: no excavation window is opened,
        // and the menu entry stays as it was.
        const Navigation::ProgramCloses byProgram;
        qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    }
    flush();
    EXPECT_TRUE(OpenerStub::calls().isEmpty());
    EXPECT_TRUE(toSedimo->isVisible());
}

SEDIMO_DB_BACKENDS(FuPuWindow);

// The view gets the height less 1000, but at least 0: 10350 gives 9350, while 600 would give -400
// and is held at 0. The buttons start at the height less 900 and are not held, so 600 puts them at
// -300. The second button starts 2040 further right, which leaves 105 between it and the first
// with its width of 1935.
TEST(FuPuWindowLayout, ViewTakesAllButTheButtonRowAndNeverLessThanNothing)
{
    const struct
    {
        int width, height;
        QRect view, buttonTop;
    } cases[] = {
        {15240, 10350, QRect(0, 0, 15240, 9350), QRect(120, 9450, 1935, 300)},
        {9000, 1500, QRect(0, 0, 9000, 500), QRect(120, 600, 1935, 300)},
        {9000, 600, QRect(0, 0, 9000, 0), QRect(120, -300, 1935, 300)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        const frmFuPu::Layout l = frmFuPu::layoutFor(c.width, c.height);
        EXPECT_EQ(l.view, c.view);
        EXPECT_EQ(l.cmdTestFrames, c.buttonTop);
        EXPECT_EQ(l.cmdToSedimo, c.buttonTop.translated(2040, 0));
    }
}

class FuPuLastState : public SedimoTest
{
};

TEST_F(FuPuLastState, TheRegistryWindowInFrontAtExitIsTheLastState)
{
    QPointer<frmMain> main = new frmMain;
    auto *area = main->findChild<QMdiArea *>(QStringLiteral("MDIClient"));
    ASSERT_NE(area, nullptr);
    main->show();
    EXPECT_FALSE(Module1::saveLastState()); // no child window
    QMdiSubWindow *subs[2] = {};
    const char *names[2] = {"frmFuPu", "frmAsgEingabe"};
    for (int i = 0; i < 2; ++i) {
        auto *w = new QWidget;
        // Plain widgets are enough here, as the saved state follows the object name of the active
        // child window: "frmFuPu" gives "FuPu", "frmAsgEingabe" gives "Sedimo".
        w->setObjectName(QString::fromLatin1(names[i]));
        subs[i] = area->addSubWindow(w);
        subs[i]->show();
    }
    area->setActiveSubWindow(subs[0]);
    EXPECT_TRUE(Module1::saveLastState());
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("FuPu"));
    area->setActiveSubWindow(subs[1]);
    EXPECT_TRUE(Module1::saveLastState());
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("Sedimo"));
    delete main.data();
    EXPECT_FALSE(Module1::saveLastState()); // the hook went with the window
}

} // namespace fupu_window_tests
