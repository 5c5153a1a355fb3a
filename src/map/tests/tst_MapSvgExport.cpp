// The map's SVG document and raster pictures, without a window: the exact
// document text, its bytes, and the pictures read back by GDAL and
// jpeginfo as a user's programs read them.

#include "core/SedimoError.h"
#include "map/MapSvgExport.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestData.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace MapSvgExportTests {

// The literals are UTF-8, so umlauts arrive as one QChar each, while 😀 becomes a surrogate pair of
// two.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Expected texts run through the same conversion as the code under test, so a comparison built on
// this checks the assembly of the document, not the encoding. The encoding is pinned by literal
// bytes in the tests of latin1Bytes.
QByteArray latin1(const QString &text)
{
    return MapSvgExport::latin1Bytes(text);
}

QByteArray joined(const MapSvgExport::Pieces &pieces)
{
    QByteArray bytes;
    for (const QByteArrayView piece : pieces)
        bytes.append(piece);
    return bytes;
}

// Returns void because ASSERT_TRUE needs a plain return. A file that cannot be opened ends this
// helper only; the calling test is marked as failed but runs on. QFile closes and flushes on
// return, so the bytes are there for the next reader.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty one, so a missing result shows
// up as a failed comparison with the expected bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Base64 broken by CR LF after every 72 characters, as an SVG reader gets it.
QString base64Lines(const QByteArray &bytes)
{
    const QString plain = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    // The last step may be shorter, as mid() stops at the end: 136 characters give lines of 72 and
    // 64. The join sets breaks between lines only, so none follows the last.
    for (int i = 0; i < plain.size(); i += 72)
        lines << plain.mid(i, 72);
    return lines.join(u("\r\n"));
}

// The viewBox is fixed, so a document compared with this header must be made with 640 and 480.
const char *const kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
                            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\r\n"
                            "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n"
                            "<svg viewBox=\"0 0 640 480\"\r\n"
                            "    xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\r\n"
                            "    xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
                            "    xml:lang=\"de\"> <title>SVG-Ausgabe aus Sedimo 1.6</title>\r\n";

TEST(MapSvgExport, DocumentWithoutBackgroundIsHeaderContentAndClosingTag)
{
    const QString content = u("\r\n<rect x=\"1\"/>\r\n");
    // An empty path means no background, so the content directly follows the header. The pieces
    // are bytes already encoded: in the second call \xE4 passes through as the very byte that ä
    // becomes in the expected text.
    EXPECT_EQ(MapSvgExport::document(640, 480, QString(), {latin1(content)}),
              latin1(u(kHeader) + content + u("</svg>")));
    // The pieces follow each other unchanged.
    EXPECT_EQ(MapSvgExport::document(640, 480, QString(), {"\r\n<a/>", "\xE4", "<b/>"}),
              latin1(u(kHeader) + u("\r\n<a/>ä<b/></svg>")));
}

TEST(MapSvgExport, BackgroundIsEmbeddedWithThePrefixOfItsEnding)
{
    QTemporaryDir dir;
    // 100 bytes: 136 Base64 characters, broken once.
    QByteArray bytes;
    // The cast keeps the low eight bits, so i = 37 gives 259 and thus 3. The bytes are no picture
    // in any format, which shows that the file is embedded as it is, without being decoded.
    for (int i = 0; i < 100; ++i)
        bytes += char(i * 7);
    struct Case
    {
        const char *name;
        const char *prefix;
    };
    // The ending is matched without regard to case. An ending without a prefix still has its
    // Base64 embedded, starting right after the opening quote of xlink:href.
    const Case cases[] = {
        {"wms.png", "data:image/png;base64,"},
        {"wms.PNG", "data:image/png;base64,"},
        {"wms.jpg", "data:image/jpeg;base64,"},
        {"wms.gif", "data:image/gif;base64,"},
        {"wms.tif", ""},
        {"wms.jpeg", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(u(c.name));
        writeFile(file, bytes);
        EXPECT_EQ(MapSvgExport::dataPrefix(file), u(c.prefix));
        EXPECT_EQ(MapSvgExport::document(640, 480, file, {"\r\nX"}),
                  latin1(u(kHeader) +
                         u("<image x=\"0\" y=\"0\" width=\"640\" height=\"480\"\r\n"
                           "     xlink:href=\"") +
                         u(c.prefix) + base64Lines(bytes) + u("\"/>\r\nX</svg>")));
    }
    // Checks the helper itself, since the expected documents above depend on it: the first break
    // stands after exactly 72 characters.
    EXPECT_EQ(base64Lines(bytes).indexOf(u("\r\n")), 72);
}

TEST(MapSvgExport, MissingBackgroundThrowsBeforeAnyText)
{
    QTemporaryDir dir;
    // A try block instead of EXPECT_THROW, because the error number is checked as well.
    try {
        MapSvgExport::document(10, 10, dir.filePath(u("weg.png")), {"X"});
        // Reached only if the call returns normally.
        FAIL() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST(MapSvgExport, ShapesComeByTypeOneThenFiveThenTwoAndOtherTypesStayOut)
{
    clsShapes shapes;
    // Coordinates are in thousandths of the document's unit: the first vertex 1000, 2000 puts the
    // label at x="1" y="2".
    const PointList box{{1000, 2000}, {3000, 2000}, {3000, 4000}};
    auto symbol = std::make_shared<clsSymb>();
    symbol->Create(5000, 6000, 65, u("Arial"), 1, 8, 0, 0, 0, 0, 10, u("Punkt"), 2);
    auto frame = std::make_shared<clsRectangle>();
    frame->Create(0, 0, 10000, 10000, 2, 99, 0);
    auto contour = std::make_shared<clsPolyline>();
    contour->Create(box, 3, 5, 0, 0, 0, 0, u("Innen"), 5);
    auto outline = std::make_shared<clsPolygon>();
    outline->Create(box, 4, 5, 0, 0, 0, 0, u("Grube"), 1);
    // Added in an order unlike the expected one, so keeping the order of insertion would fail. The
    // list's type is spelled out because the four pointers have different types and a bare braced
    // list could not be deduced.
    for (const std::shared_ptr<IShape> &shape :
         std::initializer_list<std::shared_ptr<IShape>>{symbol, frame, contour, outline})
        shapes.Add(shape);
    const MapSvgExport::ShapeTexts texts = MapSvgExport::collect(shapes);
    // The expectation calls getSVG() itself, so it fixes the order, the CR LF before each shape
    // and the absence of the frame, but not the markup of a single shape.
    EXPECT_EQ(texts.shapes, latin1(u("\r\n") + outline->getSVG() + u("\r\n") + contour->getSVG() +
                                   u("\r\n") + symbol->getSVG()));
    // Labels at the first vertex; none for the inner contour.
    EXPECT_EQ(texts.labels,
              QByteArray("<text font-family=\"Arial\" font-size=\"10pt\" x=\"1\" y=\"2\">Grube"
                         "</text>\r\n"
                         "<text font-family=\"Arial\" font-size=\"10pt\" x=\"5\" y=\"6\">Punkt"
                         "</text>\r\n"));
}

TEST(MapSvgExport, ContentHasTheLabelsOnlyWhenAskedAndTheScaleBarAlways)
{
    // The members are given in the order shapes, labels. The content keeps that order and puts the
    // scale bar last.
    const MapSvgExport::ShapeTexts texts{"\r\n<polygon/>", "<text>G</text>\r\n"};
    const QByteArray bar("<svg>bar</svg>");
    EXPECT_EQ(joined(MapSvgExport::content(texts, true, bar)),
              QByteArray("\r\n<polygon/>\r\n<text>G</text>\r\n<svg>bar</svg>"));
    EXPECT_EQ(joined(MapSvgExport::content(texts, false, bar)),
              QByteArray("\r\n<polygon/><svg>bar</svg>"));
}

TEST(MapSvgExport, BytesAreLatin1WithReferencesForEverythingElse)
{
    // ä and ß stay single bytes. U+0085 gets a reference although its code is below 256, and 😀
    // gets one reference for its code point, 128512, not one for each surrogate.
    EXPECT_EQ(MapSvgExport::latin1Bytes(u("Grube ä ß € „x“ – 😀 \u0085")),
              QByteArray("Grube \xE4 \xDF &#8364; &#8222;x&#8220; &#8211; &#128512; &#133;"));
}

TEST(MapSvgExport, LongTextsGetTheirReferencesAtEveryPosition)
{
    // Characters that need a reference, a surrogate pair among them, at
    // every place of a long text of markup.
    for (int at = 0; at < 140; ++at) {
        // The special characters take five UTF-16 units, so the text is 205 units long in each
        // round and only their position moves, from 0 to 139.
        const QString text =
            QString(at, QLatin1Char('a')) + u("😀ä€\u0085") + QString(200 - at, QLatin1Char('b'));
        const QByteArray bytes =
            QByteArray(at, 'a') + "&#128512;\xE4&#8364;&#133;" + QByteArray(200 - at, 'b');
        EXPECT_EQ(MapSvgExport::latin1Bytes(text), bytes) << at;
    }
    // A high surrogate without its partner gets its own reference.
    EXPECT_EQ(MapSvgExport::latin1Bytes(QString(100, QLatin1Char('x')) + QChar(0xD83D)),
              QByteArray(100, 'x') + "&#55357;");
}

TEST(MapSvgExport, LegendNameKeepsThePointOfTheOldEnding)
{
    // Only what follows the last point is replaced, by "_Legende.svg". The new ending is lower
    // case even if the old one was not.
    EXPECT_EQ(MapSvgExport::legendFileName(u("/x/karte.svg")), u("/x/karte._Legende.svg"));
    EXPECT_EQ(MapSvgExport::legendFileName(u("/x/plan.SVG")), u("/x/plan._Legende.svg"));
}

TEST(MapSvgExport, WrittenDocumentReplacesTheOldFileWhichGoesToTheTrash)
{
    QTemporaryDir dir;
    // Set up before the document is written, since it has to be in place when the old file is
    // replaced.
    const OwnTrash trash(dir.path());
    const QString file = dir.filePath(u("karte.svg"));
    writeFile(file, "alt");
    // Takes text and encodes it on the way to the file, unlike writeBytes, which gets finished
    // bytes.
    MapSvgExport::writeDocument(file, u("<svg>ä€</svg>"));
    EXPECT_EQ(readFile(file), QByteArray("<svg>\xE4&#8364;</svg>"));
    EXPECT_EQ(trash.contents(), QList<QByteArray>{"alt"});
}

// A map of every element kind the document holds, by a fixed sequence: vertices
// with and without thousandths on both sides of zero, colours of every byte,
// names with umlauts, "€", quotes and the XML special characters.
void addMixedMap(clsShapes &shapes)
{
    // Nine names against six kinds of shape: the pairing repeats every 18 shapes and a kind meets
    // just three names, such as names 0, 3 and 6 for i % 6 == 0. Adding or removing a name changes
    // the pairing and so the expected files.
    const QStringList names{u("Fläche 1"),     u("Grube € 12"), u("A&B<3>"), u("„Zitat“ – ok"),
                            u("O'Neil \"q\""), u("Öl äöüß"),    u(""),       u("Pfosten 😀"),
                            u("x < y & z > 0")};
    // Unsigned arithmetic wraps in a defined way, so the sequence is the same on every platform,
    // which the comparison with stored files needs.
    quint32 seed = 12345;
    const auto next = [&seed](quint32 range) {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat after short periods in such a
        // generator. 24 bits remain, enough for the largest range used here, 2000001. The range
        // must not be zero.
        return qint32((seed >> 8) % range);
    };
    // One draw per statement: the order of the draws is fixed.
    const auto coordinate = [&] {
        // Takes two draws, giving a value from -1000000 to 1000001, that is -1000 to 1000.001 in
        // the document.
        const qint32 whole = next(2000001) - 1000000;
        return whole + (next(3) == 0 ? 0 : 1);
    };
    for (int i = 0; i < 600; ++i) {
        const QString &name = names.at(i % names.size());
        // Red and green are drawn in statements of their own because the operands of | have no
        // fixed order of evaluation. Red ends up in the lowest byte and blue in the third.
        const quint32 red = quint32(next(256));
        const quint32 green = quint32(next(256));
        const qint32 colour = qint32(red | green << 8 | quint32(next(256)) << 16);
        PointList vertices;
        // Between 1 and 12 vertices, so the list is not empty and first() below is valid. Braces
        // evaluate from left to right, so x is drawn before y.
        for (int v = 0, n = 1 + next(12); v < n; ++v)
            vertices.append(POINTAPI_L{coordinate(), coordinate()});
        switch (i % 6) {
        case 0:
        case 1: {
            auto shape = std::make_shared<clsPolygon>();
            // The last argument is true for case 0, where i is even, and false for case 1, where i
            // is odd.
            shape->Create(vertices, i, qint16(1 + i % 5), colour, colour ^ 0xFFFFFF, 0, 0, name, 1,
                          i % 2 == 0);
            shapes.Add(shape);
            break;
        }
        case 2: {
            auto shape = std::make_shared<clsPolyline>();
            // Polylines alternate between 5 and 1 in the last argument: i = 2 gives 5, i = 8 gives
            // 1, i = 14 gives 5.
            shape->Create(vertices, i, 5, 0, colour, 0, 0, name, qint16(i % 4 == 0 ? 1 : 5));
            shapes.Add(shape);
            break;
        }
        case 3: {
            auto shape = std::make_shared<clsSymb>();
            // Uses the first vertex only. The others have been drawn all the same, so the sequence
            // continues from there.
            shape->Create(vertices.first().x, vertices.first().y, 65, u("Arial"), i, 8, colour,
                          colour ^ 0x00FF00, 0, 0, 10, name, 2);
            shapes.Add(shape);
            break;
        }
        case 4: {
            auto shape = std::make_shared<clsRectangle>();
            // These four draws run in the opposite order to the arguments of Create. Reordering
            // them would change the numbers and so the expected files.
            const qint32 height = next(5000);
            const qint32 width = next(5000);
            const qint32 y = next(20000) - 10000;
            const qint32 x = next(20000) - 10000;
            shape->Create(x, y, width, height, i, 99, qint16(i % 4 == 0 ? 1 : 3), colour);
            shapes.Add(shape);
            break;
        }
        // Takes i = 5, 11, 17 and so on. These polygons pass 0 after the name where those above
        // pass 1.
        default: {
            auto shape = std::make_shared<clsPolygon>();
            shape->Create(vertices, i, 2, colour, 0, 0, 0, name, 0);
            shapes.Add(shape);
        }
        }
    }
}

// The stored files depend on each draw in addMixedMap and on the order of its shapes, so a change
// there needs new files too.
TEST(MapSvgExport, LargeMixedMapIsWrittenAsItsFileByteForByte)
{
    clsShapes shapes;
    addMixedMap(shapes);
    const MapSvgExport::ShapeTexts texts = MapSvgExport::collect(shapes);
    const QByteArray scaleBar("\r\n<svg><rect fill = \"#FFFFFF\"/></svg>\r\n");
    QTemporaryDir dir;
    const QString file = dir.filePath(u("karte.svg"));
    for (const bool labels : {true, false}) {
        // Both rounds use the same collected texts; only the choice of labels and the stored file
        // differ.
        QFile golden(testDataPath() +
                     (labels ? u("/svg/mixed_map_labels.svg") : u("/svg/mixed_map.svg")));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QByteArray expected = golden.readAll();
        MapSvgExport::writeBytes(
            file, MapSvgExport::document(640, 480, QString(),
                                         MapSvgExport::content(texts, labels, scaleBar)));
        EXPECT_EQ(readFile(file), expected) << "labels " << labels;
    }
}

// A map of more than 256 colours: a gradient with a red square.
QImage colourfulMap()
{
    // Red repeats from x = 256 on, but with green equal to y this still leaves about 50000
    // colours, far more than a palette holds.
    QImage map(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setPixel(x, y, qRgb(x % 256, y, (x + y) % 256));
    // The square covers x 100 to 139 and y 50 to 89, so the pixel at 120, 70 read through GDAL
    // lies well inside it.
    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 140; ++x)
            map.setPixel(x, y, qRgb(255, 0, 0));
    return map;
}

TEST(MapSvgExport, PicturesHaveTheDepthOfTheirFormatAsGdalReadsThem)
{
    const QString gdalinfo = outsideChecker(u("gdalinfo"));
    // An empty path ends the test here, before any picture is written.
    if (gdalinfo.isEmpty())
        return;
    QTemporaryDir dir;
    const OwnTrash trash(dir.path());
    struct Case
    {
        const char *name;
        const char *bands; // the band lines GDAL lists, joined
        bool palette;
    };
    const Case cases[] = {
        {"karte.PNG", "Band 1 Type=Byte ColorInterp=Palette", true},
        {"karte.tif",
         "Band 1 Type=Byte ColorInterp=Red|Band 2 Type=Byte ColorInterp=Green|"
         "Band 3 Type=Byte ColorInterp=Blue",
         false},
        {"karte.jpg",
         "Band 1 Type=Byte ColorInterp=Red|Band 2 Type=Byte ColorInterp=Green|"
         "Band 3 Type=Byte ColorInterp=Blue",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(u(c.name));
        MapSvgExport::savePicture(colourfulMap(), file);
        const QString info = checkerOutput(gdalinfo, {file});
        EXPECT_TRUE(info.contains(u("Size is 300, 200"))) << info.toStdString();
        QStringList bands;
        // Turns "Band 1 Block=300x1 Type=Byte, ColorInterp=Red" into "Band 1 Type=Byte
        // ColorInterp=Red". The block size depends on how a format stores its rows and is not
        // checked.
        for (QString line : info.split(QLatin1Char('\n')))
            if (line.startsWith(u("Band ")))
                bands << line.remove(QRegularExpression(u(" Block=\\S+"))).remove(QLatin1Char(','));
        EXPECT_EQ(bands.join(QLatin1Char('|')), u(c.bands)) << info.toStdString();
        const QRegularExpressionMatch table =
            QRegularExpression(u("Color Table \\(RGB with (\\d+) entries\\)")).match(info);
        EXPECT_EQ(table.hasMatch(), c.palette) << info.toStdString();
        if (c.palette) {
            // At most 256 entries fit eight bits, and more than 16 rules out a reduction to four.
            EXPECT_LE(table.captured(1).toInt(), 256);
            EXPECT_GT(table.captured(1).toInt(), 16);
        }
        // gdalinfo lists COMPRESSION for a compressed TIFF, so its absence shows that the pixels
        // are stored plainly.
        if (QString::fromLatin1(c.name).endsWith(u("tif")))
            EXPECT_FALSE(info.contains(u("COMPRESSION"))) << info.toStdString();
        // The red square stays red within the reduction's error, as GDAL
        // reads the pixel.
        const QString at = checkerOutput(outsideChecker(u("gdallocationinfo")),
                                         {u("-valonly"), u("-b"), u("1"), file, u("120"), u("70")});
        // For the palette picture this is an index into the colour table, for the others the red
        // value of band 1. Output that is no number converts to 0 and fails here.
        EXPECT_GT(at.trimmed().toInt(), 0) << at.toStdString();
        if (c.palette) {
            // The pixel's palette entry.
            const QRegularExpressionMatch entry =
                QRegularExpression(u("\\n +%1: (\\d+),(\\d+),(\\d+),").arg(at.trimmed()))
                    .match(info);
            // Fatal, because the captures read next would be empty without a match.
            ASSERT_TRUE(entry.hasMatch()) << info.toStdString();
            EXPECT_GT(entry.captured(1).toInt(), 230);
            EXPECT_LT(entry.captured(2).toInt() + entry.captured(3).toInt(), 40);
        } else {
            EXPECT_GT(at.trimmed().toInt(), 230);
        }
    }
    // Nothing but the three pictures in the folder: no temporary file left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u("karte.PNG"), u("karte.jpg"), u("karte.tif")}));
}

TEST(MapSvgExport, JpegPassesJpeginfo)
{
    const QString jpeginfo = outsideChecker(u("jpeginfo"));
    if (jpeginfo.isEmpty())
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(u("karte.jpg"));
    MapSvgExport::savePicture(colourfulMap(), file);
    const QString info = checkerOutput(jpeginfo, {u("-c"), file});
    // The pattern allows for padding before the height and requires 24 bits and the final OK of
    // the -c check.
    EXPECT_TRUE(info.contains(QRegularExpression(u("300 x +200 24bit .* OK"))))
        << info.toStdString();
}

TEST(MapSvgExport, ReplacedPictureSendsTheOldOneToTheTrash)
{
    QTemporaryDir dir;
    const OwnTrash trash(dir.path());
    const QString file = dir.filePath(u("karte.png"));
    writeFile(file, "alt");
    MapSvgExport::savePicture(colourfulMap(), file);
    // Reading the picture back as Indexed8 shows both that the text "alt" was replaced and that
    // the PNG has a palette.
    EXPECT_EQ(QImage(file).format(), QImage::Format_Indexed8);
    EXPECT_EQ(trash.contents(), QList<QByteArray>{"alt"});
}

TEST(MapSvgExport, FailedPictureLeavesTheOldFileAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const OwnTrash trash(dir.path());
    // The pictures get a folder of their own below the one given to OwnTrash, so the listing at
    // the end covers just them and whatever savePicture leaves behind.
    QDir().mkpath(dir.filePath(u("out")));
    struct Case
    {
        const char *name;
        QImage map;
    };
    // One case fails because of the picture, the other because of the ending.
    const Case cases[] = {
        {"karte.png", QImage()},        // the map has no picture
        {"karte.jpeg", colourfulMap()}, // an ending without a format here
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(u("out/") + u(c.name));
        writeFile(file, "alt");
        // Throwing is not enough: the old bytes must still be under the old name afterwards.
        EXPECT_THROW(MapSvgExport::savePicture(c.map, file), SedimoError);
        EXPECT_EQ(readFile(file), QByteArray("alt"));
    }
    EXPECT_EQ(QDir(dir.filePath(u("out"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u("karte.jpeg"), u("karte.png")}));
    // The old file must not have been moved to the trash on a failed save.
    EXPECT_TRUE(trash.files().isEmpty());
}

} // namespace MapSvgExportTests
