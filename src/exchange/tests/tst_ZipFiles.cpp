#include "exchange/CGUnzipFiles.h"
#include "exchange/CGZipFiles.h"

#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFileInfo>

#include <zip.h>

namespace {

// Entry names of an archive in archive order.
QStringList entryNames(const QString &archive)
{
    QStringList names;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
    zip_discard(z);
    return names;
}

// An archive with the given entry names, each holding its own name, written
// directly with the library: the program's writer never stores folders.
void writeRawArchive(const QString &archive, const QStringList &names)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static QList<QByteArray> keep; // the sources read their bytes at close
    for (const QString &n : names) {
        keep.append(n.toUtf8());
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << n.toStdString();
    }
    ASSERT_EQ(zip_close(z), 0);
}

class ZipFiles : public SedimoTest
{
};

} // namespace

TEST_F(ZipFiles, ArchiveKeepsFileNamesInCallOrderAndUnpacksTheSameBytes)
{
    QDir().mkpath(dataPath(u("quelle/tief")));
    const QByteArray binary("\x00\x01\xff Fund \r\n", 10);
    writeBytes(dataPath(u("quelle/tief/Fundstück.bin")), binary);
    writeBytes(dataPath(u("quelle/a.txt")), "erste");

    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("neu.zip"));
    zip.AddFile(dataPath(u("quelle/tief/Fundstück.bin")));
    zip.AddFile(dataPath(u("quelle/a.txt")));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(entryNames(zip.ZipFileName), (QStringList{u("Fundstück.bin"), u("a.txt")}));

    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(zip.ZipFileName, dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/Fundstück.bin"))), binary);
    EXPECT_EQ(readBytes(dataPath(u("ziel/a.txt"))), QByteArray("erste"));
}

TEST_F(ZipFiles, NewArchiveReplacesAnOldOneAndUpdatingAddsToIt)
{
    writeBytes(dataPath(u("a.txt")), "a");
    writeBytes(dataPath(u("b.txt")), "b");
    writeBytes(dataPath(u("c.txt")), "c");
    CGZipFiles first;
    first.ZipFileName = dataPath(u("x.zip"));
    first.AddFile(dataPath(u("a.txt")));
    ASSERT_EQ(first.MakeZipFile(), 0);

    CGZipFiles update;
    update.ZipFileName = first.ZipFileName;
    update.UpdatingZip = true;
    update.AddFile(dataPath(u("b.txt")));
    ASSERT_EQ(update.MakeZipFile(), 0);
    EXPECT_EQ(entryNames(first.ZipFileName), (QStringList{u("a.txt"), u("b.txt")}));

    CGZipFiles fresh;
    fresh.ZipFileName = first.ZipFileName;
    fresh.AddFile(dataPath(u("c.txt")));
    ASSERT_EQ(fresh.MakeZipFile(), 0);
    EXPECT_EQ(entryNames(first.ZipFileName), QStringList{u("c.txt")});
}

TEST_F(ZipFiles, FailureReportsTheLibraryCodeAndLeavesNoArchive)
{
    writeBytes(dataPath(u("da.txt")), "da");
    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("kaputt.zip"));
    zip.AddFile(dataPath(u("da.txt")));
    zip.AddFile(dataPath(u("fehlt.txt")));
    EXPECT_EQ(zip.MakeZipFile(), ZIP_ER_NOENT);
    EXPECT_TRUE(zip.GetLastMessage().contains(u("fehlt.txt")));
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFileName));

    CGZipFiles empty;
    empty.ZipFileName = dataPath(u("leer.zip"));
    EXPECT_NE(empty.MakeZipFile(), 0);
    EXPECT_FALSE(QFileInfo::exists(empty.ZipFileName));

    // The target cannot be written (a folder of that name stands there).
    QDir().mkpath(dataPath(u("besetzt.zip")));
    CGZipFiles blocked;
    blocked.ZipFileName = dataPath(u("besetzt.zip"));
    blocked.AddFile(dataPath(u("da.txt")));
    EXPECT_NE(blocked.MakeZipFile(), 0);
    EXPECT_FALSE(blocked.GetLastMessage().isEmpty());
    EXPECT_TRUE(QFileInfo(blocked.ZipFileName).isDir());
}

TEST_F(ZipFiles, UnzipKeepsStoredFoldersAndWritesNothingOutsideTheTarget)
{
    QDir().mkpath(dataPath(u("ziel")));
    const QStringList refused{u("../draussen1.txt"),     u("a/../../draussen2.txt"),
                              u("..\\draussen3.txt"),    u("/tmp/draussen4.txt"),
                              u("C:/draussen5.txt"),     u("C:draussen6.txt"),
                              u("\\\\server\\draussen7.txt")};
    writeRawArchive(dataPath(u("fremd.zip")),
                    QStringList{u("ordner/unter/gut.txt"), u("alt\\win.txt"), u("ordner/leer/")}
                        + refused);

    CGUnzipFiles unzip;
    EXPECT_NE(unzip.Unzip(dataPath(u("fremd.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/ordner/unter/gut.txt"))), QByteArray("ordner/unter/gut.txt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/alt/win.txt"))), QByteArray("alt\\win.txt"));
    EXPECT_TRUE(QFileInfo(dataPath(u("ziel/ordner/leer"))).isDir());
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CGUnzipFiles::isSafeEntryName(name));
        EXPECT_TRUE(unzip.GetLastMessage().contains(name));
    }
    // Nothing but the archive and the target folder beside the target.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{u("fremd.zip"), u("ziel")}));
    EXPECT_EQ(QDir(dataPath(u("ziel"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{u("alt"), u("ordner")}));
    EXPECT_FALSE(QFileInfo::exists(u("/tmp/draussen4.txt")));
}

TEST_F(ZipFiles, ExistingFilesAreKeptUnlessOverwritingIsAsked)
{
    writeRawArchive(dataPath(u("a.zip")), {u("datei.txt")});
    QDir().mkpath(dataPath(u("ziel")));
    writeBytes(dataPath(u("ziel/datei.txt")), "alt");

    CGUnzipFiles keep;
    EXPECT_EQ(keep.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/datei.txt"))), QByteArray("alt"));

    CGUnzipFiles overwrite;
    overwrite.OverWriteFiles = true;
    EXPECT_EQ(overwrite.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/datei.txt"))), QByteArray("datei.txt"));

    CGUnzipFiles missing;
    EXPECT_NE(missing.Unzip(dataPath(u("fehlt.zip")), dataPath(u("ziel"))), 0);
    EXPECT_FALSE(missing.GetLastMessage().isEmpty());
}

TEST_F(ZipFiles, UnzipNeverWritesThroughALinkStandingInTheTarget)
{
    // Links already in the target folder, each pointing outside it: to a
    // folder, to a file, and to a file that does not exist yet.
    QDir().mkpath(dataPath(u("ziel")));
    QDir().mkpath(dataPath(u("draussen")));
    writeBytes(dataPath(u("draussen/datei.txt")), "draussen");
    ASSERT_TRUE(QFile::link(dataPath(u("draussen")), dataPath(u("ziel/ordner"))));
    ASSERT_TRUE(QFile::link(dataPath(u("draussen/datei.txt")), dataPath(u("ziel/datei.txt"))));
    ASSERT_TRUE(QFile::link(dataPath(u("draussen/neu.txt")), dataPath(u("ziel/neu.txt"))));
    QDir().mkpath(dataPath(u("ziel/echt")));
    ASSERT_TRUE(QFile::link(dataPath(u("draussen")), dataPath(u("ziel/echt/tief"))));

    const QStringList refused{u("ordner/eingeschleust.txt"),
                              u("ordner/unter/mehr.txt"),
                              u("ordner/leer/"),
                              u("datei.txt"),
                              u("neu.txt"),
                              u("echt/tief/x.txt"),
                              u("echt\\tief\\y.txt")};
    writeRawArchive(dataPath(u("fremd.zip")), QStringList{u("echt/gut.txt")} + refused);

    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwriting" : "keeping existing files");
        CGUnzipFiles unzip;
        unzip.OverWriteFiles = overwrite;
        EXPECT_EQ(unzip.Unzip(dataPath(u("fremd.zip")), dataPath(u("ziel"))), ZIP_ER_INVAL);
        for (const QString &name : refused) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(unzip.GetLastMessage().contains(
                u("Der Eintrag \"") + name +
                u("\" liegt außerhalb des Zielordners und wird nicht entpackt.")));
        }
        // The folder outside is as it was; the links are still links.
        EXPECT_EQ(QDir(dataPath(u("draussen"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{u("datei.txt")});
        EXPECT_EQ(readBytes(dataPath(u("draussen/datei.txt"))), QByteArray("draussen"));
        for (const char *link : {"ziel/ordner", "ziel/datei.txt", "ziel/neu.txt", "ziel/echt/tief"})
            EXPECT_TRUE(QFileInfo(dataPath(u(link))).isSymbolicLink()) << link;
        // An entry beside the links is unpacked.
        EXPECT_EQ(readBytes(dataPath(u("ziel/echt/gut.txt"))), QByteArray("echt/gut.txt"));
    }
}
