// Deleting a feature: refused while other records still hang on it,
// otherwise the feature with its stratum row, relations, map shapes, source
// links and drawing rows in one transaction.
#include "frmBfn.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_status.h"

#include <QPointer>
#include <QRadioButton>

namespace {

// Where records of other tables name a feature. Relations count only where
// the feature is the first one; relations naming it as the related feature
// are deleted with it.
const char *const DependentRows[] = {
    "SELECT COUNT(*) FROM tbBfnBaubezug WHERE BfnID = ?",
    "SELECT COUNT(*) FROM tbBefAngabe WHERE BfnID = ?",
    "SELECT COUNT(*) FROM tbBfnKomplexZuordnung WHERE BfnID = ?",
    "SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = ?",
    "SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = ?",
    "SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE BfnID = ?",
    "SELECT COUNT(*) FROM tbQuadrant WHERE BfnQuadrantBfnID = ?",
    "SELECT COUNT(*) FROM tbBfnFlaeche WHERE BfnFlaecheBfnID = ?",
    "SELECT COUNT(*) FROM tbFundGrp WHERE FndBfnNr = ?",
    "SELECT COUNT(*) FROM tbBestattungen WHERE BfnID = ?",
};

} // namespace

bool frmBfn::checkBoundData()
{
    if (!hasRow(rs))
        return false;
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    Connection &c = *Module1::dbConnection();
    for (const char *sql : DependentRows)
        if (c.query(QLatin1String(sql), {id}).field(0).toVariant().toInt() > 0)
            return true;
    return false;
}

bool frmBfn::deleteStratBfn(qint32 bfnID)
{
    Connection &c = *Module1::dbConnection();
    const QVariant first =
        c.query(QStringLiteral("SELECT MIN(StratumID) FROM tbStratum WHERE BfnID = ?"), {bfnID})
            .field(0)
            .toVariant();
    bool found = false;
    if (!first.isNull())
        found = c.execute(QStringLiteral("DELETE FROM tbStratum WHERE StratumID = ?"), {first}) > 0;
    c.execute(QStringLiteral("DELETE FROM tbStrat WHERE StratBezugBfnID = ? OR StratBfnID = ?"),
              {bfnID, bfnID});
    return found;
}

void frmBfn::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    if (!hasRow(rs) || isAdding() || !mayWriteFeature())
        return;
    bool bound = true;
    if (!scope.step([&] { bound = checkBoundData(); }))
        return;
    if (bound) {
        DialogService::msgBox(QString::fromUtf8(
            "Es stehen noch andere Daten mit dem Befund in Beziehung. Löschen Sie bitte erst die "
            "anderen Datensätze!"));
        return;
    }
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    const QString guid = rs.field(QStringLiteral("mGUID")).toString();
    const QString number = rs.field(QStringLiteral("BfnNr")).toString();
    if (DialogService::msgBox(QString::fromUtf8("Möchten Sie diesen Befund löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              QString::fromUtf8("Bitte Löschoperation bestätigen!")) !=
        MsgResult::Yes)
        return;
    bool deleted = false;
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        if (c.execute(QStringLiteral("DELETE FROM tbBefund WHERE BfnID = ?"), {id}) != 1)
            throw SedimoError(0, QString::fromUtf8("Der Befund wurde nicht gelöscht."),
                              QStringLiteral("frmBfn"));
        deleteStratBfn(id);
        if (Module1::existsShapes()) {
            c.execute(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE EXISTS (SELECT "
                                     "tbShapes.ShapeID FROM tbShapes WHERE "
                                     "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND "
                                     "ShapeBezID = ? AND (ShapeArt = 8 OR ShapeArt = 5))"),
                      {id});
            c.execute(QStringLiteral("DELETE FROM tbShapes WHERE ShapeBezID = ? AND (ShapeArt = "
                                     "8 OR ShapeArt = 5)"),
                      {id});
        }
        // The sources themselves stay; only the feature's links to them go.
        c.execute(QStringLiteral("DELETE FROM tbQuellenBezug WHERE BezugID = ? AND "
                                 "QuellenBezugKategorie = 391"),
                  {id});
        c.execute(QStringLiteral("DELETE FROM tbCad WHERE tbCADBfnID = ?"), {id});
        // The audit row and the deletion-log row go with the feature: a
        // deletion the log does not hold would never reach the server copy.
        mHelper::writeProtokoll(QStringLiteral("TbBefund"), id, number,
                                QString::fromUtf8("gelöscht"));
        mDBHelper::writeDeleteProtocol(QStringLiteral("tbBefund"), id, 0, guid, number,
                                       QStringLiteral("-"), 0);
        tx.commit();
        deleted = true;
    });
    if (!deleted)
        return;
    contentChanged = false;
    scope.step(
        [&] { Navigation::setStatusText(1, QString::fromUtf8("Datensatz wurde gelöscht ")); });
    QPointer<QWidget> alive(this);
    scope.step([&] { reReadList(); });
    if (!alive || !ID_Rs.isOpen() || !hasRow(ID_Rs))
        return;
    // The list's position may not have moved: the feature there is read
    // afresh, the deleted one must not stay in rs.
    scope.step([&] { rs = openRecord(ID_Rs.field(0)); });
    if (!rs.isOpen())
        return;
    optTVFnd[0]->setChecked(true);
    scope.step([&] { alleListenFuellen(); });
    scope.step([&] { fillBfnSearch(); });
    scope.step([&] { Navigation::showCountRs(ID_Rs, 0); });
}
