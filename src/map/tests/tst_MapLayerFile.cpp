/*
 * Checks how the map layer file is found, created and parsed, and how the checkable layer list is
 * built from a server's layer field. The file tests work in a data folder with a database folder
 * below it, while the parsing tests pass bytes straight to the parser. The list tests look at
 * positions, because the list is a fixed sequence of kinds, their labels, server layers and
 * trailing entries. A State object outlives each filling of the list and carries the user's checks
 * over to the next one.
 */
#include "core/Cp1252.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "map/MapLayerFile.h"
#include "map/MapLayerList.h"
#include "testsupport/TestFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>

namespace {

// Encodes as Windows-1252, the encoding in which the parser reads the file.
QByteArray line(const QString &text)
{
    return Cp1252::encode(text);
}

class MapLayerFileTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The database folder is shared by the whole process, so the old value is kept and put
        // back in TearDown; later tests would otherwise search this test's folder.
        m_oldDb = Module1::dbFolder();
        QDir(dataDir()).mkpath(QStringLiteral("db"));
        Module1::setDbFolder(dataPath(QStringLiteral("db/")));
    }
    void TearDown() override
    {
        Module1::setDbFolder(m_oldDb);
        SedimoTest::TearDown();
    }
    QString m_oldDb;
};

} // namespace

TEST_F(MapLayerFileTest, AMissingFileIsCreatedInTheDataFolderWithTheDefaultLine)
{
    const QString path = MapLayerFile::locateOrCreate();
    EXPECT_EQ(path, dataPath(QStringLiteral("MapLayer")));
    // The default line has twelve fields separated by tabs and no line end. URL, layer and style
    // are empty, and the last two numbers are 100.
    EXPECT_EQ(readBytes(path), QByteArray("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    const QList<MapLayerEntry> entries = MapLayerFile::read(path);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().Name, QStringLiteral("-"));
    EXPECT_TRUE(entries.first().URL.isEmpty());
    EXPECT_EQ(entries.first().Reserve3, 100);
}

TEST_F(MapLayerFileTest, TheDatabaseFoldersFileWins)
{
    // A line with nothing but a name is enough, since the name tells which of the two files was
    // read. The data folder's file is used as long as the database folder has none, and loses once
    // both exist.
    writeBytes(dataPath(QStringLiteral("MapLayer")), line(QStringLiteral("data")));
    EXPECT_EQ(MapLayerFile::locate(), dataPath(QStringLiteral("MapLayer")));
    writeBytes(dataPath(QStringLiteral("db/MapLayer")), line(QStringLiteral("shared")));
    EXPECT_EQ(MapLayerFile::locateOrCreate(), dataPath(QStringLiteral("db/MapLayer")));
    EXPECT_EQ(MapLayerFile::read(MapLayerFile::locate()).first().Name, QStringLiteral("shared"));
}

TEST(MapLayerFileParse, LinesAreReadWhateverTheirEndsAndFieldCounts)
{
    // Fields in order: name, URL, layer, style, EPSG code, format, file extension, greyscale flag
    // and four numbers.
    const QByteArray full = "Flur\thttp://h/wms?\ta,b\tst\t25832\timage/jpeg\tjpg\tTrue\t1\t2\t3,5\t4";
    // The input mixes a full line, a blank one, one with eleven fields and one with thirteen.
    // Neither the blank line nor the line end after the last entry may produce an entry, so three
    // remain.
    const QList<MapLayerEntry> e = MapLayerFile::parse(
        full + "\r\n\r\n" + "Eleven\thttp://e/?\tx\t\t31467\timage/gif\tgif\twahr\t0\t0\t50\r\n" +
        Cp1252::encode(QStringLiteral("Fläche\thttp://f/?\t\t\t0\timage/png\tpng\t1\t0\t0\t100\t100"
                                      "\textra")) +
        "\r\n");
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].Name, QStringLiteral("Flur"));
    EXPECT_EQ(e[0].URL, QStringLiteral("http://h/wms?"));
    EXPECT_EQ(e[0].Layer, QStringLiteral("a,b"));
    EXPECT_EQ(e[0].Style, QStringLiteral("st"));
    EXPECT_EQ(e[0].EPSG, QStringLiteral("25832"));
    EXPECT_EQ(e[0].Format, QStringLiteral("image/jpeg"));
    // The three lines write the flag as True, wahr and 1, and all of these must be read as set.
    EXPECT_TRUE(e[0].Graustufe);
    // The file has "3,5" here: a decimal comma is accepted.
    EXPECT_EQ(e[0].Reserve3, 3.5);
    EXPECT_EQ(e[0].Reserve4, 4);
    // Eleven fields: the twelfth from the default line.
    EXPECT_EQ(e[1].Name, QStringLiteral("Eleven"));
    EXPECT_TRUE(e[1].Graustufe);
    EXPECT_EQ(e[1].Reserve3, 50);
    // The line ends after 50, its eleventh field, so the last number is the default 100 and not 0.
    EXPECT_EQ(e[1].Reserve4, 100);
    // Windows-1252 text; a thirteenth field is ignored.
    EXPECT_EQ(e[2].Name, QStringLiteral("Fläche"));
    EXPECT_TRUE(e[2].Graustufe);
    EXPECT_EQ(e[2].Reserve4, 100);

    // Without a tab the whole text is the name, and the other eleven fields come from the default
    // line.
    const QList<MapLayerEntry> shortLine = MapLayerFile::parse("Nur Name");
    ASSERT_EQ(shortLine.size(), 1);
    EXPECT_EQ(shortLine[0].Name, QStringLiteral("Nur Name"));
    EXPECT_EQ(shortLine[0].EPSG, QStringLiteral("0"));
    EXPECT_EQ(shortLine[0].Format, QStringLiteral("image/png"));
    EXPECT_FALSE(shortLine[0].Graustufe);
}

TEST(MapLayerFileParse, AReservedNumberThatIsNotFiniteGivesTheDefaultLinesValue)
{
    // The first two reserved numbers default to 0, the last two to 100.
    struct Row {
        const char *field;
        double first, last;
    };
    // "1e400" is a well-formed number but too large for a double, so it is treated like the
    // infinities. "12,5" and "12.5" mean the same, and negative numbers are kept.
    const Row rows[] = {{"inf", 0, 100},     {"-inf", 0, 100},   {"nan", 0, 100},
                        {"NaN", 0, 100},     {"1e400", 0, 100},  {"12.5", 12.5, 12.5},
                        {"12,5", 12.5, 12.5}, {"-3", -3, -3}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.field);
        // The same text goes into all four number fields, so one line shows both defaults: "nan"
        // gives 0, 0, 100 and 100.
        const QList<MapLayerEntry> e = MapLayerFile::parse(
            QByteArray("W\thttp://w/?\tl\t\t0\timage/png\tpng\t0\t") + r.field + "\t" +
            r.field + "\t" + r.field + "\t" + r.field);
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e[0].Reserve1, r.first);
        EXPECT_EQ(e[0].Reserve2, r.first);
        EXPECT_EQ(e[0].Reserve3, r.last);
        EXPECT_EQ(e[0].Reserve4, r.last);
    }
}

TEST(MapLayerFileParse, AFileWithoutEntriesGivesTheDefaultEntry)
{
    // An empty file and one with just blank lines both yield one entry, so a caller may take the
    // first entry without checking the size.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\r\n\r\n")}) {
        const QList<MapLayerEntry> e = MapLayerFile::parse(bytes);
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e[0].Name, QStringLiteral("-"));
    }
}

TEST(MapLayerFileParse, TheCodeAndTheExtensionNeverComeFromRawText)
{
    MapLayerEntry e = MapLayerFile::defaultEntry();
    const struct
    {
        const char *epsg;
        qint32 code;
    } codes[] = {{"25832", 25832}, {" 31467 ", 31467}, {"0 OR 1=1", 0}, {"", 0}, {"x", 0}};
    // Blanks around the number are accepted, but the field as a whole has to be a number;
    // otherwise the code is 0.
    for (const auto &c : codes) {
        e.EPSG = QString::fromLatin1(c.epsg);
        EXPECT_EQ(MapLayerFile::epsgCode(e), c.code) << c.epsg;
    }
    // The extension must follow from the format, so this path-like text may not show up in any
    // result. Formats that are not recognised, such as image/svg+xml, and an empty one give png.
    e.FileExt = QStringLiteral("/../../x");
    const struct
    {
        const char *format;
        const char *ext;
    } formats[] = {{"image/png", "png"}, {"image/jpeg", "jpg"}, {"image/gif", "gif"},
                   {"image/svg+xml", "png"}, {"", "png"}};
    for (const auto &f : formats) {
        e.Format = QString::fromLatin1(f.format);
        EXPECT_EQ(MapLayerFile::pictureExtension(e), QString::fromLatin1(f.ext)) << f.format;
    }
}

// ------------------------------------------------------------ layer list

namespace {

class LayerListTest : public SedimoTest
{
protected:
    QStringList texts() const
    {
        QStringList t;
        for (int i = 0; i < list.count(); ++i)
            t << list.item(i)->text();
        return t;
    }
    QList<bool> checks() const
    {
        QList<bool> c;
        for (int i = 0; i < list.count(); ++i)
            c << (list.item(i)->checkState() == Qt::Checked);
        return c;
    }
    QListWidget list;
    QComboBox combo;
    // Kept beside the widgets so that a second filling finds the checks and positions recorded by
    // the first.
    MapLayerList::State state;
};

} // namespace

TEST_F(LayerListTest, EachVariantListsItsKindsLabelsAndTrailingEntries)
{
    struct Case
    {
        const char *name;
        MapLayerList::Variant variant;
        QString first;
        int kinds;
        bool firstChecked;
    };
    // The normal list has nine kinds, the other two have eleven. Only the city variant starts with
    // its first kind unchecked.
    const Case cases[] = {
        {"normal", {false, false, false}, QStringLiteral("Ausgrabung (Polygon)"), 9, true},
        {"city", {true, true, false}, QStringLiteral("Bodendenkmal (Polygon)"), 11, false},
        {"find-spot register", {true, false, true}, QStringLiteral("Bodendenkmal (Polygon)"), 11,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget l;
        QComboBox cb;
        MapLayerList::State s;
        MapLayerList::fillLayerList(&l, &cb, s, c.variant, QStringLiteral("w1,w2"));
        const int n = c.kinds;
        // Kinds and their labels take two rows per kind, followed by two server layers, two fixed
        // entries and perhaps GeoPics. That makes 2 * 9 + 2 + 2 = 22 rows for the normal variant
        // and 2 * 11 + 2 + 2 + 1 = 27 for the find-spot register.
        ASSERT_EQ(l.count(), 2 * n + 2 + 2 + (c.variant.hasGeoPic ? 1 : 0));
        EXPECT_EQ(l.item(0)->text(), c.first);
        EXPECT_EQ(l.item(n)->text(), QStringLiteral("Text - ") + c.first);
        EXPECT_EQ(l.item(0)->checkState() == Qt::Checked, c.firstChecked);
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(l.item(i)->checkState(), Qt::Checked) << i;
        for (int i = n; i < 2 * n; ++i)
            EXPECT_EQ(l.item(i)->checkState(), Qt::Unchecked) << i;
        EXPECT_EQ(l.item(2 * n)->text(), QStringLiteral("w1"));
        EXPECT_EQ(l.item(2 * n + 2)->text(), QStringLiteral("Objekte aus Suche"));
        EXPECT_EQ(l.item(2 * n + 3)->text(), QStringLiteral("Binnenkonturen"));
        // The stored position counts from 1: in the normal list Binnenkonturen is at index 21 and
        // recorded as 22. This leaves 0 free to mean that an entry does not exist, as for GeoPics
        // below.
        EXPECT_EQ(s.innerContourEntry[0], 2 * n + 4);
        if (c.variant.hasGeoPic) {
            EXPECT_EQ(l.item(2 * n + 4)->text(), QStringLiteral("GeoPics"));
            EXPECT_EQ(s.geoPicEntry[0], 2 * n + 5);
        } else {
            EXPECT_EQ(s.geoPicEntry[0], 0);
        }
        // The combo gets the kinds alone, without labels or server layers, and carries the kind's
        // code as item data.
        EXPECT_EQ(cb.count(), n);
        EXPECT_EQ(cb.itemData(0).toInt(), c.variant.findSpotVariant ? 1 : 2);
        EXPECT_EQ(l.item(n - 1)->data(Qt::UserRole).toInt(), 10);
    }
    // The normal order of the codes.
    QList<int> codes;
    for (const MapLayerList::Kind &k : MapLayerList::kindTable(false))
        codes << k.code;
    // Code 11 stands between 4 and 5 and there is no 6, so a kind's code cannot be worked out from
    // its row.
    EXPECT_EQ(codes, (QList<int>{2, 3, 4, 11, 5, 7, 8, 9, 10}));
}

TEST_F(LayerListTest, TheServersLayerFieldGivesItsEntriesAsWritten)
{
    const struct
    {
        // The field is split at commas without trimming, so " b" keeps its blank and the gap in
        // "a,,b" becomes an empty entry. A field that is empty or begins with a comma gives no
        // server layers at all.
        const char *field;
        QStringList wms;
    } cases[] = {{"a, b", {"a", " b"}}, {",a", {}}, {"a,,b", {"a", "", "b"}}, {"", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        QListWidget l;
        MapLayerList::State s;
        // The combo may be null; then just the list is filled.
        MapLayerList::fillLayerList(&l, nullptr, s, {}, QString::fromLatin1(c.field));
        QStringList wms;
        // The default variant has nine kinds, so the server layers start at 2 * 9 = 18 and end
        // before the two fixed entries.
        for (int i = 18; i < l.count() - 2; ++i)
            wms << l.item(i)->text();
        EXPECT_EQ(wms, c.wms);
        EXPECT_EQ(l.item(l.count() - 2)->text(), QStringLiteral("Objekte aus Suche"));
    }
}

TEST_F(LayerListTest, ARebuildKeepsKindChecksAndChecksWmsAndSearchAgain)
{
    MapLayerList::Variant v{false, false, true};
    MapLayerList::fillLayerList(&list, &combo, state, v, QStringLiteral("w1,w2"));
    // The user's clicks as the window's check handler records them.
    list.item(2)->setCheckState(Qt::Unchecked);
    // The rebuild takes the checks of kinds and labels from the state, not from the old rows, so a
    // click has to be recorded here to survive. The server layer and search rows below are
    // unchecked in the widget alone.
    state.layerChecks[2] = false;
    list.item(9)->setCheckState(Qt::Checked);
    // Row 9 is the first label, which is unchecked by default; a true here can only come from the
    // recorded click.
    state.layerChecks[9] = true;
    list.item(18)->setCheckState(Qt::Unchecked);                // w1
    list.item(20)->setCheckState(Qt::Unchecked);                // Objekte aus Suche
    list.item(21)->setCheckState(Qt::Unchecked);                // Binnenkonturen
    state.innerContourEntry[1] = 0;
    // Another server with one layer and a renamed trench term.
    Module1::Write_INI(QStringLiteral("NameConvention"), QStringLiteral("Schnitt"),
                       QStringLiteral("Sondage"));
    // Writing the setting does not change the terms already loaded, so they are read again before
    // the list is rebuilt.
    Module1::loadNameConvention();
    MapLayerList::fillLayerList(&list, &combo, state, v, QStringLiteral("x"));
    const QStringList t = texts();
    const QList<bool> c = checks();
    // Nine kinds, nine labels, one server layer, then the search entry, Binnenkonturen and
    // GeoPics. That is one row fewer than before, which shifts the trailing entries up.
    ASSERT_EQ(t.size(), 18 + 1 + 3);
    EXPECT_EQ(t[1], QStringLiteral("Sondage (Polygon)"));
    EXPECT_EQ(t[10], QStringLiteral("Text - Sondage (Polygon)"));
    // The object-kind combo keeps its first captions.
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Schnitt (Polygon)"));
    EXPECT_FALSE(c[2]);
    EXPECT_TRUE(c[9]);
    EXPECT_EQ(t[18], QStringLiteral("x"));
    // Row 18 was unchecked when it held w1; the new server's layer in the same place starts
    // checked.
    EXPECT_TRUE(c[18]);
    EXPECT_TRUE(c[19]); // Objekte aus Suche checked again
    EXPECT_FALSE(c[20]); // Binnenkonturen as the user left it
    // The recorded position follows the shift, from 22 with two server layers to 21 with one.
    EXPECT_EQ(state.innerContourEntry[0], 21);
    EXPECT_EQ(t[21], QStringLiteral("GeoPics"));
    // Counts from 1 as well: the search entry is at index 19.
    EXPECT_EQ(MapLayerList::searchEntryPosition(&list, state), 20);
}
