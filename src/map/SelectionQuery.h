#pragma once

#include "pictures/mHelpPic_world.h"
#include "shapes/IShape.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <memory>

class Recordset;

// The rectangle selection of the map without widgets: the statement that
// fetches every geometry whose bounding box lies wholly inside a map
// rectangle (with its vertices), and the red shape objects the selection
// draws, built from its rows.
namespace SelectionQuery {

// The line colour of selected geometries.
constexpr qint32 kSelectionRed = 255;

struct State
{
    // 1 Oracle (explicit columns, positional order), else the file
    // database and PostgreSQL.
    int dbKind = 0;
    // Find spots own geometries too (city variant or find-spot mode).
    bool findSpotVariant = false;
    // The kind codes of the ticked kind entries and how many kind entries
    // the layer list has: all or none ticked needs no kind condition.
    QVector<int> checkedKinds;
    int kindCount = 0;
    // The rectangle in map units, x1 <= x2 and y1 <= y2.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The map background's EPSG code; 0 applies no EPSG condition.
    qint32 epsg = 0;
    // Only geometries of shown groups (DrawMe = 1).
    bool checkShowMe = false;
    // Group attributes are joined (the attribute table exists and a group
    // filter is set); without a grey filter the grey geometries stay
    // selectable.
    bool tagMode = false;
    QString greyFilter;
};

// The selection statement; empty when no kind entry is ticked.
QString buildStatement(const State &state);

// What a geometry becomes on the map as the selection draws it.
struct ShapeContext
{
    mHelpPic::WorldArray world;
    double pixelSize = 0;
    qint32 editShapeID = 0;
    bool drawingMode = false;  // the drawing tab is chosen
    bool innerContours = false; // "Binnenkonturen" ticked
    bool tagMode = false;
    int symbolSize = 14;
    int symbolFactor = 1;
};

// One geometry of the statement's rows: its first row's values and the
// vertices of all its rows as picture pixels.
struct Geometry
{
    qint32 id = 0;
    qint32 art = 0;
    qint32 type = 0;
    qint32 fndStID = 0;
    qint32 bezID = 0;
    qint32 parentID = 0;
    QString name;
    POINTAPI_L centroid;
    // Group mode: fore colour, back colour, line type, solid, hatch.
    qint32 att[5] = {-1, -1, 0, -1, -1};
    PointList points;
};

// Calls visit for each geometry of the rows, in row order (a geometry is a
// run of rows with the same first column).
void readGeometries(Recordset &rs, const mHelpPic::WorldArray &world, bool tagMode,
                    const std::function<void(const Geometry &)> &visit);

// The selection object of a geometry; none when its kind or condition
// leaves it out (the geometry being drawn, an inner contour when zoomed out
// or not shown, a kind without a map form).
std::shared_ptr<IShape> makeShape(const Geometry &g, const ShapeContext &context);

} // namespace SelectionQuery
