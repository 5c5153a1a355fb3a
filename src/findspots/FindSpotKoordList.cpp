/*
 * Fills a coordinate list, routes its mouse events and opens the coordinate dialog from it. The
 * handlers given to watch() are expected to remember the last button and ask mayOpen() before
 * openEntry(), since nothing is kept here between calls. The target goes into Navigation and
 * frmFndStKoord before the dialog is loaded. Column 0 ties the parts together: openEntry() reads
 * the point's number or the "neu..." mark from its text.
 */
#include "FindSpotKoordList.h"

#include "frmFndStKoord.h"

#include "core/FieldValue.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/db/Module1_rights.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidgetItem>

namespace {

constexpr qint32 kKoordListRight = 21;
constexpr qint16 kKoordListDialogDocument = 20;

} // namespace

namespace FindSpotKoordList {

void watch(ListView *list, QObject *context, const Handlers &handlers)
{
    // The lambda copies the handlers, so the caller's struct may be a temporary; what they
    // capture, and the list itself, must outlive the filter.
    auto *events = new EventForwarder(
        context,
        [list, handlers](QObject *, QEvent *event) {
            switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                handlers.press(mouse->button(), mouse->position().toPoint());
                // The press has chosen the row; the view must not choose
                // again.
                return true;
            }
            // Qt sends a press before the double click, so the press handler has already chosen
            // the row and noted the button.
            case QEvent::MouseButtonDblClick:
                handlers.doubleClick();
                return true;
            case QEvent::MouseMove: {
                const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
                Navigation::LVAutoTool(list, float(Twips::fromPixels(pos.x())),
                                       float(Twips::fromPixels(pos.y())),
                                       QStringLiteral("Um den Eintrag zu löschen machen Sie "
                                                      "einen Doppelklick auf den Eintrag"));
                return false;
            }
            default:
                return false;
            }
        },
        EventForwarder::Events::InputOnly);
    list->viewport()->installEventFilter(events);
    // The tooltip follows the mouse without a button held.
    list->viewport()->setMouseTracking(true);
}

void fill(ListView *list, const QString &sql, qint32 fndStID,
          const QList<std::pair<const char *, int>> &columns)
{
    mHelper::ValueTable headers;
    headers.resize(0, int(columns.size()), 0, 2);
    for (int c = 0; c < columns.size(); ++c) {
        headers.at(c, 0) = FieldValue(QString::fromUtf8(columns.at(c).first));
        headers.at(c, 1) = FieldValue(columns.at(c).second);
    }
    Navigation::fillListWithRsOH(Navigation::executeSQL(sql, QVariantList{fndStID}), list,
                                 headers, 0, QStringLiteral("neu..."), false, true, false, 0,
                                 true, true);
    // A seven-digit easting shows whole; the list scrolls sideways then.
    const int pad =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 4;
    // Column 0 keeps its given width. The others only ever grow: at 60 pixels, a need of 72 widens
    // the column and a need of 50 leaves it alone.
    for (int c = 1; c < list->columnCount(); ++c) {
        int need = list->header()->sectionSizeHint(c);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            need = qMax(need, QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) + pad);
        }
        if (list->columnWidth(c) < need)
            list->setColumnWidth(c, need);
    }
    // Current row and selection are separate in Qt, so both are cleared; mayOpen() then refuses
    // until a row is chosen.
    if (list->topLevelItemCount() > 0) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

bool isNewEntryRow(const QTreeWidgetItem *item)
{
    return item->text(0).contains(QStringLiteral("neu"));
}

bool mayOpen(ListView *list, bool lastPressRight)
{
    if (!Module1::getUserRight(kKoordListRight) || lastPressRight)
        return false;
    const QTreeWidgetItem *item = list->currentItem();
    // A current row can be unselected, so both are checked; this also guarantees openEntry() a
    // non-null item.
    return item && item->isSelected();
}

void openEntry(qint32 fndStID, const QTreeWidgetItem *item)
{
    // A new point passes 0 as its number; an existing one passes the number in column 0.
    if (isNewEntryRow(item)) {
        Navigation::setGotoSub(fndStID, 0, 0);
        frmFndStKoord::setGoOn(true);
    } else {
        Navigation::setGotoSub(fndStID, item->text(0).toInt(), 0);
        frmFndStKoord::setGoOn(false);
    }
    Navigation::LoadNewDoc(kKoordListDialogDocument);
}

} // namespace FindSpotKoordList
