#pragma once

#include <QString>
#include <QtGlobal>

// The kinds of a find spot's stored coordinates (tbFndStKoord.FndStKoordArt): rows of the
// selection list 80 (tbAuswahl.AuswahlID) that every database holds from its seed.
namespace FndStKoordArt {

constexpr qint32 Mittelpunkt = 1069749512; // the centre point, which places the find spot
constexpr qint32 Umriss = 595459203;       // the outline's (or line's) points, counted in order
constexpr qint32 EckeSW = 1595220598;      // the south-west corner of a rectangle
constexpr qint32 EckeNO = -1808801175;     // its north-east corner; both corners count alike

// The condition that picks a find spot's coordinates of the kind named as the coordinate
// lists name it, appended to a WHERE clause: " AND FndStKoordArt = …" for "Mittelpunkt", the
// outline's points in their order for "Umriss" and "Linie", both corners for "SW-Ecke" and
// "NO-Ecke"; empty for any other name (nothing to draw).
inline QString kindCondition(const QString &art)
{
    if (art == QLatin1String("Mittelpunkt"))
        return QStringLiteral(" AND FndStKoordArt = ") + QString::number(Mittelpunkt);
    if (art == QLatin1String("Umriss") || art == QLatin1String("Linie"))
        return QStringLiteral(" AND FndStKoordArt = ") + QString::number(Umriss) +
               QStringLiteral(" ORDER BY FndStKoordCount");
    if (art == QLatin1String("SW-Ecke") || art == QLatin1String("NO-Ecke"))
        return QStringLiteral(" AND (FndStKoordArt = ") + QString::number(EckeSW) +
               QStringLiteral(" OR FndStKoordArt = ") + QString::number(EckeNO) +
               QStringLiteral(")");
    return QString();
}

} // namespace FndStKoordArt
