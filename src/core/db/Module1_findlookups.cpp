/*
 * Answers small questions about single finds and find groups by id: the assignment number, the
 * name, or the group number with the material. Each function opens an ErrPtnr scope, builds one
 * statement and runs it; four leave the reading to RecordLookup, while getEinzelFndGrpNr reads its
 * two columns itself.
 */
#include "core/db/Module1_findlookups.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RecordLookupSteps.h"

namespace {

QString M1()
{
    return QStringLiteral("Module1");
}

// Only a number goes between the two fixed parts, so no quoting is needed. The first part must end
// where the id belongs: "... tbEFund.FndID = " with id 7 gives "... tbEFund.FndID = 7".
QString byIdStmt(const char *before, qint32 id, const char *after = "")
{
    return QString::fromUtf8(before) + QString::number(id) + QString::fromUtf8(after);
}

QString byIdText(ErrPtnr::Scope &scope, const QString &sql)
{
    QString value;
    RecordLookup::runLookup(scope, [&] { return sql; }, [&] { value = QString(); },
                            [&](Recordset &rs) { value = RecordLookup::textOf(rs.field(0)); });
    // When the user left an error, whatever was read is dropped and the caller gets an empty text.
    return scope.left() ? QString() : value;
}

} // namespace

namespace Module1 {

qint32 getEinzelFndAsg(qint32 bNummer)
{
    ErrPtnr::Scope scope(M1(),
                         QStringLiteral("Public Function getEinzelFndAsg(bNummer As Long) As Long"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    // A single find whose group is gone gives no row through the join.
    return RecordLookup::byIdLong(
        scope,
        byIdStmt("SELECT FndAsgnr From tbFundGrp, tbEFund WHERE tbEFund.FndID = ", bNummer,
                 " AND tbFundGrp.FndGrpID = tbEFund.FndGrpNr;"),
        1);
}

QList<qint32> getEinzelFndGrpNr(qint32 EfundId)
{
    ErrPtnr::Scope scope(
        M1(), QStringLiteral("Public Function getEinzelFndGrpNr(EfundId As Long) As Long()"));
    scope.param(QStringLiteral("EfundId"), EfundId);
    // Both places exist from the start because the steps below assign by index: 0 is the group
    // number, 1 the material.
    QList<qint32> values{0, 0};
    Recordset rs;
    scope.step([&] {
        rs = Navigation::executeSQL(byIdStmt(
            "SELECT tbEFund.FndGrpNr, FndMaterial From tbEFund WHERE tbEFund.FndID = ", EfundId));
    });
    // No test for a row: a single find that does not exist fails on the read.
    scope.step([&] {
        // Each reading step tests the recordset for itself before it touches a field.
        RecordLookup::requireOpen(rs);
        values[0] = rs.field(0).toLong();
    });
    scope.step([&] {
        RecordLookup::requireOpen(rs);
        values[1] = rs.field(1).toLong();
    });
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
    // After an error that was left the list is empty, not {0, 0}, so a caller must check its size
    // before indexing.
    return scope.left() ? QList<qint32>() : values;
}

QString getEinzelFndName(qint32 bNummer)
{
    ErrPtnr::Scope scope(
        M1(), QStringLiteral("Public Function getEinzelFndName(bNummer As Long) As String"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    return byIdText(scope, byIdStmt("SELECT FndNr From tbEFund WHERE tbEFund.FndID = ", bNummer));
}

// Takes the id of a group, not of a single find, and so needs no join, unlike getEinzelFndAsg.
qint32 getFndGrpAsg(qint32 bNummer)
{
    ErrPtnr::Scope scope(M1(),
                         QStringLiteral("Public Function getFndGrpAsg(bNummer As Long) As Long"));
    scope.param(QStringLiteral("bNummer"), bNummer);
    return RecordLookup::byIdLong(
        scope, byIdStmt("SELECT FndAsgnr From tbFundGrp WHERE tbFundGrp.FndGrpID = ", bNummer), 1);
}

QString getFndGrpName(qint32 IdNr)
{
    ErrPtnr::Scope scope(M1(),
                         QStringLiteral("Public Function getFndGrpName(IdNr As Long) As String"));
    scope.param(QStringLiteral("IdNr"), IdNr);
    return byIdText(
        scope, byIdStmt("SELECT tbFundGrp.FndNr From tbFundGrp WHERE tbFundGrp.FndGrpID = ", IdNr));
}

} // namespace Module1
