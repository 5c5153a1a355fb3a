#pragma once

#include "core_ui/EventForwarder.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <functional>

class ExListView;
class QPoint;
class QTreeWidgetItem;
class QWidget;

// The two lists of linked records that the trench window and the area and
// profile window show beside the record: the features assigned to it and
// the sources linked to it. They are views: nothing here writes a link.
namespace LinkedLists {

// Fills the feature list with the features that linkTable assigns to the
// record (its column idColumn holds the record's id), ordered by their sort
// keys. The table and column names are the program's own.
void fillFeatures(ExListView *list, const QString &linkTable, const QString &idColumn,
                  qint32 recordID);

// Fills the source list with the sources of the excavation linked to the
// record with that link kind (394 trench, 396 area or profile), ordered by
// their sort keys and then their file names; the list shows designation and
// category.
void fillSources(ExListView *list, qint32 recordID, qint32 linkKind, qint32 asgID);

// The events of the two lists and of the frame around them: a double-click
// or Enter on an item opens its record (the feature window, document 3, or
// the source window, document 11) through the opener, leaving no id pending
// when that window does not open; the item under the
// mouse shows its feature description or source thumbnail in the hover
// pop-up, which closes off the items and on the frame; a header click sorts
// the list by that column, the next click the other way round. A failure
// goes to the error reporter under the owner's name.
// A forwarder of the record window, which removes it before the lists go.
class Events : public EventForwarder
{
    Q_OBJECT
public:
    Events(QWidget *owner, ExListView *LVBfn, ExListView *LVQuellen, QWidget *frame);

    // The handlers, as the lists report their events (public for tests and
    // for callers that report the events themselves).
    void itemDoubleClick(ExListView *list, QTreeWidgetItem *item);
    void listKeyPress(ExListView *list, int keyCode);
    void columnHeaderClick(ExListView *list, int column);
    // pos: the mouse in the list's item area.
    void hotItemChanged(ExListView *list, QTreeWidgetItem *previous, QTreeWidgetItem *item,
                        const QPoint &pos);
    void listMouseMove(ExListView *list, QTreeWidgetItem *item);
    void listMouseUp(ExListView *list, QTreeWidgetItem *item);
    void frameMouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ExListView *listOfViewport(QObject *watched) const;
    void guarded(const char *procName, const std::function<void()> &handler);

    QString m_owner;
    QPointer<ExListView> m_features;
    QPointer<ExListView> m_sources;
    QPointer<QWidget> m_frame;
    QTreeWidgetItem *m_hotFeature = nullptr;
    QTreeWidgetItem *m_hotSource = nullptr;
};

} // namespace LinkedLists
