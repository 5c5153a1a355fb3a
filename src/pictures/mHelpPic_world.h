#pragma once

#include <QString>
#include <QtGlobal>
#include <QVector>

// World files and the conversion between picture pixels and map
// coordinates. The routines keep no state: the caller owns the world array
// and passes it in.
namespace mHelpPic {

// The six values of a world file in its line order: A (map units per pixel
// in x), D and B (rotation terms), E (map units per pixel in y, negative for
// a north-up picture), C and F (map coordinates of pixel 0, 0). It counts as
// not set when it has no elements or all of them are 0.
using WorldArray = QVector<double>;

bool isWorldSet(const WorldArray &world);

// The world file beside a picture: its name with the last three characters
// replaced by "tfw", "pgw", "jgw" or "gfw" for "tif", "png", "jpg" or "gif"
// (exact case; a GIF tile of the map is written with its gfw), by "tfw" for
// anything else; "" for a name of three characters or fewer.
QString worldFileName(const QString &pictureName);
// The world file a picture is written with: its name with the extension's
// middle letter dropped and "w" added (png gives pgw, jpg jgw, tif tfw, gif
// gfw).
QString writtenWorldFileName(const QString &pictureName);

// Reads the world file of the picture. True when one was found and read:
// world holds its six values, pixelSize A * 100. False without one (world
// 1, 0, 0, 1, 0, 0) or for an empty file (world all 0, not set). A file
// with fewer than six lines throws SedimoError 9, a line that is no number
// 13, world then holding the lines read before it and pixelSize unchanged.
// Either a point or a comma separates the fraction.
bool readWorldFile(const QString &pictureName, WorldArray &world, double &pixelSize);

// Pixel (x, y) to map coordinates, unrounded. False, x and y unchanged, when
// the world is not set.
bool calcCoordinate(double &x, double &y, const WorldArray &world);
// Map coordinates to the whole pixel (halves to even); the rotation terms
// are not used. False, x and y unchanged, when the world is not set; A or E
// 0 is error 11 through the error dialog (then False).
bool calcPosOfCoord(double &x, double &y, const WorldArray &world);
// A position in the picture, measured from its upper-left corner as the
// viewer reports the pointer, to the map coordinates of the centre of the
// pixel under it (a world file's C and F are the centre of pixel 0, 0).
// False, x and y unchanged, when the world is not set.
bool calcCoordinateOfPixelUnder(double &x, double &y, const WorldArray &world);
// The status text of a position in the picture (measured from its upper-left
// corner): "Position  X: " x " Y: " y in map coordinates of the centre of the
// pixel under it, rounded to 4 places, or the position rounded to 3 when the
// world is not set; German number form.
QString calcCoordinateAndShow(double x, double y, const WorldArray &world);

// The corners of a picture of width x height pixels on the map. A world
// file's C and F place the centre of the upper-left pixel (as every GIS and
// gdalinfo read them): the upper-left corner lies half a pixel before it,
// at C - A/2 and F - E/2. The rotation terms are not used.
struct WorldExtent
{
    double minx, miny, maxx, maxy;
};
WorldExtent pictureExtent(const WorldArray &world, qint32 width, qint32 height);
// The north-up world of square pixels of size a that puts the point at
// (pixelX, pixelY) of the picture - a position measured from its upper-left
// corner, as the viewer reports clicks - exactly on (mapX, mapY).
WorldArray worldThroughPoint(double a, double pixelX, double pixelY, double mapX, double mapY);

// Rounds to the given decimal places, halves to the even neighbour.
double roundHalfEven(double value, int decimals);

} // namespace mHelpPic
