/*
 * Checks the coordinate tree of the map window, from filling it with a feature's geometries to
 * editing and reordering vertices through it. Nodes are read from the database on first expansion;
 * the tag tells whether that has happened, changing from GRP to FPT on a geometry and from KOO to
 * FPP on a vertex. The key names the stored object, such as "SHPID 20" for a geometry or "SHPK
 * 20;5" for its fifth vertex, and is also the text carried by a drag. The tests call the tree's
 * handlers directly and compare nodes with rows, so a geometry has to be expanded before its
 * vertex nodes can be used.
 */
#include "tst_MapWindow.h"

#include "core/GermanFormat.h"
#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/AsgTree.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Feature 17 of excavation 3 with two outlines (changed in the order 21,
// 20), an inner contour of 20, a profile line and a point; outline 20 has
// six vertices.
class MapKoordTree : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
        Navigation::setAktAsgID(3);
        rights(1, {0, 1, 2, 5, 6, 11, 21});
        // The arguments are id, kind, type, parent and time of the last change. Outline 20 changed
        // after 21, so 21 is the first node and 20 the second, which is why the tests fetch
        // outline 20 with topLevelItem(1). Sorting by id would give the opposite order.
        addRow(20, 5, 1, 0, "2026-03-02 10:00:00");
        addRow(21, 5, 1, 0, "2026-03-01 10:00:00");
        addRow(22, 5, 5, 20, "2026-03-03 10:00:00");
        addRow(23, 11, 1, 0, "2026-03-01 10:00:00");
        addRow(24, 8, 1, 0, "2026-03-01 10:00:00");
        // Vertex 5, for example, gets X 3505.25, Y 5805 and Z 1.5. No two X values are alike, so a
        // vertex can be recognised after its number has changed, and the quarter is exact in
        // binary, which keeps the text comparisons reliable.
        for (int i = 1; i <= 6; ++i)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (20, %1, %2, "
                                   "%3, 1.5)")
                        .arg(i)
                        .arg(3500 + i + 0.25)
                        .arg(5800 + i));
    }
    void addRow(int id, int art, int typ, int parent, const char *changed)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, "
                               "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, ParentID, lastChange) "
                               "VALUES (%1, 3, 'G%1', 17, %2, %3, 0, %4, '%5')")
                    .arg(id)
                    .arg(typ)
                    .arg(art)
                    .arg(parent)
                    .arg(QString::fromLatin1(changed)));
    }
    // With a null parent the top-level nodes are read, and then the tree must be given because it
    // is dereferenced.
    static QStringList texts(const QTreeWidgetItem *parent, const QTreeWidget *tree = nullptr)
    {
        QStringList t;
        const int n = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            t << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
        return t;
    }
    // Vertex numbers start at 1 and child positions at 0. This holds because the vertices come
    // before the inner contours among the children, and only once the geometry has been expanded;
    // before that its single child is a placeholder.
    static QTreeWidgetItem *vertex(QTreeWidgetItem *geometry, int number)
    {
        return geometry->child(number - 1);
    }
};

} // namespace

TEST_P(MapKoordTree, GeometriesAreListedByKindOldestChangeFirstWithoutInnerContours)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // This parent and the caption below are left over from an imagined earlier action, so that the
    // reset done by fillKoordTV can be seen.
    w->edit.parentShapeID = 20;
    w->cmdShapeAnlegen->setText(u("BK anlegen"));
    w->fillKoordTV(17, 5);
    QTreeWidget *tree = w->TVKoordinaten;
    // The numbers follow the position in the list, not the id. Contour 22 has the same kind as the
    // outlines but type 5, and gets no node at this level.
    EXPECT_EQ(texts(nullptr, tree), (QStringList{u("Polygon: 1"), u("Polygon: 2")}));
    EXPECT_EQ(AsgTree::key(tree->topLevelItem(0)), u("SHPID 21"));
    EXPECT_EQ(AsgTree::tag(tree->topLevelItem(0)), u("GRP"));
    // The placeholder child gives the unread node something to expand; without a child Qt would by
    // default show no expander.
    EXPECT_EQ(texts(tree->topLevelItem(0)), QStringList{u("(FlaecheID)")});
    EXPECT_EQ(w->edit.parentShapeID, 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
    w->fillKoordTV(17, 11);
    EXPECT_EQ(texts(nullptr, tree), QStringList{u("Schnittlinie: 1")});
    w->fillKoordTV(17, 8);
    EXPECT_EQ(texts(nullptr, tree), QStringList{u("Punkt: 1")});
    w->fillKoordTV(99, 5);
    // A feature without geometries also clears what the previous call had listed.
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_P(MapKoordTree, ExpandingReadsVerticesContoursAndValuesOnce)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // A zero in the second element leaves the inner contours out, so the outline has its six
    // vertices and nothing else.
    w->layerState.innerContourEntry[1] = 0;
    w->fillKoordTV(17, 5);
    QTreeWidgetItem *outline = w->TVKoordinaten->topLevelItem(1);
    outline->setExpanded(true);
    EXPECT_EQ(AsgTree::tag(outline), u("FPT"));
    ASSERT_EQ(outline->childCount(), 6);
    EXPECT_EQ(outline->child(4)->text(0), u("Koordinate: 5"));
    EXPECT_EQ(AsgTree::key(outline->child(4)), u("SHPK 20;5"));
    EXPECT_EQ(AsgTree::tag(outline->child(4)), u("KOO"));
    // Ticking the inner contours later adds nothing to a read node.
    w->layerState.innerContourEntry[1] = 1;
    // The node has to be closed first, since expanding an open node makes the tree report nothing.
    outline->setExpanded(false);
    outline->setExpanded(true);
    EXPECT_EQ(outline->childCount(), 6);
    w->fillKoordTV(17, 5);
    // Filling the tree builds new nodes, so the outline is fetched again instead of using the old
    // pointer.
    outline = w->TVKoordinaten->topLevelItem(1);
    outline->setExpanded(true);
    ASSERT_EQ(outline->childCount(), 7);
    // The contour follows the six vertices and is counted on its own from 1. Its key has the
    // geometry form, as it is a shape with an id of its own.
    EXPECT_EQ(outline->child(6)->text(0), u("Binnenkontur: 1"));
    EXPECT_EQ(AsgTree::key(outline->child(6)), u("SHPID 22"));
    // A vertex's values, in the user's number format.
    QTreeWidgetItem *five = vertex(outline, 5);
    five->setExpanded(true);
    EXPECT_EQ(AsgTree::tag(five), u("FPP"));
    EXPECT_EQ(texts(five), (QStringList{u("X: ") + GermanFormat::number(3505.25),
                                        u("Y: ") + GermanFormat::number(5805),
                                        u("Z: ") + GermanFormat::number(1.5)}));
    EXPECT_EQ(AsgTree::key(five->child(0)), u("X 20;5"));
    // This text uses decimal points whatever the display format is, because the comma already
    // separates the three values.
    EXPECT_EQ(frmKartierungLayer::vertexValuesTag(five), u("3505.25,5805,1.5"));
    // A vertex whose row is gone: read, without values.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID = 20 AND ShapeKoordNumber = 6"));
    QTreeWidgetItem *six = vertex(outline, 6);
    six->setExpanded(true);
    // The node was made while its row still existed. It is marked as read although nothing was
    // found, and the placeholder is gone too.
    EXPECT_EQ(AsgTree::tag(six), u("FPP"));
    EXPECT_EQ(six->childCount(), 0);
}

TEST_P(MapKoordTree, ADropNamesTheDraggedVertexItsNumberAndThePlaceItGoesAfter)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->fillKoordTV(17, 5);
    QTreeWidgetItem *other = w->TVKoordinaten->topLevelItem(0);
    QTreeWidgetItem *outline = w->TVKoordinaten->topLevelItem(1);
    // SetUp stores no vertices for outline 21. They must be in the table before its node is
    // expanded, since a node is read just once.
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (21, 1, 1, 1, 0), (21, 2, 2, 2, 0)"));
    outline->setExpanded(true);
    other->setExpanded(true);
    // Without this the vertex has no X node, which one of the cases below takes as its target.
    vertex(outline, 2)->setExpanded(true);
    struct Case
    {
        int dragged;
        QTreeWidgetItem *target;
        qint32 to; // 0: no renumbering
    };
    // A drop on the geometry node gives 1, meaning directly after vertex 1, and a drop on a vertex
    // gives that vertex's number. A value node or empty space gives no move.
    const Case cases[] = {
        {5, outline, 1},
        {1, outline, 1},
        {2, vertex(outline, 6), 6},
        {6, vertex(outline, 2), 2},
        // Another geometry's vertex gives only the place.
        {3, vertex(other, 2), 2},
        {3, vertex(outline, 2)->child(0), 0},
        {3, nullptr, 0},
    };
    for (const Case &c : cases) {
        QTreeWidgetItem *dragged = vertex(outline, c.dragged);
        const QString text = AsgTree::key(dragged);
        const auto move = frmKartierungLayer::treeDropMove(text, dragged, c.target);
        // Vertex numbers start at 1, so 0 is free to mark the cases without a move.
        if (c.to == 0) {
            EXPECT_FALSE(move) << c.dragged;
            continue;
        }
        ASSERT_TRUE(move) << c.dragged;
        // The geometry is taken from the dragged vertex even when the target belongs to outline
        // 21.
        EXPECT_EQ(move->shapeID, 20);
        EXPECT_EQ(move->from, c.dragged);
        EXPECT_EQ(move->to, c.to);
    }
    // A text that is no dragged vertex's key moves nothing.
    EXPECT_FALSE(frmKartierungLayer::treeDropMove(u("SHPK 20;9"), vertex(outline, 3), outline));
    // Only a vertex node is dragged with data.
    w->TVKoordinaten->setCurrentItem(outline);
    EXPECT_TRUE(w->treeDragStart().isEmpty());
    w->TVKoordinaten->setCurrentItem(vertex(outline, 4));
    // This is the same text that treeDropMove expects as its first argument.
    EXPECT_EQ(w->treeDragStart(), u("SHPK 20;4"));
}

TEST_P(MapKoordTree, TheVertexMenuGetsTheVertexAndItsResultRefreshesTheNode)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    QMenu *menu = mainMenu("mnuPopUpKoordMap");
    QAction *insert = mainEntry("PopUpInsertKoord");
    QAction *editEntry = mainEntry("PopUpEditKoord");
    QAction *remove = mainEntry("PopUpDeleteKoord");
    menu->addAction(insert);
    menu->addAction(editEntry);
    menu->addAction(remove);
    QString handedVertex, handedValues;
    // Plays the edit dialog. The vertex arrives in the menu's Tag and its values in the entry's
    // own Tag; the handler changes the row and then sets its Tag to "1" to tell the window that
    // something was changed.
    QObject::connect(editEntry, &QAction::triggered, [&] {
        handedVertex = menu->property("Tag").toString();
        handedValues = editEntry->property("Tag").toString();
        execRaw(u("UPDATE tbShapeKoordinaten SET ShapeKoordX = 1 WHERE ShapeID = 20 AND "
                  "ShapeKoordNumber = 3"));
        editEntry->setProperty("Tag", u("1"));
    });
    // Takes away the last vertex whatever node is current, so the remaining ones keep the numbers
    // 1 to 5.
    QObject::connect(remove, &QAction::triggered, [&] {
        execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID = 20 AND ShapeKoordNumber = 6"));
        remove->setProperty("Tag", u("1"));
    });
    w->fillKoordTV(17, 5);
    QTreeWidgetItem *outline = w->TVKoordinaten->topLevelItem(1);
    outline->setExpanded(true);
    QTreeWidgetItem *three = vertex(outline, 3);
    w->TVKoordinaten->setCurrentItem(three);
    // With the create button disabled there is no menu.
    w->cmdShapeAnlegen->setEnabled(false);
    w->TVKoordinaten_MouseUp(2, QPoint());
    EXPECT_TRUE(handedVertex.isEmpty());
    w->cmdShapeAnlegen->setEnabled(true);
    script({u("menu: PopUpEditKoord")});
    w->TVKoordinaten_MouseUp(2, QPoint());
    // The vertex is handed over as geometry and number, without the prefix its key has in the
    // tree.
    EXPECT_EQ(handedVertex, u("20;3"));
    EXPECT_EQ(handedValues, u("3503.25,5803,1.5"));
    // The edited vertex is read again; every Tag is emptied.
    EXPECT_EQ(AsgTree::tag(three), u("FPP"));
    EXPECT_EQ(three->child(0)->text(0), u("X: 1"));
    // The casts give the list one element type. A leftover "1" in a Tag could be taken for a
    // result the next time the menu is used.
    for (QObject *o : {static_cast<QObject *>(menu), static_cast<QObject *>(insert),
                       static_cast<QObject *>(editEntry), static_cast<QObject *>(remove)})
        EXPECT_TRUE(o->property("Tag").toString().isEmpty());
    // A deleted vertex: the geometry's vertex list is read again.
    script({u("menu: PopUpDeleteKoord")});
    w->TVKoordinaten->setCurrentItem(three);
    w->TVKoordinaten_MouseUp(2, QPoint());
    // The outline node itself survives and just its children are rebuilt, so vertices are fetched
    // through it again afterwards.
    EXPECT_EQ(AsgTree::tag(outline), u("FPT"));
    EXPECT_EQ(texts(outline), (QStringList{u("Koordinate: 1"), u("Koordinate: 2"),
                                           u("Koordinate: 3"), u("Koordinate: 4"),
                                           u("Koordinate: 5"), u("Binnenkontur: 1")}));
    // The left button opens nothing.
    w->TVKoordinaten->setCurrentItem(vertex(outline, 2));
    w->TVKoordinaten_MouseUp(1, QPoint());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

SEDIMO_DB_BACKENDS(MapKoordTree);

TEST_P(MapKoordTree, DroppingAVertexRenumbersItsGeometryAndAGeometryNodeIsMadeCurrent)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->layerState.innerContourEntry[1] = 0;
    // Lists X minus 3500 in the order of the vertex numbers. The untouched outline gives
    // "1.25,2.25,3.25,4.25,5.25,6.25", so the whole part of a value tells which vertex it was
    // originally.
    auto order = [&] {
        QStringList xs;
        for (int k = 1; k <= 6; ++k)
            xs << QString::number(
                value(QStringLiteral("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = "
                                     "20 AND ShapeKoordNumber = %1")
                          .arg(k))
                    .toDouble() -
                3500);
        return xs.join(QLatin1Char(','));
    };
    w->fillKoordTV(17, 5);
    QTreeWidgetItem *outline = w->TVKoordinaten->topLevelItem(1);
    outline->setExpanded(true);
    // Vertex 5 onto vertex 2: old 5 comes third.
    w->treeDrop(u("SHPK 20;5"), vertex(outline, 2));
    EXPECT_EQ(order(), u("1.25,2.25,5.25,3.25,4.25,6.25"));
    // Onto a value node, or with a text that is no vertex key: nothing.
    vertex(outline, 2)->setExpanded(true);
    // The first drop fails on its target, a value node, and the second on its text, which lacks
    // the "SHPK " prefix.
    w->treeDrop(u("SHPK 20;6"), vertex(outline, 2)->child(0));
    w->treeDrop(u("20;6"), outline);
    EXPECT_EQ(order(), u("1.25,2.25,5.25,3.25,4.25,6.25"));
    // Onto the geometry node: directly after vertex 1.
    w->treeDrop(u("SHPK 20;6"), outline);
    // The vertex now numbered 6 moves to place 2, and those formerly at 2 to 5 go up by one.
    EXPECT_EQ(order(), u("1.25,6.25,2.25,5.25,3.25,4.25"));
    // Pressing a geometry node makes the drawn geometry current.
    auto drawn = std::make_shared<clsPolygon>();
    // The id has to be that of the tree node, as it links the stored geometry with the drawn
    // object.
    drawn->Create(PointList{{0, 0}, {10, 0}, {10, 10}}, 20, 5, -1, 0, 3, 17, u("G20"), 1);
    w->mShapes = std::make_shared<clsShapes>();
    w->mShapes->Add(drawn);
    w->fillKoordTV(17, 5);
    QTreeWidgetItem *node = w->TVKoordinaten->topLevelItem(1);
    // The press is looked up by position, so it needs a point inside the node's rectangle.
    const QPoint at = w->TVKoordinaten->visualItemRect(node).center();
    w->TVKoordinaten_MouseDown(1, at);
    // Compares shared pointers: the current geometry must be the very object held in mShapes, not
    // one with equal values.
    EXPECT_EQ(w->edit.aktShape, drawn);
    // Filling the tree had reset this to 0, so the 20 comes from the press.
    EXPECT_EQ(w->edit.parentShapeID, 20);
}
