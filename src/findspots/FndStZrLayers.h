#pragma once

#include <QPointF>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

class Recordset;

// The city map's data layers without the window: the stored geometries in a
// view window, and the marks (symbols, halos, labels) of the find spots'
// centre points in the order they are drawn.
namespace FndStZrLayers {

// A map window, map units; lower-left and upper-right corners.
struct Window
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One geometry of tbShapes with its vertices in their order. A Null owner,
// record or name reads as 0 or the empty text: a geometry bound to no find
// spot is ordinary data.
struct Geometry
{
    qint32 id = 0;
    qint16 art = 0;
    qint16 typ = 0;
    qint32 fndStID = 0;
    qint32 bezID = 0;
    QString name;
    QVector<QPointF> vertices;
};

// The geometries of kinds 1 to 4 (never an inner contour, type 5) with at
// least one vertex in the window, once each, ordered by type and kind (then
// by id). withMonuments false leaves out kind 1; withAreas false keeps of
// kinds 2 to 4 only type 0. Two statements: the geometries, then all their
// vertices at once.
std::vector<Geometry> readGeometries(bool withMonuments, bool withAreas, const Window &w);
// The geometry statement with its window bound to the four "?" (x1, x2,
// y1, y2).
QString geometrySql(bool withMonuments, bool withAreas);

// The filter of the map's point set to the window, numbers with a point
// whatever the locale.
QString pointFilter(const Window &w);

// One mark of the symbol pass, drawn at (x, y) on its baseline.
struct Mark
{
    enum Font { Symbol, Label };
    QString text;
    double x = 0, y = 0;
    Font font = Symbol;
    int height = 0;
    qint32 colour = 0;
    qint32 back = 0; // 0: transparent
};

struct SymbolOptions
{
    bool points = true;      // "Punkte"
    bool labels = false;     // "Text"
    bool onlyCurrent = false; // "nur aktuelle"
    qint32 current = 0;      // the register's find spot; 0 for none
    int symbSize = 15;
    int sizeFactor = 1;
    qint32 colSymbol = 0;
    qint32 colSymbolCurrent = 0;
};

// A centre point of the map's point set converted to picture pixels.
struct Point
{
    qint32 fndStID = 0;
    QString fndStNr;
    int symbol = 0;
    bool monument = false;
    double x = 0, y = 0;
};

// The marks of the points in drawing order: each find spot's halo, symbol
// and label, in the points' order, the current find spot's last (the last
// of its points, and only when it lies on neither pixel axis). Labels only
// with symbols.
std::vector<Mark> symbolMarks(const std::vector<Point> &points, const SymbolOptions &o);

} // namespace FndStZrLayers
