#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// Groups of geometries ("tags"): rows of tbShapeTags with the same name give
// their member shapes a line and a fill colour for the map and a visibility
// that each member and its inner contours carry in tbShapes.DrawMe. A name
// is compared as it is, without regard to letter case; no character of it
// acts as a pattern.
namespace Module1 {

// Puts a shape into the group tag. Colours (0, 0) ask for the group's
// colours, or for a new random pair (dark line, light fill) when the group
// has none; the pair used is written back then. The shape and its inner
// contours take the group's visibility. True when the membership row was
// stored.
bool addShapeToTag(qint32 shapeID, const QString &tag, qint32 &foreColor, qint32 &backColor);
// The same for several shapes (at least one; SedimoError 9 for none), with
// colours and visibility chosen once. True when the last shape's row was
// stored.
bool addShapesToTag(const QList<qint32> &shapeIDs, const QString &tag, qint32 &foreColor,
                    qint32 &backColor);

// The group's line colour (index 0) and fill colour (index 1); (0, 0) for
// a group without rows.
std::array<qint32, 2> getTagColors(const QString &tag);

// The names of the shape's groups joined by ", "; "" for none.
QString getShapeTags(qint32 shapeID);

// Takes a shape and its inner contours out of the group tag; they are drawn
// again (DrawMe 1) whether they were in it or not. True when the statement
// removing the shape's own row ran.
bool removeShapeFromTag(qint32 shapeID, const QString &tag);
// The same for several shapes (at least one; SedimoError 9 for none).
bool removeShapesFromTag(const QList<qint32> &shapeIDs, const QString &tag);

} // namespace Module1
