/*
 * Maintains two template tables, tbWarenDetails and tbRestBearbSchritteDetails, whose detail
 * columns carry the same names and which differ here in the id column of their owner. The public
 * functions come in pairs that hand table and owner column to one shared helper for adding,
 * deleting or reading. Adding looks for the row first and writes through the same recordset, while
 * deleting sends a single statement. The listing without a main entry uses no helper: each table
 * has its own join there, with its own sort order.
 */
#include "Module1_waretypes.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mCreateGUID.h"

#include <QDateTime>
#include <QString>

namespace Module1 {

namespace {

// QString::number writes plain digits without grouping signs whatever the locale, so the result
// can go straight into SQL text.
QString numText(qint32 n)
{
    return QString::number(n);
}

// The add of both template tables; `owner` is the template's id column.
void addTemplateRow(const QString &procDecl, const QString &table, const QString &owner,
                    qint32 ownerID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), procDecl);
    scope.param(owner, ownerID)
        .param(QStringLiteral("AuswahlHauptID"), AuswahlHauptID)
        .param(QStringLiteral("AuswahlID"), AuswahlID);
    Recordset rs;
    bool exists = false;
    scope.step([&] {
        // The condition leaves out AuswahlHauptID, so entry 7 stored under main entry 3 also stops
        // a call that brings entry 7 with main entry 5. All columns are selected because the same
        // recordset takes the new row further down.
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + owner +
            QStringLiteral(" = ") + numText(ownerID) +
            QStringLiteral(" AND FndDetailAuswahlID = ") + numText(AuswahlID));
    });
    scope.step([&] { exists = !rs.isEOF(); });
    // A row that is found keeps its LastChange, so adding an entry again does not move it in the
    // order of steps.
    if (exists)
        return;
    scope.step([&] {
        rs.addNew();
        if (Module1::dbKind() != 0)
            rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
    });
    scope.step([&] {
        rs.setValue(owner, ownerID);
        rs.setValue(QStringLiteral("FndDetailAuswahlID"), AuswahlID);
        rs.setValue(QStringLiteral("FndDetailAuswahlHauptID"), AuswahlHauptID);
        // This is more than a time stamp, because getFndBFDetailsRs sorts the steps by it.
        rs.setValue(QStringLiteral("LastChange"), QDateTime::currentDateTime());
    });
    // The values set above belong to the pending new row until update() writes it, so close() has
    // to come last.
    scope.step([&] {
        rs.update();
        rs.close();
    });
}

// Unlike the test in addTemplateRow, the condition includes the main entry. With entry 7 stored
// under main entry 3, a call with main entry 5 deletes nothing.
void deleteTemplateRow(const QString &table, const QString &owner, qint32 ownerID,
                       qint32 AuswahlHauptID, qint32 AuswahlID)
{
    Navigation::UpdateSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                          owner + QStringLiteral(" = ") + numText(ownerID) +
                          QStringLiteral(" AND FndDetailAuswahlHauptID = ") +
                          numText(AuswahlHauptID) + QStringLiteral(" AND FndDetailAuswahlID = ") +
                          numText(AuswahlID));
}

// The query has no ORDER BY, so callers cannot rely on any order of the rows.
Recordset readTemplateRows(const QString &table, const QString &owner, qint32 ownerID,
                           qint32 AuswahlHauptID)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + owner +
        QStringLiteral(" = ") + numText(ownerID) +
        QStringLiteral(" AND FndDetailAuswahlHauptID = ") + numText(AuswahlHauptID));
}

} // namespace

void setzeFndWADetails(qint32 WarenartID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    addTemplateRow(QStringLiteral("Function setzeFndWADetails()  "),
                   QStringLiteral("tbWarenDetails"), QStringLiteral("WarenartID"), WarenartID,
                   AuswahlHauptID, AuswahlID);
}

void setzeFndBFDetails(qint32 RestSchrittID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    addTemplateRow(QStringLiteral("Function setzeFndBFDetails()  "),
                   QStringLiteral("tbRestBearbSchritteDetails"), QStringLiteral("RestSchrittID"),
                   RestSchrittID, AuswahlHauptID, AuswahlID);
}

void deleteFndWADetail(qint32 WarenartID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    deleteTemplateRow(QStringLiteral("tbWarenDetails"), QStringLiteral("WarenartID"), WarenartID,
                      AuswahlHauptID, AuswahlID);
}

void deleteFndBFDetail(qint32 RestSchrittID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    deleteTemplateRow(QStringLiteral("tbRestBearbSchritteDetails"), QStringLiteral("RestSchrittID"),
                      RestSchrittID, AuswahlHauptID, AuswahlID);
}

// The two branches return different columns: the table's own with a main entry, AuswahlKategorie
// and AuswahlID without one. A caller has to read the fields that fit the AuswahlHauptID it
// passed.
Recordset getFndWADetailsRs(qint32 WarenartID, qint32 AuswahlHauptID)
{
    if (AuswahlHauptID != 0)
        return readTemplateRows(QStringLiteral("tbWarenDetails"), QStringLiteral("WarenartID"),
                                WarenartID, AuswahlHauptID);
    // tbAuswahl is joined twice, as itself for the entry and as tbAuswahl_1 for the main entry. A
    // template row drops out of the result when either id has no row in tbAuswahl.
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM "
                       "tbWarenDetails, tbAuswahl, tbAuswahl tbAuswahl_1 WHERE WarenartID = ") +
        numText(WarenartID) +
        QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl_1.AuswahlID = "
                       "FndDetailAuswahlHauptID ORDER BY tbAuswahl_1.Auswahlkategorie"));
}

Recordset getFndBFDetailsRs(qint32 RestSchrittID, qint32 AuswahlHauptID)
{
    if (AuswahlHauptID != 0)
        return readTemplateRows(QStringLiteral("tbRestBearbSchritteDetails"),
                                QStringLiteral("RestSchrittID"), RestSchrittID, AuswahlHauptID);
    // LastChange sorts first, which gives the order of adding; the main text decides only between
    // rows with an equal LastChange.
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM "
                       "tbRestBearbSchritteDetails, ") +
        QStringLiteral("tbAuswahl, tbAuswahl tbAuswahl_1 WHERE RestSchrittID = ") +
        numText(RestSchrittID) + QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID ") +
        QStringLiteral("AND tbAuswahl_1.AuswahlID = FndDetailAuswahlHauptID ORDER BY "
                       "tbRestBearbSchritteDetails.LastChange, tbAuswahl_1.Auswahlkategorie"));
}

} // namespace Module1
