// The Stratify list file written from the stratum lists, on both database
// kinds.
#include "StratFixture.h"

#include "excavation/Module1_stratum.h"

#include "core/Cp1252.h"
#include "core/SedimoError.h"

#include <QDir>
#include <QFile>

using namespace StratIds;

namespace {

// Turns readable expected text into the bytes the file holds: Windows-1252 letters and CR LF line
// ends. Pass plain \n only, since a \r\n in the text would come out as \r\r\n.
QByteArray crlf(const char *text)
{
    QByteArray out = Cp1252::encode(QString::fromUtf8(text));
    out.replace("\n", "\r\n");
    return out;
}

// A file that cannot be opened reads as "<missing>" and so never equals the empty content one test
// expects.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class WriteStratum : public StratDbTest
{
protected:
    // A stratum row for the feature with the four lists (nullptr = Null).
    void row(qint32 id, const char *name, const char *vor, const char *gz, const char *gleich,
             const char *nach)
    {
        // A nullptr becomes the bare word NULL and "" becomes '', so tests can store either kind
        // of empty list. The text is not escaped, so an apostrophe in it would end the SQL literal
        // early.
        auto v = [](const char *t) {
            return t ? QStringLiteral("'") + QString::fromUtf8(t) + QStringLiteral("'")
                     : QStringLiteral("NULL");
        };
        execRaw(QStringLiteral("INSERT INTO tbStratum (BfnID, StratumName, StratumVor, "
                               "StratumGleichzeitig, StratumGleich, StratumNach) VALUES "
                               "(%1, '%2', %3, %4, %5, %6)")
                    .arg(id)
                    .arg(QString::fromUtf8(name), v(vor), v(gz), v(gleich), v(nach)));
    }
};

// The only row belongs to feature 600, outside excavation 40. The file must still be created, with
// zero bytes and not even the header.
TEST_P(WriteStratum, ExcavationWithoutStratumRowsGivesEmptyFile)
{
    row(Other12, "12", "601", nullptr, nullptr, nullptr); // another excavation's row
    const QString path = dataPath(QStringLiteral("leer.lst"));
    Module1::writeStratumFile(path, 40);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path), QByteArray());
}

// Null and '' count alike as empty, and a feature with four empty lists gets no entry. The header
// still appears because the excavation has rows.
TEST_P(WriteStratum, RowsWithEmptyListsGiveTheHeaderOnly)
{
    row(F12, "12", nullptr, "", nullptr, "");
    row(F7, "7", "", "", "", "");
    EXPECT_EQ(Module1::stratumListBytes(40),
              crlf("Stratigraphic Dataset Testgrabung\n\n  Name\n"));
}

// Ids are looked up one by one in stored order: "500,9999,501" gives "12, 0, 7", as no feature has
// id 9999. StratumVor is printed under "below" and StratumNach under "above".
TEST_P(WriteStratum, ListsAreWrittenAsCurrentNumbersAndAMissingFeatureAsZero)
{
    execRaw(QStringLiteral("UPDATE tbBefund SET BfnNr = '13ä' WHERE BfnID = 505"));
    // The row keeps the name it was made with; the lists show today's numbers.
    row(F13, "13", "500,9999,501", nullptr, nullptr, "502");
    row(F9, "9", nullptr, nullptr, nullptr, nullptr);
    row(F3, "3", nullptr, "505", "500", nullptr);
    EXPECT_EQ(Module1::stratumListBytes(40),
              crlf("Stratigraphic Dataset Testgrabung\n\n  Name\n"
                   "13\n"
                   "            above: 9\n"
                   "            contemporary with: \n"
                   "            equal to: \n"
                   "            below: 12, 0, 7\n"
                   "3\n"
                   "            above: \n"
                   "            contemporary with: 13ä\n"
                   "            equal to: 12\n"
                   "            below: \n"));
    // The expected text went through Cp1252 as well, so the raw byte is checked on its own: ä must
    // be the single byte E4, not the two bytes of UTF-8.
    EXPECT_TRUE(Module1::stratumListBytes(40).contains('\xE4'));
}

TEST_P(WriteStratum, ListsNameFeaturesOfOtherExcavationsEmptyPartsAndEmptyNumbers)
{
    execRaw(QStringLiteral("UPDATE tbBefund SET BfnNr = '' WHERE BfnID = 502"));
    // 601 is feature 7 of the other excavation; an empty part reads as id 0,
    // the placeholder feature "-" of the template database.
    row(F13, "13", "601,,502,500", nullptr, "601", "600,9999");
    // "601,,502,500" becomes "7, -, , 12": 502 has an empty number, which leaves nothing between
    // its separators but keeps its place.
    EXPECT_EQ(Module1::stratumListBytes(40),
              crlf("Stratigraphic Dataset Testgrabung\n\n  Name\n"
                   "13\n"
                   "            above: 12, 0\n"
                   "            contemporary with: \n"
                   "            equal to: 7\n"
                   "            below: 7, -, , 12\n"));
}

// Feature 800 points to excavation 77, which has no name to show. The header then ends in two
// spaces, the separator and the blank standing for the name.
TEST_P(WriteStratum, ExcavationWithoutRowIsNamedByABlank)
{
    execRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (800, '1', 77)"));
    // The row is needed for the header: without a stratum row the output would be empty.
    row(800, "1", "800", nullptr, nullptr, nullptr);
    EXPECT_TRUE(Module1::stratumListBytes(77).startsWith("Stratigraphic Dataset  \r\n\r\n"));
}

TEST_P(WriteStratum, LongerOldFileIsReplacedWhole)
{
    row(F12, "12", "501", nullptr, nullptr, nullptr);
    const QString path = dataPath(QStringLiteral("alt.lst"));
    // 5000 bytes are more than the new list needs, so any x left behind the new text would show
    // that the old file was only overwritten at its start.
    writeBytes(path, QByteArray(5000, 'x'));
    Module1::writeStratumFile(path, 40);
    EXPECT_EQ(readAll(path), Module1::stratumListBytes(40));
}

TEST_P(WriteStratum, UnwritablePathIsReportedNotPassedOver)
{
    row(F12, "12", "501", nullptr, nullptr, nullptr);
    // A folder stands where the file should go.
    EXPECT_THROW(Module1::writeStratumFile(dataPath(QString()), 40), SedimoError);
}

// The parameterised tests of WriteStratum run only through this instantiation; WriteStratumFile is
// a suite of its own and has its own below.
SEDIMO_DB_BACKENDS(WriteStratum);

// The file is written alike on both kinds; the checks run as an ordinary
// user, whose process must not share a server connection.
class WriteStratumFile : public WriteStratum
{
};

TEST_P(WriteStratumFile, OldFileStaysWholeWhenItsFolderRefusesTheNewOne)
{
    row(F12, "12", "501", nullptr, nullptr, nullptr);
    const QString folder = dataPath(QStringLiteral("geschuetzt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/alt.lst");
    writeBytes(path, QByteArray(5000, 'x'));
    // The old file may be written, but nothing can be made or removed beside it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Folder permissions do not bind a superuser, so both the write and the reading back run as an
    // ordinary user.
    asOrdinaryUser([&] {
        EXPECT_THROW(Module1::writeStratumFile(path, 40), SedimoError);
        EXPECT_EQ(readAll(path), QByteArray(5000, 'x'));
    });
    // Write permission is given back so that the folder and its file can be removed afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(, WriteStratumFile, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);

// Only the very end of the name counts, in any letter case, and the typed spelling is kept:
// "x.LST" stays, while "x.lst.txt" and "/a/b.lstx" both get ".lst" added.
TEST(StratumFileName, LstIsAppendedUnlessTheNameEndsSo)
{
    const struct
    {
        const char *chosen, *written;
    } cases[] = {
        {"x", "x.lst"},          {"x.lst", "x.lst"},          {"x.LST", "x.LST"},
        {"x.Lst", "x.Lst"},      {"x.lst.txt", "x.lst.txt.lst"}, {"/a/b.lstx", "/a/b.lstx.lst"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Module1::stratumFileName(QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.written))
            << c.chosen;
}
