// The find-spot map: the sheet picture with its world file and fallbacks,
// the symbols and geometry drawn into it, zoom, hover, the right-button
// menu, saving the picture and the enlarged map, on both database kinds.
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStelle.h"
#include "findspots/tests/FindSpotTestRows.h"

#include "FindSpotWindowTest.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_print.h"
#include "findspots/frmFndStKoord.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_world.h"
#include "sources/frmThumb.h"
#include "testsupport/OutsideChecker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Decodes literals as UTF-8, so that names with umlauts such as "Süd" reach the database and the
// widgets intact.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(FindSpotMapZoom, StepsSnapToTheirStepAndStopAtTwoPercent)
{
    // The figures fit rounding to the nearest ten, ties to the even ten, before the step is taken:
    // 25 counts as 20 and gives 30 and 10, 35 counts as 40 and gives 50 and 30. Below ten the way
    // out goes by ones. 2 stays 2, and 1 is not raised to 2.
    const struct
    {
        float from, in, out;
    } cases[] = {{100, 110, 90}, {25, 30, 10}, {35, 50, 30}, {10, 20, 5},
                 {5, 10, 4},     {2, 3, 2},    {3, 4, 2},    {1, 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(frmFndStelle::zoomInStep(c.from), c.in);
        EXPECT_EQ(frmFndStelle::zoomOutStep(c.from), c.out);
    }
}

TEST(FindSpotMapSearch, OnlyTwoNumbersSeparatedByACommaAreACoordinate)
{
    // The comma separates the two numbers, so only "." can be the decimal mark. Qt reads "nan" and
    // "inf" as numbers, which is why they need rows of their own.
    const struct
    {
        const char *text;
        bool ok;
        double x, y;
    } cases[] = {{"3500.5,5800", true, 3500.5, 5800},
                 {" 3500 , 5800.25 ", true, 3500, 5800.25},
                 {"3500,5800,1", false, 0, 0},
                 {"3500;5800", false, 0, 0},
                 {"Hügel,5800", false, 0, 0},
                 {"nan,5800", false, 0, 0},
                 {"3500,inf", false, 0, 0},
                 {"-inf,5800", false, 0, 0},
                 {"", false, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        double x = 0, y = 0;
        EXPECT_EQ(frmFndStelle::parseCoordinatePair(u(c.text), &x, &y), c.ok);
        // The outputs are compared only on success; what they hold after a refusal is not fixed
        // here.
        if (c.ok) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// A picture of one colour (with a pattern when asked) written through the
// picture library in the format its name says.
QImage plainPicture(int width, int height, QColor colour = Qt::white, bool pattern = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // The pattern varies the ground under a drawing: pixel 0, 0 gives 0 and is recoloured, pixel
    // 1, 0 gives 7 and keeps the fill colour, pixel 2, 0 gives 14 % 11 = 3 and is recoloured
    // again.
    if (pattern)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x * 7 + y * 3) % 11 < 4)
                    image.setPixel(x, y, qRgb(x % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

void writePicture(const QString &path, int width, int height, QColor colour = Qt::white)
{
    // Creates the folder too, so a test can name a path below the data folder without preparing
    // it.
    QDir().mkpath(QFileInfo(path).path());
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(plainPicture(width, height, colour)),
                           path);
}

// The world file of a picture: one map unit a pixel, north up, pixel 0, 0
// at (c, f).
void writeWorld(const QString &picture, double c, double f)
{
    QFile file(mHelpPic::worldFileName(picture));
    // ASSERT_TRUE returns without a value, so a helper that uses it has to be void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The six lines are the pixel width, two rotation terms, the pixel height, and the easting and
    // northing of pixel 0, 0. The height is negative because northing falls as the rows count
    // down: with 3500 and 5900, pixel 50, 50 lies at 3550, 5850.
    file.write(QByteArray("1\r\n0\r\n0\r\n-1\r\n") + QByteArray::number(c, 'f', 3) + "\r\n" +
               QByteArray::number(f, 'f', 3) + "\r\n");
}

// The box of the pixels that differ from white; null when none does.
QRect inkBox(const QImage &image)
{
    // Uniting a null rectangle with another gives the other, so the box starts at the first pixel
    // found and grows from there. The mask leaves out the top byte, which holds alpha and not
    // colour.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The area is clipped to the picture first, so it may hang over an edge, and one that lies wholly
// outside finds nothing. The colour must match exactly; a blended pixel at the edge of a glyph
// does not count.
bool hasColour(const QImage &image, const QRect &area, QRgb colour)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Prepares two symbols, one TK25 sheet, two DGK5 sheets, three find spots and three empty map
// folders, but opens no window. A test first writes its pictures or changes rows and then calls
// open(), openMap() or openOnSheet(), because the window reads both when it opens or loads a
// sheet.
class FindSpotMap : public FindSpotWindowTest
{
protected:
    void SetUp() override
    {
        FindSpotWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The symbols are characters of this font. Without it a substitute would be drawn and the
        // measured glyph boxes would mean nothing.
        ASSERT_TRUE(SymbolFont::registerFont());
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr, Gruppe) VALUES "
                  "(1, 'Grabhügel', 65, 1), (2, 'Siedlung', 66, 1)"));
        execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, Rechts_bis, "
                  "Hoch_von, Hoch_bis) VALUES (1, 3714, 'Tarnholm', 3000, 4000, 5000, 6000)"));
        // Sheet numbers 5 and 12 cover both forms of the file name, with a padding zero as in
        // 3714_05 and without one as in 3714_12.
        execRaw(u("INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung, Rechtsvon, RechtsBis, "
                  "Hochvon, Hochbis) VALUES (1, 3714, 5, 'Nord', 3500, 3600, 5800, 5900), "
                  "(2, 3714, 12, 'Süd', 3500, 3600, 5800, 5900)"));
        spot(11, "FS 1", "Am Hang", 1, "1", "1");
        spot(12, "FS 2", "Im Tal", 2, "1", "2");
        // FS 3 belongs to no sheet, so changing to it shows what the map falls back to.
        spot(13, "FS 3", "Ohne Blatt", 1, "Null", "Null");
        // Centre points; the TK25 picture of 200 x 100 pixels spans easting
        // 3500 to 3700 and northing 5800 to 5900.
        koord(11, 1069749512, 0, 3550, 5850);
        koord(12, 1069749512, 0, 3600, 5830);
        koord(13, 1069749512, 0, 3650, 5810);
        for (const char *folder : {"tk25", "dgk5", "lubi"})
            QDir().mkpath(dataPath(u(folder)));
        Module1::setMapPathTK25(dataPath(u("tk25/")));
        Module1::setMapPathDGK5(dataPath(u("dgk5/")));
        Module1::setMapPathLuBi(dataPath(u("lubi/")));
    }
    void spot(qint32 id, const char *nr, const char *text, int sig, const char *tk25,
              const char *dgk5)
    {
        // The helper inserts the row and the update adds what the map needs. The sheet ids come as
        // SQL text, so that "Null" can be passed as well as a number.
        execRaw(findSpotRowSql(id, nr));
        execRaw(u("UPDATE tbFundstellen SET Beschreibung = '%1', SignatID = %2, TK25ID = %3, "
                  "DGK5ID = %4 WHERE FndStID = %5")
                    .arg(u(text))
                    .arg(sig)
                    .arg(u(tk25), u(dgk5))
                    .arg(id));
    }
    void koord(qint32 id, qint32 kind, int count, double x, double y)
    {
        // Writes plain notation with four decimals. Values such as 1e300 are therefore put in by
        // raw SQL where a test needs them.
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordCount, "
                  "FndStKoordX, FndStKoordY) VALUES (%1, %2, %3, %4, %5)")
                    .arg(id)
                    .arg(kind)
                    .arg(count)
                    .arg(x, 0, 'f', 4)
                    .arg(y, 0, 'f', 4));
    }
    frmFndStelle *open(qint32 current = 11) { return openFindSpot(current); }
    // Opens the window on the map view.
    frmFndStelle *openMap(qint32 current = 11)
    {
        frmFndStelle *w = open(current);
        if (w) {
            // A real click, so that the window's own handler switches the view and loads the map.
            ctl<QRadioButton>(w, "OptAuswertung(1)")->click();
            flush();
        }
        return w;
    }
    ImageView *map(const frmFndStelle *w) { return ctl<ImageView>(w, "lead1Tool"); }
    void click(const frmFndStelle *w, const char *button)
    {
        w->findChild<QAbstractButton *>(u(button))->click();
        flush();
    }
    // The TK25 sheet 3714 in white with its world file.
    QString tk25Sheet(const char *ext = ".tif", int width = 200, int height = 100)
    {
        const QString path = dataPath(u("tk25/3714") + u(ext));
        writePicture(path, width, height);
        // With pixel 0, 0 at 3500, 5900 the find spots fall on pixels 50, 50 for FS 1, 100, 70 for
        // FS 2 and 150, 90 for FS 3. Many tests below use these places.
        writeWorld(path, 3500, 5900);
        return path;
    }
    // The window on the map view showing the TK25 sheet 3714.
    frmFndStelle *openOnSheet(qint32 current = 11)
    {
        // The picture has to be on disk before the click, since the button loads it from there.
        tk25Sheet();
        frmFndStelle *w = openMap(current);
        if (w)
            click(w, "btnTK25");
        return w;
    }
    // The widget position of a picture pixel at the map's zoom.
    QPointF widgetPos(const frmFndStelle *w, double px, double py)
    {
        // The destination rectangle says where the whole picture lies in the widget, scrolling
        // included. At 200 % pixel 50 lies 100 widget pixels right of its left edge.
        const QRectF dest = map(w)->destinationRect();
        const double z = map(w)->zoom() / 100.0;
        return QPointF(dest.left() + px * z, dest.top() + py * z);
    }
    void moveTo(frmFndStelle *w, double px, double py)
    {
        // Calls the handler directly and not through a mouse event, so fractional positions arrive
        // unrounded.
        const QPointF at = widgetPos(w, px, py);
        w->lead1Tool_MouseMove(0, 0, at.x(), at.y());
    }
};

TEST_P(FindSpotMap, SheetPicturesFollowTheLookupAndFallBack)
{
    frmFndStelle *w = openMap();
    ASSERT_NE(w, nullptr);
    const struct
    {
        // 25, 5 and 100 look in the tk25, dgk5 and lubi folders, and 1 asks for the district map.
        // In mapKind, -1 stands for the grey blank.
        int kind;
        const char *sheet;
        QStringList present;
        const char *loaded; // "" for the grey blank
        int mapKind;
        // True when the sheet that was asked for is shown, false when the district map or the
        // blank took its place.
        bool result;
    } cases[] = {
        {25, "3714", {u("tk25/3714.tif")}, "tk25/3714.tif", 25, true},
        {5, "3714/5", {u("dgk5/3714_05_gr.png")}, "dgk5/3714_05_gr.png", 5, true},
        {100, "3714/5", {u("lubi/3714_05.jpg")}, "lubi/3714_05.jpg", 100, true},
        {5, "3714/12", {u("dgk5/3714_12_gr.jpg")}, "dgk5/3714_12_gr.jpg", 5, true},
        {1, "Landkreis_Tarnholm", {u("lubi/Landkreis_Tarnholm.jpg")},
         "lubi/Landkreis_Tarnholm.jpg", 1, true},
        {25, "3714", {u("lubi/Landkreis_Tarnholm.jpg")}, "lubi/Landkreis_Tarnholm.jpg", 1, false},
        // Imported texts never become part of a path.
        {25, "../lubi/3714", {u("lubi/3714.tif"), u("lubi/Landkreis_Tarnholm.jpg")},
         "lubi/Landkreis_Tarnholm.jpg", 1, false},
        {5, "3714/x", {u("dgk5/3714_x_gr.tif"), u("lubi/Landkreis_Tarnholm.jpg")},
         "lubi/Landkreis_Tarnholm.jpg", 1, false},
        {25, "3714", {}, "", -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loaded);
        SCOPED_TRACE(c.sheet);
        // Each case starts with empty folders, or a picture left by an earlier case could be found
        // in place of the fallback.
        for (const char *folder : {"tk25", "dgk5", "lubi"}) {
            QDir(dataPath(u(folder))).removeRecursively();
            QDir().mkpath(dataPath(u(folder)));
        }
        for (const QString &file : c.present) {
            writePicture(dataPath(file), 200, 100);
            writeWorld(dataPath(file), 3500, 5900);
        }
        // What the loader does depends on the picture already shown, as the next two tests prove.
        // Clearing the name makes the cases independent of their order.
        w->mapPicShown.clear();
        EXPECT_EQ(w->loadPicFromMapPath(u(c.sheet), c.kind), c.result);
        EXPECT_EQ(w->mapKind, c.mapKind);
        if (*c.loaded) {
            EXPECT_EQ(w->mapPicShown, dataPath(u(c.loaded)));
            EXPECT_EQ(w->worldArr, (mHelpPic::WorldArray{1, 0, 0, -1, 3500, 5900}));
            EXPECT_EQ(map(w)->pictureSize(), QSize(200, 100));
        } else {
            EXPECT_EQ(w->mapPicShown, QString());
            EXPECT_EQ(w->mapPicFile, QString());
            // The blank gets a neutral world array, in which a coordinate equals its pixel, so
            // nothing of the previous picture's position remains.
            EXPECT_EQ(w->worldArr, (mHelpPic::WorldArray{1, 0, 0, 1, 0, 0}));
            EXPECT_EQ(map(w)->pictureSize(), QSize(323, 455));
            EXPECT_EQ(map(w)->picture().pixel(100, 100) & 0xFFFFFF, 0x7D7D7Du);
        }
    }
}

TEST_P(FindSpotMap, ShownTifAndPresentPngAlternate)
{
    frmFndStelle *w = openMap();
    ASSERT_NE(w, nullptr);
    // Both files are written after the window has opened, so neither is shown yet and the .tif
    // comes first. From then on, asking for the same sheet takes the format that is not shown: the
    // call is not idempotent.
    const QString tif = tk25Sheet(".tif");
    const QString png = tk25Sheet(".png");
    for (const QString &expected : {tif, png, tif}) {
        EXPECT_TRUE(w->loadPicFromMapPath(u("3714"), 25));
        EXPECT_EQ(w->mapPicShown, expected);
    }
}

TEST_P(FindSpotMap, DistrictMapAlreadyShownIsNotReadAgain)
{
    const QString district = dataPath(u("lubi/Landkreis_Tarnholm.jpg"));
    writePicture(district, 200, 100);
    writeWorld(district, 3500, 5900);
    frmFndStelle *w = openMap();
    ASSERT_NE(w, nullptr);
    // No sheet was written, so the window opens on the district map.
    ASSERT_EQ(w->mapPicShown, district);
    // A mark in a corner survives only when the file is not read again.
    map(w)->setPixel(199, 0, 0x00FF00FF);
    // Sheet 3714 has no file and the fallback is the map already shown. The result is still false,
    // because the sheet asked for was not loaded.
    EXPECT_FALSE(w->loadPicFromMapPath(u("3714"), 25));
    EXPECT_EQ(w->mapKind, 1);
    EXPECT_EQ(map(w)->pixel(199, 0), 0x00FF00FFu);
    // The current symbol is drawn highlighted: red, without background.
    EXPECT_TRUE(hasColour(map(w)->picture(), QRect(35, 40, 30, 25), qRgb(255, 0, 0)));
}

TEST_P(FindSpotMap, RecordChangeKeepsTheSheetKindWhileTheRecordHasOne)
{
    const QString district = dataPath(u("lubi/Landkreis_Tarnholm.jpg"));
    // This picture gets no world file; the test reads only the map kind and the file name from it.
    writePicture(district, 200, 100);
    const QString tif = tk25Sheet();
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mapKind, 1);
    // The button takes the sheet from this text, so the test is pointless unless the record has
    // filled it.
    ASSERT_EQ(ctl<QComboBox>(w, "CBTK25")->currentText(), u("3714"));
    click(w, "btnTK25");
    EXPECT_EQ(w->mapPicShown, tif);
    EXPECT_EQ(w->mapKind, 25);
    // The next find spot lies on the same sheet: the sheet stays.
    w->geheZu(12);
    EXPECT_EQ(w->mapKind, 25);
    EXPECT_EQ(w->mapPicShown, tif);
    // One without a TK25 sheet gets the district map.
    w->geheZu(13);
    EXPECT_EQ(w->mapKind, 1);
    EXPECT_EQ(w->mapPicShown, district);
    // A typed text that is no sheet of the list loads nothing.
    ctl<QComboBox>(w, "CBTK25")->setEditText(u("9999"));
    click(w, "btnTK25");
    EXPECT_EQ(w->mapKind, 1);
}

TEST_P(FindSpotMap, FullRedrawColoursAndDrawsTheCurrentFindSpotLast)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mapKind, 25);
    const QImage drawn = map(w)->picture();
    // FS 1 (current) at pixel 50, 50 and FS 2 at 100, 70: the symbol's
    // baseline starts 7 pixels left of and 10 below its point.
    const QRect current(40, 30, 25, 32);
    // The baselines start at 43, 60 and 93, 80. The two areas take in the whole glyphs and do not
    // overlap, so a colour found in one belongs to that find spot alone.
    const QRect other(90, 50, 25, 32);
    EXPECT_TRUE(hasColour(drawn, current, qRgb(255, 0, 0)));
    EXPECT_FALSE(hasColour(drawn, current, qRgb(0, 50, 200)));
    // On a TK25 sheet the other find spots are red on a blue box, while the current one is red
    // without a box.
    EXPECT_TRUE(hasColour(drawn, other, qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(drawn, other, qRgb(0, 50, 200)));
    // Any other map: the others blue without a box, the current red.
    const QString district = dataPath(u("lubi/Landkreis_Tarnholm.png"));
    writePicture(district, 200, 100);
    writeWorld(district, 3500, 5900);
    // Loaded by name, because the button would bring back the sheet. On this map the other symbol
    // is blue and has no box.
    ASSERT_TRUE(w->loadPicFromMapPath(u("Landkreis_Tarnholm"), 1));
    ASSERT_EQ(w->mapKind, 1);
    const QImage plain = map(w)->picture();
    EXPECT_TRUE(hasColour(plain, current, qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(plain, other, qRgb(0, 0, 255)));
    EXPECT_FALSE(hasColour(plain, other, qRgb(0, 50, 200)));
    EXPECT_FALSE(hasColour(plain, other, qRgb(255, 0, 0)));
    click(w, "btnTK25");
    ASSERT_EQ(w->mapKind, 25);
    // "nur aktuelle anzeigen" leaves the others out.
    click(w, "chkFndStAnzeigeAlle");
    const QImage only = map(w)->picture();
    EXPECT_TRUE(hasColour(only, current, qRgb(255, 0, 0)));
    // Any ink in the other area would be a leftover, so the whole colour range is tested and not a
    // single colour.
    EXPECT_FALSE(inkBox(only).intersects(other));
    // Not highlighted with the box checked erases everything.
    w->WriteSignat(false, 18, false);
    EXPECT_TRUE(inkBox(map(w)->picture()).isNull());
    // Highlighted on a TK25 sheet: blue on a red box.
    w->WriteSignat(true, 18, false);
    EXPECT_TRUE(hasColour(map(w)->picture(), current, qRgb(0, 0, 255)));
    EXPECT_TRUE(hasColour(map(w)->picture(), current, qRgb(230, 0, 0)));
}

TEST_P(FindSpotMap, SymbolKeepsItsScreenHeightAtEveryZoom)
{
    tk25Sheet(".tif", 400, 300);
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    click(w, "btnTK25");
    // Leaves only the current symbol on the map, so that the box of all ink is the box of one
    // glyph.
    click(w, "chkFndStAnzeigeAlle");
    for (float zoom : {100.0f, 50.0f, 110.0f, 200.0f}) {
        SCOPED_TRACE(zoom);
        const double z = zoom / 100.0;
        map(w)->setZoom(zoom);
        // Calls the handler directly to redraw at the new zoom. A click would switch the box back
        // and bring in the other symbols.
        w->chkFndStAnzeigeAlle_Click();
        const QRect ink = inkBox(map(w)->picture());
        QFont font(u("Signat"));
        // The symbol is 18 pixels high on the screen, so its height in the picture is divided by
        // the zoom: 36 at 50 %, 9 at 200 %, and 16.36 rounded to 16 at 110 %.
        font.setPixelSize(int(mHelpPic::roundHalfEven(18 / z, 0)));
        // The offsets of 7 and 10 scale the same way. At 50 % the baseline starts at 36, 70; at
        // 200 % it starts at 46.5, rounded to the even 46, and 55.
        const QRectF glyph = QFontMetricsF(font).boundingRect(QChar(65)).translated(
            mHelpPic::roundHalfEven(50 - 7 / z, 0), mHelpPic::roundHalfEven(50 + 10 / z, 0));
        EXPECT_NEAR(ink.left(), glyph.left(), 1);
        // QRect::right() names the last pixel while QRectF::right() is the outer edge, hence the
        // added 1. The tolerance of one pixel allows for smoothed edges.
        EXPECT_NEAR(ink.right() + 1, glyph.right(), 1);
        EXPECT_NEAR(ink.top(), glyph.top(), 1);
        EXPECT_NEAR(ink.bottom() + 1, glyph.bottom(), 1);
    }
}

TEST_P(FindSpotMap, NoFindSpotOnThePictureDrawsNothing)
{
    const QString path = dataPath(u("tk25/3714.tif"));
    writePicture(path, 200, 100);
    // Places the picture at eastings from 9000 and northings up to 1000, far from every find spot.
    writeWorld(path, 9000, 1000);
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    // Counted after opening, since opening the map may already have drawn symbols.
    const int before = w->symbolRedraws();
    click(w, "btnTK25");
    EXPECT_EQ(w->mapKind, 25);
    EXPECT_EQ(w->symbolRedraws(), before);
    EXPECT_TRUE(inkBox(map(w)->picture()).isNull());
}

TEST(FindSpotMapDrawing, NotXorFiguresDrawnTwiceRestoreThePicture)
{
    ImageView view;
    // Inverted xor with the same pen undoes itself: not(not(d xor p) xor p) is d for every bit.
    // The patterned picture tests this on many colours and not just one.
    view.setPicture(plainPicture(120, 90, QColor(200, 180, 20), true));
    const QImage before = view.picture().copy();
    const QVector<QPoint> outline{{10, 10}, {100, 20}, {60, 80}, {15, 60}};
    mHelpPic::drawPolygonOnImage(&view, outline, 4, false);
    EXPECT_NE(view.picture(), before);
    mHelpPic::drawPolygonOnImage(&view, outline, 4, true);
    EXPECT_EQ(view.picture(), before);
    for (int round = 0; round < 2; ++round) {
        QPainter *p = view.beginPaint();
        // The corners are given from the lower right to the upper left, so the drawing must not
        // depend on their order.
        mHelpPic::drawRectangle(p, {QPoint(90, 70), QPoint(20, 5)}, 0, 0xFF0000, 2,
                                mHelpPic::DrawMode::NotXor);
        view.endPaint();
        // True only for the second round: the first drawing must change the picture and the second
        // must restore it.
        EXPECT_EQ(view.picture() == before, round == 1);
    }
}

TEST(FindSpotMapDrawing, TextCellIsFilledOnlyWithABackgroundColour)
{
    ASSERT_TRUE(SymbolFont::registerFont());
    // Background 0 means no box. These colours hold blue in the higher byte and red in the lowest,
    // so 0x00C83200 is blue 200, green 50, red 0, which is the qRgb(0, 50, 200) looked for below.
    for (qint32 back : {0, 0x00C83200}) {
        SCOPED_TRACE(back);
        QImage image = plainPicture(60, 60);
        mHelpPic::WriteOnDC(&image, u("A"), 20, 40, 20, 0x0000FF, back, u("Signat"));
        EXPECT_TRUE(hasColour(image, image.rect(), qRgb(255, 0, 0)));
        EXPECT_EQ(hasColour(image, image.rect(), qRgb(0, 50, 200)), back != 0);
    }
}

TEST_P(FindSpotMap, GeometryOfEachKindAndTheViewCentre)
{
    // A picture larger than the view, so that it can be centred anywhere.
    const QString path = dataPath(u("tk25/3714.tif"));
    writePicture(path, 2000, 2000);
    // With pixel 0, 0 at 3000, 7000, the coordinate 3550, 5850 becomes pixel 550, 1150.
    writeWorld(path, 3000, 7000);
    // FS 1: centre 550, 1150; outline three points; two corners.
    koord(11, 595459203, 1, 3500, 6000);
    koord(11, 595459203, 2, 3700, 6000);
    koord(11, 595459203, 3, 3600, 5800);
    koord(11, 1595220598, 0, 3400, 5900);
    koord(11, -1808801175, 0, 3800, 5700);
    // FS 2: one outline point and one corner.
    koord(12, 595459203, 1, 3900, 6100);
    koord(12, 1595220598, 0, 3300, 5500);
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    click(w, "btnTK25");
    ImageView *m = map(w);
    const QPointF viewCentre(m->width() / 2.0, m->height() / 2.0);
    // Adds picture pixels straight to the widget position, which holds only at 100 %. The
    // tolerance covers the half pixels lost when the view is scrolled to whole ones.
    const auto centreShows = [&](double px, double py) {
        const QRectF dest = m->destinationRect();
        return QLineF(QPointF(dest.left() + px, dest.top() + py), viewCentre).length() <= 1.5;
    };
    // FS 1's outline lies at 500, 1000, 700, 1000 and 600, 1200, with the mean 600, 1066.67. Its
    // corners at 400, 1100 and 800, 1300 have the middle 600, 1200. A centre point is centred on
    // but not drawn. FS 2 has one corner only, so it is drawn but gives no middle to centre on.
    const struct
    {
        qint32 spot;
        const char *kind;
        bool draws;
        double cx, cy; // -1: the view stays
    } cases[] = {
        {11, "Mittelpunkt", false, 550, 1150},
        {11, "Umriss", true, 600, 1066.6667},
        {11, "Linie", true, 600, 1200},
        {11, "SW-Ecke", true, 600, 1200},
        {11, "mittelpunkt", false, -1, -1},
        {11, "Fläche", false, -1, -1},
        {12, "Linie", true, -1, -1},
        {12, "NO-Ecke", true, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.spot);
        if (c.spot != Navigation::aktFndStID())
            w->geheZu(c.spot);
        // Starting from 0, 0 makes "the view stays" something that can be checked.
        m->setScrollPosition(QPoint(0, 0));
        // Redraws the map, so that the figure of the previous case is gone before the comparison
        // picture is taken.
        w->chkFndStAnzeigeAlle_Click();
        const QImage before = m->picture().copy();
        w->zeichneKoord(u(c.kind), false);
        EXPECT_EQ(m->picture() != before, c.draws);
        if (c.cx >= 0)
            EXPECT_TRUE(centreShows(c.cx, c.cy)) << m->scrollPosition().x() << ", "
                                                  << m->scrollPosition().y();
        else
            EXPECT_EQ(m->scrollPosition(), QPoint(0, 0));
    }
    // The outline drawn twice gives the picture back.
    w->geheZu(11);
    // Starts from a clean map again; otherwise the corner drawn last would be part of the
    // comparison.
    w->chkFndStAnzeigeAlle_Click();
    const QImage before = m->picture().copy();
    w->zeichneKoord(u("Umriss"), false);
    w->zeichneKoord(u("Umriss"), false);
    EXPECT_EQ(m->picture(), before);
    // The structure view draws nothing.
    ctl<QRadioButton>(w, "OptAuswertung(0)")->click();
    w->zeichneKoord(u("Umriss"), false);
    EXPECT_EQ(m->picture(), before);
}

TEST_P(FindSpotMap, ACoordinateFarOffTheSheetIsNeitherDrawnNorCentredOn)
{
    const QString path = dataPath(u("tk25/3714.tif"));
    writePicture(path, 2000, 2000);
    writeWorld(path, 3000, 7000);
    // FS 2: its centre and one vertex of its outline absurdly far away.
    execRaw(u("UPDATE tbFndStKoord SET FndStKoordX = 1e300 WHERE FndStID = 12"));
    koord(12, 595459203, 1, 3500, 6000);
    koord(12, 595459203, 2, 3700, 6000);
    // Raw SQL keeps the exponent form; koord() would write the number out with some three hundred
    // digits.
    execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordCount, FndStKoordX, "
              "FndStKoordY) VALUES (12, 595459203, 3, 3600, -1e300)"));
    frmFndStelle *w = openMap(12);
    ASSERT_NE(w, nullptr);
    click(w, "btnTK25");
    ImageView *m = map(w);
    for (const char *kind : {"Mittelpunkt", "Umriss"}) {
        SCOPED_TRACE(kind);
        // A position other than 0, 0 shows that the view is not reset either.
        m->setScrollPosition(QPoint(37, 21));
        const QImage before = m->picture().copy();
        const int shown = mark();
        w->zeichneKoord(u(kind), false);
        EXPECT_EQ(kindsSince(shown), QStringList());
        EXPECT_EQ(m->scrollPosition(), QPoint(37, 21));
        EXPECT_EQ(m->picture(), before);
    }
}

TEST_P(FindSpotMap, SearchBoxJumpsToACoordinateAndTheBarsFollow)
{
    const QString path = dataPath(u("tk25/3714.tif"));
    writePicture(path, 2000, 2000);
    writeWorld(path, 3000, 7000);
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    click(w, "btnTK25");
    ImageView *m = map(w);
    auto *across = ctl<QScrollBar>(w, "lead1ToolHScroll");
    auto *down = ctl<QScrollBar>(w, "lead1ToolVScroll");
    m->setZoom(50);
    m->setScrollPosition(QPoint(0, 0));
    // The scroll bars follow the picture when it is painted, so a paint is forced before they are
    // looked at.
    m->repaintNow();
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    // Typed in any form with "." as decimal mark: centred at 100 %.
    ctl(w, "txtSearch(0)")->setText(u("3550.5 , 5850"));
    click(w, "btnSearch(0)");
    // The jump also brings the zoom back from 50 to 100 %.
    EXPECT_EQ(m->zoom(), 100.0f);
    const QRectF dest = m->destinationRect();
    // 550.5 is rounded to the even pixel.
    EXPECT_NEAR(dest.left() + 550, m->width() / 2.0, 1.5);
    // 7000 - 5850 gives row 1150.
    EXPECT_NEAR(dest.top() + 1150, m->height() / 2.0, 1.5);
    EXPECT_EQ(across->value(), m->scrollPosition().x());
    EXPECT_EQ(down->value(), m->scrollPosition().y());
    // Anything else leaves the view alone.
    const QPoint kept = m->scrollPosition();
    // At the comma this splits into "3550" and "5;5850", and the second part is no number.
    ctl(w, "txtSearch(0)")->setText(u("3550,5;5850"));
    click(w, "btnSearch(0)");
    EXPECT_EQ(m->scrollPosition(), kept);
    // So do numbers that are not finite and a coordinate no view can reach:
    // neither zoom nor scroll position change.
    m->setZoom(50);
    // Taken after the zoom change, because that may move the position itself.
    const QPoint atHalf = m->scrollPosition();
    for (const char *text : {"nan,5850", "inf,5850", "3550,-inf", "-1e300,5"}) {
        SCOPED_TRACE(text);
        ctl(w, "txtSearch(0)")->setText(u(text));
        click(w, "btnSearch(0)");
        EXPECT_EQ(m->zoom(), 50.0f);
        EXPECT_EQ(m->scrollPosition(), atHalf);
    }
    // The bars move the picture.
    across->setValue(300);
    EXPECT_EQ(m->scrollPosition().x(), 300);
    // A picture that fits needs no bars.
    m->setZoom(10);
    // At 10 % the 2000 pixels shrink to 200, which fit into the view.
    m->repaintNow();
    EXPECT_FALSE(across->isVisible());
    EXPECT_FALSE(down->isVisible());
}

TEST_P(FindSpotMap, ZoomClicksShowTheirFactorAndRedrawOnce)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(map(w)->zoom(), 100.0f);
    const int before = w->symbolRedraws();
    for (int step = 1; step <= 5; ++step) {
        click(w, "btnZoomIn");
        EXPECT_EQ(Navigation::statusText(1),
                  u("Zoomfaktor: ") + QString::number(100 + 10 * step) + u(" %"));
    }
    EXPECT_EQ(map(w)->zoom(), 150.0f);
    // The clicks change only the zoom. The symbols wait for the timer, so five quick clicks cost
    // one redraw and not five.
    EXPECT_EQ(w->symbolRedraws(), before);
    // Has to outlast the interval of ZoomTimer; a longer interval there needs a longer wait here.
    QTest::qWait(700);
    EXPECT_EQ(w->symbolRedraws(), before + 1);
    EXPECT_FALSE(ctl<QTimer>(w, "ZoomTimer")->isActive());
}

TEST_P(FindSpotMap, MouseMoveShowsThePositionAndHoversTheNearestFindSpot)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    // The memory figure differs from run to run, so the pattern accepts any three digits or blanks
    // for it.
    const QRegularExpression status(
        u("^Position  X: 3550 Y: 5850  Zoomfaktor: 100 %       Speicher: [ 0-9]{3}%$"));
    moveTo(w, 50, 50);
    EXPECT_TRUE(status.match(Navigation::statusText(1)).hasMatch()) << qPrintable(
        Navigation::statusText(1));
    EXPECT_EQ(w->hoverFndStID, 11);
    // Hovering also moves the map list to the record found, and later steps read that record.
    EXPECT_EQ(Module1::nzLong(w->rsMap.field(u("FndStID"))), 11);
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().startsWith(u("FS 1\r\n\r\nAm Hang")))
        << qPrintable(frmThumb::descriptionText());
    EXPECT_EQ(map(w)->mousePointer(), ImageView::Pointer::Custom);
    // The highlight is drawn over the map and goes when the picture moves.
    auto *highlight = ctl<QWidget>(w, "lead1ToolHover");
    EXPECT_TRUE(highlight->isVisible());
    // Green over the symbol, on the map's window rather than in its picture.
    const QImage over = highlight->grab().toImage();
    const QPointF at = widgetPos(w, 50, 50);
    EXPECT_TRUE(hasColour(over, QRect(int(at.x()) - 9, int(at.y()) - 12, 25, 26),
                          qRgb(0, 255, 0)));
    // Were the highlight painted into the picture, removing it would need a full redraw of the
    // symbols, and a saved picture would contain it.
    EXPECT_FALSE(hasColour(map(w)->picture(), map(w)->picture().rect(), qRgb(0, 255, 0)));
    map(w)->setZoom(200);
    map(w)->repaintNow();
    EXPECT_FALSE(highlight->isVisible());
    map(w)->setZoom(100);
    map(w)->repaintNow();
    // Within the same square nothing is shown again.
    frmThumb::unload();
    // Only 5 and 2 pixels from the last position. The preview was closed by hand, so its return
    // would reveal that the same find spot had been looked up again.
    moveTo(w, 55, 52);
    EXPECT_FALSE(frmThumb::shown());
    // Halfway between FS 1 and a find spot 10 pixels right of it: the first
    // of them in list order.
    spot(14, "FS 4", "Daneben", 2, "1", "1");
    koord(14, 1069749512, 0, 3560, 5850);
    w->RefreshMapKoord();
    // The order of the list comes from its query, so the test reads which of the two stands first
    // and does not assume it.
    qint32 first = 0;
    for (w->rsMap.moveFirst(); !w->rsMap.isEOF() && first == 0; w->rsMap.moveNext()) {
        const qint32 id = Module1::nzLong(w->rsMap.field(u("FndStID")));
        if (id == 11 || id == 14)
            first = id;
    }
    // Forgets the current hover, so that the lookup counts as a new one.
    w->hoverFndStID = 0;
    // Straight to the picture position: the way from a window position to
    // the picture rounds, and an exact tie must stay one.
    w->getFndStInfoFromMap(55, 50);
    // Position 55, 50 is exactly 5 pixels from both 50, 50 and 60, 50.
    EXPECT_EQ(w->hoverFndStID, first);
    EXPECT_EQ(Module1::nzLong(w->rsMap.field(u("FndStID"))), first);
    // Nothing within 20 pixels.
    moveTo(w, 190, 10);
    EXPECT_EQ(w->hoverFndStID, 0);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(map(w)->mousePointer(), ImageView::Pointer::Default);
    // A double-click on an empty place does nothing, on a symbol it goes there.
    w->lead1Tool_DblClick();
    EXPECT_EQ(Navigation::aktFndStID(), 11);
    // The double-click goes to the find spot under the last move, so the move has to come first.
    moveTo(w, 100, 70);
    w->lead1Tool_DblClick();
    flush();
    EXPECT_EQ(Navigation::aktFndStID(), 12);
    // A held button shows the grab hand, which the hover leaves alone.
    moveTo(w, 100, 70);
    w->lead1Tool_MouseDown(ImageView::LeftButton, 0, 0, 0);
    EXPECT_TRUE(w->mapMouseDown);
    EXPECT_EQ(map(w)->cursor().shape(), Qt::ClosedHandCursor);
    // FS 3 lies at 150, 90. Without the held button the hover would change the pointer here.
    moveTo(w, 150, 90);
    EXPECT_EQ(map(w)->cursor().shape(), Qt::ClosedHandCursor);
    w->lead1Tool_MouseUp(ImageView::LeftButton, 0, 0, 0);
    EXPECT_FALSE(w->mapMouseDown);
    EXPECT_EQ(map(w)->mousePointer(), ImageView::Pointer::Default);
}

TEST_P(FindSpotMap, StatusShowsPixelsWithoutWorldFileAndNothingOverTheBlank)
{
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->mapKind, -1);
    Navigation::setStatusText(1, u("Status "));
    // Over the blank the text set above must stay: there is neither a coordinate nor a picture
    // pixel to show.
    moveTo(w, 10, 10);
    EXPECT_EQ(Navigation::statusText(1), u("Status "));
    writePicture(dataPath(u("tk25/3714.png")), 200, 100);
    click(w, "btnTK25");
    ASSERT_EQ(w->mapKind, 25);
    moveTo(w, 30, 40);
    // Without a world file the rows count down from the top edge, so Y is 40 and not a northing.
    // The rest of the text holds varying figures and is left out.
    EXPECT_TRUE(Navigation::statusText(1).startsWith(u("Position  X: 30 Y: 40  Zoomfaktor")))
        << qPrintable(Navigation::statusText(1));
}

TEST_P(FindSpotMap, RightPressCopiesThePointAndOffersTheMapWindow)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    // The two entries belong to the map window. They are added by hand with the object names the
    // handler looks for.
    QMenu *menu = mainMenu("mnuPopUpKartierung");
    QAction *toPoint = menu->addAction(u("in Karte anzeigen"));
    toPoint->setObjectName(u("mnuPopUpGeheZuKoord_0"));
    QAction *toExtent = menu->addAction(u("in Karte anzeigen"));
    toExtent->setObjectName(u("mnuPopUpGeheZuKoord_1"));
    QString seen;
    // The tag is set only while the menu is open and emptied afterwards, so it has to be read at
    // the moment the entry fires.
    QObject::connect(toPoint, &QAction::triggered, toPoint,
                     [&] { seen = toPoint->property("Tag").toString(); });
    // A German locale separates the two formats: the clipboard keeps "." with a comma between the
    // numbers, while the tag has decimal commas and a semicolon. The default locale holds for the
    // whole process and is put back right after the press.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Four decimals show the rounding to three: .1234 becomes .123 and .5678 becomes .568.
    w->mouseMapX = 3500.1234;
    w->mouseMapY = 5800.5678;
    // The answer is queued before the press, because the menu is opened and answered inside the
    // handler.
    script({u("menu: mnuPopUpGeheZuKoord_0")});
    w->lead1Tool_MouseDown(ImageView::RightButton, 0, 0, 0);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("3500.123,5800.568"));
    EXPECT_EQ(seen, u("3500,123;5800,568"));
    EXPECT_EQ(toPoint->property("Tag").toString(), QString());
    EXPECT_FALSE(toExtent->isVisible());
    EXPECT_EQ(menu->defaultAction(), toPoint);
    // Dismissed, the tag is empty as well.
    script({u("menu: <cancel>")});
    w->lead1Tool_MouseDown(ImageView::RightButton, 0, 0, 0);
    EXPECT_EQ(toPoint->property("Tag").toString(), QString());
    // While picking, the right button picks and shows no menu.
    QGuiApplication::clipboard()->setText(u("vorher"));
    w->setGettingCoordinate(true);
    w->lead1Tool_MouseDown(ImageView::RightButton, 0, 0, 0);
    EXPECT_FALSE(w->gettingCoordinate());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("vorher"));
}

TEST_P(FindSpotMap, SavingWritesTheChosenTypeAndRefusesUnknownEndings)
{
    // Without the outside program there is nothing to check against, so the test ends here.
    const QString identify = outsideChecker(u("identify"));
    if (identify.isEmpty())
        return;
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    // The upper-case ending must be understood too. The second "bild.png" saves over an existing
    // file, so five saves leave four files.
    const struct
    {
        const char *name;
        const char *type;
    } cases[] = {{"bild.png", "PNG"}, {"bild.JPG", "JPEG"}, {"bild.tif", "TIFF"},
                 {"bild.bmp", "BMP"}, {"bild.png", "PNG"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = dataPath(u("out/") + u(c.name));
        QDir().mkpath(dataPath(u("out")));
        script({u("file: ") + target});
        w->savePicToFile();
        // ImageMagick names the BMP version ("BMP3").
        const QString seen =
            checkerOutput(identify, {u("-format"), u("%m %w %h"), target}).trimmed();
        // 200 x 100 is the size of the picture itself, whatever part of it the view shows.
        EXPECT_TRUE(QRegularExpression(u("^") + u(c.type) + u("[0-9]? 200 100$"))
                        .match(seen)
                        .hasMatch())
            << qPrintable(seen);
    }
    // No file half written beside the targets.
    EXPECT_EQ(QDir(dataPath(u("out"))).entryList(QDir::Files | QDir::Hidden).size(), 4);
    // An unknown ending writes nothing, and an existing file stays as it was.
    const QString jpeg = dataPath(u("out/alt.jpeg"));
    // An existing file with the refused ending shows that the target is not opened or emptied
    // before the ending is checked.
    writeBytes(jpeg, "alt");
    script({u("file: ") + jpeg, u("msgbox: OK")});
    w->savePicToFile();
    EXPECT_EQ(readBytes(jpeg), QByteArray("alt"));
    EXPECT_TRUE(lastDialogText().contains(u("nicht gespeichert")));
    // Cancelling does nothing.
    script({u("file: ")});
    w->savePicToFile();
    // The four saved pictures and alt.jpeg.
    EXPECT_EQ(QDir(dataPath(u("out"))).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

TEST_P(FindSpotMap, EnlargingAndRestoringGiveTheLayoutsBack)
{
    frmFndStelle *w = openMap(11);
    ASSERT_NE(w, nullptr);
    auto *navigation = w->findChild<QFrame *>(u("Frame2"));
    ASSERT_NE(navigation, nullptr);
    // The order matters: the checks below reach the button frame as 1 and the search field as 2.
    const QList<QWidget *> parts{map(w), ctl<QWidget>(w, "frameControlButtons"),
                                 ctl<QWidget>(w, "txtSearch(0)"), ctl<QWidget>(w, "btnSearch(0)")};
    QList<QRect> first;
    // Taken before the first click, so restoring is compared with the real layout and not with
    // fixed numbers.
    for (QWidget *part : parts)
        first << part->geometry();
    const auto twips = [](int l, int t, int wd, int h) { return Twips::rect(l, t, wd, h); };
    click(w, "ImageAV");
    EXPECT_EQ(map(w)->geometry(), twips(90, 480, 14550, 7650));
    EXPECT_EQ(parts[1]->geometry(), twips(7920, 8160, 6720, 480));
    // Only the top edge is compared; the other arguments are fillers for the conversion from
    // twips.
    EXPECT_EQ(parts[2]->y(), twips(0, 8760, 1, 1).y());
    EXPECT_FALSE(navigation->isVisible());
    EXPECT_FALSE(ctl<QLabel>(w, "lblFstIdent")->isVisible());
    EXPECT_FALSE(ctl<QRadioButton>(w, "OptAuswertung(0)")->isVisible());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnBildSpeichern")->isVisible());
    click(w, "ImageAV");
    for (int i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->geometry(), first[i]) << i;
    EXPECT_TRUE(navigation->isVisible());
    EXPECT_TRUE(ctl<QLabel>(w, "lblFstIdent")->isVisible());
    EXPECT_TRUE(ctl<QRadioButton>(w, "OptAuswertung(1)")->isVisible());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnBildSpeichern")->isVisible());
}

TEST_P(FindSpotMap, PrintMapSwitchesToKarteAndMarksTheFindSpot)
{
    const QString district = dataPath(u("lubi/Landkreis_Tarnholm.jpg"));
    writePicture(district, 2400, 200);
    writeWorld(district, 3500, 5900);
    frmFndStelle *w = open(11);
    ASSERT_NE(w, nullptr);
    // The window starts on another view, so the call itself has to switch to the map before it
    // takes the picture.
    ASSERT_FALSE(ctl<QRadioButton>(w, "OptAuswertung(1)")->isChecked());
    const QImage printed = w->getUebersichtMap();
    EXPECT_TRUE(ctl<QRadioButton>(w, "OptAuswertung(1)")->isChecked());
    EXPECT_TRUE(map(w)->isVisible());
    EXPECT_EQ(map(w)->zoom(), 100.0f);
    // The result is the whole picture in its own size and not the visible part.
    EXPECT_EQ(printed.size(), QSize(2400, 200));
    // Size 2400 / 80 = 30: a red disc of radius 24 at the find spot, a black
    // arm from 30 to 90 pixels beside it, nothing beyond.
    EXPECT_EQ(printed.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    // FS 1 is at 50, 50. The arm runs from column 80 to 140, so 110 is on it and 150 is past its
    // end.
    EXPECT_EQ(printed.pixel(50 + 60, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(printed.pixel(50 + 100, 50) & 0xFFFFFF, 0xFFFFFFu);
    // The map shows the symbols again, not the marker.
    EXPECT_NE(map(w)->picture().pixel(50 + 60, 50) & 0xFFFFFF, 0u);
}

TEST_P(FindSpotMap, PrintedSheetCarriesTheMapOnAPageOfItsOwn)
{
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    const QString pdfimages = outsideChecker(u("pdfimages"));
    if (pdfimages.isEmpty())
        return;
    const QString district = dataPath(u("lubi/Landkreis_Tarnholm.jpg"));
    writePicture(district, 640, 320);
    writeWorld(district, 3500, 5900);
    const QString pdf = dataPath(u("blatt.pdf"));
    // Sends the print to a file. The setting is shared by all tests in the process, so it is
    // cleared as soon as the click returns.
    mHelper::setPrintToPdfForTests(pdf);
    frmFndStelle *w = open(11);
    ASSERT_NE(w, nullptr);
    script({u("dialog: frmPrint click btnPrint")});
    click(w, "btnPrint");
    mHelper::setPrintToPdfForTests(QString());
    ASSERT_TRUE(QFile::exists(pdf));
    // pdftotext ends each page with a form feed, so splitting there gives one text per page.
    const QStringList pages =
        checkerOutput(pdftotext, {u("-layout"), pdf, u("-")}).split(QChar(0x0C));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(u("FS 1 - Karte"))) << qPrintable(pages[1]);
    EXPECT_FALSE(pages[0].contains(u("Karte")));
    // The map's own pixels, on the second page.
    const QStringList images =
        checkerOutput(pdfimages, {u("-list"), pdf}).split(u("\n"), Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 3) << qPrintable(images.join(u("\n")));
    const QStringList first = images[2].simplified().split(QLatin1Char(' '));
    ASSERT_GE(first.size(), 5);
    EXPECT_EQ(first[0], u("2"));
    // The map is embedded with its own pixels and not as a scaled copy of the view.
    EXPECT_EQ(first[3] + u("x") + first[4], u("640x320"));
    EXPECT_TRUE(ctl<QRadioButton>(w, "OptAuswertung(1)")->isChecked());
}

TEST_P(FindSpotMap, RefreshKeepsTheFilterOfTheMapList)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    const auto ids = [&] {
        QList<qint32> found;
        for (w->rsMap.moveFirst(); !w->rsMap.isEOF(); w->rsMap.moveNext())
            found << Module1::nzLong(w->rsMap.field(u("FndStID")));
        // Sorted, because this test is about which records are listed and not about their order.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(ids(), (QList<qint32>{11, 12, 13}));
    // The filter's condition over the map list stays while the filter is on.
    w->m_filterMapCondition = u("tbFundstellen.FndStNr = ?");
    // One value for each placeholder in the condition; the two members are set and cleared
    // together.
    w->m_filterValues = {u("FS 2")};
    w->RefreshMapKoord();
    EXPECT_EQ(ids(), (QList<qint32>{12}));
    // Only FS 2 is drawn: FS 1's place stays bare.
    EXPECT_FALSE(inkBox(map(w)->picture()).intersects(QRect(40, 30, 25, 32)));
    w->m_filterMapCondition.clear();
    w->m_filterValues.clear();
    w->RefreshMapKoord();
    EXPECT_EQ(ids(), (QList<qint32>{11, 12, 13}));
}

TEST_P(FindSpotMap, IsInMapCountsThePictureToTheOuterEdgesOfItsPixels)
{
    // The world file places the centre of pixel 0, 0 at 3500, 5900: the 200
    // x 100 pixels reach from 3499.5 to 3699.5 and from 5800.5 to 5900.5.
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    // The edges themselves count as inside, and a thousandth beyond them does not. Easting 3700
    // would be the centre of column 200, but the last column is 199.
    const struct
    {
        double x, y;
        bool in;
    } cases[] = {{3499.5, 5900.5, true},    {3699.5, 5800.5, true},   {3600, 5850, true},
                 {3500, 5900, true},        {3699.501, 5850, false},  {3700, 5850, false},
                 {3499.499, 5850, false},   {3600, 5900.501, false},  {3600, 5800.499, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(w->IsInMap(c.x, c.y), c.in);
    }
}

TEST_P(FindSpotMap, SymbolsAndThePointerMeetAtThePixelWhoseCentreTheWorldFileGives)
{
    // FS 1 at the centre of pixel 0, 0 is on the sheet; FS 2 at the centre
    // of pixel 200, 50, one beyond the last column, is not.
    execRaw(u("UPDATE tbFndStKoord SET FndStKoordX = 3500, FndStKoordY = 5900 WHERE FndStID = "
              "11"));
    execRaw(u("UPDATE tbFndStKoord SET FndStKoordX = 3700, FndStKoordY = 5850 WHERE FndStID = "
              "12"));
    // Opened only after the rows were changed, so that the map list reads the moved points.
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    const QImage drawn = map(w)->picture();
    // The symbol's baseline starts 7 pixels left of and 10 below its point.
    EXPECT_TRUE(hasColour(drawn, QRect(0, 0, 20, 12), qRgb(255, 0, 0)));
    // A symbol for pixel 200, 50 would have its baseline start at column 193 and so reach into the
    // last columns.
    EXPECT_FALSE(hasColour(drawn, QRect(180, 30, 20, 32), qRgb(255, 0, 0)));
    // Anywhere over pixel 50, 40, also at twice the size, reads its centre.
    for (float zoom : {100.0f, 200.0f}) {
        map(w)->setZoom(zoom);
        map(w)->repaintNow();
        // Three places inside one pixel. All must give the pixel's centre, 3500 + 50 and 5900 -
        // 40, so the position is cut down to the pixel and not interpolated.
        for (double d : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(testing::Message() << zoom << " % at 50 + " << d);
            moveTo(w, 50 + d, 40 + d);
            EXPECT_EQ(w->mouseMapX, 3550);
            EXPECT_EQ(w->mouseMapY, 5860);
        }
    }
}

TEST_P(FindSpotMap, PickStoresThePointUnderTheDialogsFindSpot)
{
    frmFndStelle *w = openOnSheet();
    ASSERT_NE(w, nullptr);
    // Counts the stored points with exactly the picked values, once for the dialog's find spot and
    // once for the other.
    const QString stored =
        u("SELECT COUNT(*) FROM tbFndStKoord WHERE FndStID = %1 AND FndStKoordX = 3560.25 "
          "AND FndStKoordY = 5840.5");
    for (bool recordChange : {false, true}) {
        SCOPED_TRACE(recordChange);
        if (Navigation::aktFndStID() != 11)
            w->geheZu(11);
        frmFndStKoord::setGoOn(false);
        Navigation::setGotoSub(11, 0, 0);
        int shown = 0;
        // The dialog appears twice. The first time a kind is chosen and the button for picking
        // from the map closes it; the second time it comes back with the picked point, which is
        // then stored.
        dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
            if (++shown == 1) {
                d->findChild<DataCombo *>(u("DCFndStKoord"))->pickText(u("SW-Ecke"));
                d->findChild<QPushButton *>(u("btnAusKarte"))->click();
                EXPECT_FALSE(d->isVisible());
                return;
            }
            // The fields show decimal commas, while the query above compares plain numbers.
            EXPECT_EQ(d->findChild<QLineEdit *>(u("txtXKoordinate"))->text(), u("3560,25"));
            EXPECT_EQ(d->findChild<QLineEdit *>(u("txtYKoordinate"))->text(), u("5840,5"));
            d->findChild<QPushButton *>(u("btnAktualisieren"))->click();
        });
        Navigation::LoadNewDoc(20);
        flush();
        ASSERT_TRUE(w->gettingCoordinate());
        // The mode outlasts a record change; the point stays the dialog's.
        if (recordChange)
            w->geheZu(12);
        EXPECT_TRUE(w->gettingCoordinate());
        // Sets the position as if the pointer stood there; the press reads these two members and
        // not its own arguments.
        w->mouseMapX = 3560.25;
        w->mouseMapY = 5840.5;
        w->lead1Tool_MouseDown(ImageView::LeftButton, 0, 0, 0);
        flush();
        EXPECT_EQ(shown, 2);
        EXPECT_FALSE(w->gettingCoordinate());
        // Both rounds store the same point under find spot 11 in one database, so the second round
        // finds two. None may appear under 12, even though that was the current record.
        EXPECT_EQ(count(stored.arg(11)), recordChange ? 2 : 1);
        EXPECT_EQ(count(stored.arg(12)), 0);
        // After the record change the window lists the points of find spot 12, so the entry can be
        // looked for only in the first round.
        if (!recordChange) {
            EXPECT_FALSE(ctl<ListView>(w, "LVFndStKoord")
                             ->findItems(u("SW-Ecke"), Qt::MatchExactly, 1)
                             .isEmpty());
        }
    }
}

SEDIMO_DB_BACKENDS(FindSpotMap);

// Pictures georeferenced by GDAL: the world files it writes convert pixels
// as gdaltransform does.
class FindSpotMapGdal : public SedimoTest
{
protected:
    // Passes one "x y" line to the program and returns its output. Closing the write channel tells
    // the program that the input has ended. A run over 30 seconds gives an empty text, which the
    // size checks of the caller catch.
    static QString transform(const QString &program, const QStringList &args,
                             const QByteArray &input)
    {
        QProcess p;
        p.start(program, args);
        p.write(input);
        p.closeWriteChannel();
        return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
};

TEST_F(FindSpotMapGdal, WorldFilesAgreeWithGdaltransform)
{
    const QString translate = outsideChecker(u("gdal_translate"));
    if (translate.isEmpty())
        return;
    const QString gdaltransform = outsideChecker(u("gdaltransform"));
    if (gdaltransform.isEmpty())
        return;
    writePicture(dataPath(u("roh.png")), 300, 200);
    const struct
    {
        const char *name;
        const char *driver;
        const char *option;
    } files[] = {{"3714.tif", "GTiff", "TFW=YES"}, {"3714_05_gr.png", "PNG", "WORLDFILE=YES"}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString picture = dataPath(u(f.name));
        // The corners span 1500 by 1000 units over 300 x 200 pixels, so one pixel is 5 units wide
        // and high. The option makes GDAL write the world file beside the picture.
        ASSERT_TRUE(QProcess::execute(translate,
                                      {u("-q"), u("-of"), u(f.driver), u("-a_ullr"), u("3500000"),
                                       u("5800600"), u("3501500"), u("5799600"), u("-co"),
                                       u(f.option), dataPath(u("roh.png")), picture}) == 0);
        // GDAL names a PNG's world file ".wld"; the map reads ".pgw".
        const QString wld = picture.left(picture.size() - 3) + u("wld");
        if (QFileInfo::exists(wld)) {
            ASSERT_TRUE(QFile::rename(wld, mHelpPic::worldFileName(picture)));
        }
        mHelpPic::WorldArray world;
        double pixelSize = 0;
        ASSERT_TRUE(mHelpPic::readWorldFile(picture, world, pixelSize));
        // Outer corners of the picture and not pixel centres; the last two lie one past the last
        // column or row.
        for (QPointF corner : {QPointF(0, 0), QPointF(300, 200), QPointF(300, 0)}) {
            SCOPED_TRACE(testing::Message() << corner.x() << ", " << corner.y());
            const QStringList gdal =
                transform(gdaltransform, {picture},
                          QByteArray::number(corner.x()) + ' ' + QByteArray::number(corner.y()) +
                              '\n')
                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(gdal.size(), 2);
            // A world file places the centre of pixel 0, 0; GDAL its corner.
            double x = corner.x() - 0.5, y = corner.y() - 0.5;
            // Converts in place. The world file puts pixel 0, 0 at 3500002.5, so -0.5 gives
            // 3500002.5 - 0.5 * 5 = 3500000, the corner GDAL reports.
            ASSERT_TRUE(mHelpPic::calcCoordinate(x, y, world));
            EXPECT_NEAR(x, gdal[0].toDouble(), 1e-6);
            EXPECT_NEAR(y, gdal[1].toDouble(), 1e-6);
            // And back: gdaltransform -i, rounded to the pixel.
            const QStringList back =
                transform(gdaltransform, {u("-i"), picture},
                          gdal[0].toUtf8() + ' ' + gdal[1].toUtf8() + '\n')
                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(back.size(), 2);
            // Copies, because calcPosOfCoord() overwrites the coordinates with the pixel.
            double px = gdal[0].toDouble(), py = gdal[1].toDouble();
            ASSERT_TRUE(mHelpPic::calcPosOfCoord(px, py, world));
            // GDAL's 300 becomes 299.5 and rounds to the even 300. Its 0 becomes -0.5 and rounds
            // to 0, so ties decide here and both sides must round them alike.
            EXPECT_EQ(px, mHelpPic::roundHalfEven(back[0].toDouble() - 0.5, 0));
            EXPECT_EQ(py, mHelpPic::roundHalfEven(back[1].toDouble() - 0.5, 0));
        }
    }
}

} // namespace
