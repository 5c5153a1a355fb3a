#include "tst_MapWindow.h"

#include "core/Navigation_values.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "map/frmShapeList.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsShapes.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Named geometries of excavation 3 around a unit view: one map unit a
// pixel, map (0, 100) at the picture's top-left corner.
class MapShapeSearch : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
        Navigation::setAktAsgID(3);
        addNamed(1, "Grube 12", 1, 10, 50, 20, 60);
        addNamed(2, "Grube 3", 1, 30, 50, 40, 60);
        addNamed(3, "O'Brien", 1, 50, 50, 60, 60);
        addNamed(4, "Grubenhaus", 1, 5000, 5000, 5010, 5010);
        addNamed(5, "Grube 12", 5, 12, 52, 18, 58);
        // Touching the view's north edge (map 101), and just beyond it.
        addNamed(6, "Pfosten", 1, 70, 101, 80, 110);
        addNamed(7, "Mauer", 1, 70, 101.5, 80, 110);
    }
    void addNamed(int id, const char *name, int typ, double x0, double y0, double x1, double y1)
    {
        addBox(id, 5, 3, 17, typ, 0, QString::fromUtf8(name), x0, y0, x1, y1);
    }
    static void unitView(frmKartierungLayer *w)
    {
        w->view.worldArray = {1, 0, 0, -1, 0, 100};
        w->view.pixelSize = 1;
    }
    // The ids of the hits from the current one on.
    static QList<qint32> hits(frmKartierungLayer *w)
    {
        QList<qint32> ids;
        if (!w->rsShapeSearch.isOpen() || w->rsShapeSearch.isEOF())
            return ids;
        for (w->rsShapeSearch.moveFirst(); !w->rsShapeSearch.isEOF(); w->rsShapeSearch.moveNext())
            ids << qint32(w->rsShapeSearch.field(u("ShapeID")).toDouble());
        w->rsShapeSearch.moveFirst();
        return ids;
    }
    // Searches the unit view for the typed text; with nothing found the
    // message is answered.
    QList<qint32> search(frmKartierungLayer *w, const QString &typed, bool nothing = false)
    {
        unitView(w);
        script({u("input: ") + typed});
        if (nothing)
            script({u("msgbox: OK")});
        w->searchInShapes();
        w->LayerTimer->stop();
        return hits(w);
    }
    static QString lastText()
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(u("text")).toString();
    }
};

} // namespace

TEST_P(MapShapeSearch, TheTypedNameIsABoundPatternOverTheOuterGeometriesInView)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // "*" any text; ordered by name; inner contours and geometries out of
    // view never.
    EXPECT_EQ(search(w, u("Gr*")), (QList<qint32>{1, 2}));
    EXPECT_TRUE(w->foundShown);
    EXPECT_EQ(w->foundRs.recordCount(), 8);
    // Without "*" only the name itself, in any case of letters.
    EXPECT_TRUE(search(w, u("Grube"), true).isEmpty());
    EXPECT_EQ(lastText(), u("Nichts gefunden"));
    EXPECT_FALSE(w->foundShown);
    EXPECT_EQ(search(w, u("grube 3")), QList<qint32>{2});
    EXPECT_EQ(search(w, u("O'Brien")), QList<qint32>{3});
    EXPECT_EQ(search(w, u("O'B%")), QList<qint32>{3});
    // A box touching the view's edge is in view, one beyond it is not.
    EXPECT_EQ(search(w, u("Pfosten")), QList<qint32>{6});
    EXPECT_TRUE(search(w, u("Mauer"), true).isEmpty());
    EXPECT_EQ(lastText(), u("Nichts gefunden"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapShapeSearch, F3WalksTheHitsInNameOrderThenAsksAgain)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(search(w, u("Gr*")), (QList<qint32>{1, 2}));
    w->searchNextShape();
    EXPECT_DOUBLE_EQ(w->view.zoomMinX, 10);
    EXPECT_DOUBLE_EQ(w->view.zoomMaxY, 60);
    w->searchNextShape();
    EXPECT_DOUBLE_EQ(w->view.zoomMinX, 30);
    EXPECT_DOUBLE_EQ(w->view.zoomMaxX, 40);
    EXPECT_TRUE(w->rsShapeSearch.isEOF());
    // Used up: the prompt again; cancelling it keeps the hits and the layer.
    script({u("input: <cancel>")});
    w->searchNextShape();
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Suche"));
    EXPECT_TRUE(w->foundShown);
    EXPECT_TRUE(w->rsShapeSearch.isOpen());
    // Going on at the end says so.
    script({u("msgbox: OK")});
    w->searchInShapesGoOn();
    EXPECT_EQ(lastText(), u("Keine weiteren Ergebnisse gefunden"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST(ShapeSearchPattern, OnlyTheStarBecomesTheLikeWildcard)
{
    EXPECT_EQ(frmKartierungLayer::shapeSearchPattern(QStringLiteral("Gr*be*")),
              QStringLiteral("Gr%be%"));
    EXPECT_EQ(frmKartierungLayer::shapeSearchPattern(QStringLiteral("O'B_%")),
              QStringLiteral("O'B_%"));
}

TEST_P(MapShapeSearch, TheGeometryListNumbersItsRowsAndAClickNamesTheGeometry)
{
    frmShapeList list;
    list.showlist({{u("17")}, {u("Grube 12")}});
    EXPECT_EQ(list.windowTitle(), u("Geometrien"));
    EXPECT_TRUE(list.isVisible());
    expectCaptionsFit(&list);
    ASSERT_EQ(list.LVAnzeige->topLevelItemCount(), 1);
    QTreeWidgetItem *row = list.LVAnzeige->topLevelItem(0);
    EXPECT_EQ(row->text(1), u("Grube 12"));
    EXPECT_EQ(row->text(2), u("Nummer 0"));
    QSignalSpy chosen(&list, &frmShapeList::shapeChosen);
    list.LVAnzeige_Click();
    EXPECT_EQ(chosen.count(), 0);
    list.LVAnzeige->setCurrentItem(row);
    list.LVAnzeige_Click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 17);
    // On the map the clicked geometry becomes the current one.
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    auto drawn = std::make_shared<clsPolygon>();
    drawn->Create(PointList{{10, 10}, {40, 10}, {40, 40}}, 17, 5, -1, 0, 3, 17, u("G17"), 1);
    w->mShapes = std::make_shared<clsShapes>();
    w->mShapes->Add(drawn);
    list.connectMap(w);
    list.LVAnzeige_Click();
    EXPECT_EQ(w->edit.aktShape, drawn);
}

SEDIMO_DB_BACKENDS(MapShapeSearch);
