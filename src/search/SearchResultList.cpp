/*
 * Helpers for a list of search results: they word the number of hits, fill the list from a
 * recordset, run a callback on a double click and bring an open document's window to the front.
 */
#include "search/SearchResultList.h"

#include "core/FieldValue.h"
#include "core/mHelper.h"
#include "core/db/Recordset.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace SearchResultList {

QString countText(qint64 n)
{
    if (n == 1)
        return QStringLiteral("1 Datensatz gefunden");
    if (n > 1)
        return QString::number(n) + QString::fromUtf8(" Datensätze gefunden");
    return QStringLiteral("Leider nichts gefunden");
}

void fill(Recordset &rows, ListView *list, const QList<Column> &columns)
{
    // The list service reads one description row more than it shows.
    mHelper::ValueTable headers;
    // For three columns the first index runs from 0 to 3, and 3 stays unfilled.
    headers.resize(0, int(columns.size()), 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).caption);
        headers.at(i, 1) = FieldValue(columns.at(i).width);
    }
    Navigation::fillListWithRsOH(rows, list, headers, 0, QString(), false, true, false, 0, true,
                                 true);
}

void onHit(ListView *list, std::function<void()> open)
{
    auto *forwarder = new EventForwarder(
        list,
        [list, open = std::move(open)](QObject *, QEvent *e) {
            // The press selects the row first, so the double click that follows finds it selected.
            // Returning false lets the list handle the event as well.
            if (e->type() == QEvent::MouseButtonPress)
                list->selectRowAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            else if (e->type() == QEvent::MouseButtonDblClick && !list->selectedItems().isEmpty())
                open();
            return false;
        },
        EventForwarder::Events::InputOnly);
    // Mouse events of a scrolling view arrive at its viewport, not at the list itself.
    list->viewport()->installEventFilter(forwarder);
}

void showDocument(QWidget *document)
{
    // Does nothing for a null document or one that is not inside an MDI subwindow.
    auto *sub = document ? qobject_cast<QMdiSubWindow *>(document->parentWidget()) : nullptr;
    if (!sub || !sub->mdiArea())
        return;
    sub->mdiArea()->window()->activateWindow();
    sub->mdiArea()->setActiveSubWindow(sub);
}

} // namespace SearchResultList
