// The coordinate tree beside the map: the chosen record's geometries, their
// vertices and inner contours, read level by level as nodes are expanded; a
// pressed vertex is marked on the map, a double-clicked one centred, the
// right button opens the vertex menu and dragging a vertex onto another node
// changes the vertex order.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "Module1_shapes.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/GermanFormat.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/UiServices.h"
#include "excavation/AsgTree.h"
#include "shapes/IShape.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QColor kChildColour(10, 0, 0);   // RGB(0, 0, 10) as the tree shows it
const QColor kValueColour(200, 10, 10);
// Image numbers for the nodes. Geometry nodes use their kind as the number instead.
constexpr int kVertexImage = 12;
constexpr int kInnerContourImage = 5;

// A vertex node carries "KOO" until its values have been read and "FPP" afterwards. Geometry nodes
// go from "GRP" to "FPT" in the same way. Setting a tag back makes the next expansion read the
// database again.
bool isVertexTag(const QString &tag)
{
    return tag == QLatin1String("KOO") || tag == QLatin1String("FPP");
}

// The ShapeID and vertex number of a vertex or value key ("SHPK 12;3").
bool vertexOfKey(const QString &key, qint32 &shapeID, qint32 &number)
{
    // Everything after the last blank, or the whole key if there is none. "SHPK 12;3" gives 12 and
    // 3; "SHPID 12" has a single part and is refused.
    const QString id = key.mid(key.lastIndexOf(QLatin1Char(' ')) + 1);
    const QStringList parts = id.split(QLatin1Char(';'));
    if (parts.size() != 2)
        return false;
    // Both outputs are written even if only one part is a number, so callers may use them only
    // after a true result.
    bool okShape = false, okNumber = false;
    shapeID = parts[0].toInt(&okShape);
    number = parts[1].toInt(&okNumber);
    return okShape && okNumber;
}

// A null value leaves the bare prefix, which tells it apart from a stored 0. Readers of the node
// text count on a prefix of exactly three characters, such as "X: ".
QString valueText(const char *prefix, const FieldValue &v)
{
    return QString::fromLatin1(prefix) +
           (v.isNull() || v.isEmpty() ? QString() : GermanFormat::number(v.toDouble()));
}

// Forwards the tree's mouse and drag events to the map window. It lives on
// the viewport it watches: while the window is being destroyed the viewport
// still sends events (hide, child removal), and those must not reach the
// window or the tree, which are no longer whole.
class KoordTreeEvents : public QObject
{
public:
    KoordTreeEvents(frmKartierungLayer *map, QTreeWidget *tree)
        : QObject(tree->viewport()), m_map(map), m_tree(tree)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only events of the viewport itself are handled.
        if (watched != parent())
            return false;
        QTreeWidget *tree = m_tree;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            // The start point against which the later moves measure the drag distance.
            m_pressAt = e->position().toPoint();
            m_map->TVKoordinaten_MouseDown(e->button() == Qt::RightButton ? 2 : 1, m_pressAt);
            // Returning false lets the tree handle the press as well, after the window has seen
            // it.
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            m_map->TVKoordinaten_MouseUp(e->button() == Qt::RightButton ? 2 : 1,
                                         e->position().toPoint());
            return false;
        }
        case QEvent::MouseButtonDblClick:
            m_map->TVKoordinaten_DblClick();
            return false;
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            // Small movements with the button held are still a click and go on to the tree.
            if (!(e->buttons() & Qt::LeftButton) ||
                (e->position().toPoint() - m_pressAt).manhattanLength() <
                    QApplication::startDragDistance())
                return false;
            auto *data = new QMimeData;
            // The text is empty when the current node is no vertex. Such a drag still runs, but
            // treeDrop finds nothing to move.
            data->setText(m_map->treeDragStart());
            auto *drag = new QDrag(tree);
            // The drag takes over the data. exec returns only when the drag has ended, so the drop
            // is dealt with while this handler is still running.
            drag->setMimeData(data);
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The cast holds for both events, as QDragEnterEvent derives from QDragMoveEvent.
            auto *e = static_cast<QDragMoveEvent *>(event);
            m_map->treeDragOver(tree->itemAt(e->position().toPoint()), false);
            e->acceptProposedAction();
            // Consumed, so the tree's own drag and drop does not move nodes alongside treeDrop.
            return true;
        }
        case QEvent::DragLeave:
            m_map->treeDragOver(nullptr, true);
            return true;
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            // Data without text is passed on as an empty string, which matches no vertex. The
            // target is null over empty space.
            m_map->treeDrop(e->mimeData()->hasText() ? e->mimeData()->text() : QString(),
                            tree->itemAt(e->position().toPoint()));
            e->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    frmKartierungLayer *m_map;
    QTreeWidget *m_tree;
    QPoint m_pressAt;
};

} // namespace

// Creates koordTree, which the methods below use without a test, so this has to run before any of
// them.
void frmKartierungLayer::connectKoordTree()
{
    koordTree = std::make_shared<AsgTree>(TVKoordinaten);
    TVKoordinaten->setHeaderHidden(true);
    TVKoordinaten->setAcceptDrops(true);
    TVKoordinaten->viewport()->setAcceptDrops(true);
    TVKoordinaten->viewport()->installEventFilter(new KoordTreeEvents(this, TVKoordinaten));
    // Expanding a node is what loads its children. Code that needs them can therefore call
    // setExpanded(true) and find them right afterwards.
    connect(TVKoordinaten, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVNodeFund(node); });
}

void frmKartierungLayer::clearKoordTree()
{
    koordTree->clear();
}

// Shows the geometries of one record and kind as top-level nodes, each with a placeholder child;
// their vertices are read only on expansion. Inner contours, ShapeTyp 5, are left out here and
// appear under their parent.
void frmKartierungLayer::fillKoordTV(qint32 id, qint32 kind)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillKoordTV(mBezID As Long, mType As "
                                              "Long)"));
    scope.step([&] {
        // A new record starts without a parent geometry, so the button goes back from creating an
        // inner contour to its normal text.
        edit.parentShapeID = 0;
        if (cmdShapeAnlegen->text() == QLatin1String("BK anlegen"))
            cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
    });
    // Paired with the unlock at the end. No return may be placed in between, or the tree would
    // stay locked.
    Navigation::lockWindowRedraw(TVKoordinaten, true);
    scope.step([&] { koordTree->clear(); });
    Recordset rs;
    scope.step([&] {
        rs = Navigation::executeSQL(QStringLiteral("SELECT tbShapes.* FROM tbShapes WHERE "
                                                   "ShapeBezID = ? AND ShapeTyp <> 5 AND "
                                                   "ShapeArt = ? ORDER BY tbShapes.LastChange "
                                                   "ASC, tbShapes.ShapeID"),
                                    QVariantList{id, kind});
    });
    // Kind 11 is a section line, other kinds up to 5 are polygons, the rest points: 3 gives
    // "Polygon: ", 8 gives "Punkt: ".
    const QString label = kind == 11  ? QStringLiteral("Schnittlinie: ")
                          : kind <= 5 ? QStringLiteral("Polygon: ")
                                      : QStringLiteral("Punkt: ");
    int number = 0;
    for (bool more = rs.isOpen() && !rs.isEOF(); more && !scope.left();) {
        scope.step([&] {
            ++number;
            // The first column of tbShapes is taken as the ShapeID and goes into the key, by which
            // the node is found again. The number in the label is only a running count.
            QTreeWidgetItem *node = koordTree->add(
                nullptr, QStringLiteral("SHPID ") + QString::number(qint32(rs.field(0).toDouble())),
                label + QString::number(number), kind, QColor(), false, QStringLiteral("GRP"));
            // Without a child the tree would offer nothing to expand and the vertices would never
            // be loaded.
            koordTree->addPlaceholder(node, QStringLiteral("(FlaecheID)"));
        });
        scope.step([&] { rs.moveNext(); });
        more = rs.isOpen() && !rs.isEOF();
    }
    Navigation::lockWindowRedraw(TVKoordinaten, false);
}

// Replaces a node's placeholder or old children with the next level: vertices and inner contours
// under a geometry, X, Y and Z under a vertex. The tag decides what is read and is changed
// afterwards, so expanding the node again does not repeat the query.
void frmKartierungLayer::fillChildTVNodeFund(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillChildTVNodeFund(node As Node)"));
    if (!node)
        return;
    const QString tag = AsgTree::tag(node);
    if (tag == QLatin1String("GRP")) {
        const qint32 shapeID = AsgTree::idOf(node);
        Navigation::lockWindowRedraw(TVKoordinaten, true);
        const AsgTree::FillScope fill = koordTree->fillScope();
        scope.step([&] { koordTree->removeChildren(node); });
        Recordset rs;
        scope.step([&] {
            rs = Navigation::executeSQL(QStringLiteral("SELECT tbShapeKoordinaten.ShapeID, "
                                                       "ShapeKoordNumber FROM tbShapeKoordinaten "
                                                       "WHERE tbShapeKoordinaten.ShapeID = ? "
                                                       "ORDER BY ShapeKoordNumber"),
                                        QVariantList{shapeID});
            for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
                const QString n = QString::number(qint32(rs.field(1).toDouble()));
                // The key joins ShapeID and vertex number, as in "SHPK 12;3"; vertexOfKey takes it
                // apart again. The label shows the vertex number alone.
                QTreeWidgetItem *vertex = koordTree->add(
                    node, QStringLiteral("SHPK ") + QString::number(shapeID) + QLatin1Char(';') + n,
                    QStringLiteral("Koordinate: ") + n, kVertexImage, kChildColour, false,
                    QStringLiteral("KOO"));
                koordTree->addPlaceholder(vertex, QStringLiteral("(SHAPE)"));
            }
        });
        // Inner contours are listed only while their layer entry is switched on.
        if (layerState.innerContourEntry[1] != 0) {
            scope.step([&] {
                rs = Navigation::executeSQL(QStringLiteral("SELECT tbShapes.* FROM tbShapes WHERE "
                                                           "ParentID = ? AND ShapeTyp = 5 ORDER BY "
                                                           "tbShapes.LastChange ASC, "
                                                           "tbShapes.ShapeID"),
                                            QVariantList{shapeID});
                int number = 0;
                for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
                    // Carries the same tag and key form as a top-level geometry, so expanding it
                    // runs through this same branch with its own ShapeID.
                    QTreeWidgetItem *contour = koordTree->add(
                        node,
                        QStringLiteral("SHPID ") + QString::number(qint32(rs.field(0).toDouble())),
                        QStringLiteral("Binnenkontur: ") + QString::number(++number),
                        kInnerContourImage, kChildColour, false, QStringLiteral("GRP"));
                    koordTree->addPlaceholder(contour, QStringLiteral("(SHAPE)"));
                }
            });
        }
        // Marks the children as read; TVKoordinaten_MouseUp sets "GRP" again when a vertex was
        // inserted or deleted.
        AsgTree::setTag(node, QStringLiteral("FPT"));
        Navigation::lockWindowRedraw(TVKoordinaten, false);
        return;
    }
    if (tag == QLatin1String("KOO")) {
        qint32 shapeID = 0, number = 0;
        // A key that cannot be read leaves the node untouched, placeholder included.
        if (!vertexOfKey(AsgTree::key(node), shapeID, number))
            return;
        const AsgTree::FillScope fill = koordTree->fillScope();
        scope.step([&] { koordTree->removeChildren(node); });
        scope.step([&] {
            Recordset rs = Navigation::executeSQL(
                QStringLiteral("SELECT tbShapeKoordinaten.ShapeKoordX, "
                               "tbShapeKoordinaten.ShapeKoordY, tbShapeKoordinaten.ShapeKoordZ "
                               "FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = ? AND "
                               "ShapeKoordNumber = ?"),
                QVariantList{shapeID, number});
            // If the row is gone the node ends up without children. The users of the value nodes
            // therefore check childCount first.
            if (!rs.isOpen() || rs.isEOF())
                return;
            const QString id = QString::number(shapeID) + QLatin1Char(';') + QString::number(number);
            // The order X, Y, Z is fixed: TVKoordinaten_DblClick reads children 0 and 1 by
            // position, and vertexValuesTag joins the first three.
            koordTree->add(node, QStringLiteral("X ") + id, valueText("X: ", rs.field(0)),
                           kVertexImage, kValueColour, false, QStringLiteral("FNX"));
            koordTree->add(node, QStringLiteral("Y ") + id, valueText("Y: ", rs.field(1)),
                           kVertexImage, kValueColour, false, QStringLiteral("FNY"));
            koordTree->add(node, QStringLiteral("Z ") + id, valueText("Z: ", rs.field(2)),
                           kVertexImage, kValueColour, false, QStringLiteral("FNZ"));
        });
        AsgTree::setTag(node, QStringLiteral("FPP"));
    }
}

// Reads the position from the database instead of the value nodes, so it also works for a vertex
// that was never expanded. On false, x and y are unchanged.
bool frmKartierungLayer::storedVertex(const QTreeWidgetItem *node, double &x, double &y)
{
    qint32 shapeID = 0, number = 0;
    if (!node || !isVertexTag(AsgTree::tag(node)) ||
        !vertexOfKey(AsgTree::key(node), shapeID, number))
        return false;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY "
                       "FROM tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = ? AND "
                       "ShapeKoordNumber = ?"),
        QVariantList{shapeID, number});
    if (!rs.isOpen() || rs.isEOF())
        return false;
    x = rs.field(0).toDouble();
    y = rs.field(1).toDouble();
    return true;
}

// crossShown spares the canvas a needless clearing when no cross is there.
void frmKartierungLayer::wipeCross()
{
    if (!crossShown)
        return;
    PictureSrc->cls();
    crossShown = false;
}

// What happens depends on the node: a geometry is chosen on the map, a vertex gets a cross, a
// value node takes the cross away.
void frmKartierungLayer::TVKoordinaten_MouseDown(int button, const QPoint &at)
{
    Q_UNUSED(button);
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVKoordinaten_MouseDown(Button As "
                                              "Integer, Shift As Integer, x As Single, y As "
                                              "Single)"));
    QTreeWidgetItem *node = TVKoordinaten->itemAt(at);
    // A press on empty space gives up the parent geometry, so the next one created is no inner
    // contour.
    if (!node) {
        edit.parentShapeID = 0;
        if (cmdShapeAnlegen->text() == QLatin1String("BK anlegen"))
            cmdShapeAnlegen->setText(QStringLiteral("Anlegen"));
        return;
    }
    // Set here because the window sees the press before the tree does, and the drag start, the
    // double click and the release all read the current node.
    TVKoordinaten->setCurrentItem(node);
    const QString tag = AsgTree::tag(node);
    if (tag == QLatin1String("GRP") || tag == QLatin1String("FPT")) {
        // "SHPID 12" cut after five characters leaves " 12", which gives 12 once trimmed.
        scope.step([&] { chooseShapeFromTree(AsgTree::key(node).mid(5).trimmed().toInt()); });
    } else if (isVertexTag(tag)) {
        scope.step([&] {
            double x = 0, y = 0;
            // A vertex without a row in the database gets no cross.
            if (storedVertex(node, x, y))
                showCrossOnMap(x, y);
        });
    } else {
        wipeCross();
    }
}

// Needs the value nodes, so it acts only on a vertex whose values were read and found.
void frmKartierungLayer::TVKoordinaten_DblClick()
{
    const QTreeWidgetItem *node = TVKoordinaten->currentItem();
    if (!node || AsgTree::tag(node) != QLatin1String("FPP") || node->childCount() < 2)
        return;
    // A value text that is not a number is no place to go to.
    bool okX = false, okY = false;
    // Skips the prefix of three characters: "X: 12,5" leaves "12,5".
    const double x = GermanFormat::toDouble(node->child(0)->text(0).mid(3), &okX);
    const double y = GermanFormat::toDouble(node->child(1)->text(0).mid(3), &okY);
    if (okX && okY)
        WMSMoveTo(x, y, true);
}

// The key is all the drag carries; treeDrop finds the node again by it.
QString frmKartierungLayer::treeDragStart()
{
    const QTreeWidgetItem *node = TVKoordinaten->currentItem();
    return node && isVertexTag(AsgTree::tag(node)) ? AsgTree::key(node) : QString();
}

// While a vertex is dragged, the cross shows the stored place of the vertex under the pointer.
// Over other nodes or empty space it stays where it was; leaving the tree removes it and the
// current node.
void frmKartierungLayer::treeDragOver(QTreeWidgetItem *target, bool left)
{
    if (left) {
        TVKoordinaten->setCurrentItem(nullptr);
        wipeCross();
        return;
    }
    if (!target)
        return;
    double x = 0, y = 0;
    if (storedVertex(target, x, y))
        showCrossOnMap(x, y);
}

std::optional<frmKartierungLayer::VertexMove>
frmKartierungLayer::treeDropMove(const QString &text, const QTreeWidgetItem *dragged,
                                 const QTreeWidgetItem *target)
{
    // The text must be the key of the dragged node, so foreign text dropped on the tree moves
    // nothing.
    qint32 shapeID = 0, from = 0;
    if (!dragged || !target || AsgTree::key(dragged) != text ||
        !vertexOfKey(text, shapeID, from))
        return std::nullopt;
    // A top-level node stands for the start of the order: "SHPK 12;5" dropped there gives {12, 5,
    // 1}, and dropped on "SHPK 12;2" it gives {12, 5, 2}. Inner contours and value nodes accept no
    // drop.
    if (!target->parent())
        return VertexMove{shapeID, from, 1};
    qint32 targetShape = 0, to = 0;
    if (isVertexTag(AsgTree::tag(target)) && vertexOfKey(AsgTree::key(target), targetShape, to))
        return VertexMove{shapeID, from, to};
    return std::nullopt;
}

void frmKartierungLayer::treeDrop(const QString &text, QTreeWidgetItem *target)
{
    // Looked up by key among the loaded nodes; it stays null when the text is no vertex key.
    QTreeWidgetItem *dragged = nullptr;
    if (text.startsWith(QLatin1String("SHPK ")))
        for (int i = 0; i < koordTree->count() && !dragged; ++i)
            if (AsgTree::key(koordTree->at(i)) == text)
                dragged = koordTree->at(i);
    const std::optional<VertexMove> move = treeDropMove(text, dragged, target);
    // A move exists only if both nodes do, so they can be used here without a test.
    if (move && !target->parent() && dragged->parent() != target) {
        // Shown under the geometry it was dropped on.
        if (QTreeWidgetItem *from = dragged->parent())
            from->removeChild(dragged);
        // insertChild ignores an item that still has a parent, which is why it was taken out
        // first.
        target->insertChild(0, dragged);
    }
    if (move)
        moveVertexInOrder(*move);
    TVKoordinaten->setCurrentItem(nullptr);
    // Done even without a move, since dragging may have left a cross on the map.
    redrawAfterTreeChange();
}

void frmKartierungLayer::redrawAfterTreeChange()
{
    PictureSrc->cls();
    // cls has removed the cross, so the flag must follow, or wipeCross would clear again for
    // nothing.
    crossShown = false;
    editRedraw();
}

namespace {

// A menu or menu entry of the main window, which carries a Tag text.
QObject *mainTagHolder(const QString &name)
{
    QObject *main = Module1::mainWindow();
    if (!main)
        return nullptr;
    // Menus come first: if a menu and an action share a name, the menu is used.
    if (QMenu *menu = main->findChild<QMenu *>(name))
        return menu;
    return main->findChild<QAction *>(name);
}

QString mainTag(const QString &name)
{
    QObject *holder = mainTagHolder(name);
    // A missing entry reads like one with an empty tag, so callers need no separate case.
    return holder ? holder->property("Tag").toString().trimmed() : QString();
}

void setMainTag(const QString &name, const QString &tag)
{
    if (QObject *holder = mainTagHolder(name))
        holder->setProperty("Tag", tag);
}

} // namespace

// Joins the values for the edit entry. "X: 12,5", "Y: 7,25" and an empty "Z: " become
// "12.5,7.25,": decimal commas turn into points first, so that the comma can separate, and the
// empty height keeps its place.
QString frmKartierungLayer::vertexValuesTag(const QTreeWidgetItem *vertex)
{
    QString joined;
    for (int i = 0; i < 3 && vertex && i < vertex->childCount(); ++i)
        joined += vertex->child(i)->text(0).replace(QLatin1Char(','), QLatin1Char('.')) +
                  QLatin1Char(',');
    joined.remove(QStringLiteral("X: "));
    joined.remove(QStringLiteral("Y: "));
    joined.remove(QStringLiteral("Z: "));
    // Drops the separator after the last value; on an empty text it does nothing.
    joined.chop(1);
    return joined;
}

// Offers the vertex menu on a right-button release and then reloads the part of the tree that the
// chosen entry changed. The menu entries report back through their Tag, where "1" means carried
// out.
void frmKartierungLayer::TVKoordinaten_MouseUp(int button, const QPoint &at)
{
    Q_UNUSED(at);
    if (button != 2 || !cmdShapeAnlegen->isEnabled())
        return;
    // The node chosen by the press counts, not the one under the pointer at release.
    QTreeWidgetItem *node = TVKoordinaten->currentItem();
    if (!node || !isVertexTag(AsgTree::tag(node)))
        return;
    // The edit entry is given the values, so they are read now if the vertex was never expanded.
    if (AsgTree::tag(node) == QLatin1String("KOO"))
        fillChildTVNodeFund(node);
    // A vertex whose row is gone has no values to offer.
    if (node->childCount() < 3)
        return;
    auto *menu = qobject_cast<QMenu *>(mainTagHolder(QStringLiteral("mnuPopUpKoordMap")));
    auto *editEntry = qobject_cast<QAction *>(mainTagHolder(QStringLiteral("PopUpEditKoord")));
    if (!menu || !editEntry)
        return;
    const QStringList entries{QStringLiteral("PopUpInsertKoord"), QStringLiteral("PopUpEditKoord"),
                              QStringLiteral("PopUpDeleteKoord")};
    // Emptied first, so that a "1" found after the menu comes from this use of it.
    for (const QString &e : entries)
        setMainTag(e, QString());
    // Leaves "12;3" of "SHPK 12;3", the vertex the entries are to act on.
    menu->setProperty("Tag", AsgTree::key(node).mid(5));
    // Three values always contain two commas, so this text cannot be mistaken for the "1" tested
    // below.
    editEntry->setProperty("Tag", vertexValuesTag(node));
    menu->setDefaultAction(editEntry);
    // The tags are read straight after this call, so it has to return only once the menu is closed
    // and the entry has run.
    UiServices::popupMenu(menu);

    QTreeWidgetItem *refresh = nullptr;
    // An edit changes one vertex only, so its values alone are read again.
    if (mainTag(QStringLiteral("PopUpEditKoord")) == QLatin1String("1")) {
        refresh = node;
        AsgTree::setTag(node, QStringLiteral("KOO"));
    } else if (mainTag(QStringLiteral("PopUpInsertKoord")) == QLatin1String("1") ||
               mainTag(QStringLiteral("PopUpDeleteKoord")) == QLatin1String("1")) {
        // Inserting or deleting affects the list of vertices, so the whole geometry is reloaded.
        // That removes the node itself, which must not be used after the expansion below.
        refresh = node->parent();
        if (refresh)
            AsgTree::setTag(refresh, QStringLiteral("GRP"));
    }
    setMainTag(QStringLiteral("mnuPopUpKoordMap"), QString());
    for (const QString &e : entries)
        setMainTag(e, QString());
    if (!refresh)
        return;
    // itemExpanded is sent only when the state changes, so an open node has to be closed first to
    // be filled again.
    refresh->setExpanded(false);
    refresh->setExpanded(true);
    TVKoordinaten->scrollToItem(refresh);
    redrawAfterTreeChange();
}

// Finds only nodes already loaded: a vertex or inner contour is missing until its parent has been
// expanded. The result is null then.
QTreeWidgetItem *frmKartierungLayer::koordNodeByKey(const QString &key) const
{
    for (int i = 0; i < koordTree->count(); ++i)
        if (AsgTree::key(koordTree->at(i)) == key)
            return koordTree->at(i);
    return nullptr;
}

// Brings the tree to the geometry and vertex being edited on the map, working from the top down
// because each level exists only after the one above has been expanded.
void frmKartierungLayer::selectShapeInTree()
{
    // The selection stays visible while the map has the focus.
    TVKoordinaten->setProperty("HideSelection", false);
    auto show = [this](const QString &key, bool expand) {
        QTreeWidgetItem *node = koordNodeByKey(key);
        if (!node)
            return;
        TVKoordinaten->setCurrentItem(node);
        TVKoordinaten->scrollToItem(node);
        node->setSelected(true);
        // Loads the children at once, so the next call can find a node below this one.
        if (expand)
            node->setExpanded(true);
    };
    if (const std::shared_ptr<IShape> shape = edit.aktShape) {
        // No choice in the list counts as kind 0 and so takes the second branch below.
        const int kind = cbObjektAuswahl->currentIndex() < 0
                             ? 0
                             : cbObjektAuswahl->currentData().toInt();
        if (kind == 1 || kind == 2 || kind == 6 || kind == 7)
            CBMassnahmeObj_Click();
        else
            cbObjekte_Click();
        const QString id = QStringLiteral("SHPID ") + QString::number(shape->ShapeID());
        // An inner contour has its node under the parent, which must therefore be expanded before
        // the contour is looked up.
        if (shape->ParentID() != 0) {
            show(QStringLiteral("SHPID ") + QString::number(shape->ParentID()), true);
            show(id, true);
        } else {
            // Expanded only if a vertex is marked, as its node is needed just below.
            show(id, edit.aktKoordMarker != nullptr);
        }
    }
    // Comes last, so that the vertex ends up as the current node. The marker's BezID holds the
    // vertex number: ShapeID 12 and BezID 3 look for "SHPK 12;3".
    if (const std::shared_ptr<IShape> marker = edit.aktKoordMarker)
        show(QStringLiteral("SHPK ") + QString::number(marker->ShapeID()) + QLatin1Char(';') +
                 QString::number(marker->BezID()),
             false);
}

void frmKartierungLayer::chooseShapeFromTree(qint32 shapeID)
{
    selectShapeByID(shapeID);
}

// `from` and `to` are vertex numbers as the node keys carry them, with 1 as the first place.
void frmKartierungLayer::moveVertexInOrder(const VertexMove &move)
{
    Module1::renumberShapeKoord(move.shapeID, move.from, move.to);
}
