// The loan window's list of all loans with its go-to, and the loan's
// sources with the way into the source window.
#include "frmLeihverkehr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "sources/frmThumb.h"

namespace {

constexpr qint16 kLoanSourcesDocument = 11;

// A column table for the list filler: the captions with their widths and
// the closing entry.
mHelper::ValueTable loanListColumns(std::initializer_list<std::pair<const char *, int>> columns)
{
    mHelper::ValueTable headers;
    // The rows run from 0 to the number of columns, one more than there are captions; index 0
    // holds the caption and 1 the width. For two columns, rows 0 and 1 carry the captions and row
    // 2 the closing entry.
    headers.resize(0, int(columns.size()), 0, 1);
    int i = 0;
    for (const auto &c : columns) {
        headers.at(i, 0) = FieldValue(QString::fromUtf8(c.first));
        headers.at(i, 1) = FieldValue(c.second);
        ++i;
    }
    headers.at(i, 0) = FieldValue(QString());
    headers.at(i, 1) = FieldValue(1);
    return headers;
}

void fillLoanList(ListView *list, const Recordset &rows, mHelper::ValueTable headers)
{
    // Without an open recordset the list keeps the rows it had.
    if (!rows.isOpen())
        return;
    Navigation::fillListWithRsOH(rows, list, headers, 0, QString(), false, true, false, 0, true,
                                 true);
    // After a fill no row is highlighted.
    list->clearSelection();
    // Qt keeps the current item apart from the selection, so clearing the selection alone would
    // leave a current row behind.
    list->setCurrentItem(nullptr);
}

} // namespace

// The loan id goes into column 0, where geheZuLVItem and markShownLoan read it back, so it has to
// stay the first column of the query. The fill takes away the highlight; a caller that wants the
// shown loan marked calls markShownLoan afterwards, as afterSave does.
void frmLeihverkehr::fillLVLV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillLVLV()"));
    if (shownLoanId() == 0)
        return;
    scope.step([&] {
        fillLoanList(LVLeihvertraege,
                     Navigation::executeSQL(QStringLiteral(
                         "SELECT LVID, LV_Bezeichnung FROM tbLeihvertrag ORDER BY "
                         "tbLeihvertrag.Sort1, tbLeihvertrag.Sort2, tbLeihvertrag.Sort3, "
                         "LV_Bezeichnung")),
                     loanListColumns({{"ID", 1}, {"Bezeichnung", 2000}}));
    });
}

void frmLeihverkehr::GeheZuLV(qint32 LVID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub GeheZuLV(LVID As Long)"));
    ErrPtnr::CallStackParam(QStringLiteral("LVID"), QString::number(LVID));
    // Starts as false, so that the window stays on its loan unless checkChanged has agreed to
    // leave it.
    bool mayLeave = false;
    scope.step([&] { mayLeave = checkChanged(); });
    if (LVID == 0 || !mayLeave) {
        DialogService::msgBox(QStringLiteral("Bitte erst einen Vorgang angeben!"));
        return;
    }
    scope.step([&] {
        if (!gotoListRecord(FieldValue(LVID)))
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
    });
}

void frmLeihverkehr::geheZuLVItem(QTreeWidgetItem *item)
{
    // A text that is not a number becomes 0 here, which GeheZuLV answers with its message instead
    // of a search.
    if (item && !item->text(0).isEmpty())
        GeheZuLV(item->text(0).toInt());
    // Runs for a click beside the rows too, when item is null.
    frmThumb::unload();
}

// Without a stored loan the list is left as it is; emptying it for a new loan is the work of
// clearTxtBoxes.
void frmLeihverkehr::fillQuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellen()"));
    const qint32 id = shownLoanId();
    if (id == 0)
        return;
    // Only sources whose category exists are listed.
    scope.step([&] {
        // The join with tbAuswahl drops a source whose QuellenkatID has no match. The loan id is
        // bound to FndStID, and IsFndSt = 2 has to hold as well, so a row with the same FndStID
        // but another IsFndSt is not listed.
        fillLoanList(
            LVQuellenFndSt,
            Navigation::executeSQL(
                QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.BezName, "
                               "tbAuswahl.AuswahlKategorie From tbQuelle, tbAuswahl WHERE "
                               "tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND IsFndSt = 2 AND "
                               "FndStID = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                               "tbQuelle.Sort3, tbQuelle.BezName"),
                {id}),
            loanListColumns({{"ID", 1}, {"Quelle", 1000}, {"Kategorie", 1000}}));
    });
}

// Serves both the double role of a click on a source and the plain button: with an item its id
// becomes the record to go to, with null no such id is set here.
void frmLeihverkehr::showQuelle(QTreeWidgetItem *item)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub showQuelle(lItem As ListItem)"));
    scope.step([&] {
        if (item)
            Navigation::setGotoID(item->text(0));
        // The source window opens anew, so that it starts on the loan's
        // sources.
        Module1::setQuellenForLeihe(true);
        // Comes last because the go-to id and the mark for the loan's sources have to be in place
        // before the window opens.
        Navigation::LoadNewDoc(kLoanSourcesDocument, true);
    });
}

void frmLeihverkehr::cmdQuellen_Click()
{
    showQuelle(nullptr);
}
