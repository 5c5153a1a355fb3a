/*
 * Drives the map window's editing through its widgets, keys and pointer events and checks both the
 * window's state and the rows in tbShapes and tbShapeKoordinaten. A geometry starts with a kind,
 * then an excavation or find spot, then for most kinds a record, chosen in that order because the
 * earlier combos fill the later ones. The first press of the create button stores a row and the
 * second finishes it, while w->edit holds what is being drawn, dragged or measured. Tests with
 * exact positions use unitView, where canvas x equals map x and map y is 100 minus canvas y.
 * Dialog answers are scripted before the action that opens the dialog.
 */
#include "MapEditingFixture.h"

#include "shapes/clsShapes.h"

#include <QCheckBox>

// ------------------------------------------------------------ object choice

TEST_P(MapEditing, AnlegenFollowsTheKindsWriteRightOnTheChosenRecord)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cbObjektAuswahl->isEnabled());
    EXPECT_TRUE(w->cbObjektAuswahl->isEditable());
    // Outside the find-spot variants there are no find-spot kinds.
    EXPECT_EQ(w->cbObjektAuswahl->findData(1), -1);
    EXPECT_EQ(w->cbObjektAuswahl->findData(6), -1);
    // Kinds 1 and 6 are missing, so the list starts at kind 2.
    EXPECT_EQ(w->cbObjektAuswahl->currentData().toInt(), 2);
    struct Case
    {
        qint32 kind, record, right;
    };
    // The columns are the kind, the record to choose and the right that creating needs. A record
    // of 0 marks the two kinds drawn for the excavation itself; kind 10, for example, takes record
    // 31 and needs right 11.
    const Case cases[] = {{2, 0, 0}, {7, 0, 0}, {3, 5, 5},  {4, 6, 6},   {11, 7, 6},
                          {5, 17, 1}, {8, 18, 1}, {9, 21, 2}, {10, 31, 11}};
    for (const Case &k : cases) {
        for (bool held : {true, false}) {
            SCOPED_TRACE(QStringLiteral("kind %1, right %2 %3")
                             .arg(k.kind)
                             .arg(k.right)
                             .arg(held ? u("held") : u("refused"))
                             .toStdString());
            if (held)
                allRights();
            else
                rights(1, {0, 1, 2, 5, 6, 11, 21});
            // The list just granted covers the rights in the table, so removing the one under test
            // leaves it as the sole reason for a disabled button.
            if (!held)
                execRaw(QStringLiteral("DELETE FROM tbUserRights WHERE UserRight = %1")
                            .arg(k.right));
            // Comes after the change of rights, because the selection is what brings the button up
            // to date.
            pick(w->cbObjektAuswahl, k.kind);
            if (k.record == 0) {
                // The excavation kinds need no record: the current
                // excavation is chosen at once.
                EXPECT_EQ(chosenData(w->CBMassnahmeObj), 3);
                EXPECT_EQ(w->cbObjekte->count(), 0);
            } else {
                // Holding the right is not enough: until a record is chosen the button stays
                // disabled in both rounds.
                EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
                pick(w->cbObjekte, k.record);
            }
            EXPECT_EQ(w->cmdShapeAnlegen->isEnabled(), held);
        }
    }
}

TEST_P(MapEditing, FindSpotKindsExistOnlyInTheFindSpotVariantAndNeedRight21)
{
    // Set before the window opens, so that its list of kinds includes the find-spot ones.
    Module1::setIsFndStMode(true);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cbObjektAuswahl->itemText(0), u("Bodendenkmal (Polygon)"));
    for (qint32 kind : {1, 6}) {
        SCOPED_TRACE(kind);
        allRights();
        pick(w->cbObjektAuswahl, kind);
        // For these kinds the second combo lists find spots in place of excavations and chooses
        // none of them by itself. Picking one is enough; no record is needed.
        EXPECT_EQ(texts(w->CBMassnahmeObj), (QStringList{u("FS 40"), u("FS 41")}));
        EXPECT_EQ(w->CBMassnahmeObj->currentIndex(), -1);
        EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
        pick(w->CBMassnahmeObj, 41);
        EXPECT_TRUE(w->cmdShapeAnlegen->isEnabled());
        // Right 21 is the one left out. The other find spot is picked next so that the selection
        // runs again under the new rights.
        rights(1, {0, 1, 2, 5, 6, 11});
        pick(w->CBMassnahmeObj, 40);
        EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
    }
}

TEST_P(MapEditing, SwitchingTheKindKeepsTheChosenExcavationByItsText)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Kind 2 at the start: the current excavation is chosen.
    EXPECT_EQ(texts(w->CBMassnahmeObj), (QStringList{u("Osthang"), u("Westhang")}));
    EXPECT_EQ(chosenData(w->CBMassnahmeObj), 3);
    // Away from the current excavation 3, so that a kept choice can be told from one put back to
    // the default.
    pick(w->CBMassnahmeObj, 4);
    pick(w->cbObjektAuswahl, 5);
    EXPECT_EQ(chosenData(w->CBMassnahmeObj), 4);
    // The record list now belongs to excavation 4, and none of its entries is chosen on the user's
    // behalf.
    EXPECT_EQ(texts(w->cbObjekte), QStringList{u("9")});
    EXPECT_EQ(w->cbObjekte->currentIndex(), -1);
    pick(w->cbObjektAuswahl, 2);
    EXPECT_EQ(chosenData(w->CBMassnahmeObj), 4);
    // With nothing chosen, kind 2 keeps the current excavation and kind 7
    // puts the empty text back: nothing is chosen.
    w->CBMassnahmeObj->setCurrentIndex(-1);
    pick(w->cbObjektAuswahl, 2);
    EXPECT_EQ(chosenData(w->CBMassnahmeObj), 3);
    EXPECT_TRUE(w->cmdShapeAnlegen->isEnabled());
    w->CBMassnahmeObj->setCurrentIndex(-1);
    pick(w->cbObjektAuswahl, 7);
    EXPECT_EQ(w->CBMassnahmeObj->currentIndex(), -1);
    EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
}

TEST_P(MapEditing, EnterInAComboRunsItsSelectionOnlyWithAnEntryChosen)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    pick(w->cbObjektAuswahl, 5);
    ASSERT_EQ(chosenData(w->CBMassnahmeObj), 3);
    // Marks whether the selection handler ran. The handler empties the coordinate tree, so the
    // item is still there after an Enter that did nothing and gone after one that worked.
    auto *marker = new QTreeWidgetItem(w->TVKoordinaten, QStringList{u("x")});
    Q_UNUSED(marker);
    // A text that begins no entry (put there by code) leaves none chosen.
    w->cbObjekte->setCurrentIndex(-1);
    w->cbObjekte->setEditText(u("X9"));
    QTest::keyClick(w->cbObjekte->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->cbObjekte->currentIndex(), -1);
    EXPECT_EQ(w->TVKoordinaten->topLevelItemCount(), 1); // no handler ran
    EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
    // Typing completes to the entry; Enter runs its selection.
    w->cbObjekte->setEditText(QString());
    w->cbObjekte->lineEdit()->setFocus();
    // The list holds 3 and 17, so the typed 1 is completed to 17. The entry's selection is not run
    // until Enter, which then clears the tree and enables the button.
    QTest::keyClicks(w->cbObjekte->lineEdit(), u("1"));
    EXPECT_EQ(w->cbObjekte->currentText(), u("17"));
    QTest::keyClick(w->cbObjekte->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->TVKoordinaten->topLevelItemCount(), 0);
    EXPECT_TRUE(w->cmdShapeAnlegen->isEnabled());
}

TEST_P(MapEditing, SettingTheCombosToAFeaturePointChoosesAllThree)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Starts from another excavation and another record than the point has, so both combos must
    // really change.
    choose(w, 8, 4, 19);
    rights(1, {1});
    auto point = std::make_shared<clsSymb>();
    // The last two arguments are excavation 3 and feature 18, which the combos have to show
    // afterwards; the 8 is the kind.
    point->Create(10, 10, 98, u("Arial"), 77, 8, 0, 0, 3, 18);
    w->edit.aktShape = point;
    // The kind entry stays the same; the handlers run all the same.
    w->setCombosToShape();
    EXPECT_EQ(chosenData(w->cbObjektAuswahl), 8);
    EXPECT_EQ(chosenData(w->CBMassnahmeObj), 3);
    EXPECT_EQ(texts(w->cbObjekte), (QStringList{u("3"), u("17")}));
    EXPECT_EQ(chosenData(w->cbObjekte), 18);
    EXPECT_TRUE(w->cmdShapeAnlegen->isEnabled());
    // Nothing current: nothing changes.
    w->edit.aktShape.reset();
    pick(w->cbObjekte, 17);
    w->setCombosToShape();
    EXPECT_EQ(chosenData(w->cbObjekte), 17);
}

TEST_P(MapEditing, TheRecordListsShowTheirNumbersInTheSortOrderOfTheirRecords)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        qint32 kind;
        QStringList texts;
        QList<int> ids;
    };
    // The texts are in numerical order: sorted as text, 17 would come before 3 and 12 before 2.
    // The ids are checked next to them because an entry carries its record's id as item data, and
    // a text paired with the wrong id would draw for another record.
    const Case cases[] = {
        {3, {u("1")}, {5}},
        {4, {u("1 - Pl 1")}, {6}},
        {11, {u("1 - Pr 1")}, {7}},
        {5, {u("3"), u("17")}, {18, 17}},
        {9, {u("2"), u("12")}, {22, 21}},
        {10, {u("2 - 1"), u("12 - 3")}, {32, 31}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        pick(w->cbObjektAuswahl, k.kind);
        EXPECT_EQ(texts(w->cbObjekte), k.texts);
        QList<int> ids;
        for (int i = 0; i < w->cbObjekte->count(); ++i)
            ids << w->cbObjekte->itemData(i).toInt();
        EXPECT_EQ(ids, k.ids);
    }
}

TEST_P(MapEditing, TheLayerButtonTogglesTheLayerList)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The starting state is read and not assumed; two clicks have to lead back to it.
    const bool before = w->LVDetail->isVisible();
    w->cmdLayer->click();
    EXPECT_NE(w->LVDetail->isVisible(), before);
    w->cmdLayer->click();
    EXPECT_EQ(w->LVDetail->isVisible(), before);
}

// ------------------------------------------------------------ creating

TEST_P(MapEditing, AFinishedGeometryIsKeptWithEnoughVerticesAndMeasured)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *label;
        qint32 kind, place, record;
        bool innerContour;
        int vertices;
        bool kept;
    };
    // The least number of vertices depends on the kind: three for an outline, two for the profile
    // line, one for a point. An inner contour is kept with two, although its kind 5 would need
    // three as an outline.
    const Case cases[] = {
        {"polygon with 3", 5, 3, 17, false, 3, true},
        {"polygon with 2", 5, 3, 17, false, 2, false},
        {"profile line with 2", 11, 3, 7, false, 2, true},
        {"inner contour with 2", 5, 3, 17, true, 2, true},
        {"excavation outline with 2", 2, 3, 0, false, 2, false},
        {"excavation point with 0", 7, 3, 0, false, 0, false},
        {"feature point with 0", 8, 3, 18, false, 0, false},
        {"find point with 0", 9, 3, 22, false, 0, false},
        {"single-find point with 0", 10, 3, 32, false, 0, false},
        {"single-find point with 1", 10, 3, 32, false, 1, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        // Each case starts from empty tables, so no row of an earlier case can be counted or
        // reused.
        execRaw(u("DELETE FROM tbShapeKoordinaten"));
        execRaw(u("DELETE FROM tbShapes"));
        qint32 outline = 0;
        if (k.innerContour) {
            addShape(900, 5, 3, {{0, 0}, {50, 0}, {50, 50}});
            outline = 900;
        }
        choose(w, k.kind, k.place, k.record);
        ASSERT_TRUE(w->cmdShapeAnlegen->isEnabled());
        // Set after the choice and before the click, which takes it as the new row's parent: the
        // row then gets ParentID 900 and type 5 in place of type 1.
        w->edit.parentShapeID = outline;
        w->cmdShapeAnlegen->click();
        EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
        // The combos and the coordinate tree are locked while drawing, so the kind and the record
        // cannot change under a row that already carries them.
        EXPECT_FALSE(w->cbObjektAuswahl->isEnabled());
        EXPECT_FALSE(w->CBMassnahmeObj->isEnabled());
        EXPECT_FALSE(w->cbObjekte->isEnabled());
        EXPECT_FALSE(w->TVKoordinaten->isEnabled());
        EXPECT_TRUE(w->cmdCancelShape->isEnabled());
        // The first click has already stored the row. Its id is needed to attach vertices straight
        // in the database, without pointer events.
        const qint32 id = w->editShapeID;
        ASSERT_NE(id, 0);
        EXPECT_TRUE(w->edit.editShapeIsNew);
        EXPECT_EQ(shapeValue(id, "ShapeArt").toInt(), k.kind);
        EXPECT_EQ(shapeValue(id, "ShapeTyp").toInt(), k.innerContour ? 5 : 1);
        EXPECT_EQ(shapeValue(id, "ParentID").toInt(), outline);
        // The two id columns mean different things by kind. For the excavation kinds ShapeBezID is
        // excavation 3 and ShapeFndStID its find spot 40; for the others they are the record and
        // the excavation.
        const bool excavationKind = k.kind == 2 || k.kind == 7;
        EXPECT_EQ(shapeValue(id, "ShapeBezID").toInt(), excavationKind ? 3 : k.record);
        EXPECT_EQ(shapeValue(id, "ShapeFndStID").toInt(), excavationKind ? 40 : 3);
        addVertices(id, k.vertices);
        // The second click counts the stored vertices and then measures the geometry or drops it.
        // The window returns to its idle state in both cases.
        w->cmdShapeAnlegen->click();
        EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
        EXPECT_EQ(w->editShapeID, 0);
        EXPECT_TRUE(w->cbObjektAuswahl->isEnabled());
        EXPECT_TRUE(w->TVKoordinaten->isEnabled());
        EXPECT_FALSE(w->cmdCancelShape->isEnabled());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = %1").arg(id)),
                  k.kept ? 1 : 0);
        // Dropping a geometry must take its vertices along, or rows without an owner would stay
        // behind.
        if (!k.kept) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE "
                                           "ShapeID = %1")
                                .arg(id)),
                      0);
            continue;
        }
        // Measured: the vertices' extent at least.
        EXPECT_DOUBLE_EQ(shapeValue(id, "MinX").toDouble(), 100);
        EXPECT_DOUBLE_EQ(shapeValue(id, "MinY").toDouble(), 200);
        if (k.vertices == 3) {
            // The values of a right triangle with legs of 10 whose corner lies at (100, 200): the
            // area is 10 x 10 / 2 = 50, and the centroid is the mean of the corners, 20/3 and 10/3
            // further on.
            EXPECT_NEAR(shapeValue(id, "Area").toDouble(), 50, 1e-9);
            EXPECT_NEAR(shapeValue(id, "CentroidX").toDouble(), 100 + 20.0 / 3, 1e-9);
            EXPECT_NEAR(shapeValue(id, "CentroidY").toDouble(), 200 + 10.0 / 3, 1e-9);
        } else {
            // With fewer vertices the test asks only that an area was written, not which.
            EXPECT_FALSE(shapeValue(id, "Area").isNull());
        }
    }
    // Dropping a geometry asks and reports nothing.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapEditing, AFindSpotPointIsKeptLikeTheOtherPointsWithItsExtentAtTheVertex)
{
    Module1::setIsFndStMode(true);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    for (int vertices : {0, 1}) {
        SCOPED_TRACE(vertices);
        execRaw(u("DELETE FROM tbShapes"));
        choose(w, 6, 40, 0);
        w->cmdShapeAnlegen->click();
        const qint32 id = w->editShapeID;
        ASSERT_NE(id, 0);
        EXPECT_EQ(shapeValue(id, "ShapeFndStID").toInt(), 40);
        // For a find-spot kind both id columns hold the find spot.
        EXPECT_EQ(shapeValue(id, "ShapeBezID").toInt(), 40);
        addVertices(id, vertices);
        w->cmdShapeAnlegen->click();
        // The loop value is also the expected number of rows: without a vertex the row is removed,
        // with one it stays.
        EXPECT_EQ(shapeRows(), vertices);
        if (vertices == 1) {
            // A single vertex has no size, so smallest, largest and centre fall together on it.
            for (const char *c : {"MinX", "MaxX", "CentroidX"})
                EXPECT_DOUBLE_EQ(shapeValue(id, c).toDouble(), 100) << c;
            for (const char *c : {"MinY", "MaxY", "CentroidY"})
                EXPECT_DOUBLE_EQ(shapeValue(id, c).toDouble(), 200) << c;
        }
    }
}

TEST_P(MapEditing, CancelRemovesANewRowSilentlyAndKeepsAReusedPoint)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    choose(w, 5, 3, 17);
    w->cmdShapeAnlegen->click();
    const qint32 polygon = w->editShapeID;
    // Vertices are added before the cancel to show that they are deleted with their row.
    addVertices(polygon, 2);
    w->cmdCancelShape->click();
    EXPECT_EQ(shapeRows(), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
    EXPECT_FALSE(w->cmdCancelShape->isEnabled());
    EXPECT_TRUE(w->cbObjekte->isEnabled());
    EXPECT_EQ(w->editShapeID, 0);

    // A point: the second start reuses the first one's row; cancelling it
    // keeps the row as it stands.
    choose(w, 8, 3, 18);
    w->cmdShapeAnlegen->click();
    const qint32 point = w->editShapeID;
    addVertices(point, 1);
    w->cmdShapeAnlegen->click();
    ASSERT_EQ(shapeRows(), 1);
    // Kind 8 and feature 18 are still chosen and already have a point, so this start takes up its
    // row again and adds no second one.
    w->cmdShapeAnlegen->click();
    EXPECT_EQ(w->editShapeID, point);
    // This flag decides what cancelling does: a row made by this start is deleted, while one that
    // was there before is left with its vertex.
    EXPECT_FALSE(w->edit.editShapeIsNew);
    w->cmdCancelShape->click();
    EXPECT_EQ(shapeRows(), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapEditing, StartingWithoutAChosenRecordMakesNoRowButDraws)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    pick(w->cbObjektAuswahl, 5);
    // The button is enabled only with a record; pressed anyway from code.
    w->cmdShapeAnlegen_Click();
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
    // Without a record there is no row to write to, so the id stays 0. The second press then
    // leaves the drawing state without touching the database.
    EXPECT_EQ(w->editShapeID, 0);
    EXPECT_EQ(shapeRows(), 0);
    w->cmdShapeAnlegen_Click();
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
    EXPECT_EQ(shapeRows(), 0);
}

TEST_P(MapEditing, TheGeometryBeingDrawnIsPaintedInRedAndKeptAsDrawnShape)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addShape(60, 5, 3, {{10, 90}, {60, 90}, {60, 40}});
    // The canvas is emptied first, so that a red pixel can only come from the call below.
    w->PictureSrc->cls();
    w->drawShapeByID(60, 1, true);
    ASSERT_TRUE(w->edit.drawnShape);
    // Map y 90 is canvas y 10 in this view, and the tested pixel lies halfway along that edge.
    EXPECT_EQ(w->edit.drawnShape->ShapeID(), 60);
    // The outline from (10, 10) to (60, 10) on the canvas, in red.
    EXPECT_EQ(canvasAt(w, 35, 10), QColor(255, 0, 0));
    // Without vertices nothing is cleared or drawn, and drawnShape stays.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (61, 3, 18, 1, 8, 0)"));
    w->drawShapeByID(61, 1, true);
    EXPECT_EQ(w->edit.drawnShape->ShapeID(), 60);
    // The red of geometry 60 is still there, which shows that the canvas was not cleared for a
    // geometry without vertices.
    EXPECT_EQ(canvasAt(w, 35, 10), QColor(255, 0, 0));
}

// ------------------------------------------------------------ pointer

TEST_P(MapEditing, CtrlAndTheRightButtonCopyThePositionOfPanelOne)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The copy is taken from this text and not from the pointer, which is at (40, 40). Decimal
    // commas become points so that the comma can separate x and y, the form that
    // parseGoToCoordinate reads.
    Navigation::setStatusText(1, u("Position  X: 3512,5 Y: 5800,25"));
    QTest::mouseClick(w->PictureSrc, Qt::RightButton, Qt::ControlModifier, QPoint(40, 40));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("3512.5,5800.25"));
    // A move writes the pointer's position into panel 1.
    unitView(w);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), w->PictureSrc->mapToGlobal(QPointF(30, 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the canvas, so it is handled before the next line and keeps its exact
    // position. Canvas (30, 40) is map (30, 60).
    QCoreApplication::sendEvent(w->PictureSrc, &move);
    EXPECT_EQ(Navigation::statusText(1), mHelpPic::calcCoordinateAndShow(30, 40, w->view.worldArray));
    EXPECT_DOUBLE_EQ(w->mouseMapX, 30);
    EXPECT_DOUBLE_EQ(w->mouseMapY, 60);
}

TEST_P(MapEditing, MeasuringAddsAPointAtEveryReleaseAndShowsTheLengthInGermanForm)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    // F6 switches measuring on and off. The state is 0 when off, 1 while the first point is
    // awaited and 2 once one has been set.
    QTest::keyClick(w->PictureSrc, Qt::Key_F6);
    EXPECT_EQ(Navigation::statusText(2), u("Messmodus eingeschaltet"));
    EXPECT_EQ(w->edit.measureState, 1);
    release(w, QPoint(0, 100));
    EXPECT_EQ(Navigation::statusText(2), u("Erster Messpunkt gesetzt."));
    EXPECT_EQ(w->edit.measureState, 2);
    // From (0, 100) to (3, 96) the distance is 5 by the 3-4-5 triangle. The next point lies 4
    // further on, which makes 9 in all.
    release(w, QPoint(3, 96), Qt::RightButton); // either button
    EXPECT_EQ(Navigation::statusText(2), u("Messpunkt hinzugefügt. Neue Länge: 5"));
    release(w, QPoint(3, 92));
    EXPECT_EQ(Navigation::statusText(2), u("Messpunkt hinzugefügt. Neue Länge: 9"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("9"));
    // Backspace takes points back; the state stays.
    QTest::keyClick(w->PictureSrc, Qt::Key_Backspace);
    // Removing the last point takes off its distance of 4 and leaves 5. Removing the next leaves a
    // single point and so length 0.
    EXPECT_EQ(Navigation::statusText(2), u("Letzter Messpunkt gelöscht. Neue Länge: 5"));
    QTest::keyClick(w->PictureSrc, Qt::Key_Backspace);
    EXPECT_EQ(Navigation::statusText(2), u("Letzter Messpunkt gelöscht. Neue Länge: 0"));
    EXPECT_EQ(w->edit.measureState, 2);
    // Measured from the one point left, (0, 100). One pixel each way gives the root of 2, shown
    // with three decimals and a decimal comma.
    release(w, QPoint(1, 99));
    EXPECT_EQ(Navigation::statusText(2), u("Messpunkt hinzugefügt. Neue Länge: 1,414"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("1,414"));
    // Two points are left, so the third Backspace meets an empty list and must simply report
    // length 0 again.
    QTest::keyClick(w->PictureSrc, Qt::Key_Backspace);
    QTest::keyClick(w->PictureSrc, Qt::Key_Backspace);
    QTest::keyClick(w->PictureSrc, Qt::Key_Backspace);
    EXPECT_EQ(Navigation::statusText(2), u("Letzter Messpunkt gelöscht. Neue Länge: 0"));
    // F6 again ends measuring and forgets the points.
    QTest::keyClick(w->PictureSrc, Qt::Key_F6);
    EXPECT_EQ(Navigation::statusText(2), u("Messmodus ausgeschaltet"));
    EXPECT_EQ(w->edit.measureState, 0);
    EXPECT_EQ(w->edit.measureDist.pointCount(), 0);
    // Emptied so that any message written by the release below would be seen.
    Navigation::setStatusText(2, QString());
    release(w, QPoint(5, 5));
    EXPECT_EQ(Navigation::statusText(2), QString());
    // The measuring pans the map with a left drag; nothing moved here.
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(0, 0));
}

// The feature data dialog as the map reaches it: a window that takes a
// length.
class LengthProbe : public QDialog
{
    Q_OBJECT
public:
    LengthProbe() { setObjectName(QStringLiteral("frmBfnAngabe")); }
    // Q_INVOKABLE makes the method callable by name through Qt's meta-object system, without the
    // caller knowing this class. The name and the double argument are therefore part of the
    // contract.
    Q_INVOKABLE void takeMapLength(double length) { lengths.append(length); }
    QList<double> lengths;
};

TEST_P(MapEditing, EnterHandsTheMeasuredLengthToTheWaitingFeatureDataDialog)
{
    // The pointer turns null if something else deletes the dialog. The function registered below
    // captures it and would otherwise return a dangling address; the final delete does nothing on
    // null.
    QPointer<LengthProbe> dialog = new LengthProbe;
    Navigation::registerWindow(u("frmBfnAngabe"), [dialog](qint16) { return dialog.data(); });
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    QTest::keyClick(w->PictureSrc, Qt::Key_F6);
    release(w, QPoint(0, 100));
    release(w, QPoint(3, 96));
    // Nobody waits: Enter does not end measuring.
    QTest::keyClick(w->PictureSrc, Qt::Key_Return);
    // Measuring goes on with its points kept, as there is no one to take the length.
    EXPECT_EQ(w->edit.measureState, 2);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->lengths.isEmpty());
    // The dialog that asked is open, hidden while the map is used.
    dialogs().setDialogHandler(u("frmBfnAngabe"), [](QDialog *d) { d->hide(); });
    ASSERT_TRUE(Navigation::LoadNewDoc(6));
    dialogs().setDialogHandler(u("frmBfnAngabe"), {});
    // Says that a length is awaited. Enter then hands over the measured 5, puts the property back
    // to 0 and ends measuring.
    w->setProperty("gettingCoordinate", 3);
    QTest::keyClick(w->PictureSrc, Qt::Key_Return);
    EXPECT_EQ(dialog->lengths, QList<double>{5});
    EXPECT_EQ(w->property("gettingCoordinate").toInt(), 0);
    EXPECT_EQ(w->edit.measureState, 0);
    EXPECT_EQ(w->edit.measureDist.pointCount(), 0);
    delete dialog;
}

TEST_P(MapEditing, EscEndsMeasuringAndTheMarkedOutlineButNotTheDrawing)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    choose(w, 5, 3, 17);
    // A marked outline is set up by hand, its id together with the caption that goes with it. The
    // click then begins an inner contour, so a drawing, a mark and later a measurement are active
    // at once.
    w->edit.parentShapeID = 900;
    w->cmdShapeAnlegen->setText(u("BK anlegen"));
    w->cmdShapeAnlegen->click();
    const qint32 drawing = w->editShapeID;
    ASSERT_NE(drawing, 0);
    QTest::keyClick(w->PictureSrc, Qt::Key_F6);
    release(w, QPoint(0, 100));
    w->edit.clipShapeID = 4;
    // A waiting coordinate request, which Esc has to leave alone.
    w->setProperty("gettingCoordinate", 1);
    QTest::keyClick(w->PictureSrc, Qt::Key_Escape);
    EXPECT_EQ(Navigation::statusText(2), u("ESCAPE"));
    EXPECT_EQ(w->edit.measureState, 0);
    EXPECT_EQ(w->edit.measureDist.pointCount(), 0);
    // The marks are dropped, but the row being drawn and its caption Fertig stay; only the cancel
    // button gives up a drawing.
    EXPECT_EQ(w->edit.parentShapeID, 0);
    EXPECT_EQ(w->edit.clipShapeID, 0);
    EXPECT_EQ(w->editShapeID, drawing);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
    EXPECT_EQ(w->property("gettingCoordinate").toInt(), 1);
    // Ends the drawing, because the caption goes back on Esc only while nothing is being drawn.
    w->cmdCancelShape->click();
    // A marked outline's caption goes back.
    w->edit.parentShapeID = 900;
    w->cmdShapeAnlegen->setText(u("BK anlegen"));
    QTest::keyClick(w->PictureSrc, Qt::Key_Escape);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
}

TEST_P(MapEditing, ACtrlDragZoomsToItsBandAndASmallBandIsIgnored)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    // Drags with Ctrl held and checks the band on the way: it is active from the press to the
    // release, it is normalised so that its corners are in order whichever way the pointer goes,
    // and it is gone afterwards.
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(w->PictureSrc, Qt::LeftButton, Qt::ControlModifier, from);
        EXPECT_TRUE(w->edit.zoomRectActive);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->PictureSrc->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(w->PictureSrc, &move);
        EXPECT_EQ(w->PictureSrc->dragRect(),
                  QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                        QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
        QTest::mouseRelease(w->PictureSrc, Qt::LeftButton, Qt::ControlModifier, to);
        EXPECT_FALSE(w->edit.zoomRectActive);
        EXPECT_TRUE(w->PictureSrc->dragRect().isNull());
    };
    // The band is 70 high but just 8 wide, and being too small in one direction is enough for the
    // scale to stay at 1.
    drag(QPoint(20, 20), QPoint(28, 90));
    EXPECT_DOUBLE_EQ(w->view.A(), 1);
    // A band of 100 by 60, drawn from the lower right to the upper left, zooms as well.
    drag(QPoint(120, 80), QPoint(20, 20));
    EXPECT_NE(w->view.A(), 1);
}

TEST_P(MapEditing, DraggingAVertexWritesItWithItsHeightOnlyWhereTheUserMayEdit)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (50, 3, 17, 1, 5, 0)"));
    addVertices(50, 3);
    auto shape = std::make_shared<clsPolygon>();
    shape->Create(PointList{{0, 0}, {10, 0}, {10, 10}}, 50, 5, -1, 0, 3, 17);
    auto marker = std::make_shared<clsPolygon>();
    // A marker stands for one vertex: it has the ShapeID of its geometry, and its last argument,
    // the BezID, is the number of the vertex.
    marker->Create(PointList{{10, 0}}, 50, 101, -1, 0, 3, 2);
    // Sets up the state a drag leaves just before the button is released, for one vertex or the
    // whole geometry, and then releases. The 99 in SSLShapes shows whether the map was redrawn: a
    // redraw empties the list, so a 99 left there means none took place.
    auto dragTo = [&](const QPoint &at, qint32 vertex, bool wholeShape = false) {
        w->edit.aktShape = shape;
        w->edit.aktKoordMarker = marker;
        marker->setBezID(vertex);
        w->edit.koordMovePending = !wholeShape;
        w->edit.shapeMovePending = wholeShape;
        w->SSLShapes = {99};
        release(w, at);
        EXPECT_FALSE(w->edit.koordMovePending);
    };
    // The three values are joined into one text, so that one comparison covers the position and
    // the height.
    auto vertex2 = [&] {
        return value(u("SELECT ShapeKoordX || ';' || ShapeKoordY || ';' || ShapeKoordZ FROM "
                       "tbShapeKoordinaten WHERE ShapeID = 50 AND ShapeKoordNumber = 2"))
            .toString();
    };
    const QString before = vertex2();
    // A Shift drag on a marker previews only a geometry the user may change.
    w->edit.aktShape = shape;
    w->edit.aktKoordMarker = marker;
    rights(1, {0});
    w->PictureSrc_MouseMove(1, 1, 31, 41);
    // The remembered pointer position does not follow a refused drag; with right 1 the same move
    // sets it to (31, 41).
    EXPECT_NE(w->edit.lastMouseX, 31);
    rights(1, {1});
    w->PictureSrc_MouseMove(1, 1, 31, 41);
    EXPECT_EQ(w->edit.lastMouseX, 31);
    EXPECT_EQ(w->edit.lastMouseY, 41);
    // Refused: no write, no redraw.
    rights(1, {0});
    dragTo(QPoint(30, 40), 2);
    EXPECT_EQ(vertex2(), before);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{99});
    // Allowed: the release position, the stored height kept, the map redrawn.
    rights(1, {1});
    // Canvas (30, 40) is map (30, 60). The pointer gives no height, so the stored 2.5 has to be
    // kept by the update.
    dragTo(QPoint(30, 40), 2);
    EXPECT_DOUBLE_EQ(value(u("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                             "ShapeKoordNumber = 2")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(value(u("SELECT ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                             "ShapeKoordNumber = 2")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(value(u("SELECT ShapeKoordZ FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                             "ShapeKoordNumber = 2")).toDouble(), 2.5);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    // A vertex that is not stored: the update changes no row, nothing is redrawn.
    dragTo(QPoint(35, 45), 9);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{99});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 50")), 3);
    // An Alt drag moves the whole geometry with its dragged vertex.
    const double x1 = value(u("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                              "ShapeKoordNumber = 1")).toDouble();
    dragTo(QPoint(50, 50), 2, true);
    EXPECT_FALSE(w->edit.shapeMovePending);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    EXPECT_DOUBLE_EQ(value(u("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                             "ShapeKoordNumber = 2")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(value(u("SELECT ShapeKoordX FROM tbShapeKoordinaten WHERE ShapeID = 50 AND "
                             "ShapeKoordNumber = 1")).toDouble(), x1 + 20);
}

// ------------------------------------------------------------ go to

TEST(MapGoTo, TheTypedCoordinateIsTwoNumbersWithDecimalPoints)
{
    struct Case
    {
        const char *typed;
        bool ok;
        double x, y;
    };
    const Case cases[] = {
        {"12.5,7.25", true, 12.5, 7.25}, {"12,7", true, 12, 7},
        {" 12.5 , 7.25 ", true, 12.5, 7.25}, {"0.00,0.00", true, 0, 0},
        {"-3512000.5,5800000.125", true, -3512000.5, 5800000.125},
        {"12;7", false, 0, 0}, {"12", false, 0, 0}, {"1,2,3", false, 0, 0},
        {"1.2.3,4", false, 0, 0}, {"nan,1", false, 0, 0}, {"1,inf", false, 0, 0},
        {"12,", false, 0, 0}, {"12,5 m", false, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        const std::optional<QPointF> p =
            frmKartierungLayer::parseGoToCoordinate(QString::fromUtf8(k.typed));
        ASSERT_EQ(p.has_value(), k.ok);
        if (p) {
            EXPECT_DOUBLE_EQ(p->x(), k.x);
            EXPECT_DOUBLE_EQ(p->y(), k.y);
        }
    }
}

TEST_P(MapEditing, ADoubleClickOnAnEmptySpotGoesToTheTypedCoordinate)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // A copy, so that the view can be compared after the wrong input and again after the cancelled
    // one.
    const mHelpPic::WorldArray before = w->view.worldArray;
    script({u("input: 12;7"), u("msgbox: OK")});
    QTest::mouseDClick(w->PictureSrc, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject shown = dialogs().transcript().last();
    EXPECT_EQ(shown.value(u("text")).toString(), u("Falsche Eingabe"));
    EXPECT_EQ(shown.value(u("title")).toString(), programTitle());
    EXPECT_EQ(w->view.worldArray, before);
    // The message is the last entry in the transcript, so the question for the coordinate is the
    // one before it.
    const QJsonObject asked = dialogs().transcript().at(dialogs().transcript().size() - 2);
    EXPECT_EQ(asked.value(u("title")).toString(), u("Gehe zu Koordinate"));

    script({u("input: <cancel>")});
    w->PictureSrc_DblClick();
    // Cancelling is no wrong input: the view stays, and since no message was scripted, one would
    // count as unexpected at the end.
    EXPECT_EQ(w->view.worldArray, before);

    script({u("input: 3512.5,5800.25")});
    w->PictureSrc_DblClick();
    const QSize v = w->viewSize();
    // The view is turned back into a map position at its middle, which has to be the typed
    // coordinate.
    const QPointF centre = w->view.toMap(v.width() / 2.0, v.height() / 2.0);
    EXPECT_NEAR(centre.x(), 3512.5, 1e-6);
    EXPECT_NEAR(centre.y(), 5800.25, 1e-6);
    // The pointer at the canvas centre: panel 1 shows that position, to a
    // pixel.
    const QPointF mid(v.width() / 2.0, v.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, mid, w->PictureSrc->mapToGlobal(mid), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->PictureSrc, &move);
    const QString panel = Navigation::statusText(1);
    ASSERT_TRUE(panel.startsWith(u("Position  X: "))) << panel.toStdString();
    // The 13 characters skipped are the label "Position  X: " with its two blanks. What is left
    // splits into x and y, both in German number form.
    const QStringList parts = panel.mid(13).split(u(" Y: "));
    ASSERT_EQ(parts.size(), 2);
    // An error of one pixel in map units is allowed here, unlike for the centre computed above,
    // because the pointer stands on a pixel.
    EXPECT_NEAR(GermanFormat::toDouble(parts[0]), 3512.5, w->view.pixelSize);
    EXPECT_NEAR(GermanFormat::toDouble(parts[1]), 5800.25, w->view.pixelSize);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// In the drawing mode a feature inside the excavation outline is reached
// while the outline is current: of the geometries under the pointer the one
// of the kind chosen for drawing wins, then the smallest; a layer unticked
// in the layer list is never hit.
TEST_P(MapEditing, AFeatureInsideTheCurrentExcavationOutlineCanBeChosen)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addBox(80, 2, 3, 3, 1, 0, u("Westhang"), 0, 0, 90, 90);
    // The feature lies inside the outline, so a click on it hits both geometries while a click
    // beside it hits the outline alone.
    addBox(81, 5, 3, 17, 1, 0, u("17"), 20, 20, 40, 40);
    w->TSKartierungsmodus_Click(1); // the drawing mode
    ASSERT_EQ(w->mapMode, 2);
    // The timer is stopped and the redraw called directly, so that no redraw comes between the
    // clicks.
    w->LayerTimer->stop();
    w->layerRedraw(true);
    // In map terms these are (70, 80), in the outline but off the feature, and (30, 30), on the
    // feature.
    const QPoint beside(70, 20), onFeature(30, 70);
    // The pointer comes back from the combos to there, and the left button is
    // clicked.
    auto clickAt = [w](const QPoint &at) {
        // Two moves, the first one pixel off, so that the pointer arrives at the spot by moving as
        // a hand would bring it there.
        for (const QPoint &p : {at + QPoint(1, 1), at}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), w->PictureSrc->mapToGlobal(QPointF(p)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w->PictureSrc, &move);
        }
        release(w, at);
    };
    auto current = [w]() { return w->edit.aktShape ? w->edit.aktShape->ShapeID() : 0; };
    // Gives the geometry that the shown vertex markers belong to, or 0 without markers. The
    // markers are counted from 1, and each has the id of its geometry.
    auto marked = [w]() {
        return w->edit.koordMarkers && w->edit.koordMarkers->Count() > 0
                   ? w->edit.koordMarkers->Item(1)->ShapeID()
                   : 0;
    };

    // The outline made current beside the feature: its markers, its kind.
    clickAt(beside);
    ASSERT_EQ(current(), 80);
    EXPECT_EQ(marked(), 80);
    EXPECT_EQ(chosenData(w->cbObjektAuswahl), 2);

    // Features chosen and "Massnahme" unticked: the feature, ready for an
    // inner contour.
    pick(w->cbObjektAuswahl, 5);
    w->chkLayerShape[3]->click();
    clickAt(onFeature);
    EXPECT_EQ(current(), 81);
    EXPECT_EQ(marked(), 81);
    EXPECT_EQ(chosenData(w->cbObjektAuswahl), 5);
    // Choosing a feature outline also marks it as the parent of the next contour, and the caption
    // of the create button says so.
    EXPECT_EQ(w->edit.parentShapeID, 81);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("BK anlegen"));

    // The outline's kind chosen: the outline, although the feature is smaller.
    pick(w->cbObjektAuswahl, 2);
    clickAt(onFeature);
    EXPECT_EQ(current(), 80);
    EXPECT_EQ(chosenData(w->cbObjektAuswahl), 2);

    // The feature layer unticked: the outline, although features are chosen;
    // the outline's layer unticked: nothing beside the feature.
    checkKinds(w, {2});
    // The redraw makes the changed layer list take effect before the next click.
    w->layerRedraw(true);
    pick(w->cbObjektAuswahl, 5);
    clickAt(onFeature);
    EXPECT_EQ(current(), 80);
    checkKinds(w, {5});
    w->layerRedraw(true);
    clickAt(beside);
    // Nothing is hit here, so the outline that was current is given up and does not stay as a
    // leftover choice.
    EXPECT_EQ(current(), 0);
    clickAt(onFeature);
    EXPECT_EQ(current(), 81);
}

TEST_P(MapEditing, AGeometryIsBoundToTheFindSpotOfTheCurrentExcavation)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    addShape(70, 5, 3, {{1, 1}});
    w->geheZu(FieldValue(3), false);
    // The result is the number of geometries written: 1 here, and 0 below for the excavation
    // without a find spot. The geometry's 3 is replaced by 40, the find spot of excavation 3.
    EXPECT_EQ(w->NewFndStIDForShape(70), 1);
    EXPECT_EQ(shapeValue(70, "ShapeFndStID").toInt(), 40);
    // An excavation without a find spot writes nothing.
    execRaw(u("UPDATE tbShapes SET ShapeFndStID = 3 WHERE ShapeID = 70"));
    w->asgRs.requery();
    w->geheZu(FieldValue(4), false);
    EXPECT_EQ(w->NewFndStIDForShape(70), 0);
    EXPECT_EQ(shapeValue(70, "ShapeFndStID").toInt(), 3);
    EXPECT_FALSE(w->leseDaten());
}

// Covers the TEST_P cases above. MapGoTo is a plain TEST of a static function, needs neither
// window nor database and runs once.
SEDIMO_DB_BACKENDS(MapEditing);

#include "tst_MapEditing.moc"
