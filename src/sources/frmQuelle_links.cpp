/*
 * Fills the seven lists of records linked to the current source and carries out what the user does
 * in them. Filling runs from fillAllLists through one small method per list to fillLinkList, which
 * picks columns and statement by link kind. Input runs the other way: wireLinks sends the lists'
 * events to listEvent, which opens a linked record or shows a pop-up menu. Both directions share
 * the recordset rs for the source and the first column of a row for the linked record. The target
 * of a jump is left in Navigation's shared state before the other window or the menu is started.
 */
#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core/mHelper.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/LinkListEvents.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <cmath>

namespace {

struct LinkColumn
{
    QString header;
    qint32 width;
};

// The bounds given to resize are inclusive: two columns make rows 0 to 2, and row 2 stays empty.
// Column 0 holds the header, column 1 the width.
mHelper::ValueTable linkHeaders(const QList<LinkColumn> &columns)
{
    // One row per column and the empty row after the last.
    mHelper::ValueTable headers;
    headers.resize(0, int(columns.size()), 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).header);
        headers.at(i, 1) = FieldValue(columns.at(i).width);
    }
    return headers;
}

// The kind stands in the statement as digits, not as a bound value, so linkListSql binds the
// source's id alone.
QString kindText(qint32 kind)
{
    return QString::number(kind);
}

// The statement of one list: the records of the kind linked to the source
// bound as its one value, in the file database's form on every kind.
QString linkListSql(qint32 kind)
{
    const QString k = kindText(kind);
    // Each statement selects the record's id first, because openLink and listRightClick read it
    // back from the row's first column. The kinds that join tbQuellenBezug directly show a record
    // twice if it is linked twice; those with EXISTS show it once. An unknown kind gives an empty
    // statement.
    switch (kind) {
    case SourceLink::Schnitt:
        return QStringLiteral("SELECT tbSchnitt.SchnittID, tbSchnitt.SchnittNr FROM tbSchnitt, "
                              "tbQuellenBezug WHERE tbSchnitt.SchnittID = tbQuellenBezug.BezugID "
                              "AND tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ? ORDER BY Sort1, Sort2, Sort3, "
                              "SchnittNr");
    case SourceLink::Befund:
        return QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, "
                              "tbQuellenBezug WHERE tbBefund.BfnID = tbQuellenBezug.BezugID AND "
                              "tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ? ORDER BY Sort1, Sort2, Sort3, "
                              "tbBefund.BfnNr");
    case SourceLink::Flaeche:
        // The type's text is found by an offset: FlaecheArt 1 matches AuswahlTypID 200. The joins
        // are inner ones, so an area without a matching section or type does not appear in the
        // list.
        return QStringLiteral("SELECT tbFlaeche.FlaecheID, tbSchnitt.SchnittNr & ' - ' & "
                              "AuswahlTypText & tbFlaeche.FlaecheNr AS mName FROM tbFlaeche, "
                              "tbQuellenBezug, tbSchnitt, tbAuswahlTyp WHERE tbFlaeche.FlaecheID "
                              "= tbQuellenBezug.BezugID AND (FlaecheArt + 199) = AuswahlTypID AND "
                              "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr AND "
                              "tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ? ORDER BY tbSchnitt.Sort1, "
                              "tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr, "
                              "FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, "
                              "tbFlaeche.FlaecheNr");
    case SourceLink::FundGruppe:
        return QStringLiteral("SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr, tbFundGrp.FndMemo "
                              "FROM tbFundGrp WHERE EXISTS(SELECT tbFundGrp.FndGrpID FROM "
                              "tbQuellenBezug WHERE tbFundGrp.FndGrpID = tbQuellenBezug.BezugID "
                              "AND tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ?) ORDER BY Sort1, Sort2, Sort3, "
                              "tbFundGrp.FndNr");
    case SourceLink::EinzelFund:
        // The shown name has blanks around the hyphen, as in "7 - 1", whereas the list file that
        // linkSource reads is matched without them, as "7-1".
        return QStringLiteral("SELECT tbEFund.FndID, tbFundGrp.FndNr & ' - ' & tbEFund.FndNr AS "
                              "#[Name]#, tbEFund.FndMemo FROM tbEFund, tbFundGrp WHERE "
                              "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND EXISTS (SELECT "
                              "tbEFund.FndID FROM tbQuellenBezug WHERE tbEFund.FndID = "
                              "tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ?) ORDER BY tbFundGrp.Sort1, "
                              "tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, "
                              "tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr");
    case SourceLink::Komplex:
        return QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM "
                              "tbBfnKomplex WHERE EXISTS (SELECT tbBfnKomplex.BfnKomplexID FROM "
                              "tbQuellenBezug WHERE tbBfnKomplex.BfnKomplexID = "
                              "tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ?) ORDER BY tbBfnKomplex.Sort1, "
                              "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr");
    case SourceLink::Bauphase:
        return QStringLiteral("SELECT tbBauphase.BauphaseID, tbBauphase.Bezeichnung FROM "
                              "tbBauphase WHERE EXISTS (SELECT tbBauphase.BauphaseID FROM "
                              "tbQuellenBezug WHERE tbBauphase.BauphaseID = "
                              "tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie = ") +
               k +
               QStringLiteral(" AND tbQuellenBezug.QuellenID = ?) ORDER BY tbBauphase.Sort1, "
                              "tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung");
    default:
        break;
    }
    return QString();
}

// Gives null when nothing is selected, which both callers take as nothing to do.
QTreeWidgetItem *linkSelectedRow(const ListView *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The main window's pop-up of a list and its "Gehe zu" entry.
struct LinkPopup
{
    const char *menu;
    const char *entry;
    // Whether listRightClick empties the entry's Tag after the menu, so that a mark set this time
    // does not count for the next pop-up.
    bool resetsMark;
};

} // namespace

// --- the lists -------------------------------------------------------------

QString frmQuelle::linkListStatement(qint32 kind)
{
    return linkListSql(kind);
}

// Shared by the fill methods; procName only names the calling method for the error scope. With no
// current row, a row still being added or an empty QuelleID it returns before touching the list,
// which then keeps its rows.
void frmQuelle::fillLinkList(ListView *list, qint32 kind, const char *procName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ") + QLatin1String(procName) +
                                   QStringLiteral("()"));
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return;
    const FieldValue id = rs.field(QStringLiteral("QuelleID"));
    if (Navigation::isEmptyValue(id))
        return;
    scope.step([&] {
        QList<LinkColumn> columns;
        // The id column is given width 1: it takes next to no room, but its text remains readable
        // for openLink and listRightClick. The columns must follow the order of the fields
        // selected in linkListSql.
        switch (kind) {
        case SourceLink::Schnitt:
            columns = {{QStringLiteral("ID"), 1}, {QStringLiteral("Bezeichnung"), 1800}};
            break;
        case SourceLink::Befund:
            columns = {{QStringLiteral("Befund-ID"), 1}, {QStringLiteral("Befund-Nr"), 800}};
            break;
        case SourceLink::Flaeche:
            columns = {{QStringLiteral("Flaeche-ID"), 1},
                       {Module1::ncFlaeche() + QStringLiteral("/") + Module1::ncProfil(), 800}};
            break;
        case SourceLink::FundGruppe:
        case SourceLink::EinzelFund: {
            // A list 4000 wide gives 1333 for the number and 2666 for the description, 3999
            // together, so the rounding does not push the columns past the list's width here.
            const qint32 third = qint32(std::nearbyint(list->widthTwips() / 3.0));
            columns = {{QStringLiteral("Fund-ID"), 1},
                       {QStringLiteral("Nr."), third},
                       {QStringLiteral("Beschr."), 2 * third}};
            break;
        }
        case SourceLink::Komplex:
            columns = {{QStringLiteral("Komplex ID"), 1}, {Module1::ncNameKomplex(), 1200}};
            break;
        case SourceLink::Bauphase:
            columns = {{QStringLiteral("PhaseID"), 1}, {Module1::ncNamePhase(), 1200}};
            break;
        default:
            // Leaves the step only; no statement is run for an unknown kind.
            return;
        }
        mHelper::ValueTable headers = linkHeaders(columns);
        // The word "Neu" in the text handed over here is what openLink and listRightClick search
        // for in a row. Changing the text means changing both tests.
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(linkListSql(kind), QVariantList{Module1::nzLong(id)}), list,
            headers, 0, QStringLiteral("Neu..."), false, true, false, 0, true, true);
        // Both actions work on the selected row, so after a refill no row may be left chosen that
        // the user has not picked.
        list->clearSelection();
        list->setCurrentItem(nullptr);
    });
}

void frmQuelle::FillSchnittList()
{
    fillLinkList(lvSchnitt, SourceLink::Schnitt, "FillSchnittList");
}

void frmQuelle::fillBefundList()
{
    fillLinkList(lvBefund, SourceLink::Befund, "fillBefundList");
}

void frmQuelle::fillFlaecheList()
{
    fillLinkList(LVFlaeche, SourceLink::Flaeche, "fillFlaecheList");
}

void frmQuelle::fillFundList(qint16 index)
{
    // Checked before the index reaches the lvFund array, which is used here with 0 for find groups
    // and 1 for single finds.
    if (index != 0 && index != 1)
        return;
    fillLinkList(lvFund[index], index == 0 ? SourceLink::FundGruppe : SourceLink::EinzelFund,
                 "fillFundList");
}

void frmQuelle::fillKomplexList()
{
    fillLinkList(lvKomplex, SourceLink::Komplex, "fillKomplexList");
}

void frmQuelle::FillPhaseList()
{
    fillLinkList(LVPhase, SourceLink::Bauphase, "FillPhaseList");
}

// Brings the whole display in line with the current source: first the record itself, then which
// lists may be used, then their contents. Each fill method opens its own error scope.
void frmQuelle::fillAllLists()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAllLists()"));
    scope.step([&] { showRecord(); });
    scope.step([&] {
        // Returns from this step only: the lists are still filled afterwards, and their enabled
        // state stays as it was.
        if (isFndStQuelle || !onRow(rs))
            return;
        // A source without excavation (a find-spot source in a search
        // result) has no scheme: both lists stay usable.
        const FieldValue asg = rs.field(QStringLiteral("AsgNr"));
        bool scheme2 = false;
        if (!Navigation::isEmptyValue(asg)) {
            // Also changes the application-wide value in Module1, not just this window. The scheme
            // is read back from there, after the narrowing to quint8.
            Module1::setAsgZeit(quint8(Navigation::getAsgZeit(Module1::nzLong(asg))));
            scheme2 = Module1::asgZeit() == 2;
        }
        // Set on each pass for both outcomes, so a list disabled for one source becomes usable
        // again for the next. listEvent relies on this state to ignore input.
        lvSchnitt->setEnabled(!scheme2);
        LVFlaeche->setEnabled(!scheme2);
    });
    FillSchnittList();
    fillBefundList();
    fillFundList(0);
    fillFundList(1);
    fillFlaecheList();
    fillKomplexList();
    FillPhaseList();
}

// --- working in the lists --------------------------------------------------

void frmQuelle::wireLinks()
{
    // One forwarder serves all lists and finds out from the watched object which one is meant.
    auto *events = new EventForwarder(
        this,
        [this](QObject *w, QEvent *e) {
            // Item views receive mouse events on their viewport but key events on the widget
            // itself, so both have to be compared.
            for (ListView *list : linkLists()) {
                if (w == list || w == list->viewport())
                    return listEvent(list, w, e);
            }
            return false;
        },
        EventForwarder::Events::InputOnly);
    for (ListView *list : linkLists()) {
        LinkListEvents::watch(list, events);
        list->setRootIsDecorated(false);
    }
}

// Both the wiring and the lookup of events go through this collection. A further list needs an
// entry here and a branch in openLinkOf and in the pop-up choice of listRightClick.
QList<ListView *> frmQuelle::linkLists() const
{
    return {lvSchnitt, LVPhase, lvBefund, LVFlaeche, lvFund[0], lvFund[1], lvKomplex};
}

bool frmQuelle::listEvent(ListView *list, QObject *watched, QEvent *event)
{
    // A disabled list (documentation scheme 2) does nothing at all.
    if (!list->isEnabled())
        return false;
    // LinkListEvents decides what counts as opening and what as a click; this window supplies the
    // two reactions. Of the mouse buttons reported, only the right one has an effect.
    return LinkListEvents::handle(
        objectName(), list, watched, event,
        {[this, list] { openLinkOf(list); },
         [this, list](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
             if (button == Qt::RightButton)
                 listRightClick(list, modifiers);
         }});
}

// The lists are told apart by pointer, and one that matches none of them is ignored.
void frmQuelle::openLinkOf(ListView *list)
{
    if (list == lvSchnitt)
        LVSchnitt_ItemDblClick();
    else if (list == LVPhase)
        LVPhase_ItemDblClick();
    else if (list == lvBefund)
        LVBefund_ItemDblClick();
    else if (list == LVFlaeche)
        LVFlaeche_ItemDblClick();
    else if (list == lvFund[0])
        LVFund_ItemDblClick(0);
    else if (list == lvFund[1])
        LVFund_ItemDblClick(1);
    else if (list == lvKomplex)
        LVKomplex_ItemDblClick();
}

void frmQuelle::LVSchnitt_ItemDblClick()
{
    openLink(lvSchnitt, SourceLink::Schnitt, "LVSchnitt_ItemDblClick");
}

void frmQuelle::LVPhase_ItemDblClick()
{
    openLink(LVPhase, SourceLink::Bauphase, "LVPhase_ItemDblClick");
}

void frmQuelle::LVBefund_ItemDblClick()
{
    openLink(lvBefund, SourceLink::Befund, "LVBefund_ItemDblClick");
}

void frmQuelle::LVFlaeche_ItemDblClick()
{
    openLink(LVFlaeche, SourceLink::Flaeche, "LVFlaeche_ItemDblClick");
}

void frmQuelle::LVFund_ItemDblClick(qint16 index)
{
    if (index != 0 && index != 1)
        return;
    openLink(lvFund[index], index == 0 ? SourceLink::FundGruppe : SourceLink::EinzelFund,
             "LVFund_ItemDblClick");
}

void frmQuelle::LVKomplex_ItemDblClick()
{
    openLink(lvKomplex, SourceLink::Komplex, "LVKomplex_ItemDblClick");
}

// Turns a row's first column into a positive record id, or 0 for none. " 42 " gives 42; "0",
// "Neu..." and "2147483648" all give 0.
qint32 frmQuelle::linkRowId(const QString &rowText)
{
    // A row's text is the record's id as the list wrote it; anything else
    // names no record.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d{1,10}\\s*$"));
    // At most ten digits always fit into 64 bits, so the conversion cannot overflow before the
    // range is compared.
    if (!whole.match(rowText).hasMatch())
        return 0;
    bool ok = false;
    const qint64 id = rowText.trimmed().toLongLong(&ok);
    return ok && id > 0 && id <= 2147483647 ? qint32(id) : 0;
}

void frmQuelle::openLink(ListView *list, qint32 kind, const char *procName)
{
    // Without the sources right of the source's excavation, and in a search
    // result, nothing happens and nothing is said.
    if (isFiltered || !Module1::isUserAllowedToWrite(RightQuellen, rightsExcavation()))
        return;
    const QTreeWidgetItem *row = linkSelectedRow(list);
    if (!row || !onRow(rs))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Sub ") + QLatin1String(procName) +
                                   QStringLiteral("()  "));
    const qint32 quelleID = Module1::nzLong(rs.field(QStringLiteral("QuelleID")));
    if (quelleID == 0)
        return;
    // Copied now because the lists may be refilled further down, after which row must no longer be
    // used.
    const QString text = row->text(0);
    bool opened = false;
    scope.step([&] {
        if (text.contains(QLatin1String("Neu"))) {
            // A record id of 0 asks for a new record to be linked to this source; the other branch
            // passes the id of the existing one.
            Navigation::setGotoSub(quelleID, 0, kind);
        } else {
            const qint32 id = linkRowId(text);
            if (id == 0)
                return;
            Navigation::setGotoSub(quelleID, id, kind);
        }
        // The target has to be set before this call, since the call itself does not carry the ids.
        Navigation::LoadNewDoc(17, false);
        // Reached only when the step ran to its end. After an unusable id the check for changes
        // below is skipped.
        opened = true;
    });
    if (!opened)
        return;
    scope.step([&] {
        if (checkChanged())
            fillAllLists();
    });
}

// Decides in this order: the two list commands, then a usable row, then the menu. The commands
// come first because they need no selected row and work on an empty list too.
void frmQuelle::listRightClick(ListView *list, Qt::KeyboardModifiers modifiers)
{
    if (isFiltered)
        return;
    const bool admin = Navigation::aktUserID() == 1 && (modifiers & Qt::ControlModifier) &&
                       (modifiers & Qt::AltModifier);
    if (admin && list == lvBefund) {
        ListeZuordnenTxt2Long(QStringLiteral("tbBefund"), QStringLiteral("BfnID"),
                              QStringLiteral("BfnNr"), QStringLiteral("BfnMemo"),
                              QStringLiteral("BfnAsgNr"));
        return;
    }
    if (admin && list == lvKomplex) {
        ListeZuordnenTxt2Long(QStringLiteral("tbBfnKomplex"), QStringLiteral("BfnKomplexID"),
                              QStringLiteral("BfnKomplexNr"), QStringLiteral("BfnKomplexMemo"),
                              QStringLiteral("BfnKomplexAsg"));
        return;
    }
    const QTreeWidgetItem *row = linkSelectedRow(list);
    if (list->topLevelItemCount() == 0 || !row ||
        Navigation::isEmptyValue(FieldValue(row->text(0))))
        return;
    const QString text = row->text(0);
    // Sorts out the row for a new record in any letter case; linkRowId then refuses whatever else
    // is not an id.
    if (text.toLower().contains(QLatin1String("neu")))
        return;
    const qint32 id = linkRowId(text);
    if (id == 0)
        return;
    LinkPopup popup{"", "", false};
    if (list == lvSchnitt)
        popup = {"mnuPopUpSchnitt", "mnuSchnittSuchen", false};
    else if (list == LVPhase)
        popup = {"mnuPopUpQuellePhase", "mnuGehezuQuellePhase", false};
    else if (list == lvBefund)
        popup = {"mnuPopUpQuelleBfn", "mnuGehezuQuelleBfn", true};
    else if (list == LVFlaeche)
        popup = {"mnuPopUpFlaeche", "mnuPopUpGehezuFlaeche", false};
    else if (list == lvFund[0])
        popup = {"mnuPopUpQuelleFnd", "mnuGehezuQuelleFnd", true};
    else if (list == lvFund[1])
        popup = {"mnuPopUpQuelleEFund", "mnuGehezuQuelleEinzelFnd", true};
    else if (list == lvKomplex)
        popup = {"mnuPopUpQuelleBfnK", "mnuGehezuQuelleBfnK", true};
    // The cast gives null for a missing object and for one of another type. Returning here keeps
    // the jump target unchanged when no menu can be shown.
    auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(QLatin1String(popup.menu)));
    auto *entry = qobject_cast<QAction *>(Navigation::mainWindowChild(QLatin1String(popup.entry)));
    if (!menu || !entry)
        return;
    if (list == LVFlaeche) {
        const QStringList area = Navigation::getFlaecheNr(id);
        // Elements 1 and 2 are read below, so fewer than three entries would be an access past the
        // end.
        if (area.size() < 3)
            return;
        Navigation::setGotoFlaeche(area.at(2).toInt(), area.at(1).toInt(), false, id);
    } else {
        Navigation::setGotoID(QString::number(id));
    }
    menu->setDefaultAction(entry);
    // The Tag is read directly afterwards, so the code counts on this call returning only when the
    // menu is closed.
    UiServices::popupMenu(menu);
    // The record window marks the entry "0" once it took the id; an id that
    // no command handed over is withdrawn.
    if (Navigation::isEmptyValue(FieldValue(entry->property("Tag").toString())))
        Navigation::setGotoID(QString());
    // Has to follow the test above, which needs the mark as the menu left it.
    if (popup.resetsMark)
        entry->setProperty("Tag", QString());
}
