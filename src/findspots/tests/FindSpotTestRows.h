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

// An excavation of a find spot, by the first user.
inline QString excavationRowSql(qint32 id, const char *name, qint32 fndSt)
{
    return QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenID, AsgBearbeiterIn, "
                          "FndStID, AsgZeit, LastChange) VALUES (%1, '%2', 1, 1, %3, 1, "
                          "'2024-01-01 10:00:00')")
        .arg(id)
        .arg(QString::fromUtf8(name))
        .arg(fndSt);
}
