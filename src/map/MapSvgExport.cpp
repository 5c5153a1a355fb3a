#include "MapSvgExport.h"

#include "core/SedimoError.h"
#include "core/modEncodeDecode64.h"
#include "pictures/FreeImageAdapter.h"
#include "reports/ReportFile.h"
#include "shapes/clsShapes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <algorithm>

namespace MapSvgExport {

namespace {

const QString kSource = QStringLiteral("MapSvgExport");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

ShapeTexts collect(clsShapes &shapes)
{
    ShapeTexts texts;
    for (const qint32 type : {1, 5, 2}) {
        const std::array<QString, 2> svg = shapes.getSVG(type);
        texts.shapes += svg[0];
        texts.labels += svg[1];
    }
    return texts;
}

QString content(const ShapeTexts &texts, bool withLabels, const QString &scaleBar)
{
    if (withLabels)
        return texts.shapes + QStringLiteral("\r\n") + texts.labels + scaleBar;
    return texts.shapes + scaleBar;
}

QString dataPrefix(const QString &pictureFile)
{
    const QString ending = pictureFile.right(3).toUpper();
    if (ending == QLatin1String("PNG"))
        return QStringLiteral("data:image/png;base64,");
    if (ending == QLatin1String("JPG"))
        return QStringLiteral("data:image/jpeg;base64,");
    if (ending == QLatin1String("GIF"))
        return QStringLiteral("data:image/gif;base64,");
    return QString();
}

QString document(int width, int height, const QString &backgroundFile, const QString &content)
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
    if (!backgroundFile.isEmpty())
        text += QStringLiteral("<image x=\"0\" y=\"0\" width=") + quoted(w) +
                QStringLiteral(" height=") + quoted(h) + QStringLiteral("\r\n     xlink:href=") +
                quoted(dataPrefix(backgroundFile) + picture) + QStringLiteral("/>");
    return text + content + QStringLiteral("</svg>");
}

QByteArray latin1Bytes(const QString &text)
{
    // C1 controls are bytes of Latin-1 but no characters a reader shows.
    const auto needsReference = [](char16_t c) { return c > 0xFF || (c >= 0x80 && c < 0xA0); };
    const auto first = std::find_if(text.cbegin(), text.cend(),
                                    [&](QChar c) { return needsReference(c.unicode()); });
    // A map document is mostly markup and numbers: one conversion then.
    if (first == text.cend())
        return text.toLatin1();
    QByteArray bytes = text.left(first - text.cbegin()).toLatin1();
    bytes.reserve(text.size() + 64);
    for (auto it = first; it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        if (!needsReference(c)) {
            bytes += char(c);
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && it + 1 != text.cend() &&
            QChar::isLowSurrogate((it + 1)->unicode())) {
            code = QChar::surrogateToUcs4(c, (it + 1)->unicode());
            ++it;
        }
        bytes += "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return bytes;
}

QString legendFileName(const QString &svgFileName)
{
    return svgFileName.left(svgFileName.size() - 3) + QStringLiteral("_Legende.svg");
}

void writeDocument(const QString &path, const QString &text)
{
    ReportFile::ListFile file(path);
    file.write(latin1Bytes(text));
    file.commit();
}

void savePicture(const QImage &map, const QString &path)
{
    const QString ending = path.right(3).toLower();
    if (map.isNull())
        throw SedimoError::fileAccess(path, kSource);
    FreeImageAdapter::Picture picture = FreeImageAdapter::fromQImage(map);
    int flags = 0;
    if (ending == QLatin1String("png"))
        picture = FreeImageAdapter::reduceTo8Bits(picture);
    else if (ending == QLatin1String("tif"))
        flags = FreeImageAdapter::TiffNoCompression;
    else if (ending != QLatin1String("jpg"))
        throw SedimoError::fileAccess(path, kSource);
    // The library chooses the format by the name's ending: the temporary
    // name keeps it.
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                        QStringLiteral("-XXXXXX.") + ending);
    if (!temp.open())
        throw SedimoError::fileAccess(path, kSource);
    temp.close();
    FreeImageAdapter::save(picture, temp.fileName(), flags);
    if (!ReportFile::replaceExisting(path) || !QFile::rename(temp.fileName(), path))
        throw SedimoError::fileAccess(path, kSource);
    temp.setAutoRemove(false);
}

} // namespace MapSvgExport
