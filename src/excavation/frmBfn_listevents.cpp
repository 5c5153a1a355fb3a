// What the user does on the feature window's report lists: the detail,
// phase and complex lists and the relation list share one mouse and key
// handling (the row under a press becomes the selected one, tooltips follow
// the mouse, double-click and Enter open the list's dialog); a click shows a
// memo in the output box, the right button the main window's pop-up menus.
#include "frmBfn.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_befundtext.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/LinkListEvents.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_mappoint.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

// Null when nothing is selected; with several rows selected the first one in the list counts.
QTreeWidgetItem *selectedRow(const ListView *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The selected row's text, "" without a selected row.
QString selectedText(const ListView *list)
{
    const QTreeWidgetItem *row = selectedRow(list);
    return row ? row->text(0) : QString();
}

// Matches "Neu" anywhere in the text, which covers the "Neu..." row. Such a row has no id, so the
// dialogs get 0 for it and no memo is looked up.
bool isNewRow(const QString &text)
{
    return text.contains(QLatin1String("Neu"));
}

// A stored coordinate as the map command reads it: unrounded, with "." as
// the decimal mark; a missing one as the blank the list shows.
QString coordinateText(const FieldValue &v)
{
    if (Navigation::isEmptyValue(v, true))
        return QStringLiteral(" ");
    // 12.5 becomes "12.5" whatever the system's locale, since QString::number does not use it. A
    // value that is no number is passed on as its own text.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', QLocale::FloatingPointShortest) : v.toString();
}

} // namespace

// To be called once for a window: a second call would connect the header again, and one click on
// it would then run LVStratigraphie_ColumnClick twice.
void frmBfn::wireReportLists()
{
    auto *events = new EventForwarder(
        this, [this](QObject *w, QEvent *e) { return reportListEvent(w, e); },
        EventForwarder::Events::InputOnly);
    for (ListView *list : {LVBefAngabe, LVBauPhase, LVBfnKomplex, LVStratigraphie})
        LinkListEvents::watch(list, events);
    for (ListView *list : {LVBefAngabe, LVBauPhase, LVBfnKomplex})
        list->setToolTip(
            QStringLiteral("Zum Ändern oder Löschen machen Sie einen Doppelklick auf den Eintrag"));
    // Without this the header sends no sectionClicked, and the connection below would stay silent.
    LVStratigraphie->header()->setSectionsClickable(true);
    connect(LVStratigraphie->header(), &QHeaderView::sectionClicked, this,
            [this] { LVStratigraphie_ColumnClick(); });
    ctl("Label9")->installEventFilter(events);
    btnAdd->installEventFilter(events);
}

// Returning true ends the event here, which happens for a right press on btnAdd; label and resize
// events go on to their widget, and for the lists LinkListEvents decides.
bool frmBfn::reportListEvent(QObject *watched, QEvent *event)
{
    // Handled before all else, so no branch below gets to see a resize. Only LVBefAngabe fits its
    // columns to the new width.
    if (event->type() == QEvent::Resize) {
        if (watched == LVBefAngabe)
            fitAngabeColumns();
        return false;
    }
    // These handlers report to nobody; an error must still not end the program.
    if (watched == btnAdd) {
        // The right button does not press the button; it offers the batch.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnAdd_Event")).step([&] {
                btnAdd_RightClick();
            });
            return true;
        }
        return false;
    }
    if (watched == ctl("Label9")) {
        if (event->type() == QEvent::MouseButtonPress) {
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            // Any mouse button is passed on, and Label9_MouseDown tells them apart. The label
            // still receives the press afterwards.
            ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("Label9_Event")).step([&] {
                Label9_MouseDown(button);
            });
        }
        return false;
    }
    // Both the list and its viewport are compared, because in a Qt scroll area mouse events arrive
    // at the viewport and keys at the list itself.
    for (ListView *list : {LVBefAngabe, LVBauPhase, LVBfnKomplex, LVStratigraphie}) {
        if (watched == list || watched == list->viewport())
            return LinkListEvents::handle(
                objectName(), list, watched, event,
                {[this, list] { listOpen(list); },
                 [this, list](Qt::MouseButton button, Qt::KeyboardModifiers) {
                     // Other buttons, such as the middle one, do nothing beyond what
                     // LinkListEvents does with the press.
                     if (button == Qt::LeftButton)
                         listClick(list);
                     else if (button == Qt::RightButton)
                         listRightClick(list);
                 }});
    }
    return false;
}

// LVBefAngabe has no memo of its own, so a click there just empties the output box; the text of
// another list's row would otherwise stay beside it.
void frmBfn::listClick(ListView *list)
{
    if (list == LVBauPhase)
        LVBauPhase_Click();
    else if (list == LVBfnKomplex)
        LVBfnKomplex_Click();
    else if (list == LVStratigraphie)
        LVStratigraphie_Click();
    else
        txtAusgabe->clear();
}

void frmBfn::listOpen(ListView *list)
{
    // Without the right to write features the dialogs do not open, silently.
    if (!mayWriteFeature() || !selectedRow(list))
        return;
    if (list == LVBefAngabe)
        LVBefAngabe_ItemDblClick();
    else if (list == LVBauPhase)
        LVBauPhase_ItemDblClick();
    else if (list == LVBfnKomplex)
        LVBfnKomplex_ItemDblClick();
    else
        LvStratigraphie_ItemDblClick();
}

// The phase and complex lists share groupListRightClick, which tells them apart by the pointer.
void frmBfn::listRightClick(ListView *list)
{
    if (list == LVBefAngabe)
        LVBefAngabe_RightClick();
    else if (list == LVStratigraphie)
        LVStratigraphie_RightClick();
    else
        groupListRightClick(list);
}

// ------------------------------------------------------------ memos

void frmBfn::showMemoOf(ListView *list, const QString &sql)
{
    // Two lists come through here, so the procedure name for error reports is put together from
    // the list's object name.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + list->objectName() +
                                   QStringLiteral("_Click()"));
    // Emptied before the row is looked at: the new row, or no row at all, leaves an empty box and
    // not the memo of the row selected before.
    scope.step([&] { txtAusgabe->clear(); });
    const QString text = selectedText(list);
    if (Navigation::isEmptyValue(FieldValue(text)) || isNewRow(text))
        return;
    // Column 0 of the row holds the record's id as text, which is bound to the one placeholder in
    // sql; "17" looks up record 17.
    scope.step([&] {
        Navigation::RsTxtAusgabe(Navigation::executeSQL(sql, QVariantList{text.toInt()}),
                                 txtAusgabe);
    });
}

void frmBfn::LVBauPhase_Click()
{
    showMemoOf(LVBauPhase, QStringLiteral("SELECT tbBauphase.BauphaseMemo FROM tbBauphase WHERE "
                                          "tbBauphase.BauPhaseID = ?"));
}

void frmBfn::LVBfnKomplex_Click()
{
    showMemoOf(LVBfnKomplex, QStringLiteral("SELECT tbBfnKomplex.BfnKomplexMemo FROM tbBfnKomplex "
                                            "WHERE tbBfnKomplex.BfnKomplexID = ?"));
}

// ------------------------------------------------------------ dialogs

void frmBfn::LVBefAngabe_ItemDblClick()
{
    const QString text = selectedText(LVBefAngabe);
    // The target has to be set before LoadNewDoc opens the dialog: the feature, and the entry's id
    // or 0 for the new row. The list is filled again afterwards to show what was changed.
    Navigation::setGotoSub(shownFeatureId(), isNewRow(text) ? 0 : text.toInt(), 0);
    Navigation::LoadNewDoc(6, false);
    AngabeListFuellen();
}

// Shared by the phase and complex lists. It checks that the feature's excavation has at least one
// phase or complex to choose from, leaves the target for the dialog, opens it and refills the
// list.
void frmBfn::openGroupDialog(ListView *list)
{
    const bool phases = list == LVBauPhase;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + list->objectName() +
                                   QStringLiteral("_ItemDblClick()"));
    const qint32 bfnID = shownFeatureId();
    const QString text = selectedText(list);
    if (bfnID == 0 || text.isEmpty())
        return;
    // The excavation comes from the feature's own record and not from the current setting, since
    // the two can differ in a filtered window.
    const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr")));
    bool any = false;
    scope.step([&] {
        any = phases ? Navigation::existsRecord(QStringLiteral("tbBauphase"),
                                                QStringLiteral(" WHERE BauPhaseAsg = ") +
                                                    QString::number(asg),
                                                QStringLiteral("BauphaseID"))
                     : Navigation::existsRecord(QStringLiteral("tbBfnKomplex"),
                                                QStringLiteral(" WHERE BfnKomplexAsg = ") +
                                                    QString::number(asg),
                                                QStringLiteral("BfnKomplexID"));
    });
    // any is still false if the lookup did not get through; going on would then tell the user that
    // nothing has been entered.
    if (scope.left())
        return;
    if (!any) {
        DialogService::msgBox(
            phases ? QStringLiteral("Sie haben keine ") + Module1::ncNamePhase() +
                         QStringLiteral(" eingegeben!\rGeben sie erst mindestens eine ein.")
                   : QStringLiteral("Sie haben keine(n) ") + Module1::ncNameKomplex() +
                         QStringLiteral(" eingegeben!\rGeben Sie erst mindestens einen ein."));
        return;
    }
    // Row "17" hands over id 17 and the new row 0. This has to stand before LoadNewDoc, as does
    // the change of excavation below.
    scope.step([&] { Navigation::setGotoSub(bfnID, isNewRow(text) ? 0 : text.toInt(), 0); });
    bool reopen = false;
    scope.step([&] {
        // A filtered window may show a feature of another excavation; the
        // dialog works in the current one.
        if (isFiltered && asg != Navigation::aktAsgID()) {
            Navigation::setAktAsgID(asg);
            // Tells LoadNewDoc that the current excavation was changed just now; in all other
            // cases it gets false.
            reopen = true;
        }
    });
    scope.step([&] { Navigation::LoadNewDoc(phases ? 15 : 14, reopen); });
    // Runs after the dialog call and refills only the list the user came from.
    scope.step([&] {
        if (phases)
            bauPhaseListFuellen();
        else
            BfKompListFuellen();
    });
}

void frmBfn::LVBauPhase_ItemDblClick()
{
    openGroupDialog(LVBauPhase);
}

void frmBfn::LVBfnKomplex_ItemDblClick()
{
    openGroupDialog(LVBfnKomplex);
}

// ------------------------------------------------------------ pop-ups

void frmBfn::groupListRightClick(ListView *list)
{
    // No menu in a filtered window or on an empty list; the new row and a missing selection are
    // turned away next, as they have no id to go to.
    if (isFiltered || list->topLevelItemCount() == 0)
        return;
    const QString text = selectedText(list);
    if (Navigation::isEmptyValue(FieldValue(text)) || isNewRow(text))
        return;
    const bool phases = list == LVBauPhase;
    // Menu and entry are looked up by name in the main window. If either is not found, the method
    // ends before an id is set, so nothing is left pending.
    auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(
        phases ? QStringLiteral("mnuPopUpQuellePhase") : QStringLiteral("mnuPopUpQuelleBfnK")));
    auto *entry = qobject_cast<QAction *>(Navigation::mainWindowChild(
        phases ? QStringLiteral("mnuGehezuQuellePhase") : QStringLiteral("mnuGehezuQuelleBfnK")));
    if (!menu || !entry)
        return;
    // The id must be in place before the menu opens, because choosing the entry makes use of it.
    // The test after popupMenu relies on that call returning once the menu is closed: a mark of
    // "0" keeps the id, an empty one clears it.
    Navigation::setGotoID(text);
    // A mark left by an earlier choice must not keep this id pending.
    entry->setProperty("Tag", QString());
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    // The target window marks the entry "0" once it took the id over; an
    // entry not chosen leaves nothing pending.
    if (Navigation::isEmptyValue(FieldValue(entry->property("Tag").toString())))
        Navigation::setGotoID(QString());
}

void frmBfn::LVBefAngabe_RightClick()
{
    // The menu is offered for a stored entry when existsShapes holds; the new row has no point
    // that could be mapped.
    const QString text = selectedText(LVBefAngabe);
    if (!Module1::existsShapes() || Navigation::isEmptyValue(FieldValue(text)) ||
        text == QLatin1String("Neu..."))
        return;
    // Only the menu's presence is tested here; popupMapPointMenu brings it up at the end.
    if (!Navigation::mainWindowChild(QStringLiteral("mnuPopUpKartierung")))
        return;
    // The stored point, not the list's two-decimal text.
    Recordset point = Navigation::executeSQL(
        QStringLiteral("SELECT xKoord, yKoord FROM tbBefAngabe WHERE BfnAngabeID = ?"),
        QVariantList{text.toInt()});
    // The entry may be gone from the table while the list still shows it; then no menu appears.
    if (!hasRow(point))
        return;
    // The two values are joined by a semicolon: 3500.125 and 80.5 give "3500.125;80.5", and with
    // the second one missing "3500.125; ".
    const QString tag =
        coordinateText(point.field(0)) + QLatin1Char(';') + coordinateText(point.field(1));
    // Both coordinates are already in tag, so the query need not stay open while the menu waits
    // for a choice.
    point.close();
    Navigation::popupMapPointMenu(tag);
}
