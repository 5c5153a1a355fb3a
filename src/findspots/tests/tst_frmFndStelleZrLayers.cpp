// The city map's data layers in the window: which stored geometries are
// drawn for the layer boxes, the register filter and "nur aktuelle", their
// colours and transparency, the find spots' symbols and labels, and one find
// spot's coordinates drawn on demand. The map runs on its blank background
// (no server in the layer list), its upper-left corner at 1000, 2000 and one
// map unit a pixel: pixel (x, y) is map point (1000 + x, 2000 - y).
#include "CityRegisterTest.h"

#include "findspots/FndStZrLayers.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "map/MapCanvas.h"
#include "shapes/clsShapes.h"
#include "testsupport/StatementLog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

class CityLayers : public CityRegisterTest
{
protected:
    // A window area under 1000 pixels wide keeps the register at its
    // designed places: the map picture is 504 x 457 pixels.
    CityLayers() { m_mainSize = QSize(990, 700); }
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setDefaultColors();
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(1, 'Wallanlage', 0, 70)"));
        for (int id : {12, 13, 14})
            execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, SignatID, GemarkNr) "
                      "VALUES (%1, 'FS %1', 0, 1, '4567')")
                        .arg(id));
        // 12 and 13 in view, 14 far off.
        centre(12, 320, 100);
        centre(13, 30, 100);
        centre(14, 3000, 100);
        // Kinds 1 to 4, an inner contour, a kind 5 and a kind-1 area out of
        // view; geometry 3 is bound to no find spot and has no name.
        shape(1, 1, 3, u("13"), QRect(10, 10, 50, 50));
        shape(2, 2, 0, u("14"), QRect(100, 10, 50, 50));
        shape(3, 3, 2, u("0"), QRect(200, 10, 50, 50));
        shape(4, 4, 0, u("12"), QRect(300, 10, 50, 50));
        shape(5, 2, 5, u("14"), QRect(400, 10, 50, 50));
        shape(6, 5, 0, u("14"), QRect(10, 300, 50, 50));
        shape(7, 1, 0, u("13"), QRect(3000, 10, 50, 50));
        Module1::saveLastPos(1000, 2000, 1);
    }
    void centre(qint32 id, int px, int py)
    {
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordCount, FndStKoordX, "
                  "FndStKoordY, mGUID) VALUES (%1, 1069749512, 0, %2, %3, 'c%1')")
                    .arg(id)
                    .arg(1000 + px)
                    .arg(2000 - py));
    }
    // A square geometry over the pixel rectangle.
    void shape(int id, int art, int typ, const QString &owner, const QRect &r)
    {
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeBezeichnung, "
                  "ShapeTyp, ShapeArt, ShapeColor) VALUES (%1, %2, %3, %4, %5, %6, 0)")
                    .arg(id)
                    .arg(owner)
                    .arg(100 + id)
                    .arg(id == 3 ? u("NULL") : u("'Fläche'"))
                    .arg(typ)
                    .arg(art));
        const QPoint corners[4] = {r.topLeft(), QPoint(r.right() + 1, r.top()),
                                   r.bottomRight() + QPoint(1, 1),
                                   QPoint(r.left(), r.bottom() + 1)};
        for (int i = 0; i < 4; ++i)
            execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                      "ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, %4, 0)")
                        .arg(id)
                        .arg(i + 1)
                        .arg(1000 + corners[i].x())
                        .arg(2000 - corners[i].y()));
    }
    frmFndStelleZr *openMap()
    {
        double left = 0, top = 0, zoom = 0;
        Module1::getLastPos(left, top, zoom);
        frmFndStelleZr *w = open(12);
        if (!w)
            return nullptr;
        ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        EXPECT_FALSE(w->PictureSrc->picture().isNull());
        // The switch centres the map on FS 12's centre point; the upper-left
        // corner goes back to the last position.
        const QSize size = w->PictureSrc->picture().size();
        const double unit = w->map.view.pixelSize;
        w->centerMapOn(left + unit * size.width() / 2.0, top - unit * size.height() / 2.0);
        return w;
    }
    static std::vector<qint32> drawnIds(frmFndStelleZr *w)
    {
        std::vector<qint32> ids;
        if (w->map.shapes)
            for (const auto &s : *w->map.shapes)
                ids.push_back(s->ShapeID());
        return ids;
    }
    static void boxes(frmFndStelleZr *w, bool areas, bool points, bool labels, bool monuments)
    {
        const bool on[4] = {areas, points, labels, monuments};
        for (int i = 0; i < 4; ++i)
            w->chkLayerShape[i]->setChecked(on[i]);
    }
    static QColor px(frmFndStelleZr *w, int x, int y)
    {
        return w->PictureSrc->picture().pixelColor(x, y);
    }
    static int countColour(const QImage &image, const QRect &r, const QColor &c)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixelColor(x, y) == c;
        return n;
    }
    const QColor blank{250, 250, 245};
};

} // namespace

TEST_P(CityLayers, TheLayerBoxesAndTheFilterChooseTheGeometries)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(drawnIds(w), (std::vector<qint32>{2, 4, 3, 1}));
    const char *const captions[4] = {"Flächen", "Punkte", "Text", "BD"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->chkLayerShape[i]->text(), u(captions[i]));
    struct Case
    {
        const char *name;
        bool areas, monuments, filter, onlyCurrent;
        std::vector<qint32> ids;
    };
    const Case cases[] = {
        {"BD off", true, false, false, false, {2, 4, 3}},
        {"Flächen off", false, true, false, false, {2, 4, 1}},
        // 13 filtered out, 14 out of view, 3 bound to none.
        {"register filter", true, true, true, false, {4}},
        {"nur aktuelle", true, true, false, true, {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes(w, c.areas, true, false, c.monuments);
        w->chkFndStAnzeigeAlle->setChecked(c.onlyCurrent);
        w->btnFilter->setText(c.filter ? u("Filter AUS") : u("Filtern"));
        w->m_filterMapCondition = c.filter ? u("tbFundstellen.FndStID <> ?") : QString();
        w->m_filterValues = c.filter ? QVariantList{13} : QVariantList();
        w->RefreshMapKoord();
        EXPECT_EQ(drawnIds(w), c.ids);
    }
    // Both area boxes off: no geometry query, the last collection stays.
    boxes(w, false, true, false, false);
    {
        StatementLog log(conn());
        w->chkLayerShape[2]->click();
        EXPECT_FALSE(log.statements.join(u(";")).contains(u("tbShapeKoordinaten")))
            << log.statements.join(u("\n")).toStdString();
    }
    EXPECT_EQ(drawnIds(w), (std::vector<qint32>{4}));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    closeWindow(w);
}

TEST_P(CityLayers, ColoursAndOpacityOfTheAreas)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    boxes(w, true, false, false, true);
    w->SliderOpacity->setValue(255);
    EXPECT_EQ(px(w, 35, 35), QColor(117, 172, 99));
    EXPECT_EQ(px(w, 125, 35), QColor(197, 58, 43));
    EXPECT_EQ(px(w, 225, 35), QColor(241, 234, 140));
    // The shown find spot's geometry, whatever its kind.
    EXPECT_EQ(px(w, 325, 35), QColor(200, 60, 100));
    // The inner contour and kind 5 never.
    EXPECT_EQ(px(w, 425, 35), blank);
    EXPECT_EQ(px(w, 35, 325), blank);
    w->SliderOpacity->setValue(0);
    EXPECT_EQ(px(w, 35, 35), blank);
    EXPECT_EQ(drawnIds(w).size(), 4u);
    closeWindow(w);
}

TEST_P(CityLayers, ACommaLocaleKeepsTheWindowInTheStatementsAndTheFilter)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A window with fractions: 950.5 .. 1554.5.
    Module1::saveLastPos(1000.5, 2000, 1);
    frmFndStelleZr *w = openMap();
    QLocale::setDefault(before);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(drawnIds(w), (std::vector<qint32>{2, 4, 3, 1}));
    EXPECT_EQ(w->map.rsMap.recordCount(), 2);
    EXPECT_TRUE(w->map.rsMap.filter().contains(u("950.5"))) << w->map.rsMap.filter().toStdString();
    closeWindow(w);
}

TEST_P(CityLayers, TheVerticesReadAtOnceAreThoseReadOneByOne)
{
    const FndStZrLayers::Window win{950, 1493, 1554, 2050};
    const std::vector<FndStZrLayers::Geometry> all = FndStZrLayers::readGeometries(true, true, win);
    ASSERT_EQ(all.size(), 4u);
    for (const FndStZrLayers::Geometry &g : all) {
        SCOPED_TRACE(g.id);
        Recordset v = Navigation::executeSQL(
            u("SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten WHERE ShapeID = ? ORDER BY "
              "ShapeKoordNumber"),
            QVariantList{g.id});
        QVector<QPointF> one;
        for (; !v.isEOF(); v.moveNext())
            one.append(QPointF(v.field(u("ShapeKoordX")).toDouble(),
                               v.field(u("ShapeKoordY")).toDouble()));
        EXPECT_EQ(g.vertices, one);
    }
    EXPECT_EQ(all[2].id, 3);
    EXPECT_EQ(all[2].fndStID, 0);
    EXPECT_EQ(all[2].name, QString());
}

TEST(CityLayerMarks, OrderHeightsAndOffsets)
{
    using FndStZrLayers::Mark;
    using FndStZrLayers::Point;
    const std::vector<Point> points = {
        {12, QStringLiteral("FS 12"), 70, false, 40, 50},  // the current find spot
        {13, QStringLiteral("FS 13"), 70, true, 100, 50},  // a monument
        {14, QStringLiteral("FS 14"), 70, false, 200, 50},
    };
    FndStZrLayers::SymbolOptions o;
    o.labels = true;
    o.current = 12;
    o.colSymbol = 1;
    o.colSymbolCurrent = 2;
    for (int h : {1, 3}) {
        SCOPED_TRACE(h);
        o.sizeFactor = h;
        const std::vector<Mark> m = FndStZrLayers::symbolMarks(points, o);
        ASSERT_EQ(m.size(), 7u);
        // The halo: bigger, one pixel lower at any size.
        EXPECT_EQ(m[0].height, 21 * h);
        EXPECT_EQ(m[0].y, 51.0);
        EXPECT_EQ(m[0].colour, Module1::rgb(20, 100, 100));
        EXPECT_EQ(m[1].height, 15 * h);
        EXPECT_EQ(m[1].colour, Module1::rgb(255, 255, 255));
        EXPECT_EQ(m[2].text, QStringLiteral("FS 13"));
        EXPECT_EQ(m[2].x, 100.0 + 8 * h);
        EXPECT_EQ(m[2].y, 50.0 - 3 * h);
        EXPECT_EQ(m[2].height, 12 * h);
        EXPECT_EQ(m[2].back, Module1::rgb(196, 196, 248));
        EXPECT_EQ(m[3].colour, 1);
        // The current find spot last.
        EXPECT_EQ(m[5].colour, 2);
        EXPECT_EQ(m[5].x, 40.0);
        EXPECT_EQ(m[6].back, Module1::rgb(230, 180, 200));
    }
    o.sizeFactor = 1;
    o.labels = false;
    EXPECT_EQ(FndStZrLayers::symbolMarks(points, o).size(), 4u);
    o.onlyCurrent = true;
    EXPECT_EQ(FndStZrLayers::symbolMarks(points, o).size(), 1u);
    // Labels only accompany symbols.
    o.points = false;
    o.labels = true;
    EXPECT_TRUE(FndStZrLayers::symbolMarks(points, o).empty());
    // A current find spot on pixel column 0 is not drawn.
    o.points = true;
    std::vector<Point> onAxis = points;
    onAxis[0].x = 0;
    EXPECT_TRUE(FndStZrLayers::symbolMarks(onAxis, o).empty());
}

TEST_P(CityLayers, SymbolsLabelsAndTheHalo)
{
    execRaw(u("UPDATE tbFundstellen SET ObjZu1 = 1 WHERE FndStID = 13"));
    // A Null symbol and number are ordinary data.
    execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
              "(2, 'leer', 0, NULL)"));
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, SignatID, GemarkNr) VALUES "
              "(15, NULL, 0, 2, '4567')"));
    centre(15, 150, 200);
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    boxes(w, false, true, true, false);
    w->chkLayerShape[1]->click();
    w->chkLayerShape[1]->click();
    const QImage shown = w->PictureSrc->picture();
    const QRect monument(20, 70, 40, 40);
    const QColor halo(20, 100, 100), white(255, 255, 255);
    EXPECT_GT(countColour(shown, monument, halo), 0);
    EXPECT_GT(countColour(shown, monument, white), 0);
    EXPECT_EQ(countColour(shown, monument, QColor(0, 0, 255)), 0);
    // The halo glyph reaches one pixel lower than the white one.
    int haloBottom = 0, whiteBottom = 0;
    for (int y = monument.top(); y <= monument.bottom(); ++y)
        for (int x = monument.left(); x <= monument.right(); ++x) {
            if (shown.pixelColor(x, y) == halo)
                haloBottom = y;
            if (shown.pixelColor(x, y) == white)
                whiteBottom = y;
        }
    EXPECT_GT(haloBottom, whiteBottom);
    EXPECT_GT(countColour(shown, QRect(300, 70, 60, 40), QColor(230, 20, 20)), 0);
    EXPECT_GT(countColour(shown, QRect(300, 70, 80, 40), QColor(230, 180, 200)), 0);
    EXPECT_GT(countColour(shown, QRect(20, 70, 80, 40), QColor(196, 196, 248)), 0);
    // "Text" alone draws nothing.
    boxes(w, false, false, true, false);
    w->chkLayerShape[2]->click();
    w->chkLayerShape[2]->click();
    EXPECT_EQ(countColour(w->PictureSrc->picture(), QRect(0, 0, 504, 457), blank), 504 * 457);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    closeWindow(w);
}

TEST_P(CityLayers, OneFindSpotsCoordinatesPerKind)
{
    auto point = [this](int kind, int count, int px, int py) {
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordCount, "
                  "FndStKoordX, FndStKoordY, mGUID) VALUES (12, %1, %2, %3, %4, 'p%1_%2')")
                    .arg(kind)
                    .arg(count)
                    .arg(1000 + px)
                    .arg(2000 - py));
    };
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    boxes(w, false, false, false, false);
    w->chkLayerShape[0]->click();
    w->chkLayerShape[0]->click();
    const QImage clean = w->PictureSrc->picture();
    const auto reset = [&] { w->PictureSrc->setPicture(clean); };
    // No rows, an unknown kind: nothing; id 0 is the shown find spot's.
    for (const char *kind : {"Umriss", "Linie", "SW-Ecke", "Mittelpunktx"}) {
        qint32 id = 0;
        w->zeichneKoord(u(kind), false, id);
        EXPECT_EQ(id, 12);
        EXPECT_EQ(w->PictureSrc->picture(), clean) << kind;
    }
    // One outline point: the marker for the line, a one-point polygon.
    point(595459203, 1, 100, 100);
    w->zeichneKoord(u("Linie"), false, 0);
    EXPECT_NE(px(w, 100, 100), blank);
    EXPECT_EQ(px(w, 100, 112), blank);
    reset();
    point(595459203, 2, 200, 100);
    point(595459203, 3, 200, 200);
    point(595459203, 4, 0, 250);
    w->SliderOpacity->setValue(255);
    w->zeichneKoord(u("Umriss"), false, 0);
    EXPECT_EQ(px(w, 180, 120), QColor(200, 20, 20));
    EXPECT_EQ(px(w, 250, 250), blank);
    reset();
    // The open line, its last segment ending in column 0.
    w->zeichneKoord(u("Linie"), false, 0);
    EXPECT_EQ(px(w, 150, 100), QColor(255, 0, 0));
    EXPECT_EQ(px(w, 200, 150), QColor(255, 0, 0));
    EXPECT_EQ(px(w, 100, 225), QColor(255, 0, 0));
    EXPECT_EQ(px(w, 180, 120), blank);
    reset();
    // Corners: one gives the marker, three span the first two.
    point(1595220598, 0, 50, 300);
    w->zeichneKoord(u("NO-Ecke"), false, 0);
    EXPECT_NE(px(w, 50, 300), blank);
    EXPECT_EQ(px(w, 50, 312), blank);
    reset();
    execRaw(u("DELETE FROM tbFndStKoord WHERE FndStKoordArt = 1595220598"));
    point(-1808801175, 0, 150, 400);
    point(-1808801175, 1, 450, 440);
    point(-1808801175, 2, 20, 300);
    w->zeichneKoord(u("SW-Ecke"), false, 0);
    EXPECT_NE(px(w, 300, 420), blank);
    EXPECT_EQ(px(w, 100, 350), blank);
    reset();
    // The map hidden: nothing.
    ctl<QRadioButton>(w, "OptAuswertung(0)")->setChecked(true);
    w->zeichneKoord(u("Umriss"), false, 0);
    EXPECT_EQ(w->PictureSrc->picture(), clean);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    closeWindow(w);
}

TEST_P(CityLayers, TheCentrePointCentresTheMapAndWithoutOneNothingMoves)
{
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, SignatID, GemarkNr) VALUES "
              "(16, 'FS 16', 0, 1, '4567')"));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->zeichneKoord(u("Mittelpunkt"), false, 0);
    EXPECT_NEAR(w->map.view.toMap(252, 228.5).x(), 1320, 1);
    EXPECT_NEAR(w->map.view.toMap(252, 228.5).y(), 1900, 1);
    const mHelpPic::WorldArray world = w->map.view.worldArray;
    const QImage before = w->PictureSrc->persistentPicture();
    w->geheZu(16, false);
    EXPECT_EQ(w->map.view.worldArray, world);
    // Without a centre point no symbol either.
    w->WriteSignat(false, false);
    EXPECT_EQ(w->PictureSrc->picture(), w->PictureSrc->persistentPicture());
    closeWindow(w);
}

// --- pointer and hover -------------------------------------------------

namespace {

// The map with the main window's three pop-up menus as the register shows
// them.
class CityPointer : public CityLayers
{
protected:
    void SetUp() override
    {
        CityLayers::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        bd = mainMenu("mnuPopUpBD");
        bd->addAction(mainEntry("mnuPopUpBDZO"));
        shapes = mainMenu("mnuPopUpDeleteShape");
        for (int i = 0; i < 3; ++i)
            shapes->addAction(mainEntry(QStringLiteral("mnuPopUpEditTag_%1").arg(i).toLatin1()));
        shapes->addAction(mainEntry("mnuShapeNewFndStID"));
        shapes->addAction(mainEntry("mnuDeleteShape"));
        points = mainMenu("mnuPopUpKartierung");
        points->addAction(mainEntry("mnuPopUpGeheZuKoord_0"));
        points->addAction(mainEntry("mnuPopUpGeheZuKoord_1"));
    }
    static void move(frmFndStelleZr *w, double x, double y, Qt::MouseButtons b = Qt::NoButton)
    {
        w->PictureSrc_MouseMove(b, Qt::NoModifier, x, y);
    }
    QMenu *bd = nullptr, *shapes = nullptr, *points = nullptr;
};

} // namespace

TEST_P(CityPointer, TheHoverWindowAndTheNearestSymbol)
{
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, SignatID, GemarkNr) VALUES "
              "(17, 'FS 17', 0, 1, '4567')"));
    centre(17, 326, 104);
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *name;
        double x, y;
        qint32 hit;
    };
    // Find spot 13 lies at pixel 30, 100, 12 at 320, 100 and 17 at 326, 104.
    const Case cases[] = {
        {"12 px right of the pointer", 18, 100, 0},
        {"12 px below the pointer", 320, 88, 12},
        {"7 px above the pointer", 30, 107, 0},
        {"the nearer of two", 325, 103, 17},
        {"the nearer of two, met first", 321, 101, 12},
        {"empty map", 450, 420, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        move(w, c.x, c.y);
        EXPECT_EQ(w->map.hoverFndStID, c.hit);
        EXPECT_EQ(w->FndInfoShown(), c.hit != 0);
        EXPECT_EQ(w->mapPointer(), c.hit ? 102 : 0);
        if (c.hit)
            EXPECT_EQ(Module1::nzLong(w->map.rsMap.field(0)), c.hit);
        else
            EXPECT_TRUE(w->map.rsMap.isEOF());
    }
    // Staying on a symbol draws it once.
    move(w, 320, 95);
    const int drawn = w->hoverRedraws();
    move(w, 321, 96);
    EXPECT_EQ(w->hoverRedraws(), drawn);
    EXPECT_GT(countColour(w->PictureSrc->picture(), QRect(310, 80, 30, 25), QColor(20, 230, 20)), 0);
    // "Punkte" off: no symbol is hit.
    move(w, 450, 420);
    w->chkLayerShape[1]->setChecked(false);
    move(w, 320, 95);
    EXPECT_EQ(w->map.hoverFndStID, 0);
    closeWindow(w);
}

TEST_P(CityPointer, AGeometryIsOutlinedAndGetsItsColoursBack)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    w->SliderOpacity->setValue(255);
    const QColor fill(117, 172, 99);
    move(w, 35, 35);
    ASSERT_TRUE(w->hoverShape);
    EXPECT_EQ(w->hoverShape->ShapeID(), 1);
    EXPECT_EQ(w->mapPointer(), 102);
    // Outlined in cyan, not filled; the point set stands on its find spot.
    EXPECT_EQ(px(w, 10, 35), QColor(0, 255, 255));
    EXPECT_EQ(px(w, 35, 35), fill);
    EXPECT_FALSE(w->FndInfoShown());
    EXPECT_EQ(Module1::nzLong(w->map.rsMap.field(0)), 13);
    // Onto empty map: the highlight goes, the colours come back.
    move(w, 450, 420);
    EXPECT_FALSE(w->hoverShape);
    EXPECT_EQ(px(w, 10, 35), fill);
    EXPECT_EQ(w->map.shapes->Item(4)->BackCol(), Module1::rgb(117, 172, 99));
    // A trench of an excavation without a find spot is no hit.
    move(w, 225, 35);
    EXPECT_FALSE(w->hoverShape);
    // Both area boxes off: no geometry test, the held geometry stays.
    move(w, 35, 35);
    ASSERT_TRUE(w->hoverShape);
    boxes(w, false, true, false, false);
    move(w, 450, 420);
    EXPECT_TRUE(w->hoverShape);
    closeWindow(w);
}

TEST_P(CityPointer, PressesByStateAndButton)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // Empty map: the right button puts the point on the clipboard and in the
    // menu's Tag, emptied after.
    w->map.view.setOrigin(3565000.12349 - 450, 5934567.5 + 420);
    move(w, 450, 420);
    QString shownTag;
    QAction *toPoint = points->actions().at(0);
    QObject::connect(toPoint, &QAction::triggered, toPoint,
            [&] { shownTag = toPoint->property("Tag").toString(); });
    script({u("menu: mnuPopUpGeheZuKoord_0")});
    w->PictureSrc_MouseDown(Qt::RightButton, Qt::NoModifier, 450, 420);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("3565000.123,5934567.5"));
    EXPECT_EQ(shownTag, u("3565000,123;5934567,5"));
    EXPECT_EQ(toPoint->property("Tag").toString(), QString());
    // Waiting for a point: any button hands it over, no menu.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        w->setGettingCoordinate(true);
        w->PictureSrc_MouseDown(b, Qt::NoModifier, 450, 420);
        EXPECT_FALSE(w->gettingCoordinate());
        EXPECT_FALSE(w->panArmed);
    }
    // Left on empty map arms the pan; a move along one axis does not start
    // it, one on both does.
    w->PictureSrc_MouseDown(Qt::LeftButton, Qt::NoModifier, 450, 420);
    EXPECT_TRUE(w->panArmed);
    EXPECT_EQ(w->mapPointer(), 101);
    move(w, 470, 420, Qt::LeftButton);
    EXPECT_FALSE(w->panDragging());
    move(w, 480, 430, Qt::LeftButton);
    EXPECT_TRUE(w->panDragging());
    w->PictureSrc->move(-30, -10);
    const double east = w->map.view.C();
    w->PictureSrc_MouseUp(Qt::LeftButton, Qt::NoModifier, 480, 430);
    EXPECT_FALSE(w->panArmed);
    EXPECT_NEAR(w->map.view.C(), east + 30, 0.001);
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(0, 0));
    // Space arms, a key release disarms.
    w->PictureSrc_KeyDown(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(w->panArmed);
    w->PictureSrc_KeyUp(Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(w->panArmed);
    // Ctrl+left: the zoom box; released where it started, a box of 10 px.
    const double zoom = w->map.mapZoom();
    w->PictureSrc_MouseDown(Qt::LeftButton, Qt::ControlModifier, 100, 100);
    EXPECT_TRUE(w->zoomBoxActive);
    EXPECT_EQ(w->mapPointer(), 103);
    move(w, 80, 90);
    EXPECT_EQ(w->zoomBoxRect, QRect(QPoint(80, 90), QPoint(100, 100)));
    move(w, 100, 100);
    w->PictureSrc_MouseUp(Qt::LeftButton, Qt::NoModifier, 100, 100);
    EXPECT_FALSE(w->zoomBoxActive);
    EXPECT_LT(w->map.mapZoom(), zoom);
    // The middle button does nothing.
    w->PictureSrc_MouseDown(Qt::MiddleButton, Qt::NoModifier, 100, 100);
    EXPECT_FALSE(w->panArmed);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    closeWindow(w);
}

TEST_P(CityPointer, TheMonumentAndGeometryMenusNeedRightTwentyOne)
{
    execRaw(u("UPDATE tbFundstellen SET ObjZu1 = 1 WHERE FndStID = 12"));
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    QAction *assign = bd->actions().at(0);
    QString shownTag;
    QObject::connect(assign, &QAction::triggered, assign, [&] {
        shownTag = assign->property("Tag").toString();
        w->BDZuordnen(shownTag.toInt());
        assign->setProperty("Tag", QString());
    });
    move(w, 30, 95);
    ASSERT_TRUE(w->FndInfoShown());
    script({u("menu: mnuPopUpBDZO")});
    w->PictureSrc_MouseDown(Qt::RightButton, Qt::NoModifier, 30, 95);
    EXPECT_EQ(shownTag, u("13"));
    EXPECT_EQ(count(u("SELECT BDZuordnung FROM tbFundstellen WHERE FndStID = 13")), 12);
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("FndStID"))), 12);
    // Showing the record again centred the map on it: back to the fixture's
    // view.
    w->map.view.setOrigin(1000, 2000);
    w->mapLayerRedraw();
    // A geometry: kind 1 offers the binding as its default, the group
    // entries hidden.
    move(w, 450, 420);
    move(w, 35, 35);
    ASSERT_TRUE(w->hoverShape);
    script({u("menu: <cancel>")});
    w->PictureSrc_MouseDown(Qt::RightButton, Qt::NoModifier, 35, 35);
    EXPECT_EQ(shapes->defaultAction()->objectName(), u("mnuShapeNewFndStID"));
    EXPECT_FALSE(shapes->actions().at(0)->isVisible());
    EXPECT_EQ(shapes->actions().at(4)->property("Tag").toString(), u("1"));
    move(w, 450, 420);
    move(w, 125, 35);
    script({u("menu: <cancel>")});
    w->PictureSrc_MouseDown(Qt::RightButton, Qt::NoModifier, 125, 35);
    EXPECT_EQ(shapes->defaultAction()->objectName(), u("mnuDeleteShape"));
    EXPECT_FALSE(shapes->actions().at(3)->isVisible());
    // Without the right both fall through to the coordinate menu.
    rights(1, {});
    execRaw(u("UPDATE tbFundstellen SET BDZuordnung = 0"));
    move(w, 450, 420);
    move(w, 30, 95);
    script({u("menu: <cancel>")});
    w->PictureSrc_MouseDown(Qt::RightButton, Qt::NoModifier, 30, 95);
    EXPECT_EQ(count(u("SELECT BDZuordnung FROM tbFundstellen WHERE FndStID = 13")), 0);
    EXPECT_EQ(assign->property("Tag").toString(), QString());
    EXPECT_EQ(w->BDZuordnen(13), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    closeWindow(w);
}

TEST_P(CityPointer, BDZuordnenWritesOnlyForAMonumentAndAnotherRecord)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // A find spot is no monument.
    EXPECT_EQ(w->BDZuordnen(13), 0);
    closeWindow(w);
    execRaw(u("UPDATE tbFundstellen SET ObjZu1 = 1 WHERE FndStID = 12"));
    w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BDZuordnen(12), 0);
    EXPECT_EQ(w->BDZuordnen(13), 1);
    EXPECT_EQ(w->BDZuordnen(13), 1);
    EXPECT_EQ(count(u("SELECT BDZuordnung FROM tbFundstellen WHERE FndStID = 13")), 12);
    EXPECT_EQ(count(u("SELECT BDZuordnung FROM tbFundstellen WHERE FndStID = 12")), 0);
    closeWindow(w);
}

TEST_P(CityPointer, DoubleClickAndTheMoveFromASymbolOntoAnArea)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // A symbol first; the area under the next move is tested only after the
    // symbol's highlight went.
    move(w, 30, 95);
    ASSERT_TRUE(w->FndInfoShown());
    move(w, 35, 40);
    EXPECT_FALSE(w->FndInfoShown());
    EXPECT_FALSE(w->hoverShape);
    move(w, 36, 41);
    ASSERT_TRUE(w->hoverShape);
    EXPECT_EQ(w->hoverShape->ShapeID(), 1);
    // "nur aktuelle": only the shown find spot's geometry is hit.
    w->chkFndStAnzeigeAlle->setChecked(true);
    move(w, 450, 420);
    move(w, 36, 41);
    EXPECT_FALSE(w->hoverShape);
    w->chkFndStAnzeigeAlle->setChecked(false);
    // A double click on a find spot the register does not hold.
    move(w, 30, 95);
    w->rs.setFilter(u("FndStID <> 13"));
    w->rs.moveFirst();
    script({u("msgbox: OK")});
    const int shown = mark();
    w->PictureSrc_DblClick();
    EXPECT_EQ(textsSince(shown).count(u("Leider nichts gefunden!")), 1);
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("FndStID"))), 12);
    // On empty map it fits the extent into the view.
    w->rs.setFilter(QString());
    move(w, 450, 420);
    w->map.extent = {1600, 1900, 1400, 1700};
    w->PictureSrc_DblClick();
    EXPECT_NEAR(w->map.view.toMap(252, 228.5).x(), 1500, 1);
    closeWindow(w);
}

TEST(CityMapCursors, SizeAndHotSpots)
{
    const struct
    {
        int number;
        QPoint hot;
    } cases[] = {{101, {0, 0}}, {102, {5, 0}}, {103, {9, 8}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QCursor cursor = frmFndStelleZr::mapCursor(c.number);
        EXPECT_EQ(cursor.hotSpot(), c.hot);
        EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
        // Ink within the mask: no pixel of the picture is left transparent.
        const QImage ink = cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
        const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_Mono);
        int inked = 0, outside = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool i = ink.pixelIndex(x, y) == ink.pixelIndex(0, 31) ? false : true;
                inked += i;
                outside += i && mask.pixelIndex(x, y) == mask.pixelIndex(31, 31);
            }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(outside, 0);
    }
}

SEDIMO_DB_BACKENDS(CityLayers);
SEDIMO_DB_BACKENDS(CityPointer);
