#include "clsSymb.h"

#include "ShapeError.h"
#include "ShapeSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

using ShapeSupport::add;
using ShapeSupport::sub;

namespace {

// Windows-1252 at 0x80 to 0x9F; the other single-byte codes are Latin-1.
QChar ansiChar(quint8 code)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (code >= 0x80 && code <= 0x9F)
        return QChar(high[code - 0x80]);
    return QChar(code);
}

bool canDraw(const QPainter *dc)
{
    return dc != nullptr && dc->isActive();
}

// Fonts made known later change what a family name draws with: every
// remembered answer below is dropped then.
int &generationCount()
{
    static int generation = 0;
    return generation;
}

int fontGeneration()
{
    static bool watching = false;
    if (!watching && qGuiApp) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { ++generationCount(); });
    }
    return generationCount();
}

// A map draws thousands of symbols in a few fonts and sizes: the font size
// for a cell height and the glyph of a character are found once per font,
// not measured and shaped again for every symbol. The few fonts in use are
// compared field by field, which is cheaper than building a key.
template <class Entry> struct Remembered
{
    std::vector<Entry> entries;
    int generation = -1;
    // The entry that is the same as probe; null after adding probe.
    Entry *find(const Entry &probe)
    {
        const int now = fontGeneration();
        if (now != generation) {
            entries.clear();
            generation = now;
        }
        for (Entry &e : entries)
            if (e.sameAs(probe))
                return &e;
        if (entries.size() >= 64)
            entries.clear();
        entries.push_back(probe);
        return nullptr;
    }
    // The entry that is the same as probe, if one is remembered, changing
    // nothing: while the picture's bands are drawn, on either thread.
    const Entry *peek(const Entry &probe) const
    {
        if (generation != generationCount())
            return nullptr;
        for (const Entry &e : entries)
            if (e.sameAs(probe))
                return &e;
        return nullptr;
    }
};

int pixelSizeForCell(const QString &faceName, qint16 height, const QPaintDevice *device)
{
    struct Entry
    {
        QString face;
        qint16 height;
        int dpi;
        int pixels = 0;
        bool sameAs(const Entry &o) const
        {
            return height == o.height && dpi == o.dpi && face == o.face;
        }
    };
    static Remembered<Entry> known;
    const Entry probe{faceName, height, device ? device->logicalDpiY() : 0};
    if (const Entry *e = known.find(probe))
        return e->pixels;
    constexpr int reference = 1000;
    QFont font(faceName);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::ForceOutline);
    font.setPixelSize(reference);
    const qreal cell = device ? QFontMetricsF(font, device).height() : QFontMetricsF(font).height();
    const int pixels = cell > 0 ? int(std::lround(height * reference / cell)) : height;
    known.entries.back().pixels = pixels > 0 ? pixels : 1;
    return known.entries.back().pixels;
}

// The glyph of a one-character text in the symbol font, placed at the
// baseline's left end; an empty run when the font itself has no glyph for
// it (the painter then finds a fallback font as for any text).
QGlyphRun glyphRunFor(const QFont &font, const QString &text)
{
    struct Entry
    {
        QString family;
        int pixels;
        qreal points;
        int weight;
        bool italic;
        QString text;
        QGlyphRun run;
        bool sameAs(const Entry &o) const
        {
            return pixels == o.pixels && points == o.points && weight == o.weight &&
                   italic == o.italic && text == o.text && family == o.family;
        }
    };
    static Remembered<Entry> known;
    const Entry probe{font.family(), font.pixelSize(), font.pointSizeF(), int(font.weight()),
                      font.italic(), text, {}};
    if (const Entry *e = known.find(probe))
        return e->run;
    Entry &e = known.entries.back();
    if (text.size() == 1) {
        const QRawFont raw = QRawFont::fromFont(font);
        const QList<quint32> glyphs =
            raw.isValid() ? raw.glyphIndexesForString(text) : QList<quint32>();
        if (glyphs.size() == 1 && glyphs.at(0) != 0) {
            e.run.setRawFont(raw);
            e.run.setGlyphIndexes(glyphs);
            e.run.setPositions({QPointF(0, 0)});
        }
    }
    return e.run;
}

// x * a / 255 on each byte of a pixel, rounded as the painter's own blend
// rounds it.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

#if defined(__SSE2__)
// byteMul on each 16-bit lane holding a byte value.
inline __m128i byteMul16(__m128i x, __m128i a)
{
    __m128i t = _mm_mullo_epi16(x, a);
    t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
    t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(t, 8);
}

// Four coverages, each for the four channels of its pixel: the first two
// pixels' in low, the last two's in high.
inline void spreadCoverage(qint32 four, __m128i &low, __m128i &high)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero); // c0 c1 c2 c3
    c = _mm_unpacklo_epi16(c, c);                                 // c0 c0 c1 c1 ..
    low = _mm_unpacklo_epi32(c, c);                               // c0 x4, c1 x4
    high = _mm_unpackhi_epi32(c, c);                              // c2 x4, c3 x4
}
#endif

// The coverage of one symbol's glyph and of its shadow as the painter lays
// them on a picture: a map writes the same few glyphs a hundred thousand
// times, and the painter's way of drawing one (state, glyph cache, span
// functions) costs far more than blending its few dozen pixels. The coverage
// is taken from the painter itself (the glyph drawn white on black), so the
// pixels are the painter's.
struct GlyphMask
{
    // The box of the glyph and of its shadow 2 right and 1 below it, from
    // the glyph's anchor; rows of whole groups of four pixels, the added ones
    // uncovered (a coverage of 0 keeps the pixel), so that a row is blended
    // four pixels at a time.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<quint8> glyph;             // width x height: the glyph's coverage
    std::vector<quint8> shadow;            // width x height: the shadow's
    std::vector<std::pair<int, int>> rows; // first and one past the last covered column

    // Each group of four pixels of a row (width / 4 a row): what it takes.
    enum GroupKind : quint8 {
        Untouched,   // neither covers a pixel
        GlyphWhole,  // the glyph covers all four wholly: its colour
        ShadowWhole, // the shadow alone covers all four wholly: black
        // The blended kinds last.
        ShadowBlend, // the shadow alone covers some: blended with black
        GlyphBlend,  // the glyph alone covers some: blended with its colour
        Blended,     // both cover some: blended with both
    };
    std::vector<quint8> kinds;
#if defined(__SSE2__)
    // For a blended group, the coverages spread over the channels (see
    // spreadCoverage), low and high halves, as the blend takes them.
    struct Spread
    {
        __m128i shadowAlpha[2]; // the shadow's coverage in the alpha channels, 0 elsewhere
        __m128i shadowLeft[2];  // 255 - the shadow's coverage
        __m128i glyph[2];       // the glyph's coverage
        __m128i glyphLeft[2];   // 255 - the glyph's coverage
    };
    // As many as kinds: at most about 1,500 of 128 bytes for the glyphs of
    // less than 64 pixels laid directly.
    std::vector<Spread> spreads;

    // The spread of the four pixels from glyph and shadow on.
    static Spread spreadOf(const quint8 *glyph, const quint8 *shadow)
    {
        qint32 g, sh;
        std::memcpy(&g, glyph, 4);
        std::memcpy(&sh, shadow, 4);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        __m128i shadowLanes[2], glyphLanes[2];
        spreadCoverage(sh, shadowLanes[0], shadowLanes[1]);
        spreadCoverage(g, glyphLanes[0], glyphLanes[1]);
        Spread spread;
        for (int half = 0; half < 2; ++half) {
            spread.shadowAlpha[half] = _mm_and_si128(shadowLanes[half], alphaLanes);
            spread.shadowLeft[half] = _mm_sub_epi16(full, shadowLanes[half]);
            spread.glyph[half] = glyphLanes[half];
            spread.glyphLeft[half] = _mm_sub_epi16(full, glyphLanes[half]);
        }
        return spread;
    }
#endif
};

struct MaskKey
{
    QString face;
    qint16 height;
    QChar character;
    bool antialiased;
    int dpmX;
    int dpmY;
    bool sameAs(const MaskKey &o) const
    {
        return matches(o.face, o.height, o.character, o.antialiased, o.dpmX, o.dpmY);
    }
    // sameAs without a key made for the comparison.
    bool matches(const QString &otherFace, qint16 otherHeight, QChar otherCharacter,
                 bool otherAntialiased, int otherDpmX, int otherDpmY) const
    {
        return height == otherHeight && character == otherCharacter &&
               antialiased == otherAntialiased && dpmX == otherDpmX && dpmY == otherDpmY &&
               face == otherFace;
    }
};

// Selects the symbol font of the cell height on the painter.
void makeSymbolFont(QPainter *dc, const QString &faceName, qint16 height)
{
    QFont font(faceName);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::ForceOutline);
    if (height < 0) {
        font.setPixelSize(-height); // a negative height is the character's own height
    } else if (height > 0) {
        // A positive height is that of the whole character cell (ascent and
        // descent), which is larger than the font's em size.
        font.setPixelSize(pixelSizeForCell(faceName, height, dc->device()));
    }
    dc->setFont(font);
}

struct MaskEntry
{
    MaskKey key;
    std::shared_ptr<const GlyphMask> mask;
    bool sameAs(const MaskEntry &o) const { return key.sameAs(o.key); }
};

Remembered<MaskEntry> &knownMasks()
{
    static Remembered<MaskEntry> known;
    return known;
}

// The glyph of key where it was made before (mask null where the painter
// draws it); false where it was not.
bool knownGlyphMask(const MaskKey &key, std::shared_ptr<const GlyphMask> &mask)
{
    const MaskEntry *e = knownMasks().peek(MaskEntry{key, nullptr});
    if (e)
        mask = e->mask;
    return e != nullptr;
}

// Null when the painter would not draw the character with the font's own
// glyph in plain grey levels (a fallback font, coloured subpixels): such a
// symbol is drawn by the painter.
std::shared_ptr<const GlyphMask> glyphMaskFor(const MaskKey &key)
{
    using Entry = MaskEntry;
    Remembered<Entry> &known = knownMasks();
    const Entry probe{key, nullptr};
    if (const Entry *e = known.find(probe))
        return e->mask;
    Entry &entry = known.entries.back();

    QImage scratch(8, 8, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(key.dpmX);
    scratch.setDotsPerMeterY(key.dpmY);
    QPainter probePainter(&scratch);
    makeSymbolFont(&probePainter, key.face, key.height);
    const QGlyphRun glyph = glyphRunFor(probePainter.font(), QString(key.character));
    probePainter.end();
    // From 64 pixels on the painter fills a glyph as a path instead of
    // blending its cached coverage, with other pixels than the blend here.
    constexpr qreal largestCachedGlyph = 64;
    if (glyph.isEmpty() || glyph.rawFont().pixelSize() >= largestCachedGlyph)
        return nullptr;
    const QRectF box = glyph.rawFont().boundingRect(glyph.glyphIndexes().at(0));
    const int margin = 4 + int(std::ceil(glyph.rawFont().pixelSize() / 4));
    const int originX = margin + int(std::ceil(std::max(0.0, -box.left())));
    const int originY = margin + int(std::ceil(std::max(0.0, -box.top())));
    const int w = originX + int(std::ceil(std::max(0.0, box.right()))) + margin;
    const int h = originY + int(std::ceil(std::max(0.0, box.bottom()))) + margin;
    scratch = QImage(w, h, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(key.dpmX);
    scratch.setDotsPerMeterY(key.dpmY);
    scratch.fill(Qt::black);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::TextAntialiasing, key.antialiased);
        p.setPen(QPen(Qt::white));
        p.drawGlyphRun(QPointF(originX, originY), glyph);
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(scratch.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint32 v = line[x] & 0xffffffu;
            if (v == 0)
                continue;
            const quint32 c = v & 0xffu;
            if (v != (c | (c << 8) | (c << 16)))
                return nullptr; // subpixel colours: the painter draws it
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // A glyph touching the margin may reach beyond the scratch picture.
    if (x1 >= 0 && (x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1))
        return nullptr;
    auto mask = std::make_shared<GlyphMask>();
    if (x1 >= 0) {
        const int glyphWidth = x1 - x0 + 1;
        const int glyphHeight = y1 - y0 + 1;
        mask->left = x0 - originX;
        mask->top = y0 - originY;
        mask->width = (glyphWidth + 2 + 3) & ~3;
        mask->height = glyphHeight + 1;
        const size_t area = size_t(mask->width) * size_t(mask->height);
        mask->glyph.assign(area, 0);
        mask->shadow.assign(area, 0);
        for (int y = 0; y < glyphHeight; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(scratch.constScanLine(y0 + y));
            for (int x = 0; x < glyphWidth; ++x) {
                const quint8 c = quint8(line[x0 + x] & 0xffu);
                mask->glyph[size_t(y) * size_t(mask->width) + size_t(x)] = c;
                mask->shadow[size_t(y + 1) * size_t(mask->width) + size_t(x + 2)] = c;
            }
        }
        for (int y = 0; y < mask->height; ++y) {
            int first = mask->width, last = -1;
            for (int x = 0; x < mask->width; ++x) {
                const size_t i = size_t(y) * size_t(mask->width) + size_t(x);
                if (mask->glyph[i] != 0 || mask->shadow[i] != 0) {
                    first = std::min(first, x);
                    last = x;
                }
            }
            if (last < 0)
                mask->rows.emplace_back(0, 0);
            else
                mask->rows.emplace_back(first & ~3, std::min(mask->width, (last + 4) & ~3));
        }
        const size_t groups = area / 4;
        mask->kinds.resize(groups);
        for (size_t i = 0; i < groups; ++i) {
            qint32 g, sh;
            std::memcpy(&g, mask->glyph.data() + 4 * i, 4);
            std::memcpy(&sh, mask->shadow.data() + 4 * i, 4);
            mask->kinds[i] = g == -1              ? GlyphMask::GlyphWhole
                             : g == 0 && sh == -1 ? GlyphMask::ShadowWhole
                             : g == 0 && sh == 0  ? GlyphMask::Untouched
                             : g == 0             ? GlyphMask::ShadowBlend
                             : sh == 0            ? GlyphMask::GlyphBlend
                                                  : GlyphMask::Blended;
        }
#if defined(__SSE2__)
        mask->spreads.reserve(groups);
        for (size_t i = 0; i < groups; ++i)
            mask->spreads.push_back(
                GlyphMask::spreadOf(mask->glyph.data() + 4 * i, mask->shadow.data() + 4 * i));
#endif
    }
    entry.mask = mask;
    return entry.mask;
}

constexpr quint32 shadowColour = 0xff000000u;

// One pixel's blend: the shadow's coverage s, then the glyph's g.
inline quint32 blendPixel(quint32 pixel, quint32 g, quint32 s, quint32 colour)
{
    if (s != 0)
        pixel = byteMul(shadowColour, s) + byteMul(pixel, 255 - s);
    if (g != 0)
        pixel = byteMul(colour, g) + byteMul(pixel, 255 - g);
    return pixel;
}

#if defined(__SSE2__)
// The blend of a group of four pixels that both or one of them covers in
// part, two pixels to a register.
struct NarrowGroupBlend
{
    __m128i colour16; // two pixels' channels
    explicit NarrowGroupBlend(quint32 colour)
        : colour16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128()))
    {
    }
    void operator()(quint32 *pixels, const GlyphMask::Spread &c, quint8 kind) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels));
        __m128i low = _mm_unpacklo_epi8(d, zero);
        __m128i high = _mm_unpackhi_epi8(d, zero);
        if (kind != GlyphMask::GlyphBlend) {
            low = _mm_add_epi16(c.shadowAlpha[0], byteMul16(low, c.shadowLeft[0]));
            high = _mm_add_epi16(c.shadowAlpha[1], byteMul16(high, c.shadowLeft[1]));
        }
        if (kind != GlyphMask::ShadowBlend) {
            low = _mm_add_epi16(byteMul16(colour16, c.glyph[0]), byteMul16(low, c.glyphLeft[0]));
            high = _mm_add_epi16(byteMul16(colour16, c.glyph[1]), byteMul16(high, c.glyphLeft[1]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels), _mm_packus_epi16(low, high));
    }
};
#endif

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define BRUNAKT_WIDE_BLEND 1
// The same blend with all four pixels in one register, on processors with
// AVX2 (asked at run time: the program runs on processors without it too).
struct WideGroupBlend
{
    __m256i colour16; // four pixels' channels
    __attribute__((target("avx2"))) explicit WideGroupBlend(quint32 colour)
        : colour16(_mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour))))
    {
    }
    __attribute__((target("avx2"))) static __m256i byteMul16(__m256i x, __m256i a)
    {
        __m256i t = _mm256_mullo_epi16(x, a);
        t = _mm256_add_epi16(t, _mm256_srli_epi16(t, 8));
        t = _mm256_add_epi16(t, _mm256_set1_epi16(0x80));
        return _mm256_srli_epi16(t, 8);
    }
    __attribute__((target("avx2"))) static __m256i both(const __m128i halves[2])
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(halves));
    }
    __attribute__((target("avx2"))) void operator()(quint32 *pixels, const GlyphMask::Spread &c,
                                                    quint8 kind) const
    {
        __m256i d =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels)));
        if (kind != GlyphMask::GlyphBlend)
            d = _mm256_add_epi16(both(c.shadowAlpha), byteMul16(d, both(c.shadowLeft)));
        if (kind != GlyphMask::ShadowBlend)
            d = _mm256_add_epi16(byteMul16(colour16, both(c.glyph)),
                                 byteMul16(d, both(c.glyphLeft)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(pixels),
            _mm_packus_epi16(_mm256_castsi256_si128(d), _mm256_extracti128_si256(d, 1)));
    }
};

bool wideBlendAllowed = true;

bool canBlendWide()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && wideBlendAllowed;
}
#endif

// Lays the black shadow and then the glyph in the opaque colour at the
// anchor, pixel for pixel as the painter blends a glyph's coverage c:
// colour * c + pixel * (255 - c), each product divided by 255 the painter's
// way (so c = 0 keeps the pixel and c = 255 takes the colour). Both are laid
// in one pass over the pixels, the shadow's blend kept in the registers for
// the glyph's; groupBlend blends a group of four that is covered in part.
template <typename GroupBlend>
inline void blendRows(uchar *bits, qsizetype bytesPerLine, int imageWidth, int imageHeight,
                      const GlyphMask &mask, int anchorX, int anchorY, quint32 colour,
                      const GroupBlend &groupBlend)
{
    const int left = anchorX + mask.left;
    const int top = anchorY + mask.top;
    const int yFrom = std::max(0, -top);
    const int yTo = std::min(mask.height, imageHeight - top);
    const int xMin = -left;
    const int xMax = imageWidth - left;
    const int groupsPerRow = mask.width / 4;
#if defined(__SSE2__)
    const __m128i colour4 = _mm_set1_epi32(int(colour));
    const __m128i shadow4 = _mm_set1_epi32(int(shadowColour));
#endif
    for (int y = yFrom; y < yTo; ++y) {
        const auto [rowFirst, rowEnd] = mask.rows[size_t(y)];
        const int from = std::max(rowFirst, xMin);
        const int to = std::min(rowEnd, xMax);
        if (from >= to)
            continue;
        auto *line = reinterpret_cast<quint32 *>(bits + (top + y) * bytesPerLine) + left;
        const size_t row = size_t(y) * size_t(mask.width);
        const quint8 *glyph = mask.glyph.data() + row;
        const quint8 *shadow = mask.shadow.data() + row;
        int x = from;
        // A group cut by the picture's left edge pixel by pixel.
        for (; x < to && (x & 3) != 0; ++x)
            line[x] = blendPixel(line[x], glyph[x], shadow[x], colour);
        size_t group = size_t(y) * size_t(groupsPerRow) + size_t(x / 4);
        for (; x + 4 <= to; x += 4, ++group) {
            const quint8 kind = mask.kinds[group];
#if defined(__SSE2__)
            if (kind >= GlyphMask::ShadowBlend) {
                groupBlend(line + x, mask.spreads[group], kind);
            } else if (kind == GlyphMask::GlyphWhole) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(line + x), colour4);
            } else if (kind == GlyphMask::ShadowWhole) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(line + x), shadow4);
            }
#else
            if (kind != GlyphMask::Untouched)
                for (int i = x; i < x + 4; ++i)
                    line[i] = blendPixel(line[i], glyph[i], shadow[i], colour);
#endif
        }
        for (; x < to; ++x)
            line[x] = blendPixel(line[x], glyph[x], shadow[x], colour);
    }
}

#if defined(BRUNAKT_WIDE_BLEND)
// All of blendRows compiled for AVX2, the group blend within it.
__attribute__((target("avx2"), flatten)) void blendMaskWide(uchar *bits, qsizetype bytesPerLine,
                                                            int imageWidth, int imageHeight,
                                                            const GlyphMask &mask, int anchorX,
                                                            int anchorY, quint32 colour)
{
    blendRows(bits, bytesPerLine, imageWidth, imageHeight, mask, anchorX, anchorY, colour,
              WideGroupBlend(colour));
}
#endif

void blendMask(uchar *bits, qsizetype bytesPerLine, int imageWidth, int imageHeight,
               const GlyphMask &mask, int anchorX, int anchorY, quint32 colour)
{
#if defined(BRUNAKT_WIDE_BLEND)
    if (canBlendWide()) {
        blendMaskWide(bits, bytesPerLine, imageWidth, imageHeight, mask, anchorX, anchorY, colour);
        return;
    }
#endif
#if defined(__SSE2__)
    blendRows(bits, bytesPerLine, imageWidth, imageHeight, mask, anchorX, anchorY, colour,
              NarrowGroupBlend(colour));
#else
    blendRows(bits, bytesPerLine, imageWidth, imageHeight, mask, anchorX, anchorY, colour, 0);
#endif
}

// The picture a painter draws into when the symbol may be laid on its
// pixels directly: a plain 32-bit picture of its own (not shared with a copy
// that the painter's writes would miss), no transformation, clip (but that
// of a band), opacity or other composition.
QImage *directTarget(QPainter *dc, bool inBand)
{
    if (!canDraw(dc))
        return nullptr;
    QPaintDevice *device = dc->device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 || !image->isDetached() ||
        image->devicePixelRatio() != 1.0)
        return nullptr;
    const QPaintEngine *engine = dc->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    if ((dc->hasClipping() && !inBand) || dc->opacity() != 1.0 ||
        dc->compositionMode() != QPainter::CompositionMode_SourceOver ||
        dc->deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    return image;
}

// Over one run of drawing: the picture of the run's painter (no shape's
// drawing changes what directTarget tests), and the glyph laid last, as
// most symbols of a map follow one of their own kind.
struct SymbolMemo : ShapeDrawRun::KindMemo
{
    const QPainter *dc = nullptr;
    QImage *image = nullptr;
    bool antialiased = false;
    // The run's band (ShapeSupport::bandRows), if it draws one.
    bool banded = false;
    qint32 bandTop = 0, bandBottom = 0;
    std::optional<MaskKey> key;
    std::shared_ptr<const GlyphMask> mask;
};

} // namespace

clsSymb::clsSymb() = default;

clsSymb::~clsSymb() = default;

void clsSymb::Create(qint32 inX, qint32 inY, qint16 CharSign, const QString &FontName, qint32 ID,
                     qint16 SymbArt, qint32 BackColor, qint32 LineColor, qint32 FndStID,
                     qint32 BezID, qint16 shpSize, const QString &ShapeName, qint16 ShapeType,
                     qint32 ParentID)
{
    clsShape &base = BaseClass();
    base.setShapePosX(inX);
    base.setShapePosY(inY);
    base.setShapeID(ID);
    base.setShapeKind(SymbArt);
    base.setShapeCol(LineColor);
    base.setBackCol(BackColor);
    base.setBezID(BezID);
    base.setFndStID(FndStID);
    base.setFontName(FontName);
    base.setCharSign(CharSign);
    base.setShapeSize(shpSize);
    base.setShapeName(ShapeName);
    base.setShapeType(ShapeType);
    base.setArea(1.0);
    base.setParentID(ParentID);
    // The minimum corner holds the larger y.
    base.setBRectMin(POINTAPI_L{sub(inX, 5), add(inY, 5)});
    base.setBRectMax(POINTAPI_L{add(inX, 5), sub(inY, 5)});
    base.AddPoint(inX, inY);
}

POINTAPI_L clsSymb::anchor() const
{
    // Without Create there is no anchor: out of range, as for the other kinds.
    qint32 x = 0;
    qint32 y = 0;
    if (!BaseClass().GetPoint(0, x, y))
        throw ShapeError(ShapeError::SubscriptOutOfRange, "Subscript out of range");
    return POINTAPI_L{x, y};
}

bool clsSymb::setWideBlendAllowed(bool allowed)
{
#if defined(BRUNAKT_WIDE_BLEND)
    return std::exchange(wideBlendAllowed, allowed);
#else
    Q_UNUSED(allowed);
    return false;
#endif
}

bool clsSymb::Draw(QPainter *inDC, bool LineOnly)
{
    return drawDirectly(inDC, nullptr) || DelegatingShape::Draw(inDC, LineOnly);
}

bool clsSymb::DrawInRun(QPainter *inDC, bool LineOnly, ShapeDrawRun &run)
{
    return drawDirectly(inDC, &run) || DelegatingShape::DrawInRun(inDC, LineOnly, run);
}

bool clsSymb::DrawInBand(QPainter *inDC, bool, ShapeDrawRun &run)
{
    return drawDirectly(inDC, &run, true);
}

bool clsSymb::drawDirectly(QPainter *inDC, ShapeDrawRun *run, bool inBand)
{
    // A symbol takes neither pen nor brush: where its glyph can be laid on
    // the picture directly, the painter's state is left alone altogether.
    SymbolMemo own;
    SymbolMemo *memo = &own;
    if (run) {
        std::unique_ptr<ShapeDrawRun::KindMemo> &kept = run->kindMemo();
        if (!kept)
            kept = std::make_unique<SymbolMemo>();
        memo = static_cast<SymbolMemo *>(kept.get()); // only symbols keep one
    }
    if (memo->dc != inDC || !memo->dc) {
        memo->dc = inDC;
        memo->image = directTarget(inDC, inBand);
        memo->antialiased = memo->image && inDC->testRenderHint(QPainter::TextAntialiasing);
        memo->banded = ShapeSupport::bandRows(memo->bandTop, memo->bandBottom);
    }
    QImage *image = memo->image;
    if (!image || BaseClass().BackCol() != 0)
        return false;
    const clsShape &base = BaseClass();
    // The same checks, in the same order, as the painter's way below.
    const POINTAPI_L p = anchor();
    const qint16 charSign = base.CharSign();
    if (charSign < 0 || charSign > 255)
        throw ShapeError(ShapeError::InvalidArgument, "Invalid procedure call or argument");
    const qint16 height = ShapeSupport::narrow16(base.ShapeSize());
    const qint16 x = ShapeSupport::narrow16(p.x);
    const qint16 y = ShapeSupport::narrow16(p.y);
    ShapeSupport::narrow16(qint32(x) + 2);
    ShapeSupport::narrow16(qint32(y) + 1);
    // Most symbols of a run take the glyph of the one before.
    const QString &face = base.FontName();
    const QChar character = ansiChar(quint8(charSign));
    const int dpmX = image->dotsPerMeterX(), dpmY = image->dotsPerMeterY();
    if (!memo->key ||
        !memo->key->matches(face, height, character, memo->antialiased, dpmX, dpmY)) {
        MaskKey key{face, height, character, memo->antialiased, dpmX, dpmY};
        if (!inBand)
            memo->mask = glyphMaskFor(key);
        else if (!knownGlyphMask(key, memo->mask))
            return false;
        memo->key = std::move(key);
    }
    const GlyphMask *mask = memo->mask.get();
    if (!mask)
        return false;
    // A band passes over a glyph outside its rows.
    if (memo->banded &&
        (y + mask->top > memo->bandBottom || y + mask->top + mask->height <= memo->bandTop))
        return true;
    if (inDC->backgroundMode() != Qt::TransparentMode)
        inDC->setBackgroundMode(Qt::TransparentMode); // as a transparent write leaves it
    // The colour's rgb() as a colour of 8-bit channels gives it.
    const quint32 bgr = quint32(base.ShapeCol());
    const quint32 colour =
        0xff000000u | ((bgr & 0xffu) << 16) | (bgr & 0xff00u) | ((bgr >> 16) & 0xffu);
    uchar *bits = image->bits(); // not shared: no copy is made
    const qsizetype bpl = image->bytesPerLine();
    const int w = image->width(), h = image->height();
    // In a band the glyph is laid on the band's rows alone, as on a picture
    // that begins at its top row.
    if (memo->banded) {
        const qint32 top = std::clamp(memo->bandTop, 0, h);
        const qint32 bottom = std::clamp(memo->bandBottom, top - 1, h - 1);
        blendMask(bits + top * bpl, bpl, w, bottom - top + 1, *mask, x, y - top, colour);
        return true;
    }
    blendMask(bits, bpl, w, h, *mask, x, y, colour);
    return true;
}

void clsSymb::DrawNow(QPainter *inDC, bool &outResult)
{
    const clsShape &base = BaseClass();
    const POINTAPI_L p = anchor();
    const qint16 charSign = base.CharSign();
    if (charSign < 0 || charSign > 255)
        throw ShapeError(ShapeError::InvalidArgument, "Invalid procedure call or argument");
    const QString text(ansiChar(quint8(charSign)));
    const qint16 height = ShapeSupport::narrow16(base.ShapeSize());
    const qint16 x = ShapeSupport::narrow16(p.x);
    const qint16 y = ShapeSupport::narrow16(p.y);
    outResult =
        drawSymbol(inDC, text, x, y, height, base.ShapeCol(), base.BackCol(), base.FontName());
}

bool clsSymb::drawSymbol(QPainter *dc, const QString &text, qint16 x, qint16 y, qint16 height,
                         qint32 colour, qint32 backColour, const QString &faceName)
{
    // The shadow position is checked before the font is touched, so a failing
    // draw leaves the painter's font alone.
    ShapeSupport::narrow16(qint32(x) + 2);
    ShapeSupport::narrow16(qint32(y) + 1);
    createSymbolFont(dc, faceName, height);
    bool ok = false;
    try {
        ok = textOutShadowed(text, x, y, dc, colour, backColour, backColour != 0);
    } catch (...) {
        releaseSymbolFont(dc);
        throw;
    }
    releaseSymbolFont(dc);
    return ok;
}

void clsSymb::createSymbolFont(QPainter *dc, const QString &faceName, qint16 height)
{
    if (!canDraw(dc))
        return;
    m_replacedFont = std::make_unique<QFont>(dc->font());
    makeSymbolFont(dc, faceName, height);
}

bool clsSymb::textOutShadowed(const QString &text, qint16 x, qint16 y, QPainter *dc, qint32 colour,
                              qint32 backColour, bool opaque)
{
    if (!canDraw(dc))
        return false;
    // Background mode and colour stay set on the painter after the draw.
    if (opaque) {
        dc->setBackgroundMode(Qt::OpaqueMode);
        dc->setBackground(QBrush(ShapeSupport::color(backColour)));
    } else {
        dc->setBackgroundMode(Qt::TransparentMode);
    }
    const QGlyphRun glyph = glyphRunFor(dc->font(), text);
    auto write = [&](qint32 atX, qint32 atY, qint32 textColour) {
        // The anchor is the left end of the baseline; an opaque write paints
        // the whole character cell first.
        if (opaque) {
            const QFontMetricsF metrics(dc->font(), dc->device());
            dc->fillRect(QRectF(atX, atY - metrics.ascent(), metrics.horizontalAdvance(text),
                                metrics.ascent() + metrics.descent()),
                         dc->background());
        }
        dc->setPen(QPen(ShapeSupport::color(textColour)));
        if (glyph.isEmpty())
            dc->drawText(QPointF(atX, atY), text);
        else
            dc->drawGlyphRun(QPointF(atX, atY), glyph);
    };
    write(qint32(x) + 2, qint32(y) + 1, 0); // the black shadow first
    write(x, y, colour);
    return true;
}

void clsSymb::releaseSymbolFont(QPainter *dc)
{
    const std::unique_ptr<QFont> replaced = std::move(m_replacedFont);
    if (replaced && canDraw(dc))
        dc->setFont(*replaced);
}

void clsSymb::HitTestNow(qint32 x, qint32 y, bool &outResult)
{
    const POINTAPI_L p = anchor();
    // All four bounds are computed, so an overflow fails the test whatever the point.
    const qint32 left = sub(x, 5);
    const qint32 right = add(x, 5);
    const qint32 top = sub(y, 5);
    const qint32 bottom = add(y, 5);
    outResult = left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

void clsSymb::getSVGNow(QString &sRes)
{
    const clsShape &base = BaseClass();
    const POINTAPI_L p = ShapeSupport::element(base.ShapePointList(), 0);
    const QString name = base.ShapeName();
    QString text;
    text.reserve(200 + name.size());
    text += QLatin1String("<circle fill = \"") + clsShape::convertRGB2WebHex(base.ShapeCol()) +
            QLatin1String("\"\r\n") + QLatin1String("fill-opacity = \"1.0\" stroke = \"") +
            clsShape::convertRGB2WebHex(base.BackCol()) + QLatin1String("\"\r\n") +
            QLatin1String("stroke-opacity = \"1.0\" stroke-width = \"0.4pt\"\r\n") +
            QLatin1String("cx=\"");
    ShapeSupport::appendCoordText(text, p.x);
    text += QLatin1String("\" cy=\"");
    ShapeSupport::appendCoordText(text, p.y);
    text += QLatin1String("\" r=\"6\">\r\n");
    ShapeSupport::appendTitleAndEnd(text, name, QLatin1String("circle"));
    sRes = std::move(text);
}
