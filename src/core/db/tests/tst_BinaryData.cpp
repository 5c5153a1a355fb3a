/*
 * Stores files as binary data in tbQuellData and writes them back to disk, on each backend. A copy
 * belongs to a record number and a kind, and the first one stored for such a pair stays. The tests
 * compare whole files byte for byte and count rows, and they script an answer where an error
 * dialog is expected.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/mDBHelper_binary.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // The ASSERT macros return without a value, so they need a void function; a failure ends this
    // helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file gives a marker text instead of empty bytes, so it cannot pass for an empty
    // file in a comparison.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// Every byte value, NUL runs, a NUL at both ends and bytes that are no valid
// UTF-8: what a JPEG holds and a text column would spoil.
QByteArray binaryContent()
{
    QByteArray b(3, '\0');
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < 256; ++i)
            b.append(static_cast<char>(i));
    b.append("\xff\xd8\xff\xe0", 4);
    b.append(QByteArray(5, '\0'));
    return b;
}

class BinaryDataTest : public FullSchemaDbTest
{
};

TEST_P(BinaryDataTest, FileWithNulBytesComesBackByteForByte)
{
    const QByteArray content = binaryContent();
    writeFile(dataPath(u("bild.jpg")), content);

    mDBHelper::addBLOB(dataPath(u("bild.jpg")), 17, mDBHelper::BlobPreview);
    mDBHelper::saveBLOB(dataPath(u("zurueck.jpg")), 17, mDBHelper::BlobPreview);

    const QByteArray back = readFile(dataPath(u("zurueck.jpg")));
    EXPECT_EQ(back.size(), content.size());
    EXPECT_TRUE(back == content);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(), 1);
}

TEST_P(BinaryDataTest, AnExistingCopyIsNeverReplacedAndKindsAreKeptApart)
{
    // The length is given because a text with a NUL would otherwise end there: 5 + 1 + 7 = 13
    // bytes, and 14 for the other.
    writeFile(dataPath(u("a.jpg")), QByteArray("erste\0Fassung", 13));
    writeFile(dataPath(u("b.jpg")), QByteArray("zweite\0Fassung", 14));

    mDBHelper::addBLOB(dataPath(u("a.jpg")), 5, mDBHelper::BlobPreview);
    mDBHelper::addBLOB(dataPath(u("b.jpg")), 5, mDBHelper::BlobPreview);
    // The same number with another kind is a copy of its own, so the four calls leave two rows.
    mDBHelper::addBLOB(dataPath(u("b.jpg")), 5, mDBHelper::BlobThumbnail);
    // The file is not even read when the copy exists.
    mDBHelper::addBLOB(dataPath(u("fehlt.jpg")), 5, mDBHelper::BlobPreview);

    mDBHelper::saveBLOB(dataPath(u("p.jpg")), 5, mDBHelper::BlobPreview);
    mDBHelper::saveBLOB(dataPath(u("t.jpg")), 5, mDBHelper::BlobThumbnail);
    EXPECT_EQ(readFile(dataPath(u("p.jpg"))), QByteArray("erste\0Fassung", 13));
    EXPECT_EQ(readFile(dataPath(u("t.jpg"))), QByteArray("zweite\0Fassung", 14));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(), 2);
}

TEST_P(BinaryDataTest, WithoutACopyNoFileIsWrittenAndNothingShown)
{
    mDBHelper::saveBLOB(dataPath(u("nichts.jpg")), 99, mDBHelper::BlobPreview);
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("nichts.jpg"))));
}

TEST_P(BinaryDataTest, AnExistingTargetFileIsNotOverwritten)
{
    writeFile(dataPath(u("neu.jpg")), QByteArray("neu"));
    mDBHelper::addBLOB(dataPath(u("neu.jpg")), 3, mDBHelper::BlobThumbnail);
    writeFile(dataPath(u("da.jpg")), QByteArray("schon da"));

    // The answer has to be queued before the call that raises the dialog.
    script({u("error: 2")});
    mDBHelper::saveBLOB(dataPath(u("da.jpg")), 3, mDBHelper::BlobThumbnail);
    EXPECT_EQ(readFile(dataPath(u("da.jpg"))), QByteArray("schon da"));
}

TEST_P(BinaryDataTest, AnUnreadableFileGoesToTheErrorDialogAndStoresNothing)
{
    script({u("error: 2")});
    mDBHelper::addBLOB(dataPath(u("gibtsnicht.jpg")), 4, mDBHelper::BlobPreview);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(), 0);
}

SEDIMO_DB_BACKENDS(BinaryDataTest);

} // namespace
