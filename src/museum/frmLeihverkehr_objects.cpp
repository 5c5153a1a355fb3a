// The objects of a loan: the list with the sum of their insurance values,
// removing, copying, adding and printing them.
#include "frmLeihverkehr.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_context.h"
#include "core/Module1_tmpobj.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/UiServices.h"
#include "core_ui/mHelper_ui.h"
#include "reports/mPrint_objdoc.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

namespace {

constexpr qint16 kLoanFindsDocument = 1;

// The caption is what cmdPrintList_Click hands to checkIsThere to name the finds window, before
// and after the print run.
QString loanFindsCaption()
{
    return Navigation::documentCaption(kLoanFindsDocument);
}

} // namespace

// Besides filling the list, this sets the two statements that other methods of the window work
// with. A loan without an id or a fill that does not succeed leaves the old statements and the old
// sum in place.
void frmLeihverkehr::FillObjectList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FillObjectList()"));
    const qint32 id = shownLoanId();
    if (id == 0)
        return;
    bool filled = false;
    if (!scope.step([&] {
            filled = ObjectListQuery::fill(LVObjektliste, ObjectListQuery::Scope::Loan, id);
        }) ||
        !filled)
        return;
    // fndGrpListSQL serves geheZuObjekt and the filter of the print run; eFndListSQL gives the
    // object ids to the print run and to setStandort. Both are renewed together, so that they
    // belong to the same loan as the list.
    fndGrpListSQL = ObjectListQuery::fndGrpListStatement(ObjectListQuery::Scope::Loan, id);
    eFndListSQL = ObjectListQuery::eFndListStatement(id);
    // The sum counts every archive row of the loan's objects, also of those
    // the list leaves out.
    scope.step([&] {
        // The id can be joined into the condition as text because it is a qint32 and holds nothing
        // but digits and a sign. An object entered twice in tbLV_Obj counts twice: a value of 500
        // then adds 1000.
        const QString sum = Navigation::getSQLResult(
            QStringLiteral("SUM(FndVersW)"), QStringLiteral("tbArchiv, tbLV_Obj"),
            QStringLiteral("tbLV_Obj.Obj_ID = tbArchiv.FndID AND tbArchiv.FndArt = 2 AND "
                           "tbLV_Obj.LV_ID = ") +
                QString::number(id));
        lblSumme->setText(GermanFormat::grouped(sum.toDouble()) + QStringLiteral(" €"));
    });
}

// Shows the object under the mouse for any button but the right one, which opens the removal menu.
// Without an object the display is called with an empty id, and no menu opens.
void frmLeihverkehr::objectListMouseUp(Qt::MouseButton button)
{
    if (aktObjID.isEmpty()) {
        ObjectListQuery::showObject(QString());
        return;
    }
    if (button != Qt::RightButton) {
        ObjectListQuery::showObject(aktObjID);
        return;
    }
    // The main window's removal menu takes the loan and the object through
    // its Tags while it is open.
    auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(
        QStringLiteral("mnuPopUpLV_Obj_List")));
    auto *entry = qobject_cast<QAction *>(Navigation::mainWindowChild(
        QStringLiteral("mnuPopUpDelObj_LV")));
    if (!menu || !entry)
        return;
    entry->setProperty("Tag", aktObjID);
    menu->setProperty("Tag", QString::number(shownLoanId()));
    menu->setDefaultAction(entry);
    // The Tags are emptied right after this call, so it must not return before the menu has closed
    // and the chosen entry has read them.
    UiServices::popupMenu(menu);
    entry->setProperty("Tag", QString());
    menu->setProperty("Tag", QString());
    // The entry may have taken an object off the loan, so list, sum and statements are read again,
    // also when the menu was closed without a choice.
    FillObjectList();
}

void frmLeihverkehr::copySelectedObjects()
{
    mHelper::ValueTable cells;
    // With nothing selected the clipboard keeps what it holds.
    if (mHelper::getSelectedListItems(LVObjektliste, cells, 0, -1) <= 0)
        return;
    QString text;
    for (int row = cells.rowLow(); row <= cells.rowHigh(); ++row) {
        QStringList line;
        // Column 0 is left out, and at most columns 1 to 12 are copied. A line break inside a cell
        // becomes a semicolon, since it would otherwise split the row when pasted into a table:
        // two lines "a" and "b" go out as "a;b".
        for (int col = 1; col <= 12 && col <= cells.colHigh(); ++col)
            line << cells.at(col, row).toString().replace(kCrLf, QStringLiteral(";"));
        text += line.join(QLatin1Char('\t')) + kCrLf;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void frmLeihverkehr::addFromTmpList()
{
    const qint32 loan = shownLoanId();
    // A loan not yet stored has no id its objects could carry.
    if (loan == 0)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub addFromTmpList()"));
    QList<QVariantList> rows;
    scope.step([&] {
        // The temporary list is read to its end before the transaction begins, so the transaction
        // spans nothing but the inserts.
        Recordset tmp = Module1::getTmpObjRs(1);
        for (; onRow(tmp); tmp.moveNext())
            rows.append({loan, tmp.field(QStringLiteral("FndID")).toVariant()});
    });
    if (rows.isEmpty())
        return;
    scope.step([&] {
        // All objects go onto the loan, or none does.
        std::shared_ptr<Connection> conn = Module1::dbConnection();
        Transaction tx(*conn);
        // Each row uses two values, the loan and the object, and the limit counts values: with 999
        // allowed, no more than 499 rows fit into one statement.
        for (const SqlDialect::RowsChunk &chunk :
             SqlDialect::rowChunks(QStringLiteral("(?, ?)"), rows, conn->valuesPerStatement())) {
            // Returning here skips the commit, so the chunks inserted before are not kept either.
            if (Navigation::UpdateSQL(
                    QStringLiteral("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES ") + chunk.rows,
                    chunk.values) != 1)
                return;
        }
        tx.commit();
    });
    // Reached after a stopped insert as well; the list then shows what the database holds.
    FillObjectList();
}

void frmLeihverkehr::geheZuObjekt()
{
    ObjectListQuery::goToObject(fndGrpListSQL, aktObjID);
}

void frmLeihverkehr::cmdPrintList_Click()
{
    if (LVObjektliste->topLevelItemCount() == 0 || shownLoanId() == 0)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdPrintList_Click()"));
    // The finds window opens anew on the loan's find groups and is stepped
    // through its single finds by the print run.
    scope.step([&] {
        // The filter has to be set before LoadNewDoc opens the window below, so that the window
        // starts on the loan's groups.
        Navigation::setFndFilter(fndGrpListSQL.sql, fndGrpListSQL.values);
        Navigation::checkIsThere(loanFindsCaption(), true);
    });
    QList<qint32> ids;
    // The ids are gathered before the window opens, so the print run works on a fixed list and not
    // on an open recordset.
    scope.step([&] {
        Recordset rows = Navigation::executeSQL(eFndListSQL.sql, eFndListSQL.values);
        for (; onRow(rows); rows.moveNext())
            ids.append(rows.field(0).toLong());
    });
    scope.step([&] {
        // QPointer becomes null if the window is destroyed, and dynamic_cast gives null for a null
        // pointer or a window that is no print source. In both cases nothing is printed.
        QPointer<QWidget> finds = Navigation::LoadNewDoc(kLoanFindsDocument);
        auto *source = dynamic_cast<FindsWindowPrintSource *>(finds.data());
        if (!source)
            return;
        QString restKat;
        mPrint::PrintObjDoc(*source, ids, restKat);
    });
    // The return in the step above leaves just that step, so this call is made even if nothing was
    // printed.
    scope.step([&] { Navigation::checkIsThere(loanFindsCaption(), true); });
}
