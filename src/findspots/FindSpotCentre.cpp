#include "FindSpotCentre.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/FndStKoordArt.h"
#include "core/db/Navigation_sql.h"
#include "frmFndStKoord.h"

namespace FindSpotCentre {

Outcome complete(qint32 fndStID, const QString &koordArt, const QString &source)
{
    const QString select = QStringLiteral(
        "SELECT tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM tbFndStKoord WHERE ");
    auto rows = [&](const QString &where, const QVariantList &binds) {
        Recordset r = Navigation::executeSQL(select + where, binds);
        if (!r.isOpen())
            throw SedimoError::objectNotSet(source);
        return r;
    };
    Recordset centre = rows(QStringLiteral("FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"),
                            {frmFndStKoord::KindCentre, fndStID});
    const bool hasCentre = !centre.isEOF();
    centre.close();
    if (hasCentre)
        return Outcome::HadCentre;
    // Only the corner kinds count as corners, and only with "Ecke" as
    // written: every other kind text means the outline.
    Recordset points =
        koordArt.contains(QStringLiteral("Ecke"))
            ? rows(QStringLiteral("(FndStKoordArt = ? OR FndStKoordArt = ?) AND "
                                  "tbFndStKoord.FndStID = ?"),
                   {FndStKoordArt::EckeNO, FndStKoordArt::EckeSW, fndStID})
            : rows(QStringLiteral("FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"),
                   {frmFndStKoord::KindOutline, fndStID});
    double sumX = 0, sumY = 0;
    qint64 n = 0;
    for (; !points.isEOF(); points.moveNext(), ++n) {
        sumX += points.field(0).toDouble();
        sumY += points.field(1).toDouble();
    }
    points.close();
    if (n < 2)
        return Outcome::TooFewPoints;
    // The mean of the vertices, not the area centroid. Bound as a Double, so
    // no decimal comma of the user's locale can reach the statement.
    const double x = QString::number(sumX / double(n), 'g', 15).toDouble();
    const double y = QString::number(sumY / double(n), 'g', 15).toDouble();
    // The centre point and its map point are stored together, with one wait
    // for the disk.
    Transaction tx(*Module1::dbConnection());
    if (Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbFndStKoord(FndStID, FndStKoordX, FndStKoordY, "
                           "FndStKoordArt) VALUES(?, ?, ?, ?)"),
            QVariantList{fndStID, x, y, frmFndStKoord::KindCentre})
        != Navigation::UpdateResult::Done)
        return Outcome::Refused;
    // The derived centre places the find spot on the map as a typed one does.
    frmFndStKoord::placeCentrePoint(fndStID, x, y);
    tx.commit();
    return Outcome::Stored;
}

} // namespace FindSpotCentre
