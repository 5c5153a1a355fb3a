/*
 * Checks the writing and unpacking of zip archives through CGZipFiles and CGUnzipFiles. Helpers
 * build and read archives directly with libzip, including encrypted ones and ones with falsified
 * sizes, so the two classes are not judged merely by each other. A test fills the file list or
 * writes a raw archive, runs MakeZipFile or Unzip, and then looks at the return code (0 for
 * success), at GetLastMessage and at what lies on disk. The latest message is shared by both
 * classes, and the free-space probe and the unpacking bound are global, so tests that change those
 * two put them back.
 */
#include "exchange/CGUnzipFiles.h"
#include "exchange/CGZipFiles.h"
#include "exchange/CodeModule.h"

#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QtEndian>

#include <zip.h>

namespace {

// Entry names of an archive in archive order.
QStringList entryNames(const QString &archive)
{
    QStringList names;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives an empty list, which then fails the comparison with
    // the expected names.
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0)));
    // Closes without writing, which suits an archive that was merely read.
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
        // The last argument 0 below leaves the bytes in the caller's hands. Growing the list moves
        // the QByteArray handles but not their heap data, so pointers given to earlier sources
        // stay valid.
        keep.append(n.toUtf8());
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        ASSERT_NE(s, nullptr);
        // A name ending in a slash makes a folder entry. Once added, the source belongs to the
        // archive and must not be freed here.
        ASSERT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << n.toStdString();
    }
    // libzip writes the archive at this point; until then the entries are just noted.
    ASSERT_EQ(zip_close(z), 0);
}

// An archive whose entries hold the given bytes, stored uncompressed, each
// encrypted with password when one is given.
void writeStoredArchive(const QString &archive, const QList<QPair<QString, QByteArray>> &entries,
                        const char *password = nullptr)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static QList<QByteArray> keep; // the sources read their bytes at close
    for (const auto &e : entries) {
        keep.append(e.second);
        zip_source_t *s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        ASSERT_NE(s, nullptr);
        // The index returned here is needed to set compression and encryption for this one entry.
        const zip_int64_t i = zip_file_add(z, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // Stored bytes appear unchanged in the archive, so a test can find an entry's text there
        // and damage it.
        ASSERT_EQ(zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0), 0);
        if (password)
            ASSERT_EQ(zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, password), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// What the pattern test needs to know about an entry, read from the archive itself and not from
// the writer's settings.
struct EntryInfo
{
    QString name;
    bool deflated = false;
    bool encrypted = false;
};

QList<EntryInfo> entryInfos(const QString &archive)
{
    QList<EntryInfo> out;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        out.append({QString::fromUtf8(st.name), st.comp_method == ZIP_CM_DEFLATE,
                    st.encryption_method != ZIP_EM_NONE});
    }
    zip_discard(z);
    return out;
}

// The error a call throws; number 0 when it throws none.
SedimoError thrownBy(const std::function<void()> &call)
{
    // Other exception types pass through, so gtest reports them as a failure instead of their
    // being mistaken for "no error".
    try {
        call();
    } catch (const SedimoError &e) {
        return e;
    }
    return SedimoError();
}

// An archive of a large entry of zeros, deflated to a few kilobytes, and a
// small one beside it; the large entry's headers announce announcedSize
// (its real size when 0).
void writeZerosArchive(const QString &archive, qint64 realSize, quint32 announcedSize = 0)
{
    // zip_close reads these bytes, so the array has to live until then; as a local of this
    // function it does.
    const QByteArray zeros(realSize, '\0');
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    zip_source_t *s = zip_source_buffer(z, zeros.constData(), zip_uint64_t(zeros.size()), 0);
    ASSERT_NE(s, nullptr);
    // Index 0 here and 1 for the small entry fix the order, so the first headers found below
    // belong to gross.bin.
    ASSERT_EQ(zip_file_add(z, "gross.bin", s, 0), 0);
    static const QByteArray small("klein.txt");
    s = zip_source_buffer(z, small.constData(), zip_uint64_t(small.size()), 0);
    ASSERT_EQ(zip_file_add(z, "klein.txt", s, 0), 1);
    ASSERT_EQ(zip_close(z), 0);
    if (announcedSize == 0)
        return;
    // The size fields of the first entry's local and central headers.
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Signatures of the zip format: a local header before an entry's data, a central one in the
    // directory at the end. indexOf finds the first of each, and the archive has to begin with the
    // local one.
    const qsizetype local = bytes.indexOf("PK\x03\x04");
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_EQ(local, 0);
    ASSERT_GT(central, 0);
    // The unpacked size stands 22 bytes into the local header and 24 into the central one, lowest
    // byte first. For 1000, which is 0x3E8, the loop writes E8 03 00 00.
    for (const qsizetype at : {local + 22, central + 24})
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = char((announcedSize >> (8 * b)) & 0xFF);
    // The length is unchanged, so writing from the start replaces the whole file without cutting
    // it.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ZipFiles : public SedimoTest
{
};

} // namespace

TEST_F(ZipFiles, ArchiveKeepsFileNamesInCallOrderAndUnpacksTheSameBytes)
{
    QDir().mkpath(dataPath(u("quelle/tief")));
    // The explicit length carries the data past its leading zero byte, where a C string would end.
    const QByteArray binary("\x00\x01\xff Fund \r\n", 10);
    writeBytes(dataPath(u("quelle/tief/Fundstück.bin")), binary);
    writeBytes(dataPath(u("quelle/a.txt")), "erste");

    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("neu.zip"));
    zip.AddFile(dataPath(u("quelle/tief/Fundstück.bin")));
    zip.AddFile(dataPath(u("quelle/a.txt")));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    // The folders quelle and tief are not part of the entry names, and the order is that of the
    // AddFile calls.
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
    // With this flag the entry already in the archive stays and the new one follows it; the third
    // run leaves the flag at its default and ends up with c.txt alone.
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
    // The first file exists and the second does not: one missing file fails the whole archive, and
    // the readable one does not leave a partial archive behind.
    EXPECT_EQ(zip.MakeZipFile(), ZIP_ER_NOENT);
    EXPECT_TRUE(zip.GetLastMessage().contains(u("fehlt.txt")));
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFileName));

    CGZipFiles empty;
    empty.ZipFileName = dataPath(u("leer.zip"));
    // An empty list counts as a failure too, not as an empty archive.
    EXPECT_NE(empty.MakeZipFile(), 0);
    EXPECT_FALSE(QFileInfo::exists(empty.ZipFileName));

    // The target cannot be written (a folder of that name stands there).
    QDir().mkpath(dataPath(u("besetzt.zip")));
    CGZipFiles blocked;
    blocked.ZipFileName = dataPath(u("besetzt.zip"));
    blocked.AddFile(dataPath(u("da.txt")));
    EXPECT_NE(blocked.MakeZipFile(), 0);
    EXPECT_FALSE(blocked.GetLastMessage().isEmpty());
    // The failed run must not clear away the folder that holds the name.
    EXPECT_TRUE(QFileInfo(blocked.ZipFileName).isDir());
}

TEST_F(ZipFiles, UnzipKeepsStoredFoldersAndWritesNothingOutsideTheTarget)
{
    QDir().mkpath(dataPath(u("ziel")));
    // Ways out of the target: climbing at once, climbing after a step inwards, the same with
    // backslashes, an absolute path, a drive with and without a slash, and a server share. Windows
    // forms are refused on this platform as well.
    const QStringList refused{u("../draussen1.txt"),     u("a/../../draussen2.txt"),
                              u("..\\draussen3.txt"),    u("/tmp/draussen4.txt"),
                              u("C:/draussen5.txt"),     u("C:draussen6.txt"),
                              u("\\\\server\\draussen7.txt")};
    // The harmless entries come first. "alt\win.txt" checks that a backslash separates folders,
    // and "ordner/leer/" is a folder without content.
    writeRawArchive(dataPath(u("fremd.zip")),
                    QStringList{u("ordner/unter/gut.txt"), u("alt\\win.txt"), u("ordner/leer/")}
                        + refused);

    CGUnzipFiles unzip;
    // A refused entry makes the result non-zero but does not end the run; the harmless ones are
    // unpacked all the same.
    EXPECT_NE(unzip.Unzip(dataPath(u("fremd.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/ordner/unter/gut.txt"))), QByteArray("ordner/unter/gut.txt"));
    // Path and content differ on purpose: the file lands under alt/, while its bytes are the name
    // as stored, with the backslash.
    EXPECT_EQ(readBytes(dataPath(u("ziel/alt/win.txt"))), QByteArray("alt\\win.txt"));
    EXPECT_TRUE(QFileInfo(dataPath(u("ziel/ordner/leer"))).isDir());
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        // The name rule can also be asked without an archive, and it has to agree with what Unzip
        // did.
        EXPECT_FALSE(CGUnzipFiles::isSafeEntryName(name));
        EXPECT_TRUE(unzip.GetLastMessage().contains(name));
    }
    // Nothing but the archive and the target folder beside the target.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{u("fremd.zip"), u("ziel")}));
    EXPECT_EQ(QDir(dataPath(u("ziel"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{u("alt"), u("ordner")}));
    // The folder listings above do not reach /tmp, so the absolute name needs a check of its own.
    EXPECT_FALSE(QFileInfo::exists(u("/tmp/draussen4.txt")));
}

TEST_F(ZipFiles, ExistingFilesAreKeptUnlessOverwritingIsAsked)
{
    writeRawArchive(dataPath(u("a.zip")), {u("datei.txt")});
    QDir().mkpath(dataPath(u("ziel")));
    writeBytes(dataPath(u("ziel/datei.txt")), "alt");

    CGUnzipFiles keep;
    keep.OverWriteFiles = false;
    // Keeping a file because the user said no is not a failure, so the result stays 0.
    script({u("msgbox: Nein")});
    EXPECT_EQ(keep.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/datei.txt"))), QByteArray("alt"));

    CGUnzipFiles overwrite;
    const int before = mark();
    EXPECT_EQ(overwrite.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/datei.txt"))), QByteArray("datei.txt"));
    EXPECT_TRUE(kindsSince(before).isEmpty()) << "overwriting is the default and asks nothing";

    CGUnzipFiles missing;
    EXPECT_NE(missing.Unzip(dataPath(u("fehlt.zip")), dataPath(u("ziel"))), 0);
    EXPECT_FALSE(missing.GetLastMessage().isEmpty());
}

TEST_F(ZipFiles, UnzipNeverWritesThroughALinkStandingInTheTarget)
{
    // Links already in the target folder, each pointing outside it: to a
    // folder, to a file, and to a file that does not exist yet.
    QDir().mkpath(dataPath(u("ziel")));
    // The folder outside holds one known file, so a changed byte or an additional file there gives
    // away a write through a link.
    QDir().mkpath(dataPath(u("draussen")));
    writeBytes(dataPath(u("draussen/datei.txt")), "draussen");
    ASSERT_TRUE(QFile::link(dataPath(u("draussen")), dataPath(u("ziel/ordner"))));
    ASSERT_TRUE(QFile::link(dataPath(u("draussen/datei.txt")), dataPath(u("ziel/datei.txt"))));
    // The link's target does not exist. Writing through it would create draussen/neu.txt, and a
    // plain test for existence would report nothing there.
    ASSERT_TRUE(QFile::link(dataPath(u("draussen/neu.txt")), dataPath(u("ziel/neu.txt"))));
    QDir().mkpath(dataPath(u("ziel/echt")));
    // A link below a real folder: looking at the first part of the path or at the last is not
    // enough, the parts between count too.
    ASSERT_TRUE(QFile::link(dataPath(u("draussen")), dataPath(u("ziel/echt/tief"))));

    // None of these names climbs or starts at a root, so their form gives no ground for refusal;
    // what decides is what stands on disk. The last one reaches the inner link through
    // backslashes.
    const QStringList refused{u("ordner/eingeschleust.txt"),
                              u("ordner/unter/mehr.txt"),
                              u("ordner/leer/"),
                              u("datei.txt"),
                              u("neu.txt"),
                              u("echt/tief/x.txt"),
                              u("echt\\tief\\y.txt")};
    writeRawArchive(dataPath(u("fremd.zip")), QStringList{u("echt/gut.txt")} + refused);

    // The run that keeps files has to come first. It finds no echt/gut.txt and asks nothing; after
    // the overwriting run the file would exist and raise a question for which no answer is queued.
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
        // isSymbolicLink looks at the link itself, so it also holds for neu.txt, whose target does
        // not exist.
        for (const char *link : {"ziel/ordner", "ziel/datei.txt", "ziel/neu.txt", "ziel/echt/tief"})
            EXPECT_TRUE(QFileInfo(dataPath(u(link))).isSymbolicLink()) << link;
        // An entry beside the links is unpacked.
        EXPECT_EQ(readBytes(dataPath(u("ziel/echt/gut.txt"))), QByteArray("echt/gut.txt"));
    }
}

TEST_F(ZipFiles, ListKeysNamesWithoutRegardToCaseAndNeverCountsThePlaceholder)
{
    CGZipFiles zip;
    // A new list reports 0 although one name is already taken in it, as the refused "querty" below
    // shows.
    EXPECT_EQ(zip.ZipFileCount(), 0);
    EXPECT_EQ(zip.RootDirectory(), u("\\"));
    zip.AddFile(u("/daten/Befund.xml"));
    zip.AddFile(u("/daten/Fund.xml"));
    EXPECT_EQ(zip.ZipFileCount(), 2);

    // The first name differs from a listed one just in case. "querty" was not added by this test,
    // yet it is refused in both spellings, being the placeholder the list starts with.
    for (const QString &again : {u("/DATEN/befund.XML"), u("querty"), u("QUERTY")}) {
        SCOPED_TRACE(again.toStdString());
        const SedimoError e = thrownBy([&] { zip.AddFile(again); });
        // The number has its top bit set, so it is compared as unsigned; as a signed 32-bit value
        // it would be negative.
        EXPECT_EQ(quint32(e.number()), 0x800407D1u);
        EXPECT_EQ(e.source(), u("CGZip::AddFile"));
        EXPECT_EQ(e.description(), u("File is already in Zip List"));
    }
    // Refused names leave the count as it was.
    EXPECT_EQ(zip.ZipFileCount(), 2);

    const SedimoError e = thrownBy([&] { zip.RemoveFile(u("/daten/Quellen.xml")); });
    EXPECT_EQ(quint32(e.number()), 0x800407D2u);
    EXPECT_EQ(e.source(), u("CGZip::RemoveFile"));
    EXPECT_EQ(e.description(), u("File is not in Zip List"));
    // Removing follows the same rule as adding: FUND.xml takes out the entry added as Fund.xml.
    zip.RemoveFile(u("/daten/FUND.xml"));
    EXPECT_EQ(zip.ZipFileCount(), 1);

    // The root is given back in capitals, not as it was set.
    zip.setRootDirectory(u("c:\\daten"));
    EXPECT_EQ(zip.RootDirectory(), u("C:\\DATEN"));
}

TEST_F(ZipFiles, NinetyNineNamesAreArchivedAndTheHundredthFailsWithError9)
{
    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("viele.zip"));
    // 99 is the largest count that passes. The files hold their own number, so none of them is
    // empty.
    for (int i = 1; i <= 99; ++i) {
        writeBytes(dataPath(u("f%1.txt").arg(i)), QByteArray::number(i));
        zip.AddFile(dataPath(u("f%1.txt").arg(i)));
    }
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(entryNames(zip.ZipFileName).size(), 99);

    writeBytes(dataPath(u("f100.txt")), "100");
    // The list is not emptied by MakeZipFile: the 99 names are still in it, which makes this the
    // hundredth. Adding it succeeds; the limit shows when the archive is made.
    zip.AddFile(dataPath(u("f100.txt")));
    zip.ZipFileName = dataPath(u("zuviele.zip"));
    // Unlike a missing file, which comes back as a return code, this limit is thrown as an
    // exception, and before an archive appears under the new name.
    const SedimoError e = thrownBy([&] { zip.MakeZipFile(); });
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.source(), u("CGZipFiles::MakeZipFile"));
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFileName));
}

TEST_F(ZipFiles, PatternTakesRegularFilesOfAnyLetterCaseButNoDotFilesAndNeverEncrypts)
{
    QDir().mkpath(dataPath(u("export/unter")));
    // 4000 equal bytes shrink well, which gives the check for deflating at the end something to
    // find.
    writeBytes(dataPath(u("export/Befund.xml")), QByteArray(4000, 'b'));
    writeBytes(dataPath(u("export/FUND.XML")), QByteArray(4000, 'f'));
    writeBytes(dataPath(u("export/.versteckt.xml")), "x");
    writeBytes(dataPath(u("export/notiz.txt")), "x");
    writeBytes(dataPath(u("export/unter/Tief.xml")), "x");
    writeBytes(dataPath(u("draussen.xml")), "x");
    // The link matches the pattern by name but is no regular file, so draussen.xml must not get in
    // through it.
    ASSERT_TRUE(QFile::link(dataPath(u("draussen.xml")), dataPath(u("export/link.xml"))));

    struct Case
    {
        const char *pattern;
        bool recurse;
        QStringList entries;
    };
    // In "?UND.xml" the question mark stands for one character, so it fits FUND.XML but not
    // Befund.xml. The third pattern descends into unter as well, and Tief.xml is stored without
    // its folder.
    const Case cases[] = {
        {"export/*.xml", false, {u("Befund.xml"), u("FUND.XML")}},
        {"export/?UND.xml", false, {u("FUND.XML")}},
        {"export/*.XmL", true, {u("Befund.xml"), u("FUND.XML"), u("Tief.xml")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        CGZipFiles zip;
        zip.ZipFileName = dataPath(u("muster.zip"));
        // Both switches are set to show that they change nothing here: the entries stay
        // unencrypted and .versteckt.xml stays out.
        zip.Encrypted = true;
        zip.IncludeSystemFiles = true;
        zip.RecurseFolders = c.recurse;
        zip.AddFile(dataPath(QString::fromUtf8(c.pattern)));
        ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
        QStringList names;
        for (const EntryInfo &e : entryInfos(zip.ZipFileName)) {
            names << e.name;
            EXPECT_FALSE(e.encrypted) << e.name.toStdString();
        }
        // Sorted because the order in which a pattern finds its files is not part of what is
        // checked.
        names.sort();
        EXPECT_EQ(names, c.entries);
    }
    // The cases write to the same file name, so this looks at the archive left by the last one.
    EXPECT_TRUE(entryInfos(dataPath(u("muster.zip"))).first().deflated);
}

TEST_F(ZipFiles, PatternWithoutMatchFailsWithAMessageAndWritesNoArchive)
{
    QDir().mkpath(dataPath(u("export")));
    writeBytes(dataPath(u("export/notiz.txt")), "x");
    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("leer.zip"));
    // A pattern is accepted without looking at the disk; that nothing matches comes out in
    // MakeZipFile.
    zip.AddFile(dataPath(u("export/*.xml")));
    EXPECT_NE(zip.MakeZipFile(), 0);
    EXPECT_TRUE(zip.GetLastMessage().contains(u("*.xml")));
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFileName));
}

TEST_F(ZipFiles, BothClassesShowTheMessageOfTheLatestRun)
{
    CGZipFiles zip;
    zip.ZipFileName = dataPath(u("kaputt.zip"));
    zip.AddFile(dataPath(u("fehlt.txt")));
    ASSERT_NE(zip.MakeZipFile(), 0);
    ASSERT_FALSE(zip.GetLastMessage().isEmpty());

    writeRawArchive(dataPath(u("gut.zip")), {u("a.txt")});
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(dataPath(u("gut.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(unzip.GetLastMessage(), QString());
    // The zip object has not run again. Its message is gone because the successful unpacking
    // cleared the text both classes share.
    EXPECT_EQ(zip.GetLastMessage(), QString());

    // The message of this failure has to appear through the object that took no part in the run.
    EXPECT_NE(unzip.Unzip(dataPath(u("fehlt.zip")), QString()), 0);
    EXPECT_TRUE(zip.GetLastMessage().contains(u("fehlt.zip")));
    EXPECT_EQ(zip.GetLastMessage(), unzip.GetLastMessage());
}

TEST_F(ZipFiles, UnzipTakesItsPropertiesForEmptyArgumentsAndKeepsGivenOnes)
{
    writeRawArchive(dataPath(u("a.zip")), {u("a.txt")});
    CGUnzipFiles unzip;
    EXPECT_EQ(unzip.Unzip(dataPath(u("a.zip")), dataPath(u("eins"))), 0);
    // Given arguments are written into the properties, so they also serve the next call.
    EXPECT_EQ(unzip.ZipFileName, dataPath(u("a.zip")));
    EXPECT_EQ(unzip.ExtractDir, dataPath(u("eins")));
    // The call without arguments has to take this changed folder together with the archive kept
    // from the first call.
    unzip.ExtractDir = dataPath(u("zwei"));
    EXPECT_EQ(unzip.Unzip(), 0);
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("zwei/a.txt"))));
}

TEST_F(ZipFiles, ReplaceQuestionAnswersThisFileNotThisOneOrNoneFurther)
{
    writeRawArchive(dataPath(u("a.zip")), {u("1.txt"), u("2.txt"), u("3.txt"), u("4.txt"), u("neu.txt")});
    QDir().mkpath(dataPath(u("ziel")));
    for (const char *n : {"1.txt", "2.txt", "3.txt", "4.txt"})
        writeBytes(dataPath(u("ziel/") + u(n)), "alt");
    // Three answers for four files that exist: 1.txt is replaced, 2.txt is kept, and Cancel at
    // 3.txt also settles 4.txt without a question. neu.txt replaces nothing, so it is unpacked
    // even after Cancel.
    script({u("msgbox: Ja"), u("msgbox: Nein"), u("msgbox: Abbrechen")});
    const int before = mark();
    CGUnzipFiles unzip;
    unzip.OverWriteFiles = false;
    // Keeping files by answer, Cancel included, still counts as success.
    EXPECT_EQ(unzip.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(readBytes(dataPath(u("ziel/1.txt"))), QByteArray("1.txt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/2.txt"))), QByteArray("alt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/3.txt"))), QByteArray("alt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/4.txt"))), QByteArray("alt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/neu.txt"))), QByteArray("neu.txt"));
    const QStringList texts = textsSince(before);
    ASSERT_EQ(texts.size(), 3) << "no question after Cancel";
    EXPECT_EQ(texts.first(), u("Overwrite ") + dataPath(u("ziel/1.txt")) + u("?"));
    // The transcript holds dialogs of other kinds as well, so the first message box is searched
    // for to check its title and icon.
    QJsonObject first;
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(u("kind")).toString() == u("msgbox")) {
            first = e;
            break;
        }
    }
    EXPECT_EQ(first.value(u("title")).toString(), u("Unzip - File Already Exists!"));
    EXPECT_EQ(first.value(u("icon")).toString(), u("warning"));
}

TEST_F(ZipFiles, WithoutFoldersEntriesLandFlatAndTheGuardsStillHold)
{
    QDir().mkpath(dataPath(u("ziel")));
    QDir().mkpath(dataPath(u("draussen")));
    // The link's target does not exist. Without its folder, the entry "unter/verlinkt.txt" would
    // land exactly on this link.
    ASSERT_TRUE(QFile::link(dataPath(u("draussen/ziel.txt")), dataPath(u("ziel/verlinkt.txt"))));
    // Dropping the folders would turn "../raus.txt" into a harmless raus.txt, but the name is
    // judged as stored, so it is refused all the same.
    const QStringList refused{u("../raus.txt"), u("/tmp/absolut.txt"), u("C:/laufwerk.txt"),
                              u("unter/verlinkt.txt")};
    writeRawArchive(dataPath(u("a.zip")),
                    QStringList{u("ordner/unter/tief.txt"), u("alt\\win.txt"), u("leer/")} + refused);
    CGUnzipFiles unzip;
    unzip.HonorDirectories = false;
    EXPECT_EQ(unzip.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), ZIP_ER_INVAL);
    EXPECT_EQ(readBytes(dataPath(u("ziel/tief.txt"))), QByteArray("ordner/unter/tief.txt"));
    EXPECT_EQ(readBytes(dataPath(u("ziel/win.txt"))), QByteArray("alt\\win.txt"));
    for (const QString &name : refused)
        EXPECT_TRUE(unzip.GetLastMessage().contains(u("Der Eintrag \"") + name + u("\" liegt außerhalb")))
            << name.toStdString();
    // QDir::System is needed because Qt otherwise leaves out links whose target does not exist.
    // The folder entry "leer/" leaves nothing behind in a flat target.
    EXPECT_EQ(QDir(dataPath(u("ziel"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{u("tief.txt"), u("verlinkt.txt"), u("win.txt")}));
    EXPECT_TRUE(QFileInfo(dataPath(u("ziel/verlinkt.txt"))).isSymbolicLink());
    EXPECT_TRUE(QDir(dataPath(u("draussen"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("raus.txt"))));
}

TEST_F(ZipFiles, TestingReadsEveryEntryWritesNothingAndNamesADamagedOne)
{
    // The two texts differ just in case, so the search below, which heeds case, finds the second
    // entry's data and not the first's.
    writeStoredArchive(dataPath(u("a.zip")),
                       {{u("gut.txt"), QByteArray("unversehrt")}, {u("kaputt.txt"), QByteArray("UNVERSEHRT")}});
    CGUnzipFiles check;
    check.TestZip = true;
    EXPECT_EQ(check.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);

    // One byte of the second entry's data changed: its checksum no longer fits.
    QByteArray bytes = readBytes(dataPath(u("a.zip")));
    const qsizetype at = bytes.indexOf("UNVERSEHRT");
    ASSERT_GT(at, 0);
    bytes[at] = 'X';
    writeBytes(dataPath(u("a.zip")), bytes);
    // Called without arguments, it takes archive and target from the run before, and TestZip is
    // still set.
    EXPECT_NE(check.Unzip(), 0);
    EXPECT_TRUE(check.GetLastMessage().contains(u("kaputt.txt")));
    EXPECT_FALSE(check.GetLastMessage().contains(u("gut.txt")));
    // Neither testing run, with or without damage, may create the target folder.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("ziel"))));

    CGUnzipFiles list;
    list.ExtractList = 1;
    EXPECT_EQ(list.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
    // Listing hands its result over through the message, one name per line, although nothing
    // failed.
    EXPECT_EQ(list.GetLastMessage(), u("gut.txt\nkaputt.txt"));
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("ziel"))));
}

TEST_F(ZipFiles, RefusedPasswordIsAskedOnceAndItsEntriesAreSkipped)
{
    // The second argument asks whether libzip can encrypt, which writing the test archive needs.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "libzip without encryption";
    writeStoredArchive(dataPath(u("geheim.zip")),
                       {{u("a.txt"), QByteArray("a")}, {u("b.txt"), QByteArray("b")}}, "pw");
    // An empty answer is a refusal. Just one is queued for two encrypted entries, so the second
    // has to be skipped without another question, and both are named in the message.
    script({u("input: ")});
    const int before = mark();
    CGUnzipFiles unzip;
    EXPECT_NE(unzip.Unzip(dataPath(u("geheim.zip")), dataPath(u("ziel"))), 0);
    EXPECT_EQ(kindsSince(before), QStringList{u("input")});
    EXPECT_EQ(textsSince(before), QStringList{u("Please Enter The Password!")});
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("a.txt")));
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("b.txt")));
    EXPECT_TRUE(QDir(dataPath(u("ziel"))).isEmpty());

    // The refusal holds for one run: the next call asks again, and one right answer opens both
    // entries.
    script({u("input: pw")});
    const int again = mark();
    EXPECT_EQ(unzip.Unzip(), 0) << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(kindsSince(again), QStringList{u("input")});
    EXPECT_EQ(readBytes(dataPath(u("ziel/b.txt"))), QByteArray("b"));
    // The transcript must not hold the password that was typed in.
    EXPECT_EQ(dialogs().transcript().last().value(u("answer")).toString(), u("<masked>"));
}

TEST_F(ZipFiles, FailedEntryWriteAnswersNonZeroAndKeepsTheOldFile)
{
    writeRawArchive(dataPath(u("a.zip")), {u("datei.txt"), u("frei.txt")});
    QDir().mkpath(dataPath(u("ziel")));
    writeBytes(dataPath(u("ziel/datei.txt")), "alt");
    QFile::setPermissions(dataPath(u("ziel/datei.txt")), QFile::ReadOwner | QFile::ReadUser);
    // The superuser may write regardless of permission bits, so the read-only file would not make
    // the entry fail without this change of user.
    asOrdinaryUser([&] {
        CGUnzipFiles unzip;
        EXPECT_NE(unzip.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
        EXPECT_TRUE(unzip.GetLastMessage().contains(u("datei.txt")));
        EXPECT_EQ(readBytes(dataPath(u("ziel/datei.txt"))), QByteArray("alt"));
        // One entry that cannot be written does not keep the next from being unpacked.
        EXPECT_EQ(readBytes(dataPath(u("ziel/frei.txt"))), QByteArray("frei.txt"));
        // Hidden files are listed too, so that a leftover temporary file would show up.
        EXPECT_EQ(QDir(dataPath(u("ziel"))).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{u("datei.txt"), u("frei.txt")}));
    });
}

TEST_F(ZipFiles, OnlyNewerSkipsEntriesNotNewerThanTheFileOnDisk)
{
    // The archive is written now, so its entries lie between the two file times set below: the
    // year 2001 for neu.txt and tomorrow for alt.txt.
    writeRawArchive(dataPath(u("a.zip")), {u("alt.txt"), u("neu.txt"), u("fehlt.txt")});
    QDir().mkpath(dataPath(u("ziel")));
    writeBytes(dataPath(u("ziel/alt.txt")), "jünger");
    writeBytes(dataPath(u("ziel/neu.txt")), "älter");
    QFile old(dataPath(u("ziel/neu.txt")));
    // Qt sets a file time just on an open file, hence the opening without writing.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    old.close();
    QFile young(dataPath(u("ziel/alt.txt")));
    ASSERT_TRUE(young.open(QIODevice::ReadWrite));
    ASSERT_TRUE(young.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    young.close();
    // The two switches are expected to act alike: replace what is older, keep what is newer, and
    // unpack what is missing.
    for (const bool freshen : {false, true}) {
        SCOPED_TRACE(freshen ? "ExtractNewer" : "ExtractOnlyNewer");
        CGUnzipFiles unzip;
        (freshen ? unzip.ExtractNewer : unzip.ExtractOnlyNewer) = true;
        EXPECT_EQ(unzip.Unzip(dataPath(u("a.zip")), dataPath(u("ziel"))), 0);
        EXPECT_EQ(readBytes(dataPath(u("ziel/alt.txt"))), QByteArray("jünger"));
        EXPECT_EQ(readBytes(dataPath(u("ziel/neu.txt"))), QByteArray("neu.txt"));
        EXPECT_EQ(readBytes(dataPath(u("ziel/fehlt.txt"))), QByteArray("fehlt.txt"));
        // Puts back the start for the second round. Writing neu.txt gives it the present time, so
        // the old date has to be set again afterwards.
        QFile::remove(dataPath(u("ziel/fehlt.txt")));
        writeBytes(dataPath(u("ziel/neu.txt")), "älter");
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        old.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        old.close();
    }
}

TEST_F(ZipFiles, AnEntryLargerUnpackedThanTheDiskHasFreeOrTheArchiveMayMakeIsRefused)
{
    constexpr qint64 kMiB = 1024 * 1024;
    // Four situations by real size, announced size and free space. 0xF0000000 is 4,026,531,840
    // bytes or 3.75 GiB; with 1 TiB reported as free, that refusal can come just from the bound
    // tied to the archive. Then 2 MiB meet 1 MiB of free space, once announced truthfully and once
    // as 1000 bytes, which passes a look at the header, so the bytes have to be counted while
    // unpacking. The last case is the edge: 2 MiB into exactly 2 MiB is allowed.
    struct Case
    {
        const char *what;
        qint64 realSize;
        quint32 announced; // 0: the real size
        qint64 free;
        bool refused;
    } cases[] = {
        {"announces 3.75 GiB, more than 20 times the archive and 1 GiB", 2 * kMiB, 0xF0000000u,
         1024 * 1024 * kMiB, true},
        {"more than the disk has free", 2 * kMiB, 0, 1 * kMiB, true},
        {"announces less than it brings, and brings more than is free", 2 * kMiB, 1000,
         1 * kMiB, true},
        {"as much as is free", 2 * kMiB, 0, 2 * kMiB, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = dataPath(u("bombe.iep"));
        writeZerosArchive(archive, c.realSize, c.announced);
        // A failed ASSERT inside the helper leaves just the helper, so it is asked for here before
        // the archive is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_LT(QFileInfo(archive).size(), 64 * 1024);
        const QString target = dataPath(u("ziel"));
        // Starts without files of the case before, so that klein.txt and the listing speak for
        // this run.
        QDir(target).removeRecursively();
        QStringList asked;
        // The probe reports the case's free space and notes which folder was asked about. It
        // refers to locals of this loop, so the former probe has to be back before they go out of
        // scope.
        const CodeModule::FreeSpaceProbe before =
            CodeModule::setFreeSpaceProbe([&](const QString &folder) {
                asked << folder;
                return c.free;
            });
        CGUnzipFiles unzip;
        const qint32 rc = unzip.Unzip(archive, target);
        CodeModule::setFreeSpaceProbe(before);
        EXPECT_FALSE(asked.isEmpty());
        for (const QString &folder : asked)
            EXPECT_EQ(folder, target);
        // The small entry beside it is unpacked in any case.
        EXPECT_EQ(readBytes(target + u("/klein.txt")), QByteArray("klein.txt"));
        if (!c.refused) {
            EXPECT_EQ(rc, 0) << unzip.GetLastMessage().toStdString();
            EXPECT_EQ(readBytes(target + u("/gross.bin")), QByteArray(c.realSize, '\0'));
            continue;
        }
        EXPECT_EQ(rc, ZIP_ER_INVAL);
        EXPECT_EQ(unzip.GetLastMessage().toStdString(),
                  "Der Eintrag „gross.bin“ ist entpackt größer als erlaubt und wird nicht "
                  "entpackt.");
        // A refusal in the middle of writing must not leave a part of gross.bin, under a hidden
        // name either.
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{u("klein.txt")});
    }
}

// The bound holds for the archive's entries together: four entries of
// 1 MiB each, from an archive of a few kilobytes allowed 2.5 MiB, unpack the
// first two and refuse the others, by the size their headers announce or,
// when those lie, by what they bring. The small entry after them still fits.
TEST_F(ZipFiles, TheEntriesOfAnArchiveTogetherUnpackNoMoreThanTheArchiveMayMake)
{
    constexpr qint64 kMiB = 1024 * 1024;
    // One array serves as the source of the four large entries and has to live until zip_close has
    // read it.
    const QByteArray zeros(kMiB, '\0');
    struct Case
    {
        const char *what;
        bool announcesLess;
    } cases[] = {{"sizes announced as they are", false}, {"sizes announced as 1000 bytes", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = dataPath(u("viele.iep"));
        int err = 0;
        zip_t *z =
            zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        for (int i = 1; i <= 4; ++i) {
            zip_source_t *s = zip_source_buffer(z, zeros.constData(), zip_uint64_t(kMiB), 0);
            ASSERT_GE(zip_file_add(z, QByteArray("teil" + QByteArray::number(i) + ".bin").constData(),
                                   s, 0),
                      0);
        }
        static const QByteArray small("klein.txt");
        zip_source_t *s = zip_source_buffer(z, small.constData(), zip_uint64_t(small.size()), 0);
        ASSERT_GE(zip_file_add(z, "klein.txt", s, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
        if (c.announcesLess) {
            // The size fields of each large entry's local and central header.
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            int patched = 0;
            for (const QByteArray &mark : {QByteArray("PK\x03\x04"), QByteArray("PK\x01\x02")}) {
                // The signature tells which header it is: the local one ends in 04 and has its
                // size at 22, the central one ends in 02 and has it at 24.
                const int at = mark.endsWith('\x04') ? 22 : 24;
                for (qsizetype p = bytes.indexOf(mark); p >= 0; p = bytes.indexOf(mark, p + 4)) {
                    // Passes over klein.txt, whose size is 9 bytes and not 1 MiB, so its headers
                    // stay true.
                    if (qFromLittleEndian<quint32>(bytes.constData() + p + at) != quint32(kMiB))
                        continue;
                    qToLittleEndian<quint32>(1000, bytes.data() + p + at);
                    ++patched;
                }
            }
            // Four large entries with two headers each make 8; another number would mean that a
            // size was left as it was.
            ASSERT_EQ(patched, 8);
            ASSERT_TRUE(file.seek(0));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        ASSERT_LT(QFileInfo(archive).size(), 64 * 1024);
        const QString target = dataPath(u("ziel"));
        QDir(target).removeRecursively();
        // 5 * 1 MiB / 2 is 2,621,440 bytes. teil1 and teil2 use up 2 MiB of it; teil3 and teil4
        // would each bring the sum to 3 MiB and are refused. Refused entries do not use up the
        // allowance, so the 9 bytes of klein.txt still fit.
        const qint64 before = CodeModule::setUnpackedBeyond(5 * kMiB / 2);
        CGUnzipFiles unzip;
        const qint32 rc = unzip.Unzip(archive, target);
        CodeModule::setUnpackedBeyond(before);

        // The same result is expected for true and for falsified sizes: in the second case 1000
        // bytes would fit by the header, and just the count of the bytes really unpacked stops
        // teil3.
        EXPECT_EQ(rc, ZIP_ER_INVAL);
        EXPECT_EQ(unzip.GetLastMessage().toStdString(),
                  "Der Eintrag „teil3.bin“ ist entpackt größer als erlaubt und wird nicht "
                  "entpackt.\nDer Eintrag „teil4.bin“ ist entpackt größer als erlaubt und wird "
                  "nicht entpackt.");
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                         QDir::Name),
                  (QStringList{u("klein.txt"), u("teil1.bin"), u("teil2.bin")}));
        // The entry that came closest to the bound is complete and not cut short.
        EXPECT_EQ(readBytes(target + u("/teil2.bin")), zeros);
    }
}

