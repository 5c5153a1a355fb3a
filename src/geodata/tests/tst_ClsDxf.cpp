// The DXF writer: its numbers, its lines, its entities compared byte for byte
// with reviewed files (SEDIMO_UPDATE_GOLDEN=1 rewrites them; look at them
// before committing), the files read back by GDAL's ogrinfo as a CAD user's
// program reads them, and the output's life cycle as the user sees it.
#include "geodata/ClsDxf.h"
#include "geodata/DxfFixed.h"
#include "core/TextLiterals.h"

#include "core/Cp1252.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core_ui/cFileOpenSave.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <clocale>
#include <functional>

namespace {

DxfFixed fx(double v) { return DxfFixed::fromDouble(v); }

QString goldenPath(const QString &name)
{
    return testDataPath() + u("/dxf/") + name;
}

// The lines of a file as the writer wrote them (CR LF separated).
QStringList linesOf(const QByteArray &bytes)
{
    return Cp1252::decode(bytes).split(u("\r\n"));
}

class DxfTest : public SedimoTest
{
protected:
    QString target(const QString &name = u("out.dxf")) const { return dataPath(name); }

    // The bytes of a whole output: opened on the name, drawn, closed.
    QByteArray written(const std::function<void(ClsDxf &)> &draw)
    {
        const QString path = target();
        // Removed first, so the bytes read at the end cannot stem from an earlier call in the same
        // test.
        QFile::remove(path);
        ClsDxf dxf;
        dxf.DXFFilename = path;
        dxf.setXOpen(true);
        draw(dxf);
        // The target gets its content only on closing, so the read has to come after it.
        dxf.setXOpen(false);
        return readBytes(path);
    }

    // The entity lines of an output: without the section head and end.
    QStringList entityLines(const std::function<void(ClsDxf &)> &draw)
    {
        QStringList lines = linesOf(written(draw));
        const QStringList head{u(" 0"), u("SECTION"), u(" 2"), u("ENTITIES")};
        // The file ends in EOF and two CR LF, and splitting there leaves two empty strings behind
        // EOF.
        const QStringList end{u(" 0"), u("ENDSEC"), u(" 0"), u("EOF"), QString(), QString()};
        // EXPECT and not ASSERT, since a fatal assertion can only return from a void function.
        EXPECT_EQ(lines.mid(0, 4), head);
        EXPECT_EQ(lines.mid(lines.size() - 6), end);
        // Four lines of head and six of end come off: an output of 20 lines with one point leaves
        // the point's 10.
        return lines.mid(4, lines.size() - 10);
    }

    // Needs at least one dialog on record, as last() may not be called on an empty list.
    QJsonObject lastEntry() const { return dialogs().transcript().last(); }
};

// ---------------------------------------------------------------- numbers

struct NumberCase
{
    double value;
    const char *line;
};

// Ties are settled on the decimal digits and go to the even neighbour: 0.03125 gives 0.0312,
// 0.09375 gives 0.0938. Trailing zeros and a bare point are dropped, and a negative value that
// rounds to zero loses its sign, as -0.00005 shows.
const NumberCase numberCases[] = {
    {0.25, "0.25"},
    {5.1, "5.1"},
    {7, "7"},
    {-0.5, "-0.5"},
    {0, "0"},
    {-0.00004, "0"},
    {0.03125, "0.0312"},
    {0.09375, "0.0938"},
    {0.12345, "0.1234"},
    {3500000.12345, "3500000.1234"},
    {5600000.00005, "5600000"},
    {-0.00005, "0"},
    {-0.00015, "-0.0002"},
    {12.5, "12.5"},
};

void expectNumberLines()
{
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fx(c.value).text(), u(c.line));
    }
}

TEST(DxfFixedTest, RoundsOnDecimalDigitsTiesToEvenAndWritesShortestForm) { expectNumberLines(); }

TEST(DxfFixedTest, LinesDoNotDependOnTheGermanLocale)
{
    const QLocale before;
    // Copied into a string because the pointer setlocale returns may be invalid after the next
    // call.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Where de_DE.UTF-8 is not installed the call fails and changes nothing; the QLocale default
    // is then the only German part.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    expectNumberLines();
    // Both settings apply to the whole process and would reach later tests.
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(before);
}

TEST(DxfFixedTest, ArithmeticRoundsBackToFourDecimals)
{
    EXPECT_EQ((DxfFixed(2) * fx(12.5) / DxfFixed(3)).text(), u("8.3333"));
    EXPECT_EQ((fx(0.0001) / DxfFixed(2)).text(), u("0"));      // 0.00005: tie to even 0
    EXPECT_EQ((fx(0.0003) / DxfFixed(2)).text(), u("0.0002")); // 0.00015: tie to even 2
    EXPECT_EQ((fx(-0.0003) / DxfFixed(2)).text(), u("-0.0002"));
    // 1.0001 squared is 1.00020001, which rounds to 1.0002.
    EXPECT_EQ((fx(1.0001) * fx(1.0001)).text(), u("1.0002"));
    EXPECT_EQ((fx(0.5) + fx(-0.75)).text(), u("-0.25"));
    // A value beyond the type's range is refused rather than wrapped round.
    EXPECT_THROW(DxfFixed::fromDouble(1e300), SedimoError);
}

// ---------------------------------------------------------------- lines

TEST(DxfLineTest, LineTextIsUpperCaseLetterByLetterWithItsFirstCommaAPoint)
{
    // Letters change one for one, so ß stays where a whole-string upper case would make it SS.
    // Only the first comma becomes a point, and a line break becomes one blank, with CR LF
    // counting as one break.
    const struct
    {
        const char *value;
        const char *line;
    } cases[] = {
        {"Text_Maßnahme", "TEXT_MAßNAHME"},
        {"Fund 3, Kiste 2, Regal", "FUND 3. KISTE 2, REGAL"},
        {"12,5", "12.5"},
        {"Zeile eins\r\nzwei\rdrei\nvier", "ZEILE EINS ZWEI DREI VIER"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ClsDxf::lineText(u(c.value)), u(c.line));
    }
}

TEST_F(DxfTest, EveryLineIsWindows1252WithCrLfAndABrokenTextStaysOneLine)
{
    const QByteArray bytes = written([](ClsDxf &dxf) {
        dxf.PrintDevice(u("Ł und ß, ä"));
        dxf.PrintDevice(u("erste\r\nzweite"));
    });
    // Ł has no place in Windows-1252 and comes out as a question mark; ß is DF and the capital Ä
    // is C4 there.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n? UND \xdf. \xc4\r\nERSTE ZWEITE\r\n")));
    EXPECT_TRUE(bytes.endsWith("EOF\r\n\r\n"));
}

TEST_F(DxfTest, EmptyLayerBecomesZeroAndStays)
{
    const QStringList lines = entityLines([](ClsDxf &dxf) {
        dxf.XPoint(fx(1), fx(2), fx(3));
        // The writer sets its own Layer when an entity finds it empty, so the caller sees the
        // change and later entities use it too.
        EXPECT_EQ(dxf.Layer, u("0"));
    });
    // Lines come in pairs, a group code and its value: 0 the entity, 8 the layer, 10, 20 and 30
    // the coordinates.
    EXPECT_EQ(lines, (QStringList{u(" 0"), u("POINT"), u("8"), u("0"), u("10"), u("1"), u("20"),
                                  u("2"), u("30"), u("3")}));
}

TEST_F(DxfTest, OnlyA16BitColourWritesTheColourGroup)
{
    // The same number 5 is tried in several variant types: the type decides, not whether the value
    // converts to a colour number.
    const struct
    {
        QVariant colour;
        bool written;
    } cases[] = {
        {QVariant::fromValue<qint16>(5), true},
        {QVariant::fromValue<qint32>(5), false},
        {QVariant(), false},
        {QVariant(u("5")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colour.typeName() ? c.colour.typeName() : "empty");
        const QStringList lines = entityLines([&](ClsDxf &dxf) {
            dxf.Color = c.colour;
            dxf.Layer = u("L");
            dxf.XPoint(fx(0), fx(0), fx(0));
        });
        // With coordinates 0 and layer L, the text 62 can come from nothing but the colour group.
        EXPECT_EQ(lines.contains(u("62")), c.written);
        if (c.written)
            EXPECT_EQ(lines.mid(4, 2), (QStringList{u("62"), u("5")}));
    }
}

// ---------------------------------------------------------------- entities, golden files

struct GoldenCase
{
    const char *file;
    std::function<void(ClsDxf &)> draw;
};

void triangle(ClsDxf &dxf)
{
    // as the polyline procedure of the map and record exports draws a closed outline
    dxf.Color = QVariant::fromValue<qint16>(3);
    dxf.Layer = u("Fläche alt");
    dxf.XPointAdd(fx(0), fx(0), fx(1.5));
    dxf.XPointAdd(fx(10), fx(0), fx(1.5));
    dxf.XPointAdd(fx(5), fx(8.25), fx(1.5));
    // The outline is closed twice over: the first point is repeated and the flag 1 is passed.
    dxf.XPointAdd(fx(0), fx(0), fx(1.5));
    dxf.XPline(1);
}

const GoldenCase goldenCases[] = {
    {"closed_triangle.dxf", triangle},
    {"open_polyline.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Profil");
         dxf.LineType = u("Dashed");
         // The first point passes two values more than the others, so the file covers given and
         // default ones.
         dxf.XPointAdd(fx(3500000.1), fx(5600000.25), fx(0), fx(0.5), fx(0.25));
         dxf.XPointAdd(fx(3500010), fx(5600001), fx(0));
         dxf.XPointAdd(fx(3500020.3), fx(5600000), fx(0));
         dxf.XPline();
     }},
    {"text.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Text_Maßnahme");
         dxf.TextHeight = fx(0.1);
         dxf.TextAngle = fx(12.5);
         dxf.XText(u("Fund 3, Kiste 2, Regal"), fx(1), fx(2), fx(0));
     }},
    {"solids.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Flaechen");
         dxf.XPointAdd(fx(0), fx(0), fx(0));
         dxf.XPointAdd(fx(1), fx(0), fx(0));
         dxf.XSolid(); // two points: nothing
         dxf.XPointNew();
         dxf.XPointAdd(fx(0), fx(0), fx(0));
         dxf.XPointAdd(fx(1), fx(0), fx(0));
         dxf.XPointAdd(fx(0), fx(1), fx(0));
         dxf.XSolid();
         dxf.XPointAdd(fx(10), fx(10), fx(0));
         dxf.XPointAdd(fx(11), fx(10), fx(0));
         dxf.XPointAdd(fx(10), fx(11), fx(0));
         dxf.XPointAdd(fx(11), fx(11), fx(0));
         dxf.XSolid();
     }},
    {"nets.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Netz");
         // XNet leaves out index 0 of its arrays, so these two calls carry one and two points, too
         // few for a triangle.
         dxf.XNet({fx(0), fx(1)}, {fx(0), fx(1)}, {fx(0), fx(1)});
         dxf.XNet({fx(0), fx(1), fx(2)}, {fx(0), fx(1), fx(2)}, {fx(0), fx(1), fx(2)});
         // Five values for four points, the corners of a square of side 10 at heights 1 to 4.
         dxf.XNet({fx(0), fx(0), fx(10), fx(0), fx(10)}, {fx(0), fx(0), fx(0), fx(10), fx(10)},
                  {fx(0), fx(1), fx(2), fx(3), fx(4)});
     }},
    {"arrow.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Pfeil");
         dxf.XArrow(fx(0), fx(0), fx(0), fx(10), fx(1), fx(2), fx(3), fx(30));
     }},
    {"cote.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Hoehe");
         dxf.TextHeight = fx(0.1);
         dxf.XCote(u("12,5"), fx(0), fx(0), fx(0), fx(3));
         // The text height belongs to the caller and must be unchanged after the call.
         EXPECT_EQ(dxf.TextHeight, fx(0.1));
     }},
    {"circle_arc_line.dxf",
     [](ClsDxf &dxf) {
         dxf.Layer = u("Kreise");
         // Centre coordinates are all that XCircle and XArc take as arguments; radius and angles
         // have to be on the writer before.
         dxf.Radius = fx(2.5);
         dxf.S_Angle = fx(45);
         dxf.E_Angle = fx(180);
         dxf.XCircle(fx(1), fx(1), fx(0));
         dxf.XArc(fx(5), fx(5), fx(0));
         dxf.XLine(fx(0), fx(0), fx(0), fx(10), fx(-5.5), fx(1));
     }},
};

TEST_F(DxfTest, EntitiesAreWrittenAsTheReviewedFiles)
{
    // Unset or not a number reads as 0, so only the value 1 rewrites the files.
    const bool update = qEnvironmentVariableIntValue("SEDIMO_UPDATE_GOLDEN") == 1;
    for (const GoldenCase &c : goldenCases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = written(c.draw);
        EXPECT_TRUE(bytes.endsWith("EOF\r\n\r\n"));
        // Written before the comparison, which then reads the same bytes back: a run that updates
        // proves nothing about the content.
        if (update)
            writeBytes(goldenPath(u(c.file)), bytes);
        EXPECT_EQ(bytes, readBytes(goldenPath(u(c.file))));
    }
}

// What GDAL's DXF driver makes of a reviewed file.
QString ogrDump(const QString &ogrinfo, const char *file)
{
    // Reads the reviewed file and not a new output; the byte comparison with the writer's output
    // is what ties the two together.
    return checkerOutput(ogrinfo, {u("-ro"), u("-al"), u("-q"), goldenPath(u(file))});
}

TEST_F(DxfTest, OgrinfoReadsEveryReviewedFile)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    for (const GoldenCase &c : goldenCases) {
        SCOPED_TRACE(c.file);
        // Run directly and not through ogrDump, because exit code and error output are wanted
        // apart from the text.
        QProcess p;
        p.start(ogrinfo, {u("-ro"), u("-al"), u("-q"), goldenPath(u(c.file))});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_FALSE(err.contains(u("ERROR"))) << err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(u("OGRFeature")));
    }
}

TEST_F(DxfTest, OgrinfoSeesTheClosedTriangleAsAClosedLineOnItsLayer)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString out = ogrDump(ogrinfo, "closed_triangle.dxf");
    EXPECT_TRUE(out.contains(u("Layer (String) = FLÄCHE ALT"))) << out.toStdString();
    // The outline reads as four vertices with the first at both ends, in GDAL's own number form
    // (5.0 beside 8.25, but 10 beside 0).
    EXPECT_TRUE(out.contains(u("LINESTRING Z (0 0 1.5,10 0 1.5,5.0 8.25 1.5,0 0 1.5)")))
        << out.toStdString();
}

TEST_F(DxfTest, OgrinfoReadsTheTextOnItsUmlautLayer)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString out = ogrDump(ogrinfo, "text.dxf");
    EXPECT_TRUE(out.contains(u("Layer (String) = TEXT_MAßNAHME"))) << out.toStdString();
    EXPECT_TRUE(out.contains(u("Text (String) = FUND 3. KISTE 2, REGAL"))) << out.toStdString();
}

TEST_F(DxfTest, OgrinfoSeesTheMeshOfFourPointsAsTwoTriangles)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString out = ogrDump(ogrinfo, "nets.dxf");
    // Matches a surface of exactly two faces: the three closing brackets after the second leave no
    // room for a third.
    static const QRegularExpression surface(u("POLYHEDRALSURFACE Z \\(\\(\\([^)]*\\)\\),\\(\\([^)]*\\)\\)\\)"));
    EXPECT_TRUE(surface.match(out).hasMatch()) << out.toStdString();
}

TEST_F(DxfTest, OgrinfoSeesTheArrowThroughItsComputedPoints)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString out = ogrDump(ogrinfo, "arrow.dxf");
    // The computed points lie 10 and 12 from the start in the 30 degree direction: 12 times cos 30
    // is 10.3923, 12 times sin 30 is 6.
    EXPECT_TRUE(out.contains(u("LINESTRING Z (0 0 0,8.6602 5.0 0,10.3923 6.0 0)"))) << out.toStdString();
}

// ---------------------------------------------------------------- point list

TEST_F(DxfTest, PointListKeepsKeysAfterRemovalAndHoldPointsKeepsTheList)
{
    ClsDxf dxf;
    dxf.DXFFilename = target();
    dxf.setXOpen(true);
    for (int i = 1; i <= 3; ++i)
        dxf.XPointAdd(fx(i), fx(0), fx(0));
    // Text names a point by its key, an integer by its position from 1. With key 2 gone, position
    // 2 holds Id 3, while key 3 still finds the same point.
    dxf.XPointRemove(u("2"));
    ASSERT_EQ(dxf.XPointCount(), 2);
    EXPECT_EQ(dxf.XPointItem(1)->Id, 1);
    EXPECT_EQ(dxf.XPointItem(2)->Id, 3);
    EXPECT_EQ(dxf.XPointItem(u("3"))->x, fx(3));
    EXPECT_THROW(dxf.XPointItem(u("2")), SedimoError);
    EXPECT_THROW(dxf.XPointItem(3), SedimoError);
    EXPECT_THROW(dxf.XPointRemove(0), SedimoError);
    // A second argument that is set keeps the list after writing; without it XPline empties the
    // list.
    dxf.XPline(0, QVariant(true));
    EXPECT_EQ(dxf.XPointCount(), 2);
    dxf.XSolid(QVariant(1));
    EXPECT_EQ(dxf.XPointCount(), 2);
    dxf.XPline();
    EXPECT_EQ(dxf.XPointCount(), 0);
    // the counter goes on after the list was emptied
    dxf.XPointAdd(fx(0), fx(0), fx(0));
    EXPECT_EQ(dxf.XPointItem(1)->Id, 4);
    dxf.setXOpen(false);
}

TEST_F(DxfTest, SolidOfThreePointsWritesTheThirdTwice)
{
    const QStringList lines = entityLines([](ClsDxf &dxf) {
        dxf.Layer = u("S");
        dxf.XPointAdd(fx(1), fx(2), fx(3));
        dxf.XPointAdd(fx(4), fx(5), fx(6));
        dxf.XPointAdd(fx(7), fx(8), fx(9));
        dxf.XSolid();
    });
    EXPECT_EQ(lines.mid(0, 4), (QStringList{u(" 0"), u("SOLID"), u("8"), u("S")}));
    // The corners follow four head lines at six lines each, so the third starts at index 16. It
    // has the codes 12, 22 and 32 and comes again under 13, 23 and 33.
    EXPECT_EQ(lines.mid(16), (QStringList{u("12"), u("7"), u("22"), u("8"), u("32"), u("9"),
                                          u("13"), u("7"), u("23"), u("8"), u("33"), u("9")}));
}

// ---------------------------------------------------------------- life cycle

const char *const notOpenText = "Dxf-Dialog nicht eröffnet, setzen Sie zuerst OpenDxf auf True";
// The blank at the end belongs to the text, as it is compared exactly.
const char *const noNameText = "Name nicht gesetzt, Datei kann nicht gespeichert werden ";

TEST_F(DxfTest, OpeningTwiceOnlyTellsTheUser)
{
    ClsDxf dxf;
    dxf.DXFFilename = target();
    dxf.setXOpen(true);
    dxf.XPoint(fx(1), fx(1), fx(1));
    script({u("msgbox: OK")});
    dxf.setXOpen(true);
    const QJsonObject e = lastEntry();
    EXPECT_EQ(e.value(u("text")).toString(), u("Dxf-Dialog ist bereits eröffnet!"));
    EXPECT_EQ(e.value(u("title")).toString(), u("DXF-Fehler"));
    EXPECT_EQ(e.value(u("icon")).toString(), u("information"));
    EXPECT_TRUE(dxf.XOpen());
    dxf.setXOpen(false);
    // one section head and one point: the second opening wrote nothing
    EXPECT_EQ(linesOf(readBytes(target())).count(u("SECTION")), 1);
    EXPECT_EQ(linesOf(readBytes(target())).count(u("POINT")), 1);
}

TEST_F(DxfTest, PointMembersWhileClosedTellTheUserAndDoNothing)
{
    ClsDxf dxf;
    // One answer for XPointAdd and one for XPointCount, which also tells the user.
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    dxf.XPointAdd(fx(1), fx(1), fx(1));
    const QJsonObject e = lastEntry();
    EXPECT_EQ(e.value(u("text")).toString(), u(notOpenText));
    EXPECT_EQ(e.value(u("title")).toString(), mHelper::appTitle());
    EXPECT_EQ(e.value(u("icon")).toString(), u("none"));
    EXPECT_EQ(dxf.XPointCount(), 0);
    EXPECT_EQ(textsSince(m), (QStringList{u(notOpenText), u(notOpenText)}));
}

TEST_F(DxfTest, NetWhileClosedTellsOncePerPointAndOnceForTheCount)
{
    ClsDxf dxf;
    // Four values are three points, since index 0 is left out; the count makes the fourth message.
    script({u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    dxf.XNet({fx(0), fx(1), fx(2), fx(3)}, {fx(0), fx(1), fx(2), fx(3)},
             {fx(0), fx(1), fx(2), fx(3)});
    EXPECT_EQ(textsSince(m), QStringList(4, u(notOpenText)));
}

TEST_F(DxfTest, WritingWhileClosedIsAWriteError)
{
    ClsDxf dxf;
    // Entities write to the output directly, so a closed writer throws where the point members
    // only show a message.
    EXPECT_THROW(dxf.XLine(fx(0), fx(0), fx(0), fx(1), fx(1), fx(1)), SedimoError);
    EXPECT_THROW(dxf.XPoint(fx(0), fx(0), fx(0)), SedimoError);
    EXPECT_THROW(dxf.XCircle(fx(0), fx(0), fx(0)), SedimoError);
    EXPECT_THROW(dxf.XText(u("a"), fx(0), fx(0), fx(0)), SedimoError);
    EXPECT_THROW(dxf.PrintDevice(u("a")), SedimoError);
}

TEST_F(DxfTest, ClosingOverAnExistingTargetReplacesItWithoutAQuestion)
{
    writeBytes(target(), QByteArray("alt"));
    const QByteArray bytes = written([](ClsDxf &dxf) { dxf.XPoint(fx(1), fx(2), fx(3)); });
    EXPECT_TRUE(bytes.startsWith(" 0\r\nSECTION\r\n"));
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_F(DxfTest, CancelledNameDialogTellsTheMissingNameAndStaysClosed)
{
    // Declared before the writer, which keeps its address, so it is destroyed after it.
    QObject owner;
    ClsDxf dxf;
    dxf.AufrufendeForm = &owner;
    // A file answer without a name stands for a cancelled dialog. The missing name is told next,
    // and the order of the two is checked.
    script({u("file: "), u("msgbox: OK")});
    dxf.setXOpen(true);
    EXPECT_FALSE(dxf.XOpen());
    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t.at(0).value(u("title")).toString(), u("Datei wählen"));
    EXPECT_TRUE(t.at(0).value(u("filter")).toString().contains(u("*.dxf")));
    EXPECT_EQ(t.at(1).value(u("text")).toString(), u(noNameText));
    EXPECT_EQ(t.at(1).value(u("title")).toString(), u("DXF - Fehler"));
    EXPECT_EQ(t.at(1).value(u("icon")).toString(), u("critical"));
}

TEST_F(DxfTest, ChosenNameFromTheDialogReceivesTheOutput)
{
    QObject owner;
    ClsDxf dxf;
    dxf.AufrufendeForm = &owner;
    script({u("file: ") + target()});
    dxf.setXOpen(true);
    ASSERT_TRUE(dxf.XOpen());
    dxf.XPoint(fx(1), fx(2), fx(3));
    dxf.setXOpen(false);
    EXPECT_TRUE(readBytes(target()).endsWith("EOF\r\n\r\n"));
}

TEST_F(DxfTest, ExistingFileNamedIsKeptUntilTheCloseReplacesIt)
{
    writeBytes(target(), QByteArray("alt"));
    {
        ClsDxf dxf;
        script({u("msgbox: OK")});
        // Naming an existing file already shows the warning, but leaves the file alone.
        dxf.setXName(target());
        const QJsonObject e = lastEntry();
        EXPECT_EQ(e.value(u("text")).toString(), u("Datei besteht schon und wird überschrieben!"));
        EXPECT_EQ(e.value(u("title")).toString(), u("DXF - Erstellen"));
        EXPECT_EQ(e.value(u("icon")).toString(), u("information"));
        EXPECT_EQ(e.value(u("buttons")).toArray().size(), 2);
        EXPECT_EQ(readBytes(target()), QByteArray("alt"));
        dxf.setXOpen(true);
        dxf.XPoint(fx(1), fx(2), fx(3));
        // Drawing must not reach the target either: until the close the output is kept elsewhere.
        EXPECT_EQ(readBytes(target()), QByteArray("alt"));
        // released unclosed: the old file stays as it was
    }
    EXPECT_EQ(readBytes(target()), QByteArray("alt"));
    ClsDxf dxf;
    script({u("msgbox: OK")});
    dxf.setXName(target());
    dxf.setXOpen(true);
    dxf.setXOpen(false);
    EXPECT_TRUE(readBytes(target()).endsWith("EOF\r\n\r\n"));
}

TEST_F(DxfTest, ReleasingAnOpenWriterLeavesNoFileBehind)
{
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);
    {
        ClsDxf dxf;
        dxf.DXFFilename = target();
        dxf.setXOpen(true);
        dxf.XPoint(fx(1), fx(2), fx(3));
    }
    EXPECT_FALSE(QFileInfo::exists(target()));
    // The whole listing is compared, so a leftover under any other name shows too.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), before);
}

TEST_F(DxfTest, ClosedWriterLeavesNoTemporaryFile)
{
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);
    written([](ClsDxf &dxf) { dxf.XPoint(fx(1), fx(2), fx(3)); });
    QStringList after = QDir(dataDir()).entryList(QDir::Files);
    after.removeAll(u("out.dxf"));
    EXPECT_EQ(after, before);
}

TEST_F(DxfTest, TwoWritersOneAfterTheOtherGiveTwoFilesCountingFromOne)
{
    for (const char *name : {"a.dxf", "b.dxf"}) {
        ClsDxf dxf;
        dxf.DXFFilename = target(u(name));
        dxf.setXOpen(true);
        dxf.XPointAdd(fx(1), fx(1), fx(0));
        dxf.XPointAdd(fx(2), fx(1), fx(0));
        // Keys start again at 1 for the second writer: the counter belongs to the object.
        EXPECT_EQ(dxf.XPointItem(1)->Id, 1);
        EXPECT_EQ(dxf.XPointItem(u("2"))->Id, 2);
        dxf.XPline();
        dxf.setXOpen(false);
    }
    // Equal bytes under two names: neither the file name nor anything from the first run gets into
    // the output.
    EXPECT_EQ(readBytes(target(u("a.dxf"))), readBytes(target(u("b.dxf"))));
    EXPECT_TRUE(readBytes(target(u("b.dxf"))).endsWith("EOF\r\n\r\n"));
}

TEST_F(DxfTest, UnwritableDataFolderTellsTheUserAndStaysClosed)
{
    const QString folder = dataPath(u("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString before = mHelper::dataFolder();
    mHelper::setDataFolder(folder);
    // Reading and entering stay allowed, but no file can be created in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString out = target();
    // Permission bits do not hold back the superuser, so the check needs an ordinary account.
    asOrdinaryUser([&] {
        ClsDxf dxf;
        dxf.DXFFilename = out;
        script({u("msgbox: OK"), u("msgbox: OK")});
        dxf.setXOpen(true);
        EXPECT_FALSE(dxf.XOpen());
        const QList<QJsonObject> &t = dialogs().transcript();
        // A failure leaves only the lambda, so the permissions and the data folder are still put
        // back afterwards.
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t.at(0).value(u("text")).toString(), u("Fehler beim Öffnen der DXF-Datei"));
        EXPECT_EQ(t.at(0).value(u("title")).toString(), mHelper::appTitle());
        EXPECT_EQ(t.at(1).value(u("text")).toString(),
                  u("Dxf-Dialog kann nicht eröffnet werden! Schließen Sie einige Dateien "));
        EXPECT_EQ(t.at(1).value(u("title")).toString(), u("DXF-Fehler"));
        EXPECT_EQ(t.at(1).value(u("icon")).toString(), u("information"));
    });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    mHelper::setDataFolder(before);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(DxfTest, NameDialogsUseTheirFilterAndTitle)
{
    QObject owner;
    ClsDxf dxf;
    dxf.AufrufendeForm = &owner;
    // One file answer serves both XName calls; the empty one and the box belong to the second
    // writer.
    script({u("file: ") + target(), u("file: "), u("msgbox: OK")});
    EXPECT_EQ(dxf.XName(), target());
    EXPECT_EQ(dxf.XName(), target()); // kept: asked once
    ClsDxf other;
    other.AufrufendeForm = &owner;
    other.setXOpen(true); // cancelled: the missing name follows
    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_GE(t.size(), 2);
    // The filter depends on who asks: XName() describes the dxf entry in words, opening without a
    // name shows the bare pattern.
    EXPECT_EQ(t.at(0).value(u("filter")).toString(),
              cFileOpenSave::dialogFilter(u("DXF Datei (*.dxf) | *.dxf|alle Dateien|*.*")));
    EXPECT_EQ(t.at(0).value(u("title")).toString(), u("Datei wählen"));
    EXPECT_EQ(t.at(1).value(u("filter")).toString(),
              cFileOpenSave::dialogFilter(u("*.dxf|*.dxf|alle Dateien|*.*")));
}

TEST_F(DxfTest, ClosingWithoutANameTellsTheUserAndWritesNothing)
{
    ClsDxf dxf;
    dxf.DXFFilename = target();
    dxf.setXOpen(true);
    // The name is taken away while the output is open, so the close has nowhere to save: it tells
    // the user, closes and drops the output.
    dxf.setXName(QString());
    script({u("msgbox: OK")});
    dxf.setXOpen(false);
    EXPECT_EQ(lastEntry().value(u("text")).toString(), u(noNameText));
    EXPECT_FALSE(dxf.XOpen());
    EXPECT_FALSE(QFileInfo::exists(target()));
    dxf.setXOpen(false); // closed: nothing happens
    EXPECT_EQ(dialogs().transcript().size(), 1);
}

TEST_F(DxfTest, TargetThatCannotBeWrittenIsReportedNotTakenForSuccess)
{
    ClsDxf dxf;
    // The folders do not exist. Opening and drawing still work, as the target is first touched on
    // closing, and there the failure has to come as an exception.
    dxf.DXFFilename = dataPath(u("kein/Ordner/out.dxf"));
    dxf.setXOpen(true);
    dxf.XPoint(fx(1), fx(2), fx(3));
    EXPECT_THROW(dxf.setXOpen(false), SedimoError);
    // The writer counts as closed even though saving failed.
    EXPECT_FALSE(dxf.XOpen());
}

TEST_F(DxfTest, CoteWhileClosedTellsPerPointAndFailsOnItsText)
{
    ClsDxf dxf;
    // Five messages come from the point members; the text after them throws.
    script(QStringList(5, u("msgbox: OK")));
    const int m = mark();
    dxf.TextHeight = fx(0.1);
    EXPECT_THROW(dxf.XCote(u("12,5"), fx(0), fx(0), fx(0), fx(3)), SedimoError);
    EXPECT_EQ(textsSince(m), QStringList(5, u(notOpenText)));
    // Restored although the call ended in an exception.
    EXPECT_EQ(dxf.TextHeight, fx(0.1));
}

} // namespace
