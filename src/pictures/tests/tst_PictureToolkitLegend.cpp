// The legend of shape-tag groups as an SVG document: its rows from
// tbShapeTags on both database kinds, byte for byte against a golden file,
// well-formed for xmllint whatever the names hold, and rendered by
// rsvg-convert; and the colour texts.
#include "PictureToolkitSupport.h"

#include "core/Cp1252.h"
#include "core/db/Connection.h"
#include "pictures/mHelpPic_legend.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QProcess>

using namespace PictureToolkit;

namespace {

// Each shape row is inserted directly, so a test decides alone which names and colour pairs the
// legend can find in tbShapeTags.
class PictureToolkitLegend : public FullSchemaDbTest
{
protected:
    // The name is bound as a parameter, so "O'Hara" needs no quoting here. Colours are plain
    // integers with red in the lowest byte: 255 is red, 65280 green and 16711680 blue.
    void tag(qint32 shapeId, const QString &name, qint32 fore, qint32 back)
    {
        conn().executeRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, "
                                         "BackColor) VALUES (?, ?, ?, ?)"),
                          {shapeId, name, fore, back});
    }
    // The legend as the map export stores it, in the ANSI code page.
    QString stored(const QString &legend, const char *name)
    {
        // The encoded bytes are written as they are, so the golden comparison covers the code page
        // too: "ü" takes one byte here, not the two of UTF-8.
        const QString file = dataPath(QString::fromUtf8(name));
        writeBytes(file, Cp1252::encode(legend));
        return file;
    }
};

TEST_P(PictureToolkitLegend, ThreeGroupsEqualTheGoldenFileAndRender)
{
    tag(1, QStringLiteral("Mauer"), 0, 16777215);
    tag(2, QStringLiteral("Füllung"), 255, 65535);
    tag(3, QStringLiteral("Grube"), 16711680, 8421504);
    // This group is in the table but not in the request below. A legend that listed it would be
    // 300 high instead of 250, since the height is 100 plus 50 for each row.
    tag(4, QStringLiteral("Pfosten"), 0, 0);
    const QString legend = mHelpPic::createTagLegendSVG(QStringLiteral("Mauer,Füllung,Grube"));
    const QString file = stored(legend, "Plan._Legende.svg");
    QFile golden(testDataPath("/pictools/legend_three_groups.svg"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBytes(file), golden.readAll());
    EXPECT_EQ(lintErrors(file), QString());

    const QImage shown = rendered(file, dataPath(QStringLiteral("legend.png")));
    if (shown.isNull())
        return;
    ASSERT_EQ(shown.size(), QSize(1000, 250));
    // The first group (Füllung, in tag order) has the outline colour red.
    EXPECT_EQ(shown.pixelColor(47, 50).rgb(), qRgb(255, 0, 0));
    // The second swatch carries the fill: 65535 is 0x00FFFF, full red and green without blue,
    // hence yellow.
    EXPECT_EQ(shown.pixelColor(132, 50).rgb(), qRgb(255, 255, 0));
}

TEST_P(PictureToolkitLegend, RowsFollowTheNamesFound)
{
    tag(1, QStringLiteral("A"), 255, 0);
    tag(2, QStringLiteral("O'Hara"), 65280, 0);
    tag(3, QStringLiteral("Zweifarbig"), 255, 0);
    tag(4, QStringLiteral("Zweifarbig"), 65280, 16711680);
    // Shapes 3 and 5 share name and both colours and fall into one row, while shape 4 differs. The
    // name therefore yields two rows, not one and not three.
    tag(5, QStringLiteral("Zweifarbig"), 255, 0);
    struct Case
    {
        const char *tags;
        int rows; // -1: the empty text
        const char *contains;
    };
    // A name without shapes adds no row but does not spoil the others: "A,hintergrund" still gives
    // one. Rows stand 50 apart, so the second "Zweifarbig" text is at y 105 after 55.
    const Case cases[] = {
        {"Keine,Nichts", -1, ""},
        {"", -1, ""},
        {"A", 1, "<svg viewBox=\"0 0 1000 150\""},
        {"A,hintergrund", 1, "x =\"10\" y=\"35\" width=\"75\" height=\"30\">"},
        {"O'Hara", 1, "y=\"55\">O'Hara</text>"},
        {"Zweifarbig", 2, "y=\"105\">Zweifarbig</text>"},
        {"A,O'Hara,Zweifarbig", 4, "<svg viewBox=\"0 0 1000 300\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tags);
        const QString legend = mHelpPic::createTagLegendSVG(QString::fromUtf8(c.tags));
        // With no row found there is no document at all, not an SVG with an empty frame.
        if (c.rows < 0) {
            EXPECT_EQ(legend, QString());
            continue;
        }
        // One title belongs to the document and two to each row, one for each of its colours: four
        // rows give nine.
        EXPECT_EQ(legend.count(QStringLiteral("<title>")), 1 + 2 * c.rows);
        EXPECT_TRUE(legend.contains(QString::fromUtf8(c.contains))) << legend.toStdString();
        EXPECT_TRUE(legend.endsWith(QStringLiteral("\r\n\r\n</svg>")));
    }
}

TEST_P(PictureToolkitLegend, MarkupAndForeignCharactersKeepTheDocumentWellFormed)
{
    // The name holds all three markup characters, and "]]>" may not stand literally in XML text,
    // so its ">" has to be escaped as well.
    tag(1, QStringLiteral("A&B<C]]>"), 255, 0);
    tag(2, QStringLiteral("Ziegel €"), 0, 255);
    const QString legend = mHelpPic::createTagLegendSVG(QStringLiteral("A&B<C]]>,Ziegel €"));
    EXPECT_TRUE(legend.contains(QStringLiteral("<title>A&amp;B&lt;C]]&gt; Konturfarbe</title>")));
    EXPECT_TRUE(legend.contains(QStringLiteral(">Ziegel &#x20AC;</text>")));
    // stored() encodes the legend next, so every character must have a place in the code page by
    // then.
    EXPECT_TRUE(Cp1252::canEncode(legend));
    EXPECT_EQ(lintErrors(stored(legend, "escaped.svg")), QString());
}

// A TEST_P suite runs only once it is instantiated, here with the database kinds.
SEDIMO_DB_BACKENDS(PictureToolkitLegend);

// The integer holds red in its lowest byte, the text puts red first: 0x123456 has red 0x56, green
// 0x34 and blue 0x12 and becomes #563412.
TEST(PictureToolkitColours, SvgColourReordersBlueGreenRedAndDropsHighBits)
{
    struct Case
    {
        qint32 value;
        const char *text;
    };
    // Only the low 24 bits count. The top byte of 0x01FF0000 is dropped, which leaves pure blue,
    // and -1 has all bits set, which leaves white.
    const Case cases[] = {
        {255, "#FF0000"},     {65280, "#00FF00"},      {16711680, "#0000FF"},
        {0, "#000000"},       {-1, "#FFFFFF"},         {16777215, "#FFFFFF"},
        {8421504, "#808080"}, {0x01FF0000, "#0000FF"}, {0x123456, "#563412"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(mHelpPic::svgColor(c.value), QString::fromUtf8(c.text));
    }
}

} // namespace
