/*
 * Reads the six numbers of a world file and uses them to convert between picture positions and map
 * coordinates in both directions. readWorldFile fills the array, isWorldSet decides whether the
 * conversions use it, and pictureExtent and worldThroughPoint move between picture edges and the
 * pixel centre that elements 4 and 5 stand for. Failures take two ways: calcCoordinate,
 * calcPosOfCoord and calcCoordinateAndShow work inside an ErrPtnr scope and return false or an
 * empty text, while readWorldFile, calcCoordinateOfPixelUnder and pictureExtent let exceptions
 * reach the caller.
 */
#include "pictures/mHelpPic_world.h"

#include "core/ErrPtnr.h"
#include "core/Module1_values.h"
#include "core/Navigation_files.h"
#include "core/NumberText.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"

#include <QStringList>
#include <cfenv>
#include <cmath>

namespace mHelpPic {

namespace {

const QString kHelpPicModule = QStringLiteral("mHelpPic");

// A world-file line as a number: blanks and tabs around it ignored, a point
// or a comma before the fraction, an optional exponent.
double worldNumber(const QString &line)
{
    QString text = Module1::collapseRepeats(line, QStringLiteral(" "), QString(QChar(0)));
    text.remove(QLatin1Char('\t'));
    // Trimming also removes a carriage return left at the end of the line by readWorldFile's
    // splitting.
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    if (!NumberText::parse(text, value))
        throw SedimoError::typeMismatch(kHelpPicModule);
    return value;
}

// The shortest form of up to 15 significant digits with a decimal comma and
// no grouping, as the status line shows numbers.
QString statusNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The pixel under the position, at its centre; the world holds six values.
void pixelCentreCoordinate(double &x, double &y, const WorldArray &world)
{
    // The fraction is dropped because elements 4 and 5 belong to a pixel's centre, so a whole
    // index lands on a centre: with A 2, C 100 and no rotation, x 3.7 becomes pixel 3 and then
    // 106. Both indices are taken before x is overwritten, as y needs the old x for its rotation
    // term.
    const double px = std::floor(x);
    const double py = std::floor(y);
    x = px * world[0] + py * world[2] + world[4];
    y = py * world[3] + px * world[1] + world[5];
}

} // namespace

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the thread's rounding mode, so the mode is set to nearest-even for this
    // one call and then put back for other code. With 0 decimals, 2.5 gives 2 and 3.5 gives 4.
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value * scale) / scale;
    std::fesetround(oldMode);
    return rounded;
}

bool isWorldSet(const WorldArray &world)
{
    // An empty array skips the loop and counts as not set. A short array with one nonzero value
    // counts as set, which is why the conversions check for six elements before they index.
    for (double v : world)
        if (v != 0.0)
            return true;
    return false;
}

QString writtenWorldFileName(const QString &pictureName)
{
    return pictureName.left(pictureName.size() - 2) + pictureName.right(1) + QLatin1Char('w');
}

QString worldFileName(const QString &pictureName)
{
    if (pictureName.size() <= 3)
        return QString();
    const QString tail = pictureName.right(3);
    QString ext = QStringLiteral("tfw");
    if (tail == QLatin1String("png"))
        ext = QStringLiteral("pgw");
    else if (tail == QLatin1String("jpg"))
        ext = QStringLiteral("jgw");
    else if (tail == QLatin1String("gif"))
        ext = QStringLiteral("gfw");
    return pictureName.left(pictureName.size() - 3) + ext;
}

bool readWorldFile(const QString &pictureName, WorldArray &world, double &pixelSize)
{
    world = WorldArray{1, 0, 0, 1, 0, 0};
    const QString name = worldFileName(pictureName);
    if (name.isEmpty() || !Navigation::FileExists(name))
        return false;
    // From here on the identity world is gone: an empty file leaves six zeros, which isWorldSet
    // reports as not set.
    world = WorldArray(6, 0.0);
    QString text = mStringFunctions::readTextFile(name);
    if (text.isEmpty())
        return false;
    // A file that already has CR LF gets CR CR LF here, so splitting leaves one CR on each such
    // line for worldNumber to trim.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < 6; ++i) {
        if (i >= lines.size())
            throw SedimoError::outOfRange(kHelpPicModule);
        world[i] = worldNumber(lines.at(i));
    }
    pixelSize = world[0] * 100;
    return true;
}

bool calcCoordinate(double &x, double &y, const WorldArray &world)
{
    ErrPtnr::Scope scope(kHelpPicModule, QStringLiteral("Function calcCoordinate() b Boolean"));
    if (!isWorldSet(world))
        return false;
    // The results go into copies and reach x and y after the step has succeeded, so a failure
    // leaves the caller's position as it was.
    double nx = x;
    double ny = y;
    if (!scope.step([&] {
            if (world.size() < 6)
                throw SedimoError::outOfRange(kHelpPicModule);
            nx = x * world[0] + world[2] * y + world[4];
            ny = y * world[3] + world[1] * x + world[5];
        }))
        return false;
    x = nx;
    y = ny;
    return true;
}

bool calcPosOfCoord(double &x, double &y, const WorldArray &world)
{
    ErrPtnr::Scope scope(kHelpPicModule, QStringLiteral("Function calcPosOfCoord() b Boolean"));
    if (!isWorldSet(world))
        return false;
    double c = x;
    double r = y;
    if (!scope.step([&] {
            if (world.size() < 6)
                throw SedimoError::outOfRange(kHelpPicModule);
            // A world with no pixel size has no pixel for a coordinate.
            if (world[0] == 0.0 || world[3] == 0.0)
                throw SedimoError(11, QStringLiteral("Division durch Null"), kHelpPicModule);
            // The inverse of calcCoordinate for a world without rotation. With A 2 and C 100, map
            // x 105 is 2.5 pixels and gives 2, while 107 is 3.5 and gives 4.
            c = roundHalfEven((x - world[4]) / world[0], 0);
            r = roundHalfEven((y - world[5]) / world[3], 0);
        }))
        return false;
    x = c;
    y = r;
    return true;
}

bool calcCoordinateOfPixelUnder(double &x, double &y, const WorldArray &world)
{
    if (!isWorldSet(world))
        return false;
    if (world.size() < 6)
        throw SedimoError::outOfRange(kHelpPicModule);
    pixelCentreCoordinate(x, y, world);
    return true;
}

QString calcCoordinateAndShow(double x, double y, const WorldArray &world)
{
    ErrPtnr::Scope scope(kHelpPicModule,
                         QStringLiteral("Function calcCoordinateAndShow() s String"));
    QString text;
    if (!scope.step([&] {
            // Without a world the picture position itself is shown, so 12.3456 appears as 12,346.
            double sx = roundHalfEven(x, 3);
            double sy = roundHalfEven(y, 3);
            if (isWorldSet(world)) {
                if (world.size() < 6)
                    throw SedimoError::outOfRange(kHelpPicModule);
                double mx = x;
                double my = y;
                pixelCentreCoordinate(mx, my, world);
                sx = roundHalfEven(mx, 4);
                sy = roundHalfEven(my, 4);
            }
            text = QStringLiteral("Position  X: ") + statusNumber(sx) + QStringLiteral(" Y: ") +
                   statusNumber(sy);
        }))
        return QString();
    return text;
}

WorldExtent pictureExtent(const WorldArray &world, qint32 width, qint32 height)
{
    if (world.size() < 6)
        throw SedimoError::outOfRange(kHelpPicModule);
    const double a = world[0];
    const double e = world[3];
    // E is negative for a north-up picture, so subtracting half of it moves up to the edge. With A
    // 2, E -2, C 101, F 199 and 100 x 50 pixels, left is 100, top 200, miny 100 and maxx 300. A
    // positive E would put miny above maxy.
    const double left = world[4] - a / 2;
    const double top = world[5] - e / 2;
    return {left, top + height * e, left + width * a, top};
}

WorldArray worldThroughPoint(double a, double pixelX, double pixelY, double mapX, double mapY)
{
    // The centre of pixel 0, 0 lies half a pixel inside the corner.
    return WorldArray{a, 0, 0, -a, mapX - (pixelX - 0.5) * a, mapY + (pixelY - 0.5) * a};
}

} // namespace mHelpPic
