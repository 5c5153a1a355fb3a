/*
 * Checks how the program start is decided: database kind, interface mode, folder and words from
 * the command line and the settings file, then the single-instance lock and the restart hand-over.
 * Module1 keeps the command line, the chosen kind and the mode flags in shared state, so the
 * fixtures reset what they change around each test. The lock tests play the second process with
 * another QLockFile on the same path, in one case released from a thread. Restart tests swap the
 * program launcher and the window-closing service for lambdas, so no process is started.
 */
#include "core/ModConsole.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/StartupServices.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLockFile>
#include <array>
#include <chrono>
#include <thread>

namespace {

class CommandLineTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The command line outlives a test in Module1, so it is cleared on both sides: here
        // against what ran before, in TearDown for what follows.
        Module1::resetCommandLineForTests();
    }
    void TearDown() override
    {
        Module1::resetCommandLineForTests();
        // The chosen kind is kept apart from the command line and needs its own reset.
        Module1::setDbKind(0);
        SedimoTest::TearDown();
    }
    // Reads through Module1, as the program does. A missing key compares equal to an empty string,
    // which the table below relies on for rows without a stored value.
    static QString ini(const char *section, const char *key)
    {
        return Module1::Read_INI(QString::fromLatin1(section), QString::fromLatin1(key));
    }
};

QStringList argList(std::initializer_list<const char *> args)
{
    QStringList out;
    for (const char *a : args)
        out << QString::fromUtf8(a);
    return out;
}

// One start of the program: what is given and stored, and what must come out. The null pointers
// stand for "absent", which an empty string could not express apart from a key stored empty.
struct CommandLineCase
{
    const char *name;
    QStringList args;
    const char *storedDBConn; // nullptr: no key
    const char *storedUIMod;  // nullptr: no key
    qint32 kind;
    // Differs from storedDBConn when a switch chose the kind, since that choice is written back.
    // Without a switch the stored text stays as it was, for instance "oracle" in small letters.
    const char *storedAfter; // [DB] DBConn after choosing the kind
    qint32 mode;
    const char *folder; // nullptr: no /DBFOLDER= argument
    QStringList words;  // the words and switches that count as given
};

// Runs the whole table through the same steps. A switch beats the stored value, and the stored
// value beats the default. With /ORACLE and /jet given and "Oracle" stored, the kind is 0 and
// "Jet" is stored, whatever the order of the arguments.
TEST_F(CommandLineTest, ArgumentsGiveKindModeFolderAndWords)
{
    // clang-format off
    const QList<CommandLineCase> cases = {
        {"nothing given: stored mode missing gives 5", {}, nullptr, nullptr, 0, "", 5, nullptr, {}},
        {"stored negative mode gives 5", {}, nullptr, "-3", 0, "", 5, nullptr, {}},
        {"stored mode used without switch", {}, nullptr, "2", 0, "", 2, nullptr, {}},
        {"mode switch in small letters", argList({"/uimode=3"}), nullptr, "2", 0, "", 3, nullptr, {}},
        {"only one digit of the mode is read", argList({"/UIMode=12"}), nullptr, nullptr, 0, "", 1,
         nullptr, {}},
        {"the character before the digit is not looked at", argList({"/UIMode:4"}), nullptr,
         nullptr, 0, "", 4, nullptr, {}},
        {"JET before ORACLE", argList({"/ORACLE", "/jet"}), "Oracle", nullptr, 0, "Jet", 5,
         nullptr, {}},
        {"ORACLE stored", argList({"/ORACLE"}), nullptr, nullptr, 1, "Oracle", 5, nullptr, {}},
        {"POSTGRES stored", argList({"/Postgres"}), "Jet", nullptr, 2, "Postgres", 5, nullptr, {}},
        {"a stored Postgres reads back as PostgreSQL", {}, "Postgres", nullptr, 2, "Postgres", 5,
         nullptr, {}},
        {"a stored oracle in any case reads as Oracle", {}, "oracle", nullptr, 1, "oracle", 5,
         nullptr, {}},
        {"anything else stored reads as the file database", {}, "Access", nullptr, 0, "Access", 5,
         nullptr, {}},
        {"a switch inside another argument is not given", argList({"/JETSET", "x/ORACLE"}),
         "Postgres", nullptr, 2, "Postgres", 5, nullptr, {}},
        {"database folder: whole value, blanks trimmed, separator added",
         argList({"/dbfolder=  /home/anna/Grabung 2024  "}), nullptr, nullptr, 0, "", 5,
         "/home/anna/Grabung 2024/", {}},
        {"database folder followed by a switch keeps its value",
         argList({"/DBFOLDER=/srv/daten/", "/JET"}), nullptr, nullptr, 0, "Jet", 5,
         "/srv/daten/", {}},
        {"words inside a folder path trigger nothing",
         argList({"/DBFOLDER=/srv/conv/normal/glas/?/REST"}), nullptr, nullptr, 0, "", 5,
         "/srv/conv/normal/glas/?/REST/", {}},
        {"words as typed, switches in any case",
         argList({"conv", "TageMA", "Details", "glas", "normal", "?", "/rest", "/newmadate",
                  "/FillEpsg", "/FILLAREA"}),
         nullptr, nullptr, 0, "", 5, nullptr,
         argList({"conv", "TageMA", "Details", "glas", "normal", "?", "/REST", "/NEWMADATE",
                  "/FILLEPSG", "/FILLAREA"})},
        {"a word in other letter case is not the word", argList({"Conv", "tagema", "GLAS"}),
         nullptr, nullptr, 0, "", 5, nullptr, {}},
    };
    // clang-format on
    const QStringList words = argList({"conv", "TageMA", "Details", "glas", "normal", "?"});
    // Switches are asked for in capitals while the arguments may be typed in any case. Words are
    // compared as typed, which is why "Conv" does not count as "conv".
    const QStringList switches = argList({"/REST", "/NEWMADATE", "/FILLEPSG", "/FILLAREA"});

    for (const CommandLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a settings file. Otherwise a DBConn written back by the case
        // before would pass for a stored value in the next.
        QFile::remove(Module1::settingsFilePath());
        if (c.storedDBConn)
            Module1::Write_INI(QStringLiteral("DB"), QStringLiteral("DBConn"),
                               QString::fromLatin1(c.storedDBConn));
        if (c.storedUIMod)
            Module1::Write_INI(QStringLiteral("UserData"), QStringLiteral("UIMod"),
                               QString::fromLatin1(c.storedUIMod));
        // A kind that no case expects, so the check of dbKind() below passes only if
        // chooseDbKind() has really set it.
        Module1::setDbKind(-1);
        Module1::setCommandLine(c.args);

        // The text form is joined with single blanks and without quotes, so it can't be split back
        // into arguments once a folder holds a blank. The argument list stays the reliable form.
        EXPECT_EQ(Module1::commandLine(), c.args.join(QLatin1Char(' ')));
        // Reads the first digit after the character that follows the switch name. "/UIMode=12"
        // therefore gives 1 and "/UIMode:4" gives 4. A stored "-3" or a missing value gives 5.
        EXPECT_EQ(Module1::chooseUIMode(), c.mode);
        EXPECT_EQ(Module1::chooseDbKind(), c.kind);
        EXPECT_EQ(Module1::dbKind(), c.kind);
        EXPECT_EQ(ini("DB", "DBConn"), QString::fromLatin1(c.storedAfter));
        // A marker text: when no folder argument is given, the call returns false and must leave
        // the caller's string alone.
        QString folder = QStringLiteral("unchanged");
        EXPECT_EQ(Module1::dbFolderFromCommandLine(&folder), c.folder != nullptr);
        EXPECT_EQ(folder, c.folder ? QString::fromUtf8(c.folder) : QStringLiteral("unchanged"));
        for (const QString &w : words)
            EXPECT_EQ(Module1::hasWord(w), c.words.contains(w)) << w.toStdString();
        for (const QString &s : switches)
            EXPECT_EQ(Module1::hasSwitch(s), c.words.contains(s)) << s.toStdString();
        // The mode from the command line is not stored.
        EXPECT_EQ(ini("UserData", "UIMod"), QString::fromLatin1(c.storedUIMod));
    }
}

TEST_F(CommandLineTest, ModeSwitchWithoutDigitIsConversionError)
{
    // Three ways to have no digit: nothing after the sign, a letter after it, and no sign at all.
    // Each must raise error 13 rather than fall back to the stored mode or to 5.
    for (const char *arg : {"/UIMode=", "/UIMode=x", "/UIMode"}) {
        SCOPED_TRACE(arg);
        Module1::setCommandLine(argList({arg}));
        try {
            Module1::chooseUIMode();
            // Reached only if chooseUIMode() returns. Without it a missing error would let the
            // test pass.
            ADD_FAILURE() << "no error";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
}

TEST_F(CommandLineTest, ModeSwitchesOnItsFlagsAndOffAllOthers)
{
    struct ModeCase
    {
        qint32 mode;
        // useUserRights, isExtendedMode, useFuPu, isLVX, isZr, isFndStMode,
        // isMode4, isStandardMode
        std::array<bool, 8> flags;
    };
    // The order runs through every mode after one that set other flags, so a
    // flag left on by the mode before shows.
    const QList<ModeCase> cases = {
        {0, {true, false, true, true, false, false, false, false}},
        {3, {false, false, false, false, false, true, false, false}},
        {1, {true, true, false, false, false, false, false, false}},
        {2, {false, false, false, false, true, false, false, false}},
        {7, {true, true, false, false, false, false, false, false}},
        {4, {false, false, false, false, false, false, true, false}},
        {0, {true, false, true, true, false, false, false, false}},
        {5, {false, false, false, false, false, false, false, true}},
        {6, {true, false, false, false, false, false, false, false}},
        {9, {false, false, false, false, false, false, false, false}},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.mode);
        Module1::applyUIMode(c.mode);
        // Mode 9 sets none of the eight flags, yet its number is still kept and reported as text.
        EXPECT_EQ(Module1::uiModeText(), QString::number(c.mode));
        const std::array<bool, 8> actual = {Module1::useUserRights(), Module1::isExtendedMode(),
                                            Module1::useFuPu(),       Module1::isLVX(),
                                            Module1::isZr(),          Module1::isFndStMode(),
                                            Module1::isMode4(),       Module1::isStandardMode()};
        // Compares all eight at once, so a flag that should have gone off fails the case just as a
        // missing one does.
        EXPECT_EQ(actual, c.flags);
    }
}

TEST_F(CommandLineTest, HelpShowsTwelveLinesWithOkOnly)
{
    // One scripted answer for the one box expected.
    script({"msgbox: OK"});
    ModConsole::showConsoleHelp();
    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QJsonObject e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("Sedimo"));
    EXPECT_EQ(e.value(QStringLiteral("buttons")).toArray(), QJsonArray{QStringLiteral("OK")});
    // The frame is 57 stars above and below ten option lines, which makes the twelve lines. Tabs,
    // blanks and the closing line break are part of the comparison, so any change to the help text
    // has to be made here too.
    const QString stars(57, QLatin1Char('*'));
    const QString expected =
        stars + "\r\n" + "* sedimo.exe /bfn  \t-> \tBefundformular starten \t*\r\n" +
        "* sedimo.exe /fnd  \t-> \tFundformular starten \t*\r\n" +
        "* sedimo.exe /ql   \t-> \tQuellenformular starten \t*\r\n" +
        "* sedimo.exe /fs   \t-> \tFundsuchen starten \t*\r\n" +
        "* sedimo.exe /bs   \t-> \tBefundsuchen starten \t*\r\n" +
        "* sedimo.exe /qs   \t-> \tQuellesuchen starten \t*\r\n" +
        "* sedimo.exe /bild \t-> \tBildanzeige starten \t\t*\r\n" +
        "* sedimo.exe /baus \t-> \tBefundausgabe starten \t*\r\n" +
        "* sedimo.exe /faus \t-> \tFundausgabe starten \t*\r\n" +
        "* sedimo.exe [/option] /DBName -> \tDB starten  \t\t*\r\n" + stars + "\r\n";
    EXPECT_EQ(e.value(QStringLiteral("text")).toString(), expected);
}

// The single-instance lock and the restart hand-over.
class SingleInstanceTest : public CommandLineTest
{
protected:
    void SetUp() override
    {
        CommandLineTest::SetUp();
        // Returns the former limit, which TearDown puts back. 3000 is far above the 300
        // milliseconds after which the old holder lets go in the waiting test.
        m_previousWait = Module1::setRestartLockWait(3000);
        m_services = Startup::services();
        QDir().mkpath(dataPath(QStringLiteral("Tmp")));
    }
    void TearDown() override
    {
        // The lock is given up before the services are restored, so that the next test finds it
        // free.
        Module1::releaseSingleInstance();
        Module1::setRestartLockWait(m_previousWait);
        // Lambdas installed by a test capture its local variables by reference. Those are gone
        // when TearDown runs, so launcher and services must not stay installed.
        Module1::setProgramLauncher({});
        Startup::installServices(m_services);
        CommandLineTest::TearDown();
    }
    // The content is one blank, the same that restartProgram() is checked to leave behind. What
    // counts for the next start is that the file exists.
    void writeMarker() { writeBytes(Module1::restartMarkerPath(), " "); }
    static bool markerExists() { return QFileInfo::exists(Module1::restartMarkerPath()); }
    // Whether a second holder could take the lock now.
    static bool lockIsFree()
    {
        // The probe lets go again when it goes out of scope, so asking does not take the lock away
        // from anyone. A stale time of 0 means that no lock is taken over because of its age, and
        // tryLock(0) does not wait.
        QLockFile probe(Module1::instanceLockPath());
        probe.setStaleLockTime(0);
        return probe.tryLock(0);
    }

    int m_previousWait = 0;
    StartupServices m_services;
};

TEST_F(SingleInstanceTest, SecondStartIsRefusedWhileAnotherHoldsTheLock)
{
    // A second QLockFile in the same process is refused like one in another process, because the
    // lock lives in the file and not in the object.
    QLockFile other(Module1::instanceLockPath());
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.tryLock(0));

    EXPECT_FALSE(Module1::acquireSingleInstance());

    // The same call succeeds once the holder is gone, so a refusal leaves nothing behind that
    // blocks a later try.
    other.unlock();
    EXPECT_TRUE(Module1::acquireSingleInstance());
    EXPECT_FALSE(lockIsFree());
}

TEST_F(SingleInstanceTest, MarkerAloneDoesNotPassAndIsDeleted)
{
    // The holder never lets go here, so the full wait is spent. The shorter limit keeps the test
    // quick.
    Module1::setRestartLockWait(200);
    QLockFile other(Module1::instanceLockPath());
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.tryLock(0));
    writeMarker();

    // The marker only buys waiting time, not the right to start. It is deleted even on refusal,
    // otherwise the next ordinary start would wait as well.
    EXPECT_FALSE(Module1::acquireSingleInstance());
    EXPECT_FALSE(markerExists());
}

TEST_F(SingleInstanceTest, RestartWaitsForTheOldProcessToLetGo)
{
    QLockFile other(Module1::instanceLockPath());
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.tryLock(0));
    writeMarker();
    // Plays the old process that is still shutting down. It holds a reference to the local lock,
    // so it has to be joined before the test ends.
    std::thread oldProcess([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.unlock();
    });

    // Called while the lock is still held. It passes only because the marker makes it keep trying
    // beyond the first refusal.
    const bool passed = Module1::acquireSingleInstance();
    oldProcess.join();

    EXPECT_TRUE(passed);
    EXPECT_FALSE(markerExists());
    EXPECT_FALSE(lockIsFree());
}

TEST_F(SingleInstanceTest, LeftoverMarkerIsDeletedOnAnOrdinaryStart)
{
    // Nobody holds the lock, so there is nothing to wait for, but the marker must go all the same.
    writeMarker();
    EXPECT_TRUE(Module1::acquireSingleInstance());
    EXPECT_FALSE(markerExists());
}

TEST_F(SingleInstanceTest, RestartClosesWindowsLetsGoAndStartsWithSameArguments)
{
    // The folder holds a blank: it must reach the new process as one argument, which works only if
    // the list is handed on and not the joined text.
    const QStringList args = argList({"/POSTGRES", "/DBFOLDER=/srv/my data/"});
    Module1::setCommandLine(args);
    ASSERT_TRUE(Module1::acquireSingleInstance());

    QStringList events;
    // A copy of the saved services in which only the closing of windows is replaced.
    StartupServices s = m_services;
    s.closeAllWindows = [&] {
        // Notes the state of the lock together with the event. "close" alone means that it is
        // still held, so no second start can slip in while windows are closing.
        events << QStringLiteral("close") + (lockIsFree() ? QStringLiteral(" free") : QString());
    };
    Startup::installServices(s);
    QString startedProgram;
    QStringList startedArgs;
    // Returning true tells restartProgram() that the new process has started.
    Module1::setProgramLauncher([&](const QString &program, const QStringList &a) {
        events << QStringLiteral("start") + (lockIsFree() ? QStringLiteral(" free") : QString());
        startedProgram = program;
        startedArgs = a;
        return true;
    });

    Module1::restartProgram();

    // The lock must be free by the time the new process starts, but not before the windows are
    // closed.
    EXPECT_EQ(events, argList({"close", "start free"}));
    EXPECT_EQ(startedProgram, QCoreApplication::applicationFilePath());
    EXPECT_EQ(startedArgs, args);
    EXPECT_EQ(readBytes(Module1::restartMarkerPath()), QByteArray(" "));
    // This run is over: a start in progress ends without its main window.
    EXPECT_TRUE(Module1::restartStarted());

    // The new process passes and removes the marker.
    EXPECT_TRUE(Module1::acquireSingleInstance());
    EXPECT_FALSE(markerExists());
}

TEST_F(SingleInstanceTest, FailedStartOfTheNewProcessIsAnError)
{
    // Returning false stands for a program that could not be started. restartProgram() must report
    // it as error 53 instead of ending the run.
    Module1::setProgramLauncher([](const QString &, const QStringList &) { return false; });
    try {
        Module1::restartProgram();
        ADD_FAILURE() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    // Nothing was started: the run goes on.
    EXPECT_FALSE(Module1::restartStarted());
}

TEST_F(SingleInstanceTest, RefusalMessage)
{
    script({"msgbox: OK"});
    Module1::showSecondInstanceMessage();
    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QJsonObject e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("ACHTUNG!"));
    EXPECT_EQ(
        e.value(QStringLiteral("text")).toString(),
        QStringLiteral("Es kann nur eine Instanz des Programmes gestartet werden.\r\nABBRUCH!"));
}

} // namespace
