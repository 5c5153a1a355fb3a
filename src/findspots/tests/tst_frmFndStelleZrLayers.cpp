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

#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

class CityLayers : public CityRegisterTest
{
protected:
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
                    .arg(0)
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
        frmFndStelleZr *w = open(12);
        if (!w)
            return nullptr;
        ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        EXPECT_FALSE(w->PictureSrc->picture().isNull());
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

SEDIMO_DB_BACKENDS(CityLayers);
