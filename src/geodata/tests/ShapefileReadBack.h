#pragma once

// A shapefile set as GDAL's ogrinfo reads it, the way a GIS user opens it:
// the geometry type, the feature count, the field declarations and every
// feature's values and geometry text.

#include "testsupport/OutsideChecker.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace MapTests {

struct OgrFeature
{
    QMap<QString, QString> values; // field name -> value text ("(null)" for Null)
    QString geometry;              // the WKT line; "" for a Null shape
    QString style;                 // the OGR style string ("PEN(c:#ff0000)"), if any
};

struct OgrLayer
{
    bool opened = false;
    QString geometryType;   // "3D Polygon"
    int featureCount = -1;
    QStringList fields;     // "AsgName: String (100.0)", in table order
    QString srs;            // the layer's SRS as ogrinfo prints it
    QList<OgrFeature> features;
    QString raw;
};

// Reads the set through ogrinfo (a path from outsideChecker), with the
// driver's open options given as "-oo" arguments ("WRITE_GFS=NO").
inline OgrLayer readOgr(const QString &ogrinfo, const QString &path,
                        const QStringList &openOptions = {})
{
    OgrLayer layer;
    QStringList arguments{QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-nomd")};
    for (const QString &option : openOptions)
        arguments << QStringLiteral("-oo") << option;
    layer.raw = checkerOutput(ogrinfo, arguments << path);
    const QStringList lines = layer.raw.split(QLatin1Char('\n'));
    static const QRegularExpression fieldDecl(QStringLiteral("^(\\w+): (\\w+) \\((\\d+\\.\\d+)\\)$"));
    static const QRegularExpression valueLine(QStringLiteral("^  (\\w+) \\((\\w+)\\) = (.*)$"));
    bool inSrs = false;
    OgrFeature *current = nullptr;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("INFO: Open of")))
            layer.opened = true;
        if (line.startsWith(QLatin1String("Geometry: "))) {
            layer.geometryType = line.mid(10).trimmed();
        } else if (line.startsWith(QLatin1String("Feature Count: "))) {
            layer.featureCount = line.mid(15).trimmed().toInt();
        } else if (line.startsWith(QLatin1String("Layer SRS WKT:"))) {
            inSrs = true;
        } else if (line.startsWith(QLatin1String("OGRFeature("))) {
            inSrs = false;
            layer.features.append(OgrFeature());
            current = &layer.features.last();
        } else if (current) {
            const QRegularExpressionMatch m = valueLine.match(line);
            if (m.hasMatch())
                current->values.insert(m.captured(1), m.captured(3));
            else if (line.startsWith(QLatin1String("  Style = ")))
                current->style = line.mid(10).trimmed();
            else if (line.startsWith(QLatin1String("  ")) && !line.trimmed().isEmpty())
                current->geometry = line.trimmed();
        } else if (fieldDecl.match(line).hasMatch()) {
            inSrs = false;
            layer.fields << line.trimmed();
        } else if (inSrs) {
            layer.srs += line + QLatin1Char('\n');
        }
    }
    return layer;
}

// The features of the layer whose field holds the value.
inline QList<OgrFeature> featuresWith(const OgrLayer &layer, const QString &field,
                                      const QString &value)
{
    QList<OgrFeature> found;
    for (const OgrFeature &f : layer.features)
        if (f.values.value(field) == value)
            found << f;
    return found;
}

// The vertices of a "POLYGON Z ((x y z,...))" or "POINT Z (x y z)" text.
inline QStringList wktVertices(const QString &wkt)
{
    QString inner = wkt;
    inner.remove(QRegularExpression(QStringLiteral("^[A-Z ]+\\(+")));
    inner.remove(QRegularExpression(QStringLiteral("\\)+$")));
    return inner.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The lines of a DXF file (CR LF ended), without trailing empty ones.
inline QStringList dxfLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace MapTests
