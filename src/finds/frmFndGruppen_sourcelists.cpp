// What the user does on the lists that lead away from a record: the sources
// of the find group (LVQuellenGrp) and of the single find (LVQuellen) sort by
// a header click, show a source's picture on a press and open the source on
// a double-click or Enter; the single find's summary list (LVFundDetails)
// selects on a press, shows its rows as tooltips and opens the coordinate
// dialog on a double-click or Enter.
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/RecordsetFilter.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// A source list's sort settings live on the list, so that a refill keeps
// them until the next header click.
constexpr char SortKeyProperty[] = "SortKey";     // 0-based column
constexpr char SourceSortProperty[] = "SortOrder"; // 0 ascending, 1 descending
constexpr char SortedProperty[] = "Sorted";

const char *const SourceHint = "Durch Doppelklick springen sie zu der Quelle";

bool isEnterKey(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QTreeWidgetItem *frmFndGruppen::selectedRow(const ListView *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frmFndGruppen::sortSourceList(ListView *list, int column)
{
    // The order flips on every click, also when another column is clicked.
    list->setProperty(SortKeyProperty, column);
    list->setProperty(SourceSortProperty, list->property(SourceSortProperty).toInt() == 0 ? 1 : 0);
    list->setProperty(SortedProperty, true);
    keepSourceSort(list);
}

void frmFndGruppen::keepSourceSort(ListView *list)
{
    const int column = list->property(SortKeyProperty).toInt();
    if (!list->property(SortedProperty).toBool() || column < 0 || column >= list->columnCount())
        return;
    const bool descending = list->property(SourceSortProperty).toInt() != 0;
    QTreeWidgetItem *current = list->currentItem();
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Taken out all at once: one by one each removal shifts the rest.
    QList<QTreeWidgetItem *> items = list->invisibleRootItem()->takeChildren();
    const QCollator &collator = RecordsetFilter::collator();
    std::stable_sort(items.begin(), items.end(),
                     [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
                         const int c = collator.compare(a->text(column), b->text(column));
                         return descending ? c > 0 : c < 0;
                     });
    list->addTopLevelItems(items);
    if (current)
        list->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
    list->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmFndGruppen::wireSourceLists()
{
    for (ListView *list : {LVQuellenGrp, LVQuellen, LVFundDetails}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    // Tooltips follow the mouse without a button held.
    LVQuellen->viewport()->setMouseTracking(true);
    LVFundDetails->viewport()->setMouseTracking(true);
    for (ListView *list : {LVQuellenGrp, LVQuellen}) {
        list->header()->setSectionsClickable(true);
        list->header()->setSortIndicatorShown(true);
        // No indicator until the first click sorts.
        list->header()->setSortIndicator(-1, Qt::AscendingOrder);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [list](int column) { sortSourceList(list, column); });
    }
    txtFndEinzelNr->installEventFilter(this);
}

bool frmFndGruppen::sourceListsEvent(QObject *watched, QEvent *event)
{
    if (watched == txtFndEinzelNr) {
        // Enter in the other boxes no longer commits a pending add.
        if (event->type() == QEvent::FocusOut)
            btnAktualisieren->setDefault(false);
        return false;
    }
    ListView *list = nullptr;
    for (ListView *l : {LVQuellenGrp, LVQuellen, LVFundDetails})
        if (watched == l || watched == l->viewport())
            list = l;
    if (!list)
        return false;
    const QEvent::Type type = event->type();
    if (watched == list) {
        if (type == QEvent::KeyPress && isEnterKey(event)) {
            listOpen(list);
            return true;
        }
        return false;
    }
    // Only the user's input: while the window is torn down its lists still
    // send other events here.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove)
        return false;
    auto scope =
        ErrPtnr::Scope::withoutEntry(objectName(), list->objectName() + QStringLiteral("_Event"));
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    const float x = float(Twips::fromPixels(pos.x()));
    const float y = float(Twips::fromPixels(pos.y()));
    switch (type) {
    case QEvent::MouseButtonPress:
        // Whichever button: the row under the pointer, or none over empty
        // space, so that a double-click and Enter act on that row.
        scope.step([&] {
            list->selectRowAt(pos);
            list->setFocus(Qt::MouseFocusReason);
            if (list != LVFundDetails)
                Navigation::LVThumb(list, x, y, false);
        });
        return true;
    case QEvent::MouseButtonDblClick:
        scope.step([&] { listOpen(list); });
        return true;
    default:
        scope.step([&] {
            if (list == LVQuellen)
                Navigation::LVAutoTool(list, x, y, QString::fromUtf8(SourceHint), false);
            else if (list == LVFundDetails)
                Navigation::LVAutoTool(list, x, y, QString(), true);
        });
        return false;
    }
}

void frmFndGruppen::listOpen(ListView *list)
{
    if (list == LVFundDetails) {
        LVFundDetails_DblClick();
        return;
    }
    // Opening a source, or a double-click beside the rows, ends the preview.
    frmThumb::unload();
    if (list == LVQuellenGrp)
        gotoQuelleGrp();
    else
        gotoQuelle();
}

void frmFndGruppen::gotoQuelleGrp()
{
    openSelectedSource(LVQuellenGrp);
}

void frmFndGruppen::gotoQuelle()
{
    openSelectedSource(LVQuellen);
}

void frmFndGruppen::openSelectedSource(ListView *list)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") +
                                   (list == LVQuellenGrp ? QStringLiteral("gotoQuelleGrp()")
                                                         : QStringLiteral("gotoQuelle()")));
    // The row the user chose: a current row without selection is none.
    const QTreeWidgetItem *row = selectedRow(list);
    if (!row || Navigation::isEmptyValue(FieldValue(row->text(0))))
        return;
    const QString sourceId = row->text(0);
    bool reopen = false;
    scope.step([&] {
        Navigation::setGotoID(sourceId);
        // A search set may show a group of another excavation: the source
        // window then lists that excavation's sources.
        const qint32 asg = rsValue("FndAsgNr");
        if (filterSuche() && asg != 0 && asg != Navigation::aktAsgID()) {
            Navigation::setAktAsgID(asg);
            reopen = true;
        }
    });
    scope.step([&] { Navigation::LoadNewDoc(11, reopen); });
}
