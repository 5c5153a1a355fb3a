#pragma once

#include <QString>

// The row of a find spot that the find-spot tests start from: its id and
// number, no units, no object types, empty parcel data.
inline QString findSpotRowSql(qint32 id, const char *nr)
{
    return QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Flur, Flurstueck, eins, "
                          "ObjZu1, ObjZu2, ObjZu3, ObjZu4, mGUID) VALUES (%1, '%2', '', '', '', "
                          "0, 0, 0, 0, 'g%1')")
        .arg(id)
        .arg(QString::fromUtf8(nr));
}
