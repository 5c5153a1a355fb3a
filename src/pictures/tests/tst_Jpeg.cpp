// The JPEG encoder's settings, sampling, transform and Huffman tables.

#include "testsupport/TestFixtures.h"

#include "core/SedimoError.h"
#include "tst_JpegSupport.h"

#include <QtMath>
#include <cmath>
#include <functional>

namespace {

// Feeds one cJpeg through its stages: quality and sampling settings, SampleHDC turning pixels into
// quantised coefficients, the forward transform, Huffman tables built by optimize and completed by
// expand, then bit writing and block coding. The inner stages are reached through cJpegTestAccess
// and share state in the encoder object: the frequency array, the 8 x 8 work block and the output
// buffer. Tests therefore clear what they use, and in most cases start with a new cJpeg.
class JpegEncoder : public SedimoTest
{
protected:
    // The DQT segments of a file written with this quality.
    std::vector<QByteArray> tablesWrittenAt(int quality)
    {
        cJpeg jpeg;
        jpeg.setQuality(quality);
        // The picture only gives SaveFile something to write; the tables depend on the quality.
        // EXPECT is used because ASSERT macros need a function returning void.
        EXPECT_EQ(jpeg.SampleHDC(JpegPictures::smooth(32, 24), 32, 24, 0, 0), 0);
        // The quality in the name keeps calls within one test apart, as SaveFile refuses an
        // existing file.
        const QString file = dataPath(QStringLiteral("q%1.jpg").arg(quality));
        EXPECT_EQ(jpeg.SaveFile(file), 0);
        std::vector<QByteArray> tables;
        for (const JpegSegment &s : segmentsOf(jpegSegments(readBytes(file)), 0xDB))
            tables.push_back(s.payload);
        return tables;
    }
    // The caller must make sure that from + count lies inside b. The cast matters because char may
    // be signed: the table entry 147 would otherwise come out as -109.
    static std::vector<int> bytesOf(const QByteArray &b, int from, int count)
    {
        std::vector<int> v;
        for (int i = from; i < from + count; ++i)
            v.push_back(static_cast<quint8>(b.at(i)));
        return v;
    }
    // Expects the call to throw SedimoError 1 with this description.
    static void expectError(const std::function<void()> &f, const QString &description)
    {
        // An exception of another type is not caught here and leaves the helper, so the test
        // framework reports it as a failure of the test.
        try {
            f();
            ADD_FAILURE() << "no error, expected " << description.toStdString();
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_EQ(e.description(), description);
        }
    }
    // The length of the list tells greyscale (one pair) from colour (three), so comparing it
    // checks the component count as well.
    static std::vector<std::pair<int, int>> samplingOf(cJpeg &j)
    {
        std::vector<std::pair<int, int>> hv;
        for (const JpegComponent &c : cJpegTestAccess::components(j))
            hv.emplace_back(c.H, c.V);
        return hv;
    }
};

// The expected entries fit (base * S + 50) / 100, rounded to nearest with ties to even. At quality
// 75, S is 50: base 14 gives 7.5 and becomes 8, base 16 gives 8.5 and becomes 8 too. Rounding
// halves up, or cutting them off, would change several entries.
TEST_F(JpegEncoder, QualityGivesTheQuantisationTablesWrittenToTheFile)
{
    const struct
    {
        int quality;
        std::vector<int> luma; // first entries, zigzag order
        std::vector<int> chroma;
        // The two ends show the limits. At quality 100 the scale is 0 and every entry is lifted to
        // 1, as a divisor of 0 is impossible. At quality 1 the scale is 5000, so even a base of 10
        // gives 500 and is cut to 255, the most one byte holds.
        int uniform; // every entry of both tables, 0 when not uniform
    } cases[] = {
        {75, {8, 6, 6, 8, 6, 6, 8, 8}, {9, 10, 10, 12, 11, 12, 24, 14}, 0},
        {50, {16, 12, 12, 14, 12, 10, 16, 14}, {18, 18, 18, 24, 22, 24, 48, 26}, 0},
        // S = 312 (312.5 to the even neighbour): 16 gives 50, where 313 would give 51
        {16, {50, 35, 38, 44, 38, 32, 50, 44}, {54, 57, 57, 75, 66, 75, 147, 82}, 0},
        {100, {}, {}, 1},
        {1, {}, {}, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quality);
        const std::vector<QByteArray> tables = tablesWrittenAt(c.quality);
        ASSERT_EQ(tables.size(), 2u);
        // One byte for precision and selector plus 64 entries of one byte; entries of 16 bits
        // would make it 129.
        ASSERT_EQ(tables[0].size(), 65);
        EXPECT_EQ(tables[0].at(0), 0); // precision 0, selector 0
        EXPECT_EQ(tables[1].at(0), 1);
        if (c.uniform) {
            EXPECT_EQ(bytesOf(tables[0], 1, 64), std::vector<int>(64, c.uniform));
            EXPECT_EQ(bytesOf(tables[1], 1, 64), std::vector<int>(64, c.uniform));
        } else {
            EXPECT_EQ(bytesOf(tables[0], 1, 8), c.luma);
            EXPECT_EQ(bytesOf(tables[1], 1, 8), c.chroma);
        }
    }
}

TEST_F(JpegEncoder, QualityOutsideOneToHundredChangesNothing)
{
    for (int bad : {0, 101, -5}) {
        SCOPED_TRACE(bad);
        cJpeg jpeg;
        jpeg.setQuality(40);
        // Declared as values, not references: a reference would compare the table with itself
        // after the second setQuality.
        const QuantTable luma = cJpegTestAccess::quant(jpeg, 0);
        const QuantTable chroma = cJpegTestAccess::quant(jpeg, 1);
        jpeg.setQuality(bad);
        EXPECT_EQ(jpeg.Quality(), 40);
        EXPECT_EQ(cJpegTestAccess::quant(jpeg, 0).entries, luma.entries);
        EXPECT_EQ(cJpegTestAccess::quant(jpeg, 0).multipliers, luma.multipliers);
        EXPECT_EQ(cJpegTestAccess::quant(jpeg, 1).entries, chroma.entries);
    }
}

// Each case has one fault: a factor of 5, a chroma set that is neither all zero nor all valid, a
// V1 of 0, and a 5 in the last place. The last one shows that nothing may be stored before all six
// factors have been checked.
TEST_F(JpegEncoder, SamplingOutOfRangeIsRefusedAndKeepsTheSettings)
{
    const std::array<int, 6> cases[] = {
        {5, 1, 1, 1, 1, 1}, {1, 1, 0, 1, 0, 0}, {1, 0, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        cJpeg jpeg;
        jpeg.SetSamplingFrequencies(1, 2, 1, 1, 1, 1);
        ASSERT_EQ(jpeg.SampleHDC(JpegPictures::smooth(20, 20), 20, 20, 0, 0), 0);
        expectError([&] { jpeg.SetSamplingFrequencies(c[0], c[1], c[2], c[3], c[4], c[5]); },
                    QStringLiteral("Invalid Sampling Value"));
        EXPECT_EQ(samplingOf(jpeg), (std::vector<std::pair<int, int>>{{1, 2}, {1, 1}, {1, 1}}));
        // the sampled picture stays, too
        EXPECT_EQ(cJpegTestAccess::components(jpeg)[0].coefficients.size(), 24u * 24u);
    }
}

TEST_F(JpegEncoder, SamplingSetsTheComponentList)
{
    const struct
    {
        std::array<int, 6> factors;
        std::vector<std::pair<int, int>> components;
    } cases[] = {
        {{3, 2, 0, 0, 0, 0}, {{1, 1}}}, // greyscale: H1 and V1 checked, not used
        {{2, 2, 1, 1, 1, 1}, {{2, 2}, {1, 1}, {1, 1}}},
        {{4, 4, 1, 2, 2, 1}, {{4, 4}, {1, 2}, {2, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.factors));
        cJpeg jpeg;
        // Sampling comes first so that there are coefficients to lose. An accepted change of
        // factors empties them, and a picture has to be sampled again after it; a refused change
        // keeps them.
        ASSERT_EQ(jpeg.SampleHDC(JpegPictures::smooth(20, 20), 20, 20, 0, 0), 0);
        const auto &f = c.factors;
        jpeg.SetSamplingFrequencies(f[0], f[1], f[2], f[3], f[4], f[5]);
        EXPECT_EQ(samplingOf(jpeg), c.components);
        int position = 1;
        for (const JpegComponent &comp : cJpegTestAccess::components(jpeg)) {
            EXPECT_TRUE(comp.coefficients.empty()); // earlier coefficients are dropped
            EXPECT_EQ(comp.identifier, position);
            // Luminance uses table 0, and both colour components share table 1.
            EXPECT_EQ(comp.quantSelector, position == 1 ? 0 : 1);
            ++position;
        }
    }
}

TEST_F(JpegEncoder, CommentOfMoreThan65533CharactersIsRefused)
{
    cJpeg jpeg;
    EXPECT_TRUE(jpeg.Comment().isEmpty());
    // A JPEG segment's length field has 16 bits and counts its own two bytes, which leaves 65535 -
    // 2 = 65533 for the text at one byte a character.
    const QString longest(65533, QLatin1Char('x'));
    jpeg.setComment(longest);
    EXPECT_EQ(jpeg.Comment(), longest);
    expectError([&] { jpeg.setComment(QString(65534, QLatin1Char('y'))); },
                QStringLiteral("Illegal Comment Length"));
    EXPECT_EQ(jpeg.Comment(), longest);
}

// Counts are rounded up per component, without filling up to a whole interleaved unit. For 333 x
// 257 at 2 x 2, luminance needs 333 / 8 = 41.6, so 42 columns; chroma has 167 samples across, so
// 21 columns. With 4 x 4, a width of 100 leaves 25 chroma samples, which is 4 blocks.
TEST_F(JpegEncoder, ComponentBlockCountsFollowPictureSizeAndSampling)
{
    const struct
    {
        int w, h;
        std::array<int, 6> factors;
        std::vector<std::pair<int, int>> blocks; // columns, rows per component
    } cases[] = {
        {200, 150, {2, 2, 1, 1, 1, 1}, {{25, 19}, {13, 10}, {13, 10}}},
        {333, 257, {2, 2, 1, 1, 1, 1}, {{42, 33}, {21, 17}, {21, 17}}},
        {1, 1, {2, 2, 1, 1, 1, 1}, {{1, 1}, {1, 1}, {1, 1}}},
        {100, 60, {4, 4, 1, 1, 1, 1}, {{13, 8}, {4, 2}, {4, 2}}},
        {17, 9, {1, 1, 0, 0, 0, 0}, {{3, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        cJpeg jpeg;
        const auto &f = c.factors;
        jpeg.SetSamplingFrequencies(f[0], f[1], f[2], f[3], f[4], f[5]);
        ASSERT_EQ(jpeg.SampleHDC(JpegPictures::smooth(c.w, c.h), c.w, c.h, 0, 0), 0);
        std::vector<std::pair<int, int>> blocks;
        for (const JpegComponent &comp : cJpegTestAccess::components(jpeg)) {
            blocks.emplace_back(comp.blockColumns, comp.blockRows);
            EXPECT_EQ(comp.coefficients.size(), size_t(comp.blockColumns) * comp.blockRows * 64);
        }
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST_F(JpegEncoder, OnePixelGivesOneFlatBlockPerComponent)
{
    cJpeg jpeg;
    // One pixel has to fill a whole 8 x 8 block, so the samples beyond the picture's edge must
    // repeat it. Any other filling would show up as AC coefficients.
    ASSERT_EQ(jpeg.SampleHDC(JpegPictures::filled(1, 1, qRgb(200, 100, 50)), 1, 1, 0, 0), 0);
    // The component values of that pixel; a block of 64 equal samples v has
    // the DC coefficient 8 v and no AC coefficient.
    const double values[3] = {0.299 * 200 + 0.587 * 100 + 0.114 * 50 - 128,
                              -0.16874 * 200 - 0.33126 * 100 + 0.5 * 50,
                              0.5 * 200 - 0.41869 * 100 - 0.08131 * 50};
    const auto &comps = cJpegTestAccess::components(jpeg);
    ASSERT_EQ(comps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(comps[i].coefficients.size(), 64u);
        const int q = cJpegTestAccess::quant(jpeg, i == 0 ? 0 : 1).entries[0];
        // Rounding moves a quotient by at most 0.5; the extra 0.0001 leaves room for
        // floating-point error and accepts either neighbour at a tie. Luminance here is 124.2 -
        // 128 = -3.8, so the unquantised DC is -30.4, and a table entry of 8 would make it -4.
        EXPECT_NEAR(comps[i].coefficients[0], 8 * values[i] / q, 0.5001);
        for (int k = 1; k < 64; ++k)
            EXPECT_EQ(comps[i].coefficients[size_t(k)], 0) << k;
    }
}

TEST_F(JpegEncoder, MidGreyGivesNoLuminanceCoefficient)
{
    cJpeg jpeg;
    jpeg.setQuality(100); // the finest steps: any error would show
    // The three luminance weights add up to 1, so grey 128 becomes exactly the level shift of 128
    // and leaves 0. Neither 37 nor 21 is a multiple of 8, so blocks filled up at the edge are
    // covered as well.
    ASSERT_EQ(jpeg.SampleHDC(JpegPictures::filled(37, 21, qRgb(128, 128, 128)), 37, 21, 0, 0), 0);
    const auto &y = cJpegTestAccess::components(jpeg)[0].coefficients;
    // std::all_of is true for an empty range, so without this check a picture that was not sampled
    // would pass.
    ASSERT_FALSE(y.empty());
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](qint16 v) { return v == 0; }));
}

TEST_F(JpegEncoder, SamplingOutsideThePictureReturnsOneAndKeepsTheCoefficients)
{
    const QImage picture = JpegPictures::smooth(40, 30);
    const struct
    {
        QImage picture;
        int w, h, left, top;
    } cases[] = {
        {QImage(), 10, 10, 0, 0}, {picture, 41, 30, 0, 0},  {picture, 40, 30, 1, 0},
        {picture, 10, 10, 35, 0}, {picture, 10, 10, 0, 25}, {picture, 10, 10, -1, 0},
        {picture, 0, 10, 0, 0},
    };
    // The cases cover a null image, a rectangle too wide by one, one shifted by one, one past the
    // right and one past the bottom edge, a negative left and a width of zero. A refusal is a
    // return value of 1, not an exception as with the sampling factors.
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4").arg(c.w).arg(c.h).arg(c.left).arg(c.top).toStdString());
        cJpeg jpeg;
        ASSERT_EQ(jpeg.SampleHDC(picture, 16, 16, 0, 0), 0);
        const std::vector<qint16> before = cJpegTestAccess::components(jpeg)[0].coefficients;
        EXPECT_EQ(jpeg.SampleHDC(c.picture, c.w, c.h, c.left, c.top), 1);
        EXPECT_EQ(cJpegTestAccess::components(jpeg)[0].coefficients, before);
    }
    // A rectangle inside the picture is taken from its place.
    cJpeg part;
    cJpeg whole;
    part.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
    whole.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
    // 24 + 16 = 40 and 22 + 8 = 30, so the rectangle touches the right and bottom edges exactly,
    // which must still be accepted.
    ASSERT_EQ(part.SampleHDC(picture, 16, 8, 24, 22), 0);
    ASSERT_EQ(whole.SampleHDC(picture.copy(24, 22, 16, 8), 16, 8, 0, 0), 0);
    EXPECT_EQ(cJpegTestAccess::components(part)[0].coefficients,
              cJpegTestAccess::components(whole)[0].coefficients);
}

TEST_F(JpegEncoder, ForwardTransformTimesScaleFactorsIsTheDirectDct)
{
    // The transform leaves one factor per row and one per column out of its result. s[0] is 1 /
    // sqrt(8), and s[k] is 1 / (4 cos(k pi / 16)) for the others. For the DC term s[0] * s[0] is
    // 1/8, so block[0] is the plain sum of the 64 samples.
    const double s[8] = {0.353553390593273, 0.25489778955208,  0.270598050073098, 0.300672443467523,
                         0.353553390593273, 0.449988111568207, 0.653281482438186, 1.28145772387074};
    // The fixed seed gives the same blocks in every run, so a failing round can be repeated.
    QRandomGenerator rng(7);
    cJpeg jpeg;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        double f[8][8];
        // The encoder's own work block: forwardDCT takes its input from here and writes the result
        // over it, so f keeps the samples for the direct sum.
        auto &block = cJpegTestAccess::block(jpeg);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // Round 0 is a ramp from -128 to 124; the others draw from -128 to 127, the range
                // of samples after the level shift.
                f[r][c] = round == 0 ? (r * 8 + c) * 4 - 128 : int(rng.bounded(256)) - 128;
                block[size_t(r * 8 + c)] = float(f[r][c]);
            }
        cJpegTestAccess::forwardDCT(jpeg);
        for (int v = 0; v < 8; ++v)       // vertical frequency: row
            for (int u = 0; u < 8; ++u) { // horizontal frequency: column
                double sum = 0;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        sum += f[y][x] * std::cos((2 * x + 1) * u * M_PI / 16) *
                               std::cos((2 * y + 1) * v * M_PI / 16);
                const double cu = u == 0 ? M_SQRT1_2 : 1.0;
                const double cv = v == 0 ? M_SQRT1_2 : 1.0;
                const double direct = 0.25 * cu * cv * sum;
                // The encoder works in float and the direct sum in double, hence a tolerance
                // rather than equality.
                EXPECT_NEAR(block[size_t(v * 8 + u)] * s[v] * s[u], direct, 0.05) << v << "," << u;
            }
    }
}

// ---------------------------------------------------------------------------
// Huffman tables

class JpegHuffman : public JpegEncoder
{
protected:
    // Builds a table from the frequencies through the encoder.
    HuffmanTable build(cJpeg &j, const std::vector<std::pair<int, qint32>> &freq)
    {
        // A reference to the encoder's own array, which optimize reads; clearing it keeps earlier
        // counts out of the new table.
        auto &f = cJpegTestAccess::freq(j);
        f.fill(0);
        for (const auto &p : freq)
            f[size_t(p.first)] = p.second;
        HuffmanTable t;
        // This yields bits and huffval. Callers run expand before they look at code or codeTopBit.
        cJpegTestAccess::optimize(j, t);
        return t;
    }
    static std::array<int, 256> lengths(const HuffmanTable &t)
    {
        std::array<int, 256> len{};
        // codeTopBit holds 1 << (length - 1), or 0 for a symbol without a code. A value of 4 has
        // two trailing zeros and so means length 3; 0 needs its own branch, as counting its zeros
        // would give 33.
        for (int s = 0; s < 256; ++s)
            len[size_t(s)] = t.codeTopBit[size_t(s)]
                                 ? qCountTrailingZeroBits(quint32(t.codeTopBit[size_t(s)])) + 1
                                 : 0;
        return len;
    }
};

TEST_F(JpegHuffman, TablesGiveEveryCountedSymbolAValidCode)
{
    // Fibonacci counts make the deepest possible tree, which forces the limit of 16 bits to act.
    // The largest of the 30 is 832040 and their sum 2178308, well within qint32.
    std::vector<std::pair<int, qint32>> fibonacci;
    qint32 a = 1, b = 1;
    for (int s = 0; s < 30; ++s) { // depth 29 before the lengths are limited
        fibonacci.emplace_back(s, a);
        const qint32 n = a + b;
        a = b;
        b = n;
    }
    std::vector<std::pair<int, qint32>> all256;
    for (int s = 0; s < 256; ++s)
        all256.emplace_back(s, 1 + s % 3);
    const struct
    {
        const char *name;
        std::vector<std::pair<int, qint32>> freq;
    } cases[] = {
        {"one symbol", {{0, 5}}},
        {"two symbols", {{1, 1}, {0xF0, 1000}}},
        {"four equal", {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        {"every symbol", all256},
        {"lengths above 16", fibonacci},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cJpeg jpeg;
        HuffmanTable t = build(jpeg, c.freq);
        const auto &f = cJpegTestAccess::freq(jpeg);
        EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](qint32 v) { return v == 0; }))
            << "the frequency array is left cleared";
        ASSERT_NO_THROW(cJpegTestAccess::expand(t, 255));
        int codes = 0;
        for (quint8 n : t.bits)
            codes += n;
        EXPECT_EQ(codes, int(c.freq.size())) << "the reserved symbol has no code";
        EXPECT_EQ(t.huffval.size(), c.freq.size());
        const auto len = lengths(t);
        double kraft = 0;
        for (const auto &p : c.freq) {
            const int l = len[size_t(p.first)];
            // Stops at a missing code, because the checks below are meaningful only for a length
            // of at least 1.
            ASSERT_GE(l, 1) << p.first;
            EXPECT_LE(l, 16) << p.first;
            EXPECT_NE(t.code[size_t(p.first)], (1 << l) - 1) << "all-ones code of " << p.first;
            kraft += std::ldexp(1.0, -l);
        }
        // Strictly below 1 because the code place of the reserved symbol stays free. Two symbols
        // get lengths 1 and 2, which add up to 0.75; the remaining quarter belongs to the code 11.
        EXPECT_LT(kraft, 1.0);
    }
}

TEST_F(JpegHuffman, EqualFrequenciesFavourTheLargerSymbol)
{
    // 3 and 7 tie at 2: the reserved symbol merges with 7 first; then 3 and
    // the merged pair tie with 200 at 5, and 200 takes the short code.
    cJpeg jpeg;
    HuffmanTable t = build(jpeg, {{3, 2}, {7, 2}, {200, 5}});
    cJpegTestAccess::expand(t, 255);
    const auto len = lengths(t);
    EXPECT_EQ(len[200], 1);
    EXPECT_EQ(len[3], 2);
    EXPECT_EQ(len[7], 3);
    // Symbols are listed by rising code length, here with the codes 0, 10 and 110; 111 is left
    // unused. The way ties are broken decides such lengths, and the comparison with jpegtran
    // depends on them.
    EXPECT_EQ(t.huffval, (std::vector<quint8>{200, 3, 7}));
}

TEST_F(JpegHuffman, MalformedTablesAreBadHuffmanTables)
{
    // bits[i] is the number of codes of length i + 1. {0, 2, 3} means two codes of 2 bits and
    // three of 3 bits: 00, 01, 100, 101, 110. As 111 stays free, that table is valid.
    const auto table = [](std::vector<int> bits, std::vector<int> values) {
        HuffmanTable t;
        for (size_t i = 0; i < bits.size(); ++i)
            t.bits[i] = quint8(bits[i]);
        for (int v : values)
            t.huffval.push_back(quint8(v));
        return t;
    };
    std::vector<int> many;
    for (int s = 0; s < 256; ++s)
        many.push_back(s);
    // A 257th value to match the counts 255 + 2, so that the total is what breaks the rule and not
    // a missing value.
    many.push_back(0);
    const struct
    {
        const char *name;
        HuffmanTable t;
        // The highest symbol allowed: 11 for DC, where a symbol is a bit count, and 255 for AC,
        // where it is a whole byte.
        int largest;
        bool bad;
    } cases[] = {
        {"valid DC table", table({0, 2, 3}, {0, 1, 2, 3, 4}), 11, false},
        {"more than 256 symbols", table({0, 0, 0, 0, 0, 0, 0, 0, 255, 2}, many), 255, true},
        {"symbol above the largest", table({0, 2, 3}, {0, 1, 2, 3, 12}), 11, true},
        {"symbol twice", table({0, 2, 3}, {0, 1, 2, 3, 1}), 11, true},
        {"all-ones code", table({2}, {0, 1}), 11, true},
        {"all-ones code at 3 bits", table({0, 1, 6}, {0, 1, 2, 3, 4, 5, 6}), 255, true},
        {"no symbol", table({}, {}), 255, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because expand works on the table it is given and the case is const.
        HuffmanTable t = c.t;
        if (c.bad) {
            expectError([&] { cJpegTestAccess::expand(t, c.largest); },
                        QStringLiteral("Bad Huffman Table"));
        } else {
            EXPECT_NO_THROW(cJpegTestAccess::expand(t, c.largest));
        }
    }
}

// ---------------------------------------------------------------------------
// Bit writer and block coding

TEST_F(JpegEncoder, BitWriterStuffsFFAndFillsTheLastByteWithOnes)
{
    const struct
    {
        const char *name;
        // The top bit is a mask that sets the width: 4 writes 3 bits, 1024 writes 11. So 10110
        // followed by 01000000001 gives B2 01. Three bits 101 are filled up with ones to BF, and
        // -2 under mask 4 counts as 110 and gives DF.
        std::vector<std::pair<qint32, qint32>> puts; // top bit, value
        QByteArray bytes;
    } cases[] = {
        {"three bits", {{4, 0b101}}, QByteArray("\xBF", 1)},
        {"one full byte", {{128, 0x5A}}, QByteArray("\x5A", 1)},
        {"FF is followed by 00", {{128, 0xFF}}, QByteArray("\xFF\x00", 2)},
        {"FF from the fill bits", {{2, 0b11}}, QByteArray("\xFF\x00", 2)},
        {"across bytes", {{16, 0b10110}, {1024, 0b1000000001}}, QByteArray("\xB2\x01", 2)},
        {"only the low bits count", {{4, -2}}, QByteArray("\xDF", 1)},
        {"top bit 0 writes nothing", {{0, 0x55}}, QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cJpeg jpeg;
        cJpegTestAccess::out(jpeg).clear();
        cJpegTestAccess::resetBits(jpeg);
        for (const auto &p : c.puts)
            cJpegTestAccess::putBits(jpeg, p.first, p.second);
        cJpegTestAccess::flushBits(jpeg);
        EXPECT_EQ(cJpegTestAccess::out(jpeg).toHex(' '), c.bytes.toHex(' '));
    }
}

// Reads the coded symbols and additional bits of one block back.
class BlockReader
{
public:
    explicit BlockReader(const QByteArray &bytes) : m_bytes(bytes) {}
    int bit()
    {
        const int byte = static_cast<quint8>(m_bytes.at(m_pos / 8));
        const int b = (byte >> (7 - m_pos % 8)) & 1;
        ++m_pos;
        // Runs once the last bit of a byte has been read. A coded FF is followed by a 00 that
        // carries no data, so all 8 bits of it are passed over.
        if (m_pos % 8 == 0 && byte == 0xFF)
            m_pos += 8; // the stuffed 00
        return b;
    }
    int symbol(const HuffmanTable &t)
    {
        // Lengthens the code bit by bit until a symbol has exactly this length and value. No code
        // is the start of another, so the first match is the right one; 16 bits without a match
        // give -1. The table must have been expanded.
        int code = 0;
        for (int l = 1; l <= 16; ++l) {
            code = code * 2 + bit();
            for (int s = 0; s < 256; ++s)
                if (t.codeTopBit[size_t(s)] == (1 << (l - 1)) && t.code[size_t(s)] == code)
                    return s;
        }
        return -1;
    }
    int value(int category)
    {
        int v = 0;
        for (int i = 0; i < category; ++i)
            v = v * 2 + bit();
        // The upper half of a category's range is positive, the lower half negative. In category
        // 3, 101 is 5, while 010 is 2, below 4, and becomes 2 - 8 + 1 = -5. Category 0 reads no
        // bits and gives 0.
        return category && v < (1 << (category - 1)) ? v - (1 << category) + 1 : v;
    }

private:
    QByteArray m_bytes;
    int m_pos = 0;
};

TEST_F(JpegEncoder, BlockCodingUsesRunsOfSixteenAndEndOfBlock)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<int, int>> nonZero; // zigzag index, value
        // The high four bits are the zeros before a value, the low four its category. In the first
        // case 45 zeros lie between 17 and 63: two F0 take 32, 13 remain, and -1 has category 1,
        // so D1. In the second, 17 zeros before 100 give F0 and then 17.
        std::vector<int> symbols;                 // AC symbols in order
    } cases[] = {
        // 16 zeros, then a value: F0 and the value with run 0; ends on 63: no end-of-block
        {"ends on coefficient 63", {{0, 5}, {17, 3}, {63, -1}}, {0xF0, 0x02, 0xF0, 0xF0, 0xD1}},
        {"ends on zeros", {{0, -300}, {1, 1}, {2, -2}, {20, 100}}, {0x01, 0x02, 0xF0, 0x17, 0x00}},
        {"only DC", {{0, 0}}, {0x00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<qint16, 64> block{};
        for (const auto &p : c.nonZero)
            block[size_t(p.first)] = qint16(p.second);
        cJpeg jpeg;
        JpegComponent comp;
        comp.coefficients.assign(block.begin(), block.end());
        // Tables from this block's own statistics, the DC one with the DC category.
        auto &freq = cJpegTestAccess::freq(jpeg);
        freq.fill(0);
        cJpegTestAccess::collectAC(jpeg, comp);
        // The statistics know how often a symbol occurs but not where, so both sides are compared
        // as sorted lists.
        std::vector<int> counted;
        for (int s = 0; s < 256; ++s)
            for (int n = 0; n < freq[size_t(s)]; ++n)
                counted.push_back(s);
        std::vector<int> expected = c.symbols;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(counted, expected) << "statistics and coding walk the block alike";
        HuffmanTable ac;
        // optimize also leaves the frequency array at zero, so the single DC count set below
        // stands alone in it.
        cJpegTestAccess::optimize(jpeg, ac);
        cJpegTestAccess::expand(ac, 255);
        const int diff = block[0] - 2; // the predictor below
        // The category is the number of bits of the absolute value: 5 - 2 = 3 needs 2 bits, -300 -
        // 2 = -302 needs 9. Zero is set apart because it has no logarithm.
        const int dcCategory = diff == 0 ? 0 : int(std::log2(std::abs(diff))) + 1;
        freq[size_t(dcCategory)] = 1;
        HuffmanTable dc;
        cJpegTestAccess::optimize(jpeg, dc);
        cJpegTestAccess::expand(dc, 11);

        cJpegTestAccess::out(jpeg).clear();
        cJpegTestAccess::resetBits(jpeg);
        qint32 predictor = 2;
        cJpegTestAccess::encodeBlock(jpeg, block.data(), predictor, dc, ac);
        cJpegTestAccess::flushBits(jpeg);
        // encodeBlock takes the predictor by reference and leaves this block's DC value in it for
        // the next block of the component.
        EXPECT_EQ(predictor, block[0]);

        // The spare bytes let the reader look a little beyond the end when the stream is wrong,
        // instead of leaving the array.
        BlockReader reader(cJpegTestAccess::out(jpeg) + QByteArray(4, '\0'));
        const int dcSymbol = reader.symbol(dc);
        EXPECT_EQ(reader.value(dcSymbol), block[0] - 2);
        std::vector<int> symbols;
        std::vector<std::pair<int, int>> values{{0, block[0]}};
        int k = 1;
        // k is the next coefficient to be filled. The loop ends either on 00 or by passing 63,
        // since a block whose last coefficient is not zero has no end-of-block symbol.
        while (k < 64) {
            const int s = reader.symbol(ac);
            ASSERT_GE(s, 0);
            symbols.push_back(s);
            if (s == 0x00)
                break;
            // F0 stands for 16 zeros and has no additional bits, so no value may be read after it.
            if (s == 0xF0) {
                k += 16;
                continue;
            }
            k += s >> 4;
            values.emplace_back(k, reader.value(s & 15));
            ++k;
        }
        EXPECT_EQ(symbols, c.symbols);
        std::vector<std::pair<int, int>> nonZero;
        for (const auto &p : c.nonZero)
            nonZero.push_back(p);
        EXPECT_EQ(values, nonZero);
    }
}

} // namespace
