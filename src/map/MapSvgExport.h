#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QImage;
class clsShapes;

// The map as a file: the SVG document around the shape library's elements
// and the raster pictures of the drawn map. Nothing here touches a widget;
// the map window hands in what it shows.
namespace MapSvgExport {

// The shapes and labels of the shape types 1, 5 and 2, in this order, as
// the document's bytes (latin1Bytes): shape by shape, so that a map of many
// thousand shapes is never held as one text.
struct ShapeTexts
{
    QByteArray shapes;
    QByteArray labels;
};
ShapeTexts collect(clsShapes &shapes);

// The document's content in pieces that joined give it: the shapes, then
// (with labels) CR LF and the labels, then the scale bar's bytes. The
// pieces view the bytes given.
using Pieces = QList<QByteArrayView>;
Pieces content(const ShapeTexts &texts, bool withLabels, const QByteArray &scaleBar);

// The data prefix of an embedded picture by the file name's last three
// letters: PNG, JPG and GIF have one, any other ending none.
QString dataPrefix(const QString &pictureFile);

// The bytes of the whole document of a view of width x height pixels: the
// header, the background picture (none for an empty name) embedded as
// Base64, the content's pieces and "</svg>" without a line break after it.
// A background that cannot be read throws SedimoError (53 missing, 75
// unreadable).
QByteArray document(int width, int height, const QString &backgroundFile, const Pieces &content);

// The bytes of a document that declares ISO-8859-1: every character of
// Latin-1 as its byte, every other one as a character reference, so that
// "€" or "–" arrive as themselves.
QByteArray latin1Bytes(const QString &text);

// The legend beside an SVG file: the name less its last three characters
// and "_Legende.svg" (karte.svg gives karte._Legende.svg).
QString legendFileName(const QString &svgFileName);

// Writes the document under the path. Nothing reaches the path before the
// document is complete; an old file there goes to the trash only then.
// Throws SedimoError 75 when the file cannot be written.
void writeDocument(const QString &path, const QString &text);
// The same with the document's bytes.
void writeBytes(const QString &path, const QByteArray &bytes);

// The drawn map as a raster picture in the format of the name's last three
// letters (lower case): "png" 8 bits with a palette (Wu quantisation), "jpg"
// 24 bits, "tif" the picture's depth without compression. The picture is
// written under a temporary name beside the target and takes its place
// only when complete (an old file going to the trash just before); on any
// failure the old file and the folder stay as they were. Throws
// SedimoError (75) for a failure and for any other ending.
void savePicture(const QImage &map, const QString &path);

} // namespace MapSvgExport
