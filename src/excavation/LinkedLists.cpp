/*
 * Fills the two lists by query and turns raw Qt events of the lists and their frame into handler
 * calls. The constructor installs one event filter on both lists, their viewports and the frame;
 * eventFilter finds out which of them an event came from and calls the matching handler, whose
 * work runs through guarded. One pointer per list remembers the item last seen under the mouse, so
 * a move within the same item does not report a new hot item. These are bare pointers into the
 * lists and must be cleared before rows go.
 */
#include "LinkedLists.h"

#include "ListSort.h"
#include "SpatialWindow.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ExListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace LinkedLists {

// A placeholder can stand for a value but not for a table or column name, so linkTable and
// idColumn go into the statement's text and only recordID is bound. Both must be plain
// identifiers.
void fillFeatures(ExListView *list, const QString &linkTable, const QString &idColumn,
                  qint32 recordID)
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    // The id must stay the first column here and in fillSources: itemDoubleClick and
    // hotItemChanged read it back with text(0).
    headers.at(0, 0) = FieldValue(QStringLiteral("BfnID"));
    headers.at(0, 1) = FieldValue(1);
    headers.at(1, 0) = FieldValue(QStringLiteral("BefundNr"));
    headers.at(1, 1) = FieldValue(list->width() > 0 ? Twips::fromPixels(list->width()) : 0);
    Navigation::fillExListWithRsOH(
        Navigation::executeSQL(
            QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, ") + linkTable +
                QStringLiteral(" WHERE tbBefund.BfnID = ") + linkTable +
                QStringLiteral(".BfnID AND ") + linkTable + QLatin1Char('.') + idColumn +
                QStringLiteral(" = ? ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                               "tbBefund.Sort3, tbBefund.BfnNr"),
            {recordID}),
        list, headers, 0, QString(), false, true, false, 0);
}

void fillSources(ExListView *list, qint32 recordID, qint32 linkKind, qint32 asgID)
{
    mHelper::ValueTable headers;
    headers.resize(0, 3, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
    headers.at(0, 1) = FieldValue(1);
    headers.at(1, 0) = FieldValue(QStringLiteral("Name"));
    // The name column gets half the list's width in twips: for a list 400 pixels wide, the twips
    // of 200 pixels.
    headers.at(1, 1) = FieldValue(Twips::fromPixels(list->width()) / 2);
    headers.at(2, 0) = FieldValue(QStringLiteral("Kategorie"));
    headers.at(2, 1) = FieldValue(0);
    // The joins are by equality, so a source whose QuellenkatID has no row in tbAuswahl drops out
    // of the list. The bound values must keep the order of the question marks: record, link kind,
    // excavation.
    Navigation::fillExListWithRsOH(
        Navigation::executeSQL(
            QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.BezName, "
                           "tbAuswahl.AuswahlKategorie FROM tbQuelle, tbQuellenBezug, tbAuswahl "
                           "WHERE tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND "
                           "tbQuellenBezug.BezugID = ? AND tbAuswahl.AuswahlID = "
                           "tbQuelle.QuellenkatID AND QuellenBezugKategorie = ? AND "
                           "tbQuelle.AsgNr = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                           "tbQuelle.Sort3, tbQuelle.Name"),
            {recordID, linkKind, asgID}),
        list, headers, 0, QString(), false, true, false, 0);
}

Events::Events(QWidget *owner, ExListView *LVBfn, ExListView *LVQuellen, QWidget *frame)
    : EventForwarder(owner, {}), m_owner(owner->objectName()), m_features(LVBfn),
      m_sources(LVQuellen),
      m_frame(frame)
{
    for (ExListView *list : {LVBfn, LVQuellen}) {
        // Key presses reach the list itself and mouse events its viewport, so the filter has to
        // sit on both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // Without tracking, Qt sends mouse moves only while a button is held, and hovering would
        // go unnoticed.
        list->viewport()->setMouseTracking(true);
        // Qt's own sorting stays off so that ListSort alone decides the order. The call also makes
        // the header sections unclickable, so the next line must follow it, or sectionClicked
        // would not be emitted.
        list->setSortingEnabled(false);
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int column) { columnHeaderClick(list, column); });
        // A refilled list has new items, possibly where the old ones were:
        // the item under the mouse is looked at afresh.
        auto forget = [this, list] { (list == m_features ? m_hotFeature : m_hotSource) = nullptr; };
        // Sent while the old items still exist. A header sort takes the items out too, so after it
        // the next mouse move reports the item under the mouse again.
        connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
        connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, this, forget);
    }
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
}

void Events::guarded(const char *procName, const std::function<void()> &handler)
{
    // Handlers run from Qt's event delivery, which no exception may cross.
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(m_owner, QString::fromLatin1(procName));
    scope.step(handler);
}

void Events::itemDoubleClick(ExListView *list, QTreeWidgetItem *item)
{
    guarded(list == m_features ? "LVBfn_ItemDoubleClick" : "LVQuellen_ItemDoubleClick", [&] {
        if (!item)
            return;
        // The id has to be pending before the window is opened, since openWithPendingId is given
        // only the document number.
        Navigation::setGotoID(item->text(0));
        SpatialWindow::openWithPendingId(list == m_features ? 3 : 11, false);
    });
}

void Events::listKeyPress(ExListView *list, int keyCode)
{
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
        return;
    // With no current item this passes null, which itemDoubleClick ignores. A failure here is
    // reported under the double-click's name.
    itemDoubleClick(list, list->currentItem());
}

void Events::columnHeaderClick(ExListView *list, int column)
{
    guarded(list == m_features ? "LVBfn_ColumnHeaderClick" : "LVQuellen_ColumnHeaderClick",
            [&] { ListSort::headerClick(list, column); });
}

// A null item means that the mouse went off the items or left the list; pos is then not used.
void Events::hotItemChanged(ExListView *list, QTreeWidgetItem *previous, QTreeWidgetItem *item,
                            const QPoint &pos)
{
    Q_UNUSED(previous)
    if (list == m_features) {
        guarded("LVBfn_HotItemChanged", [&] {
            if (item)
                frmThumb::showBefundBeschreibung(item->text(0).toInt(), false, true, QString());
            else
                frmThumb::unload();
        });
        return;
    }
    guarded("LVQuellen_HotItemChanged", [&] {
        if (item) {
            // The mouse position goes on in twips, not pixels.
            Navigation::exLVThumb(item, float(Twips::fromPixels(pos.x())),
                                  float(Twips::fromPixels(pos.y())), false);
        } else if (frmThumb::shown()) {
            frmThumb::unload();
        }
    });
}

// Backs up hotItemChanged for the feature list. After a refill the hot item is already null, so a
// move over the blank area is no change and hotItemChanged is not called; this still closes a
// pop-up left open.
void Events::listMouseMove(ExListView *list, QTreeWidgetItem *item)
{
    if (list != m_features || item)
        return;
    guarded("LVBfn_ListMouseMove", [] { frmThumb::unload(); });
}

// The same for the source list, but on releasing a button over its blank area rather than on each
// move.
void Events::listMouseUp(ExListView *list, QTreeWidgetItem *item)
{
    if (list != m_sources || item)
        return;
    guarded("LVQuellen_ListMouseUp", [] {
        if (frmThumb::shown())
            frmThumb::unload();
    });
}

void Events::frameMouseMove()
{
    guarded("Frame1_MouseMove", [] {
        if (frmThumb::shown())
            frmThumb::unload();
    });
}

// Gives null for an object that is neither viewport, the lists themselves included. A list that is
// already destroyed reads as null through its QPointer and is passed over.
ExListView *Events::listOfViewport(QObject *watched) const
{
    for (ExListView *list : {m_features.data(), m_sources.data()}) {
        if (list && watched == list->viewport())
            return list;
    }
    return nullptr;
}

// Asks for the frame first, then for keys on the lists, then for mouse events on the viewports.
// Only a double-click returns true and stops there; the other events go on to their widget.
bool Events::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame) {
        if (event->type() == QEvent::MouseMove)
            frameMouseMove();
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        (watched == m_features.data() || watched == m_sources.data())) {
        listKeyPress(static_cast<ExListView *>(watched), static_cast<QKeyEvent *>(event)->key());
        return false; // the key goes on to the list
    }
    ExListView *list = listOfViewport(watched);
    if (!list)
        return false;
    // A reference, so that the assignments below change the member that belongs to this list.
    QTreeWidgetItem *&hot = list == m_features ? m_hotFeature : m_hotSource;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the viewport, which is what itemAt expects.
        itemDoubleClick(list, list->itemAt(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QTreeWidgetItem *item = list->itemAt(mouse->position().toPoint());
        if (item != hot) {
            QTreeWidgetItem *previous = hot;
            // Stored before the handler runs, so an event arriving during it already sees the new
            // item. Moving from item A to B reports A and B once; further moves on B reach only
            // listMouseMove.
            hot = item;
            hotItemChanged(list, previous, item, mouse->position().toPoint());
        }
        listMouseMove(list, item);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        listMouseUp(list, list->itemAt(mouse->position().toPoint()));
        break;
    }
    // Outside the viewport no more moves arrive, so the hot item is given up here, or its pop-up
    // would stay open.
    case QEvent::Leave:
        if (hot) {
            QTreeWidgetItem *previous = hot;
            hot = nullptr;
            hotItemChanged(list, previous, nullptr, QPoint());
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace LinkedLists

#include "moc_LinkedLists.cpp"
