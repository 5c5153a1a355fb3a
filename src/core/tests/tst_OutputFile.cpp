/*
 * Checks that an output file appears under its name only when it is complete. OutputFile takes the
 * bytes itself, while NamedOutputFile gives out a temporary path for a writer that needs a file
 * name; both put the result in place with commit(). If commit() is not reached or fails, the
 * earlier file must stay and no half file may remain. The fixture supplies an out folder and a
 * trash of its own, so the tests can see where an earlier file went.
 */
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// The entries of a folder, hidden ones included.
QStringList outputFolderEntries(const QString &folder)
{
    // Hidden entries are asked for because a temporary file left behind may start with a dot.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What any file the user creates may be: read and write as the mask allows.
QFileDevice::Permissions newFilePermissions()
{
    // The mask can only be read by setting another one, so the second call puts the old value back
    // at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // Each bit set in the mask takes a right away. With 022 this gives read and write for the
    // owner and read for group and others. Owner and User are set together because Qt reports both
    // when the running user owns the file.
    QFileDevice::Permissions p;
    if (!(mask & S_IRUSR))
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (!(mask & S_IWUSR))
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!(mask & S_IRGRP))
        p |= QFileDevice::ReadGroup;
    if (!(mask & S_IWGRP))
        p |= QFileDevice::WriteGroup;
    if (!(mask & S_IROTH))
        p |= QFileDevice::ReadOther;
    if (!(mask & S_IWOTH))
        p |= QFileDevice::WriteOther;
    return p;
}

} // namespace

class OutputFileTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, as the trash and the out folder are both placed in its data
        // folder.
        SedimoTest::SetUp();
        // An earlier file goes to a trash of the test's own.
        m_trash = std::make_unique<OwnTrash>(dataDir());
        ASSERT_TRUE(QDir().mkpath(dataPath(u("out"))));
    }
    void TearDown() override
    {
        // The trash was built on the data folder, so it goes before the base class cleans up.
        m_trash.reset();
        SedimoTest::TearDown();
    }
    QString out(const QString &name) const { return dataPath(u("out/") + name); }
    // The bytes of the file named name in the trash ("" when none is there).
    QByteArray trashed(const QString &name) const
    {
        // names() and contents() run in parallel, so the index of a name also finds its bytes.
        const QStringList names = m_trash->names();
        const qsizetype at = names.indexOf(name);
        return at < 0 ? QByteArray() : m_trash->contents().at(at);
    }

private:
    std::unique_ptr<OwnTrash> m_trash;
};

TEST_F(OutputFileTest, NothingReachesThePathBeforeTheCommit)
{
    writeBytes(out(u("a.txt")), "alt");
    {
        OutputFile file(out(u("a.txt")), OutputFile::Earlier::ToTrash);
        file.write("neu");
        EXPECT_EQ(readBytes(out(u("a.txt"))), QByteArray("alt"));
        file.commit();
    }
    EXPECT_EQ(readBytes(out(u("a.txt"))), QByteArray("neu"));
    // No temporary file may be left beside the finished one.
    EXPECT_EQ(outputFolderEntries(dataPath(u("out"))), QStringList{u("a.txt")});
}

TEST_F(OutputFileTest, ARunLeftWithoutCommitKeepsTheEarlierFileAndLeavesNoHalfFile)
{
    writeBytes(out(u("a.txt")), "alt");
    try {
        OutputFile file(out(u("a.txt")), OutputFile::Earlier::ToTrash);
        file.write("halb");
        // The exception destroys file before commit() is reached, as an error in the middle of a
        // real run would.
        throw SedimoError(18, u("Abbruch"));
    } catch (const SedimoError &) {
    }
    {
        // The same for a writer by name: the scope ends without commit(), and the half file at the
        // temporary path has to go as well.
        NamedOutputFile file(out(u("b.png")), OutputFile::Earlier::ToTrash);
        writeBytes(file.temporaryPath(), "halb");
    }
    EXPECT_EQ(readBytes(out(u("a.txt"))), QByteArray("alt"));
    EXPECT_EQ(outputFolderEntries(dataPath(u("out"))), QStringList{u("a.txt")});
    // Nothing was replaced, so the earlier file must not have been moved to the trash in advance.
    EXPECT_TRUE(trashed(u("a.txt")).isEmpty());
}

// The disk fills in the middle of the file: the write the system cut short
// is a failure, never a shorter file under the name.
TEST_F(OutputFileTest, AWriteTheSystemCutsShortKeepsTheEarlierFile)
{
    writeBytes(out(u("a.txt")), "alt");
    {
        // The new text has 15 bytes, so a limit of 4 stops it partway. The inner scope ends the
        // limit before the checks.
        FileSizeLimit limit(4);
        try {
            OutputFile::writeWhole(out(u("a.txt")), "eine neue Liste", OutputFile::Earlier::Replace,
                                   u("Liste"));
            ADD_FAILURE() << "no error for a file cut short";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 75);
        }
    }
    EXPECT_EQ(readBytes(out(u("a.txt"))), QByteArray("alt"));
    EXPECT_EQ(outputFolderEntries(dataPath(u("out"))), QStringList{u("a.txt")});
}

TEST_F(OutputFileTest, TheEarlierFileGoesToTheTrashOnlyWhereTheCallerAsks)
{
    const struct
    {
        OutputFile::Earlier earlier;
        const char *name;
        bool named;
        QByteArray inTrash;
    } cases[] = {{OutputFile::Earlier::ToTrash, "liste.txt", false, "alt"},
                 {OutputFile::Earlier::Replace, "eigene.ini", false, ""},
                 {OutputFile::Earlier::ToTrash, "bild.png", true, "alt"},
                 {OutputFile::Earlier::Replace, "mappe.xlsx", true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = out(u(c.name));
        writeBytes(path, "alt");
        if (c.named) {
            NamedOutputFile file(path, c.earlier);
            // In the same folder a rename to the final path can stay within one file system, and
            // the same suffix suits writers that choose their format by it.
            EXPECT_EQ(QFileInfo(file.temporaryPath()).absolutePath(), dataPath(u("out")));
            EXPECT_EQ(QFileInfo(file.temporaryPath()).suffix(), QFileInfo(path).suffix());
            writeBytes(file.temporaryPath(), "neu");
            file.commit();
        } else {
            OutputFile::writeWhole(path, "neu", c.earlier);
        }
        EXPECT_EQ(readBytes(path), QByteArray("neu"));
        // An empty expectation means that no file of this name is in the trash.
        EXPECT_EQ(trashed(u(c.name)), c.inTrash);
    }
}

TEST_F(OutputFileTest, ANewFileGetsTheUsersPermissionsAndAnEarlierOneKeepsItsOwn)
{
    OutputFile::writeWhole(out(u("neu.txt")), "x", OutputFile::Earlier::Replace);
    EXPECT_EQ(QFile::permissions(out(u("neu.txt"))), newFilePermissions());
    {
        NamedOutputFile file(out(u("neu.png")), OutputFile::Earlier::ToTrash);
        writeBytes(file.temporaryPath(), "x");
        // Stands for a writer that leaves narrow rights on its file. After commit() the rights
        // must be those of any new file, not these.
        QFile::setPermissions(file.temporaryPath(), QFileDevice::ReadOwner);
        file.commit();
    }
    EXPECT_EQ(QFile::permissions(out(u("neu.png"))), newFilePermissions());

    writeBytes(out(u("eigen.ini")), "alt");
    // Under the common mask 022 these rights are narrower than those of a new file, so a
    // replacement that fell back to the defaults would show.
    const auto own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser;
    QFile::setPermissions(out(u("eigen.ini")), own);
    OutputFile::writeWhole(out(u("eigen.ini")), "neu", OutputFile::Earlier::Replace);
    EXPECT_EQ(QFile::permissions(out(u("eigen.ini"))), own);
}

TEST_F(OutputFileTest, EveryFailureIsTheOneFileAccessErrorOfThePath)
{
    // The folder fehlt is not created, so no file can be opened in it.
    const QString missing = dataPath(u("fehlt/a.txt"));
    const struct
    {
        QString path;
        std::function<void()> failure;
    } cases[] = {
        {missing,
         [&] { OutputFile::writeWhole(missing, "x", OutputFile::Earlier::ToTrash, u("Liste")); }},
        {out(u("a.xml")),
         [&] {
             OutputFile file(out(u("a.xml")), OutputFile::Earlier::Replace, u("Liste"));
             file.fail(); // a writer on the device reported an error
         }},
        {missing,
         [&] {
             NamedOutputFile file(missing, OutputFile::Earlier::ToTrash, u("Liste"));
             file.commit(); // the library wrote nothing
         }},
    };
    for (const auto &c : cases) {
        try {
            c.failure();
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 75);
            // The message names the final path, also where the work was done on a temporary file.
            EXPECT_EQ(e.description(), u("Fehler beim Zugriff auf Pfad/Datei: ") + c.path);
            EXPECT_EQ(e.source(), u("Liste"));
        }
    }
    // fail() must not leave an empty or partial file under the name.
    EXPECT_FALSE(QFileInfo::exists(out(u("a.xml"))));
}

TEST_F(OutputFileTest, ATextFileIsWindows1252OrWholeUtf8AfterAByteOrderMark)
{
    // Text that fits Windows-1252 is written that way; one character outside it, such as the Ł,
    // moves the whole text to UTF-8 after EF BB BF. The bytes C2 B0 would fit but also read as
    // UTF-8 for the degree sign, so that row gets the mark too. C4 B2 is valid UTF-8 as well, but
    // for U+0132, which Windows-1252 lacks, and that row stays without a mark.
    const struct
    {
        const char *text;
        QByteArray bytes;
    } cases[] = {{"", ""},
                 {"Maß|Grün\r\n", "Ma\xDF|Gr\xFCn\r\n"},
                 {"€ 5\r\n", "\x80 5\r\n"},
                 {"Maß Łódź\r\n", "\xEF\xBB\xBF" "Ma\xC3\x9F \xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"},
                 // Its Windows-1252 bytes would read as "20 °".
                 {"20 Â°\r\n", "\xEF\xBB\xBF" "20 \xC3\x82\xC2\xB0\r\n"},
                 {"Raum Ä²\r\n", "Raum \xC4\xB2\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OutputFile::textBytes(u(c.text)), c.bytes);
        // The way back has only the bytes to go by, so each row also shows that the choice of
        // encoding can be recognised again.
        EXPECT_EQ(OutputFile::textOfBytes(c.bytes), u(c.text));
    }
}
