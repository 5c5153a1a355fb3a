#pragma once

#include "shapes/IShape.h"

#include <QVector>

// The points of a distance measured on the map, in map coordinates, and the
// length of the polyline through them in their order.
class clsMeasureDistance
{
public:
    void addPoint(double x, double y);
    void resetPoints();
    // Removes the last point; with none left nothing happens.
    void removeLastPoint();
    // The sum of the segment lengths, summed in double and rounded to 3
    // decimals on its decimal digits, ties to the even digit (1.0625 ->
    // 1.062); 0 with fewer than two points.
    double getLength() const;
    int pointCount() const { return int(m_points.size()); }

private:
    QVector<POINTAPI_D> m_points;
};
