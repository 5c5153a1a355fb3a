// "speichern..." of the map window on both database kinds: the dispatch by
// the name's ending, pictures and SVG documents read back by the programs a
// user opens them with (GDAL, xmllint, rsvg-convert), old files kept until
// a new one takes their place, and the map drawn normally afterwards.

#include "tst_MapWindow.h"

#include "core/Module1_cmdline.h"
#include "core/SedimoError.h"
#include "map/MapRenderer.h"
#include "map/MapSvgExport.h"
#include "map/Module1_shapes.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_scale.h"
#include "reports/frmAusgabeStop.h"
#include "shapes/clsShapes.h"
#include "testsupport/CgiHttpServer.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>

#include <optional>

namespace {

class MapSave : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_trash.emplace(dataDir());
        QDir().mkpath(dataPath(u("out")));
        frmAusgabeStop::install();
        // A feature outline over the pixels 20 to 200 of a view at half a
        // map unit a pixel, its inner contour, and a find point at pixel
        // (300, 100).
        addShape(1, 5, 7, {{10, 140}, {100, 140}, {100, 50}, {10, 50}});
        addShape(2, 5, 7, {{40, 110}, {60, 110}, {60, 90}});
        execRaw(u("UPDATE tbShapes SET ShapeTyp = 5, ParentID = 1 WHERE ShapeID = 2"));
        addShape(3, 9, 7, {{150, 100}});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (7, 'Westhang')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (7, '7', 7)"));
        for (int id = 1; id <= 3; ++id)
            Module1::InsertShapeAreaAndCentroid(id);
        execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'Innen'"));
        execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'Grube & <1> € ä' WHERE ShapeID = 1"));
        execRaw(u("UPDATE tbShapes SET ShapeBezeichnung = 'Fund 3' WHERE ShapeID = 3"));
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        m_trash.reset();
        MapWindowTest::TearDown();
    }
    QString out(const QString &name) const { return dataPath(u("out/") + name); }
    QStringList outFiles() const
    {
        return QDir(dataPath(u("out"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The map drawn over a background-less view of the server that does
    // not answer, every layer checked, the inner contours shown.
    frmKartierungLayer *openDrawn()
    {
        frmKartierungLayer *w = openOnSilentServer();
        if (!w)
            return nullptr;
        w->settAllLayer(true);
        w->LayerTimer->stop();
        w->layerState.innerContourEntry[1] = 1;
        w->view.pixelSize = 0.5;
        w->loadFromWMS(0, 150, true, true, 1);
        return w;
    }
    void save(frmKartierungLayer *w, const QString &fileLine, const QStringList &answers = {})
    {
        script(QStringList{u("file: ") + fileLine} + answers);
        w->btnBildSpeichern->click();
        flush();
    }
    static QJsonObject lastDialog() { return dialogs().transcript().last(); }

    std::optional<OwnTrash> m_trash;
};

TEST_P(MapSave, TheNamesEndingAloneChoosesWhatIsWritten)
{
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *name;
        const char *written; // "" nothing
        const char *format;  // the picture's first bytes; "" no picture
        bool asked;          // the question whether to open it
    };
    const Case cases[] = {
        {"karte.png", "karte.png", "\x89PNG", true},
        {"karte.PNG", "karte.PNG", "\x89PNG", true},
        {"karte.jpg", "karte.jpg", "\xFF\xD8\xFF", true},
        {"karte.tif", "karte.tif", "II*", true},
        {"karte.xml", "karte.xml", "", true},
        {"karte.dxf", "karte.dxf", "", true},
        {"karte.jpeg", "", "", false},
        {"karte.tiff", "", "", false},
        {"karte", "", "", false},
    };
    // A file the user makes himself gets the permissions every output should have.
    QFile made(out(u("selbst.txt")));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    const QFileDevice::Permissions normal = made.permissions();
    made.remove();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out(u(c.name));
        const int at = mark();
        save(w, file, c.asked ? QStringList{u("msgbox: Nein")} : QStringList{});
        const QStringList expected =
            c.asked ? QStringList{u("file"), u("msgbox")} : QStringList{u("file")};
        EXPECT_EQ(kindsSince(at), expected);
        if (c.asked)
            EXPECT_EQ(lastDialogText(),
                      file + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?"));
        EXPECT_EQ(QFileInfo::exists(file), *c.written != 0);
        if (*c.format) {
            // The format by the file's first bytes, as a viewer tells it.
            EXPECT_TRUE(readBytes(file).startsWith(c.format));
        }
        if (*c.written)
            EXPECT_EQ(int(QFileInfo(file).permissions()), int(normal));
        QFile::remove(file);
    }
    // The PNG entry of the filter with a shapefile name writes shapefiles.
    checkKinds(w, {5});
    save(w, out(u("x.shp")) + u(" | 2"), {u("msgbox: OK")});
    EXPECT_EQ(lastDialogText(), u("Die Dateien wurden gespeichert."));
    EXPECT_TRUE(QFileInfo::exists(out(u("x_BfnPolygon.shp"))));
    EXPECT_FALSE(QFileInfo::exists(out(u("x.shp"))));
    // Cancelling, and an empty name: nothing more.
    const QStringList before = outFiles();
    const int at = mark();
    save(w, QString());
    save(w, u(" "));
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("file")}));
    EXPECT_EQ(outFiles(), before);
}

TEST_P(MapSave, OldFilesLeaveOnlyForANewFile)
{
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    // Replaced: the old picture and the old drawing go to the trash.
    for (const char *name : {"karte.png", "karte.dxf"}) {
        SCOPED_TRACE(name);
        writeBytes(out(u(name)), "alt");
        save(w, out(u(name)), {u("msgbox: Nein")});
        EXPECT_NE(readBytes(out(u(name))), QByteArray("alt"));
    }
    EXPECT_EQ(m_trash->contents(), (QList<QByteArray>{"alt", "alt"}));
    // An ending that writes nothing keeps the file where it is.
    writeBytes(out(u("karte.jpeg")), "behalten");
    save(w, out(u("karte.jpeg")));
    EXPECT_EQ(readBytes(out(u("karte.jpeg"))), QByteArray("behalten"));
    // The shapefile sets have their own names: the chosen file stays.
    writeBytes(out(u("karte.shp")), "behalten");
    checkKinds(w, {});
    save(w, out(u("karte.shp")), {u("msgbox: OK")});
    EXPECT_EQ(readBytes(out(u("karte.shp"))), QByteArray("behalten"));
    EXPECT_EQ(m_trash->files().size(), 2);
    // A picture that cannot be written leaves the old one and no other file.
    const QString folder = dataPath(u("out"));
    // A small picture: a large one would be converted by threads, which a
    // forked child does not have.
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    asOrdinaryUser([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_THROW(MapSvgExport::savePicture(small, folder + u("/karte.png")), SedimoError);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QByteArray png = readBytes(out(u("karte.png")));
    const int at = mark();
    w->PictureSrc->setPicture(QImage());
    save(w, out(u("karte.png")));
    EXPECT_EQ(kindsSince(at), QStringList{u("file")});
    EXPECT_EQ(readBytes(out(u("karte.png"))), png);
    EXPECT_EQ(outFiles(),
              (QStringList{u("karte.dxf"), u("karte.jpeg"), u("karte.png"), u("karte.shp")}));
}

TEST_P(MapSave, SvgDocumentIsValidAndDrawsTheOutlineWhereTheMapShowsIt)
{
    const QString xmllint = outsideChecker(u("xmllint"));
    const QString rsvg = outsideChecker(u("rsvg-convert"));
    if (xmllint.isEmpty() || rsvg.isEmpty())
        return;
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    const QString scaleBar = mHelpPic::scaleBarSVG();
    ASSERT_FALSE(scaleBar.isEmpty());
    const QSize view = w->viewSize();
    const QImage before = w->PictureSrc->picture();
    for (const bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        const QString file = out(labels ? u("mit.svg") : u("ohne.svg"));
        save(w, file, {labels ? u("msgbox: Ja") : u("msgbox: Nein")});
        const QJsonObject asked = lastDialog();
        EXPECT_EQ(asked.value(u("text")).toString(),
                  u("Sollen die Bezeichnungen mit in das SVG geschrieben werden?"));
        EXPECT_EQ(asked.value(u("icon")).toString(), u("warning"));
        const QByteArray bytes = readBytes(file);
        EXPECT_TRUE(bytes.endsWith("</svg>"));
        EXPECT_TRUE(bytes.contains(MapSvgExport::latin1Bytes(scaleBar)));
        // The name escaped, "€" referenced and "ä" one byte, in the
        // outline's title and (asked for) its label.
        const QByteArray name = "Grube &amp; &lt;1&gt; &#8364; \xE4";
        EXPECT_EQ(bytes.count(QByteArray("<title>" + name + "</title>")), 1);
        EXPECT_EQ(bytes.contains(QByteArray(">" + name + "</text>")), labels);
        EXPECT_EQ(bytes.contains(">Fund 3</text>"), labels);
        EXPECT_EQ(bytes.count("<polygon "), 1);
        QProcess lint;
        lint.start(xmllint, {u("--noout"), u("--nonet"), file});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        // The outline covers the pixels 20 to 200 of the view: its fill
        // there, nothing a pixel outside.
        const QString png = file + u(".png");
        QProcess render;
        render.start(rsvg, {u("-o"), png, file});
        ASSERT_TRUE(render.waitForFinished(30000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        const QImage shown(png);
        ASSERT_EQ(shown.size(), view);
        const QColor fill = mHelpPic::colourOf(MapRenderer::kFeatureFill);
        for (const QPoint inside : {QPoint(22, 22), QPoint(198, 198), QPoint(100, 30)})
            EXPECT_EQ(shown.pixelColor(inside).rgb(), fill.rgb())
                << inside.x() << "," << inside.y();
        for (const QPoint outside : {QPoint(18, 100), QPoint(202, 100), QPoint(100, 18)})
            EXPECT_EQ(shown.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
    }
    // Outside tag mode no legend.
    EXPECT_EQ(outFiles().filter(u("Legende")), QStringList());
    // The map is drawn normally again.
    EXPECT_EQ(w->PictureSrc->picture(), before);
    ASSERT_NE(w->mShapes, nullptr);
    EXPECT_EQ(w->mShapes->HitTest(100, 100), 1);
}

TEST_P(MapSave, WebMapBackgroundIsEmbeddedUnderTheGeometries)
{
    const QString mapserv = outsideChecker(u("mapserv"));
    const QString rsvg = outsideChecker(u("rsvg-convert"));
    if (mapserv.isEmpty() || rsvg.isEmpty())
        return;
    // The test server's green square (1000..1200, 1700..1850) at half a
    // map unit a pixel from (900, 1900): pixels 200..600 and 100..400.
    const QString config = dataPath(u("mapserver.conf"));
    writeBytes(config, QStringLiteral("CONFIG\n  ENV\n    MS_MAPFILE \"%1\"\n  END\nEND\n")
                           .arg(testDataPath() + u("/wms/test.map"))
                           .toUtf8());
    CgiHttpServer server(mapserv, {{u("MAPSERVER_CONFIG_FILE"), config}});
    execRaw(u("UPDATE tbAusgrab SET EPSG = 25832"));
    ASSERT_TRUE(server.isListening());
    writeServers(
        {serverLine(u("Testkarte"), server.url(u("/cgi-bin/mapserv?")), u("flaeche"), u("25832"))});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->PicShow->resize(800, 600);
    w->PictureSrc->resize(800, 600);
    w->settAllLayer(true);
    w->LayerTimer->stop();
    w->view.pixelSize = 0.5;
    w->loadFromWMS(900, 1900, true, true, 1);
    ASSERT_EQ(w->wmsImageFile, dataPath(u("SGK_TMP.png")));
    const QString file = out(u("karte.svg"));
    save(w, file, {u("msgbox: Nein")});
    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.contains(
        QByteArray("<image x=\"0\" y=\"0\" width=\"" + QByteArray::number(w->viewSize().width()) +
                   "\" height=\"" + QByteArray::number(w->viewSize().height()) +
                   "\"\r\n     xlink:href=\"data:image/png;base64,")));
    const QString png = file + u(".png");
    QProcess render;
    render.start(rsvg, {u("-o"), png, file});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage shown(png);
    EXPECT_EQ(shown.pixelColor(400, 250), QColor(0, 160, 0));
    EXPECT_EQ(shown.pixelColor(150, 250), QColor(Qt::white));
}

TEST_P(MapSave, TagModeWritesTheLegendBeside)
{
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) VALUES (1, "
              "'Grubenfüllung', 255, 65280)"));
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    w->setTxtTags(u("Grubenfüllung"));
    save(w, out(u("karte.svg")), {u("msgbox: Nein")});
    const QString legend = out(u("karte._Legende.svg"));
    const QByteArray bytes = readBytes(legend);
    EXPECT_TRUE(bytes.contains("Grubenf\xFCllung")) << bytes.toStdString();
    QProcess lint;
    lint.start(xmllint, {u("--noout"), u("--nonet"), legend});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(out(u("karte.svg"))));
}

TEST_P(MapSave, FailedSvgExportLeavesTheMapAsItWas)
{
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    const QImage before = w->PictureSrc->picture();
    // A background that cannot be read ends the export before any file.
    w->wmsImageFile = out(u("weg.png"));
    writeBytes(out(u("karte.svg")), "alt");
    const int at = mark();
    save(w, out(u("karte.svg")), {u("msgbox: Ja")});
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(readBytes(out(u("karte.svg"))), QByteArray("alt"));
    EXPECT_TRUE(m_trash->files().isEmpty());
    EXPECT_EQ(w->PictureSrc->picture(), before);
    // The geometries are in pixels again: a click hits the outline.
    ASSERT_NE(w->mShapes, nullptr);
    EXPECT_EQ(w->mShapes->HitTest(100, 100), 1);
    EXPECT_EQ(w->mShapes->HitTest(100000, 100000), 0);
}

TEST_P(MapSave, CityVariantListsElevenKindsAndTheProfileLineWritesNothing)
{
    Module1::setIsZr(true);
    frmKartierungLayer *w = openDrawn();
    ASSERT_NE(w, nullptr);
    QList<int> kinds;
    for (int i = 0; i <= w->layerKindLast; ++i)
        kinds << w->LVDetail->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(kinds, (QList<int>{1, 2, 3, 4, 11, 5, 6, 7, 8, 9, 10}));
    checkKinds(w, {11});
    save(w, out(u("x.shp")), {u("msgbox: OK")});
    EXPECT_EQ(lastDialogText(), u("Die Dateien wurden gespeichert."));
    EXPECT_EQ(outFiles(), QStringList());
}

SEDIMO_DB_BACKENDS(MapSave);

} // namespace
