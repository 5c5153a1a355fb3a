/*
 * Drives the main window's exchange, file output and coordinate import entries against a
 * full-schema database and checks which window each one opens. SetUp builds the main window
 * through the registered startup services and installs a handler for the frmImEx dialog. When a
 * command opens that dialog, the handler stores a Seen snapshot, copies finishes into
 * restartNeeded and rejects the dialog. A test therefore sets finishes before calling run() and
 * reads seen afterwards. The services, the opener, the current ids and the exchange state outlive
 * a single test, so TearDown puts them back.
 */
#include "shell/frmMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/StartupServices.h"
#include "core/TextLiterals.h"
#include "core/modRegistry.h"
#include "core_ui/Navigation_opener.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"
#include "geodata/frmImportTxtFile.h"
#include "shell/StartupWindows.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QDialog>

namespace {

// The program's main window with the program's windows; the exchange
// window opened by a command records what it saw and closes, as if its run
// had (or had not) asked for a restart.
class ExchangeCommands : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmImEx::state() = frmImEx::State();
        modRegistry::writeValue(
            u("HKCU"), u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
            u("Hidden"), u("D"), 1);
        // Saved before registerServices() replaces them, so that TearDown can install them again.
        previousServices = Startup::services();
        StartupWindows::registerServices();
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Domplatz')"));
        Navigation::setAktAsgID(1);
        Startup::services().showMainWindow();
        main = qobject_cast<frmMain *>(Module1::mainWindow());
        ASSERT_NE(main, nullptr);
        dialogs().setDialogHandler(u("frmImEx"), [this](QDialog *d) {
            seen << Seen{frmImEx::state().exchangeMode, frmImEx::state().serverSync,
                         main->isVisible(), d->findChild<QWidget *>(u("btnImport"))->isEnabled()};
            // Set while the dialog is still open, because the command looks at the state after the
            // dialog has returned.
            frmImEx::state().restartNeeded = finishes;
            d->reject();
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is.
        dialogs().setDialogHandler(u("frmImEx"), {});
        delete qobject_cast<QWidget *>(Module1::mainWindow());
        frmMain::setDocumentOpener({});
        frmMain::setDocumentAvailability({});
        Navigation::resetOpenerForTests();
        Startup::installServices(previousServices);
        Navigation::setAktUserID(0);
        Navigation::setAktAsgID(0);
        frmImEx::state() = frmImEx::State();
        FullSchemaDbTest::TearDown();
    }
    void run(const char *command)
    {
        QAction *a = main->findChild<QAction *>(QLatin1String(command));
        ASSERT_NE(a, nullptr) << command;
        a->setEnabled(true); // the rights that enable it are another test's
        a->trigger();
    }

    struct Seen
    {
        qint32 mode;
        bool serverSync;
        bool mainVisible;
        bool importEnabled;
    };
    StartupServices previousServices;
    frmMain *main = nullptr;
    QList<Seen> seen;
    bool finishes = false;
};

TEST_P(ExchangeCommands, ImportAndSyncShowTheMainWindowAgainOnlyWhenNoRunFinished)
{
    struct
    {
        const char *command;
        qint32 mode;
        bool sync, import, hides;
    } cases[] = {
        {"mnuImport", 0, false, true, true},      {"mnuServSync", 0, true, false, true},
        {"mnuExportData", 0, false, false, false}, {"mnuBestExport", 1, false, false, false},
        {"mnuBestImport", 1, false, true, false},
    };
    for (const auto &c : cases) {
        for (bool finished : {false, true}) {
            SCOPED_TRACE(std::string(c.command) + (finished ? " finished" : " closed"));
            // A finished import leaves the window hidden, so each pass starts by showing it again.
            main->show();
            seen.clear();
            finishes = finished;
            run(c.command);
            // Exactly one dialog per command; the assertion also protects the first() calls below
            // from an empty list.
            ASSERT_EQ(seen.size(), 1);
            EXPECT_EQ(seen.first().mode, c.mode);
            EXPECT_EQ(seen.first().importEnabled, c.import);
            if (!c.import)
                EXPECT_EQ(seen.first().serverSync, c.sync);
            EXPECT_EQ(seen.first().mainVisible, !c.hides);
            // With mnuImport the window stays hidden after a finished run and returns after a
            // closed one; mnuExportData leaves it visible in both passes.
            EXPECT_EQ(main->isVisible(), !(c.hides && finished));
        }
    }
}

TEST_P(ExchangeCommands, FileOutputShowsTheExportDialogModally)
{
    QAction *a = main->findChild<QAction *>(u("mnuExportDatei"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->toolTip().startsWith(u("Nicht verfügbar"))) << a->toolTip().toStdString();
    dialogs().addScript({u("dialog: frmExDBToTxt click btnCancel")});
    // Position in the transcript before the click, so that at(from) is the first dialog this
    // command opens.
    const int from = int(dialogs().transcript().size());
    a->trigger();
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    ASSERT_GT(dialogs().transcript().size(), from);
    EXPECT_EQ(dialogs().transcript().at(from).value(u("kind")).toString(), u("dialog"));
    EXPECT_EQ(dialogs().transcript().at(from).value(u("text")).toString(), u("frmExDBToTxt"));
}

TEST_P(ExchangeCommands, CoordinateImportOpensOneWindowAndRaisesItOnTheSecondClick)
{
    QAction *a = main->findChild<QAction *>(QStringLiteral("mnuImportKoordList"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->toolTip().startsWith(u("Nicht verfügbar: "))) << a->toolTip().toStdString();
    a->trigger();
    frmImportTxtFile *first = frmImportTxtFile::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), u("Koordinatenliste importieren"));
    // Not being modal lets trigger() return with the window still open, which the second click
    // needs.
    EXPECT_FALSE(first->isModal());
    a->trigger();
    EXPECT_EQ(frmImportTxtFile::instance(), first);
    // Both clicks leave the window open, so the test removes it before the next backend runs.
    delete first;
}

SEDIMO_DB_BACKENDS(ExchangeCommands);

} // namespace
