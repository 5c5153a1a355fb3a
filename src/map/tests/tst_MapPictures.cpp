// The map as a user sees it: a whole excavation drawn in both modes, close
// up and far out, with and without a search result and the marker,
// compared with reviewed pictures by ImageMagick's compare. With
// SEDIMO_MAP_GOLDENS=write the test writes its pictures as the new reviewed
// ones into the test data (look at them before committing them).
#include "tst_MapWindow.h"
#include "MapTestText.h"

#include "core/Module1_schema_flags.h"
#include "map/Module1_shapes.h"
#include "core/db/Navigation_sqlfile.h"
#include "map/MapRenderer.h"
#include "pictures/mHelpPic_draw.h"
#include "shapes/clsShapes.h"
#include "shapes/clsSymb.h"
#include "testsupport/LocalServer.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QPainter>
#include <QSlider>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include <utility>

namespace {

QString goldenFolder()
{
    return testDataPath() + u("/golden/");
}

bool writingGoldens()
{
    return qgetenv("SEDIMO_MAP_GOLDENS") == "write";
}

// The excavation "Marktplatz": every kind of geometry over 400 x 300 m, a
// feature with two inner contours, the group "Grube" and one scanned plan
// of 6 x 4 m at 1 cm a pixel, registered from its world file.
class MapPictures : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (1, 'M1', "
                  "'Marktplatz', 25832)"));
        const std::pair<int, QList<QPointF>> shapes[] = {
            {2, {{1010, 2290}, {1390, 2290}, {1390, 2010}, {1010, 2010}}},    // 1 excavation
            {3, {{1090, 2210}, {1130, 2210}, {1130, 2170}, {1090, 2170}}},    // 2 trench
            {4, {{1200, 2150}, {1350, 2150}, {1350, 2050}, {1200, 2050}}},    // 3 area
            {1, {{1300, 2280}, {1380, 2280}, {1380, 2200}, {1300, 2200}}},    // 4 find spot
            {5, {{1102, 2197}, {1112, 2197}, {1113, 2189}, {1101, 2188}}},    // 5 feature
            {5, {{1103, 2196}, {1106, 2196}, {1106, 2193}, {1103, 2193}}},    // 6 its inner
            {5, {{1108, 2192}, {1111, 2192}, {1110, 2190}}},                  // 7 contours
            {5, {{1150, 2120}, {1170, 2120}, {1170, 2100}, {1150, 2100}}},    // 8 feature
            {6, {{1320, 2240}}},                                             // 9 find spot
            {7, {{1020, 2280}}},                                             // 10 excavation
            {8, {{1116, 2193}}},                                             // 11 feature pt
            {9, {{1105, 2191}}},                                             // 12 find
            {10, {{1109, 2195}}},                                            // 13 single find
            {11, {{1100, 2186}, {1119, 2186}}},                               // 14 profile
            {11, {{1030, 2030}, {1250, 2100}}},                               // 15 profile
        };
        int id = 0;
        for (const auto &[art, points] : shapes)
            addShape(++id, art, 1, points);
        execRaw(u("UPDATE tbShapes SET ShapeTyp = 5, ParentID = 5 WHERE ShapeID IN (6, 7)"));
        execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'Obj ' || ShapeID"));
        for (int i = 1; i <= id; ++i)
            Module1::InsertShapeAreaAndCentroid(i);
        execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES "
                  "(5, 'Grube', %1, %2, 1), (8, 'Grube', %1, %2, 1)")
                    .arg(Module1::rgb(120, 40, 0))
                    .arg(Module1::rgb(240, 200, 60)));
    }

    // The plan: grey-green with a magenta square and a dark grid, its three
    // copies made by convert, its corners read by gdalinfo from the world
    // file; false when a tool is missing (the test is then skipped).
    bool registerPlan()
    {
        const QString convert = outsideChecker(u("convert"));
        const QString gdalinfo = convert.isEmpty() ? QString() : outsideChecker(u("gdalinfo"));
        if (gdalinfo.isEmpty())
            return false;
        const QString folder = dataPath(u("plaene/"));
        QDir().mkpath(folder);
        QImage plan(600, 400, QImage::Format_RGB32);
        plan.fill(QColor(150, 170, 120));
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                if (x % 50 == 0 || y % 50 == 0)
                    plan.setPixel(x, y, qRgb(60, 60, 90));
                else if (x >= 250 && x < 350 && y >= 150 && y < 250)
                    plan.setPixel(x, y, qRgb(255, 0, 255));
        EXPECT_TRUE(plan.save(folder + u("plan.png")));
        for (auto [suffix, percent] : {std::pair{"_5", "50%"}, {"_10", "10%"}, {"_100", "1%"}}) {
            QProcess p;
            p.start(convert, {folder + u("plan.png"), u("-filter"), u("point"), u("-resize"),
                              u(percent), folder + u("plan") + u(suffix) + u(".png")});
            EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << suffix;
        }
        // The world file: 1 cm a pixel, the upper-left pixel's centre.
        writeBytes(folder + u("plan.pgw"), "0.01\n0\n0\n-0.01\n1103.005\n2198.995\n");
        const QString info = checkerOutput(gdalinfo, {folder + u("plan.png")});
        auto corner = [&](const char *name) {
            const QRegularExpression re(u(name) +
                                        u("\\s*\\(\\s*([-0-9.]+),\\s*([-0-9.]+)\\)"));
            const QRegularExpressionMatch m = re.match(info);
            EXPECT_TRUE(m.hasMatch()) << name << info.toStdString();
            return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        };
        const QPointF ul = corner("Upper Left"), lr = corner("Lower Right");
        EXPECT_DOUBLE_EQ(ul.x(), 1103);
        EXPECT_DOUBLE_EQ(lr.y(), 2195);
        execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name, PrintIt) "
                  "VALUES (500, 1, '', '%1', 'plan.png', 1)")
                    .arg(folder));
        execRaw(u("INSERT INTO tbGeoPic (pic_id, fullname, minx, miny, maxx, maxy, width, "
                  "height, epsg, factor, lorder, quelleid) VALUES (1, 'plan.png', %1, %2, %3, "
                  "%4, 600, 400, 25832, 0.01, 1, 500)")
                    .arg(ul.x(), 0, 'f', 6)
                    .arg(lr.y(), 0, 'f', 6)
                    .arg(lr.x(), 0, 'f', 6)
                    .arg(ul.y(), 0, 'f', 6));
        return true;
    }

    // The map window on a server that refuses (a blank background), its
    // map 400 x 300 pixels, every entry of the layer list checked but the
    // labels of the points (a label covers its point's symbol).
    frmKartierungLayer *openBlank()
    {
        QTcpServer closed;
        if (!closed.listen(QHostAddress::LocalHost, 0))
            return nullptr;
        const QString url = QStringLiteral("http://127.0.0.1:%1/wms?").arg(closed.serverPort());
        closed.close();
        writeServers({serverLine(u("Aus"), url, u("Flur"), u("25832"))});
        Module1::setHasGeoPic(true);
        frmKartierungLayer *w = openMap();
        if (!w)
            return nullptr;
        w->wmsClient->setRequestTimeout(150);
        w->PicShow->resize(400, 300);
        w->PictureSrc->resize(400, 300);
        w->settAllLayer(true);
        const int n = w->layerKindLast + 1;
        for (int i = n; i < 2 * n; ++i) {
            QListWidgetItem *label = w->LVDetail->item(i);
            const int kind = label->data(Qt::UserRole).toInt();
            if (kind >= 6 && kind <= 10)
                label->setCheckState(Qt::Unchecked);
        }
        w->LayerTimer->stop();
        return w;
    }
};

} // namespace

TEST_P(MapPictures, TheExcavationLooksAsReviewedInBothModesAndScales)
{
    const QString compare = outsideChecker(u("compare"));
    if (compare.isEmpty() || !registerPlan())
        return;
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->canvasSize(), QSize(400, 300));
    if (writingGoldens())
        QDir().mkpath(goldenFolder());
    struct View
    {
        double pixelSize;
        double left, top;     // map point of the top-left pixel
        double markX, markY;  // the marker's map point
    };
    // Close up the plan is drawn, from 0.05 on it is framed only.
    const View views[] = {{0.02, 1102, 2199.5, 1104.5, 2194.5},
                          {0.05, 1100, 2200, 1104.5, 2194.5},
                          {1.0, 1000, 2300, 1200, 2150}};
    for (int mode : {1, 2}) {
        for (const View &v : views) {
            for (bool overlay : {false, true}) {
                const QString name = u("map_mode%1_%2%3.png")
                                         .arg(mode)
                                         .arg(QString::number(v.pixelSize)
                                                  .replace(QLatin1Char('.'), QLatin1Char('_')))
                                         .arg(overlay ? u("_search_marker") : QString());
                SCOPED_TRACE(name.toStdString());
                if (w->mapMode != mode)
                    w->TSKartierungsmodus_Click(mode - 1);
                w->setTxtTags(mode == 1 ? u("Grube,hintergrund") : QString());
                w->clearFoundShapes();
                w->foundShown = false;
                if (overlay) {
                    w->FndKartierung(
                        u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, "
                          "tbShapeKoordinaten WHERE tbShapes.ShapeID = "
                          "tbShapeKoordinaten.ShapeID AND tbShapes.ShapeID IN (?, ?, ?) ORDER BY "
                          "tbShapes.Area DESC, tbShapes.ShapeID, ShapeKoordNumber"),
                        false, {3, 5, 12});
                    ASSERT_TRUE(w->foundShown);
                }
                w->LayerTimer->stop();
                w->ZoomTimer->stop();
                w->PicShow->resize(400, 300);
                w->PictureSrc->resize(400, 300);
                w->view.pixelSize = v.pixelSize;
                w->loadFromWMS(v.left, v.top, true, true, 1);
                w->LayerTimer->stop();
                if (overlay) {
                    double x = v.markX, y = v.markY;
                    w->showCrossOnMap(x, y);
                    EXPECT_TRUE(w->crossShown);
                }
                const QImage shot = w->PictureSrc->picture();
                ASSERT_EQ(shot.size(), QSize(400, 300));
                if (writingGoldens()) {
                    EXPECT_TRUE(shot.save(goldenFolder() + name));
                    continue;
                }
                const QString shotFile = dataPath(name);
                ASSERT_TRUE(shot.save(shotFile));
                QProcess p;
                p.start(compare, {u("-metric"), u("AE"), u("-fuzz"), u("2%"),
                                  goldenFolder() + name, shotFile, u("null:")});
                ASSERT_TRUE(p.waitForFinished(30000));
                const QString differing = QString::fromUtf8(p.readAllStandardError()).trimmed();
                EXPECT_EQ(differing, u("0")) << "pixels differing from " << name.toStdString();
            }
        }
    }
    // The far view lists the plan undrawn.
    ASSERT_TRUE(w->rsGeoPics.isOpen());
    w->rsGeoPics.moveFirst();
    EXPECT_EQ(w->rsGeoPics.field(7).toLongLong(), 1);
}

namespace {

// A pixel of a picture file as ImageMagick reads it.
QColor filePixel(const QString &convert, const QString &file, int x, int y)
{
    const QString text = checkerOutput(
        convert, {file, u("-format"), u("%[pixel:p{%1,%2}]").arg(x).arg(y), u("info:")});
    const QRegularExpressionMatch m =
        QRegularExpression(u("\\((\\d+),(\\d+),(\\d+)")).match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

int blend(int top, int bottom, int op)
{
    return (top * op + bottom * (255 - op)) / 255;
}

void expectBlend(const QColor &px, const QColor &top, const QColor &bottom, int op)
{
    EXPECT_NEAR(px.red(), blend(top.red(), bottom.red(), op), 1);
    EXPECT_NEAR(px.green(), blend(top.green(), bottom.green(), op), 1);
    EXPECT_NEAR(px.blue(), blend(top.blue(), bottom.blue(), op), 1);
}

} // namespace

TEST_P(MapPictures, TheSavedMapHoldsTheBlendedAndTheUnblendedPixels)
{
    const QString convert = outsideChecker(u("convert"));
    if (convert.isEmpty() || !registerPlan())
        return;
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mapMode, 1);
    ASSERT_TRUE(w->txtTags().isEmpty());
    const QString file = dataPath(u("karte.png"));
    auto save = [&] { return w->PictureSrc->picture().save(file); };
    // The feature at 0.05 map units a pixel: its fill at pixel (200, 120)
    // over the blank background at both opacities.
    const QColor blank(250, 250, 245), fill(251, 243, 208);
    for (int op : {180, 255}) {
        SCOPED_TRACE(op);
        w->SliderOpacity->setValue(op);
        w->view.pixelSize = 0.05;
        w->loadFromWMS(1100, 2200, true, true, 1);
        ASSERT_TRUE(save());
        expectBlend(filePixel(convert, file, 200, 120), fill, blank, op);
    }
    // The find spot's symbol (a filled hexagon at map (1320, 2240), pixel
    // (320, 60) far out) at opacity 180: pixels in the layer colour itself.
    w->SliderOpacity->setValue(180);
    w->view.pixelSize = 1;
    w->loadFromWMS(1000, 2300, true, true, 1);
    ASSERT_TRUE(save());
    const QImage shown = w->PictureSrc->picture();
    const QColor findSpot = mHelpPic::colourOf(Module1::layerColor(6));
    QPoint symbol(-1, -1);
    for (int y = 40; y <= 62 && symbol.x() < 0; ++y)
        for (int x = 318; x <= 340 && symbol.x() < 0; ++x)
            if (QColor(shown.pixel(x, y)) == findSpot)
                symbol = QPoint(x, y);
    ASSERT_GE(symbol.x(), 0) << "no pixel of the find spot's symbol";
    EXPECT_EQ(filePixel(convert, file, symbol.x(), symbol.y()), findSpot);

    // Over a web-map background: the plan at 240/255, its magenta square
    // the background itself.
    LocalServer server;
    const QColor wms(40, 60, 200);
    server.answer("200 OK", {"Content-Type: image/png"}, png(QSize(400, 300), wms));
    w->mapLayers[0].URL = server.url(u("/wms?"));
    w->wmsClient->setRequestTimeout(1000);
    w->settAllLayer(false);
    QListWidgetItem *plans = w->LVDetail->findItems(u("GeoPics"), Qt::MatchExactly).value(0);
    ASSERT_NE(plans, nullptr);
    plans->setCheckState(Qt::Checked);
    w->LayerTimer->stop();
    w->view.pixelSize = 0.02;
    w->loadFromWMS(1102, 2199.5, true, true, 1);
    ASSERT_FALSE(w->wmsImageFile.isEmpty());
    ASSERT_TRUE(save());
    const QColor plan(150, 170, 120);
    expectBlend(filePixel(convert, file, 80, 60), plan, wms, 240);
    // Plan pixel (310, 210) is magenta: canvas (50 + 155, 25 + 105); it and
    // the pixels beside the plan keep the web map (the blend of a colour
    // with itself).
    expectBlend(filePixel(convert, file, 205, 130), wms, wms, 240);
    expectBlend(filePixel(convert, file, 380, 280), wms, wms, 240);
}

TEST_P(MapPictures, AFindIsDrawnAsGlyph111OfTheMapsOwnSymbolFont)
{
    const QString fcScan = outsideChecker(u("fc-scan"));
    if (fcScan.isEmpty())
        return;
    const QString font = mHelper::installedDataFolder() + u("/fonts/Sedimo_Sym.ttf");
    EXPECT_EQ(checkerOutput(fcScan, {u("--format"), u("%{family}"), font}), u("Sedimo_Sym"));
    frmKartierungLayer *w = openBlank();
    ASSERT_NE(w, nullptr);
    w->settAllLayer(false);
    const int n = w->layerKindLast + 1;
    for (int i = 0; i < n; ++i) {
        QListWidgetItem *kind = w->LVDetail->item(i);
        kind->setCheckState(kind->data(Qt::UserRole).toInt() == 9 ? Qt::Checked
                                                                   : Qt::Unchecked);
    }
    w->LayerTimer->stop();
    w->view.pixelSize = 0.05;
    w->loadFromWMS(1100, 2200, true, true, 1);
    ASSERT_EQ(w->mShapes->Count(), 1); // the find alone
    const QImage shown = w->PictureSrc->picture();
    // The find at map (1105, 2191): pixel (100, 180). The same symbol drawn
    // by the shape library in the symbol font and, as a fallback would, in
    // the label font.
    auto drawn = [&](const QString &family) {
        QImage image(shown.size(), QImage::Format_RGB32);
        image.fill(QColor(250, 250, 245));
        clsSymb symbol;
        symbol.Create(100, 180, 111, family, 12, 9, 0, Module1::layerColor(9), 1, 1,
                      qint16(Module1::symbSize()), QString(), 2, 0);
        QPainter p(&image);
        symbol.Draw(&p, false);
        return image.copy(80, 150, 50, 40);
    };
    const QImage onMap = shown.copy(80, 150, 50, 40);
    QImage empty(onMap.size(), QImage::Format_RGB32);
    empty.fill(QColor(250, 250, 245));
    ASSERT_NE(onMap, empty) << "no symbol where the find lies";
    EXPECT_EQ(onMap, drawn(MapRenderer::kSymbolFont));
    EXPECT_NE(onMap, drawn(u("Liberation Sans")));
}

SEDIMO_DB_BACKENDS(MapPictures);
