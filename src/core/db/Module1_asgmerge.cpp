/*
 * Merges one excavation into another by rewriting the id columns that point to it. The work has
 * two phases: first the complete list of SQL texts is built from the two tables below and from the
 * special cases, then the list runs in order inside one transaction on the shared connection. The
 * order matters where a DELETE clears duplicates before the UPDATE that would otherwise create
 * them.
 */
#include "Module1_asgmerge.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"

#include <QStringList>

namespace Module1 {

namespace {

// The tables and columns that hold an excavation id, in the order they are
// moved. What hangs on these rows (areas, single finds, links) follows them.
struct MovedColumn
{
    const char *table;
    const char *column;
};
const MovedColumn kMovedBefore[] = {
    {"tbAusgrabZusatz", "AsgID"},        {"tbBauphase", "BauPhaseAsg"}, {"tbBefund", "BfnAsgnr"},
    {"tbBfnKomplex", "BfnKomplexAsg"},   {"tbFotobuch", "FotobuchAsg"}, {"tbFundGrp", "FndAsgNr"},
    {"tbMitarbeiterZuordnung", "AsgID"},
};
// Kept apart from the first list so that the statements for tbMitarbeiterZuordnungN, which depend
// on a check at run time, fall between the two.
const MovedColumn kMovedAfter[] = {
    {"tbQuelle", "AsgNr"},
    {"tbSchnitt", "SchnittAsgNr"},
    {"tbTagebuch", "TagebuchAsg"},
};

// Builds one UPDATE as text: table tbBefund, column BfnAsgnr, to 7 and from 3 give "Update
// tbBefund SET BfnAsgnr = 7 WHERE BfnAsgnr = 3". A condition lands directly before the column
// comparison, so it must end with "AND " and put brackets around an OR of its own.
QString moveStatement(const MovedColumn &m, const QString &to, const QString &from,
                      const QString &condition = QString())
{
    const QString column = QLatin1String(m.column);
    return QStringLiteral("Update ") + QLatin1String(m.table) + QStringLiteral(" SET ") + column +
           QStringLiteral(" = ") + to + QStringLiteral(" WHERE ") + condition + column +
           QStringLiteral(" = ") + from;
}

} // namespace

bool moveAsgData(qint32 fromID, qint32 toID)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Public Sub moveAsgData(fromID As Long, toID As Long)"));
    scope.param(QStringLiteral("fromID"), FieldValue(fromID));
    scope.param(QStringLiteral("toID"), FieldValue(toID));
    const QString from = QString::number(fromID);
    const QString to = QString::number(toID);
    bool moved = false;
    scope.step([&] {
        QStringList statements;
        for (const MovedColumn &m : kMovedBefore)
            statements << moveStatement(m, to, from);
        // With equal ids the DELETE would find each row as its own duplicate and empty the
        // excavation's assignments, hence the inner test. The release rows further down need the
        // same test.
        if (hasMAZuordnungN()) {
            // A person assigned to both excavations for the same period is
            // one row under the key: the source's copy goes.
            if (fromID != toID)
                statements << QStringLiteral("DELETE FROM tbMitarbeiterZuordnungN WHERE AsgID = ") +
                                  from +
                                  QStringLiteral(" AND EXISTS (SELECT * FROM "
                                                 "tbMitarbeiterZuordnungN t WHERE t.AsgID = ") +
                                  to +
                                  QStringLiteral(" AND t.MAID = tbMitarbeiterZuordnungN.MAID "
                                                 "AND t.StartDate = "
                                                 "tbMitarbeiterZuordnungN.StartDate AND "
                                                 "t.EndDate = tbMitarbeiterZuordnungN.EndDate)");
            statements << moveStatement({"tbMitarbeiterZuordnungN", "AsgID"}, to, from);
        }
        for (const MovedColumn &m : kMovedAfter)
            statements << moveStatement(m, to, from);
        // A user to whom both excavations are released keeps one release.
        if (fromID != toID)
            statements << QStringLiteral(
                              "DELETE FROM tbUserRights WHERE RightValue = -10 AND UserRight = ") +
                              from +
                              QStringLiteral(" AND UserID IN (SELECT t.UserID FROM tbUserRights "
                                             "t WHERE t.RightValue = -10 AND t.UserRight = ") +
                              to + QStringLiteral(")");
        // The RightValue filter keeps rows of other rights unchanged, even when their UserRight
        // happens to equal fromID.
        statements << moveStatement({"tbUserRights", "UserRight"}, to, from,
                                    QStringLiteral("RightValue = -10 AND "));
        if (existsShapes()) {
            statements << moveStatement({"tbShapes", "ShapeFndStID"}, to, from,
                                        QStringLiteral("ShapeArt > 1 AND "));
            // A shape of kind 2 or 7 gets both columns changed, one of kind 3 only ShapeFndStID,
            // one of kind 1 neither.
            statements << moveStatement({"tbShapes", "ShapeBezID"}, to, from,
                                        QStringLiteral("(ShapeArt = 2 OR ShapeArt = 7) AND "));
        }
        const std::shared_ptr<Connection> conn = dbConnection();
        if (!conn)
            throw SedimoError(
                3704,
                QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                QStringLiteral("Module1"));
        // Declared after conn, so it is destroyed first and the connection outlives it.
        Transaction tx(*conn);
        for (const QString &sql : statements)
            conn->execute(sql);
        tx.commit();
        // Reached only after the commit, so a failure in any earlier step leaves the result false
        // and the success message unshown.
        moved = true;
    });
    if (moved)
        DialogService::msgBox(QStringLiteral("Die Daten sind verarbeitet."));
    return moved;
}

} // namespace Module1
