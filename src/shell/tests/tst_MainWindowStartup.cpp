/*
 * Checks the main window from its start to its end against test databases and files. The startup
 * tests set process-wide state first (mode, user, current excavation, command line), then build
 * the window and call load(), because load() decides the menus and the first document window from
 * that state. Expected dialogs are answered by a script written before the step that raises them,
 * and the transcript of those dialogs is what the tests read back. The transcript keeps growing
 * within a test, so counts in it are cumulative. Since much of the state is global, the fixtures
 * put back what they changed before the next test runs.
 */
#include "shell/frmMain.h"
#include "shell/tests/FrameFixture.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/StartupServices.h"
#include "core/modRegistry.h"
#include "exchange/CGUnzipFiles.h"
#include "shell/StartupWindows.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace {

// Gives the message texts in the order the dialogs appeared. The list covers the whole test so
// far, not just the last command, so a second command that stays silent leaves its size unchanged.
// An entry without a "text" value contributes an empty string and still counts.
QStringList dialogTexts()
{
    QStringList out;
    for (const QJsonObject &e : dialogs().transcript())
        out << e.value(QStringLiteral("text")).toString();
    return out;
}

// ------------------------------------------------------------ rule table

class MainWindowStartupRules : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        // A skip or fatal failure raised in the base SetUp ends that function but not this one,
        // hence the check before anything is installed.
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The setter hands back the opener it replaces, which is kept for TearDown. The empty one
        // lets load() run through without opening a document window, as these tests look at the
        // menus alone.
        previousOpener = frmMain::setDocumentOpener([](int, bool) {});
    }
    void TearDown() override
    {
        delete main.data();
        frmMain::setDocumentOpener(std::move(previousOpener));
        Module1::resetCommandLineForTests();
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Finds the action behind a rule name. Toolbar buttons are looked up by number: the prefix
    // "myToolBar_" has ten characters, so "myToolBar_17" yields 17. Other names are object names
    // of actions below the main window; an unknown one gives null.
    QAction *action(const QString &name) const
    {
        if (name.startsWith(QLatin1String("myToolBar_")))
            return main->toolbarButton(name.mid(10).toInt());
        return main->findChild<QAction *>(name);
    }
    // The rule of that entry and kind the load applied last, or null.
    static const frmMain::StartupRule *rule(const QList<frmMain::StartupRule> &rules,
                                            const char *name, frmMain::StartupRule::Kind kind)
    {
        // The result points into the caller's list, so that list has to outlive it. The loop runs
        // to the end on purpose, letting a later rule of the same name and kind replace an earlier
        // one.
        const frmMain::StartupRule *found = nullptr;
        for (const frmMain::StartupRule &r : rules)
            if (r.name == QLatin1String(name) && r.kind == kind)
                found = &r;
        return found;
    }

    // Opener that was installed before the test; moved back in TearDown.
    frmMain::DocumentOpener previousOpener;
    // Cleared by Qt when the window is destroyed, which is why tests can delete the window and
    // build another.
    QPointer<frmMain> main;
};

// Runs six starts, three modes with and without the rights, and compares twice for each entry: the
// rule table with the expectation, and the real action with the same expectation. A rule that is
// computed correctly but not applied by load() therefore still fails.
TEST_P(MainWindowStartupRules, MenusFollowModeAndRightsAsTheLoadDecides)
{
    // Whether museum objects exist is a property of the database at hand, so it is asked rather
    // than assumed; two expectations below depend on it.
    const bool musObj = Module1::existsMusObj();
    for (int mode : {0, 2, 3}) {
        for (bool granted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (granted ? " with" : " without")
                                            << " rights 17, 18, 24, 28");
            // The database is kept across the six rounds, so the rights granted in an earlier
            // round have to go first.
            execRaw(u("DELETE FROM tbUserRights WHERE UserID = 5"));
            if (granted)
                execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES "
                          "(5, 17, 1), (5, 18, 1), (5, 24, 1), (5, 28, 1)"));
            // Mode and user must be in place before load(), which turns them into menu states
            // once.
            Module1::applyUIMode(mode);
            Navigation::setAktUserID(5);
            delete main.data();
            main = new frmMain;
            Module1::setMainWindow(main);
            main->load();

            // Evaluates the table again from the same facts after the load; nothing between the
            // load and this call changes mode, user or rights.
            const QList<frmMain::StartupRule> rules =
                frmMain::startupRules(frmMain::readStartupFacts());
            using K = frmMain::StartupRule;
            // For example, mode 3 without the rights shows mnuMapPfad but leaves mnuImport
            // disabled, while mode 0 with the rights enables mnuImport and shows
            // mnuShowLeihverkehr. The two kinds are checked separately: a Visible row says nothing
            // about whether the entry is enabled.
            const struct
            {
                const char *name;
                K::Kind kind;
                bool on;
            } expected[] = {
                {"mnuImport", K::Enabled, granted},
                {"mnuImportFndKoordList", K::Enabled, granted},
                {"mnuImportEFndKoordList", K::Enabled, granted},
                {"mnuImportXYZ", K::Enabled, granted},
                {"mnuStammImport", K::Enabled, granted},
                {"mnuExportData", K::Enabled, granted},
                {"mnuExportDatei", K::Enabled, granted},
                {"myToolBar_17", K::Enabled, granted && musObj},
                {"mnuObjektFinden", K::Visible, granted && musObj},
                {"mnuShowLeihverkehr", K::Visible, granted && mode == 0},
                {"mnuPDFPfadAendern", K::Visible, false}, // not the administrator
                {"mnuCreateShapesActAsg", K::Visible, false},
                {"mnuLeer2", K::Enabled, false}, // the SQL runner
                {"mnuSearchReplace", K::Visible, false}, // search and replace
                {"mnuMapPfad", K::Visible, mode == 3},
                {"mnuWerteuebernehmen", K::Enabled, false},
                {"mnuCreateNewDB", K::Visible, !isPostgres()},
            };
            for (const auto &e : expected) {
                SCOPED_TRACE(e.name);
                const frmMain::StartupRule *r = rule(rules, e.name, e.kind);
                // Stops here when the table has no such rule, as the next line reads through the
                // pointer.
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->on, e.on);
                QAction *a = action(QString::fromLatin1(e.name));
                ASSERT_NE(a, nullptr);
                if (e.kind == K::Visible) {
                    EXPECT_EQ(a->isVisible(), e.on);
                } else {
                    EXPECT_EQ(a->isEnabled(), e.on);
                }
            }
            // useFuPu() is asked before the mode, so with it set even mode 2 reads "zu Pundara".
            const QString findSpots = Module1::useFuPu() ? u("zu Pundara")
                                      : mode == 2        ? u("Fundstellenverwaltung")
                                                         : u("Fundstellen");
            EXPECT_EQ(action(u("mnuFndStellen"))->text(), findSpots);
            if (mode == 2) {
                EXPECT_TRUE(action(u("mnuWMS"))->isVisible()) << "the city variant shows it";
            }
            // The title names a server by its database system and host, a file by its full path.
            // The explicit QString on both branches gives the conditional one common type even
            // where + yields a string-builder expression.
            const QString database = isPostgres() ? QString(Module1::connectionHooks().dbmsName() +
                                                            u(" auf ") + Module1::serverHost())
                                                  : QString(Module1::dbFolder() + u("Kelvasa.mdb"));
            EXPECT_EQ(main->windowTitle(), u("Sedimo    Datenbank: ") + database);
        }
    }
}

// User 1 gets the administrator's entries although the test grants him no rights. The map is
// switched off before the load, which turns off the geodata entries even for him.
TEST_P(MainWindowStartupRules, TheAdministratorSeesHisEntriesAndGeodataNeedTheMap)
{
    Module1::applyUIMode(1);
    Module1::setMapAvailable(false);
    Navigation::setAktUserID(1);
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    EXPECT_TRUE(action(u("mnuPDFPfadAendern"))->isVisible());
    EXPECT_TRUE(action(u("mnuCreateShapesActAsg"))->isVisible());
    EXPECT_TRUE(action(u("mnuSearchReplace"))->isVisible());
    // The SQL console and the script runner are reachable from the menu bar.
    QAction *sql = action(u("mnuLeer2"));
    ASSERT_NE(sql, nullptr);
    EXPECT_TRUE(sql->isVisible());
    EXPECT_TRUE(sql->isEnabled());
    // "Nein" declines typing a statement, and the empty file name then cancels the choice of a
    // script, so the command ends without running any SQL.
    script({u("msgbox: Nein"), u("file: ")});
    sql->trigger();
    ASSERT_FALSE(dialogTexts().isEmpty());
    EXPECT_TRUE(dialogTexts().first().startsWith(u("Um eine SQL-Anweisung direkt einzugeben")));
    const QList<frmMain::StartupRule> rules = frmMain::startupRules(frmMain::readStartupFacts());
    // These three entries have a rule that turns them off without the map.
    for (const char *name : {"mnuAsgToList_2", "mnuGesamtTo_3", "mnuEFundToList_4"}) {
        SCOPED_TRACE(name);
        const frmMain::StartupRule *r = rule(rules, name, frmMain::StartupRule::Enabled);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->on);
        EXPECT_FALSE(action(QString::fromLatin1(name))->isEnabled());
    }
    // The entry numbered 1 has no Enabled rule at all: rule() gives null, so the missing map does
    // not touch it.
    EXPECT_EQ(rule(rules, "mnuAsgToList_1", frmMain::StartupRule::Enabled), nullptr);
}
TEST_P(MainWindowStartupRules, ShapesOfTheCurrentExcavationNeedTheRightsOfItsRecords)
{
    Module1::applyUIMode(5); // the numbered rights alone count
    Navigation::setAktUserID(5);
    Navigation::setAktAsgID(3);
    main = new frmMain;
    Module1::setMainWindow(main);
    main->load();
    QAction *shapes = action(u("mnuCreateShapesActAsg"));
    // The load hides this entry from a user who is not the administrator, so it is shown by hand
    // to reach the command behind it.
    shapes->setVisible(true);
    // Two of the three rights needed; 11 follows below. They are written after sign-in and load,
    // so the command has to look them up when it is triggered.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 1, 1), "
              "(5, 2, 1)"));
    script({u("msgbox: OK")});
    shapes->trigger();
    ASSERT_EQ(dialogTexts().size(), 1) << "the single-find right 11 is missing";
    EXPECT_TRUE(dialogTexts().first().startsWith(u("Sie haben leider keine Berechtigung")));
    // The refusal has to come before any shape is written.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes")).toInt(), 0);

    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 11, 1)"));
    shapes->trigger();
    // Still the one message from the first attempt, since the transcript is not cleared between
    // the two triggers.
    EXPECT_EQ(dialogTexts().size(), 1) << "no further message";
    // This fixture's TearDown does not reset the current excavation, so the test does it itself.
    Navigation::setAktAsgID(0);
}
// Bodies written with TEST_P run only for suites that are instantiated, so each database fixture
// is followed by such a line.
SEDIMO_DB_BACKENDS(MainWindowStartupRules);

// ------------------------------------------------------ start switches

TEST(MainWindowStartSwitch, TheFirstWholeArgumentInSwitchOrderDecides)
{
    // The order of the known switches decides, not the order on the command line: "/fnd" before
    // "/bfn" still gives "/bfn". An argument has to match as a whole and in its exact case, so
    // "/BFN", a path that contains "/bfn" and the longer "/bildx" are passed over; after "/bildx"
    // the search goes on and finds "/ql". Without a match the result is empty.
    const struct
    {
        QStringList args;
        const char *expected;
    } cases[] = {
        {{u("/fnd"), u("/bfn")}, "/bfn"},
        {{u("/baus")}, "/baus"},
        {{u("/BFN")}, ""},
        {{u("/DBFOLDER=/daten/bfn/"), u("/home/fs/x")}, ""},
        {{u("C:\\Grabung/bild")}, ""},
        {{u("/bildx"), u("/ql")}, "/ql"},
        {{}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(frmMain::startSwitch(c.args), u(c.expected));
    }
}

// The first window on a database of the full schema, each kind; the record
// windows are stubs that note their document numbers.
class MainWindowFirstWindow : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Saved before installServices() replaces them, and put back in TearDown.
        previousServices = Startup::services();
        StartupServices services;
        // An empty function in place of the one that shows the main window; start() builds the
        // window itself.
        services.showMainWindow = [] {};
        Startup::installServices(services);
        for (int document : {1, 2, 3, 4, 11}) {
            // The window class is derived from the document number, so the stub answers for
            // whatever load() asks to open under that number. The lambda holds this fixture's
            // address and must be unregistered before the fixture ends.
            Navigation::registerWindow(Navigation::documentWindowClass(qint16(document)),
                                       [this](qint16 number) {
                                           opened.append(number);
                                           return new QWidget;
                                       });
        }
    }
    void TearDown() override
    {
        delete main.data();
        // Drops the stubs that point to this fixture.
        Navigation::resetOpenerForTests();
        Startup::installServices(previousServices);
        Module1::resetCommandLineForTests();
        // Excavation, user and loan variant are global values that these tests change; a following
        // test would otherwise start with them.
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::setIsLVX(false);
        FullSchemaDbTest::TearDown();
    }
    // One program start with the given arguments. The command line is set before load(), which
    // chooses the first window from it. Before a second call the caller deletes the old window and
    // clears the list of opened numbers; the pointer assigned here does not delete what it pointed
    // to.
    void start(const QStringList &args)
    {
        Module1::setCommandLine(args);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }

    StartupServices previousServices;
    // Document numbers in the order their stubs were created.
    QList<int> opened;
    QPointer<frmMain> main;
};

// With two switches just one window opens: "/bfn" wins over "/fnd" and leads to document 3. "/fs"
// is a recognised start that opens nothing, and it also suppresses the question about a missing
// excavation; no dialog is scripted here.
TEST_P(MainWindowFirstWindow, SwitchesOpenTheirWindowAndSwitchesWithoutWindowOpenNothing)
{
    start({u("/fnd"), u("/bfn")});
    EXPECT_EQ(opened, QList<int>{3});
    delete main.data();
    opened.clear();
    start({u("/fs")});
    EXPECT_TRUE(opened.isEmpty()) << "no window and no question";
    // The running timer shows that load() went on with its work although no document was opened.
    EXPECT_TRUE(main->pingTimer()->isActive());
}

TEST_P(MainWindowFirstWindow, FeatureListSwitchOpensTheFeatureWindowFirst)
{
    // Then the feature list asks for its scope; without a current
    // excavation "Ja" ends it.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    start({u("/baus")});
    EXPECT_EQ(opened, QList<int>{3});
    // First the question about the scope, then the report that there is no current excavation.
    // Both have to be scripted, as the second follows from answering the first with "Ja".
    ASSERT_EQ(dialogTexts().size(), 2);
    EXPECT_TRUE(dialogTexts().first().startsWith(u("Möchten Sie die Daten der aktuellen Maßnahme")));
    EXPECT_TRUE(dialogTexts().last().startsWith(u("Es ist keine aktuelle ")));
}

TEST_P(MainWindowFirstWindow, WithoutExcavationTheQuestionNamesTheTermAndNoOpensTheExcavation)
{
    script({u("msgbox: Nein")});
    start({u("/home/bfn/daten")}); // a path is no switch
    EXPECT_EQ(opened, QList<int>{4});
    // The word for an excavation comes from the program, so the expected text is built with the
    // same term rather than a fixed noun.
    const QString term = Module1::ncAusgrabungsbezeichnung();
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_EQ(dialogTexts().first(), u("Es ist noch keine ") + term +
                                         u(" eingegeben worden.\nMöchten Sie eine ") + term +
                                         u(" importieren?"));
}

TEST_P(MainWindowFirstWindow, YesToTheImportOpensTheImportWindowInsteadOfTheExcavation)
{
    // The import window is registered under its class name and not by document number; the stub
    // still receives the number, 36. Its object name has to equal the name the dialog handler
    // below is set for.
    Navigation::registerWindow(u("frmImEx"), [this](qint16 number) {
        opened.append(number);
        auto *stub = new QDialog;
        stub->setObjectName(u("frmImEx"));
        return stub;
    });
    // Ends the dialog at once, as a modal dialog would otherwise wait for a user.
    dialogs().setDialogHandler(u("frmImEx"), [](QDialog *d) { d->reject(); });
    script({u("msgbox: Ja")});
    start({});
    // Document 4 is missing from the list, so the excavation window was not opened in addition.
    EXPECT_EQ(opened, QList<int>{36});
}

TEST_P(MainWindowFirstWindow, WithAnExcavationTheExcavationWindowOpensWithoutQuestion)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (7, 'Grabung Feld')"));
    // Set before the start, so load() finds a current excavation. No answer is scripted, which
    // makes any question a failure.
    Navigation::setAktAsgID(7);
    start({});
    EXPECT_EQ(opened, QList<int>{4});
    EXPECT_EQ(Navigation::aktAsgID(), 7);
}

// The question says that no excavation has been entered: it comes exactly
// when the user sees none, whatever [LastAsg] holds; otherwise the last one
// stays current, or the first one he sees becomes current and is stored (the
// restart after an import into an empty database opens the imported one).
TEST_P(MainWindowFirstWindow, TheImportQuestionComesExactlyWhenTheUserSeesNoExcavation)
{
    // The rows cover three outcomes: nothing visible leads to the question, a valid [LastAsg]
    // stays current, and a missing or stale one is replaced. With 8 and 7 in the table and
    // [LastAsg] 9, excavation 7 is expected although 8 was inserted first. In the loan variant an
    // excavation with FndStID -1 is hidden from a user without the museum right: alone it leads to
    // the question, next to excavation 6 it is skipped in favour of 6.
    const struct
    {
        const char *what;
        const char *rows; // excavations as "id:name:FndStID", ";" between
        bool lvx;         // the loan variant, the museum right not held
        qint32 last;      // [LastAsg]
        qint32 current;   // the current one after the start; 0: the question
    } cases[] = {
        {"empty database", "", false, 0, 0},
        {"[LastAsg] names a deleted excavation", "", false, 9, 0},
        {"an imported excavation, no [LastAsg]", "7:Grabung Feld:", false, 0, 7},
        {"two, no [LastAsg]: the first in the window's order", "8:Zeche:;7:Alte Mühle:", false, 0,
         7},
        {"[LastAsg] names a deleted one of two", "8:Zeche:;7:Alte Mühle:", false, 9, 7},
        {"[LastAsg] names the second", "8:Zeche:;7:Alte Mühle:", false, 8, 8},
        {"only the museum's objects, without the museum right", "5:Museum:-1", true, 0, 0},
        {"the museum's objects and an excavation", "5:Museum:-1;6:Burgberg:", true, 0, 6},
    };
    // A user who is not the administrator: the rights decide what he sees.
    Navigation::setAktUserID(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbAusgrab"));
        // "7:Grabung Feld:" splits into three fields, the last one empty and stored as NULL; the
        // trailing colon is needed because the third field is read in any case. An empty string
        // gives no rows.
        for (const QString &row : u(c.rows).split(u(";"), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(u(":"));
            execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID) VALUES (%1, '%2', %3)")
                        .arg(f[0], f[1], f[2].isEmpty() ? u("NULL") : f[2]));
        }
        Module1::setIsLVX(c.lvx);
        // Zero is written as an empty value, which clears what the previous case stored.
        ASSERT_TRUE(Module1::Write_INI(u("LastAsg"), u("AsgNr"),
                                       c.last ? QString::number(c.last) : QString()));
        // Takes the stored number over into the current excavation, replacing what the previous
        // round left there.
        Module1::loadLastAsg();
        // Earlier rounds have left their dialogs in the transcript, so the questions of this round
        // are the growth from here.
        const qsizetype shown = dialogs().transcript().size();
        // "Nein" opens the excavation window too; a question where none is
        // due is a dialog the script does not expect.
        if (c.current == 0)
            script({u("msgbox: Nein")});
        start({});
        const qsizetype questions = dialogs().transcript().size() - shown;
        EXPECT_EQ(questions, c.current == 0 ? 1 : 0);
        if (c.current == 0 && questions == 1)
            EXPECT_TRUE(dialogs().transcript().last().value(u("text")).toString().startsWith(
                u("Es ist noch keine ")));
        EXPECT_EQ(opened, QList<int>{4});
        if (c.current != 0) {
            // Both places have to agree: the excavation in use and the one stored for the next
            // start.
            EXPECT_EQ(Navigation::aktAsgID(), c.current);
            EXPECT_EQ(Module1::Read_INI(u("LastAsg"), u("AsgNr")), QString::number(c.current));
        }
        delete main.data();
        opened.clear();
    }
}
SEDIMO_DB_BACKENDS(MainWindowFirstWindow);


// The main window as the program's start shows it, with the program's own
// windows registered.
class ProgramMainWindow : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Taken before registerServices() puts the program's own services in their place.
        previousServices = Startup::services();
        StartupWindows::registerServices();
    }
    void TearDown() override
    {
        // The window is created by the service, so the fixture holds no pointer and asks for it
        // here. Without a window the cast gives null and the delete does nothing.
        delete qobject_cast<QWidget *>(Module1::mainWindow());
        // The environment belongs to the process; a variable left set would carry over into later
        // tests.
        qunsetenv("SEDIMO_MENU_DUMP");
        frmMain::setDocumentOpener({});
        frmMain::setDocumentAvailability({});
        Navigation::resetOpenerForTests();
        Startup::installServices(previousServices);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    StartupServices previousServices;
};

TEST_P(ProgramMainWindow, AStartWithAMenuDumpShowsWhichCommandsTheUserCanReach)
{
    const QString path = dataPath(u("menus.txt"));
    // Has to be set before the window is shown, as the dump is written during that start.
    qputenv("SEDIMO_MENU_DUMP", path.toLocal8Bit());
    Navigation::setAktUserID(1);
    // An empty database: the question about the missing excavation.
    script({u("msgbox: Nein")});
    Startup::services().showMainWindow();
    auto *main = qobject_cast<frmMain *>(Module1::mainWindow());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    const QString dump = QString::fromUtf8(readBytes(path));
    // The file must hold exactly what the window reports itself, so the checks below on the text
    // also hold for the live menus.
    EXPECT_EQ(dump, main->menuDump());
    const QStringList lines = dump.split(QLatin1Char('\n'));
    // Finds the line of one entry regardless of its indentation. The separator is part of the
    // comparison, so "mnuUser" does not match a longer name that starts the same. A missing entry
    // gives an empty string, which fails the endsWith() checks.
    auto line = [&](const char *name) {
        for (const QString &l : lines)
            if (l.trimmed().startsWith(u(name) + u(" | ")))
                return l.trimmed();
        return QString();
    };
    // The user, staff and search windows are part of the program, the
    // search for filled fields too.
    EXPECT_TRUE(line("mnuUser").endsWith(u(" | sichtbar | aktiv")))
        << line("mnuUser").toStdString();
    EXPECT_TRUE(line("mnuLeer2").endsWith(u(" | sichtbar | aktiv"))) << "the administrator";
    for (const char *search : {"mnuBefundsuchen", "mnuFundsuchen", "mnuEFundSuchen",
                               "mnuQuellenFinden", "mnuObjektFinden"})
        EXPECT_TRUE(line(search).endsWith(u(" | sichtbar | aktiv"))) << line(search).toStdString();
    EXPECT_TRUE(line("mnuEintragSuchen").endsWith(u(" | sichtbar | aktiv")))
        << line("mnuEintragSuchen").toStdString();
}
SEDIMO_DB_BACKENDS(ProgramMainWindow);

// ---------------------------------------------------------------- shutdown

// A record window that keeps itself open while refuse is set.
class StubbornWindow : public QWidget
{
public:
    // Starts true, so the window refuses until the test releases it.
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Ignoring the event makes close() return false and leaves the window open.
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// A loaded main window whose data folder holds two small files in place of the databases. Their
// contents differ, so a test can tell which file ended up in an archive or whether one was
// overwritten.
class MainWindowShutdown : public FrameTest
{
protected:
    void beforeLoad() override
    {
        writeBytes(dataPath(u("Kelvasa.mdb")), QByteArray("haupt"));
        writeBytes(dataPath(u("KelvasaStamm.mdb")), QByteArray("stamm"));
    }
    // The files of the archive, unpacked into a fresh folder.
    QStringList entriesOf(const QString &zip)
    {
        const QString folder = dataPath(u("entpackt"));
        CGUnzipFiles unzip;
        // An EXPECT because the fatal ASSERT form cannot be used in a function that returns a
        // value. The names are sorted, so callers can compare them with a fixed list.
        EXPECT_EQ(unzip.Unzip(zip, folder), 0);
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(MainWindowShutdown, ARecordWindowThatStaysOpenCancelsTheShutdown)
{
    auto *window = new StubbornWindow;
    window->setWindowTitle(u("Befund Verwaltung "));
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
    sub->show();
    // No dialog is scripted yet: the record windows are asked first, and a refusal has to end the
    // attempt before the backup question appears.
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(main.isNull());
    EXPECT_TRUE(main->pingTimer()->isActive()) << "the program goes on";

    window->refuse = false;
    script({u("msgbox: Nein")}); // no backup
    // The same call succeeds once the record window gives way, and now it does stop the timer.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->pingTimer()->isActive());
}

TEST_F(MainWindowShutdown, ClosingStoresThePlacementInTwips)
{
    // At 15 twips per pixel, 800 pixels become the 12000 expected below.
    main->resize(800, 600);
    script({u("msgbox: Nein")});
    ASSERT_TRUE(main->close());
    FieldValue width;
    // The default is an empty string, so a width that was not stored could not pass for a correct
    // one.
    modRegistry::readValue(u("HKCU"), frmMain::settingsKeyPath(), u("MainWidth"), u("S"),
                           FieldValue(QString()), width);
    EXPECT_EQ(width.toString(), u("12000"));
}

TEST_F(MainWindowShutdown, TheReminderZipsBothDatabaseFilesAlsoToAShortPath)
{
    QDir(dataDir()).mkdir(u("u"));
    // The chosen name has no extension; the archive is then found as "u/a.zip", so the reminder
    // adds it.
    script({u("msgbox: Ja"), u("file: ") + dataPath(u("u/a")), u("msgbox: OK")});
    main->backupReminder();
    EXPECT_EQ(entriesOf(dataPath(u("u/a.zip"))),
              QStringList({u("Kelvasa.mdb"), u("KelvasaStamm.mdb")}));
    // This file exists because entriesOf() has just unpacked the archive, so the order of the two
    // checks matters.
    EXPECT_EQ(readBytes(dataPath(u("entpackt/KelvasaStamm.mdb"))), QByteArray("stamm"));
    EXPECT_EQ(dialogTexts().last(), u("Datei gesichert!"));
}

TEST_F(MainWindowShutdown, TheDatabaseFilesThemselvesAreRefusedWithAMessage)
{
    for (const char *target : {"Kelvasa.mdb", "./KelvasaStamm.mdb"}) {
        SCOPED_TRACE(target);
        // The path takes a detour through "u/..", so it names the database file without being
        // spelled like it. The refusal must therefore compare the files meant, not the texts.
        script(
            {u("msgbox: Ja"), u("file: ") + dataDir() + u("/u/../") + u(target), u("msgbox: OK")});
        // The detour can be resolved only if the folder exists. In the second round mkdir() just
        // returns false.
        QDir(dataDir()).mkdir(u("u"));
        main->backupReminder();
        EXPECT_TRUE(dialogTexts().last().startsWith(u("Die Sicherung kann nicht")));
    }
    // The old contents show that the refusal came before anything was written to the targets.
    EXPECT_EQ(readBytes(dataPath(u("Kelvasa.mdb"))), QByteArray("haupt"));
    EXPECT_EQ(readBytes(dataPath(u("KelvasaStamm.mdb"))), QByteArray("stamm"));
}

TEST_F(MainWindowShutdown, NoAnswerOrACancelledDialogWritesNothing)
{
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);
    script({u("msgbox: Nein")});
    main->backupReminder();
    EXPECT_EQ(dialogs().transcript().size(), 1) << "no file dialog after No";
    // A server is offered its backup under ".iep"; cancelling the file
    // dialog ends the reminder before the connection is opened again.
    Module1::setDbKind(2);
    script({u("msgbox: Ja"), u("file: ")});
    main->backupReminder();
    // One dialog from the first call plus the question and the file dialog of the second.
    ASSERT_EQ(dialogs().transcript().size(), 3);
    EXPECT_TRUE(dialogs().transcript().last().value(u("fileName")).toString().endsWith(u(".iep")))
        << dialogs().transcript().last().value(u("fileName")).toString().toStdString();
    EXPECT_TRUE(dialogs().transcript().last().value(u("filter")).toString().contains(u("*.iep")));
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), before);
}

TEST(MainWindowBackupName, DateAndExtension)
{
    EXPECT_EQ(frmMain::backupFileName(u("2024-03-07"), u("zip")), u("SedimoBackup2024-03-07.zip"));
}

// ---------------------------------------------------------------- commands

class MainWindowCommands : public FrameTest
{
};

TEST_F(MainWindowCommands, ShapesForTheCurrentExcavationRefuseWithoutOne)
{
    QAction *shapes = main->findChild<QAction *>(u("mnuCreateShapesActAsg"));
    shapes->setVisible(true); // shown to the administrator with the map
    // Triggering a disabled action does nothing, so the test would otherwise fail later on a
    // missing message.
    ASSERT_TRUE(shapes->isEnabled());
    script({u("msgbox: OK")});
    shapes->trigger(); // would build the shapes of all excavations
    ASSERT_EQ(dialogTexts().size(), 1);
    EXPECT_TRUE(dialogTexts().first().startsWith(u("Es ist keine aktuelle ")));
}

TEST_F(MainWindowCommands, TheWmsEntryOpensTheServerListModally)
{
    QAction *a = main->findChild<QAction *>(u("mnuWMS"));
    ASSERT_NE(a, nullptr);
    int opened = 0;
    // Runs while the modal dialog is open. The count proves that the dialog came up, and reject()
    // lets trigger() return.
    dialogs().setDialogHandler(u("frmWMS"), [&](QDialog *d) {
        ++opened;
        d->reject();
    });
    // This window has no database: the coordinate systems' list reports it.
    script({u("error: 2"), u("error: 2")});
    a->trigger();
    EXPECT_EQ(opened, 1);
}

// A tooltip tells a user in words he knows: never a window's, a menu's or a table's name
// from the code.
TEST_F(MainWindowCommands, NoTooltipNamesAWindowOrMenuByItsCodeName)
{
    // The prefix must be followed by a capital letter at the start of a word: "frmMain" or
    // "tbShapes" match, an ordinary word such as "table" does not.
    const QRegularExpression codeName(u("\\b(frm|mnu|cls|tb)[A-Z]\\w*"));
    int tooltips = 0;
    for (QAction *a : main->findChildren<QAction *>()) {
        // Serves as the measure for a tooltip that was never set: it has the same text, so equal
        // tooltips mean that the entry adds nothing of its own.
        QAction plain;
        plain.setText(a->text());
        if (a->toolTip() == plain.toolTip())
            continue; // no tooltip of its own
        SCOPED_TRACE(a->objectName().toStdString());
        ++tooltips;
        EXPECT_FALSE(codeName.match(a->toolTip()).hasMatch()) << a->toolTip().toStdString();
    }
    // Without this the test would also pass if no entry had a tooltip and the loop had checked
    // nothing.
    EXPECT_GT(tooltips, 0);
}

// Entries that no window ever shows carry neither a command nor a tooltip.
TEST_F(MainWindowCommands, EntriesNoWindowShowsCarryNoCommandAndNoReason)
{
    for (const char *name : {"mnuTransparenz", "mnuPopUpEditTag_1", "mnuPopUpEditTag_2"}) {
        SCOPED_TRACE(name);
        QAction *a = main->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        // A property that was never set reads as false, so this holds both for a missing handler
        // mark and for one that is off.
        EXPECT_FALSE(a->property("handler").toBool());
        // QAction::toolTip() never answers empty: without a tooltip of its own
        // it gives the entry's text, as an action with only that text does.
        QAction plain;
        plain.setText(a->text());
        EXPECT_EQ(a->toolTip().toStdString(), plain.toolTip().toStdString());
        EXPECT_TRUE(a->statusTip().isEmpty()) << a->statusTip().toStdString();
    }
}

} // namespace
