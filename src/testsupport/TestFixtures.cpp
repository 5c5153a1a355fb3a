/*
 * Gives each fixture test a temporary data folder and a scripted dialog service, and puts
 * process-wide state back to a snapshot taken at start-up. SetUp() installs the service, publishes
 * the folder and hooks ErrPtnr; TearDown() checks the script, then undoes the service, the hook
 * and the folder. The script and transcript helpers go through dialogs(), which reads one global
 * pointer. asOrdinaryUser() forks a child when the process runs as root.
 */
#include "TestFixtures.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Does not own the service: DialogService::install() takes the unique_ptr, so TearDown() clears
// this pointer before it removes the service.
ScriptedDialogService *g_dialogs = nullptr;

// The user and group "nobody" of Debian.
constexpr uid_t OrdinaryUser = 65534;
constexpr gid_t OrdinaryGroup = 65534;

bool handOver(const QString &path)
{
    // lchown changes a symbolic link itself, so a link in the data folder does not hand over its
    // target.
    return ::lchown(QFile::encodeName(path).constData(), OrdinaryUser, OrdinaryGroup) == 0;
}

// The switches that have no reset of their own, as the program starts with
// them (read before the first test changes any).
struct StartSwitches
{
    bool archiv = mHelper::modArchiv();
    bool restaurierung = mHelper::modRestaurierung();
    bool oracle = mHelper::modOracle();
    bool kartierung = mHelper::modKartierung();
    bool fundstellen = mHelper::modFundstellen();
    bool museum = mHelper::modMuseum();
    float frameMargin = mHelper::frameMargin();
    int deleteProtocolKind = mDBHelper::deleteProtocolKind();
    qint32 aktAsgID = Navigation::aktAsgID();
    qint32 aktFndStID = Navigation::aktFndStID();
    qint32 aktUserID = Navigation::aktUserID();
    bool askQuellPathFix = Navigation::askQuellPathFix();
    qint32 lockedFore = Navigation::lockedForeColor();
    qint32 lockedBack = Navigation::lockedBackColor();
    qint32 unlockedFore = Navigation::unlockedForeColor();
    qint32 unlockedBack = Navigation::unlockedBackColor();
    int dbKind = Module1::dbKind();
};
const StartSwitches g_start;
} // namespace

void resetProgramState()
{
    Module1::resetStateForTests();
    Module1::resetSchemaFlagsForTests();
    Module1::resetCommandLineForTests();
    Navigation::resetContextForTests();
    Navigation::resetOpenerForTests();
    mHelper::setModArchiv(g_start.archiv);
    mHelper::setModRestaurierung(g_start.restaurierung);
    mHelper::setModOracle(g_start.oracle);
    mHelper::setModKartierung(g_start.kartierung);
    mHelper::setModFundstellen(g_start.fundstellen);
    mHelper::setModMuseum(g_start.museum);
    mHelper::setFrameMargin(g_start.frameMargin);
    mDBHelper::setDeleteProtocolKind(g_start.deleteProtocolKind);
    Navigation::setAktAsgID(g_start.aktAsgID);
    Navigation::setAktFndStID(g_start.aktFndStID);
    Navigation::setAktUserID(g_start.aktUserID);
    Navigation::setAskQuellPathFix(g_start.askQuellPathFix);
    Navigation::setLockedForeColor(g_start.lockedFore);
    Navigation::setLockedBackColor(g_start.lockedBack);
    Navigation::setUnlockedForeColor(g_start.unlockedFore);
    Navigation::setUnlockedBackColor(g_start.unlockedBack);
    Module1::setDbKind(g_start.dbKind);
}

ScriptedDialogService &dialogs()
{
    if (!g_dialogs) {
        auto s = std::make_unique<ScriptedDialogService>();
        g_dialogs = s.get();
        DialogService::install(std::move(s));
    }
    return *g_dialogs;
}

void SedimoTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    qputenv("SEDIMO_DATA_DIR", m_dir->path().toLocal8Bit());
    mHelper::setDataFolder(m_dir->path());

    auto s = std::make_unique<ScriptedDialogService>();
    s->setUnexpectedCallback([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    g_dialogs = s.get();
    DialogService::install(std::move(s));

    ErrPtnr::resetForTests();
    m_endCalls = 0;
    // The hook captures this, so TearDown() has to clear it before the fixture is destroyed.
    ErrPtnr::setEndHook([this] { ++m_endCalls; });
}

void SedimoTest::TearDown()
{
    // Must come before g_dialogs is cleared: after that, dialogs() would install a new service and
    // the leftover lines of this test's script would be missed.
    if (m_expectScriptUsed) {
        EXPECT_TRUE(dialogs().remaining().isEmpty())
            << "unused script lines: "
            << dialogs().remaining().join(QLatin1String(" | ")).toStdString();
    }
    g_dialogs = nullptr;
    DialogService::install(nullptr);
    ErrPtnr::setEndHook({});
    m_dir.reset();
}

QString SedimoTest::lastDialogText()
{
    const auto &t = dialogs().transcript();
    return t.isEmpty() ? QString() : t.last().value(QStringLiteral("text")).toString();
}

int SedimoTest::mark()
{
    return int(dialogs().transcript().size());
}

namespace {

// mark is an index into the transcript: with mark 2 and five entries now, entries 2, 3 and 4 are
// returned. With no new dialog the list is empty. An entry without the key gives an empty string,
// so positions still match.
QStringList transcriptSince(int mark, const QString &key)
{
    QStringList out;
    const auto &t = dialogs().transcript();
    for (int i = mark; i < t.size(); ++i)
        out << t.at(i).value(key).toString();
    return out;
}

} // namespace

QStringList SedimoTest::textsSince(int mark)
{
    return transcriptSince(mark, QStringLiteral("text"));
}

QStringList SedimoTest::kindsSince(int mark)
{
    return transcriptSince(mark, QStringLiteral("kind"));
}

QByteArray SedimoTest::readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void SedimoTest::writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void SedimoTest::placeLibraryFile(const QString &path, const QByteArray &content)
{
    // The prefix has 8 characters, so "program:libx.so" copies ../lib/libx.so. QFile::copy does
    // not overwrite, so path must not exist yet.
    if (content.startsWith("program:"))
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") +
                                    QString::fromLatin1(content.mid(8)),
                                path));
    else if (!content.isEmpty())
        writeBytes(path, content);
}

void SedimoTest::asOrdinaryUser(const std::function<void()> &checks)
{
    if (::geteuid() != 0) {
        checks();
        return;
    }
    bool handed = handOver(dataDir());
    // The iterator does not return the starting folder itself, hence the separate call before it.
    QDirIterator it(dataDir(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // handOver() stands left of && so that it still runs for the remaining entries after one has
    // failed.
    while (it.hasNext())
        handed = handOver(it.next()) && handed;
    ASSERT_TRUE(handed) << "the data folder cannot be handed to an ordinary user";

    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "no child process";
    if (child == 0) {
        // setuid comes last: once root is given up, the groups can no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryGroup) != 0 ||
            ::setuid(OrdinaryUser) != 0) {
            std::fprintf(stderr, "the child cannot become an ordinary user\n");
            std::_Exit(2);
        }
        checks();
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, so the child neither deletes the parent's
        // data folder nor continues the test run. Failures recorded in the child stay in its
        // memory; only the exit code tells the parent.
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has not exited normally and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks failed with an ordinary user's rights (see the output above)";
}
