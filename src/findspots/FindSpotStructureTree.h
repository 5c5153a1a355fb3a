#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class AsgTree;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The structure tree both find-spot windows show beside a find spot: its
// excavations, read level by level (trenches, areas and profiles, features,
// find groups, single finds) as the user opens nodes with the mouse, with
// the running numbers of the keys and the permit to open. The window keeps
// what differs: which excavations the tree shows, what a right release
// offers and what a double click makes current.
class FindSpotStructureTree
{
public:
    struct Handlers
    {
        std::function<void(Qt::MouseButton)> mouseUp;
        std::function<void()> dblClick;
    };
    // city: the city register's tree, where only a left press counts and a
    // press on a trench or area shows its pop-up too.
    FindSpotStructureTree(QWidget *window, QTreeWidget *tv, bool city, Handlers handlers);
    ~FindSpotStructureTree();

    AsgTree &tree() const { return *m_tree; }
    // Drops every node and adds one excavation node for each row of sql
    // (AsgID, AsgTxt), the first one selected; the running numbers start
    // again.
    void rebuild(const QString &sql);
    // Reads an excavation node's first level anew (its Tag stays "ZN").
    void fillExcavation(QTreeWidgetItem *node);
    // An opening of a node: refused (and closed again) without the permit,
    // else the node's filler by its Tag.
    void expand(QTreeWidgetItem *node);
    // A left press selects the node under the mouse, shows its pop-up and
    // allows opening.
    void mouseDown(Qt::MouseButton button, const QPoint &pos);
    // The permit the mouse gives (see AsgTreeSteps::treeMouseUp).
    bool &expandPermit() { return m_mouseExpand; }

private:
    QWidget *m_window;
    QTreeWidget *m_tv;
    bool m_city;
    Handlers m_handlers;
    std::unique_ptr<AsgTree> m_tree;
    qint32 m_bfnNodeNr = 0;
    qint32 m_flaecheNodeNr = 0;
    qint32 m_fndNodeNr = 0;
    bool m_mouseExpand = false;
};
