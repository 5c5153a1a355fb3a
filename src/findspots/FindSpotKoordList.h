#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class ListView;
class QObject;
class QPoint;
class QTreeWidgetItem;

// What the coordinate lists of both find-spot windows do alike: the mouse
// on the list, the double click that opens the coordinate dialog on a row
// or, on the "neu..." row, for a new point, and the tooltips.
namespace FindSpotKoordList {

struct Handlers
{
    std::function<void(Qt::MouseButton, const QPoint &)> press;
    std::function<void()> doubleClick;
};

// Routes the presses and double clicks on the list's rows to the handlers
// (a press chooses the row itself) and shows the tooltip as the mouse moves.
void watch(ListView *list, QObject *context, const Handlers &handlers);

// Fills the list with the points sql selects for find spot fndStID (its one
// "?") under the columns (caption, width in twips) and the "neu..." row;
// the designed widths hold short numbers only, so a column grows to its
// longest value and its caption at this platform's font. No row stays
// selected.
void fill(ListView *list, const QString &sql, qint32 fndStID,
          const QList<std::pair<const char *, int>> &columns);

// The "neu..." row that stands for a new point.
bool isNewEntryRow(const QTreeWidgetItem *item);

// The double click opens the dialog only for a user with right 21, on a
// selected row, and not right after a press of the right button.
bool mayOpen(ListView *list, bool lastPressRight);

// Opens the coordinate dialog on the row's point of find spot fndStID, or
// for a new point from the "neu..." row (the dialog then goes on taking
// points).
void openEntry(qint32 fndStID, const QTreeWidgetItem *item);

} // namespace FindSpotKoordList
