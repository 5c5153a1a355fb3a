/*
 * Builds the statements for lent objects, fills the list from them and leads from a listed object
 * to its window or pop-up. The scope picks the join and the restriction, and each statement has
 * one placeholder for its one bound value. fill matches the fields of listStatement with
 * columnTable by position, so a column has to be added, moved or removed in both. goToObject takes
 * a ready find group statement, makes it the finds filter and then reuses or loads the finds
 * window.
 */
#include "ObjectListQuery.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "sources/frmThumb.h"

#include <QPointer>
#include <QWidget>

namespace {

// The caption lookup, the opening and the loading in goToObject have to use the same number, or
// they would address different windows.
constexpr qint16 kObjectFindsDocument = 1;

// The objects' loan rows restricted to one loan, or to the loans of one
// exhibition (the loan table then joined in).
QString objectLoanRestriction(ObjectListQuery::Scope scope)
{
    // Either text holds exactly one placeholder, which lets the callers bind the id without
    // looking at the scope. The exhibition text names tbLeihvertrag and is valid only together
    // with objectLoanJoin for the same scope.
    return scope == ObjectListQuery::Scope::Loan
               ? QStringLiteral(" WHERE tbLV_Obj.LV_ID = ?")
               : QStringLiteral(" WHERE tbLeihvertrag.LV_Anlass = ?");
}

QString objectLoanJoin(ObjectListQuery::Scope scope)
{
    // A single loan is found by LV_ID in tbLV_Obj itself, so it needs no further table. The text
    // begins with a blank because it is appended directly to the joins before it.
    return scope == ObjectListQuery::Scope::Loan
               ? QString()
               : QStringLiteral(" INNER JOIN tbLeihvertrag ON tbLeihvertrag.LVID = tbLV_Obj.LV_ID");
}

} // namespace

namespace ObjectListQuery {

Statement listStatement(Scope scope, qint32 id)
{
    // The archive row of kind 2, the find group and the excavation make an
    // object; the form, dating, material and feature only describe it.
    Statement s;
    // tbAuswahl is joined twice, as FormA and DatierungA, because form and dating each point to
    // their own row. There is no DISTINCT: an object on two loans of one exhibition comes out
    // twice. The sort fields come before the numbers, so FndNr decides only between rows whose
    // sort fields are equal.
    s.sql = QStringLiteral(
                "SELECT tbEFund.FndID, tbFundGrp.FndNr, tbEFund.FndNr, tbBefund.BfnNr, "
                "tbAuswahlTyp.AuswahlTypText, FormA.AuswahlKategorie AS Form, tbEFund.FndMemo, "
                "tbEFund.FndVerbleib, DatierungA.AuswahlKategorie AS DatierungVon, "
                "tbEFund.FndMenge, tbAusgrab.AsgTxt, tbArchiv.FndVersW, tbArchiv.Eigentuemer "
                "FROM tbLV_Obj"
                " INNER JOIN tbEFund ON tbEFund.FndID = tbLV_Obj.Obj_ID"
                " INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID"
                " INNER JOIN tbAusgrab ON tbAusgrab.AsgID = tbFundGrp.FndAsgNr"
                " INNER JOIN tbArchiv ON tbArchiv.FndID = tbEFund.FndID AND tbArchiv.FndArt = 2")
            + objectLoanJoin(scope)
            + QStringLiteral(
                " LEFT JOIN tbAuswahl FormA ON FormA.AuswahlID = tbEFund.FndForm"
                " LEFT JOIN tbBefund ON tbBefund.BfnID = tbFundGrp.FndBfnNr"
                " LEFT JOIN tbAuswahlTyp ON tbAuswahlTyp.AuswahlTypID = tbEFund.FndMaterial"
                " LEFT JOIN tbAuswahl DatierungA ON DatierungA.AuswahlID = tbEFund.FndDatierung")
            + objectLoanRestriction(scope)
            + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, tbFundGrp.Sort1, tbFundGrp.Sort2, "
                             "tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, "
                             "tbEFund.Sort3, tbEFund.FndNr");
    s.values = {id};
    return s;
}

Statement fndGrpListStatement(Scope scope, qint32 id)
{
    Statement s;
    // Once tbFundGrp has the alias Funde, every field of it must be named through the alias. The
    // rows follow the lent objects, so a group with three of them appears three times. tbArchiv is
    // not joined, so objects without an archive row bring in their group too.
    s.sql = QStringLiteral("SELECT Funde.FndGrpID, Funde.FndNr, Funde.LastChange FROM tbLV_Obj"
                           " INNER JOIN tbEFund ON tbEFund.FndID = tbLV_Obj.Obj_ID"
                           " INNER JOIN tbFundGrp Funde ON tbEFund.FndGrpNr = Funde.FndGrpID"
                           " INNER JOIN tbAusgrab ON tbAusgrab.AsgID = Funde.FndAsgNr")
            + objectLoanJoin(scope) + objectLoanRestriction(scope)
            + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, Funde.Sort1, Funde.Sort2, Funde.Sort3, "
                             "Funde.FndNr");
    s.values = {id};
    return s;
}

Statement eFndListStatement(qint32 loanId)
{
    Statement s;
    // Sorts by the same keys as listStatement, so the finds come in the same order as in the
    // object list.
    s.sql = QStringLiteral(
        "SELECT tbEFund.FndID, tbEFund.FndNr, tbEFund.LastChange FROM tbLV_Obj"
        " INNER JOIN tbEFund ON tbEFund.FndID = tbLV_Obj.Obj_ID"
        " INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID"
        " INNER JOIN tbAusgrab ON tbAusgrab.AsgID = tbFundGrp.FndAsgNr"
        " WHERE tbLV_Obj.LV_ID = ?"
        " ORDER BY tbAusgrab.AsgTxt, tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
        "tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr");
    s.values = {loanId};
    return s;
}

mHelper::ValueTable columnTable()
{
    struct Column
    {
        const char *caption;
        int width;
    };
    // Entry i heads field i of listStatement: entry 10, for example, stands over tbAusgrab.AsgTxt.
    // Its caption is null because the table is set up only once, while the term for an excavation
    // is asked for on each call.
    static const Column columns[] = {
        {"FndID", 1},       {"Fundnummer", 800}, {"Fund", 800},     {"Befund", 1},
        {"Material", 800},  {"Form", 1},         {"Beschreibung", 1}, {"Verbleib", 1},
        {"Datierung", 1},   {"Menge", 1},        {nullptr, 800},    {"Vers.-Wert", 2000},
        {"Eigentümer", 1},  {"", 1},
    };
    constexpr int count = int(sizeof(columns) / sizeof(columns[0]));
    mHelper::ValueTable headers;
    // The bounds are inclusive: rows 0 to 13 for the 14 entries, with the caption in column 0 and
    // the width in column 1.
    headers.resize(0, count - 1, 0, 1);
    for (int i = 0; i < count; ++i) {
        // Tests for a null pointer, not for an empty text, so the closing entry doesn't receive
        // the excavation term. fromUtf8 is needed for the umlaut in "Eigentümer".
        headers.at(i, 0) = FieldValue(columns[i].caption ? QString::fromUtf8(columns[i].caption)
                                                         : Module1::ncAusgrabungsbezeichnung());
        headers.at(i, 1) = FieldValue(columns[i].width);
    }
    return headers;
}

bool fill(ListView *list, Scope scope, qint32 id)
{
    const Statement s = listStatement(scope, id);
    Recordset rows = Navigation::executeSQL(s.sql, s.values);
    // Leaves before the list is touched, so after a failed query it still shows its former rows.
    if (!rows.isOpen())
        return false;
    mHelper::ValueTable headers = columnTable();
    const bool filled = Navigation::fillListWithRsOH(rows, list, headers, 0, QString(), false,
                                                     true, false, 0, true, false);
    // The designed widths are narrower than some captions at this platform's font.
    Twips::fitColumnCaptions(list);
    return filled;
}

void goToObject(const Statement &findGroups, const QString &objId)
{
    // An empty id changes neither the filter nor a window; only the pop-up is closed at the end.
    if (!objId.isEmpty()) {
        Navigation::setFndFilter(findGroups.sql, findGroups.values);
        // A QPointer becomes null when its window is destroyed, so the later checks hold even if
        // the window goes away in between.
        QPointer<QWidget> window;
        bool same = false;
        if (Navigation::checkIsThere(Navigation::documentCaption(kObjectFindsDocument), false)) {
            window = Navigation::openDocumentWindow(kObjectFindsDocument);
            if (window)
                QMetaObject::invokeMethod(window.data(), "showsHandOver", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, same),
                                          Q_ARG(QString, findGroups.sql),
                                          Q_ARG(QVariantList, findGroups.values));
        }
        // Covers three cases: no finds window is there, the opener returned none, or the window
        // shows another list.
        if (!same)
            window = Navigation::LoadNewDoc(kObjectFindsDocument, true);
        // Also called by name, so a renamed GotoFund would show up only at run time. An id that
        // isn't a number arrives as 0.
        if (window)
            QMetaObject::invokeMethod(window.data(), "GotoFund", Q_ARG(qint32, objId.toInt()),
                                      Q_ARG(bool, true), Q_ARG(bool, false));
    }
    frmThumb::unload();
}

void showObject(const QString &objId)
{
    // An empty id closes the pop-up, so that it doesn't go on showing the object before.
    if (objId.isEmpty()) {
        frmThumb::unload();
        return;
    }
    frmThumb::showEinzelFundBeschreibung(objId.toInt(), false, true, QString());
}

} // namespace ObjectListQuery
