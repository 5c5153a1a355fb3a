#pragma once

// What the encoder's tests share: the test-only door to cJpeg's internal
// operations, a reader of the file's segments, a libjpeg decoder that counts
// the library's warnings, the outside checkers and the test pictures.

#include "pictures/cJpeg.h"
#include "testsupport/OutsideChecker.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// The encoder's internal operations, for the tests alone.
class cJpegTestAccess
{
public:
    static std::vector<JpegComponent> &components(cJpeg &j) { return j.m_components; }
    static const QuantTable &quant(const cJpeg &j, int selector)
    {
        return j.m_quant[size_t(selector)];
    }
    static std::array<float, 64> &block(cJpeg &j) { return j.m_block; }
    static void forwardDCT(cJpeg &j) { j.ForwardDCT(); }
    static std::array<qint32, 257> &freq(cJpeg &j) { return j.m_freq; }
    static void optimize(cJpeg &j, HuffmanTable &t) { j.OptimizeHuffmanTable(t); }
    static void expand(HuffmanTable &t, int largest) { cJpeg::ExpandHuffmanTable(t, largest); }
    static void collectAC(cJpeg &j, const JpegComponent &c) { j.CollectACStatistics(c); }
    static qint64 optimizeTables(cJpeg &j) { return j.OptimizeTables(); }
    static const HuffmanTable &acTable(const cJpeg &j, int k) { return j.m_acTables[size_t(k)]; }
    static const HuffmanTable &dcTable(const cJpeg &j, int k) { return j.m_dcTables[size_t(k)]; }
    static QByteArray &out(cJpeg &j) { return j.m_out; }
    static void resetBits(cJpeg &j) { j.ResetBitWriter(); }
    static void putBits(cJpeg &j, qint32 top, qint32 v) { j.PutBits(top, v); }
    static void flushBits(cJpeg &j) { j.FlushBits(); }
    static void encodeBlock(cJpeg &j, const qint16 *b, qint32 &pred, const HuffmanTable &dc,
                            const HuffmanTable &ac)
    {
        j.EncodeBlock(b, pred, dc, ac);
    }
};

// The zigzag order of ITU-T T.81 Figure A.6: natural index of zigzag
// position z (written out, not computed, so it checks the encoder's own map).
inline const std::array<int, 64> &jpegNaturalOrder()
{
    static const std::array<int, 64> order = {
        0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
        41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
        30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    return order;
}

// One marker segment of a file; for SOS also its entropy-coded bytes.
struct JpegSegment
{
    quint8 marker = 0;
    QByteArray payload; // after the length field
    QByteArray scanData;
};

// The file's segments from SOI to EOI; empty when the layout is broken.
inline std::vector<JpegSegment> jpegSegments(const QByteArray &b)
{
    std::vector<JpegSegment> list;
    const auto at = [&](qsizetype i) { return static_cast<quint8>(b.at(i)); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return {};
    list.push_back({0xD8, {}, {}});
    qsizetype pos = 2;
    while (pos + 1 < b.size()) {
        if (at(pos) != 0xFF)
            return {};
        JpegSegment seg;
        seg.marker = at(pos + 1);
        pos += 2;
        if (seg.marker == 0xD9) {
            list.push_back(seg);
            return pos == b.size() ? list : std::vector<JpegSegment>{};
        }
        if (pos + 2 > b.size())
            return {};
        const int len = at(pos) * 256 + at(pos + 1);
        seg.payload = b.mid(pos + 2, len - 2);
        pos += len;
        if (seg.marker == 0xDA) {
            const qsizetype start = pos;
            while (pos + 1 < b.size() && !(at(pos) == 0xFF && at(pos + 1) != 0x00))
                pos += at(pos) == 0xFF ? 2 : 1;
            seg.scanData = b.mid(start, pos - start);
        }
        list.push_back(seg);
    }
    return {};
}

inline std::vector<JpegSegment> segmentsOf(const std::vector<JpegSegment> &all, quint8 marker)
{
    std::vector<JpegSegment> out;
    for (const JpegSegment &s : all)
        if (s.marker == marker)
            out.push_back(s);
    return out;
}

// Code length per symbol of a DHT table (BITS and HUFFVAL as in the file).
inline std::array<int, 256> jpegCodeLengths(const QByteArray &bitsAndValues)
{
    std::array<int, 256> len{};
    int k = 16;
    for (int l = 1; l <= 16; ++l)
        for (int n = 0; n < static_cast<quint8>(bitsAndValues.at(l - 1)); ++n)
            len[static_cast<quint8>(bitsAndValues.at(k++))] = l;
    return len;
}

// A picture decoded by libjpeg, with its coefficients.
struct JpegDecoded
{
    bool ok = false;
    QString message;
    int width = 0;
    int height = 0;
    int components = 0;
    long warnings = 0;
    QImage picture; // RGB32 or Grayscale8
    // Per component the coefficients in natural order, block rows by block
    // columns as the file holds them.
    std::vector<std::vector<qint16>> coefficients;
    std::vector<std::pair<int, int>> blocks; // columns, rows per component
};

namespace JpegTestDetail {
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};
inline void errorExit(j_common_ptr cinfo)
{
    auto *e = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}
inline void quiet(j_common_ptr) {}

// Decodes pixels (coefficients = false) or reads the coefficients.
inline void decode(const QByteArray &bytes, bool coefficients, JpegDecoded &d)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = quiet;
    if (setjmp(err.jump)) {
        d.ok = false;
        d.message = QString::fromLatin1(err.message);
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (coefficients) {
        jvirt_barray_ptr *arrays = jpeg_read_coefficients(&cinfo);
        for (int ci = 0; ci < cinfo.num_components; ++ci) {
            const jpeg_component_info &comp = cinfo.comp_info[ci];
            const int cols = static_cast<int>(comp.width_in_blocks);
            const int rows = static_cast<int>(comp.height_in_blocks);
            d.blocks.emplace_back(cols, rows);
            d.coefficients.emplace_back(static_cast<size_t>(cols) * rows * 64);
            for (int r = 0; r < rows; ++r) {
                JBLOCKARRAY row = (*cinfo.mem->access_virt_barray)(
                    reinterpret_cast<j_common_ptr>(&cinfo), arrays[ci], static_cast<JDIMENSION>(r),
                    1, FALSE);
                for (int c = 0; c < cols; ++c)
                    for (int n = 0; n < 64; ++n)
                        d.coefficients.back()[(static_cast<size_t>(r) * cols + c) * 64 + n] =
                            row[0][c][n];
            }
        }
    } else {
        jpeg_start_decompress(&cinfo);
        const bool grey = cinfo.output_components == 1;
        d.picture =
            QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = d.picture.scanLine(static_cast<int>(cinfo.output_scanline));
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    d.width = static_cast<int>(cinfo.image_width);
    d.height = static_cast<int>(cinfo.image_height);
    d.components = cinfo.num_components;
    jpeg_finish_decompress(&cinfo);
    d.warnings = err.pub.num_warnings;
    jpeg_destroy_decompress(&cinfo);
    d.ok = true;
}
} // namespace JpegTestDetail

inline JpegDecoded decodeJpeg(const QByteArray &bytes)
{
    JpegDecoded d;
    JpegTestDetail::decode(bytes, false, d);
    if (!d.ok)
        return d;
    JpegDecoded c;
    JpegTestDetail::decode(bytes, true, c);
    d.coefficients = std::move(c.coefficients);
    d.blocks = std::move(c.blocks);
    d.warnings += c.warnings;
    d.ok = c.ok;
    return d;
}

// An outside checker's whole output (standard output and error) and its exit code.
struct CheckerRun
{
    int exitCode = -1;
    QString output;
};
inline CheckerRun runChecker(const QString &path, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, arguments);
    CheckerRun run;
    if (!p.waitForFinished(60000))
        return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.output = QString::fromUtf8(p.readAll());
    return run;
}

// Test pictures.
namespace JpegPictures {
// A smooth picture: soft colour gradients with a few gentle waves.
inline QImage smooth(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w;
            const double fy = double(y) / h;
            img.setPixel(x, y,
                         qRgb(int(40 + 180 * fx), int(60 + 120 * fy + 20 * std::sin(fx * 6)),
                              int(200 - 150 * fx * fy)));
        }
    return img;
}
// Every pixel of every channel random (fixed seed).
inline QImage noise(int w, int h, quint32 seed = 59)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<quint32 *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (rng.generate() & 0xFFFFFFu);
    }
    return img;
}
inline QImage filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}
// Black and white pixels alternating in both directions.
inline QImage checker(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}
} // namespace JpegPictures
