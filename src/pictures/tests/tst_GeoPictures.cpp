/*
 * Checks the thumbnails written to the archive, and the registering of maps with their extent,
 * drawing order and reduced copies. Registering takes the coordinate system from the current
 * excavation, so the tests add an excavation row and make it current before they call addGeoPic,
 * which then writes a tbGeoPic row and the copies beside the picture. Results are read back from
 * the files and by raw SQL, so the code under test does not vouch for itself. Where GDAL,
 * ImageMagick or a database shell is present, these confirm the same figures. The world file
 * arithmetic is tested at the end without a database.
 */
#include "ArchiveDbTest.h"

#include "TestPictures.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_binary.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/mHelpPic_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using mHelpPic::WorldArray;

class GeoPictures : public ArchiveDbTest
{
protected:
    // An unreadable or missing picture gives an invalid size (-1 x -1). The comparison then fails
    // as an ordinary expectation, and the remaining cases still run.
    static QSize sizeOf(const QString &path)
    {
        try {
            return FreeImageAdapter::load(path).size();
        } catch (const SedimoError &) {
            return QSize();
        }
    }
    int thumbRows(int id)
    {
        return scalarRaw(
                   u("SELECT COUNT(*) FROM tbQuellData WHERE Kind = 2 AND QuellID = %1").arg(id))
            .toInt();
    }
    void addExcavation(int id, int epsg)
    {
        // Both %1 take the id, so excavation 2 is named "Grabung 2".
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, EPSG) VALUES (%1, 'Grabung %1', %2)")
                    .arg(id)
                    .arg(epsg));
    }
    // geoRows fills this struct by position, so the order of the fields must match the order of
    // the values there.
    struct GeoRow
    {
        QString fullname;
        double minx, miny, maxx, maxy, factor;
        int width, height, epsg, lorder, quelleid;
    };
    QList<GeoRow> geoRows()
    {
        QList<GeoRow> rows;
        const int n = scalarRaw(u("SELECT COUNT(*) FROM tbGeoPic")).toInt();
        for (int i = 0; i < n; ++i) {
            // Each cell is fetched by a query of its own, and the fixed order by pic_id makes the
            // same offset mean the same row in all of them. The tests rely on this order being
            // that of registration.
            const QString at = u(" FROM tbGeoPic ORDER BY pic_id LIMIT 1 OFFSET %1").arg(i);
            const auto v = [&](const char *col) { return scalarRaw(u("SELECT ") + u(col) + at); };
            rows << GeoRow{v("fullname").toString(), v("minx").toDouble(), v("miny").toDouble(),
                           v("maxx").toDouble(),     v("maxy").toDouble(), v("factor").toDouble(),
                           v("width").toInt(),       v("height").toInt(),  v("epsg").toInt(),
                           v("lorder").toInt(),      v("quelleid").toInt()};
        }
        return rows;
    }
};

TEST_P(GeoPictures, ThumbnailHasTheLongerSide200AndEachSideAtLeastOne)
{
    // The longer side becomes 200, also for smaller pictures: 100 x 50 grows to 200 x 100. For
    // 3000 x 2000 the short side is 133.3, cut to 133; for 1 x 1000 it would be 0.2 and is raised
    // to 1. The thumbnail's name replaces the last four characters by "T.jpg", so "Foto.jpeg"
    // becomes "Foto.T.jpg".
    const struct
    {
        const char *name;
        int w, h;
        const char *thumb;
        QSize size;
    } cases[] = {
        {"quer.jpg", 3000, 2000, "querT.jpg", {200, 133}},
        {"hoch.png", 2000, 3000, "hochT.jpg", {133, 200}},
        {"quadrat.tif", 1000, 1000, "quadratT.jpg", {200, 200}},
        {"klein.jpg", 100, 50, "kleinT.jpg", {200, 100}},
        {"strich.png", 1, 1000, "strichT.jpg", {1, 200}},
        {"Foto.jpeg", 300, 200, "Foto.T.jpg", {200, 133}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPictures::write(fotos() + u(c.name), c.w, c.h);
        EXPECT_TRUE(mHelpPic::CreateThumbFromFile(fotos() + u(c.name), u(c.name), 1));
        EXPECT_EQ(sizeOf(archive() + u(c.thumb)), c.size);
        // The thumbnail is a JPEG whatever the source is, here also for PNG and TIFF.
        EXPECT_TRUE(FreeImageAdapter::isJpegFile(archive() + u(c.thumb)));
    }
    // Only the thumbnails are in the archive: no temporary file is left.
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    // The file database keeps no copies.
    EXPECT_EQ(thumbRows(1), 0);
}

TEST_P(GeoPictures, ThumbnailNamesLeavingTheArchiveAreRefusedAndNothingIsTouched)
{
    // The source is a readable picture, so a refusal can come only from the thumbnail's name.
    TestPictures::write(fotos() + u("x.jpg"), 300, 200);
    writeBytes(dataPath(u("xT.jpg")), "fremd");
    writeBytes(fotos() + u("xT.jpg"), "fremd");
    // "link.jpg" looks harmless, but its thumbnail name is already taken by a link to a file
    // outside the archive. Writing through it would change that file.
    ASSERT_TRUE(QFile::link(dataPath(u("xT.jpg")), archive() + u("linkT.jpg")));
    // The names try a parent folder with either slash, a subfolder and an absolute path. "" and
    // "x" are shorter than the four characters of an extension that are cut off.
    const char *names[] = {"../x.jpg", "..\\x.jpg", "fotos/x.jpg", "/tmp/x.jpg",
                           "",         "x",         "link.jpg"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mHelpPic::CreateThumbFromFile(fotos() + u("x.jpg"), u(name), 1));
    }
    EXPECT_EQ(readBytes(dataPath(u("xT.jpg"))), QByteArray("fremd"));
    EXPECT_EQ(readBytes(fotos() + u("xT.jpg")), QByteArray("fremd"));
    // The one entry is the link itself.
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(GeoPictures, UnreadablePictureKeepsTheOldThumbnailByteForByte)
{
    TestPictures::write(fotos() + u("bild.jpg"), 600, 400);
    ASSERT_TRUE(mHelpPic::CreateThumbFromFile(fotos() + u("bild.jpg"), u("bild.jpg"), 3));
    // The old bytes are kept to show that a failed call does not even begin to overwrite the
    // thumbnail: the source has to be read before the target is touched.
    const QByteArray old = readBytes(archive() + u("bildT.jpg"));
    TestPictures::writeTruncatedJpeg(fotos() + u("halb.jpg"));
    writeBytes(fotos() + u("text.jpg"), "kein Bild");
    TestPictures::writePngClaiming(fotos() + u("riesig.png"), 40000, 40000);
    // The cut JPEG still has a valid start, so a partly decoded picture must count as a failure
    // too. The PNG announces 40000 x 40000, or 1.6 billion pixels, but holds data for 2 x 2. The
    // last file does not exist.
    for (const char *broken : {"halb.jpg", "text.jpg", "riesig.png", "fehlt.jpg"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(mHelpPic::CreateThumbFromFile(fotos() + u(broken), u("bild.jpg"), 3));
        EXPECT_EQ(readBytes(archive() + u("bildT.jpg")), old);
    }
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(GeoPictures, ServerCopyIsWrittenOnceAndNeverReplaced)
{
    // By default the file database stores no copies. The switch has to be set before the first
    // thumbnail is made, so that this test sees them on either database.
    mDBHelper::setKeepsServerCopiesForTests(true);
    TestPictures::write(fotos() + u("eins.jpg"), 600, 400);
    TestPictures::write(fotos() + u("zwei.jpg"), 400, 600, qRgb(0, 90, 200));
    ASSERT_TRUE(mHelpPic::CreateThumbFromFile(fotos() + u("eins.jpg"), u("foto.jpg"), 5));
    const QByteArray first = readBytes(archive() + u("fotoT.jpg"));
    // The same name and id with another picture: the file in the archive is replaced, while the
    // database keeps the bytes of the first call.
    ASSERT_TRUE(mHelpPic::CreateThumbFromFile(fotos() + u("zwei.jpg"), u("foto.jpg"), 5));
    EXPECT_NE(readBytes(archive() + u("fotoT.jpg")), first);
    EXPECT_EQ(thumbRows(5), 1);
    // Counting without a condition also rules out a second row under another id or kind.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT QuellBlob FROM tbQuellData WHERE QuellID = 5")).toByteArray(),
              first);
}

TEST_P(GeoPictures, RegisteredPictureGetsItsExtentAndDrawingOrderPerCoordinateSystem)
{
    addExcavation(1, 31467);
    addExcavation(2, 25832);
    Navigation::setAktAsgID(1);
    // The six numbers stand in world file order: 0.5 units per pixel to the right, two zero
    // rotation terms, -0.5 per pixel downwards, then the centre of pixel 0, 0 at 100, 900.
    const WorldArray world{0.5, 0, 0, -0.5, 100, 900};
    // The apostrophe would end a text literal in SQL if the name were put into the statement
    // unescaped.
    const QString obrien = plaene() + u("O'Brien plan.jpg");
    mHelpPic::addGeoPic(obrien, world, 11, 20, 10);
    mHelpPic::addGeoPic(plaene() + u("zwei.jpg"), world, 12, 20, 10);
    Navigation::setAktAsgID(2);
    mHelpPic::addGeoPic(plaene() + u("drei.jpg"), WorldArray{0.123456789012345, 0, 0, -1, 0, 0}, 13,
                        4, 2);
    const QList<GeoRow> rows = geoRows();
    ASSERT_EQ(rows.size(), 3);
    const GeoRow &r = rows[0];
    EXPECT_EQ(r.fullname, obrien);
    // The corners lie half a pixel before the centre of pixel 0, 0.
    EXPECT_EQ(r.minx, 99.75);
    // With half a pixel being 0.25, the left edge is 100 - 0.25 = 99.75 and the top 900 + 0.25 =
    // 900.25. Twenty columns of 0.5 lead to 109.75 and ten rows to 895.25. These are exact binary
    // fractions, so EXPECT_EQ can compare them.
    EXPECT_EQ(r.miny, 895.25);
    EXPECT_EQ(r.maxx, 109.75);
    EXPECT_EQ(r.maxy, 900.25);
    EXPECT_EQ(r.factor, 0.5);
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.height, 10);
    EXPECT_EQ(r.epsg, 31467);
    EXPECT_EQ(r.quelleid, 11);
    // The drawing order counts from 1 within each coordinate system: the first two pictures share
    // 31467 and get 1 and 2, the third starts again at 1 under 25832.
    EXPECT_EQ(r.lorder, 1);
    EXPECT_EQ(rows[1].lorder, 2);
    EXPECT_EQ(rows[2].lorder, 1);
    EXPECT_EQ(rows[2].epsg, 25832);
    // The factor is stored with ten decimal places: 0.123456789012345 loses its last five digits.
    EXPECT_DOUBLE_EQ(rows[2].factor, 0.1234567890);
}

TEST_P(GeoPictures, NoCoordinateSystemRaisesBeforeAnythingIsWritten)
{
    // The current excavation has no row, so no coordinate system.
    addExcavation(1, 31467);
    Navigation::setAktAsgID(3);
    // The picture is real and large enough for a reduced copy, so a missing plan_5.tif shows that
    // the error came before the copies were made.
    TestPictures::write(plaene() + u("plan.tif"), 100, 50);
    try {
        mHelpPic::addGeoPic(plaene() + u("plan.tif"), WorldArray{1, 0, 0, -1, 0, 0}, 4, 100, 50);
        ADD_FAILURE() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbGeoPic")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(plaene() + u("plan_5.tif")));
}

TEST_P(GeoPictures, PyramidHasThreeReducedCopiesWrittenOnce)
{
    addExcavation(1, 31467);
    Navigation::setAktAsgID(1);
    const QString plan = plaene() + u("plan.tif");
    TestPictures::write(plan, 1000, 500);
    // addGeoPic makes the copies itself; no separate call is needed.
    mHelpPic::addGeoPic(plan, WorldArray{1, 0, 0, -1, 0, 500}, 7, 1000, 500);
    // The suffix is not the divisor throughout: _5 is half the size, _10 a tenth and _100 a
    // hundredth, so 1000 x 500 gives 500 x 250, 100 x 50 and 10 x 5.
    const struct
    {
        const char *name;
        QSize size;
    } copies[] = {
        {"plan_5.tif", {500, 250}}, {"plan_10.tif", {100, 50}}, {"plan_100.tif", {10, 5}}};
    for (const auto &c : copies) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizeOf(plaene() + u(c.name)), c.size);
    }
    // Registered again: the copies stay as they are.
    const QByteArray before = readBytes(plaene() + u("plan_5.tif"));
    // The copy is replaced by plain text, so rewriting it would be noticed. That a file of this
    // name exists is enough to leave it alone, whatever it holds.
    writeBytes(plaene() + u("plan_100.tif"), "unberührt");
    EXPECT_FALSE(mHelpPic::GenGeoPicPyramid(7));
    EXPECT_EQ(readBytes(plaene() + u("plan_5.tif")), before);
    EXPECT_EQ(readBytes(plaene() + u("plan_100.tif")), QByteArray("unberührt"));

    // A 40-pixel picture has no copy whose side would be 0 pixels.
    const QString klein = plaene() + u("klein.png");
    // A hundredth of 40 is 0.4, which leaves no whole pixel, so that copy is left out. Half and a
    // tenth give 20 and 4.
    TestPictures::write(klein, 40, 40);
    mHelpPic::addGeoPic(klein, WorldArray{1, 0, 0, -1, 0, 40}, 8, 40, 40);
    EXPECT_EQ(sizeOf(plaene() + u("klein_5.png")), QSize(20, 20));
    EXPECT_EQ(sizeOf(plaene() + u("klein_10.png")), QSize(4, 4));
    EXPECT_FALSE(QFileInfo::exists(plaene() + u("klein_100.png")));
}

// The corners gdalinfo gives a picture: upper left x, y, lower right x, y.
static QList<double> gdalCorners(const QString &info, const QString &file)
{
    // If gdalinfo fails, run returns a null text, which parses to an empty document, and the
    // missing values become empty arrays. The size check below turns this into an empty list, so
    // callers have to check the length before they index.
    const QJsonObject corners =
        QJsonDocument::fromJson(TestPictures::run(info, {u("-json"), file}).toUtf8())
            .object()
            .value(u("cornerCoordinates"))
            .toObject();
    const QJsonArray ul = corners.value(u("upperLeft")).toArray();
    const QJsonArray lr = corners.value(u("lowerRight")).toArray();
    if (ul.size() != 2 || lr.size() != 2)
        return {};
    return {ul[0].toDouble(), ul[1].toDouble(), lr[0].toDouble(), lr[1].toDouble()};
}

TEST_P(GeoPictures, ReducedCopiesOfAGeoTiffKeepItsExtent)
{
    const QString translate = outsideChecker(u("gdal_translate"));
    const QString info = outsideChecker(u("gdalinfo"));
    if (translate.isEmpty() || info.isEmpty())
        return;
    addExcavation(1, 25832);
    Navigation::setAktAsgID(1);
    TestPictures::write(dataPath(u("roh.png")), 400, 300);
    const QString plan = plaene() + u("plan_geo.tif");
    // The plain PNG gets a position: 80 units across 400 pixels and 60 down 300 make 0.2 per
    // pixel. With -q the tool prints nothing on success, and run then gives an empty text that is
    // not null, so isNull tells failure from silence where isEmpty could not.
    ASSERT_FALSE(TestPictures::run(translate, {u("-q"), u("-of"), u("GTiff"), u("-a_srs"),
                                               u("EPSG:25832"), u("-a_ullr"), u("500000"),
                                               u("5600060"), u("500080"), u("5600000"),
                                               dataPath(u("roh.png")), plan})
                     .isNull());
    const QList<double> original = gdalCorners(info, plan);
    ASSERT_EQ(original, (QList<double>{500000, 5600060, 500080, 5600000}));
    // The world values name the centre of the first pixel, so they lie 0.1 inside the corner
    // 500000, 5600060.
    mHelpPic::addGeoPic(plan, WorldArray{0.2, 0, 0, -0.2, 500000.1, 5600059.9}, 7, 400, 300);
    // The extent stays the same only if the copies' pixels grow with the reduction: the smallest
    // is 4 x 3 pixels, each 20 units wide.
    for (const char *copy : {"plan_geo_5.tif", "plan_geo_10.tif", "plan_geo_100.tif"}) {
        SCOPED_TRACE(copy);
        const QList<double> corners = gdalCorners(info, plaene() + u(copy));
        ASSERT_EQ(corners.size(), 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(corners[k], original[k], 1e-6) << "corner value " << k;
    }
}

TEST_P(GeoPictures, FourLetterExtensionCopiesFailThroughTheErrorDialog)
{
    addExcavation(1, 31467);
    Navigation::setAktAsgID(1);
    const QString plan = plaene() + u("karte.tiff");
    TestPictures::write(plan, 200, 100);
    // Each of the three saves fails; the user goes on each time.
    script({u("error: 1"), u("error: 1"), u("error: 1")});
    // The error dialog opens inside this call, once for each copy, so the three answers above must
    // be queued first.
    mHelpPic::addGeoPic(plan, WorldArray{1, 0, 0, -1, 0, 100}, 9, 200, 100);
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("GenGeoPicPyramid"));
    // The third character is the blank, so a longer number that starts with 75 would not pass.
    EXPECT_EQ(ErrPtnr::lastReport().label0.left(3), u("75 "));
    // The one file is the source: no failed save leaves a copy behind.
    EXPECT_EQ(QDir(plaene()).entryList(QDir::Files).size(), 1);
}

// The outside tools' view of what was written: ImageMagick's identify for
// the files, the database's own shell for the row.
TEST_P(GeoPictures, OutsideToolsSeeTheThumbnailCopiesAndRow)
{
    const QString identify = outsideChecker(u("identify"));
    if (identify.isEmpty())
        return;
    const QString shell = outsideChecker(isPostgres() ? u("psql") : u("sqlite3"));
    if (shell.isEmpty())
        return;
    TestPictures::write(fotos() + u("Foto12.jpg"), 3000, 2000);
    ASSERT_TRUE(mHelpPic::CreateThumbFromFile(fotos() + u("Foto12.jpg"), u("Foto12.jpg"), 12));
    EXPECT_EQ(
        TestPictures::run(identify, {u("-format"), u("%m %wx%h"), archive() + u("Foto12T.jpg")}),
        u("JPEG 200x133"));

    addExcavation(1, 31467);
    Navigation::setAktAsgID(1);
    const QString plan = plaene() + u("plan.tif");
    TestPictures::write(plan, 1000, 500);
    // The size passed here is 20 x 10, although the file has 1000 x 500 pixels. The stored extent
    // follows the arguments, 99.75 to 109.75, while the copies follow the file, 500 x 250 and
    // smaller.
    mHelpPic::addGeoPic(plan, WorldArray{0.5, 0, 0, -0.5, 100, 900}, 20, 20, 10);
    const struct
    {
        const char *name, *size;
    } copies[] = {{"plan_5.tif", "500x250"}, {"plan_10.tif", "100x50"}, {"plan_100.tif", "10x5"}};
    for (const auto &c : copies)
        EXPECT_EQ(TestPictures::run(identify, {u("-format"), u("%wx%h"), plaene() + u(c.name)}),
                  u(c.size));
    mHelpPic::addGeoPic(plaene() + u("O'Brien.tif"), WorldArray{0.5, 0, 0, -0.5, 100, 900}, 21, 20,
                        10);

    // psql opens a session of its own, so the table has to be named with the test's schema.
    const QString query = u("SELECT fullname, minx, miny, maxx, maxy, factor, lorder FROM ") +
                          (isPostgres() ? schema() + u(".") : QString()) +
                          u("tbGeoPic ORDER BY pic_id");
    QString out;
    if (isPostgres()) {
        // With -At psql prints bare rows with "|" between the columns, as sqlite3 does by default,
        // so one parser serves both.
        out = TestPictures::run(shell, {u("-h"), params().host, u("-p"),
                                        QString::number(params().port), u("-U"), params().user,
                                        u("-d"), params().database, u("-At"), u("-c"), query});
    } else {
        out = TestPictures::run(shell, {params().mainFile, query});
    }
    const QStringList lines = out.split(u("\n"));
    ASSERT_EQ(lines.size(), 2) << qPrintable(out);
    const QString names[] = {plan, plaene() + u("O'Brien.tif")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(qPrintable(lines[i]));
        const QStringList f = lines[i].split(u("|"));
        ASSERT_EQ(f.size(), 7);
        EXPECT_EQ(f[0], names[i]);
        // The values follow the query's columns after fullname, hence k + 1 below. The last is the
        // drawing order, 1 and 2 for the two rows.
        const double expected[] = {99.75, 895.25, 109.75, 900.25, 0.5, double(i + 1)};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(f[k + 1].toDouble(), expected[k]) << "column " << k + 1;
    }
}

// Cases written with TEST_P run only once they are instantiated for their parameters, here the
// database backends.
SEDIMO_DB_BACKENDS(GeoPictures);

// A GeoTIFF and its world file made by GDAL: pixel 0, 0 and the far corner
// convert to what gdalinfo reports for them.
class GdalWorldFile : public SedimoTest
{
};

TEST_F(GdalWorldFile, CornersMatchGdalinfo)
{
    const QString translate = outsideChecker(u("gdal_translate"));
    if (translate.isEmpty())
        return;
    const QString info = outsideChecker(u("gdalinfo"));
    if (info.isEmpty())
        return;
    TestPictures::write(dataPath(u("roh.png")), 200, 100);
    const QString tif = dataPath(u("geo.tif"));
    // 100 units over 200 pixels make 0.5 per pixel. TFW=YES has GDAL write geo.tfw beside the
    // picture, so the world file under test comes from an independent source.
    ASSERT_FALSE(TestPictures::run(translate, {u("-q"), u("-of"), u("GTiff"), u("-a_srs"),
                                               u("EPSG:25832"), u("-a_ullr"), u("500000"),
                                               u("5600050"), u("500100"), u("5600000"), u("-co"),
                                               u("TFW=YES"), dataPath(u("roh.png")), tif})
                     .isNull());
    ASSERT_TRUE(QFileInfo::exists(dataPath(u("geo.tfw"))));
    const QJsonObject corners =
        QJsonDocument::fromJson(TestPictures::run(info, {u("-json"), tif}).toUtf8())
            .object()
            .value(u("cornerCoordinates"))
            .toObject();
    const QJsonArray upperLeft = corners.value(u("upperLeft")).toArray();
    const QJsonArray lowerRight = corners.value(u("lowerRight")).toArray();
    ASSERT_EQ(upperLeft.size(), 2);
    ASSERT_EQ(lowerRight.size(), 2);

    WorldArray world;
    double pixelSize = 0;
    // The picture's path is passed, not that of the world file. The pixel size comes back as a
    // hundred times the world file's 0.5.
    ASSERT_TRUE(mHelpPic::readWorldFile(tif, world, pixelSize));
    EXPECT_DOUBLE_EQ(pixelSize, 50);
    // A world file places the centre of pixel 0, 0: the corners gdalinfo
    // prints lie half a pixel up and to the left of the pixel positions.
    const struct
    {
        double px, py;
        QJsonArray corner;
    } cases[] = {{0, 0, upperLeft}, {200, 100, lowerRight}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        // calcCoordinate changes x and y in place. For the far corner, 199.5 * 0.5 + 500000.25
        // gives 500100, the right edge.
        double x = c.px - 0.5, y = c.py - 0.5;
        ASSERT_TRUE(mHelpPic::calcCoordinate(x, y, world));
        EXPECT_NEAR(x, c.corner[0].toDouble(), 1e-6);
        EXPECT_NEAR(y, c.corner[1].toDouble(), 1e-6);
        double cx = c.px, cy = c.py;
        ASSERT_TRUE(mHelpPic::calcCoordinate(cx, cy, world));
        // Without the half-pixel shift the result is 0.25 off, so the tolerance is half a pixel.
        // world[3] is negative because rows run downwards, hence the minus sign in the next check.
        EXPECT_NEAR(cx, c.corner[0].toDouble(), world[0] / 2 + 1e-6);
        EXPECT_NEAR(cy, c.corner[1].toDouble(), -world[3] / 2 + 1e-6);
    }
    // The extent stored for the map is gdalinfo's.
    const mHelpPic::WorldExtent extent = mHelpPic::pictureExtent(world, 200, 100);
    EXPECT_NEAR(extent.minx, upperLeft[0].toDouble(), 1e-6);
    EXPECT_NEAR(extent.maxy, upperLeft[1].toDouble(), 1e-6);
    EXPECT_NEAR(extent.maxx, lowerRight[0].toDouble(), 1e-6);
    EXPECT_NEAR(extent.miny, lowerRight[1].toDouble(), 1e-6);
    // The read-out of a position names the centre of the pixel under it.
    EXPECT_EQ(mHelpPic::calcCoordinateAndShow(0.9, 0.1, world),
              mHelpPic::calcCoordinateAndShow(0, 0, world));
    // Position 0, 0 gives the pixel's centre, 500000.25, and not the corner at 500000.
    double x = 0, y = 0;
    mHelpPic::calcCoordinate(x, y, world);
    EXPECT_NEAR(x, upperLeft[0].toDouble() + world[0] / 2, 1e-6);
}

} // namespace
