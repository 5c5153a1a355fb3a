// Which excavations an exchange takes: the excavation list of the window and
// the filter it gives the member statements.
#include "frmImEx.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core/Module1_state.h"

#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

// More single excavations than this make the IN list too long for the
// server; all of them at once go as the "<> 0" form.
constexpr int kImExMaxSingle = 1000;

// Starts with AND because it is appended to a WHERE clause that already holds a condition; both
// filter functions below hand it out when all excavations are taken.
const QString kImExAllFilter = QStringLiteral("AND tbAusgrab.AsgID <> 0 ");

} // namespace

// Works in two steps: the query first, then the list. Rows come out unticked, so a refill drops
// earlier ticks.
void frmImEx::setzeGrabungen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeGrabungen()"));
    mHelper::ValueTable headers;
    Recordset rs;
    scope.step([&] {
        // One row per selected column, in the order of the SELECT: row 0 describes AsgTxt, row 1
        // AsgID.
        headers.resize(0, 2, 0, 1);
        headers.at(0, 0) = FieldValue(Module1::ncAusgrabungsbezeichnung());
        headers.at(0, 1) = FieldValue(10000);
        headers.at(1, 0) = FieldValue(QStringLiteral("AsgID"));
        headers.at(1, 1) = FieldValue(1);
        const qint32 user = Navigation::aktUserID();
        if (user == 1 || !Module1::useUserRights()) {
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT AsgTxt, AsgID FROM tbAusgrab ORDER BY AsgTxt"));
        } else {
            // UserRight holds the excavation's id here, so the list can be shorter than tbAusgrab.
            // Both filter functions therefore count the table before they treat a fully ticked
            // list as everything.
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT AsgTxt, AsgID FROM tbAusgrab, tbUserRights WHERE UserID = "
                               "? AND RightValue = -10 AND UserRight = AsgID ORDER BY AsgTxt"),
                QVariantList{user});
        }
    });
    // Leaving before the fill keeps the list as it was when the query did not succeed.
    if (scope.left())
        return;
    // Filling and unticking are no user's ticks.
    const QSignalBlocker quiet(LVGrabungen);
    scope.step([&] {
        Navigation::fillListWithRsOH(rs, LVGrabungen, headers, 0, QString(), false, false, false,
                                     0, true, true);
        for (int i = 0; i < LVGrabungen->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVGrabungen->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so it is set
            // explicitly even though it is unticked.
            item->setCheckState(0, Qt::Unchecked);
        }
    });
}

// Writes filter only when it returns true; with nothing ticked, too many ticked or a failed step
// it stays untouched, so callers must test the result first.
bool frmImEx::getAusgrabungen(QString &filter)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Function getAusgrabungen(ByRef strFilter As "
                                        "String) As Boolean"));
    bool ok = false;
    QList<qint32> ids;
    scope.step([&] { ids = tickedIds(); });
    if (scope.left() || ids.isEmpty())
        return false;
    // Only the list's own integer ids reach the statement text.
    QString list;
    for (qint32 id : std::as_const(ids))
        list += QStringLiteral(", ") + QString::number(id);
    // mid(1) drops the leading comma: ids 3 and 7 give ", 3, 7" and then "IN ( 3, 7)".
    QString built = QStringLiteral("AND TbAusgrab.AsgID IN (") + list.mid(1) + QLatin1Char(')');
    scope.step([&] {
        const qint64 all =
            Navigation::getSQLResult(QStringLiteral("COUNT(AsgID)"), QStringLiteral("tbAusgrab"),
                                     QString())
                .toLongLong();
        const qint64 ticked = ids.size();
        // Tested before the limit, so 1500 ticked of 1500 pass with the short form, while 1200 of
        // 1500 are refused with the request to untick 200. Exactly 1000 still pass.
        if (all == ticked) {
            filter = kImExAllFilter;
            ok = true;
            return;
        }
        if (ticked > kImExMaxSingle) {
            DialogService::msgBox(
                QStringLiteral("Es können maximal ") + QString::number(kImExMaxSingle) +
                    QStringLiteral(" einzelne Maßnahmen ausgewählt werden.") + kCrLf +
                    QStringLiteral("Sie haben allerdings ") + QString::number(ticked) +
                    QStringLiteral(" gewählt. ") + kCrLf + QStringLiteral("Sie müssen ") +
                    QString::number(ticked - kImExMaxSingle) +
                    QStringLiteral(" abwählen oder alle auswählen."),
                MsgStyle::OKOnly | MsgStyle::Exclamation,
                QStringLiteral("Maximale Anzahl überschritten"), this);
            return;
        }
        filter = built;
        ok = true;
    });
    return ok;
}

// Unlike getAusgrabungen it sets no upper limit and shows no message of its own; false means only
// that nothing is ticked.
bool frmImEx::getAsgFilter(QString &filter)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function getAsgFilter(ByRef strFilter As "
                                              "String) As Boolean"));
    const QList<qint32> ids = tickedIds();
    if (ids.isEmpty())
        return false;
    // Every listed row is every excavation only when the list is not
    // limited by the user's rights; otherwise the ids themselves.
    bool everyExcavation = false;
    // The table is counted only when every listed row is ticked. If that count fails,
    // everyExcavation stays false and the ids are written out, which selects the same ticked rows.
    if (ids.size() == LVGrabungen->topLevelItemCount()) {
        scope.step([&] {
            everyExcavation = Navigation::getSQLResult(QStringLiteral("COUNT(AsgID)"),
                                                       QStringLiteral("tbAusgrab"), QString())
                                  .toLongLong() == ids.size();
        });
    }
    if (everyExcavation) {
        filter = kImExAllFilter;
        return true;
    }
    QString text;
    for (qint32 id : ids)
        text += QStringLiteral(" OR TbAusgrab.AsgID = ") + QString::number(id);
    // mid(3) cuts the first " OR". The brackets are needed because AND binds tighter than OR:
    // without them, every id after the first would match regardless of the statement's other
    // conditions.
    filter = QStringLiteral("AND (") + text.mid(3) + QLatin1Char(')');
    return true;
}
