/*
 * Checks how a bulk import merges exchanged source records into the server tables tbQuelle and
 * tbQuellData, and which picture copies it stores for them. A typical test seeds server rows and
 * picture files, writes a member file and reads it back through member(), passes the rows to
 * import(), then compares the tables, the staging database, the lists of refused rows and the
 * files left on disk. A record is recognised by its mGUID, and the id it holds on the server
 * decides where its preview goes. The import form's state and text limit are static and outlive a
 * test, so the fixture resets them before and after. The last tests drive the same preview code
 * through the open window and through saveQuellPreviews.
 */
#include "exchange/ExchangeWindows.h"
#include "exchange/StagingDb.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "core/modRegistry.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/tests/ArchiveDbTest.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The three times are ordered kEarlierTime < kServerTime < kLaterTime. Server rows are seeded with
// the middle one, so a member row can be older, equal or newer by choice of constant.
const QString kServerTime = u("2024-01-01 10:00:00");
const QString kLaterTime = u("2024-02-01 10:00:00");
const QString kEarlierTime = u("2023-06-01 10:00:00");

// Pads n with zeros to twelve decimal digits, so 14 gives a last group of 000000000014. With its
// braces the result has 38 characters, the width declared for mGUID in the member file.
QString sourceGuid(int n)
{
    return u("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A member row of "Quellen.xml"; an empty lastChange is Null.
struct MemberSourceRow
{
    // The id the member brings. It may differ from the server's id for the same record, or belong
    // to another record there.
    int id;
    // Number handed to sourceGuid(). Equal numbers in a member row and a server row mean the same
    // record, whatever their ids.
    int guid;
    QString lastChange;
    QString name;
    // An empty text is also written as Null.
    QString text;
};

// One picture in the format of its name, of one colour (0x00BBGGRR), so that
// pictures of the same size still differ.
void onePicture(const QString &path, int width, int height, quint32 colour = 0x00336699)
{
    FreeImageAdapter::save(FreeImageAdapter::allocate(width, height, 24, colour), path);
}

// Format and size of a picture as ImageMagick's identify reads them
// ("JPEG 1024x683"); "" when it cannot.
QString identified(const QByteArray &bytes)
{
    // The bytes go into a file without an extension, so identify has to judge the format by
    // content and a wrongly named picture cannot pass as a JPEG.
    QTemporaryDir dir;
    const QString path = dir.filePath(u("kopie"));
    QFile f(path);
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    // Closing flushes the data before the other process opens the file.
    f.close();
    QProcess p;
    p.start(u("identify"), {u("-format"), u("%m %wx%h"), path});
    // A program that cannot start, runs longer than 20 seconds or reports an error gives "", which
    // then fails the comparison in the test instead of blocking the run.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The import of the source member where the server keeps picture copies:
// the exchanged files in "QuellenExport" (the writer's spelling) beside the
// member, long texts limited as on that server, "Quellen" ticked.
class SourcesBulkImport : public ArchiveDbTest
{
protected:
    bool serverCopies() const override { return true; }
    void SetUp() override
    {
        ArchiveDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves just that function, so it has to be
        // asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmImEx::state() = frmImEx::State();
        // Under this setting a text of 3999 characters is accepted and one of 4000 is refused,
        // which the outcome table below relies on. TearDown sets it back to -1.
        frmImEx::setServerTextLimitForTests(1);
        QDir().mkpath(StagingDb::folder());
        QDir().mkpath(exchanged());
        QDir().mkpath(dataPath(u("Tmp/Import")));
        // Both tables start empty because the tests compare complete id lists and row counts.
        execRaw(u("DELETE FROM tbQuelle"));
        execRaw(u("DELETE FROM tbQuellData"));
        frmImEx::createImportDB();
        frmImEx::state().chkBilder = true;
        // The path stops one level above the pictures; they lie in the folder that exchanged()
        // returns.
        frmImEx::state().sQuellExportPath = dataPath(u("austausch/"));
    }
    void TearDown() override
    {
        frmImEx::setServerTextLimitForTests(-1);
        frmImEx::state() = frmImEx::State();
        ArchiveDbTest::TearDown();
    }

    QString exchanged() const { return dataPath(u("austausch/QuellenExport/")); }

    void serverSource(int id, int guid, const QString &lastChange, const QString &name,
                      const QString &pfad = QString())
    {
        // The first arg() fills both places of %1, so id 2 is also named "Server 2". The second
        // call fills %2 to %5 in one pass. LastChange brings its own quotes, because a quoted NULL
        // would be a text and not a missing value.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, AsgNr, mGUID, "
                  "LastChange) VALUES (%1, 'Server %1', '', '%2', '%3', 1, '%4', %5)")
                    .arg(id)
                    .arg(pfad, name, sourceGuid(guid),
                         lastChange.isEmpty() ? u("NULL") : u("'%1'").arg(lastChange)));
    }
    // The member file written as the exchange writes it and read back as the
    // import core reads it, standing on its first row.
    Recordset member(const QList<MemberSourceRow> &sources, const QString &pfad = QString())
    {
        // The order of these fields fixes the indexes 0 to 8 used by setValue below; a field added
        // in the middle shifts the ones after it.
        Recordset rs = Recordset::disconnected();
        rs.appendField(u("QuelleID"), QMetaType::Int, 0);
        rs.appendField(u("BezName"), QMetaType::QString, 255);
        rs.appendField(u("Laufwerk"), QMetaType::QString, 255);
        rs.appendField(u("Pfad"), QMetaType::QString, 255);
        rs.appendField(u("Name"), QMetaType::QString, 255);
        rs.appendField(u("Beschreibung"), QMetaType::QString, 0);
        rs.appendField(u("AsgNr"), QMetaType::Int, 0);
        rs.appendField(u("mGUID"), QMetaType::QString, 38);
        rs.appendField(u("LastChange"), QMetaType::QDateTime, 0);
        rs.open();
        for (const MemberSourceRow &s : sources) {
            rs.addNew();
            rs.setValue(0, FieldValue(qint32(s.id)));
            rs.setValue(1, FieldValue(u("Quelle %1").arg(s.id)));
            rs.setValue(2, FieldValue(QString()));
            rs.setValue(3, FieldValue(pfad));
            rs.setValue(4, FieldValue(s.name));
            rs.setValue(5, s.text.isEmpty() ? FieldValue::null() : FieldValue(s.text));
            rs.setValue(6, FieldValue(qint32(1)));
            rs.setValue(7, FieldValue(sourceGuid(s.guid)));
            rs.setValue(8, s.lastChange.isEmpty()
                               ? FieldValue::null()
                               : FieldValue(QDateTime::fromString(s.lastChange,
                                                                  u("yyyy-MM-dd hh:mm:ss"))));
            rs.update();
        }
        // One fixed path is used, so a later call replaces the file of an earlier one. SetUp has
        // to have created the folder.
        const QString path = dataPath(u("Tmp/Import/Quellen.xml"));
        // An empty member list has no first row to stand on.
        if (!sources.isEmpty())
            rs.moveFirst();
        RowsetXml::save(rs, path);
        return RowsetXml::open(path);
    }
    // Runs the import against the default staging file. The returned rows are those whose record
    // the server already holds with an older LastChange; they carry the member's id, not the
    // server's.
    Recordset import(Recordset &rows, bool syncMode = false)
    {
        return frmImEx::importFastQuellenOra(rows, StagingDb::defaultFileName(), u("tbQuelle"),
                                             syncMode);
    }

    QByteArray copy(int id, int kind)
    {
        return scalarRaw(u("SELECT QuellBlob FROM tbQuellData WHERE QuellID = %1 AND Kind = %2")
                             .arg(id)
                             .arg(kind))
            .toByteArray();
    }
    QStringList copiedIds()
    {
        // Kind 1 is the preview, so a source with nothing but a thumbnail is not listed. The
        // sorting lets tests compare the list directly.
        return conn().queryColumn(u("SELECT QuellID FROM tbQuellData WHERE Kind = 1 ORDER BY QuellID"));
    }
    QStringList sourceIds() { return conn().queryColumn(u("SELECT QuelleID FROM tbQuelle ORDER BY QuelleID")); }
    // A closed recordset gives a marker text, so that it cannot be mistaken for an open result
    // without rows. The walk ends behind the last row, which is why tests call moveFirst() before
    // they read a field of the same result.
    static QStringList resultIds(Recordset rs)
    {
        QStringList out;
        if (!rs.isOpen())
            return {u("(kein Ergebnis)")};
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            out << rs.field(u("QuelleID")).toString();
        return out;
    }
    static QStringList stagingTables()
    {
        // A connection of its own, released on return, so that the helper does not keep the
        // staging file open between imports.
        const std::unique_ptr<Connection> staging = StagingDb::open();
        return staging->queryColumn(
            u("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    }
    static QStringList stagingColumn(const QString &sql)
    {
        const std::unique_ptr<Connection> staging = StagingDb::open();
        return staging->queryColumn(sql);
    }
    // The data lines of a refused-row list (its header left out).
    static QStringList listedLines(const char *suffix)
    {
        QStringList lines = QString::fromLatin1(readBytes(StagingDb::folder() + u("tbQuelle") +
                                                          QString::fromUtf8(suffix)))
                                .split(u("\r\n"), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
};

// Five member rows cover the ways a picture can reach the server: scaled down, converted from PNG,
// taken over unchanged, passed over for its extension, and withheld because the row itself was
// refused.
TEST_P(SourcesBulkImport, FivePictureSourcesGetTheirPreviewsUnderTheServersSourcesOnly)
{
    // Shares its GUID with member row 10, so that row's preview has to land under id 1.
    serverSource(1, 1, kServerTime, u("k.jpg")); // K, without a preview
    serverSource(2, 2, kServerTime, u("x2.jpg")); // X
    onePicture(exchanged() + u("a.jpg"), 3000, 2000);
    onePicture(exchanged() + u("aT.jpg"), 200, 133, 0x00112233);
    onePicture(exchanged() + u("b.png"), 800, 600);
    onePicture(exchanged() + u("c.jpg"), 800, 600, 0x00445566);
    onePicture(exchanged() + u("x.jpeg"), 800, 600);
    onePicture(exchanged() + u("e.jpg"), 400, 300);
    // Read before the import, which removes the thumbnail file once it is stored.
    const QByteArray thumbA = readBytes(exchanged() + u("aT.jpg"));
    const QByteArray bytesC = readBytes(exchanged() + u("c.jpg"));
    Recordset rows = member({
        {10, 1, kLaterTime, u("a.jpg"), {}},  // A: K's record under another id, newer
        {11, 11, kLaterTime, u("b.png"), {}}, // B
        {12, 12, kLaterTime, u("c.jpg"), {}}, // C
        {13, 13, kLaterTime, u("x.jpeg"), {}}, // D
        {2, 14, kLaterTime, u("e.jpg"), {}},  // E: a new record on X's id
    });
    const int m = mark();

    Recordset result = import(rows);

    // Id 10 is absent because its record stays under id 1, and id 2 is still X, as the row that
    // wanted this id was refused.
    EXPECT_EQ(sourceIds(), (QStringList{u("1"), u("2"), u("11"), u("12"), u("13")}));
    EXPECT_EQ(scalarRaw(u("SELECT mGUID FROM tbQuelle WHERE QuelleID = 2")).toString(), sourceGuid(2));
    const QStringList conflicts = listedLines("_SchluesselKonflikt.txt");
    // Fatal, because first() on an empty list is undefined.
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_TRUE(conflicts.first().startsWith(u("2|"))) << conflicts.first().toStdString();
    EXPECT_TRUE(conflicts.first().contains(sourceGuid(14)));
    ASSERT_EQ(resultIds(result), QStringList{u("10")});
    result.moveFirst();
    EXPECT_EQ(result.field(u("mGUID")).toString(), sourceGuid(1));

    // 3000x2000 is reduced to a longer side of 1024: 2000 * 1024 / 3000 = 682.7, rounded to 683.
    // The 800x600 PNG is below that limit, so it changes format but keeps its size.
    EXPECT_EQ(identified(copy(1, mDBHelper::BlobPreview)), u("JPEG 1024x683"));
    EXPECT_EQ(copy(1, mDBHelper::BlobThumbnail), thumbA);
    EXPECT_EQ(identified(copy(11, mDBHelper::BlobPreview)), u("JPEG 800x600"));
    // A JPEG already within the limit is stored byte for byte, without being encoded again.
    EXPECT_EQ(copy(12, mDBHelper::BlobPreview), bytesC);
    // None for D (a four-letter extension), none under E's id (X's) nor
    // under the id A came with.
    EXPECT_EQ(copiedIds(), (QStringList{u("1"), u("11"), u("12")}));
    // Three previews and the one thumbnail that belongs to a.jpg.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(), 4);

    // Working previews and the delivered thumbnail are cleared from the exchange folder, while the
    // pictures themselves stay.
    for (const char *gone : {"aPREV_1024.jpg", "aT.jpg", "bPREV_1024.jpg"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(QFileInfo::exists(exchanged() + u(gone)));
    }
    for (const char *kept : {"a.jpg", "b.png", "x.jpeg", "e.jpg"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(QFileInfo::exists(exchanged() + u(kept)));
    }
    EXPECT_TRUE(kindsSince(m).isEmpty()) << textsSince(m).join(u(" | ")).toStdString();
}

// Runs one table of cases through a single import, so rows with different outcomes also prove that
// they do not disturb one another. A dropped row leaves the server's record alone, yet its picture
// can still fill a missing preview there.
TEST_P(SourcesBulkImport, EachMemberRowMeetsItsOutcomeAndItsPreviewGoesToTheServersId)
{
    // Inserted means a new row in tbQuelle, Listed a line in the key conflict file, Returned a row
    // of the result, TooLong a line in the long text file. Dropped leaves no trace in any of
    // these.
    enum class Outcome { Inserted, Listed, Returned, Dropped, TooLong };
    serverSource(1, 1, kServerTime, u("s1.jpg"));
    serverSource(2, 2, kServerTime, u("s2.jpg"));
    serverSource(3, 3, kServerTime, u("s3.jpg"));
    serverSource(4, 4, kServerTime, u("s4.jpg"));
    serverSource(5, 5, kServerTime, u("s5.jpg"));
    serverSource(6, 6, kServerTime, u("s6.jpg"));
    // Plain text instead of a picture: if these bytes are still there afterwards, the existing
    // preview was not replaced.
    writeBytes(dataPath(u("alt.bin")), "alte Vorschau");
    mDBHelper::addBLOB(dataPath(u("alt.bin")), 4, mDBHelper::BlobPreview);

    const struct
    {
        MemberSourceRow row;
        Outcome outcome;
        int previewUnder; // the server's id that gets the member's picture, 0 none
    } cases[] = {
        {{20, 20, kLaterTime, u("m20.jpg"), {}}, Outcome::Inserted, 20},  // GUID new, id free
        {{6, 99, kLaterTime, u("m6.jpg"), {}}, Outcome::Listed, 0},       // GUID new, id taken
        {{31, 1, kLaterTime, u("m31.jpg"), {}}, Outcome::Returned, 1},    // later
        {{32, 2, kServerTime, u("m32.jpg"), {}}, Outcome::Dropped, 2},     // equal
        {{33, 3, kEarlierTime, u("m33.jpg"), {}}, Outcome::Dropped, 3},   // earlier
        {{35, 5, {}, u("m35.jpg"), {}}, Outcome::Dropped, 5},       // Null
        {{34, 4, kServerTime, u("m34.jpg"), {}}, Outcome::Dropped, 0},     // has a preview
        {{40, 40, kLaterTime, u("m40.jpg"), QString(3999, u'x')}, Outcome::Inserted, 40},
        {{41, 41, kLaterTime, u("m41.jpg"), QString(4000, u'x')}, Outcome::TooLong, 0},
    };
    QList<MemberSourceRow> rows;
    QHash<int, QByteArray> bytes;
    quint32 colour = 0x00101010;
    for (const auto &c : cases) {
        // Adding 0x00050301 gives every case its own colour, starting with 0x00151311, so a
        // preview stored under the wrong id shows up as different bytes. Over nine cases no colour
        // byte overflows into the next.
        onePicture(exchanged() + c.row.name, 300, 200, colour += 0x00050301);
        // At 300x200 the JPEGs lie within the preview limit and are stored unchanged, which allows
        // the exact comparison below.
        bytes.insert(c.row.id, readBytes(exchanged() + c.row.name));
        rows << c.row;
    }
    // The local variable hides the method of the same name, hence the explicit this.
    Recordset member = this->member(rows);
    Recordset result = import(member);

    const QStringList ids = sourceIds();
    const QStringList conflicts = listedLines("_SchluesselKonflikt.txt");
    const QStringList tooLong = listedLines("_FliesstextZuLang.txt");
    const QStringList returned = resultIds(result);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row.id);
        const QString id = QString::number(c.row.id);
        const bool listed = std::any_of(conflicts.cbegin(), conflicts.cend(), [&](const QString &l) {
            // The separator belongs to the prefix; without it id 4 would also match a line for 40
            // or 41.
            return l.startsWith(id + u("|"));
        });
        const bool refusedLong = std::any_of(tooLong.cbegin(), tooLong.cend(), [&](const QString &l) {
            return l.startsWith(id + u("|"));
        });
        EXPECT_EQ(listed, c.outcome == Outcome::Listed);
        EXPECT_EQ(refusedLong, c.outcome == Outcome::TooLong);
        EXPECT_EQ(returned.contains(id), c.outcome == Outcome::Returned);
        // For the other outcomes the id says little by itself: 6 is in the table although the
        // member row 6 was refused, since the server has its own record there. The complete list
        // further down covers them.
        if (c.outcome == Outcome::Inserted || c.outcome == Outcome::TooLong) {
            EXPECT_EQ(ids.contains(id), c.outcome == Outcome::Inserted);
        }
        if (c.previewUnder) {
            EXPECT_EQ(copy(c.previewUnder, mDBHelper::BlobPreview), bytes.value(c.row.id));
        }
    }
    // No copy under an id a member row brought for a record the server holds
    // under another one, none for the conflict (on S6) or the refused text;
    // S4 keeps its own.
    EXPECT_EQ(copiedIds(), (QStringList{u("1"), u("2"), u("3"), u("4"), u("5"), u("20"), u("40")}));
    EXPECT_EQ(copy(4, mDBHelper::BlobPreview), QByteArray("alte Vorschau"));
    EXPECT_EQ(ids, (QStringList{u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("20"), u("40")}));
    EXPECT_EQ(returned, QStringList{u("31")});
}

TEST_P(SourcesBulkImport, OnlyWithQuellenTickedIsAPreviewListMadeAndSourcesWithAPreviewAreLeftOut)
{
    // The ticked round comes first, so its staging tables would betray themselves in the second
    // round if they were carried over.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        execRaw(u("DELETE FROM tbQuelle"));
        execRaw(u("DELETE FROM tbQuellData"));
        // Prepares the staging database anew for this round, as SetUp did for the first.
        frmImEx::createImportDB();
        frmImEx::state().chkBilder = ticked;
        serverSource(1, 1, kServerTime, u("eins.jpg"));
        writeBytes(dataPath(u("alt.bin")), "alte Vorschau");
        mDBHelper::addBLOB(dataPath(u("alt.bin")), 1, mDBHelper::BlobPreview);
        onePicture(exchanged() + u("eins.jpg"), 300, 200);
        onePicture(exchanged() + u("neu.jpg"), 300, 200);
        Recordset rows = member({{1, 1, kServerTime, u("eins.jpg"), {}}, {20, 20, kLaterTime, u("neu.jpg"), {}}});

        import(rows);

        EXPECT_EQ(sourceIds(), (QStringList{u("1"), u("20")}));
        const QStringList tables = stagingTables();
        EXPECT_EQ(tables.contains(u("QuellData_Dst")), ticked);
        EXPECT_EQ(tables.contains(u("tbQuelle_Pic")), ticked);
        if (ticked) {
            // Source 1 already has a preview and is missing from the work list, so just the new
            // source 20 is left.
            EXPECT_EQ(stagingColumn(u("SELECT QuelleID FROM tbQuelle_Pic")), QStringList{u("20")});
        }
        EXPECT_EQ(copy(1, mDBHelper::BlobPreview), QByteArray("alte Vorschau"));
        EXPECT_EQ(copiedIds(), ticked ? (QStringList{u("1"), u("20")}) : QStringList{u("1")});
        EXPECT_TRUE(QFileInfo::exists(exchanged() + u("eins.jpg")));
    }
}

// The picture fehlt.jpg is deliberately not created. A ready preview is found by the source's id
// (21PREV_1024.jpg), a thumbnail by the picture's name with a T appended (fehltT.jpg); both files
// are removed after storing.
TEST_P(SourcesBulkImport, AReadyPreviewInTheExchangeIsStoredForASourceWhosePictureDidNotTravel)
{
    onePicture(exchanged() + u("21PREV_1024.jpg"), 300, 200, 0x00445566);
    onePicture(exchanged() + u("fehltT.jpg"), 200, 133, 0x00112233);
    const QByteArray ready = readBytes(exchanged() + u("21PREV_1024.jpg"));
    const QByteArray thumb = readBytes(exchanged() + u("fehltT.jpg"));
    Recordset rows = member({{21, 21, kLaterTime, u("fehlt.jpg"), {}}});

    import(rows);

    EXPECT_EQ(copy(21, mDBHelper::BlobPreview), ready);
    EXPECT_EQ(copy(21, mDBHelper::BlobThumbnail), thumb);
    EXPECT_FALSE(QFileInfo::exists(exchanged() + u("21PREV_1024.jpg")));
    EXPECT_FALSE(QFileInfo::exists(exchanged() + u("fehltT.jpg")));
}

TEST_P(SourcesBulkImport, InTheSynchronisationThePictureIsTheLocatedFileAndTheArchiveKeepsItsFiles)
{
    // The synchronisation hands over the folder of its own members; the
    // picture is the source's located file, the thumbnail the archive's.
    onePicture(fotos() + u("foto.jpg"), 2000, 1500);
    onePicture(archive() + u("fotoT.jpg"), 200, 150, 0x00112233);
    // A source with a ready preview in the archive.
    onePicture(fotos() + u("plan.jpg"), 2000, 1500);
    // Named by source id 51 and much smaller than plan.jpg, so the stored bytes tell whether the
    // ready preview was preferred to a newly made one.
    onePicture(archive() + u("51PREV_1024.jpg"), 300, 200, 0x00445566);
    onePicture(archive() + u("planT.jpg"), 200, 150, 0x00778899);
    const QByteArray original = readBytes(fotos() + u("foto.jpg"));
    const QByteArray ready = readBytes(archive() + u("51PREV_1024.jpg"));
    const QByteArray thumb = readBytes(archive() + u("fotoT.jpg"));
    const QByteArray planThumb = readBytes(archive() + u("planT.jpg"));
    Recordset rows =
        member({{50, 50, kLaterTime, u("foto.jpg"), {}}, {51, 51, kLaterTime, u("plan.jpg"), {}}}, fotos());

    import(rows, true);

    // 2000x1500 scaled to a width of 1024 gives 1500 * 1024 / 2000 = 768.
    EXPECT_EQ(identified(copy(50, mDBHelper::BlobPreview)), u("JPEG 1024x768"));
    EXPECT_EQ(copy(50, mDBHelper::BlobThumbnail), thumb);
    EXPECT_EQ(copy(51, mDBHelper::BlobPreview), ready);
    EXPECT_EQ(copy(51, mDBHelper::BlobThumbnail), planThumb);
    EXPECT_EQ(readBytes(fotos() + u("foto.jpg")), original);
    // Unlike the plain import, the synchronisation reads these files from the archive itself, so
    // they must survive being stored.
    for (const char *kept : {"fotoT.jpg", "51PREV_1024.jpg", "planT.jpg"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(QFileInfo::exists(archive() + u(kept)));
    }
    EXPECT_FALSE(QFileInfo::exists(exchanged() + u("fotoPREV_1024.jpg")));
}

TEST_P(SourcesBulkImport, TheResultStaysReadableAfterTheStagingTablesAreDroppedAndIsEmptyWhenNothingIsNewer)
{
    serverSource(1, 1, kServerTime, u("eins.jpg"));
    Recordset rows = member({{1, 1, kLaterTime, u("eins.jpg"), u("neuer Text")}});
    Recordset result = import(rows);
    // The staging tables are looked up before the result is read, so the fields checked below are
    // read when the tables behind the import are already gone.
    const QStringList tables = stagingTables();
    for (const char *dropped : {"tbQuelle_Src", "tbQuelle_Dst"}) {
        SCOPED_TRACE(dropped);
        EXPECT_FALSE(tables.contains(u(dropped)));
    }
    ASSERT_EQ(resultIds(result), QStringList{u("1")});
    result.moveFirst();
    // The server row was seeded without a description, so this text can only come from the member.
    EXPECT_EQ(result.field(u("Beschreibung")).toString(), u("neuer Text"));
    EXPECT_EQ(result.field(u("LastChange")).toDateTime(),
              QDateTime::fromString(kLaterTime, u("yyyy-MM-dd hh:mm:ss")));

    frmImEx::createImportDB();
    // An equal LastChange does not count as newer. The result is then an open recordset with no
    // rows, not a closed one.
    Recordset same = member({{1, 1, kServerTime, u("eins.jpg"), {}}});
    Recordset none = import(same);
    EXPECT_TRUE(none.isOpen());
    EXPECT_EQ(none.recordCount(), 0);
}

TEST_P(SourcesBulkImport, ThePreviewLoopShowsItsProgressInTheOpenWindowAndLetsEventsThrough)
{
    modRegistry::writeValue(u("HKCU"),
                            u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
                            u("Hidden"), u("D"), 1);
    Exchange::registerWindows();
    Navigation::setAktUserID(1);
    for (int id : {20, 21, 22})
        onePicture(exchanged() + u("q%1.jpg").arg(id), 300, 200);
    Recordset rows = member({{20, 20, kLaterTime, u("q20.jpg"), {}},
                             {21, 21, kLaterTime, u("q21.jpg"), {}},
                             {22, 22, kLaterTime, u("q22.jpg"), {}}});
    QString label;
    QString tipWhenEventsRan;
    int valueWhenEventsRan = 0;
    bool ran = false;
    // A fatal assertion in this handler leaves the handler alone and the test would go on; the
    // flag ran, checked after showImport(), catches that.
    dialogs().setDialogHandler(u("frmImEx"), [&](QDialog *d) {
        auto *w = qobject_cast<frmImEx *>(d);
        ASSERT_NE(w, nullptr);
        w->findChild<QCheckBox *>(u("chkBilder"))->setChecked(true);
        auto *bar = w->findChild<QProgressBar *>(u("progressData"));
        // Queued, so it runs when the import lets the event loop work and not at this point. It
        // records how far the bar had come by then.
        QMetaObject::invokeMethod(
            w,
            [&, bar] {
                valueWhenEventsRan = bar->value();
                tipWhenEventsRan = bar->toolTip();
            },
            Qt::QueuedConnection);
        import(rows);
        ran = true;
        label = w->findChild<QLabel *>(u("lblVerarbeiteData"))->text();
        // The bar runs one ahead of the sources done: three sources give a maximum of 4, the value
        // is 2 at "1/3" and 4 at "3/3".
        EXPECT_EQ(bar->maximum(), 4);
        EXPECT_EQ(bar->value(), 4);
        EXPECT_EQ(bar->toolTip(), u("3/3"));
        // Closes the window so that showImport() can return.
        d->findChild<QPushButton *>(u("btnCancel"))->click();
    });
    frmImEx::showImport();
    // The handler holds references to locals of this test and must not outlive it.
    dialogs().setDialogHandler(u("frmImEx"), {});
    ASSERT_TRUE(ran);
    EXPECT_EQ(label, u("Erzeuge Bildvorschauen in Oracle..."));
    // The posted call ran after the first source.
    EXPECT_EQ(valueWhenEventsRan, 2);
    EXPECT_EQ(tipWhenEventsRan, u("1/3"));
    EXPECT_EQ(copiedIds(), (QStringList{u("20"), u("21"), u("22")}));
    EXPECT_EQ(frmImEx::openWindow(), nullptr);
}

// saveQuellPreviews: the member's sources without a preview get one of the
// side asked from the picture folder's files.
TEST_P(SourcesBulkImport, SavedPreviewsTakeTheSideAskedAndRefuseNamesOutsideTheFolder)
{
    const QString members = dataPath(u("members/"));
    const QString pics = dataPath(u("bilder/"));
    QDir().mkpath(members);
    QDir().mkpath(pics);
    // No member file: nothing, no message.
    int m = mark();
    // Called before Quellen.xml exists in the members folder, which has to end quietly.
    frmImEx::saveQuellPreviews(members, pics, 1024);
    EXPECT_TRUE(kindsSince(m).isEmpty());

    onePicture(pics + u("klein.jpg"), 300, 200);
    onePicture(pics + u("kleinT.jpg"), 200, 133, 0x00112233);
    onePicture(pics + u("gross.png"), 2048, 2048);
    onePicture(pics + u("schon.jpg"), 300, 200);
    onePicture(dataPath(u("draussen.jpg")), 300, 200);
    QDir().mkpath(pics + u("unter"));
    onePicture(pics + u("unter/tief.jpg"), 300, 200);
    // Source 62 gets a preview in advance, so its picture schon.jpg must not be used.
    writeBytes(dataPath(u("alt.bin")), "alte Vorschau");
    mDBHelper::addBLOB(dataPath(u("alt.bin")), 62, mDBHelper::BlobPreview);
    const QByteArray thumb = readBytes(pics + u("kleinT.jpg"));
    member({{60, 60, kLaterTime, u("klein.jpg"), {}},
            {61, 61, kLaterTime, u("gross.png"), {}},
            {62, 62, kLaterTime, u("schon.jpg"), {}},
            {63, 63, kLaterTime, u("../draussen.jpg"), {}},
            {64, 64, kLaterTime, u("unter/tief.jpg"), {}}});
    // member() writes to the import folder, while saveQuellPreviews reads from the folder it is
    // given, so the file is moved there.
    QFile::rename(dataPath(u("Tmp/Import/Quellen.xml")), members + u("Quellen.xml"));
    // One scripted answer for each of the two refused names, ../draussen.jpg and unter/tief.jpg.
    script({u("error: 1"), u("error: 1")});
    m = mark();

    frmImEx::saveQuellPreviews(members, pics, 1024);

    // Here a small picture is scaled up to the side asked: 300x200 becomes 1024 wide and 200 *
    // 1024 / 300 = 682.7, rounded to 683. The bulk import leaves a picture of this size as it is.
    EXPECT_EQ(identified(copy(60, mDBHelper::BlobPreview)), u("JPEG 1024x683"));
    EXPECT_EQ(copy(60, mDBHelper::BlobThumbnail), thumb);
    EXPECT_EQ(identified(copy(61, mDBHelper::BlobPreview)), u("JPEG 1024x1024"));
    EXPECT_EQ(copy(62, mDBHelper::BlobPreview), QByteArray("alte Vorschau"));
    EXPECT_EQ(copiedIds(), (QStringList{u("60"), u("61"), u("62")}));
    // Both names outside the folder were refused through the error dialog.
    EXPECT_EQ(kindsSince(m), (QStringList{u("error"), u("error")}));
    for (const char *gone : {"kleinPREV_1024.jpg", "grossPREV_1024.jpg", "schonPREV_1024.jpg"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(QFileInfo::exists(pics + u(gone)));
    }
    for (const char *kept : {"klein.jpg", "kleinT.jpg", "gross.png", "schon.jpg", "unter/tief.jpg"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(QFileInfo::exists(pics + u(kept)));
    }
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("draussen.jpg"))));
    // The refused name left no working file next to the picture outside the folder either.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("draussenPREV_1024.jpg"))));

    // A smaller side asked for.
    execRaw(u("DELETE FROM tbQuellData WHERE QuellID = 61"));
    // The same member file is read again, so both refused names raise their error dialogs once
    // more. Of the others just source 61 lacks a preview now, and 2048x2048 becomes 500x500.
    script({u("error: 1"), u("error: 1")});
    frmImEx::saveQuellPreviews(members, pics, 500);
    EXPECT_EQ(identified(copy(61, mDBHelper::BlobPreview)), u("JPEG 500x500"));
}

// Supplies the parameters for the TEST_P cases above; a parameterised suite that is not
// instantiated runs none of its tests.
SEDIMO_DB_BACKENDS(SourcesBulkImport);

} // namespace
