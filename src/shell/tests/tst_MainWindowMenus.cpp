/*
 * Tests the main window's menu bar and caption, the closing of record windows and the opening of
 * the find-spot register, through the real frmMain and the free functions in Module1. A fixture
 * builds and loads a fresh window for each test, and the tests then call Module1 or trigger an
 * action and read the result back from the Qt objects. Module1 and Navigation keep state outside
 * the window, such as database kind, connection hooks, renamed terms and registered openers, so
 * tests depend on the fixture and their own last lines to restore it. Dialogs and reported errors
 * are announced beforehand with script().
 */
#include "shell/Module1_menus.h"
#include "shell/frmMain.h"

#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Module1_cmdline.h"
#include "core/TextLiterals.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace {

// These entries disappear and return as one group when the view switches. mnuFile and mnuTools are
// left out because they stay visible in both views. mnuFndStellen is a plain action and the others
// are menus, so loops over this list have to go through shown(), which handles both.
const char *const kProgramMenus[] = {
    "mnuEdit",          "mnuSuchen",     "mnuDateneingabe", "mnuOptionen", "mnuWerteuebernehmen",
    "mnuAusgabe",       "mnuFndStellen", "mnuWindow",       "mnuHelp",     "mnuLeer2",
    "mnuSchreibrechte",
};

class MainWindowMenus : public SedimoTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and the Module1 state is set before the window exists, so
        // load() already sees database kind 0 and the folder. setMainWindow() also precedes
        // load(), which lets Module1 code reached from there find the window.
        SedimoTest::SetUp();
        Module1::resetStateForTests();
        Module1::loadNameConvention();
        Module1::setDbKind(0);
        Module1::setDbFolder(QStringLiteral("/daten/grabung/"));
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and Module1 state it was running with are still
        // in place. Deleting through the QPointer also nulls it, and a null pointer here would be
        // harmless.
        delete main.data();
        Module1::setConnectionHooks({});
        Module1::setDbKind(0);
        Module1::resetStateForTests();
        SedimoTest::TearDown();
    }

    QMenu *menu(const char *name) const
    {
        return main->findChild<QMenu *>(QString::fromLatin1(name));
    }
    QAction *action(const char *name) const
    {
        return main->findChild<QAction *>(QString::fromLatin1(name));
    }
    // A menu's presence in the bar is the visibility of its menuAction(); QMenu::isVisible() would
    // only tell whether the popup is open. An unknown name yields false, so a test expecting false
    // cannot tell a hidden entry from a missing one.
    bool shown(const char *name) const
    {
        if (QMenu *m = menu(name))
            return m->menuAction()->isVisible();
        QAction *a = action(name);
        return a && a->isVisible();
    }

    // A record window in the frame, titled as the window opener titles it.
    QPointer<QMdiSubWindow> openRecordWindow(const QString &caption)
    {
        // addSubWindow() wraps the widget and takes ownership, so nothing here deletes it. The
        // returned QPointer turns null once the subwindow is destroyed, which is how tests detect
        // closing.
        auto *content = new QWidget;
        content->setWindowTitle(caption);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(content);
        sub->show();
        return sub;
    }
    // No event loop runs in these tests, so objects passed to deleteLater() would stay alive.
    // Delivering the pending DeferredDelete events makes the QPointer checks meaningful; call it
    // after closing and before checking.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPointer<frmMain> main;
};

TEST_F(MainWindowMenus, LoadGivesTheDesignedMenusTheirTexts)
{
    const struct
    {
        const char *name;
        const char *caption;
    } cases[] = {
        {"mnuFile", "&Datei"},        {"mnuEdit", "&Bearbeiten"},
        {"mnuSuchen", "&Suchen"},     {"mnuDateneingabe", "Datenverwaltung"},
        {"mnuOptionen", "&Optionen"}, {"mnuWerteuebernehmen", "Werte übernehmen"},
        {"mnuAusgabe", "A&usgabe"},
        {"mnuWindow", "&Fenster"},    {"mnuHelp", "&?"},
        {"mnuLeer2", "      "},       {"mnuSchreibrechte", "Schreibrechte    "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT stops the test here because the following lines dereference the menu.
        ASSERT_NE(menu(c.name), nullptr);
        EXPECT_EQ(menu(c.name)->title(), u(c.caption));
        EXPECT_TRUE(shown(c.name));
    }
    // The find-spot register opens on a click in the bar: an entry, no menu.
    ASSERT_NE(action("mnuFndStellen"), nullptr);
    EXPECT_EQ(menu("mnuFndStellen"), nullptr);
    EXPECT_EQ(action("mnuFndStellen")->text(), u("Fundstellen"));
    EXPECT_TRUE(shown("mnuFndStellen"));
    ASSERT_NE(action("mnuToSedimo"), nullptr);
    EXPECT_EQ(action("mnuToSedimo")->text(), u("zu Sedimo"));
    EXPECT_FALSE(shown("mnuToSedimo"));
    // The recent-folder entries come after the captions and keep theirs.
    EXPECT_NE(menu("mnuChngDBPath"), nullptr);
}

TEST_F(MainWindowMenus, RegistryViewHidesTheProgramAndZuSedimoBringsItBack)
{
    QToolBar *toolBar = main->findChild<QToolBar *>(QStringLiteral("myToolBar"));
    ASSERT_NE(toolBar, nullptr);
    // A child widget reports isVisible() only when its window is shown. Without this, the status
    // bar and toolbar checks for false would pass for the wrong reason and the later checks for
    // true would fail.
    main->show();

    Module1::showFuPuMenus();
    for (const char *name : kProgramMenus) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(shown(name));
    }
    EXPECT_TRUE(shown("mnuToSedimo"));
    EXPECT_TRUE(shown("mnuFile"));
    EXPECT_TRUE(shown("mnuTools"));
    EXPECT_FALSE(shown("mnuBild")); // keeps its design state: never shown
    EXPECT_FALSE(main->statusBar()->isVisible());
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8(Module1::FuPuCaption));

    // Without the window opener the excavation window cannot follow.
    script({QStringLiteral("msgbox: OK")});
    action("mnuToSedimo")->trigger();
    for (const char *name : kProgramMenus) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(shown(name));
    }
    EXPECT_FALSE(shown("mnuToSedimo"));
    EXPECT_TRUE(shown("mnuTools"));
    EXPECT_TRUE(main->statusBar()->isVisible());
    EXPECT_TRUE(toolBar->isVisible());
    // With kind 0 the caption shows the folder from SetUp followed by the file name:
    // "/daten/grabung/" gives "/daten/grabung/Kelvasa.mdb".
    EXPECT_EQ(main->windowTitle(), u("Sedimo    Datenbank: /daten/grabung/Kelvasa.mdb"));
}

TEST_F(MainWindowMenus, ServerCaptionNamesTheDatabaseSystemAndHost)
{
    Module1::setDbKind(2);
    Module1::setServerHost(QStringLiteral("grabung-db.local"));
    Module1::ConnectionHooks hooks;
    hooks.isOpen = [] { return true; };
    hooks.dbmsName = [] { return QStringLiteral("PostgreSQL"); };
    Module1::setConnectionHooks(hooks);

    // Switching to the registry view first replaces the title, so the expected text must have been
    // written by showProgramMenus().
    Module1::showFuPuMenus();
    Module1::showProgramMenus();
    EXPECT_EQ(main->windowTitle(), u("Sedimo    Datenbank: PostgreSQL auf grabung-db.local"));
}

TEST_F(MainWindowMenus, ServerCaptionWithoutConnectionGoesToTheErrorReporter)
{
    Module1::setDbKind(2);
    // A known title makes it visible that the failed call leaves the caption untouched.
    main->setWindowTitle(QStringLiteral("Sedimo"));
    script({QStringLiteral("error: 2")});
    Module1::showProgramMenus();
    EXPECT_EQ(main->windowTitle(), u("Sedimo"));
}

TEST_F(MainWindowMenus, ContextChangeClosesTheRecordWindowsAndKeepsTheOthers)
{
    const char *const closing[] = {
        "Befund Verwaltung ",  "Fund Verwaltung ",
        "Komplex Verwaltung ", "Phase Verwaltung ",
        "Grabungstagebuch ",   "Fotobuch ",
        "Lageverwaltung ",     "Fläche- und Profilverwaltung ",
        "Quellen Verwaltung ",
    };
    QList<QPointer<QMdiSubWindow>> records;
    for (const char *caption : closing)
        records << openRecordWindow(u(caption));
    QPointer<QMdiSubWindow> excavation = openRecordWindow(u("Ausgrabung Verwaltung "));
    QPointer<QMdiSubWindow> picture = openRecordWindow(u("Bild 1"));
    // Differs from the first closing caption only by the missing trailing space, so it shows that
    // the comparison does not trim.
    QPointer<QMdiSubWindow> untrimmed = openRecordWindow(u("Befund Verwaltung"));

    Module1::closeOpenWindows(false);
    settle();
    for (int i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(closing[i]);
        EXPECT_TRUE(records.at(i).isNull());
    }
    EXPECT_FALSE(excavation.isNull());
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(untrimmed.isNull());

    // Passing true extends closing to the excavation window, which survived the call with false;
    // the picture window survives both.
    Module1::closeOpenWindows(true);
    settle();
    EXPECT_TRUE(excavation.isNull());
    EXPECT_FALSE(picture.isNull());
}

TEST_F(MainWindowMenus, OneCallClosesOnlyTheFirstOfTwoEqualCaptions)
{
    // Each caption is matched to one window per call, so a duplicate needs another call.
    QPointer<QMdiSubWindow> first = openRecordWindow(u("Fund Verwaltung "));
    QPointer<QMdiSubWindow> second = openRecordWindow(u("Fund Verwaltung "));
    Module1::closeOpenWindows(false);
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST_F(MainWindowMenus, RenamedTermsFindTheWindowsUnderTheirNewCaptions)
{
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("NameConvention"), u("Fläche"), u("Planum")));
    ASSERT_TRUE(
        Module1::Write_INI(QStringLiteral("NameConvention"), u("Profil"), u("Schnittzeichnung")));
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("NameConvention"), u("Ausgrabungsbezeichnung"),
                                   u("Maßnahme")));
    ASSERT_TRUE(
        Module1::Write_INI(QStringLiteral("NameConvention"), u("NameKomplex"), u("Befundkomplex")));
    // The written terms take effect on reloading. "Fläche- und Profilverwaltung " then becomes
    // "Planum- und Schnittzeichnungverwaltung ", and a window still carrying the old caption is no
    // longer matched.
    Module1::loadNameConvention();

    QPointer<QMdiSubWindow> area = openRecordWindow(u("Planum- und Schnittzeichnungverwaltung "));
    QPointer<QMdiSubWindow> complex = openRecordWindow(u("Befundkomplex Verwaltung "));
    QPointer<QMdiSubWindow> measure = openRecordWindow(u("Maßnahme Verwaltung "));
    QPointer<QMdiSubWindow> oldTerms = openRecordWindow(u("Fläche- und Profilverwaltung "));

    Module1::closeOpenWindows(true);
    settle();
    EXPECT_TRUE(area.isNull());
    EXPECT_TRUE(complex.isNull());
    EXPECT_TRUE(measure.isNull());
    EXPECT_FALSE(oldTerms.isNull());
}

TEST_F(MainWindowMenus, ContextChangeClearsTheValueTransferMarks)
{
    QMenu *values = menu("mnuWerteuebernehmen");
    ASSERT_NE(values, nullptr);
    QAction *number = values->addAction(u("Fund-Nr."));
    QAction *allMarks = values->addAction(u("Alle markieren")); // a command, not a mark
    // A mark inside a submenu shows that setting and clearing reach below the top level.
    QAction *inSub = values->addMenu(u("Befund"))->addAction(u("Datierung"));
    for (QAction *a : {number, inSub})
        a->setCheckable(true);

    main->MnuCheck(true);
    EXPECT_TRUE(number->isChecked());
    EXPECT_TRUE(inSub->isChecked());
    EXPECT_FALSE(allMarks->isChecked());

    // No record window is open here, so the marks are cleared even when there is nothing to close.
    Module1::closeOpenWindows(false);
    EXPECT_FALSE(number->isChecked());
    EXPECT_FALSE(inSub->isChecked());
}

TEST_F(MainWindowMenus, FundstellenOpensTheFindSpotRegisterOrNamesTheMissingRegistry)
{
    Module1::setIsFndStMode(true);
    int opened = 0;
    // The opener captures the local counter by reference, so the registration must not be used
    // after this test ends.
    Navigation::registerWindow(QStringLiteral("frmFndStelle"), [&opened](qint16) {
        ++opened;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("frmFndStelle"));
        return w;
    });
    QAction *entry = action("mnuFndStellen");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->toolTip().startsWith(QStringLiteral("Nicht verfügbar")));
    // Without a database the load leaves the entry disabled; with one it is on.
    entry->setEnabled(true);
    entry->trigger();
    EXPECT_EQ(opened, 1);

    // With this switch on, the same entry takes the registry route, so the counter stays at 1 and
    // a message appears instead.
    Module1::setUseFuPu(true);
    script({QStringLiteral("msgbox: OK")});
    entry->trigger();
    EXPECT_EQ(opened, 1);
    // Without the registry window (this test registers none) the entry says so.
    EXPECT_EQ(lastDialogText(), QString::fromUtf8("Nicht verfügbar: Fundpunktregister"
                                                  " (dieses Programm zeigt keine Webseiten)"));
    Navigation::resetOpenerForTests();
    Module1::setIsFndStMode(false);
}

} // namespace
