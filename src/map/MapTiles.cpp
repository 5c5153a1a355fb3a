/*
 * Turns typed answers into a grid of square tiles, walks that grid and supplies the names and
 * world file texts for the saved pictures. All numbers are checked once, when the grid is built;
 * counting and walking rely on its status and do nothing unless it is Ok. Both use the same step
 * calculation, so the number announced matches the tiles visited.
 */
#include "MapTiles.h"

#include "MapLayerFile.h"
#include "WmsRequest.h"
#include "core/GermanFormat.h"
#include "pictures/mHelpPic_world.h"

#include <cmath>
#include <limits>

namespace MapTiles {

namespace {

bool fits32(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// A whole number of an answer, half to even; false for a non-number or a
// value beyond 32 bits.
bool wholeAnswer(const QString &typed, qint64 &value)
{
    // The rough limit comes before the conversion because a double too large for 64 bits has no
    // defined result there; the exact 32-bit check follows on the rounded value. 2.5 gives 2, 3.5
    // gives 4.
    bool ok = false;
    const double d = GermanFormat::toDouble(typed, &ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 4.0e9)
        return false;
    value = qint64(std::nearbyint(d)); // the default rounding mode: half to even
    return fits32(value);
}

// How many starts from `from` by `step` have not passed `limit`.
qint64 steps(qint64 from, qint64 limit, qint64 step)
{
    // The limit itself still counts as a start: 0 to 1000 by 512 gives 2 (0 and 512), 0 to 1024
    // gives 3. A limit on the wrong side of the start gives 0. The step must not be 0, which
    // fromAnswers rules out.
    if (step > 0)
        return limit >= from ? (limit - from) / step + 1 : 0;
    return limit <= from ? (from - limit) / (-step) + 1 : 0;
}

} // namespace

TileGrid TileGrid::fromAnswers(const QStringList &answers)
{
    TileGrid g;
    if (answers.size() < 7) {
        g.status = Cancelled;
        return g;
    }
    // Starts at 1 because an empty name is allowed.
    for (int i = 1; i < 7; ++i)
        if (answers.at(i).isEmpty()) {
            g.status = Cancelled;
            return g;
        }
    g.name = answers.at(0);
    qint64 *values[] = {&g.size, &g.xMin, &g.xMax, &g.yMin, &g.yMax, &g.length};
    for (int i = 0; i < 6; ++i)
        if (!wholeAnswer(answers.at(i + 1), *values[i]))
            return g; // Invalid
    if (g.size < 1 || g.length == 0)
        return g;
    // Every tile's far corner is a 32-bit number too.
    for (qint64 corner : {g.xMin, g.xMax, g.yMin, g.yMax})
        if (!fits32(corner + g.length))
            return g;
    g.status = Ok;
    return g;
}

qint64 TileGrid::count() const
{
    if (status != Ok)
        return 0;
    return steps(xMin, xMax, length) * steps(yMin, yMax, length);
}

void TileGrid::forEachTile(const std::function<bool(qint64 x, qint64 y)> &f) const
{
    if (status != Ok)
        return;
    const qint64 columns = steps(xMin, xMax, length);
    const qint64 rows = steps(yMin, yMax, length);
    for (qint64 c = 0; c < columns; ++c)
        for (qint64 r = 0; r < rows; ++r)
            if (!f(xMin + c * length, yMin + r * length))
                return;
}

QString tileBaseName(const QString &name, qint64 x, qint64 y)
{
    return name + QString::number(x) + QLatin1Char('_') + QString::number(y);
}

QString worldFileText(qint64 x, qint64 y, qint64 length, qint64 size)
{
    // Needs a size of at least 1, as an Ok grid has. Example: x 0, y 0, length 512, size 256 give
    // P = 2 and the values 2, 0, 0, -2, 1, 511.
    const double p = double(length) / double(size);
    const QString crlf = QStringLiteral("\r\n");
    // -P is P with the other sign: its text is written once.
    const QString pixel = WmsRequest::number(p);
    const QString minusPixel =
        pixel.startsWith(QLatin1Char('-')) ? pixel.mid(1) : QLatin1Char('-') + pixel;
    return pixel + crlf + QStringLiteral("0\r\n0\r\n") + minusPixel + crlf +
           WmsRequest::number(double(x) + p / 2) + crlf +
           WmsRequest::number(double(y) + double(length) - p / 2) + crlf;
}

QString worldFileName(const QString &pictureName)
{
    return mHelpPic::writtenWorldFileName(pictureName);
}

QString pictureExtension(const MapLayerEntry &entry)
{
    const QString own = entry.FileExt;
    bool plain = !own.isEmpty();
    // The limit to ASCII is needed because isLetterOrNumber also accepts umlauts; dots and path
    // separators fail the test too, so they cannot get into a file name from here.
    for (QChar c : own)
        plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
    return plain ? own : MapLayerFile::pictureExtension(entry);
}

} // namespace MapTiles
