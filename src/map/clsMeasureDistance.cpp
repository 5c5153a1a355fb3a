#include "clsMeasureDistance.h"

#include "core/GermanFormat.h"

#include <cmath>

void clsMeasureDistance::addPoint(double x, double y)
{
    m_points.append(POINTAPI_D{x, y});
}

void clsMeasureDistance::resetPoints()
{
    m_points = QVector<POINTAPI_D>();
}

void clsMeasureDistance::removeLastPoint()
{
    if (!m_points.isEmpty())
        m_points.removeLast();
}

double clsMeasureDistance::getLength() const
{
    if (m_points.size() < 2)
        return 0;
    double sum = 0;
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const double dx = m_points[i].x - m_points[i + 1].x;
        const double dy = m_points[i].y - m_points[i + 1].y;
        sum += std::pow(dx * dx + dy * dy, 0.5);
    }
    // Rounded on the decimal digits, so that a length that reads 1.0625
    // becomes 1.062 whatever its binary neighbour is.
    return GermanFormat::toDouble(GermanFormat::roundedShortest(sum, 3));
}
