// The city map's outputs in the register window: "speichern" under the map
// (a picture by the name's ending, or the find spots as a point shapefile)
// read back with ImageMagick and GDAL, earlier files kept until a new one
// takes their place, and "Druck" printing the sheet with the enlarged map
// to PDF, the map's state the same afterwards.
#include "CityRegisterTest.h"

#include "core/SedimoError.h"
#include "core_ui/mHelper_print.h"
#include "core/Navigation_progress.h"
#include "map/MapCanvas.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/OwnTrash.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>

#include <optional>

namespace {

class CityMapOutput : public CityRegisterTest
{
protected:
    // A window area under 1000 pixels wide keeps the register at its
    // designed places: the map picture is 504 x 457 pixels.
    CityMapOutput() { m_mainSize = QSize(990, 700); }
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_trash.emplace(dataDir());
        QDir().mkpath(out(QString()));
        frmAusgabeStop::install();
        // Two object types share the symbol 70: the lower SigID names it.
        execRaw(u("INSERT INTO tbSignaturen (SigID, DenkmalTyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(905, 'Wall', 0, 70), (901, 'Gräberfeld', 0, 70), (902, 'Hügel', 0, 71)"));
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, SignatID, Beschreibung, "
                  "GemarkNr) VALUES (12, 'Fö 12', 0, 905, 'Straße am Wall', '4567'), "
                  "(13, 'FS 13', 1, 902, 'Hügel', '4567'), (14, 'FS 14', 0, 901, NULL, '4567')"));
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY) "
                  "VALUES (12, 1069749512, 3500000.5, 5700000.25), (13, 1069749512, 3500100, "
                  "5700050), (14, 1069749512, 3500200, 5700100)"));
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        mHelper::setPrintToPdfForTests(QString());
        m_trash.reset();
        CityRegisterTest::TearDown();
    }
    QString out(const QString &name) const { return dataPath(u("out/") + name); }
    QStringList outFiles() const
    {
        return QDir(out(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The register on FS 12 with its map started (no background).
    frmFndStelleZr *openMap()
    {
        frmFndStelleZr *w = open(12);
        if (w)
            ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
        return w;
    }
    void save(frmFndStelleZr *w, const QString &fileLine, const QStringList &answers = {})
    {
        script(QStringList{u("file: ") + fileLine} + answers);
        ctl<QPushButton>(w, "btnBildSpeichern")->click();
        flush();
    }
    // ogrinfo's summary and features of a shapefile; "" without ogrinfo.
    QString ogr(const QString &file)
    {
        const QString tool = outsideChecker(u("ogrinfo"));
        return tool.isEmpty() ? QString()
                              : checkerOutput(tool, {u("-ro"), u("-al"), file});
    }

    std::optional<OwnTrash> m_trash;
};

} // namespace

TEST_P(CityMapOutput, TheNamesEndingChoosesWhatIsWritten)
{
    const QString identify = outsideChecker(u("identify"));
    if (identify.isEmpty())
        return;
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->PictureSrc->persistentPicture().size(), QSize(504, 457));
    struct Case
    {
        const char *name;
        const char *identified; // format, size, depth, class; "" nothing written
        const char *compression;
    };
    const Case cases[] = {
        {"karte.png", "PNG 504 457 8 PseudoClass", ""},
        {"karte.PNG", "PNG 504 457 8 PseudoClass", ""},
        {"karte.jpg", "JPEG 504 457 8 DirectClass", "JPEG"},
        {"karte.tif", "TIFF 504 457 8 DirectClass", "None"},
        {"karte", "", ""},
        {"karte.jpeg", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out(u(c.name));
        writeBytes(file, "alt");
        const int trashed = int(m_trash->files().size());
        const int at = mark();
        save(w, file);
        EXPECT_EQ(kindsSince(at), QStringList{u("file")});
        if (*c.identified) {
            const QStringList seen =
                checkerOutput(identify, {u("-format"), u("%m %w %h %z %r|%C"), file}).split(u("|"));
            ASSERT_EQ(seen.size(), 2);
            EXPECT_EQ(seen.at(0).simplified().remove(u(" sRGB")), u(c.identified));
            if (*c.compression)
                EXPECT_EQ(seen.at(1).trimmed(), u(c.compression));
            EXPECT_EQ(m_trash->files().size(), trashed + 1);
        } else {
            EXPECT_EQ(readBytes(file), QByteArray("alt"));
            EXPECT_EQ(m_trash->files().size(), trashed);
        }
        QFile::remove(file);
    }
    EXPECT_TRUE(outFiles().isEmpty()) << outFiles().join(u(" ")).toStdString();
    closeWindow(w);
}

TEST_P(CityMapOutput, ThePointShapefileHoldsTheWholeSetWithItsTypes)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // The hover and the drawing leave the set narrowed to one point.
    w->map.rsMap.setFilter(u("FndStID = 13"));
    writeBytes(out(u("pkt.shp")), "alt");
    writeBytes(out(u("pkt.prj")), "bleibt");
    save(w, out(u("pkt.shp")) + u(" | 5"));
    const QString text = ogr(out(u("pkt.shp")));
    if (text.isEmpty())
        return;
    EXPECT_TRUE(text.contains(u("Geometry: Point"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Feature Count: 3")));
    for (const char *field : {"Name: String (100.0)", "Beschreibu: String (254.0)",
                              "Dtyp: String (100.0)", "DtypInt: Integer", "XKoord: Real",
                              "YKoord: Real"})
        EXPECT_TRUE(text.contains(u(field))) << field;
    for (const char *value :
         {"Name (String) = Foe 12", "Beschreibu (String) = Strasse am Wall",
          "Dtyp (String) = Gräberfeld", "DtypInt (Integer) = 70", "POINT (3500000.5 5700000.25)",
          "Name (String) = FS 13", "Dtyp (String) = Hügel", "DtypInt (Integer) = 71",
          "Beschreibu (String) = -"})
        EXPECT_TRUE(text.contains(u(value))) << value;
    EXPECT_EQ(text.count(u("Dtyp (String) = Gräberfeld")), 2);
    // The earlier main file went to the trash; the projection file is not
    // the export's.
    EXPECT_EQ(m_trash->contents(), QList<QByteArray>{"alt"});
    EXPECT_EQ(readBytes(out(u("pkt.prj"))), QByteArray("bleibt"));
    EXPECT_EQ(outFiles(), (QStringList{u("pkt.dbf"), u("pkt.prj"), u("pkt.shp"), u("pkt.shx")}));
    closeWindow(w);
}

TEST_P(CityMapOutput, TheRegistersFilterNarrowsTheExportAndAnEmptySetWritesNothing)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    FindSpotFilter only13;
    only13.condition = u("(tbFundstellen.FndStID = ?)");
    only13.mapCondition = only13.condition;
    only13.sql = u("SELECT tbFundstellen.* FROM tbFundstellen WHERE ") + only13.condition +
                 u(" ORDER BY tbFundstellen.FndStNr");
    only13.values = {13};
    w->setFilterProvider([only13](QWidget *) { return only13; });
    ctl<QPushButton>(w, "btnFilter")->click();
    flush();
    ASSERT_EQ(ctl<QPushButton>(w, "btnFilter")->text(), u("Filter AUS"));
    // The main file keeps the name as chosen, its companions lie beside it.
    save(w, out(u("gefiltert.SHP")));
    EXPECT_EQ(outFiles(),
              (QStringList{u("gefiltert.SHP"), u("gefiltert.dbf"), u("gefiltert.shx")}));
    const QString text = ogr(out(u("gefiltert.SHP")));
    if (text.isEmpty())
        return;
    EXPECT_TRUE(text.contains(u("Feature Count: 1")));
    EXPECT_TRUE(text.contains(u("Name (String) = FS 13")));

    // No point on the map: nothing written, the earlier set where it was.
    execRaw(u("DELETE FROM tbFndStKoord"));
    w->RefreshMapKoord();
    for (const char *name : {"leer.shp", "leer.shx", "leer.dbf"})
        writeBytes(out(u(name)), name);
    const int trashed = int(m_trash->files().size());
    save(w, out(u("leer.shp")));
    for (const char *name : {"leer.shp", "leer.shx", "leer.dbf"})
        EXPECT_EQ(readBytes(out(u(name))), QByteArray(name));
    EXPECT_EQ(int(m_trash->files().size()), trashed);
    closeWindow(w);
}

TEST_P(CityMapOutput, AFailedWriteIsShownAndLeavesTheEarlierFiles)
{
    frmFndStelleZr *w = openMap();
    ASSERT_NE(w, nullptr);
    // A table that cannot take its place (a folder of that name): the set
    // does not replace the earlier one.
    writeBytes(out(u("pkt.shp")), "alt");
    writeBytes(out(u("pkt.shx")), "altx");
    QDir().mkpath(out(u("pkt.dbf/inhalt")));
    int at = mark();
    save(w, out(u("pkt.shp")), {u("error: 2")});
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("error")}));
    EXPECT_TRUE(lastDialogText().contains(u("pkt.shp"))) << lastDialogText().toStdString();
    EXPECT_EQ(readBytes(out(u("pkt.shp"))), QByteArray("alt"));
    EXPECT_EQ(readBytes(out(u("pkt.shx"))), QByteArray("altx"));
    EXPECT_EQ(outFiles(), (QStringList{u("pkt.shp"), u("pkt.shx")}));

    // A picture into a folder that is not there: said so, nothing written.
    const QStringList trashed = m_trash->files();
    at = mark();
    save(w, out(u("fehlt/karte.png")), {u("error: 2")});
    EXPECT_EQ(kindsSince(at), (QStringList{u("file"), u("error")}));
    EXPECT_TRUE(lastDialogText().startsWith(u("75 (Fehler beim Zugriff auf Pfad/Datei: ") +
                                            out(u("fehlt/"))))
        << lastDialogText().toStdString();
    EXPECT_EQ(outFiles(), (QStringList{u("pkt.shp"), u("pkt.shx")}));
    EXPECT_EQ(m_trash->files(), trashed);
    closeWindow(w);
}

TEST_P(CityMapOutput, TheSheetsMapWidthFollowsThePicturesResolution)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    const struct
    {
        int width, dotsPerMetre, widthMm;
    } cases[] = {{504, 3780, 133}, {1000, 1000, 1000}, {1, 2000, 0}, {3, 2000, 2}, {5, 2000, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        QImage img(c.width, 10, QImage::Format_RGB32);
        img.fill(Qt::yellow);
        img.setDotsPerMeterX(c.dotsPerMetre);
        w->PictureSrc->setPicture(img);
        w->PictureSrc->commit();
        int widthMm = -1;
        EXPECT_EQ(w->getUebersichtMap(widthMm).size(), img.size());
        EXPECT_EQ(widthMm, c.widthMm);
    }
    // A new picture has the screen's 96 dots per inch.
    EXPECT_EQ(QImage(504, 1, QImage::Format_RGB32).dotsPerMeterX(), 3780);
    closeWindow(w);
}

TEST_P(CityMapOutput, PrintingFromTheRegisterDrawsTheMapAtFourTimesAndPutsItBack)
{
    const QString pdftotext = outsideChecker(u("pdftotext"));
    const QString pdfimages = outsideChecker(u("pdfimages"));
    if (pdftotext.isEmpty() || pdfimages.isEmpty())
        return;
    const QString pdf = dataPath(u("blatt.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    execRaw(u("UPDATE tbFundstellen SET BDZuordnung = 13 WHERE FndStID = 12"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->OptAuswertung[1]->isChecked());
    struct Seen
    {
        bool mapView = false;
        QSize size, captured;
        double pixel = 0;
        int widthMm = 0;
    } seen;
    w->printStateProbe = [&] {
        seen.mapView = w->OptAuswertung[1]->isChecked();
        seen.size = w->PictureSrc->size();
        seen.pixel = w->map.view.worldArray.value(0);
        seen.captured = w->getUebersichtMap(seen.widthMm).size();
    };
    const auto printed = [&](const QStringList &answers) {
        QFile::remove(pdf);
        script(answers);
        w->btnPrint->click();
        flush();
        EXPECT_EQ(w->PictureSrc->size(), QSize(504, 457));
        EXPECT_EQ(w->PictureSrc->persistentPicture().size(), QSize(504, 457));
        return QFileInfo::exists(pdf);
    };
    // The screen's view, once the map has started.
    ctl<QRadioButton>(w, "OptAuswertung(1)")->setChecked(true);
    const mHelpPic::WorldArray world = w->map.view.worldArray;
    const double zoom = w->map.mapZoom();
    ctl<QRadioButton>(w, "OptAuswertung(0)")->setChecked(true);

    // The printer dialog cancelled: no sheet, the state back.
    EXPECT_FALSE(printed({u("dialog: frmPrint click btnCancel")}));
    EXPECT_TRUE(seen.mapView);
    EXPECT_EQ(seen.size, QSize(2016, 1828));
    EXPECT_EQ(seen.captured, QSize(2016, 1828));
    EXPECT_EQ(seen.widthMm, 533);
    EXPECT_DOUBLE_EQ(seen.pixel, world.value(0) / 4);
    EXPECT_EQ(w->map.view.worldArray, world);
    EXPECT_EQ(w->map.mapZoom(), zoom);

    // An error while the map is enlarged: left, the state back.
    w->printStateProbe = [] { throw SedimoError(5, QStringLiteral("Testfehler")); };
    EXPECT_FALSE(printed({u("error: 2")}));
    EXPECT_EQ(w->map.view.worldArray, world);
    EXPECT_EQ(w->map.mapZoom(), zoom);
    w->printStateProbe = {};

    // A find spot: kind 2 with its monument; a monument: kind 1 with the
    // day of its entry.
    struct Case
    {
        int tab;
        const char *heading;
        const char *fourth;
    } cases[] = {{1, "Fundstelle", "FS 13"}, {0, "Bodendenkmal", "12.03.2001"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        {
            const QSignalBlocker block(w->TabStripBD);
            w->TabStripBD->setCurrentIndex(c.tab);
        }
        w->txtFstGrundbesitzer->setText(u("12.03.2001"));
        ASSERT_TRUE(printed({u("dialog: frmPrint click btnPrint")}));
        const QString text = checkerOutput(pdftotext, {u("-layout"), pdf, u("-")});
        EXPECT_TRUE(text.contains(u(c.heading))) << text.toStdString();
        EXPECT_TRUE(text.contains(u(c.fourth))) << text.toStdString();
        EXPECT_TRUE(text.contains(u("Fö 12 - Karte")));
        // The map goes into the PDF at its print size.
        EXPECT_TRUE(checkerOutput(pdfimages, {u("-list"), pdf}).contains(QRegularExpression(
            u("^\\s*2\\s+\\d+\\s+image\\s+2016\\s+1828\\s"), QRegularExpression::MultilineOption)))
            << checkerOutput(pdfimages, {u("-list"), pdf}).toStdString();
        EXPECT_EQ(w->map.view.worldArray, world);
    }
    closeWindow(w);
}

SEDIMO_DB_BACKENDS(CityMapOutput);
