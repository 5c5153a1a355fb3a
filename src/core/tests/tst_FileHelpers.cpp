/*
 * Runs the file, shell and folder helpers against real files below the test's data folder and
 * checks what is left on disk. Replies to dialogs are queued with script() before the call that
 * asks for them, and the dialog transcript then shows what the user would have read. Most tests
 * start from workFolder(), whose fixed set of names makes the expected remainder exact.
 * OpenWithShell and FakeDesktop build on the same fixture and replace the desktop's opener and its
 * MIME query, so that no real program starts. Working folder, environment variables and opener
 * belong to the whole process, so a test that changes them has to put them back.
 */
#include "core/BrowseFolderEX.h"
#include "core/ErrPtnr.h"
#include "core/Module1_files.h"
#include "core/mHelper.h"
#include "core/modShellAndWait.h"
#include "core/modShellDirs.h"
#include "core/modShellKill.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lastDialogTitle()
{
    // An empty result means either that no dialog was shown or that the last one had no title, so
    // it cannot prove that a dialog appeared.
    const auto &t = dialogs().transcript();
    return t.isEmpty() ? QString() : t.last().value(QStringLiteral("title")).toString();
}

void touchFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    // ASSERT leaves only this helper, not the calling test. An existing file is cut to the new
    // bytes, which reach the disk when f closes at the end of the function.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList namesIn(const QString &folder)
{
    // Hidden entries are listed as well, so that a test notices when a helper touches them.
    // Sub-folders appear by name only; their contents need a check of their own.
    QStringList n = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                           QDir::Name);
    return n;
}

// Appended as a character because a "\0" literal would count as an empty C string and add nothing
// to a path list.
const QChar nul(0);

} // namespace

class FileHelpers : public SedimoTest
{
protected:
    // A work folder with files of several endings, given with its trailing
    // separator as the callers build it.
    QString workFolder()
    {
        const QString f = dataPath(QStringLiteral("Tmp"));
        // EXPECT instead of ASSERT, which cannot be used in a function that returns a value. The
        // one mkpath call creates both the work folder and its sub-folder.
        EXPECT_TRUE(QDir().mkpath(f + QStringLiteral("/sub")));
        for (const char *n : {"a.xml", "b.XML", "c.jpg", "d.txt", "e", "html.xml"})
            touchFile(f + QLatin1Char('/') + QLatin1String(n));
        touchFile(f + QStringLiteral("/.versteckt"));
        touchFile(f + QStringLiteral("/sub/in.jpg"));
        return f + QLatin1Char('/');
    }
};

TEST(FileKinds, CheckExtensionTable)
{
    const std::pair<const char *, qint16> cases[] = {
        {"bild.JPG", 2},      {"karte.jpeg", 7},   {"plan.ai", 7},        {"notiz.c", 5},
        {"http://x.de/a.jpg", 7}, {"HTTP.jpg", 2}, {"a.isf", 1},          {"scan.tif", 2},
        {"b.Png", 2},         {"c.gif", 2},        {"d.psd", 2},          {"e.bmp", 2},
        {"brief.rtf", 3},     {"liste.TXT", 4},    {"plan.pdf", 7},       {"k.shp", 7},
        {"z.dxf", 7},         {"m.mxd", 7},        {"w.dwg", 7},          {"x.gz", 5},
        {"ohne", 7},          {"ab", 7},           {"", 7},
    };
    for (const auto &[name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Module1::checkExtension(QString::fromUtf8(name)), code);
    }
}

TEST_F(FileHelpers, CheckExtensionRegistersWithItsParameter)
{
    Module1::checkExtension(QStringLiteral("bild.jpg"));
    const QStringList e = ErrPtnr::entries();
    // Stops here if an entry is missing, because the next lines index the list. The first entry
    // names the procedure and the second holds its argument, indented by a tab.
    ASSERT_GE(e.size(), 2);
    EXPECT_TRUE(e[0].endsWith(
        QLatin1String("[Module1] Public Function checkExtension(checkName As String) As Integer")));
    EXPECT_EQ(e[1], QStringLiteral("\tcheckName:\tbild.jpg"));
}

TEST_F(FileHelpers, FileLengthAndCreateDir)
{
    const QString f = dataPath(QStringLiteral("Sedimo.log"));
    touchFile(f, "123");
    EXPECT_EQ(Module1::getFileLength(f), 3);
    // -1 marks a missing file, a value no real length can have.
    EXPECT_EQ(Module1::getFileLength(dataPath(QStringLiteral("fehlt.log"))), -1);
    Module1::createDir(dataPath(QStringLiteral("neu")));
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("neu"))).isDir());
    Module1::createDir(dataPath(QStringLiteral("neu")));           // exists: ignored
    Module1::createDir(dataPath(QStringLiteral("kein/eltern")));   // no parent: ignored
    // Not even the upper folder may appear: createDir makes one level and no missing parents.
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("kein"))));
}

TEST_F(FileHelpers, KillInDirWExeptionWithoutExtensionEmptiesTheFolder)
{
    const QString f = workFolder();
    // With no extension given there is no exception, so each ordinary file goes, whatever its
    // ending.
    Module1::KillInDirWExeption(f, QString());
    // Hidden entries and sub-folders are not ordinary files.
    EXPECT_EQ(namesIn(f), (QStringList{QStringLiteral(".versteckt"), QStringLiteral("sub")}));
    EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("sub/in.jpg")));
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(
        QLatin1String("[Module1] Public Sub KillInDirWExeption()")));
}

TEST_F(FileHelpers, KillInDirWExeptionKeepsTheLowerCaseEndingOnly)
{
    const QString f = workFolder();
    // The ending is compared with its case: a.xml and html.xml stay, but b.XML does not match
    // "xml" and is deleted with the rest.
    Module1::KillInDirWExeption(f, QStringLiteral("xml"));
    EXPECT_EQ(namesIn(f), (QStringList{QStringLiteral(".versteckt"), QStringLiteral("a.xml"),
                                       QStringLiteral("html.xml"), QStringLiteral("sub")}));
}

TEST_F(FileHelpers, KillInDirExtensionDeletesTheExactEndingOnly)
{
    const QString f = workFolder();
    // The reverse of the test above on the same files: here the ending names what is deleted, so
    // b.XML survives and a.xml goes.
    Module1::KillInDirExtension(f, QStringLiteral("xml"));
    EXPECT_EQ(namesIn(f), (QStringList{QStringLiteral(".versteckt"), QStringLiteral("b.XML"),
                                       QStringLiteral("c.jpg"), QStringLiteral("d.txt"),
                                       QStringLiteral("e"), QStringLiteral("sub")}));
}

TEST_F(FileHelpers, CopyFromDirWExeptionCopiesOrMovesTheOtherFiles)
{
    const QString f = workFolder();
    const QString target = dataPath(QStringLiteral("Archiv"));
    ASSERT_TRUE(QDir().mkdir(target));
    // The content differs from the "x" in the source, so this file really is replaced and its name
    // must come back in the result.
    touchFile(target + QStringLiteral("/c.jpg"), "alt");
    // The replaced file goes to a trash of the test's own.
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Up to the restore further down use EXPECT only: an ASSERT would leave the test early and
    // later tests would run with this HOME.
    qputenv("HOME", QFile::encodeName(dataPath(QStringLiteral("home"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(QStringLiteral("home/share"))));
    // The last argument chooses between copying (false) and moving (true). This first call copies,
    // so c.jpg must exist in both folders afterwards; the second call moves.
    const QStringList replaced =
        Module1::copyFromDirWExeption(f, target + QLatin1Char('/'), QStringLiteral("xml"), false);
    EXPECT_EQ(replaced, QStringList{QStringLiteral("c.jpg")});
    EXPECT_EQ(namesIn(target), (QStringList{QStringLiteral("b.XML"), QStringLiteral("c.jpg"),
                                            QStringLiteral("d.txt"), QStringLiteral("e")}));
    EXPECT_EQ(readBytes(target + QStringLiteral("/c.jpg")), QByteArray("x"));
    EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("c.jpg")));
    // When QStandardPaths is in test mode it ignores XDG_DATA_HOME and uses .qttest below HOME, so
    // the trash may be in either place.
    const QString qtTrash = dataPath(QStringLiteral("home/.qttest/share/Trash/files/c.jpg"));
    EXPECT_EQ(readBytes(QFileInfo::exists(qtTrash)
                            ? qtTrash
                            : dataPath(QStringLiteral("home/share/Trash/files/c.jpg"))),
              QByteArray("alt"));

    // The same bytes again: nothing is replaced.
    EXPECT_TRUE(
        Module1::copyFromDirWExeption(f, target + QLatin1Char('/'), QStringLiteral("xml"), true)
            .isEmpty());
    qputenv("HOME", home);
    // A null value means the variable was not set before. Writing it back would leave it set but
    // empty, so it is removed instead.
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    // After the move only the excepted xml files, the hidden file and the sub-folder are left;
    // b.XML, c.jpg, d.txt and e have gone.
    EXPECT_EQ(namesIn(f), (QStringList{QStringLiteral(".versteckt"), QStringLiteral("a.xml"),
                                       QStringLiteral("html.xml"), QStringLiteral("sub")}));
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(
        QLatin1String("[Module1] Public Sub copyFromDirWExeption()")));
}

TEST_F(FileHelpers, CopyFailureGoesToTheErrorReporterAndKeepsTheSource)
{
    const QString f = workFolder();
    // The target folder is missing: every copy fails; "leave" ends the walk.
    script({QStringLiteral("error: 2")});
    // Called as a move, the mode in which a failed copy could cost the source file.
    Module1::copyFromDirWExeption(f, dataPath(QStringLiteral("fehlt/")), QStringLiteral("xml"),
                                  true);
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Module1"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("copyFromDirWExeption"));
    // All eight names of the work folder: six plain files, the hidden one and the sub-folder.
    EXPECT_EQ(namesIn(f).size(), 8);
    // "Continue" goes on with the next file, but never deletes a file that
    // was not copied.
    script({QStringLiteral("error: 1"), QStringLiteral("error: 1"), QStringLiteral("error: 1"),
            QStringLiteral("error: 1")});
    Module1::copyFromDirWExeption(f, dataPath(QStringLiteral("fehlt/")), QStringLiteral("xml"),
                                  true);
    EXPECT_EQ(namesIn(f).size(), 8);
}

TEST_F(FileHelpers, FolderWalkersRefuseEmptyRelativeAndRootFolders)
{
    const QString before = QDir::currentPath();
    // With the data folder as working folder, a relative or empty path that slipped through would
    // reach bleibt.txt, which the last check then misses.
    QDir::setCurrent(dataDir());
    touchFile(dataPath(QStringLiteral("bleibt.txt")));
    // The drive path belongs here because it does not start with a slash and is therefore relative
    // on this platform.
    const char *const refused[] = {"", "/", "./", "Tmp/", "C:\\Export\\"};
    for (const char *p : refused) {
        SCOPED_TRACE(p);
        const QString folder = QString::fromUtf8(p);
        // One reply for each of the three calls below. That none remains at the end of the round
        // proves that each call reported its refusal.
        script({QStringLiteral("error: 2"), QStringLiteral("error: 2"), QStringLiteral("error: 2")});
        Module1::KillInDirWExeption(folder, QString());
        EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("KillInDirWExeption"));
        Module1::KillInDirExtension(folder, QStringLiteral("txt"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("KillInDirExtension"));
        Module1::copyFromDirWExeption(folder, dataPath(QStringLiteral("x/")), QString(), true);
        EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("copyFromDirWExeption"));
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(QFileInfo::exists(dataPath(QStringLiteral("bleibt.txt"))));
}

TEST(ShellDelete, NulListRules)
{
    const QString a = QStringLiteral("/x/a");
    const QString b = QStringLiteral("/x/b");
    // A list ends with two NULs, one closing the last path and one closing the list. toNulList
    // adds just those that are lacking, so a path with none, one or two of them gives the same
    // result.
    EXPECT_EQ(modShellKill::toNulList(a), a + nul + nul);
    EXPECT_EQ(modShellKill::toNulList(a + nul), a + nul + nul);
    EXPECT_EQ(modShellKill::toNulList(a + nul + nul), a + nul + nul);
    EXPECT_EQ(modShellKill::toNulList(a + nul + b), a + nul + b + nul + nul);
    EXPECT_EQ(modShellKill::toNulList(QStringList{a, b}), a + nul + b + nul + nul);
    EXPECT_EQ(modShellKill::pathsOfNulList(a + nul + b + nul + nul), (QStringList{a, b}));
    // The list ends at the first empty element.
    EXPECT_EQ(modShellKill::pathsOfNulList(a + nul + nul + b + nul + nul), QStringList{a});
}

TEST_F(FileHelpers, ShellDeleteFilesDeletesEveryEntryOfTheList)
{
    const QString f = workFolder();
    // The second entry is a folder with a file in it, so this also shows that folders are deleted
    // with their contents.
    const QString list = f + QStringLiteral("a.xml") + nul + f + QStringLiteral("sub") + nul + nul;
    EXPECT_TRUE(modShellKill::shellDeleteFiles(list));
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("a.xml")));
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("sub")));

    // Set to true beforehand, so that the check proves the call itself clears the flag.
    bool aborted = true;
    EXPECT_TRUE(modShellKill::shellDeleteFiles(QStringList{f + QStringLiteral("c.jpg")}, false,
                                               false, false, false, false, nullptr, &aborted));
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("c.jpg")));

    // A missing entry is not a success, but the others are still deleted.
    EXPECT_FALSE(modShellKill::shellDeleteFiles(QStringList{f + QStringLiteral("fehlt"),
                                                            f + QStringLiteral("d.txt")}));
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("d.txt")));
}

TEST_F(FileHelpers, ShellDeleteFilesRefusesTheWholeListForABadEntry)
{
    const QString f = workFolder();
    // The root, a relative path and a blank one. Each follows a valid entry, and that file must
    // survive, so the list has to be checked as a whole before the first deletion.
    for (const QString &bad : {QStringLiteral("/"), QStringLiteral("Tmp"), QStringLiteral("  ")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(modShellKill::shellDeleteFiles(QStringList{f + QStringLiteral("e"), bad}));
        EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("e")));
    }
    EXPECT_FALSE(modShellKill::shellDeleteFiles(QString()));
}

TEST_F(FileHelpers, ShellDeleteFilesAsksWhenConfirmationIsOn)
{
    const QString f = workFolder();
    // "Nein" has to keep the file, return false and set aborted. The second round with "Ja" then
    // has to clear the flag left from the first.
    script({QStringLiteral("msgbox: Nein")});
    bool aborted = false;
    EXPECT_FALSE(modShellKill::shellDeleteFiles(f + QStringLiteral("e"), false, false, true, false,
                                                false, nullptr, &aborted));
    EXPECT_TRUE(aborted);
    EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("e")));
    script({QStringLiteral("msgbox: Ja")});
    EXPECT_TRUE(modShellKill::shellDeleteFiles(f + QStringLiteral("e"), false, false, true, false,
                                               false, nullptr, &aborted));
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("e")));
}

namespace {

dev_t deviceOf(const QString &path)
{
    struct stat st;
    // Two paths lie on the same file system when their st_dev values match. A path that cannot be
    // read gives -1 and so differs from any real device; callers should check first that it
    // exists.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// A home folder for the time of a test, on the data folder's file system or
// on another one; the trash lies below it.
class TemporaryHome
{
public:
    // m_old is declared before m_dir and so holds the old HOME before anything changes. The X's
    // are replaced by random characters, which gives each object its own folder.
    explicit TemporaryHome(const QString &base)
        : m_old(qgetenv("HOME")), m_dir(base + "/home-XXXXXX")
    {
        // If the folder could not be made, HOME stays as it was; the test must ask isValid()
        // before it relies on the trash.
        if (m_dir.isValid())
            qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    // The body runs before the members are destroyed, so HOME is back in place when m_dir deletes
    // its folder together with the trash.
    ~TemporaryHome() { qputenv("HOME", m_old); }
    bool isValid() const { return m_dir.isValid(); }
    QString trash() const
    {
        // Asked from QStandardPaths instead of being joined to m_dir's path, so that it also fits
        // the other layout of its test mode.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/");
    }

private:
    QByteArray m_old;
    QTemporaryDir m_dir;
};

// A writable folder on another file system than the given one ("" if none).
QString otherFileSystemThan(const QString &path)
{
    const QString candidates[] = {
        QStringLiteral("/dev/shm"), QStringLiteral("/run/user/") + QString::number(::getuid()),
        QStringLiteral("/tmp"), QStringLiteral("/var/tmp"), QDir::homePath()};
    for (const QString &c : candidates) {
        // The first candidate that is writable and on another device wins. Existence is tested
        // before deviceOf, whose -1 for a missing folder would otherwise pass as another file
        // system.
        if (QFileInfo(c).isDir() && QFileInfo(c).isWritable() && deviceOf(c) != deviceOf(path))
            return c;
    }
    return QString();
}

} // namespace

TEST_F(FileHelpers, ShellDeleteFilesIntoTheTrashOfTheHomeFolderFromAnyFileSystem)
{
    const QString other = otherFileSystemThan(dataDir());
    if (other.isEmpty()) {
        // On a developer's machine a missing second file system is a reason to skip; in the CI run
        // it fails, so that the test cannot drop out unnoticed.
        if (ciRun())
            FAIL() << "no second file system to hold the home folder";
        GTEST_SKIP() << "no second file system to hold the home folder";
    }
    // Both cases matter because a rename works only within one file system. With the home
    // elsewhere the entries have to be copied into the trash and then removed.
    const struct
    {
        const char *home;
        QString base;
    } homes[] = {{"home on the data folder's file system", dataDir()},
                 {"home on another file system", other}};
    for (const auto &h : homes) {
        SCOPED_TRACE(h.home);
        // Made anew in each round and gone at its end, so both rounds start with an empty trash
        // and can expect the same names.
        TemporaryHome home(h.base);
        ASSERT_TRUE(home.isValid());

        // A file, and a folder with a read-only subfolder and a link.
        const QString file = dataPath(QStringLiteral("plan.txt"));
        touchFile(file, "Plan");
        const QString folder = dataPath(QStringLiteral("Fotos"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
        touchFile(folder + QStringLiteral("/sub/b.jpg"), "Bild");
        // The target is relative to the link, so it still leads to b.jpg once the whole folder
        // lies in the trash. The check below reads the picture through it.
        ASSERT_TRUE(QFile::link(QStringLiteral("sub/b.jpg"), folder + QStringLiteral("/verweis")));
        // Without write permission on the subfolder its file cannot simply be unlinked, which a
        // move by copying and deleting has to cope with.
        QFile::setPermissions(folder + QStringLiteral("/sub"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        EXPECT_TRUE(modShellKill::shellDeleteFiles(QStringList{file, folder}, true));

        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(readBytes(home.trash() + QStringLiteral("files/plan.txt")), QByteArray("Plan"));
        EXPECT_EQ(readBytes(home.trash() + QStringLiteral("files/Fotos/sub/b.jpg")),
                  QByteArray("Bild"));
        const QFileInfo link(home.trash() + QStringLiteral("files/Fotos/verweis"));
        EXPECT_TRUE(link.isSymbolicLink());
        EXPECT_EQ(readBytes(link.filePath()), QByteArray("Bild"));
        // The desktop restores from the note of the origin.
        const QByteArray note = readBytes(home.trash() + QStringLiteral("info/plan.txt.trashinfo"));
        // The path is percent-encoded except for its slashes, as the trash format wants it. The
        // deletion date varies, so the comparison stops in front of its value.
        EXPECT_TRUE(note.startsWith(QByteArray(
            "[Trash Info]\nPath=" + QUrl::toPercentEncoding(file, "/") + "\nDeletionDate=")))
            << note.toStdString();
        EXPECT_TRUE(QFileInfo::exists(home.trash() + QStringLiteral("info/Fotos.trashinfo")));

        // A second entry of the same name gets a name of its own.
        touchFile(file, "Plan 2");
        EXPECT_TRUE(modShellKill::shellDeleteFiles(file, true));
        // The number goes before the ending, plan.2.txt, so the file keeps its type, and the first
        // plan.txt must not be overwritten.
        EXPECT_EQ(readBytes(home.trash() + QStringLiteral("files/plan.2.txt")),
                  QByteArray("Plan 2"));
        EXPECT_EQ(readBytes(home.trash() + QStringLiteral("files/plan.txt")), QByteArray("Plan"));

        // Gives the write permission back, since the temporary home could not be cleared at the
        // end of the round otherwise.
        QFile::setPermissions(home.trash() + QStringLiteral("files/Fotos/sub"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }
}

TEST_F(FileHelpers, ShellMoveFileReplacesTheTarget)
{
    const QString src = dataPath(QStringLiteral("alt.ini"));
    const QString dst = dataPath(QStringLiteral("neu.ini"));
    touchFile(src, "neu");
    touchFile(dst, "alt");
    EXPECT_TRUE(modShellKill::shellMoveFile(src, dst));
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(readBytes(dst), QByteArray("neu"));
    // The source has already been moved, so a second call has nothing to move and must report
    // failure.
    EXPECT_FALSE(modShellKill::shellMoveFile(src, dst));

    ASSERT_TRUE(QDir().mkdir(dataPath(QStringLiteral("Ziel"))));
    // When the target is an existing folder, the file goes into it under its own name instead of
    // replacing it.
    EXPECT_TRUE(modShellKill::shellMoveFile(dst, dataPath(QStringLiteral("Ziel"))));
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("Ziel/neu.ini"))), QByteArray("neu"));
}

// A data folder given relative to the working folder is taken absolute at
// the start: its files are still found, and deleted, after the program
// works in another folder.
TEST_F(FileHelpers, ARelativeDataFolderIsTakenAbsoluteAtTheStart)
{
    const QString before = mHelper::dataFolder();
    const QByteArray env = qgetenv("SEDIMO_DATA_DIR");
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(dataPath(QStringLiteral("rel/daten"))));
    ASSERT_TRUE(QDir::setCurrent(dataPath(QStringLiteral("rel"))));
    qputenv("SEDIMO_DATA_DIR", "daten");
    // An empty argument makes the data folder come from SEDIMO_DATA_DIR, here the relative
    // "daten".
    mHelper::setDataFolder(QString());
    const QString folder = mHelper::dataFolder();
    // From here on a path kept as "daten" would point into dataDir() instead of rel, so the checks
    // below hold only if it was made absolute earlier.
    ASSERT_TRUE(QDir::setCurrent(dataDir()));

    EXPECT_EQ(folder, dataPath(QStringLiteral("rel/daten")));
    // Built from the helper's folder, while the file itself is created through dataPath. The
    // deletion succeeds only if both mean the same place.
    const QString doomed = mHelper::dataFolderBs() + QStringLiteral("weg.txt");
    touchFile(dataPath(QStringLiteral("rel/daten/weg.txt")), "weg");
    EXPECT_TRUE(modShellKill::shellDeleteFiles(QStringList{doomed}, false));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("rel/daten/weg.txt"))));

    QDir::setCurrent(cwd);
    qputenv("SEDIMO_DATA_DIR", env);
    mHelper::setDataFolder(before);
}

TEST_F(FileHelpers, CommonApplicationDataHoldsTheDataFolder)
{
    EXPECT_EQ(modShellDirs::getSpecialFolder(35) + QLatin1Char('/') + mHelper::appTitle(),
              QFileInfo(mHelper::defaultDataFolder()).path() + QStringLiteral("/Sedimo1.6"));
    // Number 35 has to give the parent of the data folder, the level at which the application's
    // own folder is added. A number that is not known gives an empty string instead of an error.
    EXPECT_EQ(modShellDirs::getSpecialFolder(35), QFileInfo(dataDir()).path());
    EXPECT_EQ(modShellDirs::getSpecialFolder(4711), QString());
}

TEST_F(FileHelpers, FileAssociationOfAMissingFile)
{
    // Two replies, since an empty path and a path to a missing file each show the message and
    // return 2.
    script({QStringLiteral("msgbox: OK"), QStringLiteral("msgbox: OK")});
    EXPECT_EQ(Module1::checkFileAssociation(QString(), QStringLiteral("pdf")), 2);
    EXPECT_EQ(Module1::checkFileAssociation(dataPath(QStringLiteral("fehlt.pdf")),
                                            QStringLiteral("pdf")),
              2);
    EXPECT_EQ(lastDialogText(), QStringLiteral("Datei kann nicht gefunden werden!"));
    EXPECT_EQ(lastDialogTitle(), QStringLiteral("Sedimo"));
}

TEST_F(FileHelpers, FileAssociationWithoutProgram)
{
    // A type no desktop program claims.
    const QString file = dataPath(QStringLiteral("daten.qqz"));
    // The bytes are not text and the ending is unknown, so the type falls back to
    // application/octet-stream, the one queried below.
    touchFile(file, QByteArray("\x01\x02\x03\xff\xfe", 5));
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess p;
        p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/octet-stream")});
        p.waitForFinished();
        // Where a program is registered for that general type, the helper would rightly find one
        // and the expected 3 could not come.
        if (!p.readAllStandardOutput().trimmed().isEmpty())
            GTEST_SKIP() << "this desktop opens every file";
    }
    script({QStringLiteral("msgbox: OK")});
    // 3 means that the file exists but no program is linked to its type; 2 is a missing file and 1
    // a program found.
    EXPECT_EQ(Module1::checkFileAssociation(file, QStringLiteral("qqz")), 3);
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Es gibt kein Programm, mit der *.qqz-Dateien verknüpft sind.\r\n"
                             "Sie müssen entweder das entsprechende Programm installieren\r\n"
                             "oder eine Dateiverknüpfung erstellen, um die Datei anzuzeigen."));
}

class OpenWithShell : public FileHelpers
{
protected:
    void SetUp() override
    {
        FileHelpers::SetUp();
        // Records what would be opened and reports success. The previous opener is kept, since the
        // setting outlives this fixture.
        m_old = Module1::setDesktopOpener([this](const QString &t, const QString &) {
            opened.append(t);
            return true;
        });
    }
    void TearDown() override
    {
        // Has to happen before the fixture is destroyed: the recorder holds its this pointer and
        // would write into a dead object.
        Module1::setDesktopOpener(std::move(m_old));
        FileHelpers::TearDown();
    }
    QStringList opened;

private:
    Module1::DesktopOpener m_old;
};

TEST_F(OpenWithShell, RefusesAnExecutableAndAMissingFile)
{
    const QString prog = dataPath(QStringLiteral("bericht.pdf"));
    touchFile(prog, "#!/bin/sh\ntouch /tmp/never\n");
    // The permission alone makes this a program, whatever its pdf ending says. start.sh below is
    // the opposite case: it lacks the permission and is refused all the same.
    QFile::setPermissions(prog, QFile::permissions(prog) | QFileDevice::ExeOwner);
    const QString script1 = dataPath(QStringLiteral("start.sh"));
    touchFile(script1, "#!/bin/sh\necho\n");
    script({QStringLiteral("msgbox: OK"), QStringLiteral("msgbox: OK"),
            QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, prog));
    EXPECT_EQ(lastDialogText(), QStringLiteral("Die Datei ") + prog
                                    + QStringLiteral(" ist ein Programm und wird nicht geöffnet."));
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, script1));
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, dataPath(QStringLiteral("fehlt.pdf"))));
    EXPECT_EQ(lastDialogText(), QStringLiteral("Datei kann nicht gefunden werden!"));
    // None of the three refusals may have reached the opener, not even before its message was
    // shown.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OpenWithShell, OpensWebAddressesButNoOtherSchemes)
{
    script({QStringLiteral("msgbox: OK"), QStringLiteral("msgbox: OK")});
    // The address is opened, as the last check shows, although the call returns false; true comes
    // back for a document in the test further down. The space is handed on as %20.
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, QStringLiteral("https://example.org/a b.jpg")));
    // With a single slash the address has no host, so the http prefix alone is not enough. This
    // call and the next use up the two scripted replies.
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, QStringLiteral("http:/etc/passwd")));
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, QStringLiteral("httpx://host/")));
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Die Adresse httpx://host/ kann nicht geöffnet werden."));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/a%20b.jpg")});
}

// A desktop whose MIME database knows a program for PDF files only.
class FakeDesktop : public OpenWithShell
{
protected:
    void SetUp() override
    {
        OpenWithShell::SetUp();
        const QString bin = dataPath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkdir(bin));
        const QString tool = bin + QStringLiteral("/xdg-mime");
        // Stands in for the real tool: it prints a program only for the query of the PDF default.
        // For other types it prints nothing and still ends with 0, so an empty answer means no
        // program.
        touchFile(tool, "#!/bin/sh\n"
                        "[ \"$1 $2\" = \"query default\" ] && [ \"$3\" = \"application/pdf\" ] "
                        "&& echo viewer.desktop\nexit 0\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
        m_path = qgetenv("PATH");
        // Put in front so that this xdg-mime is found first; the rest of PATH stays, because other
        // tools are still needed.
        qputenv("PATH", bin.toLocal8Bit() + ':' + m_path);
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        OpenWithShell::TearDown();
    }

private:
    QByteArray m_path;
};

TEST_F(FakeDesktop, OpensADocumentWithItsProgram)
{
    const QString pdf = dataPath(QStringLiteral("Bericht 1.pdf"));
    touchFile(pdf, "%PDF-1.4\n");
    EXPECT_EQ(Module1::checkFileAssociation(pdf, QStringLiteral("pdf")), 1);
    EXPECT_TRUE(Module1::openFileWithShell(nullptr, pdf, dataDir()));
    // The path arrives unchanged, with its space and without encoding, unlike a web address.
    EXPECT_EQ(opened, QStringList{pdf});

    const QString other = dataPath(QStringLiteral("daten.qqz"));
    touchFile(other, QByteArray("\x01\x02\x03\xff\xfe", 5));
    script({QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(Module1::openFileWithShell(nullptr, other));
    EXPECT_TRUE(lastDialogText().startsWith(QStringLiteral("Es gibt kein Programm, mit der *.qqz")));
    // Still only the PDF: without a linked program the opener is not called.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(FileHelpers, BrowseForFolder)
{
    script({QStringLiteral("folder: /daten/grabung/"), QStringLiteral("folder: /"),
            QStringLiteral("folder: ")});
    // The closing slash is cut off, except for the root, where nothing would be left. An empty
    // reply stands for a cancelled dialog and gives an empty result.
    EXPECT_EQ(BrowseFolderEX::browseForFolder(QStringLiteral("$"), QStringLiteral("/daten")),
              QStringLiteral("/daten/grabung"));
    EXPECT_EQ(lastDialogTitle(), QString());
    EXPECT_EQ(BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Ordner"),
                                              QStringLiteral("/daten")),
              QStringLiteral("/"));
    EXPECT_EQ(lastDialogTitle(), QStringLiteral("Wählen Sie den Ordner"));
    // "$" as title means no title, as the first call shows; with false as the last argument it is
    // shown literally.
    EXPECT_EQ(BrowseFolderEX::browseForFolder(QStringLiteral("$"), QString(), nullptr, false),
              QString());
    EXPECT_EQ(lastDialogTitle(), QStringLiteral("$"));
}

TEST_F(FileHelpers, ShellAndWaitSimple)
{
    script({QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(modShellAndWait::shellAndWaitSimple(QStringLiteral("   ")));
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("The command line to F_7_AB_1_ShellAndWaitSimple is blank."));

    const QString marker = dataPath(QStringLiteral("lief"));
    EXPECT_TRUE(modShellAndWait::shellAndWaitSimple(QStringLiteral("touch"), {marker}));
    // Read straight after the call, so it also proves that the helper waited until touch had
    // ended.
    EXPECT_TRUE(QFileInfo::exists(marker));
    // The program's own failure is not this helper's concern: it ended.
    EXPECT_TRUE(modShellAndWait::shellAndWaitSimple(QStringLiteral("false")));

    script({QStringLiteral("msgbox: OK")});
    // Here the program cannot be started at all, which is a failure, unlike a program that runs
    // and ends with an error.
    EXPECT_FALSE(modShellAndWait::shellAndWaitSimple(QStringLiteral("/nicht/da --x")));
    EXPECT_TRUE(lastDialogText().startsWith(
        QStringLiteral("An error occurred with the Shell command: \r\n\"/nicht/da --x\"\r\nError: 53\r\n")));
}

TEST(SystemErrorTexts, KnownAndUnknownNumbers)
{
    // 0 stands for no error and gives an empty text, whereas an unknown number gets a fixed
    // sentence so that a message is never left blank.
    EXPECT_EQ(modShellAndWait::systemErrorText(0), QString());
    EXPECT_EQ(modShellAndWait::systemErrorText(ENOENT), QStringLiteral("No such file or directory"));
    EXPECT_EQ(modShellAndWait::systemErrorText(987654), QStringLiteral("NO ERROR DESCRIPTION AVAILABLE"));
}
