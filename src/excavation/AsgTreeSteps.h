#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

class AsgTree;
class QEvent;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

// Steps the structure trees of the excavation and the find-spot window
// share: filling a node from its queries, and putting a tree out as text or
// on the printer.
namespace AsgTreeSteps {

// One query of a filler: its rows become children through add, and the node
// takes tagAfter once the query's rows are in (also when there were none).
struct FillStep
{
    QString sql;
    std::function<void(const Recordset &)> add;
    const char *tagAfter;
};

// The frame every filler shares: nothing unless the node holds the filler's
// unfilled Tag; then its children (the placeholder or an earlier fill) go
// and each query adds its rows and moves the Tag on. A failure goes to the
// error reporter under the filler's declaration; leaving keeps the Tag
// reached so far. Returns whether the node held the unfilled Tag.
bool fillNode(const QObject *window, const QString &declaration, AsgTree &tree,
              QTreeWidgetItem *node, const char *unfilledTag,
              std::initializer_list<FillStep> steps);

// The running numbers that go into the keys of feature, area and profile,
// and find-group and single-find nodes, so that a record shown at several
// places of a tree gets a key of its own at each.
struct NodeNumbers
{
    qint32 &feature;
    qint32 &area;
    qint32 &find;
};

// A column of a tree query's row as text ("" for Null), or as a number (0
// for Null).
QString text(const Recordset &r, int index);
qint32 number(const Recordset &r, int index);

// Nodes of the trench layout, added after parent's last child with their
// placeholder; each moves its running number on. r holds id and number
// (and, for areas, FlaecheArt; for single finds, FndMaterial) in its first
// columns.
void addFeature(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r, qint32 &nr);
void addFindGroup(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r, qint32 &nr);

// The fillers of the trench layout that the excavation window and the
// find-spot window share: a trench (its areas and profiles, areas first;
// the features of featuresSql; its find groups in no area and of no
// feature), an area or profile (its features; its find groups of no
// feature), a feature (its find groups of the area it stands under, or of
// no area elsewhere) and a find group (its single finds).
void fillTrench(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                const NodeNumbers &numbers, const QString &featuresSql);
void fillArea(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
              const NodeNumbers &numbers);
// The find-spot windows' first level below an excavation node ("ST ", Tag
// "ZN"): its trenches, its features in no trench, its find groups of no
// feature, area or trench. Read at every opening; the running numbers start
// again at 0.
void fillExcavation(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                    const NodeNumbers &numbers);
// The features of a trench that lie in no area or profile at all (a feature
// on an area of any trench is shown under its areas alone).
QString trenchFeaturesInNoAreaSql(qint32 schnittID);
void fillFeature(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                 const NodeNumbers &numbers);
void fillFindGroup(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                   const NodeNumbers &numbers);

// The find-spot windows' opening of a node: the filler its Tag names
// ("SN"/"SF" trench, "ZN" excavation, "FLN"/"FLF" area, "BLN" feature, any
// other the find group's, which reads only its own Tag).
struct TreeFillers
{
    std::function<void(QTreeWidgetItem *)> excavation, trench, area, feature, findGroup;
};
void fillByTag(const TreeFillers &fillers, QTreeWidgetItem *node);

// The find-spot windows' mouse on the tree's viewport: presses (also the
// second of a double click) go to down, releases to up, a left double click
// then to dblClick. Returns whether the event is consumed: a right press,
// release or context menu selects and opens nothing by itself.
bool routeTreeMouse(QEvent *event, const std::function<void(Qt::MouseButton, QPoint)> &down,
                    const std::function<void(Qt::MouseButton, QPoint)> &up,
                    const std::function<void()> &dblClick);

// The information pop-up of a node's record by its kind: feature, find
// group and single find always; trench, area and excavation where asked.
struct PopupKinds
{
    bool trench, area, excavation;
};
void showNodePopup(const QTreeWidgetItem *node, PopupKinds kinds);

// A release on a find-spot tree: a right one where a new excavation may be
// added (mayAdd) offers the main window's menu "Neue Maßnahme" with that
// entry as default and keeps the permit to open nodes; any other clears it.
void treeMouseUp(QObject *window, Qt::MouseButton button, bool mayAdd, bool &expandPermit);

// A double click on a find-spot tree: makeCurrent takes the id of the
// selected node's excavation (its root) to make it current; then the node's
// record opens (openNode). The information pop-up goes.
void treeDblClick(QObject *window, QTreeWidget *tree,
                  const std::function<void(qint32 asgID)> &makeCurrent);

// Opens the record of a node from a find-spot tree in its own window, its
// excavation already current: an excavation in the excavation window (the
// open record windows closed first), a trench, an area or profile (by its
// stored kind), a feature, a find group or a single find. False for a
// placeholder, which opens nothing.
bool openNode(const QTreeWidgetItem *node);

// A placeholder is a node without key and picture; it only marks its parent
// as expandable and is never printed.
bool isPlaceholder(const QTreeWidgetItem *node);

// "Struktur drucken": asks "Textausgabe oder Druck". Yes puts the tree's
// open branches as text (one tab a level, CR LF) into a new document window;
// No, when checkPrinter finds a printer (or is not asked for), prints every
// loaded node but the placeholders under the title on the printer chosen in
// the print dialog (job name: the title, Arial 10 pt) and makes the printer
// current before it current again.
// owner names the window in errors.
void textOrPrint(QObject *owner, const QTreeWidget *tree, const QString &title, bool checkPrinter);

} // namespace AsgTreeSteps
