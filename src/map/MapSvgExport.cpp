/*
 * Builds an SVG map document as ISO-8859-1 bytes and saves either such a document or the drawn map
 * as a raster picture. Shape and label texts become bytes as soon as the shape library delivers
 * them; from then on they travel as views, until the document joins them with its header and
 * closing tag. Texts pass through one converter, which writes what Latin-1 cannot hold as numeric
 * references. Saving starts only when the bytes or the converted picture are complete, and an
 * earlier file goes to the trash.
 */
#include "MapSvgExport.h"

#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/modEncodeDecode64.h"
#include "pictures/FreeImageAdapter.h"
#include "shapes/clsShapes.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace MapSvgExport {

namespace {

const QString kSource = QStringLiteral("MapSvgExport");

// Adds the quotes of an attribute value but escapes nothing, so the text must not contain a quote
// itself. Numbers, data prefixes and Base64 meet that.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// C1 controls are bytes of Latin-1 but no characters a reader shows.
constexpr bool needsReference(char16_t c)
{
    return c > 0xFF || (c >= 0x80 && c < 0xA0);
}

// A map document is mostly markup and numbers: it is taken in blocks of a
// fixed length that the compiler turns into wide instructions, and only a
// block holding another character goes character by character.
constexpr qsizetype kBlock = 64;

// Collects the result of all 64 characters without leaving early: a return inside the loop would
// keep it from becoming wide instructions. The caller must make sure that a full block is left.
bool blockIsLatin1(const char16_t *block)
{
    unsigned others = 0;
    for (qsizetype i = 0; i < kBlock; ++i)
        others |= unsigned(needsReference(block[i]));
    return others == 0;
}

// Appends the text behind whatever the array already holds. Markup characters such as "&" and "<"
// pass unchanged, so the text must already be valid SVG. Example: "a€b" starts with room for 3
// bytes and ends as the 9 bytes "a&#8364;b".
void appendLatin1(QByteArray &bytes, QStringView text)
{
    const char16_t *const chars = text.utf16();
    const qsizetype size = text.size();
    // Every character gives at least one byte; a reference makes room for
    // itself.
    const qsizetype start = bytes.size();
    bytes.resize(start + size);
    char *to = bytes.data() + start;
    qsizetype i = 0;
    while (i < size) {
        if (size - i >= kBlock && blockIsLatin1(chars + i)) {
            for (qsizetype k = 0; k < kBlock; ++k)
                to[k] = char(chars[i + k]);
            to += kBlock;
            i += kBlock;
            continue;
        }
        // Ends at the block's end so that the fast path gets another try afterwards. A surrogate
        // pair across that border moves i one past blockEnd, and the next block then starts behind
        // the pair.
        for (const qsizetype blockEnd = std::min(size, i + kBlock); i < blockEnd; ++i) {
            const char16_t c = chars[i];
            if (!needsReference(c)) {
                *to++ = char(c);
                continue;
            }
            char32_t code = c;
            // A character beyond 16 bits arrives as two units but must become one reference with
            // its full code. The partner is looked up against the text's size, not the block's
            // end, so a pair split by the border is still joined.
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1])) {
                code = QChar::surrogateToUcs4(c, chars[i + 1]);
                ++i;
            }
            const QByteArray reference = "&#" + QByteArray::number(quint32(code)) + ';';
            const qsizetype written = to - bytes.data();
            // Keeps the rule that the space behind the reference equals the characters still to
            // come; for a pair, i already stands on its second half. In "a€b" this is 1 + 7 + 1 =
            // 9. Resizing may move the buffer, so the write position is kept as an offset and the
            // pointer is built anew.
            bytes.resize(written + reference.size() + (size - i - 1));
            to = bytes.data() + written;
            std::memcpy(to, reference.constData(), size_t(reference.size()));
            to += reference.size();
        }
    }
    bytes.resize(to - bytes.data());
}

// Everything before the content: the header and the background picture.
QString head(int width, int height, const QString &backgroundFile)
{
    const QString w = QString::number(width);
    const QString h = QString::number(height);
    // The picture is read first: an unreadable one ends before anything
    // of the document exists.
    const QString picture =
        backgroundFile.isEmpty() ? QString() : modEncodeDecode64::encodeFileBase64(backgroundFile);
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n"
                                  "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\r\n"
                                  "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n"
                                  "<svg viewBox=\"0 0 ") +
                   w + QLatin1Char(' ') + h +
                   QStringLiteral("\"\r\n"
                                  "    xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\r\n"
                                  "    xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
                                  "    xml:lang=\"de\"> <title>SVG-Ausgabe aus Sedimo "
                                  "1.6</title>\r\n");
    // The picture gets the same width and height as the viewBox and so covers the whole view. It
    // comes before the content because SVG paints later elements over earlier ones.
    if (!backgroundFile.isEmpty())
        text += QStringLiteral("<image x=\"0\" y=\"0\" width=") + quoted(w) +
                QStringLiteral(" height=") + quoted(h) + QStringLiteral("\r\n     xlink:href=") +
                quoted(dataPrefix(backgroundFile) + picture) + QStringLiteral("/>");
    return text;
}

} // namespace

ShapeTexts collect(clsShapes &shapes)
{
    ShapeTexts texts;
    // The order of the types is the painting order: type 2 ends up above 5, and 5 above 1. Labels
    // are gathered apart so that they can follow all shapes and are not covered by a later one.
    for (const qint32 type : {1, 5, 2})
        shapes.forEachSVG(type, [&texts](const QString &shape, const QString &label) {
            texts.shapes.append("\r\n");
            appendLatin1(texts.shapes, shape);
            appendLatin1(texts.labels, label);
        });
    return texts;
}

Pieces content(const ShapeTexts &texts, bool withLabels, const QByteArray &scaleBar)
{
    // Only views are returned: the texts and the scale bar must outlive the pieces and stay
    // unchanged until the document is built. Passing a temporary would leave them dangling.
    if (withLabels)
        return {texts.shapes, "\r\n", texts.labels, scaleBar};
    return {texts.shapes, scaleBar};
}

QString dataPrefix(const QString &pictureFile)
{
    // Upper case makes "png" and "PNG" equal; only the name counts, the file's content is not
    // looked at.
    const QString ending = pictureFile.right(3).toUpper();
    if (ending == QLatin1String("PNG"))
        return QStringLiteral("data:image/png;base64,");
    if (ending == QLatin1String("JPG"))
        return QStringLiteral("data:image/jpeg;base64,");
    if (ending == QLatin1String("GIF"))
        return QStringLiteral("data:image/gif;base64,");
    return QString();
}

QByteArray document(int width, int height, const QString &backgroundFile, const Pieces &content)
{
    // Built before anything is allocated for the result, since reading the background may throw.
    const QString start = head(width, height, backgroundFile);
    const QByteArrayView end("</svg>");
    qsizetype size = start.size() + end.size();
    for (const QByteArrayView piece : content)
        size += piece.size();
    QByteArray bytes;
    bytes.reserve(size + 64);
    appendLatin1(bytes, start);
    // The pieces are copied byte for byte, without conversion, so they must already be in the form
    // latin1Bytes gives; UTF-8 here would contradict the declared encoding.
    for (const QByteArrayView piece : content)
        bytes.append(piece);
    bytes.append(end);
    return bytes;
}

QByteArray latin1Bytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    appendLatin1(bytes, text);
    return bytes;
}

QString legendFileName(const QString &svgFileName)
{
    return svgFileName.left(svgFileName.size() - 3) + QStringLiteral("_Legende.svg");
}

void writeDocument(const QString &path, const QString &text)
{
    writeBytes(path, latin1Bytes(text));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::ToTrash, kSource);
}

void savePicture(const QImage &map, const QString &path)
{
    const QString ending = path.right(3).toLower();
    // An empty picture is reported like a failed file access, before any conversion and before a
    // temporary file exists.
    if (map.isNull())
        throw SedimoError::fileAccess(path, kSource);
    FreeImageAdapter::Picture picture = FreeImageAdapter::fromQImage(map);
    int flags = 0;
    // The ending decides about the conversion here, while "jpg" passes with the picture as
    // converted and no flags. Any other ending throws before the output file is set up, so the
    // target is not touched.
    if (ending == QLatin1String("png"))
        picture = FreeImageAdapter::reduceTo8Bits(picture);
    else if (ending == QLatin1String("tif"))
        flags = FreeImageAdapter::TiffNoCompression;
    else if (ending != QLatin1String("jpg"))
        throw SedimoError::fileAccess(path, kSource);
    // The library chooses the format by the name's ending: the temporary
    // name keeps it.
    NamedOutputFile file(path, OutputFile::Earlier::ToTrash, kSource);
    FreeImageAdapter::save(picture, file.temporaryPath(), flags);
    file.commit();
}

} // namespace MapSvgExport
