#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

struct MapLayerEntry;

// The tile export of the map's web-map background: a grid of square tiles
// over a typed rectangle, each saved as a picture with its world file.
// Widget-free: the window asks the answers and fetches the tiles.
namespace MapTiles {

// The grid of the seven answers (name, tile size, XMin, XMax, YMin, YMax,
// tile length), in 64-bit arithmetic.
struct TileGrid
{
    enum Status { Ok, Cancelled, Invalid };
    // Answers 2 to 7 are read in the German number form and rounded half to
    // even; an empty one (cancel) is Cancelled; a non-number, a tile length
    // 0, a tile size below 1, or a corner or corner plus length outside 32
    // bits is Invalid.
    static TileGrid fromAnswers(const QStringList &answers);

    Status status = Invalid;
    QString name;
    qint64 size = 0;   // S, pixels
    qint64 length = 0; // L, map units (negative: the grid runs downwards)
    qint64 xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    // The tiles due: column by column from XMin, within a column from YMin,
    // as long as the start has not passed the limit.
    qint64 count() const;
    // Calls f for each tile's lower-left corner in that order; stops when f
    // answers false.
    void forEachTile(const std::function<bool(qint64 x, qint64 y)> &f) const;
};

// The typed name, x, "_", y: "K512_0", "K-512_0", "0_0".
QString tileBaseName(const QString &name, qint64 x, qint64 y);
// The six lines of the world file, each ended by CR LF: P, 0, 0, -P, then
// the centre of the upper-left pixel, x + P/2 and y + L - P/2 (P = L / S).
QString worldFileText(qint64 x, qint64 y, qint64 length, qint64 size);
// The world file beside a picture: the extension's first and last letter
// and "w" ("png" gives "pgw", "tif" "tfw", "gif" "gfw").
QString worldFileName(const QString &pictureName);
// The extension of the saved pictures: the server entry's own when it is a
// plain extension (letters and digits), else the one of its format.
QString pictureExtension(const MapLayerEntry &entry);

} // namespace MapTiles
