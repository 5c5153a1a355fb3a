#include "tst_MapWindow.h"

#include "core/Navigation_values.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"

#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

namespace {

// Excavation 3 (find spot 40) with feature outlines in a unit view: one map
// unit a pixel, north up, map (0, 0) at pixel (0, 100). The selection
// rectangle from pixel (0, 0) to (50, 50) is map x 0..50, y 50..100.
class MapSelection : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (40, 'FS 40')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, FndStID) VALUES (3, 'K3', "
                  "'Westhang', 40)"));
        rights(1, {0, 1, 2, 5, 6, 11, 21});
        Navigation::setAktAsgID(3);
        // Inside; partly outside; touching the rectangle's edge; an
        // excavation outline (reached through its owner); an inner contour
        // of 101.
        addBox(101, 5, 3, 17, 1, 0, 10, 60, 20, 70);
        addBox(102, 5, 3, 18, 1, 0, 45, 60, 60, 70);
        addBox(103, 5, 3, 19, 1, 0, 40, 50, 50, 60);
        addBox(104, 2, 40, 3, 1, 0, 5, 80, 15, 95);
        addBox(105, 5, 3, 17, 5, 101, 12, 62, 18, 68);
    }

    frmKartierungLayer *openUnitMap(double pixelSize = 1)
    {
        frmKartierungLayer *w = openMap();
        if (!w)
            return nullptr;
        // pixelSize map units a pixel, the map's north-west corner (0, 100)
        // at pixel (0, 0).
        w->view.worldArray = {pixelSize, 0, 0, -pixelSize, 0, 100};
        w->view.pixelSize = pixelSize;
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        w->PictureSrc->setPicture(picture);
        w->mShapes = std::make_shared<clsShapes>();
        const QSignalBlocker block(w->LVDetail);
        for (int i = 0; i <= w->layerKindLast && i < w->LVDetail->count(); ++i)
            w->LVDetail->item(i)->setCheckState(Qt::Checked);
        return w;
    }

    void addBox(int id, int art, int fndSt, int bez, int typ, int parent, double x0, double y0,
                double x1, double y1)
    {
        MapWindowTest::addBox(id, art, fndSt, bez, typ, parent, QStringLiteral("G%1").arg(id), x0,
                              y0, x1, y1);
    }
    static QSet<qint32> selected(const frmKartierungLayer *w)
    {
        return QSet<qint32>(w->SSLShapes.begin(), w->SSLShapes.end());
    }
    static std::shared_ptr<IShape> member(const frmKartierungLayer *w, qint32 id)
    {
        qint32 position = -1;
        return w->selectedShapes ? w->selectedShapes->getShapeByShapeID(id, position) : nullptr;
    }
};

} // namespace

TEST_P(MapSelection, ARectangleTogglesTheBoxesWhollyInsideItEdgesIncluded)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    const int rows = count(u("SELECT COUNT(*) FROM tbShapes"));
    // A user who may change nothing selects all the same.
    rights(1, {0});
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104}));
    ASSERT_TRUE(w->selectedShapes);
    EXPECT_EQ(w->selectedShapes->Count(), 3);
    // Zoomed out a feature outline is its symbol at the centroid, in red.
    auto feature = member(w, 101);
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->ShapeType(), 2);
    EXPECT_EQ(feature->ShapePosX(), 15);
    EXPECT_EQ(feature->ShapePosY(), 35);
    EXPECT_EQ(member(w, 104)->ShapeType(), 1);
    // The selection is drawn in red over the repainted map: the left edge
    // of 104 (pixels 5..15 x 5..20).
    EXPECT_EQ(canvasAt(w, 5, 12), QColor(255, 0, 0));
    EXPECT_EQ(canvasAt(w, 60, 12), QColor(250, 250, 245));
    // The same rectangle again, with its corners given the other way round,
    // takes all of them out; one over 101 alone adds only that.
    w->AddShapesInRectToSelection(50, 50, 0, 0, 1);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    EXPECT_EQ(w->selectedShapes->Count(), 0);
    w->AddShapesInRectToSelection(5, 25, 25, 45, 1);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{101});
    // Selecting writes nothing.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), rows);
}

TEST_P(MapSelection, ZoomedInFeatureOutlinesArePolygonsAndContoursNeedTheirLayer)
{
    // Half a unit a pixel: the pixel rectangle (0, 0)-(100, 100) is the
    // same map rectangle as before.
    frmKartierungLayer *w = openUnitMap(0.5);
    ASSERT_NE(w, nullptr);
    w->layerState.innerContourEntry[1] = 0;
    w->AddShapesInRectToSelection(0, 0, 100, 100, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104}));
    ASSERT_TRUE(member(w, 101));
    EXPECT_EQ(member(w, 101)->ShapeType(), 1);
    w->clearSelection();
    w->layerState.innerContourEntry[1] = 1;
    w->AddShapesInRectToSelection(0, 0, 100, 100, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104, 105}));
    ASSERT_TRUE(member(w, 105));
    EXPECT_EQ(member(w, 105)->ShapeType(), 5);
    EXPECT_EQ(member(w, 105)->ParentID(), 101);
}

TEST_P(MapSelection, TheGeometryBeingDrawnJoinsOnlyAsAPoint)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    addBox(106, 8, 3, 17, 1, 0, 30, 80, 30, 80);
    w->editShapeID = 101;
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{103, 104, 106}));
    w->clearSelection();
    w->editShapeID = 106;
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104, 106}));
}

TEST_P(MapSelection, ARememberedMainContourAdmitsOnlyGeometriesWithAVertexInIt)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    // Not drawn: nothing joins, but selected ones in the rectangle leave.
    w->AddShapesInRectToSelection(5, 25, 25, 45, 1);
    ASSERT_EQ(w->SSLShapes, QList<qint32>{101});
    w->edit.clipShapeID = 900;
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    // Drawn over the pixels of 104 (map 5..15 x 80..95): only 104 joins.
    auto clip = std::make_shared<clsPolygon>();
    clip->Create(PointList{{0, 0}, {20, 0}, {20, 25}, {0, 25}}, 900, 5);
    w->mShapes->Add(clip);
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{104});
}

TEST_P(MapSelection, KindsEpsgAndShownGroupsNarrowTheRectangle)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    // Only the excavation outlines' kind ticked.
    {
        const QSignalBlocker block(w->LVDetail);
        for (int i = 0; i <= w->layerKindLast; ++i) {
            QListWidgetItem *item = w->LVDetail->item(i);
            item->setCheckState(item->data(Qt::UserRole).toInt() == 2 ? Qt::Checked
                                                                      : Qt::Unchecked);
        }
    }
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{104});
    // None ticked: an empty selection and nothing else.
    {
        const QSignalBlocker block(w->LVDetail);
        for (int i = 0; i <= w->layerKindLast; ++i)
            w->LVDetail->item(i)->setCheckState(Qt::Unchecked);
    }
    w->clearSelection();
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    ASSERT_TRUE(w->selectedShapes);
    EXPECT_EQ(w->selectedShapes->Count(), 0);
    {
        const QSignalBlocker block(w->LVDetail);
        for (int i = 0; i <= w->layerKindLast; ++i)
            w->LVDetail->item(i)->setCheckState(Qt::Checked);
    }
    // Hidden groups (DrawMe 0) stay out when only shown groups are asked.
    execRaw(u("UPDATE tbShapes SET DrawMe = 0 WHERE ShapeID = 103"));
    w->setCheckShowMe(true);
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 104}));
}

TEST_P(MapSelection, TheBackgroundsEpsgMustBeTheExcavations)
{
    writeServers({serverLine(u("UTM"), u("http://127.0.0.1:9/wms?"), u("Flur"), u("25832"))});
    execRaw(u("UPDATE tbAusgrab SET EPSG = 25832 WHERE AsgID = 3"));
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->cbMapLayer->currentText(), u("UTM"));
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104}));
    w->clearSelection();
    execRaw(u("UPDATE tbAusgrab SET EPSG = 31467 WHERE AsgID = 3"));
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
}

TEST_P(MapSelection, ABackgroundCodeThatIsNoWholeNumberSelectsInEverySystem)
{
    execRaw(u("UPDATE tbAusgrab SET EPSG = 31467 WHERE AsgID = 3"));
    const char *const codes[] = {"abc", "25832 OR 1=1", "258.32"};
    QStringList lines;
    for (const char *code : codes)
        lines << serverLine(u(code), u("http://127.0.0.1:9/wms?"), u("Flur"), u(code));
    writeServers(lines);
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    for (const char *code : codes) {
        SCOPED_TRACE(code);
        {
            const QSignalBlocker block(w->cbMapLayer);
            w->cbMapLayer->setCurrentText(u(code));
        }
        ASSERT_EQ(w->cbMapLayer->currentText(), u(code));
        w->clearSelection();
        const int before = mark();
        w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
        EXPECT_EQ(kindsSince(before), QStringList());
        EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104}));
    }
}

TEST_P(MapSelection, GroupFilterWithBackgroundKeepsTheGreyGeometriesSelectable)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    // No geometry carries group A: all are grey.
    w->setTxtTags(u("A"));
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    w->setTxtTags(u("A,HINTERGRUND"));
    w->AddShapesInRectToSelection(0, 0, 50, 50, 1);
    EXPECT_EQ(selected(w), (QSet<qint32>{101, 103, 104}));
}

TEST_P(MapSelection, F8TogglesTheDrawnObjectWhichStaysRed)
{
    frmKartierungLayer *w = openUnitMap();
    ASSERT_NE(w, nullptr);
    auto drawn = std::make_shared<clsPolygon>();
    drawn->Create(PointList{{10, 10}, {40, 10}, {40, 40}}, 101, 5, -1, 0, 3, 17, u("G101"), 1);
    w->mShapes->Add(drawn);
    w->addShapeToSelection(101);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{101});
    EXPECT_EQ(member(w, 101), drawn);
    EXPECT_EQ(drawn->ShapeCol(), 255);
    EXPECT_EQ(canvasAt(w, 25, 10), QColor(255, 0, 0));
    w->addShapeToSelection(101);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    EXPECT_EQ(drawn->ShapeCol(), 255);
    // An id neither selected nor drawn changes nothing.
    w->addShapeToSelection(555);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
}

SEDIMO_DB_BACKENDS(MapSelection);
