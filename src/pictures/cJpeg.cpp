/*
 * Turns a QImage into a baseline JPEG file with Huffman tables fitted to its content. SampleHDC
 * converts the pixels to brightness and colour components, reduces them by their sampling factors
 * and stores the transformed, quantised blocks as coefficients. SaveFile counts the symbols of
 * these blocks, builds the tables, collects the segments in m_out and puts them on disk. Quality
 * and sampling factors must be set before SampleHDC, because the stored coefficients depend on
 * both and SaveFile writes the current settings into the header. Counting and coding must walk the
 * blocks in the same order; otherwise a symbol could lack its code.
 */
#include "cJpeg.h"

#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <functional>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace {

// For each natural position row * 8 + column its index in the zigzag order,
// built by walking the anti-diagonals from the top-left corner, the first
// step going to the right.
std::array<int, 64> makeJpegZigzag()
{
    // zig[8] (row 1, column 0) is 2 and zig[16] is 3: the walk goes (0,0), (0,1), (1,0), (2,0).
    // The parity of r + c gives the direction on the current diagonal.
    std::array<int, 64> zig{};
    int r = 0;
    int c = 0;
    for (int i = 0; i < 64; ++i) {
        zig[r * 8 + c] = i;
        if ((r + c) % 2 == 0) { // up and to the right
            if (c == 7)
                ++r;
            else if (r == 0)
                ++c;
            else {
                --r;
                ++c;
            }
        } else { // down and to the left
            // The bottom edge is tested before the left one: at (7,0) both hold, and the step must
            // go right, since down would leave the block.
            if (r == 7)
                ++c;
            else if (c == 0)
                ++r;
            else {
                ++r;
                --c;
            }
        }
    }
    return zig;
}

const std::array<int, 64> &jpegZigzag()
{
    static const std::array<int, 64> zig = makeJpegZigzag();
    return zig;
}

// The example tables of ITU-T T.81 Annex K (K.1 luminance, K.2
// chrominance), in natural order; jpegBaseTable gives them in zigzag order.
// clang-format off
constexpr std::array<quint8, 64> kJpegLumaNatural = {
     16,  11,  10,  16,  24,  40,  51,  61,
     12,  12,  14,  19,  26,  58,  60,  55,
     14,  13,  16,  24,  40,  57,  69,  56,
     14,  17,  22,  29,  51,  87,  80,  62,
     18,  22,  37,  56,  68, 109, 103,  77,
     24,  35,  55,  64,  81, 104, 113,  92,
     49,  64,  78,  87, 103, 121, 120, 101,
     72,  92,  95,  98, 112, 100, 103,  99};
constexpr std::array<quint8, 64> kJpegChromaNatural = {
     17,  18,  24,  47,  99,  99,  99,  99,
     18,  21,  26,  66,  99,  99,  99,  99,
     24,  26,  56,  99,  99,  99,  99,  99,
     47,  66,  99,  99,  99,  99,  99,  99,
     99,  99,  99,  99,  99,  99,  99,  99,
     99,  99,  99,  99,  99,  99,  99,  99,
     99,  99,  99,  99,  99,  99,  99,  99,
     99,  99,  99,  99,  99,  99,  99,  99};
// clang-format on

std::array<int, 64> jpegBaseTable(const std::array<quint8, 64> &natural)
{
    std::array<int, 64> zz{};
    for (int n = 0; n < 64; ++n)
        zz[jpegZigzag()[n]] = natural[n];
    return zz;
}

// s_k = 1 / (sqrt(8) * c_k), c_0 = 1, c_k = sqrt(2) * cos(k * pi / 16): the
// factors that turn the scaled transform's output into the true DCT.
constexpr double kJpegScale[8] = {0.353553390593273, 0.25489778955208,  0.270598050073098,
                                  0.300672443467523, 0.353553390593273, 0.449988111568207,
                                  0.653281482438186, 1.28145772387074};

// Rounding to the nearest integer, a half going to the even neighbour (the
// processor's default mode).
inline int jpegRoundHalfEven(float v)
{
#if defined(__SSE__) || defined(_M_X64)
    return _mm_cvtss_si32(_mm_set_ss(v));
#else
    return static_cast<int>(std::nearbyint(v));
#endif
}

// The number of bits of the absolute value, which is also the number of extra bits coded after the
// symbol: 0 gives 0, -3 gives 2, 5 gives 3.
inline int jpegCategory(int v)
{
    unsigned a = static_cast<unsigned>(v < 0 ? -v : v);
    int n = 0;
    while (a) {
        ++n;
        a >>= 1;
    }
    return n;
}

// A code's length is kept as a mask of its highest bit, 1 << (length - 1), so 4 means three bits;
// 0 means that there is no code.
inline int jpegCodeLength(qint32 topBit)
{
    return topBit == 0 ? 0 : qCountTrailingZeroBits(static_cast<quint32>(topBit)) + 1;
}

// The AC coefficients 1..63 of a block as the symbols that code them, in
// order: F0 for each full run of 16 zeros, run * 16 + category with the
// value for a non-zero coefficient, and 00 (end of block) when the block
// ends on zeros. The statistics and the coder walk a block alike through it.
template <typename F> inline void jpegWalkAC(const qint16 *block, F &&symbol)
{
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int v = block[k];
        if (v == 0) {
            ++run;
            continue;
        }
        // Runs are split only when a non-zero value follows, so trailing zeros become a single 00
        // however many they are. Eighteen zeros before a 5 give F0, then 0x23 with value 5: run 2,
        // category 3.
        while (run > 15) {
            symbol(0xF0, 0, 0);
            run -= 16;
        }
        const int cat = jpegCategory(v);
        symbol(run * 16 + cat, v, cat);
        run = 0;
    }
    // A block whose coefficient 63 is not zero has run 0 here and gets no end-of-block symbol.
    if (run != 0)
        symbol(0x00, 0, 0);
}

// A 16-bit number of a segment, high byte first.
inline void jpegAppend16(QByteArray &out, int v)
{
    out.append(static_cast<char>((v >> 8) & 0xFF));
    out.append(static_cast<char>(v & 0xFF));
}

SedimoError jpegError(const char *description)
{
    return SedimoError(1, QString::fromLatin1(description), QStringLiteral("cJpeg"));
}

// Where the pixels of one drawn component size are read: 32-bit pixels,
// cw x ch of them; the sampling repeats the last column and row out to whole
// blocks.
struct JpegDrawing
{
    // Points into the source image or into own, so it is valid only while that buffer is neither
    // freed nor refilled.
    const uchar *bits = nullptr;
    qsizetype stride = 0; // bytes per row
    int cw = 0;
    int ch = 0;
    std::vector<quint32> own; // the reduced drawing, when it is not the picture itself
};

// The source rectangle reduced to cw x ch pixels: each target pixel is the
// average of the source area it covers (partly covered pixels by their
// share), computed in single precision and rounded.
void jpegReduceArea(const QImage &src, int left, int top, int w, int h, JpegDrawing &d)
{
    const int cw = d.cw;
    const int ch = d.ch;
    d.own.assign(static_cast<size_t>(cw) * ch, 0);
    // Target pixel t covers [t * n, (t + 1) * n) of the source measured in
    // units of 1 / m pixel (n source pixels onto m target pixels): the weight
    // of a source pixel is its overlap in those units, exact in integers.
    struct Tap
    {
        int index;
        float weight;
    };
    // Lists for each target index the source indexes and weights that make it up. With 3 pixels
    // onto 2, target 0 covers units 0 to 3: pixel 0 overlaps by 2 and pixel 1 by 1, giving 2/3 and
    // 1/3. The weights of a target add up to 1, because its overlaps add up to n.
    auto taps = [](int n, int m) {
        std::vector<std::vector<Tap>> all(m);
        for (int t = 0; t < m; ++t) {
            const qint64 a = static_cast<qint64>(t) * n;
            const qint64 b = static_cast<qint64>(t + 1) * n;
            for (qint64 s = a / m; s * m < b && s < n; ++s) {
                const qint64 lo = std::max(a, s * m);
                const qint64 hi = std::min(b, (s + 1) * m);
                if (hi > lo)
                    all[t].push_back(
                        {static_cast<int>(s), static_cast<float>(hi - lo) / static_cast<float>(n)});
            }
        }
        return all;
    };
    const auto xTaps = taps(w, cw);
    const auto yTaps = taps(h, ch);
    // The vertical average of the rows under one target row is gathered here first, per source
    // column and channel; the horizontal average then runs over these sums, not over the full
    // area.
    std::vector<float> column(static_cast<size_t>(w) * 3);
    for (int ty = 0; ty < ch; ++ty) {
        std::fill(column.begin(), column.end(), 0.0f);
        for (const Tap &ry : yTaps[ty]) {
            const auto *line =
                reinterpret_cast<const QRgb *>(src.constScanLine(top + ry.index)) + left;
            float *acc = column.data();
            for (int x = 0; x < w; ++x, acc += 3) {
                acc[0] += static_cast<float>(qRed(line[x])) * ry.weight;
                acc[1] += static_cast<float>(qGreen(line[x])) * ry.weight;
                acc[2] += static_cast<float>(qBlue(line[x])) * ry.weight;
            }
        }
        quint32 *out = d.own.data() + static_cast<size_t>(ty) * cw;
        for (int tx = 0; tx < cw; ++tx) {
            float rgb[3] = {0.0f, 0.0f, 0.0f};
            for (const Tap &rx : xTaps[tx])
                for (int k = 0; k < 3; ++k)
                    rgb[k] += column[static_cast<size_t>(rx.index) * 3 + k] * rx.weight;
            const auto ch8 = [](float v) { return std::clamp(jpegRoundHalfEven(v), 0, 255); };
            out[tx] = qRgb(ch8(rgb[0]), ch8(rgb[1]), ch8(rgb[2]));
        }
    }
    d.bits = reinterpret_cast<const uchar *>(d.own.data());
    d.stride = static_cast<qsizetype>(cw) * 4;
}

} // namespace

// Starts with 2 x 2 sampling for the first component, so the two colour components are kept at
// half the width and height; the first uses quantisation table 0, the others table 1. m_hMax and
// m_vMax must match the component list.
cJpeg::cJpeg()
{
    m_components.resize(3);
    m_components[0].H = 2;
    m_components[0].V = 2;
    for (size_t i = 0; i < 3; ++i) {
        m_components[i].identifier = static_cast<qint32>(i) + 1;
        m_components[i].quantSelector = i == 0 ? 0 : 1;
    }
    m_hMax = 2;
    m_vMax = 2;
    buildQuantTables();
}

cJpeg::~cJpeg() = default;

void cJpeg::setQuality(qint32 quality)
{
    if (quality < 1 || quality > 100)
        return;
    m_quality = quality;
    buildQuantTables();
}

void cJpeg::buildQuantTables()
{
    // Percentage by which the base tables are scaled: quality 25 gives 200, 50 gives 100, 75 gives
    // 50 and 100 gives 0.
    const double s = m_quality < 50 ? std::nearbyint(5000.0 / m_quality) : 200.0 - 2.0 * m_quality;
    const std::array<int, 64> bases[2] = {jpegBaseTable(kJpegLumaNatural),
                                          jpegBaseTable(kJpegChromaNatural)};
    for (int t = 0; t < 2; ++t) {
        for (int z = 0; z < 64; ++z) {
            // At quality 75 the luminance base 16 gives (16 * 50 + 50) / 100 = 8.5, rounded to
            // even as 8. The lower bound below replaces the 0 of quality 100, by which nothing
            // could be divided; the upper one keeps entries within the 8 bits WriteDQT writes.
            const double e = std::nearbyint((bases[t][z] * s + 50.0) / 100.0);
            m_quant[t].entries[z] = static_cast<quint16>(std::clamp(e, 1.0, 255.0));
        }
    }
    ComputeQuantMultipliers(0);
    ComputeQuantMultipliers(1);
}

// Joins quantisation with the scale factors the fast transform leaves out, so one multiplication
// per coefficient does both. For entry 8 at position 0: 0.353553 * 0.353553 / 8 = 0.015625; a flat
// block of value 100 sums to 6400 and becomes 100.
void cJpeg::ComputeQuantMultipliers(int selector)
{
    QuantTable &q = m_quant[selector];
    for (quint16 e : q.entries)
        if (e < 1 || e > 255)
            throw jpegError("Bad Quantization Table");
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int z = jpegZigzag()[r * 8 + c];
            q.multipliers[z] = static_cast<float>(kJpegScale[r] * kJpegScale[c] / q.entries[z]);
        }
}

// Four zeros after H1 and V1 select a grey picture. The arguments are checked and the new list is
// built before the old one is replaced, so an invalid value leaves the settings as they were. The
// new components have no coefficients: SampleHDC must run again before SaveFile.
void cJpeg::SetSamplingFrequencies(qint32 H1, qint32 V1, qint32 H2, qint32 V2, qint32 H3, qint32 V3)
{
    const auto valid = [](qint32 v) { return v >= 1 && v <= 4; };
    if (!valid(H1) || !valid(V1))
        throw jpegError("Invalid Sampling Value");
    const bool grey = H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0;
    if (!grey && (!valid(H2) || !valid(H3) || !valid(V2) || !valid(V3)))
        throw jpegError("Invalid Sampling Value");
    std::vector<JpegComponent> list;
    if (grey) {
        list.resize(1); // one component 1 x 1: H1 and V1 do not matter then
    } else {
        list.resize(3);
        const qint32 hv[3][2] = {{H1, V1}, {H2, V2}, {H3, V3}};
        for (size_t i = 0; i < 3; ++i) {
            list[i].H = hv[i][0];
            list[i].V = hv[i][1];
            list[i].quantSelector = i == 0 ? 0 : 1;
        }
    }
    for (size_t i = 0; i < list.size(); ++i)
        list[i].identifier = static_cast<qint32>(i) + 1;
    m_components = std::move(list);
    m_hMax = 1;
    m_vMax = 1;
    for (const JpegComponent &c : m_components) {
        m_hMax = std::max(m_hMax, c.H);
        m_vMax = std::max(m_vMax, c.V);
    }
}

void cJpeg::setComment(const QString &comment)
{
    // The segment's 16-bit length counts itself (2 bytes) and one byte a character.
    if (comment.size() > 65533)
        throw jpegError("Illegal Comment Length");
    m_comment = comment;
}

// Fills the coefficients of every component from the given rectangle. Returns 0 when done and 1,
// without sampling, when the picture is null or the rectangle is empty or not inside it.
qint32 cJpeg::SampleHDC(const QImage &picture, qint32 lWidth, qint32 lHeight, qint32 lSrcLeft,
                        qint32 lSrcTop)
{
    m_precision = 8;
    m_width = lWidth;
    m_height = lHeight;
    // The right and bottom tests subtract from the picture's size, since lSrcLeft + lWidth could
    // overflow.
    if (picture.isNull() || lWidth <= 0 || lHeight <= 0 || lSrcLeft < 0 || lSrcTop < 0 ||
        lSrcLeft > picture.width() - lWidth || lSrcTop > picture.height() - lHeight)
        return 1;

    const QImage src =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    // Rows for Y, Cb and Cr. The Y factors add up to 1 and its -128 centres the range on zero; the
    // colour factors add up to 0, so their values are centred already. White (255, 255, 255) gives
    // 127, 0, 0.
    static const float kConv[3][4] = {{0.299f, 0.587f, 0.114f, -128.0f},
                                      {-0.16874f, -0.33126f, 0.5f, 0.0f},
                                      {0.5f, -0.41869f, -0.08131f, 0.0f}};
    JpegDrawing drawing;
    for (size_t i = 0; i < m_components.size(); ++i) {
        JpegComponent &comp = m_components[i];
        comp.identifier = static_cast<qint32>(i) + 1;
        // 100 x 75 pixels with 2 x 2 sampling: the first component stays 100 x 75, fills 104 x 80
        // and has 13 x 10 blocks; a 1 x 1 component becomes 50 x 38, fills 56 x 40 and has 7 x 5.
        const int cw = static_cast<int>(std::ceil(static_cast<double>(comp.H) * lWidth / m_hMax));
        const int ch = static_cast<int>(std::ceil(static_cast<double>(comp.V) * lHeight / m_vMax));
        const int pw = (cw + 7) / 8 * 8;
        const int ph = (ch + 7) / 8 * 8;
        comp.blockColumns = pw / 8;
        comp.blockRows = ph / 8;
        comp.coefficients.assign(static_cast<size_t>(pw) * ph, 0);

        // The drawing is kept while the size stays the same, so two colour components with equal
        // factors share one reduction.
        if (cw != drawing.cw || ch != drawing.ch) {
            drawing.cw = cw;
            drawing.ch = ch;
            if (cw == lWidth && ch == lHeight) {
                drawing.own.clear();
                drawing.bits = src.constScanLine(lSrcTop) + static_cast<qsizetype>(lSrcLeft) * 4;
                drawing.stride = src.bytesPerLine();
            } else {
                jpegReduceArea(src, lSrcLeft, lSrcTop, lWidth, lHeight, drawing);
            }
        }

        const float *k = kConv[std::min<size_t>(i, 2)];
        // Offset of the next block in coefficients; QuantizeBlock moves it on by 64. Blocks
        // therefore lie row by row, each in zigzag order.
        qint32 position = 0;
        int xs[8];
        for (int by = 0; by < comp.blockRows; ++by) {
            for (int bx = 0; bx < comp.blockColumns; ++bx) {
                // With cw = 50 the last block covers columns 48 to 55 and reads 48, 49 and then 49
                // six more times.
                for (int c = 0; c < 8; ++c)
                    xs[c] = std::min(bx * 8 + c, cw - 1);
                for (int r = 0; r < 8; ++r) {
                    const int y = std::min(by * 8 + r, ch - 1);
                    const auto *line =
                        reinterpret_cast<const QRgb *>(drawing.bits + y * drawing.stride);
                    float *out = m_block.data() + r * 8;
                    for (int c = 0; c < 8; ++c) {
                        const QRgb p = line[xs[c]];
                        out[c] = k[0] * static_cast<float>(qRed(p)) +
                                 k[1] * static_cast<float>(qGreen(p)) +
                                 k[2] * static_cast<float>(qBlue(p)) + k[3];
                    }
                }
                ForwardDCT();
                QuantizeBlock(comp.coefficients, position, comp.quantSelector);
            }
        }
    }
    return 0;
}

// Transforms m_block in place, columns first and then rows. The results are scaled: the plain sum
// of the 64 samples stands at position 0, and the missing factors are in the multipliers
// QuantizeBlock applies, so the two must be used together.
void cJpeg::ForwardDCT()
{
    // Arai, Agui and Nakajima: every intermediate value is single precision,
    // the four constants double precision.
    const auto pass = [](float *d, int step) {
        // The inputs are read into t0 to t7 before the first output is stored, which lets the pass
        // overwrite its own data. Sums feed the even outputs, differences the odd ones.
        const float t0 = d[0] + d[7 * step], t7 = d[0] - d[7 * step];
        const float t1 = d[step] + d[6 * step], t6 = d[step] - d[6 * step];
        const float t2 = d[2 * step] + d[5 * step], t5 = d[2 * step] - d[5 * step];
        const float t3 = d[3 * step] + d[4 * step], t4 = d[3 * step] - d[4 * step];

        const float e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
        d[0] = e10 + e11;
        d[4 * step] = e10 - e11;
        const float z1 = static_cast<float>(static_cast<double>(e12 + e13) * 0.707106781186548);
        d[2 * step] = e13 + z1;
        d[6 * step] = e13 - z1;

        const float o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
        const float z5 = static_cast<float>(static_cast<double>(o10 - o12) * 0.382683432365091);
        const float z2 = static_cast<float>(0.541196100146196 * o10 + z5);
        const float z4 = static_cast<float>(1.30656296487638 * o12 + z5);
        const float z3 = static_cast<float>(static_cast<double>(o11) * 0.707106781186548);
        const float z11 = t7 + z3, z13 = t7 - z3;
        d[5 * step] = z13 + z2;
        d[3 * step] = z13 - z2;
        d[step] = z11 + z4;
        d[7 * step] = z11 - z4;
    };
    for (int c = 0; c < 8; ++c)
        pass(m_block.data() + c, 8);
    for (int r = 0; r < 8; ++r)
        pass(m_block.data() + r * 8, 1);
}

// Reads m_block in natural order and stores at the zigzag index, where the multipliers are ordered
// alike. store must have room for 64 values from position on.
void cJpeg::QuantizeBlock(std::vector<qint16> &store, qint32 &position, int selector)
{
    const auto &mult = m_quant[selector].multipliers;
    const auto &zig = jpegZigzag();
    qint16 *out = store.data() + position;
    for (int n = 0; n < 64; ++n) {
        const int z = zig[n];
        out[z] = static_cast<qint16>(jpegRoundHalfEven(m_block[n] * mult[z]));
    }
    position += 64;
}

// ---------------------------------------------------------------------------
// Huffman coding and file output

std::vector<cJpeg::Scan> cJpeg::scans() const
{
    // Consecutive components share a scan while their blocks per MCU stay
    // within 10 and they are at most 3; a component of more than 10 blocks
    // per MCU is a scan of its own.
    std::vector<Scan> list;
    // Factors 2 x 2, 1 x 1, 1 x 1 make 4 + 1 + 1 = 6 blocks and one scan. Three components of 2 x
    // 2 would make 12, so the third goes into a scan of its own.
    Scan current;
    int sum = 0;
    const auto close = [&] {
        if (!current.components.empty())
            list.push_back(current);
        current.components.clear();
        sum = 0;
    };
    for (size_t i = 0; i < m_components.size(); ++i) {
        const int hv = m_components[i].H * m_components[i].V;
        if (hv > 10) {
            close();
            current.components.push_back(static_cast<int>(i));
            close();
            continue;
        }
        if (!current.components.empty() && (sum + hv > 10 || current.components.size() == 3))
            close();
        current.components.push_back(static_cast<int>(i));
        sum += hv;
    }
    close();
    return list;
}

// An interleaved scan's MCUs cover 8 Hmax x 8 Vmax pixels each.
qint32 cJpeg::mcuColumns() const
{
    // Rounds up: a width of 100 with m_hMax 2 gives (100 + 15) / 16 = 7 units of 16 pixels.
    return (m_width + 8 * m_hMax - 1) / (8 * m_hMax);
}

qint32 cJpeg::mcuRows() const
{
    return (m_height + 8 * m_vMax - 1) / (8 * m_vMax);
}

// Calls f for the blocks in the order an interleaved scan codes them: unit by unit, in it
// component by component, and there V rows of H blocks. A position beyond the component's own grid
// gives a null block: 7 units of H = 2 ask for 14 columns, and with 13 stored the last is such a
// dummy.
template <typename F> void cJpeg::forEachInterleavedBlock(const Scan &scan, F &&f) const
{
    const qint32 columns = mcuColumns();
    const qint32 rows = mcuRows();
    for (qint32 R = 0; R < rows; ++R)
        for (qint32 C = 0; C < columns; ++C)
            for (int ci : scan.components) {
                const JpegComponent &comp = m_components[static_cast<size_t>(ci)];
                for (qint32 v = 0; v < comp.V; ++v) {
                    const qint32 row = R * comp.V + v;
                    for (qint32 h = 0; h < comp.H; ++h) {
                        const qint32 col = C * comp.H + h;
                        if (row < comp.blockRows && col < comp.blockColumns)
                            f(ci, comp.coefficients.data() +
                                      (static_cast<size_t>(row) * comp.blockColumns + col) * 64);
                        else
                            f(ci, static_cast<const qint16 *>(nullptr));
                    }
                }
            }
}

qint64 cJpeg::dummyBlockCount(int componentIndex) const
{
    const JpegComponent &comp = m_components[static_cast<size_t>(componentIndex)];
    return static_cast<qint64>(mcuColumns()) * comp.H * mcuRows() * comp.V -
           static_cast<qint64>(comp.blockColumns) * comp.blockRows;
}

// Counts the categories of the differences between neighbouring DC values in storage order,
// starting from 0 just as WriteScan does. It adds to m_freq, so components sharing a table are
// counted together.
void cJpeg::CollectDCStatistics(const JpegComponent &comp)
{
    if (comp.coefficients.empty())
        throw SedimoError::outOfRange(QStringLiteral("cJpeg")); // nothing sampled
    qint32 previous = 0;
    for (size_t p = 0; p < comp.coefficients.size(); p += 64) {
        const qint32 dc = comp.coefficients[p];
        ++m_freq[jpegCategory(dc - previous)];
        previous = dc;
    }
}

// Interleaving changes the order of a component's blocks and with it the differences, so the scan
// is walked as WriteInterleavedScan walks it, and other components' blocks are passed over.
void cJpeg::CollectDCStatisticsInterleaved(const Scan &scan, int componentIndex)
{
    if (m_components[static_cast<size_t>(componentIndex)].coefficients.empty())
        throw SedimoError::outOfRange(QStringLiteral("cJpeg")); // nothing sampled
    qint32 previous = 0;
    forEachInterleavedBlock(scan, [&](int ci, const qint16 *block) {
        if (ci != componentIndex)
            return;
        if (!block) { // a dummy block repeats the predictor: difference 0
            ++m_freq[0];
            return;
        }
        ++m_freq[jpegCategory(block[0] - previous)];
        previous = block[0];
    });
}

void cJpeg::CollectACStatistics(const JpegComponent &comp)
{
    for (size_t p = 0; p < comp.coefficients.size(); p += 64)
        jpegWalkAC(comp.coefficients.data() + p,
                   [this](int symbol, int, int) { ++m_freq[static_cast<size_t>(symbol)]; });
}

// Builds the code lengths (bits) and the symbols ordered by length (huffval) from m_freq, and
// leaves m_freq all zero for the next count. Frequencies 5, 2 and 1 for symbols 0, 1 and 2 plus
// the reserved 1 give lengths 1, 2, 3 and 3; after the reserved code is dropped the codes are 0,
// 10 and 110.
void cJpeg::OptimizeHuffmanTable(HuffmanTable &table)
{
    // ITU-T T.81 Annex K.2, Figures K.1 to K.4.
    constexpr int kMaxLength = 64; // far above what 32-bit counts can produce
    std::array<int, 257> codeSize{};
    std::array<int, 257> others;
    others.fill(-1);
    m_freq[256] = 1; // reserved, so that no real code consists of 1 bits only
    for (;;) {
        // The two smallest non-zero frequencies; the larger symbol wins a tie.
        int c1 = -1;
        int c2 = -1;
        qint64 v1 = 0;
        qint64 v2 = 0;
        for (int i = 0; i <= 256; ++i) {
            const qint64 f = m_freq[static_cast<size_t>(i)];
            if (f == 0)
                continue;
            if (c1 < 0 || f <= v1) {
                c2 = c1;
                v2 = v1;
                c1 = i;
                v1 = f;
            } else if (c2 < 0 || f <= v2) {
                c2 = i;
                v2 = f;
            }
        }
        if (c2 < 0) {
            if (c1 >= 0)
                m_freq[static_cast<size_t>(c1)] = 0;
            break;
        }
        // Merges the two groups: c1 carries the sum, and the symbols of both groups, chained
        // through others, become one bit longer.
        m_freq[static_cast<size_t>(c1)] += m_freq[static_cast<size_t>(c2)];
        m_freq[static_cast<size_t>(c2)] = 0;
        ++codeSize[static_cast<size_t>(c1)];
        while (others[static_cast<size_t>(c1)] >= 0) {
            c1 = others[static_cast<size_t>(c1)];
            ++codeSize[static_cast<size_t>(c1)];
        }
        others[static_cast<size_t>(c1)] = c2;
        ++codeSize[static_cast<size_t>(c2)];
        while (others[static_cast<size_t>(c2)] >= 0) {
            c2 = others[static_cast<size_t>(c2)];
            ++codeSize[static_cast<size_t>(c2)];
        }
    }

    std::array<int, kMaxLength + 1> bits{};
    for (int s = 0; s <= 256; ++s)
        if (codeSize[static_cast<size_t>(s)] > 0)
            ++bits[static_cast<size_t>(std::min(codeSize[static_cast<size_t>(s)], kMaxLength))];
    // Lengths above 16: move pairs of the longest codes up the tree.
    for (int i = kMaxLength; i > 16; --i) {
        // The segment has counts for lengths 1 to 16. Of two sibling codes of length i, one moves
        // up to i - 1; the other joins a code of shorter length j, and both become j + 1 long. The
        // number of codes stays the same: -2 + 1 + 2 - 1 = 0.
        while (bits[static_cast<size_t>(i)] > 0) {
            int j = i - 2;
            while (bits[static_cast<size_t>(j)] == 0)
                --j;
            bits[static_cast<size_t>(i)] -= 2;
            bits[static_cast<size_t>(i - 1)] += 1;
            bits[static_cast<size_t>(j + 1)] += 2;
            bits[static_cast<size_t>(j)] -= 1;
        }
    }
    // Drop the reserved symbol's code: one code of the longest length in use.
    int i = 16;
    while (i > 0 && bits[static_cast<size_t>(i)] == 0)
        --i;
    if (i > 0)
        --bits[static_cast<size_t>(i)];

    for (int l = 1; l <= 16; ++l)
        table.bits[static_cast<size_t>(l - 1)] = static_cast<quint8>(bits[static_cast<size_t>(l)]);
    table.huffval.clear();
    // The original lengths serve as the sort key even where bits was shortened, since the order of
    // the symbols, from frequent to rare, is unchanged.
    for (int size = 1; size <= kMaxLength; ++size)
        for (int s = 0; s < 256; ++s)
            if (codeSize[static_cast<size_t>(s)] == size)
                table.huffval.push_back(static_cast<quint8>(s));
}

// Assigns consecutive codes by increasing length, as a decoder does from the same segment. Bits 1,
// 1, 1 give 0, 10, 110 with masks 1, 2, 4. Symbols without a code keep mask 0, for which PutBits
// writes nothing. A repeated symbol, one above largestSymbol or an empty table raises an error.
void cJpeg::ExpandHuffmanTable(HuffmanTable &table, int largestSymbol)
{
    table.codeTopBit.fill(0);
    table.code.fill(-1);
    int total = 0;
    for (quint8 b : table.bits)
        total += b;
    if (total > 256 || static_cast<size_t>(total) > table.huffval.size())
        throw jpegError("Bad Huffman Table");
    std::array<bool, 256> seen{};
    for (int k = 0; k < total; ++k) {
        const int s = table.huffval[static_cast<size_t>(k)];
        if (s > largestSymbol || seen[static_cast<size_t>(s)])
            throw jpegError("Bad Huffman Table");
        seen[static_cast<size_t>(s)] = true;
    }
    qint32 code = 0;
    int k = 0;
    for (int l = 1; l <= 16; ++l) {
        for (int n = 0; n < table.bits[static_cast<size_t>(l - 1)]; ++n) {
            const int s = table.huffval[static_cast<size_t>(k++)];
            table.codeTopBit[static_cast<size_t>(s)] = 1 << (l - 1);
            table.code[static_cast<size_t>(s)] = code++;
        }
        if (code >= (1 << l)) // the next code would be all 1 bits
            throw jpegError("Bad Huffman Table");
        code <<= 1;
    }
    if (total == 0)
        throw jpegError("Bad Huffman Table");
}

// Must run after sampling and before the tables or scans are written. For a table in use it counts
// DC symbols, builds that table, then does the same for AC. Returns the size of the coded data in
// bytes, without stuffed zero bytes and segments, as a guide for the buffer.
qint64 cJpeg::OptimizeTables()
{
    const std::vector<Scan> list = scans();
    std::vector<const Scan *> scanOf(m_components.size(), nullptr);
    for (const Scan &scan : list)
        for (int ci : scan.components)
            scanOf[static_cast<size_t>(ci)] = &scan;
    const auto selectorOf = [](size_t i) { return i == 0 ? 0 : 1; };

    qint64 totalBits = 0;
    const auto addSize = [&](const std::array<qint32, 257> &counted, const HuffmanTable &t,
                             bool ac) {
        // A symbol costs its code plus the value bits that follow: a DC symbol is itself their
        // number, an AC symbol has it in the low four bits. 0x23 seen 100 times with a 5-bit code
        // adds 100 * (5 + 3) = 800 bits.
        for (int s = 0; s < 256; ++s)
            if (counted[static_cast<size_t>(s)] != 0)
                totalBits +=
                    static_cast<qint64>(counted[static_cast<size_t>(s)]) *
                    (jpegCodeLength(t.codeTopBit[static_cast<size_t>(s)]) + (ac ? (s & 15) : s));
    };
    for (int k = 0; k < 4; ++k) {
        bool used = false;
        for (size_t i = 0; i < m_components.size(); ++i)
            used = used || selectorOf(i) == k;
        if (!used)
            continue;
        for (size_t i = 0; i < m_components.size(); ++i) {
            if (selectorOf(i) != k)
                continue;
            if (scanOf[i]->components.size() == 1)
                CollectDCStatistics(m_components[i]);
            else
                CollectDCStatisticsInterleaved(*scanOf[i], static_cast<int>(i));
        }
        // Copied because building the table uses up m_freq.
        std::array<qint32, 257> counted = m_freq;
        OptimizeHuffmanTable(m_dcTables[static_cast<size_t>(k)]);
        ExpandHuffmanTable(m_dcTables[static_cast<size_t>(k)], 11);
        addSize(counted, m_dcTables[static_cast<size_t>(k)], false);

        for (size_t i = 0; i < m_components.size(); ++i) {
            if (selectorOf(i) != k)
                continue;
            CollectACStatistics(m_components[i]);
            // Every dummy block of an interleaved scan is coded with an
            // end-of-block, so that code must exist even when every real
            // block ends on a non-zero coefficient.
            if (scanOf[i]->components.size() > 1)
                m_freq[0x00] += static_cast<qint32>(dummyBlockCount(static_cast<int>(i)));
        }
        counted = m_freq;
        OptimizeHuffmanTable(m_acTables[static_cast<size_t>(k)]);
        ExpandHuffmanTable(m_acTables[static_cast<size_t>(k)], 255);
        addSize(counted, m_acTables[static_cast<size_t>(k)], true);
    }
    return (totalBits + 7) / 8;
}

void cJpeg::ResetBitWriter()
{
    m_bitByte = 0;
    // The mask of the next free bit; 128 means an empty byte.
    m_nextBit = 128;
}

// Appends the low bits of value, as many as topBit's length, highest first. With 4 bits free, the
// 6 bits 101101 fill the byte with 1011 and start the next as 01000000, leaving m_nextBit at 32.
// Higher bits of value are masked away, so negative values may be passed.
void cJpeg::PutBits(qint32 topBit, qint32 value)
{
    if (topBit == 0)
        return;
    int n = jpegCodeLength(topBit);
    const quint32 v = static_cast<quint32>(value);
    int free = jpegCodeLength(m_nextBit);
    while (n > 0) {
        const int take = std::min(n, free);
        const quint32 chunk = (v >> (n - take)) & ((1u << take) - 1u);
        m_bitByte = static_cast<quint8>(m_bitByte | (chunk << (free - take)));
        n -= take;
        free -= take;
        if (free == 0) {
            m_out.append(static_cast<char>(m_bitByte));
            if (m_bitByte == 0xFF) // a coded FF is stuffed, so no decoder takes it for a marker
                m_out.append('\0');
            m_bitByte = 0;
            free = 8;
        }
    }
    m_nextBit = static_cast<quint8>(1u << (free - 1));
}

void cJpeg::FlushBits()
{
    // m_nextBit as length mask asks for exactly the free bits: 32 means 6 bits. At 128 no byte has
    // been begun, and padding would add a needless one.
    if (m_nextBit != 128)
        PutBits(m_nextBit, 0xFF); // the rest of the byte with 1 bits
}

void cJpeg::WriteMarker(quint8 code)
{
    m_out.append(static_cast<char>(0xFF));
    m_out.append(static_cast<char>(code));
}

void cJpeg::WriteAPP0()
{
    static const char app0[] = {'\xFF', '\xE0', 0, 16, 'J', 'F', 'I', 'F', 0,
                                1,      1,      0, 0,  1,   0,   1,   0,   0};
    m_out.append(app0, sizeof app0);
}

void cJpeg::WriteCOM(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = Cp1252::encode(text);
    WriteMarker(0xFE);
    jpegAppend16(m_out, static_cast<int>(bytes.size()) + 2);
    m_out.append(bytes);
}

void cJpeg::WriteDQT(int selector)
{
    const QuantTable &q = m_quant[static_cast<size_t>(selector)];
    for (quint16 e : q.entries)
        if (e > 255)
            throw jpegError("Illegal precission in Quantization Table");
    WriteMarker(0xDB);
    // Length 2, selector 1 and 64 entries make 67; the entries are in zigzag order already, as the
    // segment wants them.
    jpegAppend16(m_out, 67);
    m_out.append(static_cast<char>(selector)); // precision 0: 8-bit entries
    for (quint16 e : q.entries)
        m_out.append(static_cast<char>(e));
}

void cJpeg::WriteSOF()
{
    if (m_width > 65535 || m_height > 65535)
        throw SedimoError::overflow(QStringLiteral("cJpeg"));
    const int nf = static_cast<int>(m_components.size());
    WriteMarker(0xC0);
    jpegAppend16(m_out, 8 + 3 * nf);
    m_out.append(static_cast<char>(m_precision));
    jpegAppend16(m_out, m_height);
    jpegAppend16(m_out, m_width);
    m_out.append(static_cast<char>(nf));
    for (const JpegComponent &c : m_components) {
        m_out.append(static_cast<char>(c.identifier));
        m_out.append(static_cast<char>(c.H * 16 + c.V));
        m_out.append(static_cast<char>(c.quantSelector));
    }
}

void cJpeg::WriteDHT(int selector, bool ac)
{
    const HuffmanTable &t =
        ac ? m_acTables[static_cast<size_t>(selector)] : m_dcTables[static_cast<size_t>(selector)];
    int count = 0;
    for (quint8 b : t.bits)
        count += b;
    WriteMarker(0xC4);
    // 2 length bytes, 1 selector byte and 16 counts make 19; the symbols follow.
    jpegAppend16(m_out, 19 + count);
    m_out.append(static_cast<char>((ac ? 16 : 0) + selector));
    for (quint8 b : t.bits)
        m_out.append(static_cast<char>(b));
    for (int k = 0; k < count; ++k)
        m_out.append(static_cast<char>(t.huffval[static_cast<size_t>(k)]));
}

void cJpeg::WriteScans()
{
    for (const Scan &scan : scans()) {
        if (scan.components.size() == 1)
            WriteScan(scan.components.front());
        else
            WriteInterleavedScan(scan);
    }
}

// A scan of one component has no dummy blocks: the stored blocks are coded row by row. The
// predictor starts at 0 and the bit writer empty, as a decoder assumes at the start of a scan.
void cJpeg::WriteScan(int componentIndex)
{
    const JpegComponent &comp = m_components[static_cast<size_t>(componentIndex)];
    const int sel = componentIndex == 0 ? 0 : 1;
    static const char head[] = {'\xFF', '\xDA', 0, 8, 1};
    m_out.append(head, sizeof head);
    m_out.append(static_cast<char>(comp.identifier));
    m_out.append(static_cast<char>(sel * 16 + sel));
    m_out.append("\x00\x3F\x00", 3);
    ResetBitWriter();
    qint32 predictor = 0;
    for (size_t p = 0; p < comp.coefficients.size(); p += 64)
        EncodeBlock(comp.coefficients.data() + p, predictor, m_dcTables[static_cast<size_t>(sel)],
                    m_acTables[static_cast<size_t>(sel)]);
    FlushBits();
}

void cJpeg::WriteInterleavedScan(const Scan &scan)
{
    const int ns = static_cast<int>(scan.components.size());
    WriteMarker(0xDA);
    jpegAppend16(m_out, 6 + 2 * ns);
    m_out.append(static_cast<char>(ns));
    for (int ci : scan.components) {
        const int sel = ci == 0 ? 0 : 1;
        m_out.append(static_cast<char>(m_components[static_cast<size_t>(ci)].identifier));
        m_out.append(static_cast<char>(sel * 16 + sel));
    }
    m_out.append("\x00\x3F\x00", 3);
    ResetBitWriter();
    std::array<qint32, 3> predictor{};
    std::array<qint16, 64> dummy{};
    forEachInterleavedBlock(scan, [&](int ci, const qint16 *block) {
        const size_t sel = ci == 0 ? 0 : 1;
        qint32 &pred = predictor[static_cast<size_t>(ci)];
        // This gives difference 0 and one end-of-block, the two symbols counted for dummies in
        // OptimizeTables.
        if (!block) { // dummy: the predictor as DC, all AC 0
            dummy[0] = static_cast<qint16>(pred);
            block = dummy.data();
        }
        EncodeBlock(block, pred, m_dcTables[sel], m_acTables[sel]);
    });
    FlushBits();
}

// Codes the DC difference, then the AC symbols, and moves the predictor on to this block's DC
// value. A negative value is sent as the low bits of the value less one: -5 has category 3, and -6
// ends in 010, while 5 is sent as 101.
void cJpeg::EncodeBlock(const qint16 *block, qint32 &predictor, const HuffmanTable &dc,
                        const HuffmanTable &ac)
{
    const qint32 diff = block[0] - predictor;
    predictor = block[0];
    const int s = jpegCategory(diff);
    PutBits(dc.codeTopBit[static_cast<size_t>(s)], dc.code[static_cast<size_t>(s)]);
    if (s > 0)
        PutBits(1 << (s - 1), diff < 0 ? diff - 1 : diff);
    jpegWalkAC(block, [&](int symbol, int v, int cat) {
        const size_t sym = static_cast<size_t>(symbol);
        PutBits(ac.codeTopBit[sym], ac.code[sym]);
        if (cat > 0)
            PutBits(1 << (cat - 1), v < 0 ? v - 1 : v);
    });
}

QString cJpeg::identificationText()
{
    return QStringLiteral("Sedimo ") + Module1::programVersionText() + kCrLf +
           QStringLiteral("Baseline-JPEG, JFIF 1.01") + kCrLf +
           QStringLiteral("Huffman-Tabellen aus der Bildstatistik");
}

// Returns 0 when the file was written, 1 for an empty name and 2 when the name is taken, also by a
// dangling link; result stays 3 unless the last step sets it. OptimizeTables comes first, because
// the table and scan segments need what it builds.
qint32 cJpeg::SaveFile(const QString &fileName)
{
    ErrPtnr::Scope scope(QStringLiteral("cJpeg"), QStringLiteral("Function SaveFile() l Long"));
    if (fileName.isEmpty())
        return 1;
    const QFileInfo info(fileName);
    if (info.exists() || info.isSymLink())
        return 2;

    qint32 result = 3;
    qint64 estimate = 0;
    scope.step([&] { estimate = OptimizeTables(); });
    scope.step([&] {
        m_out = QByteArray();
        m_out.reserve(static_cast<qsizetype>(estimate + estimate / 8 + 2048 + m_comment.size()));
    });
    // Each segment is a step of its own; a repeated step first drops what
    // its failed attempt wrote.
    const auto segment = [&](const std::function<void()> &f) {
        const qsizetype mark = m_out.size();
        scope.step([&] {
            m_out.truncate(mark);
            f();
        });
    };
    const bool colour = m_components.size() > 1;
    segment([&] { WriteMarker(0xD8); });
    // The JFIF segment has to follow the start marker directly, so comments come after it.
    segment([&] { WriteAPP0(); });
    segment([&] { WriteCOM(m_comment); });
    segment([&] { WriteCOM(identificationText()); });
    segment([&] { WriteDQT(0); });
    if (colour)
        segment([&] { WriteDQT(1); });
    segment([&] { WriteSOF(); });
    segment([&] { WriteDHT(0, false); });
    segment([&] { WriteDHT(0, true); });
    if (colour) {
        segment([&] { WriteDHT(1, false); });
        segment([&] { WriteDHT(1, true); });
    }
    segment([&] { WriteScans(); });
    segment([&] { WriteMarker(0xD9); });
    scope.step([&] {
        // Written whole under a hidden name of its own beside the target,
        // then given the name only where none is there yet: an interrupted
        // write never leaves a part of a picture under the name, and a file
        // that appeared since the test above is left as it is.
        const QFileInfo target(fileName);
        const QString part = target.absolutePath() + QStringLiteral("/.") +
                             QUuid::createUuid().toString(QUuid::WithoutBraces) +
                             QStringLiteral(".jpg");
        QFile file(part);
        // NewOnly fails if the name exists, so the file removed on an error below is one created
        // here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw SedimoError::fileAccess(fileName, QStringLiteral("cJpeg"));
        if (file.write(m_out) != m_out.size() || !file.flush()) {
            file.close();
            file.remove(); // our own half-written file
            throw SedimoError::fileAccess(fileName, QStringLiteral("cJpeg"));
        }
        file.close();
        // Qt's rename never replaces an existing file.
        if (!QFile::rename(part, fileName)) {
            QFile::remove(part);
            // A name taken meanwhile is result 2, as at the start; other failures raise an error.
            if (QFileInfo(fileName).exists() || QFileInfo(fileName).isSymLink()) {
                result = 2;
                return;
            }
            throw SedimoError::fileAccess(fileName, QStringLiteral("cJpeg"));
        }
        result = 0;
    });
    m_out = QByteArray();
    return result;
}
