/*
 * Checks how Navigation::getQuellFullName() turns a row of tbQuelle into a full file name. A web
 * address comes back as stored; otherwise the first file that exists wins: the stored place, the
 * copy in the archive folder, the preview by name, the preview by number and last a preview
 * fetched from tbQuellData. If none is there, the stored place is given with " (n.v.)" added. The
 * tests change the archive path, the database kind and the switch for server copies, which outlive
 * a single test and so are set back afterwards.
 */
#include "testsupport/TestDb.h"

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/mDBHelper_binary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class QuellFullName : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base class only leaves the base's SetUp(), so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        m_oldArchive = Module1::quellenarchivPath;
        m_oldKind = Module1::dbKind();
        QDir(dataDir()).mkpath(u("archiv"));
        QDir(dataDir()).mkpath(u("fotos"));
        Module1::quellenarchivPath = archive();
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        Module1::setDbKind(m_oldKind);
        mDBHelper::setKeepsServerCopiesForTests(false);
        FullSchemaDbTest::TearDown();
    }
    QString archive() const { return dataPath(u("archiv/")); }
    QString fotos() const { return dataPath(u("fotos/")); }
    void addSource(int id, const QString &laufwerk, const QString &pfad, const QString &name)
    {
        // A null QString becomes NULL and an empty one '', so a test can store either; apostrophes
        // in the text are doubled.
        const auto lit = [](const QString &s) {
            return s.isNull() ? u("NULL") : u("'") + QString(s).replace(u("'"), u("''")) + u("'");
        };
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr) VALUES (")
                + QString::number(id) + u(", ") + lit(laufwerk) + u(", ") + lit(pfad) + u(", ")
                + lit(name) + u(", 1)"));
    }
    void touch(const QString &path) { writeBytes(path, "bild"); }

private:
    QString m_oldArchive;
    int m_oldKind = 0;
};

TEST_P(QuellFullName, NoRowWebAddressAndNameOnlyAreAnsweredWithoutLookingForFiles)
{
    addSource(1, u("http://example.org"), u("/bilder/"), u("foto.jpg"));
    addSource(2, u("HTTP://example.org"), u("/bilder/"), u("foto.jpg"));
    addSource(3, QString(), fotos(), u("fehlt.jpg"));

    // An unknown number gives a single space, not an empty text, so a check for empty text does
    // not notice it.
    EXPECT_EQ(Navigation::getQuellFullName(99, false, false), u(" "));
    EXPECT_EQ(Navigation::getQuellFullName(1, false, false), u("http://example.org/bilder/foto.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(1, true, false), u("http://example.org/bilder/foto.jpg"));
    // Only a lower-case beginning is a web address; the rest is a file.
    EXPECT_EQ(Navigation::getQuellFullName(2, false, false),
              u("HTTP://example.org/bilder/foto.jpg (n.v.)"));
    // The name alone comes back unmarked although the file is missing, while row 1 above keeps its
    // full web address under the same flag.
    EXPECT_EQ(Navigation::getQuellFullName(3, true, false), u("fehlt.jpg"));
}

TEST_P(QuellFullName, FirstExistingCandidateWinsInTheFixedOrder)
{
    // A Null drive counts as empty text.
    addSource(4711, QString(), fotos(), u("Grube 1.jpg"));
    const QString stored = fotos() + u("Grube 1.jpg");
    const QString copy = archive() + u("Grube 1.jpg");
    const QString byName = archive() + u("Grube 1PREV_1024.jpg");
    const QString byId = archive() + u("4711PREV_1024.jpg");
    for (const QString &f : {stored, copy, byName, byId})
        touch(f);

    // All four files exist at first. Each round expects the best one left and deletes it, which
    // brings up the next in line.
    for (const QString &expected : {stored, copy, byName, byId}) {
        SCOPED_TRACE(qPrintable(expected));
        EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), expected);
        QFile::remove(expected);
    }
    EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), stored + u(" (n.v.)"));
    // A folder of the preview's name is no file.
    QDir().mkpath(byId);
    EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), stored + u(" (n.v.)"));
}

TEST_P(QuellFullName, NameTooShortForABaseNameStillFindsItsOtherCandidates)
{
    addSource(5, u(""), fotos(), u("a.j"));
    touch(archive() + u("5PREV_1024.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(5, false, false), archive() + u("5PREV_1024.jpg"));
}

TEST_P(QuellFullName, StoredPreviewIsFetchedOnlyOnAnOracleServerAndOnlyWhenNotLocal)
{
    addSource(8, u(""), fotos(), u("weg.jpg"));
    execRaw(u("INSERT INTO tbQuellData (QuellID, QuellBlob, Kind) VALUES (8, NULL, 2)"));
    const QString byId = archive() + u("8PREV_1024.jpg");
    const QString marked = fotos() + u("weg.jpg (n.v.)");
    // The length of 14 is 8 + 1 + 5; without it the text would end at the zero byte and the bytes
    // after it would go untested.
    writeBytes(dataPath(u("kopie.bin")), QByteArray("vorschau\0bytes", 14));
    mDBHelper::addBLOB(dataPath(u("kopie.bin")), 8, mDBHelper::BlobPreview);
    // The file database and PostgreSQL keep no copies to fetch.
    Module1::setDbKind(kind());
    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), marked);
    EXPECT_FALSE(QFileInfo::exists(byId));

    mDBHelper::setKeepsServerCopiesForTests(true);
    // Must come before the fetching call: the third argument forbids the fetch, and once the
    // preview lies in the archive folder it would be found there.
    EXPECT_EQ(Navigation::getQuellFullName(8, false, true), marked);
    EXPECT_FALSE(QFileInfo::exists(byId));

    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), byId);
    EXPECT_EQ(readBytes(byId), QByteArray("vorschau\0bytes", 14));
    // Once fetched, the file stands in without reading the table.
    execRaw(u("DELETE FROM tbQuellData"));
    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), byId);

    // Without a stored copy nothing is written and the place is marked.
    addSource(9, u(""), fotos(), u("auch weg.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(9, false, false), fotos() + u("auch weg.jpg (n.v.)"));
    EXPECT_FALSE(QFileInfo::exists(archive() + u("9PREV_1024.jpg")));
}

SEDIMO_DB_BACKENDS(QuellFullName);

TEST(ServerCopies, OnlyTheOracleServerKeepsThem)
{
    const int oldKind = Module1::dbKind();
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Module1::setDbKind(kind);
        EXPECT_EQ(mDBHelper::keepsServerCopies(), kind == 1);
        // The switch overrides the kind, of which only 1 keeps copies by itself. It is cleared
        // again in each round, or the next kind would be answered by the switch.
        mDBHelper::setKeepsServerCopiesForTests(true);
        EXPECT_TRUE(mDBHelper::keepsServerCopies());
        mDBHelper::setKeepsServerCopiesForTests(false);
    }
    Module1::setDbKind(oldKind);
}

} // namespace
