#pragma once

#include <QString>
#include <optional>

// The three commands of the vertex pop-up menu of the coordinate tree:
// insert a vertex after the chosen one, change it, delete it. Each takes the
// texts the tree hands over (the chosen vertex as "ShapeID;number", its
// values as "x,y,z" with decimal points) and returns the text the command's
// entry keeps: "1" when it reached the database, "" when it did not. Each
// change runs in one transaction: a failing statement is reported and the
// vertices stay as they were.
namespace MapVertexCommands {

struct Coordinate
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// A typed "x,y" or "x,y,z" with decimal points; none for any other number of
// parts or a part that is no finite number.
std::optional<Coordinate> parseCoordinate(const QString &typed);

QString insertKoord(const QString &koordTag, const QString &editTag);
QString editKoord(const QString &koordTag, const QString &editTag);
QString deleteKoord(const QString &koordTag);

} // namespace MapVertexCommands
