// The JPEG encoder's files: layout, decoding by libjpeg and the outside
// checkers. Every file a test writes goes through jpeginfo, djpeg and exiftool.

#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "tst_JpegSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace {

QString jpegFixture(const char *name)
{
    return testDataPath("/jpeg/") + QString::fromLatin1(name);
}

// Takes pictures through the whole encoder to a file and looks at the result from three sides: its
// segments, the coefficients libjpeg reads back, and the reports of outside programs. write runs
// SampleHDC, SaveFile and checkOutside in that order; sampling factors must be set before it,
// because setting them drops the sampled coefficients. SaveFile refuses a name that exists, so
// each file of a test needs its own. After write, the encoder still holds its coefficients, which
// expectSameCoefficients compares with the decoded ones.
class JpegFile : public SedimoTest
{
protected:
    // Samples the whole picture, saves it under the name in the data folder,
    // runs the outside checks on the file and returns its bytes.
    QByteArray write(cJpeg &jpeg, const QImage &picture, const QString &name)
    {
        // EXPECT is used as the function returns a value. If saving fails, the test goes on, and
        // checkOutside reports segments that cannot be read.
        EXPECT_EQ(jpeg.SampleHDC(picture, picture.width(), picture.height(), 0, 0), 0);
        const QString file = dataPath(name);
        EXPECT_EQ(jpeg.SaveFile(file), 0);
        const QByteArray bytes = readBytes(file);
        checkOutside(file, bytes, jpeg.Comment());
        return bytes;
    }

    // jpeginfo finds the file in order; djpeg lists our segments in our
    // order without a warning; exiftool reads JFIF 1.01 and the first comment.
    void checkOutside(const QString &file, const QByteArray &bytes, const QString &userComment)
    {
        SCOPED_TRACE(file.toStdString());
        const std::vector<JpegSegment> segments = jpegSegments(bytes);
        ASSERT_FALSE(segments.empty()) << "the segments cannot be read";
        // SOI, APP0, the comments (the user's, the identification), the
        // quantisation tables, SOF0, DHT for DC 0 and AC 0 (and DC 1, AC 1),
        // the scans, EOI
        QString order;
        // One letter per segment turns the order into text for a single pattern. A default colour
        // file reads <ACQQFHHHHS>; an unexpected marker becomes '?' and cannot match.
        for (const JpegSegment &s : segments)
            order += QLatin1Char(s.marker == 0xDA   ? 'S'
                                 : s.marker == 0xC4 ? 'H'
                                 : s.marker == 0xDB ? 'Q'
                                 : s.marker == 0xFE ? 'C'
                                 : s.marker == 0xC0 ? 'F'
                                 : s.marker == 0xE0 ? 'A'
                                 : s.marker == 0xD8 ? '<'
                                 : s.marker == 0xD9 ? '>'
                                                    : '?');
        // The group ties the tables together: one quantisation table goes with two Huffman tables,
        // two go with four. A mixture such as one and four is refused.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^<AC{1,2}(QFHH|QQFHHHH)S{1,3}>$"))
                        .match(order)
                        .hasMatch())
            << order.toStdString();
        const QString jpeginfo = outsideChecker(QStringLiteral("jpeginfo"));
        const QString djpeg = outsideChecker(QStringLiteral("djpeg"));
        const QString exiftool = outsideChecker(QStringLiteral("exiftool"));
        // If one program is missing, none of the three is run, and the segment order above is all
        // that has been checked.
        if (jpeginfo.isEmpty() || djpeg.isEmpty() || exiftool.isEmpty())
            return;

        const CheckerRun info = runChecker(jpeginfo, {QStringLiteral("-c"), file});
        EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
        EXPECT_TRUE(info.output.trimmed().endsWith(QLatin1String("OK")))
            << info.output.toStdString();

        // The log is what is wanted here, with -verbose given twice so that djpeg lists the
        // markers; the decoded picture is thrown away.
        const CheckerRun dj =
            runChecker(djpeg, {QStringLiteral("-verbose"), QStringLiteral("-verbose"),
                               QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
        EXPECT_EQ(dj.exitCode, 0);
        EXPECT_FALSE(dj.output.contains(QLatin1String("Corrupt JPEG data")))
            << dj.output.toStdString();
        const struct
        {
            const char *line; // djpeg's line starts so
            quint8 marker;
        } names[] = {{"Start of Image", 0xD8},      {"JFIF APP0 marker", 0xE0},
                     {"Comment, length", 0xFE},     {"Define Quantization Table", 0xDB},
                     {"Start Of Frame 0xc0", 0xC0}, {"Define Huffman Table", 0xC4},
                     {"Start Of Scan", 0xDA},       {"End Of Image", 0xD9}};
        std::vector<int> listed;
        // Lines that start with none of the names, such as table contents, are passed over. What
        // remains is the marker sequence as libjpeg saw it.
        for (const QString &line : dj.output.split(QLatin1Char('\n')))
            for (const auto &n : names)
                if (line.startsWith(QLatin1String(n.line)))
                    listed.push_back(n.marker);
        std::vector<int> ours;
        for (const JpegSegment &s : segments)
            ours.push_back(s.marker);
        EXPECT_EQ(listed, ours);
        EXPECT_TRUE(
            dj.output.contains(QLatin1String("JFIF APP0 marker: version 1.01, density 1x1  0")))
            << dj.output.toStdString();

        // The process is run directly because its output is needed as raw bytes, to be decoded as
        // Windows-1252 below.
        QProcess et;
        et.start(exiftool, {QStringLiteral("-JFIFVersion"), QStringLiteral("-Comment"), file});
        ASSERT_TRUE(et.waitForFinished(60000));
        // exiftool hands the comment's bytes on as they are in the file
        const QString shown = Cp1252::decode(et.readAllStandardOutput());
        EXPECT_TRUE(
            shown.contains(QRegularExpression(QStringLiteral("JFIF Version\\s+: 1\\.01\\n"))))
            << shown.toStdString();
        // Takes the first comment up to the end of its line, so a user comment passed in here
        // should have a single line.
        const QRegularExpressionMatch comment =
            QRegularExpression(QStringLiteral("Comment\\s+: ([^\\n]*)\\n")).match(shown);
        ASSERT_TRUE(comment.hasMatch()) << shown.toStdString();
        if (!userComment.isEmpty()) {
            // Encoding and decoding the expected text brings it to what the file can hold: a
            // character outside Windows-1252 has become '?' on both sides.
            EXPECT_EQ(comment.captured(1), Cp1252::decode(Cp1252::encode(userComment)));
        } else {
            // Without a user comment, the identification is the first comment in the file.
            EXPECT_TRUE(comment.captured(1).startsWith(QLatin1String("Sedimo ")))
                << shown.toStdString();
        }
    }

    // Our coefficients (zigzag order) equal those libjpeg reads back (natural order).
    static void expectSameCoefficients(cJpeg &jpeg, const JpegDecoded &d)
    {
        const auto &comps = cJpegTestAccess::components(jpeg);
        ASSERT_EQ(d.coefficients.size(), comps.size());
        for (size_t i = 0; i < comps.size(); ++i) {
            SCOPED_TRACE(i);
            // Columns and rows must agree first, since the same number of blocks in another
            // arrangement would pair up the wrong blocks.
            ASSERT_EQ(d.blocks[i],
                      std::make_pair(int(comps[i].blockColumns), int(comps[i].blockRows)));
            const auto &theirs = d.coefficients[i];
            const auto &mine = comps[i].coefficients;
            ASSERT_EQ(theirs.size(), mine.size());
            // Differences are counted and reported once; a check per coefficient could print many
            // thousands of messages.
            size_t differing = 0;
            // b is the start of a block. Only the place inside the block has to be translated:
            // zigzag index 2 is row 1, column 0, so natural index 8.
            for (size_t b = 0; b < mine.size(); b += 64)
                for (int z = 0; z < 64; ++z)
                    differing +=
                        mine[b + size_t(z)] != theirs[b + size_t(jpegNaturalOrder()[size_t(z)])];
            EXPECT_EQ(differing, 0u);
        }
    }
};

// ---------------------------------------------------------------------------
// Layout

TEST_F(JpegFile, SegmentsFollowTheJfifHeaderInTheirOrder)
{
    const struct
    {
        const char *name;
        std::array<int, 6> sampling;
        QString comment;
        std::vector<quint8> markers;
        // Reads as component count, then an identifier and a table byte each, then 00 3f 00 for
        // all 64 coefficients in one pass. 4 x 4 luminance makes 16 + 1 + 1 = 18 blocks a unit,
        // above the 10 that JPEG allows in an interleaved scan, so luminance gets a scan of its
        // own and the two colour components share the next.
        std::vector<QByteArray> scans; // SOS payloads
        QByteArray frameComponents;    // per component: id, H*16+V, table
    } cases[] = {
        {"defaults",
         {2, 2, 1, 1, 1, 1},
         {},
         {0xD8, 0xE0, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9},
         {QByteArray::fromHex("03010002110311003f00")},
         QByteArray::fromHex("012200021101031101")},
        {"user comment",
         {2, 2, 1, 1, 1, 1},
         QStringLiteral("Fundzettel 12, Schnitt 3"),
         {0xD8, 0xE0, 0xFE, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9},
         {QByteArray::fromHex("03010002110311003f00")},
         QByteArray::fromHex("012200021101031101")},
        {"greyscale",
         {1, 1, 0, 0, 0, 0},
         {},
         {0xD8, 0xE0, 0xFE, 0xDB, 0xC0, 0xC4, 0xC4, 0xDA, 0xD9},
         {QByteArray::fromHex("010100003f00")},
         QByteArray::fromHex("011100")},
        {"luminance 4 x 4",
         {4, 4, 1, 1, 1, 1},
         QStringLiteral("Ware 4"),
         {0xD8, 0xE0, 0xFE, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xDA, 0xD9},
         {QByteArray::fromHex("010100003f00"), QByteArray::fromHex("0202110311003f00")},
         QByteArray::fromHex("014400021101031101")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cJpeg jpeg;
        const auto &s = c.sampling;
        // Before write, because changing the factors would drop a picture already sampled.
        jpeg.SetSamplingFrequencies(s[0], s[1], s[2], s[3], s[4], s[5]);
        jpeg.setComment(c.comment);
        const QByteArray bytes = write(jpeg, JpegPictures::smooth(200, 150),
                                       QString::fromLatin1(c.name) + QStringLiteral(".jpg"));
        // Start of image, then APP0 with length 16, the name JFIF and a zero byte, version 1.01,
        // no density unit, density 1 x 1 and a thumbnail of 0 x 0: 2 + 2 + 16 = 20 bytes.
        EXPECT_EQ(bytes.left(20).toHex(), QByteArray("ffd8ffe000104a46494600010100000100010000"));
        EXPECT_EQ(bytes.right(2).toHex(), QByteArray("ffd9"));
        const std::vector<JpegSegment> segs = jpegSegments(bytes);
        std::vector<quint8> markers;
        for (const JpegSegment &seg : segs)
            markers.push_back(seg.marker);
        EXPECT_EQ(markers, c.markers);

        const auto comments = segmentsOf(segs, 0xFE);
        ASSERT_FALSE(comments.empty());
        if (!c.comment.isEmpty()) {
            EXPECT_EQ(comments.front().payload, c.comment.toLatin1()); // the user's comes first
        }
        // The identification is the last comment, and the only one when the user gave none, so
        // back() finds it in both cases.
        const QByteArray id = comments.back().payload;
        QByteArray firstLine = "Sedimo " + Module1::programVersionText().toLatin1();
        firstLine.append("\r\n");
        EXPECT_TRUE(id.startsWith(firstLine)) << id.toStdString();
        EXPECT_EQ(id.count("\r\n"), 2) << "three lines";

        // Each component takes three bytes in the frame header, so more than three means colour.
        const bool colour = c.frameComponents.size() > 3;
        std::vector<int> dqt;
        for (const JpegSegment &seg : segmentsOf(segs, 0xDB))
            dqt.push_back(seg.payload.at(0));
        EXPECT_EQ(dqt, (colour ? std::vector<int>{0, 1} : std::vector<int>{0}));
        std::vector<int> dht;
        for (const JpegSegment &seg : segmentsOf(segs, 0xC4))
            dht.push_back(static_cast<quint8>(seg.payload.at(0)));
        // The high four bits are the class, 0 for DC and 1 for AC, the low four the selector. Each
        // segment holds one table, and the luminance pair comes before the chroma pair.
        EXPECT_EQ(dht, (colour ? std::vector<int>{0x00, 0x10, 0x01, 0x11}
                               : std::vector<int>{0x00, 0x10}));
        const QByteArray sof = segmentsOf(segs, 0xC0).front().payload;
        // 08 is the sample precision; the height 0096 = 150 comes before the width 00c8 = 200, and
        // the component count is last.
        EXPECT_EQ(sof.left(6).toHex(),
                  QByteArray("08009600c8") + (colour ? "03" : "01")); // 150 x 200
        EXPECT_EQ(sof.mid(6), c.frameComponents);
        std::vector<QByteArray> scans;
        for (const JpegSegment &seg : segmentsOf(segs, 0xDA))
            scans.push_back(seg.payload);
        EXPECT_EQ(scans, c.scans);
    }
}

TEST_F(JpegFile, CommentIsWrittenInWindows1252UpToItsLongestLength)
{
    const struct
    {
        QString comment;
        // The en dash becomes 96 and the u umlaut FC, while the check mark has no place in
        // Windows-1252 and becomes '?'. The literal is split after \xFC because the d that follows
        // is a hexadecimal digit and would be read as part of the escape.
        QByteArray payload;
    } cases[] = {
        {QStringLiteral("Grab 7 – Profil Süd ✓"), QByteArray("Grab 7 \x96 Profil S\xFC"
                                                             "d ?")},
        {QString(65533, QLatin1Char('k')), QByteArray(65533, 'k')},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.left(20).toStdString());
        cJpeg jpeg;
        jpeg.setComment(c.comment);
        const QByteArray bytes =
            write(jpeg, JpegPictures::smooth(40, 30), QStringLiteral("k%1.jpg").arg(n++));
        const auto comments = segmentsOf(jpegSegments(bytes), 0xFE);
        // The user's comment and the identification. The longest comment must not push the second
        // one out or be cut itself.
        ASSERT_EQ(comments.size(), 2u);
        EXPECT_EQ(comments.front().payload, c.payload);
    }
}

TEST_F(JpegFile, EveryCodedFFIsFollowedByZero)
{
    cJpeg jpeg;
    jpeg.setQuality(100);
    const QByteArray bytes =
        write(jpeg, JpegPictures::noise(96, 64), QStringLiteral("rauschen.jpg"));
    const auto scans = segmentsOf(jpegSegments(bytes), 0xDA);
    ASSERT_EQ(scans.size(), 1u);
    const QByteArray &data = scans.front().scanData;
    int ff = 0;
    // Within a scan a decoder takes FF for the start of a marker unless 00 follows. The inner ++i
    // steps over that 00, so it is not looked at as coded data.
    for (qsizetype i = 0; i < data.size(); ++i)
        if (static_cast<quint8>(data.at(i)) == 0xFF) {
            ++ff;
            ASSERT_LT(i + 1, data.size());
            EXPECT_EQ(data.at(i + 1), '\0') << "at " << i;
            ++i;
        }
    // Without one FF in the data the loop above would have checked nothing.
    EXPECT_GT(ff, 0) << "noise at quality 100 codes some FF bytes";
}

// ---------------------------------------------------------------------------
// Decoding

TEST_F(JpegFile, LibjpegDecodesEverySizeToItsOwnSizeAndCoefficients)
{
    const struct
    {
        // The sizes lie below, exactly at and just past the 16-pixel unit of 2 x 2 sampling. 17 x
        // 17 needs a second unit each way that holds one real column or row.
        int w, h;
        std::array<int, 6> sampling;
        int components;
    } cases[] = {
        {1, 1, {2, 2, 1, 1, 1, 1}, 3},     {7, 9, {2, 2, 1, 1, 1, 1}, 3},
        {16, 16, {2, 2, 1, 1, 1, 1}, 3},   {17, 17, {2, 2, 1, 1, 1, 1}, 3},
        {200, 150, {2, 2, 1, 1, 1, 1}, 3}, {333, 257, {2, 2, 1, 1, 1, 1}, 3},
        {200, 150, {1, 1, 0, 0, 0, 0}, 1}, {333, 257, {1, 1, 0, 0, 0, 0}, 1},
        {100, 60, {4, 4, 1, 1, 1, 1}, 3},  {45, 31, {1, 2, 1, 1, 1, 1}, 3},
        {45, 31, {1, 1, 1, 1, 1, 1}, 3},
    };
    for (const auto &c : cases) {
        // Size, sampling and component count go into the name, as the same size occurs with
        // different settings and an existing file is not overwritten.
        const QString name = QStringLiteral("r%1x%2_%3%4%5.jpg")
                                 .arg(c.w)
                                 .arg(c.h)
                                 .arg(c.sampling[0])
                                 .arg(c.sampling[1])
                                 .arg(c.components);
        SCOPED_TRACE(name.toStdString());
        cJpeg jpeg;
        const auto &s = c.sampling;
        jpeg.SetSamplingFrequencies(s[0], s[1], s[2], s[3], s[4], s[5]);
        const QImage picture = JpegPictures::smooth(c.w, c.h);
        const JpegDecoded d = decodeJpeg(write(jpeg, picture, name));
        ASSERT_TRUE(d.ok) << d.message.toStdString();
        // libjpeg counts damage it can work around as a warning and still delivers a picture, so
        // success alone does not show a correct stream.
        EXPECT_EQ(d.warnings, 0);
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.components, c.components);
        // An exact comparison: quantising loses precision, but everything after it must bring back
        // the same integers.
        expectSameCoefficients(jpeg, d);
        // and it still looks like the picture: green, or the luminance of a grey file
        const QImage back = d.picture.convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const QRgb p = picture.pixel(x, y);
                // A grey file decodes to equal red, green and blue, so its green value is the
                // luminance and is compared with the weighted sum of the source pixel.
                const double expected = c.components == 1
                                            ? 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)
                                            : qGreen(p);
                difference += std::abs(qGreen(back.pixel(x, y)) - expected);
            }
        // The mean over all pixels, on the scale of 0 to 255. It allows for the loss in
        // quantisation but would show swapped or shifted components.
        EXPECT_LE(difference / (c.w * c.h), 5.0);
    }
}

// 200 x 150 gives 25 x 19 luminance blocks, but 2 x 2 sampling codes 13 x 10 units, that is 26 x
// 20 blocks. The added ones carry no AC value and need symbol 00. If the statistics left them out,
// the table would have no code for it and the scan could not be written properly.
TEST_F(JpegFile, DummyBlocksHaveAnEndOfBlockCodeWhenNoRealBlockNeedsOne)
{
    cJpeg jpeg;
    // At quality 100 every divisor is 1, so the highest frequency is not rounded away.
    jpeg.setQuality(100);
    ASSERT_EQ(jpeg.SampleHDC(JpegPictures::checker(200, 150), 200, 150, 0, 0), 0);
    // Every real luminance block ends on a non-zero coefficient 63 ...
    const JpegComponent &y = cJpegTestAccess::components(jpeg)[0];
    for (size_t b = 0; b < y.coefficients.size(); b += 64)
        ASSERT_NE(y.coefficients[b + 63], 0) << "block " << b / 64;
    auto &freq = cJpegTestAccess::freq(jpeg);
    freq.fill(0);
    cJpegTestAccess::collectAC(jpeg, y);
    // Index 0 is the end-of-block symbol; the real blocks alone do not use it once.
    EXPECT_EQ(freq[0], 0);
    // The trial counts must go before optimizeTables gathers its own statistics in the same array.
    freq.fill(0);
    // ... so only the dummy blocks (the 26th column, the 20th row) need the code.
    cJpegTestAccess::optimizeTables(jpeg);
    // A top bit other than 0 means that the symbol has a code.
    EXPECT_NE(cJpegTestAccess::acTable(jpeg, 0).codeTopBit[0], 0);

    const JpegDecoded d =
        decodeJpeg(write(jpeg, JpegPictures::checker(200, 150), QStringLiteral("schach.jpg")));
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(d.warnings, 0);
    expectSameCoefficients(jpeg, d);
}

// jpegtran keeps the coefficients and computes its own optimal tables. The result is equal only if
// counting, the breaking of ties, the limit of 16 bits and the treatment of dummy blocks all match
// libjpeg's, so a change to any of them may show here even though the file still decodes.
TEST_F(JpegFile, JpegtranRecodesToTheSameTablesAndScan)
{
    const QString jpegtran = outsideChecker(QStringLiteral("jpegtran"));
    if (jpegtran.isEmpty())
        return;
    const QImage rose =
        QImage(jpegFixture("rose_smooth.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(rose.isNull());
    const struct
    {
        int w, h;
        QImage picture;
    } cases[] = {
        {200, 150, rose.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
        {333, 257, rose.scaled(333, 257, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
        {256, 256, JpegPictures::noise(256, 256)},
    };
    // Per table class and selector (DC 00, 01; AC 10, 11) the code length of every symbol.
    const auto tables = [](const std::vector<JpegSegment> &segs) {
        std::map<int, std::array<int, 256>> t;
        for (const JpegSegment &s : segmentsOf(segs, 0xC4))
            for (qsizetype i = 0; i < s.payload.size();) {
                const QByteArray rest = s.payload.mid(i + 1);
                int count = 0;
                for (int l = 0; l < 16; ++l)
                    count += static_cast<quint8>(rest.at(l));
                t[static_cast<quint8>(s.payload.at(i))] = jpegCodeLengths(rest);
                i += 17 + count;
            }
        return t;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        cJpeg jpeg;
        const QString name = QStringLiteral("t%1x%2.jpg").arg(c.w).arg(c.h);
        const QByteArray ours = write(jpeg, c.picture, name);
        const QString recoded = dataPath(QStringLiteral("jpegtran_") + name);
        // The comments are not copied, which does not matter, since only the Huffman tables and
        // the scan are compared.
        const CheckerRun run = runChecker(
            jpegtran, {QStringLiteral("-optimize"), QStringLiteral("-copy"), QStringLiteral("none"),
                       QStringLiteral("-outfile"), recoded, dataPath(name)});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        const auto mine = jpegSegments(ours);
        const auto theirs = jpegSegments(readBytes(recoded));
        ASSERT_FALSE(theirs.empty());
        const auto myTables = tables(mine);
        // Default sampling gives a colour file with DC and AC tables for luminance and for chroma.
        // The number is checked so that two empty maps cannot pass as equal.
        EXPECT_EQ(myTables.size(), 4u);
        EXPECT_TRUE(myTables == tables(theirs)) << "the Huffman tables differ";
        const auto myScans = segmentsOf(mine, 0xDA);
        const auto theirScans = segmentsOf(theirs, 0xDA);
        ASSERT_EQ(myScans.size(), 1u);
        ASSERT_EQ(theirScans.size(), 1u);
        EXPECT_EQ(myScans.front().payload, theirScans.front().payload);
        EXPECT_TRUE(myScans.front().scanData == theirScans.front().scanData)
            << "the coded scans differ";
    }
}

TEST_F(JpegFile, SmoothPhotographKeepsItsSignalToNoiseRatio)
{
    const QString compare = outsideChecker(QStringLiteral("compare"));
    if (compare.isEmpty())
        return;
    const QString fixture = jpegFixture("rose_smooth.png");
    const QImage rose(fixture);
    ASSERT_FALSE(rose.isNull());
    const struct
    {
        int quality;
        double minimum; // dB
    } cases[] = {{75, 32.0}, {100, 40.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quality);
        cJpeg jpeg;
        jpeg.setQuality(c.quality);
        const QString name = QStringLiteral("rose%1.jpg").arg(c.quality);
        write(jpeg, rose, name);
        // The exit code is not checked, as compare also returns a non-zero code when the pictures
        // merely differ, which a lossy file does. The measured value is what counts.
        const CheckerRun run =
            runChecker(compare, {QStringLiteral("-metric"), QStringLiteral("PSNR"), fixture,
                                 dataPath(name), QStringLiteral("null:")});
        bool ok = false;
        // Some versions print a second number in brackets after the ratio, so only the first word
        // is converted. An error message fails the conversion and is shown by the next line.
        const double psnr = run.output.trimmed().section(QLatin1Char(' '), 0, 0).toDouble(&ok);
        ASSERT_TRUE(ok) << run.output.toStdString();
        EXPECT_GE(psnr, c.minimum);
        // Puts the measured ratio into the test report, where a slow decline above the minimum can
        // be seen.
        RecordProperty(QStringLiteral("psnr_q%1").arg(c.quality).toStdString(),
                       QString::number(psnr).toStdString());
    }
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(JpegFile, ExistingFileOrEmptyNameIsNotWritten)
{
    cJpeg jpeg;
    ASSERT_EQ(jpeg.SampleHDC(JpegPictures::smooth(64, 48), 64, 48, 0, 0), 0);
    // The return values tell the cases apart: 1 for an empty name, 2 for a file that exists, 3 for
    // an error passed to the reporter, 0 for success.
    EXPECT_EQ(jpeg.SaveFile(QString()), 1);

    const QString existing = dataPath(QStringLiteral("vorhanden.jpg"));
    writeBytes(existing, "alte Bytes");
    const QString readOnly = dataPath(QStringLiteral("schreibgeschuetzt.jpg"));
    writeBytes(readOnly, "geschuetzt");
    // A write-protected file gives the same 2 as an ordinary one: what counts is that the name is
    // taken.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    EXPECT_EQ(jpeg.SaveFile(existing), 2);
    EXPECT_EQ(readBytes(existing), QByteArray("alte Bytes"));
    EXPECT_EQ(jpeg.SaveFile(readOnly), 2);
    EXPECT_EQ(readBytes(readOnly), QByteArray("geschuetzt"));

    // The coefficients stay: a second name gets the same file.
    const QString first = dataPath(QStringLiteral("eins.jpg"));
    const QString second = dataPath(QStringLiteral("zwei.jpg"));
    EXPECT_EQ(jpeg.SaveFile(first), 0);
    EXPECT_EQ(jpeg.SaveFile(second), 0);
    // Equal bytes show that saving uses up nothing, neither coefficients nor statistics, and
    // writes nothing that changes from one save to the next.
    EXPECT_EQ(readBytes(first), readBytes(second));
    checkOutside(second, readBytes(second), {});
}

// The program dies in the middle of writing the picture (here the system
// ends it at a file size): nothing of it stands under the name, so the next
// run writes the thumbnail again instead of keeping half of one.
TEST_F(JpegFile, AProgramKilledWhileSavingLeavesNoPartOfThePictureUnderItsName)
{
    cJpeg jpeg;
    ASSERT_EQ(jpeg.SampleHDC(JpegPictures::noise(400, 300), 400, 300, 0, 0), 0);
    const QString file = dataPath(QStringLiteral("haelfte.jpg"));
    const auto saveUntilTheLimit = [&] {
        // All zero at first, so the limit for core files becomes 0 and the intended death leaves
        // no dump. The same variable is then filled with the current file size limits, so that
        // only the soft one is changed.
        rlimit limit{};
        ::setrlimit(RLIMIT_CORE, &limit);
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // In bytes, far below what 400 x 300 pixels of noise need. The write that goes past it
        // brings SIGXFSZ, which ends the process by default.
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        jpeg.SaveFile(file);
        // Reached only if SaveFile survives the limit. The normal exit then differs from the
        // expected signal and fails the test.
        std::_Exit(0);
    };
    // The statement runs in a child process, so the lowered limits end with it, and the save
    // further down works in the parent with the picture it sampled itself.
    EXPECT_EXIT(saveUntilTheLimit(),
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_FALSE(QFileInfo::exists(file));
    // Success here also means that whatever the killed run left behind does not block the name for
    // the next save.
    EXPECT_EQ(jpeg.SaveFile(file), 0);
    EXPECT_FALSE(QImage(file).isNull());
}

TEST_F(JpegFile, SaveWithoutASampledPictureGoesToTheErrorReporter)
{
    cJpeg jpeg;
    // Set up before SaveFile, since the error is reported during that call.
    script({QStringLiteral("error: 2")});
    const QString file = dataPath(QStringLiteral("leer.jpg"));
    EXPECT_EQ(jpeg.SaveFile(file), 3);
    EXPECT_FALSE(QFile::exists(file));
    // The reporter's state is static, so it is read straight after the call that failed.
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("cJpeg"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("SaveFile"));
    ASSERT_FALSE(ErrPtnr::entries().isEmpty());
    EXPECT_TRUE(
        ErrPtnr::entries().front().endsWith(QLatin1String(" [cJpeg] Function SaveFile() l Long")))
        << ErrPtnr::entries().front().toStdString();
}

// Noise at quality 100 is the coder's worst case (long codes, many stuffed FF bytes), here on
// a picture whose last row of blocks is cut off. A larger picture adds only more of the same
// blocks: its counts and estimate stay as far from their types' limits.
TEST_F(JpegFile, NoiseOfFourHundredByThreeHundredAtQualityHundredIsWrittenAndDecodes)
{
    cJpeg jpeg;
    jpeg.setQuality(100);
    // 300 / 8 = 37.5, so the 38th row of luminance blocks is half picture and half filling.
    const QImage noise = JpegPictures::noise(400, 300);
    ASSERT_EQ(jpeg.SampleHDC(noise, 400, 300, 0, 0), 0);
    auto &freq = cJpegTestAccess::freq(jpeg);
    freq.fill(0);
    // Called here only for its return value. write samples the picture again and saves it in the
    // normal way, so the file does not rest on this call.
    const qint64 estimate = cJpegTestAccess::optimizeTables(jpeg);
    const QByteArray bytes = write(jpeg, noise, QStringLiteral("rauschen400.jpg"));
    ASSERT_FALSE(bytes.isEmpty());
    // The coded data alone exceed the estimate: byte stuffing comes on top.
    qint64 coded = 0;
    for (const JpegSegment &s : segmentsOf(jpegSegments(bytes), 0xDA))
        coded += s.scanData.size();
    // The estimate must not be taken as an upper limit for the size of the data: a buffer sized by
    // it has to be able to grow.
    EXPECT_GT(coded, estimate);
    RecordProperty("estimate", std::to_string(estimate));
    RecordProperty("file_size", std::to_string(bytes.size()));
    const JpegDecoded d = decodeJpeg(bytes);
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(d.warnings, 0);
    EXPECT_EQ(d.width, 400);
    EXPECT_EQ(d.height, 300);
    expectSameCoefficients(jpeg, d);
}

} // namespace
