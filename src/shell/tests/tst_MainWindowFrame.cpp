/*
 * Checks the frame of the main window: menu tree, tool bar, status bar, placement, contact entries
 * and keep-alive timer. MainWindowFrame works on a loaded frmMain without a database and can build
 * it again with the program's record windows registered. Fixtures derived from it change what
 * load() will find, such as an opener that records documents or a set of contact settings, so
 * their changes come before the load. The opener and the availability check belong to the class
 * frmMain, not to one window, and are put back afterwards. Two further fixtures bring a database,
 * and the last test searches the program's sources.
 */
#include "shell/frmMain.h"
#include "shell/tests/FrameFixture.h"

#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Module1_switches.h"
#include "core_ui/frmProt.h"
#include "core_ui/frmShowTmpObj.h"
#include "core/mHelper_system.h"
#include "core/modRegistry.h"
#include "core_ui/Navigation_opener.h"
#include "shell/StartupWindows.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The design entries that no code of the program ever shows.
const char *const kNeverShown[] = {
    "mnuSearchCombined",
    "mnuFndStExp",
    "mnuFndStImp",
    "mnuBearbeiter",
    "mnuNavi",
    "mnuPfeiltasten",
    "mnuBild",
    "mnuSuchenBild",
    "mnuOeffnenBilder",
    "mnuWindowNewWindow",
    "mnuWindowBar0",
    "mnuWindowCascade",
    "mnuWindowArrangeIcons",
    "mnuHelpContents",
    "mnuHelpSearchForHelpOn",
    "mnuSchnittBeschreibung",
    "mnuFlaecheBeschreibung",
    "mnuPopUpStratAbgleichen",
    "mnuPopUpDWGKoordImport",
};

// The entries of pop-up menus that no window shows: no command, no reason.
const char *const kUnused[] = {
    "mnuTransparenz",
    "mnuPopUpEditTag_1",
    "mnuPopUpEditTag_2",
    "mnuFont_0",
};

// Object names in order, one line, as a failure prints them.
std::string sortedNames(QStringList names)
{
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}
// Takes the name tables above; the array size is deduced, so a table can grow without a change
// here.
template<std::size_t N>
std::string sortedNames(const char *const (&names)[N])
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return sortedNames(list);
}

// Every action of the frame: the menu bar with all submenus, the tool bar.
QList<QAction *> allActions(frmMain *main)
{
    // Goes through the menus level by level with a queue. An action that hangs in two places is
    // listed once, and because known actions are skipped the walk ends even if menus refer to each
    // other.
    QList<QAction *> out;
    QList<QAction *> queue = main->menuBar()->actions() + main->toolBar()->actions();
    while (!queue.isEmpty()) {
        QAction *a = queue.takeFirst();
        if (out.contains(a))
            continue;
        out.append(a);
        if (a->menu())
            queue += a->menu()->actions();
    }
    return out;
}

class MainWindowFrame : public FrameTest
{
protected:
    // Installing an opener returns the one before it, which TearDown needs. In this fixture the
    // new one is empty unless a derived SetUp has filled it.
    void beforeLoad() override { previousOpener = frmMain::setDocumentOpener(opener); }
    void TearDown() override
    {
        FrameTest::TearDown();
        frmMain::setDocumentOpener(std::move(previousOpener));
        // Only reloadWithTheProgramsWindows() registers these, so only then is there something to
        // undo.
        if (withProgramWindows) {
            frmMain::setDocumentAvailability({});
            Navigation::resetOpenerForTests();
        }
    }

    // Hides the base version, so that tests can pass plain literals.
    QAction *action(const char *name) const { return FrameTest::action(QString::fromLatin1(name)); }
    // The MDI area takes over the content widget. The returned QPointer becomes null once the
    // window is deleted, which is how a test sees that it was closed.
    QPointer<QMdiSubWindow> openRecordWindow(const QString &caption)
    {
        auto *content = new QWidget;
        content->setWindowTitle(caption);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(content);
        sub->show();
        return sub;
    }
    // Carries out pending deleteLater() calls. No event loop runs between two statements of a
    // test, so without this a closed window would still exist.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The main window again, as the program's start makes it: with every record window of the
    // program registered with the window opener.
    // The start's own steps (the first window) stay out: the frame has no database.
    void reloadWithTheProgramsWindows()
    {
        // The old window goes first. Windows and opener are registered before the new one loads,
        // because loading decides which entries can act.
        delete main.data();
        StartupWindows::registerProgramWindows();
        StartupWindows::installDocumentOpener();
        withProgramWindows = true;
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }

    frmMain::DocumentOpener opener; // none: the window opener is missing
    frmMain::DocumentOpener previousOpener;
    bool withProgramWindows = false;
};

// With the program's windows every entry a user can meet has its command: an entry left
// unwired is named here.
TEST_F(MainWindowFrame, EveryActionIsASubmenuNeverShownUnusedOrWired)
{
    reloadWithTheProgramsWindows();
    const QList<QAction *> actions = allActions(main);
    QStringList unwiredNames;
    QStringList unusedNames;
    // Guards the loop below: with a walk that finds next to nothing its checks would pass without
    // meaning.
    ASSERT_GT(actions.size(), 300);
    // Matches captions that consist of digits alone, with or without blanks around them.
    const QRegularExpression numeric(QStringLiteral("^\\s*\\d+\\s*$"));
    int wired = 0;
    for (QAction *a : actions) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->objectName().isEmpty());
        EXPECT_FALSE(numeric.match(a->text()).hasMatch()) << a->text().toStdString();
        // Separators and submenu titles carry no command of their own, so only their name and
        // caption are checked.
        if (a->isSeparator() || a->menu())
            continue;
        if (main->isNeverShown(a->objectName())) {
            EXPECT_FALSE(a->isVisible());
            continue;
        }
        // An unused entry has to be disabled and without a handler; its name is compared with
        // kUnused after the loop.
        if (a->property("unused").toBool()) {
            unusedNames.append(a->objectName());
            EXPECT_FALSE(a->isEnabled());
            EXPECT_FALSE(a->property("handler").toBool());
            continue;
        }
        if (a->property("handler").toBool()) {
            ++wired;
            continue;
        }
        // What arrives here is neither hidden by design, nor unused, nor connected. The list must
        // be empty at the end, and a failure prints the names.
        unwiredNames.append(a->objectName());
    }
    EXPECT_GT(wired, 200);
    EXPECT_EQ(sortedNames(unwiredNames), "");
    EXPECT_EQ(sortedNames(unusedNames), sortedNames(kUnused));

    // Acceptance dump of the tree, written when asked for.
    const QString dumpPath = qEnvironmentVariable("SEDIMO_MENU_DUMP");
    if (!dumpPath.isEmpty()) {
        EXPECT_TRUE(main->writeMenuDump(dumpPath));
    }
    // Picture of the frame (menu bar, tool bar, status bar), when asked for.
    const QString shotPath = qEnvironmentVariable("SEDIMO_FRAME_SHOT");
    if (!shotPath.isEmpty()) {
        main->resize(1000, 748);
        main->show();
        // Lets the window lay itself out before it is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(main->grab().save(shotPath));
    }
}

TEST_F(MainWindowFrame, CaptionsOfTheFramePiecesFitAtTheDesignSize)
{
    // Checked first, because whether a caption fits depends on the size of the window.
    ASSERT_EQ(main->size(), QSize(1000, 748));
    expectCaptionsFit(main);
}

TEST_F(MainWindowFrame, NeverShownEntriesAreExactlyTheDesignListAndHidden)
{
    for (const char *name : kNeverShown) {
        SCOPED_TRACE(name);
        QAction *a = action(name);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(main->isNeverShown(u(name)));
        EXPECT_FALSE(a->isVisible());
    }
    // The loop above proves that each listed name is marked. Counting the marked actions of the
    // whole tree proves the reverse, that nothing else is.
    int count = 0;
    for (QAction *a : allActions(main))
        count += main->isNeverShown(a->objectName()) ? 1 : 0;
    EXPECT_EQ(count, int(std::size(kNeverShown)));
}

TEST_F(MainWindowFrame, TheMenuDumpListsEveryEntryWithItsState)
{
    const QStringList lines = main->menuDump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Compares up to the " | " behind the name, so that an entry is not mistaken for one whose
    // name merely starts the same way. The line comes back with its indentation, which shows the
    // depth: two blanks for each level.
    auto line = [&](const QString &name) {
        for (const QString &l : lines)
            if (l.trimmed().startsWith(name + QStringLiteral(" | ")))
                return l;
        return QString();
    };
    EXPECT_EQ(line(u("mnuFileExit")), u("  mnuFileExit | &Beenden | sichtbar | aktiv"));
    // An entry of a submenu, and one disabled.
    QAction *user = action("mnuUser");
    EXPECT_EQ(line(u("mnuUser")), u("    mnuUser | ") + user->text() +
                                      (user->isVisible() ? u(" | sichtbar") : u(" | verborgen")) +
                                      (user->isEnabled() ? u(" | aktiv") : u(" | inaktiv")));
    // The dump is made anew on each call, so it must show the change at once. The line break in
    // the expected text ties the state to the end of the line.
    user->setEnabled(false);
    EXPECT_TRUE(main->menuDump().contains(u("    mnuUser | ") + user->text() +
                                          (user->isVisible() ? u(" | sichtbar") : u(" | verborgen")) +
                                          u(" | inaktiv\n")));
    EXPECT_TRUE(lines.contains(u("myToolBar")));
    // One line per entry of the menu tree and the tool bar.
    EXPECT_EQ(lines.size(), allActions(main).size() + 1);

    const QString path = dataPath(u("menus.txt"));
    ASSERT_TRUE(main->writeMenuDump(path));
    EXPECT_EQ(QString::fromUtf8(readBytes(path)), main->menuDump());
    // The folder does not exist, so the file cannot be created and the call has to return false.
    EXPECT_FALSE(main->writeMenuDump(dataPath(u("kein/Ordner/menus.txt"))));
}

TEST_F(MainWindowFrame, EntriesCarryTheirTextsAndDesignStates)
{
    const struct
    {
        const char *name;
        const char *text;
        bool visible;
        bool enabled;
    } cases[] = {
        {"mnuFileExit", "&Beenden", true, true},
        {"mnuToSedimo", "zu Sedimo", false, true},
        {"mnuTools", "&Werkzeuge", true, true},
        {"mnuObjektFinden", "Objekt suchen", true, false},
        {"mnuShowTmpList", "Temporäre Listen anzeigen", true, true},
        {"mnuStammUFG", "UFG", true, true},
        {"mnuArchivStandStamm", "Standorte Archiv", false, true},
        {"mnuMapPfad", "Map-Pfade", false, true},
        {"mnuChkDateAutoInsert", "Datierung in Zahlen automatisch eintragen", true, true},
        {"mnuWerteuebernehmen", "Werte übernehmen", true, false},
        {"mnuBfnWU_1", "Phase", true, false},
        {"mnuObjTo_3", "Plana ausgeben ", true, true},
        {"mnuGesamtTo_5", "als Veldamar-Export", true, false},
        {"mnuQTo_1", "als HTML-Datei", true, true},
        {"mnuILAusgFunde", "Funde", true, true},
        {"mnuCloseWindow", "Fenster schließen", true, true},
        {"mnuHelpAbout", "Inf&o ", true, true},
        {"mnuProtDelStrat", "Liste der zu löschenden Datensätze", false, true},
        {"mnuUpdate", "Update", true, true},
        {"mnuLeer2", "      ", true, false},
        {"mnuSchreibrechte", "Schreibrechte    ", true, false},
        {"mnuGoToHalvorne", "Web-Seite", true, false},
        {"mnuPopUpStrat", "PopUp", false, true},
        {"mnuPopUpDeleteStandort", "Standorte von hier aus  löschen", true, true},
        {"mnuPopSelAllLayer", "Alle auswählen", true, true},
        {"mnuFont_0", "", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *a = action(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), u(c.text));
        // Has to be compared before the next line makes the entry visible.
        EXPECT_EQ(a->isVisible(), c.visible);
        a->setVisible(true); // a hidden action also counts as disabled
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(action("mnuIcad")->isChecked());
    EXPECT_FALSE(action("mnuAcad")->isChecked());
    EXPECT_TRUE(action("mnuLastBDFolder0")->isSeparator());
    // The record windows' pop-ups are reached as menus by their names.
    EXPECT_NE(main->findChild<QMenu *>(QStringLiteral("mnuPopUpKartierung")), nullptr);
    // The two entries of the city variant's register act on it.
    for (const char *name : {"mnuShapeNewFndStID", "mnuPopUpBDZO"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action(name)->isEnabled());
        EXPECT_FALSE(action(name)->toolTip().startsWith(u("Nicht verfügbar")));
    }
}

// The main window keeps the place the user left it at; it does not open
// maximised.
TEST_F(MainWindowFrame, OpensAtItsStoredPlaceOrAtTheTopLeftOnAFirstRun)
{
    // Fifteen twips make one pixel, so 1500, 750, 12000 and 9000 become 100, 50, 800 and 600. The
    // first run has to stay the first case, since the second leaves its values in the settings.
    const struct
    {
        const char *name;
        QStringList stored; // left, top, width, height in twips; empty: none
        QRect expected;     // pixels
    } cases[] = {
        {"first run", {}, QRect(0, 0, 1000, 748)},
        {"stored place", {u("1500"), u("750"), u("12000"), u("9000")}, QRect(100, 50, 800, 600)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const char *const names[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        // For the first run the list is empty and nothing is written.
        for (int i = 0; i < c.stored.size(); ++i)
            modRegistry::writeValue(u("HKCU"), frmMain::settingsKeyPath(), u(names[i]), u("S"),
                                    FieldValue(c.stored.at(i)));
        main->applyPlacement();
        EXPECT_EQ(QRect(main->pos(), main->size()), c.expected);
        EXPECT_FALSE(main->isMaximized());
        EXPECT_FALSE(main->windowState() & Qt::WindowMaximized);
    }
}

TEST_F(MainWindowFrame, ToolBarHasSeventeenPositionsAndStatusBarThreePanels)
{
    // Positions count from 1 and separators take one too, here 5, 11 and 13. The key, not the
    // caption, decides which window a button opens: "Lage " carries the key "Schnitt".
    const struct
    {
        int number;
        const char *caption; // nullptr: separator
        const char *key;
    } cases[] = {
        {1, "Ausgrabung ", "Ausgrabung"}, {4, "Tagebuch ", "Tagebuch"},      {5, nullptr, nullptr},
        {6, "Lage ", "Schnitt"},          {10, "Komplex ", "Befundkomplex"}, {11, nullptr, nullptr},
        {13, nullptr, nullptr},           {17, "Museum", "museum"},
    };
    EXPECT_EQ(main->toolBar()->actions().size(), 17);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        QAction *a = main->toolbarButton(c.number);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isSeparator(), c.caption == nullptr);
        if (c.caption) {
            EXPECT_EQ(a->text(), u(c.caption));
            EXPECT_EQ(a->data().toString(), u(c.key));
        }
    }
    // Numbers outside 1 to 17 give null instead of the nearest button.
    EXPECT_EQ(main->toolbarButton(0), nullptr);
    EXPECT_EQ(main->toolbarButton(18), nullptr);
    // Without the window opener no button pretends to open a window.
    EXPECT_FALSE(main->toolbarButton(7)->isEnabled());

    ASSERT_NE(main->statusPanel(1), nullptr);
    EXPECT_EQ(main->statusPanel(1)->text(), u("Status "));
    EXPECT_NE(main->statusPanel(3), nullptr);
    EXPECT_EQ(main->statusPanel(4), nullptr);
}

TEST(MainWindowToolbarKeys, KeysMapToTheirDocumentsWholeAndCaseSensitive)
{
    const struct
    {
        const char *key;
        int document;
        bool reopen;
    } cases[] = {
        {"Ausgrabung", 4, false},  {"Tagebuch", 29, false},     {"Fotobuch", 33, false},
        {"Mitarbeiter", 32, true}, {"Schnitt", 27, false},      {"Befund", 3, false},
        {"Fund", 1, false},        {"Befundkomplex", 7, false}, {"Phase", 5, false},
        {"Quellen", 11, false},    {"Text", 16, false},         {"Bild", 2, false},
        {"Karte", 43, false},      {"museum", 44, false},       {"Museum", 0, false},
        {"befund", 0, false},      {"Befund ", 0, false},       {"", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Starts as the opposite of the expected value, so the test fails if the function leaves
        // it untouched.
        bool reopen = !c.reopen;
        EXPECT_EQ(frmMain::toolbarDocument(u(c.key), &reopen), c.document);
        EXPECT_EQ(reopen, c.reopen);
    }
}

class MainWindowFrameWithOpener : public MainWindowFrame
{
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which installs it through beforeLoad(). Each call
        // adds a pair of document number and reopen flag to the list.
        opener = [this](int document, bool reopen) { opened.append({document, reopen}); };
        MainWindowFrame::SetUp();
    }
    QList<QPair<int, bool>> opened;
};

TEST_F(MainWindowFrameWithOpener, ButtonClickPressesOnlyThatButtonAndOpensItsDocument)
{
    QAction *staff = main->toolbarButton(2);
    QAction *feature = main->toolbarButton(7);
    ASSERT_TRUE(feature->isEnabled());
    staff->trigger();
    feature->trigger();
    // Button 2 carries the staff key, document 32, the one key with the reopen flag; button 7
    // opens document 3 without it.
    EXPECT_EQ(opened, (QList<QPair<int, bool>>{{32, true}, {3, false}}));
    // The loop covers separators as well; they are never pressed.
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(main->toolbarButton(n)->isChecked(), n == 7);
    }
    // A click on the pressed button keeps it pressed and opens again.
    feature->trigger();
    EXPECT_TRUE(feature->isChecked());
    EXPECT_EQ(opened.size(), 3);

    // An unknown key presses the button and opens nothing.
    main->myToolBar_ButtonClick(9, u("Phasen"));
    EXPECT_TRUE(main->toolbarButton(9)->isChecked());
    EXPECT_FALSE(feature->isChecked());
    EXPECT_EQ(opened.size(), 3);

    // Other parts of the program release and press through the helper.
    mHelper::setToolbarButton(3);
    EXPECT_TRUE(main->toolbarButton(3)->isChecked());
    EXPECT_FALSE(main->toolbarButton(9)->isChecked());
    // Zero names no button and so just releases the pressed one.
    mHelper::setToolbarButton(0);
    EXPECT_FALSE(main->toolbarButton(3)->isChecked());
}

TEST_F(MainWindowFrameWithOpener, ButtonsOfWindowsWithoutAFactoryAreOffWithoutALeastFormText)
{
    // Reports document 3 as the one window that exists. It is in place before the new frame loads
    // and is put back before the checks, so a failing check cannot leave it behind.
    frmMain::DocumentAvailability previous =
        frmMain::setDocumentAvailability([](int document) { return document == 3; });
    delete main.data();
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    frmMain::setDocumentAvailability(std::move(previous));
    EXPECT_TRUE(main->toolbarButton(7)->isEnabled()) << "the feature window is there";
    // Button 2 stands for document 32, for which the check above answers false.
    QAction *staff = main->toolbarButton(2);
    EXPECT_FALSE(staff->isEnabled());
    EXPECT_FALSE(staff->toolTip().contains(u("noch nicht"))) << staff->toolTip().toStdString();
}

TEST_F(MainWindowFrameWithOpener, ZuSedimoShowsTheProgramAndOpensTheExcavation)
{
    action("mnuToSedimo")->trigger();
    // Document 4 is the excavation window, as in the table of keys above.
    EXPECT_EQ(opened, (QList<QPair<int, bool>>{{4, false}}));
}

TEST_F(MainWindowFrame, InfoShowsTheAboutWindowModally)
{
    // The click is queued before the entry is triggered, because a modal dialog does not return
    // until it is closed.
    script({"dialog: frmAbout click cmdOK"});
    action("mnuHelpAbout")->trigger();
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
              QStringLiteral("frmAbout"));
}

TEST_F(MainWindowFrame, ZeichentabelleStartsTheDesktopsCharacterMap)
{
    QStringList started;
    Module1::ProgramStarter previous =
        Module1::setProgramStarter([&](const QString &program, const QStringList &args) {
            // Records the program name followed by its arguments. Returning true counts as a
            // successful start, so no message may appear.
            started << program << args;
            return true;
        });
    QAction *entry = action("mnuZeichentabelle");
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    // The replacement refers to a local list, so it must not stay installed after this test.
    Module1::setProgramStarter(std::move(previous));
    // One element means that the program was started without arguments.
    EXPECT_EQ(started, QStringList{u("gucharmap")});
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_F(MainWindowFrame, ZeichentabelleThatCannotBeStartedSaysSoOnce)
{
    // The real starter, with a PATH on which the character map is not installed.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dataDir().toLocal8Bit());
    script({QStringLiteral("msgbox: OK")});
    action("mnuZeichentabelle")->trigger();
    // Restored before the assertion below, which could leave the test early and let later tests
    // run with the wrong PATH.
    qputenv("PATH", path);
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString().toStdString(),
              "Die Zeichentabelle des Systems konnte nicht gestartet werden.");
}

TEST_F(MainWindowFrame, ZuSedimoWithoutTheOpenerSaysSoInsteadOfOpening)
{
    // This fixture has no opener, so the command has one message to show, and the script must
    // answer it.
    script({QStringLiteral("msgbox: OK")});
    action("mnuToSedimo")->trigger();
    EXPECT_TRUE(action("mnuEdit")->isVisible());
}

TEST_F(MainWindowFrame, CloseWindowClosesTheCurrentRecordWindowOnly)
{
    action("mnuCloseWindow")->trigger(); // none open: nothing happens
    QPointer<QMdiSubWindow> first = openRecordWindow(u("Befund Verwaltung "));
    QPointer<QMdiSubWindow> second = openRecordWindow(u("Fund Verwaltung "));
    // The command acts on the active window, so the test fixes which one that is.
    main->mdiArea()->setActiveSubWindow(second);
    action("mnuCloseWindow")->trigger();
    // Closing a record window only schedules its deletion; the pointer becomes null here.
    settle();
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(first.isNull());
}

TEST_F(MainWindowFrame, TilingStacksOrPlacesTheWindowsSideBySide)
{
    main->resize(1000, 800);
    // Shown so that the MDI area gets its real size before the tiles are computed from it.
    main->show();
    QList<QPointer<QMdiSubWindow>> windows{openRecordWindow(u("A")), openRecordWindow(u("B")),
                                           openRecordWindow(u("C"))};
    const QRect area = main->mdiArea()->viewport()->rect();

    action("mnuWindowTileHorizontal")->trigger();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The division drops the remainder: with a height of 700 the three windows are 233 high,
        // start at 0, 233 and 466, and leave one row of pixels free.
        EXPECT_EQ(windows.at(i)->geometry(),
                  QRect(0, i * (area.height() / 3), area.width(), area.height() / 3));
    }
    action("mnuWindowTileVertical")->trigger();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windows.at(i)->geometry(),
                  QRect(i * (area.width() / 3), 0, area.width() / 3, area.height()));
    }
}

TEST_F(MainWindowFrame, WindowMenuListsTheOpenRecordWindowsAndActivatesOne)
{
    main->show();
    QPointer<QMdiSubWindow> first = openRecordWindow(u("Befund Verwaltung "));
    QPointer<QMdiSubWindow> second = openRecordWindow(u("Fund & Co"));
    QMenu *window = main->findChild<QMenu *>(QStringLiteral("mnuWindow"));
    for (int round = 0; round < 2; ++round) { // filled anew on every opening
        SCOPED_TRACE(round);
        // Stands for the user opening the menu. The second round must give the same two entries,
        // so old ones are removed before new ones are added.
        emit window->aboutToShow();
        QStringList listed;
        for (QAction *a : window->actions())
            if (a->property("windowList").toBool() && !a->isSeparator())
                listed << a->text();
        // An ampersand in a window title is doubled, otherwise the menu would take it as the mark
        // of a shortcut key.
        EXPECT_EQ(listed, QStringList({u("1 Befund Verwaltung "), u("2 Fund && Co")}));
    }
    // The numbers start at 1, so this is the window opened first, although the other was added
    // last.
    action("mnuWindowList_1")->trigger();
    EXPECT_EQ(main->mdiArea()->currentSubWindow(), first.data());
}

TEST_F(MainWindowFrame, PeriodAndDateSwitchesShowAndChangeTheStoredState)
{
    // Both values are stored before the new frame exists, so what it shows can only come from the
    // store.
    ASSERT_TRUE(Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, false));
    ASSERT_TRUE(Module1::setDateAutoInsertChecked(true));
    // The load reads the marks; a fresh frame shows the stored state.
    delete main.data();
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();

    // Nothing was stored for this period here, and it counts as checked.
    EXPECT_TRUE(action("mnuStammUFG")->isChecked());
    EXPECT_FALSE(action("mnuStammMA")->isChecked());
    EXPECT_TRUE(action("mnuChkDateAutoInsert")->isChecked());

    // A click turns both the mark and the stored value: MA goes from off to on, NZ from on to off.
    action("mnuStammMA")->trigger();
    EXPECT_TRUE(action("mnuStammMA")->isChecked());
    EXPECT_TRUE(Module1::isStammZeitChecked(Module1::StammZeitPeriod::MA));
    action("mnuStammNZ")->trigger();
    EXPECT_FALSE(action("mnuStammNZ")->isChecked());
    EXPECT_FALSE(Module1::isStammZeitChecked(Module1::StammZeitPeriod::NZ));
    action("mnuChkDateAutoInsert")->trigger();
    EXPECT_FALSE(action("mnuChkDateAutoInsert")->isChecked());
    EXPECT_FALSE(Module1::isDateAutoInsertChecked());
}

TEST_F(MainWindowFrame, MarkAllAndNoneSetTheValueTransferMarks)
{
    // The three entries looked at below belong to different groups of marks, so the command must
    // reach beyond a single submenu.
    action("mnuAlleMarkieren")->trigger();
    EXPECT_TRUE(action("mnuFndFndNr")->isChecked());
    EXPECT_TRUE(action("mnuBfnWU_5")->isChecked());
    EXPECT_TRUE(action("mnuWerteQuellZuordnungen")->isChecked());
    action("mnuKeineMarkieren")->trigger();
    EXPECT_FALSE(action("mnuFndFndNr")->isChecked());
    EXPECT_FALSE(action("mnuWerteQuellZuordnungen")->isChecked());
}

// At fifteen twips to the pixel, 15000 / 15 = 1000 and 11220 / 15 = 748.
TEST_F(MainWindowFrame, PlacementComesFromTheSettingsInTwips)
{
    // No stored placement: 15000 x 11220 twips.
    EXPECT_EQ(main->size(), QSize(1000, 748));
}

// No web address or support mail is built in: without the settings both
// entries are disabled and say which setting is missing.
TEST_F(MainWindowFrame, WithoutContactSettingsTheWebSiteAndContactEntriesSayWhatIsMissing)
{
    const struct
    {
        const char *name;
        const char *key;
    } cases[] = {{"mnuGoToHalvorne", "Schlüssel Web"}, {"mnuKontakt", "Schlüssel EMail"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *a = action(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        // The tool tip names both the section of the settings file and the key to fill in.
        EXPECT_TRUE(a->toolTip().contains(u("[Support]"))) << a->toolTip().toStdString();
        EXPECT_TRUE(a->toolTip().contains(u(c.key))) << a->toolTip().toStdString();
    }
    EXPECT_FALSE(action("mnuGoToHalvorne")->text().contains(u("sedimo")));
    EXPECT_EQ(frmMain::supportAddress(), QString());
}

class MainWindowContactSetUp : public MainWindowFrame
{
protected:
    void beforeLoad() override
    {
        // The base part still has to run, since it installs the opener. The settings are written
        // before the load, which turns them into caption and state; the blanks around the address
        // must not appear in the caption.
        MainWindowFrame::beforeLoad();
        Module1::Write_INI(u("Support"), u("Web"), u("  www.grabungsfirma.example "));
        Module1::Write_INI(u("Support"), u("EMail"), u("hilfe@grabungsfirma.example"));
    }
};

TEST_F(MainWindowContactSetUp, TheSetUpWebAddressIsTheEntrysCaptionAndBothEntriesAct)
{
    QAction *site = action("mnuGoToHalvorne");
    EXPECT_EQ(site->text(), u("www.grabungsfirma.example"));
    EXPECT_TRUE(site->isEnabled());
    EXPECT_TRUE(action("mnuKontakt")->isEnabled());
    EXPECT_EQ(frmMain::supportAddress(), u("hilfe@grabungsfirma.example"));
}

TEST(MainWindowContact, MailLinkCarriesVersionAndEncodedUser)
{
    // The address loses its blanks. The subject has the version shortened to 1.6, while the body
    // gives it in full.
    EXPECT_EQ(frmMain::contactMailLink(u("  hilfe@example.org "), u("1.6.007"), u("grabung")),
              u("mailto:hilfe@example.org?Subject=Sedimo 1.6 Anfrage&body=%0A%0A"
                "Version: 1.6.007%0ABenutzer: grabung%0A%0A"));
    // A user name cannot add recipients or parameters to the link.
    const QString link =
        frmMain::contactMailLink(u("hilfe@example.org"), u("1.6.007"), u("a&cc=x@y?z"));
    // One "&" and one "?" are the link's own separators. Those in the user name arrive as %26 and
    // %3F.
    EXPECT_EQ(link.count(QLatin1Char('&')), 1);
    EXPECT_EQ(link.count(QLatin1Char('?')), 1);
    EXPECT_TRUE(link.contains(u("Benutzer: a%26cc%3Dx%40y%3Fz%0A")));
    EXPECT_EQ(frmMain::contactMailLink(u("h@e.org"), u("1.6.007"), QString())
                  .endsWith(u("Benutzer: %0A%0A")),
              true);
}

// --------------------------------------------------------- keep-alive

class MainWindowKeepAlive : public DbTest
{
protected:
    // Builds just the one table that the keep-alive statement touches, plus a trigger that logs
    // each updated row in pinglog. The test can so count statements that leave no other trace.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("CREATE TABLE tbAusgrab (AsgID INTEGER PRIMARY KEY, AsgTxt VARCHAR(50))"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (0, 'Null'), (1, 'Domplatz')"));
        execRaw(u("CREATE TABLE pinglog (n INTEGER)"));
        // PostgreSQL needs a function for the trigger to call; the file database takes the
        // statement inside the trigger itself.
        if (isPostgres()) {
            execRaw(u("CREATE FUNCTION pinglog_add() RETURNS trigger AS $$ BEGIN "
                      "INSERT INTO pinglog VALUES (1); RETURN NEW; END $$ LANGUAGE plpgsql"));
            execRaw(u("CREATE TRIGGER tbausgrab_ping AFTER UPDATE ON tbAusgrab FOR EACH ROW "
                      "EXECUTE FUNCTION pinglog_add()"));
        } else {
            execRaw(u("CREATE TRIGGER tbausgrab_ping AFTER UPDATE ON tbAusgrab "
                      "BEGIN INSERT INTO pinglog VALUES (1); END"));
        }
    }
    int pings() { return scalarRaw(u("SELECT COUNT(*) FROM pinglog")).toInt(); }
};

TEST_P(MainWindowKeepAlive, EveryThirdTickTouchesTheServerAndTheFileDatabaseOnlyCounts)
{
    // Not loaded, only constructed: the timer has its interval of one minute but does not run, so
    // no tick of its own disturbs the count.
    frmMain main;
    EXPECT_EQ(main.pingTimer()->interval(), 60000);
    EXPECT_FALSE(main.pingTimer()->isActive());
    // Total number of updates after each tick. The counter goes 1, 2, 0, and the update happens
    // when it returns to 0, at the third and sixth tick.
    const int expected[] = {0, 0, 1, 1, 1, 2};
    const int counters[] = {1, 2, 0, 1, 2, 0};
    for (int tick = 0; tick < 6; ++tick) {
        SCOPED_TRACE(tick);
        // Called directly instead of waiting for the timer, which would take six minutes.
        main.Timer_PingServer_Timer();
        EXPECT_EQ(main.keepAliveCounter(), counters[tick]);
        EXPECT_EQ(pings(), isPostgres() ? expected[tick] : 0);
    }
    // The statement leaves the data as it was.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgID = 0")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT AsgTxt FROM tbAusgrab WHERE AsgID = 0")).toString(), u("Null"));
}
SEDIMO_DB_BACKENDS(MainWindowKeepAlive);

// ------------------------------------------- windows of other subsystems

class MainWindowFrameDb : public FullSchemaDbTest
{
protected:
    void TearDown() override
    {
        // The window goes before the base part of the clean-up, while the database it works on is
        // still there.
        delete main.data();
        FullSchemaDbTest::TearDown();
    }
    QPointer<frmMain> main;
};

TEST_P(MainWindowFrameDb, HelpAndListEntriesOpenTheirWindows)
{
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    main->findChild<QAction *>(QStringLiteral("mnuProtocoll"))->trigger();
    // The calls below use the pointer without asking again.
    ASSERT_NE(frmProt::openViewer(), nullptr);
    EXPECT_EQ(frmProt::openViewer()->tableName(), frmProt::ProtokollTable);
    // The viewer is still open from the first entry; afterwards openViewer() has to report the
    // other table.
    main->findChild<QAction *>(QStringLiteral("mnuProtDelStrat"))->trigger();
    EXPECT_EQ(frmProt::openViewer()->tableName(), frmProt::DelProtTable);
    delete frmProt::openViewer();

    QAction *tmp = main->findChild<QAction *>(QStringLiteral("mnuShowTmpList"));
    tmp->trigger();
    tmp->trigger();
    const QList<frmShowTmpObj *> lists = main->findChildren<frmShowTmpObj *>();
    ASSERT_EQ(lists.size(), 1); // the second click brings the same window forward
    EXPECT_TRUE(lists.first()->isVisible());
}
SEDIMO_DB_BACKENDS(MainWindowFrameDb);

} // namespace

// Every command and window is built: no text tells the user that one is not there yet.
TEST(NotYetTexts, StandNowhere)
{
    // Relative file name and number of texts found in it. It is empty, so a single text anywhere
    // fails the test.
    const QMap<QString, int> expected;
    // A text may be split over adjacent literals; comments do not count.
    const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    // A closing quote, white space and an opening quote: removing them joins a text that is spread
    // over several literals, even over several lines.
    const QRegularExpression joint(QStringLiteral("\"\\s*\""));
    const QRegularExpression text(
        QStringLiteral("noch nicht (enthalten|verfügbar|angezeigt)"));
    // Three levels above the test data. The canonical form has no ".." left, so cutting off its
    // length below gives clean relative names.
    const QString root = QDir(testDataPath("/../../..")).canonicalPath();
    QMap<QString, int> found;
    int read = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size() + 1);
        // Test sources are neither searched nor counted.
        if (name.contains(QStringLiteral("/tests/")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        QString source = QString::fromUtf8(f.readAll());
        // Comments go first, because one standing between two literals would keep them from being
        // joined.
        source.remove(comment).remove(joint);
        int count = 0;
        for (auto m = text.globalMatch(source); m.hasNext(); m.next())
            ++count;
        if (count > 0)
            found.insert(name, count);
    }
    // With a wrong root the search would find no text and pass, so it must have read a plausible
    // number of files.
    ASSERT_GT(read, 500) << "the sources were not read from " << root.toStdString();
    // Turns the map into one "name=count" line per file, so that a failure shows where the texts
    // stand. QMap keeps its keys sorted, which makes the order stable.
    auto listed = [](const QMap<QString, int> &places) {
        QStringList out;
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            out << it.key() + QLatin1Char('=') + QString::number(it.value());
        return out.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(listed(found), listed(expected));
}
