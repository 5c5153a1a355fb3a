#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class ListView;
class QWidget;
class Recordset;

// The result lists of the small search dialogs: a header table, the count
// text above the list, the mouse rule of their lists, and the document
// window their outputs open.
namespace SearchResultList {

// One column: caption and width in twips (1 keeps the id column out of
// sight; the last column takes the rest of the list).
struct Column
{
    QString caption;
    int width = 0;
};

// "1 Datensatz gefunden", "<n> Datensätze gefunden", "Leider nichts gefunden".
QString countText(qint64 n);

// Rebuilds the list from the rows under the columns (the first field, the
// record id, as each row's text) and closes the rows.
void fill(Recordset &rows, ListView *list, const QList<Column> &columns);

// A press of any button selects the row under the pointer, or none over
// empty space; a double click with a row selected calls open.
void onHit(ListView *list, std::function<void()> open);

// Makes a document the dialogs opened the main window's active window: while
// a dialog of its own is the active window, the main window's area would
// show the document only once the main window was activated.
void showDocument(QWidget *document);

} // namespace SearchResultList
