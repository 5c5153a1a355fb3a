// The shapefile writer over shapelib, its sets read back by GDAL's ogrinfo
// as a GIS user opens them.

#include "geodata/tests/ShapefileReadBack.h"
#include "core/Cp1252.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "geodata/ShapeFileWriter.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <limits>

namespace {

using MapTests::OgrLayer;
using MapTests::readOgr;

// Each test writes sets under the data directory of its fixture and judges them by what an outside
// reader or shapelib makes of the files, not by the writer's own state.
class ShapeFileWriterTest : public SedimoTest
{
protected:
    QString path(const char *name) const { return dataPath(u(name)); }
};

TEST_F(ShapeFileWriterTest, ShapeTypesAndFieldCodesReadBackAsTheirGisTypes)
{
    // An empty path from outsideChecker ends the test here, before any file is written; the other
    // read-back tests begin the same way.
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    struct Case
    {
        int type;
        const char *file;
        const char *geometry;
        const char *wkt;
    };
    // The numbers are the format's codes for PolygonZ, PolyLineZ, PointZ and Point. All four cases
    // get the same four vertices: polygon and line keep them all, the two point types keep just
    // the first, and type 1 also drops its Z, so (1, 2, 3) comes back as POINT (1 2).
    const Case cases[] = {{15, "poly.shp", "3D Polygon", "POLYGON Z ((1 2 3,4 2 3,4 6 3,1 2 3))"},
                          {13, "line.shp", "3D Line String", "LINESTRING Z (1 2 3,4 2 3,4 6 3,1 2 3)"},
                          {11, "pointz.shp", "3D Point", "POINT Z (1 2 3)"},
                          {1, "point.shp", "Point", "POINT (1 2)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QString file = path(c.file);
        {
            // No close() is called: the end of this block destroys the writer, and that must
            // finish the files before ogrinfo opens them below.
            ShapeFileWriter w;
            w.Create(file, 1, c.type);
            // Add takes name, type code, width and decimals. Code 10 is text and 19 a number with
            // the given width and decimals; 4, 3 and 20 are given no width, and the read-back
            // below shows the widths that come with them.
            w.Fields().Add(u("Name"), 10, 100);
            w.Fields().Add(u("DtypInt"), 19, 11, 0);
            w.Fields().Add(u("EPSG"), 4);
            w.Fields().Add(u("Klein"), 3);
            w.Fields().Add(u("Wert"), 20);
            w.EndFieldDefinitions();
            w.Fields().Item(u("Name")).setValue(u("Grube"));
            w.Fields().Item(u("DtypInt")).setValue(12345678901LL);
            // Written as a subtraction because 2147483648 is no int literal: -2147483648 would
            // take a wider type. The value has eleven characters, the longest a 32-bit column can
            // need.
            w.Fields().Item(u("EPSG")).setValue(-2147483647 - 1);
            w.Fields().Item(u("Klein")).setValue(-32768);
            w.Fields().Item(u("Wert")).setValue(3500000.12345);
            // The last vertex repeats the first, so the ring arrives closed and the polygon must
            // come back with four vertices, not five.
            for (const QPointF &p : {QPointF(1, 2), QPointF(4, 2), QPointF(4, 6), QPointF(1, 2)})
                w.Vertices().Add(p.x(), p.y(), 3);
            w.WriteRecord();
        }
        const OgrLayer layer = readOgr(ogrinfo, file);
        EXPECT_EQ(layer.geometryType, u(c.geometry)) << layer.raw.toStdString();
        EXPECT_EQ(layer.featureCount, 1);
        ASSERT_EQ(layer.fields.size(), 5);
        EXPECT_EQ(layer.fields.at(0), u("Name: String (100.0)"));
        // Only the start is compared, since GDAL names wide whole-number columns Integer64 and
        // narrower ones Integer; both begin alike. The width is checked apart from it.
        EXPECT_TRUE(layer.fields.at(1).startsWith(u("DtypInt: Integer")));
        EXPECT_TRUE(layer.fields.at(1).endsWith(u("(11.0)")));
        EXPECT_TRUE(layer.fields.at(2).startsWith(u("EPSG: Integer")));
        EXPECT_EQ(layer.fields.at(3), u("Klein: Integer (6.0)"));
        EXPECT_EQ(layer.fields.at(4), u("Wert: Real (24.10)"));
        ASSERT_EQ(layer.features.size(), 1);
        const QMap<QString, QString> &values = layer.features.at(0).values;
        EXPECT_EQ(values.value(u("Name")), u("Grube"));
        EXPECT_EQ(values.value(u("DtypInt")), u("12345678901"));
        EXPECT_EQ(values.value(u("EPSG")), u("-2147483648"));
        EXPECT_EQ(values.value(u("Klein")), u("-32768"));
        // Exact equality is meant: seven digits before the point and ten decimals are 17
        // significant digits, enough to bring a double back unchanged.
        EXPECT_EQ(values.value(u("Wert")).toDouble(), 3500000.12345);
        EXPECT_EQ(layer.features.at(0).geometry, u(c.wkt));
        // The set is the three files of the format, no code-page file.
        for (const char *ext : {"shp", "shx", "dbf"})
            EXPECT_TRUE(QFile::exists(file.left(file.size() - 3) + u(ext))) << ext;
        EXPECT_FALSE(QFile::exists(file.left(file.size() - 3) + u("cpg")));
    }
}

TEST_F(ShapeFileWriterTest, AnExistingSetIsReplaced)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString file = path("again.shp");
    // The writer is destroyed at the end of each pass, so the second Create meets a finished set
    // of three records. That set held 30, 31 and 32, the new one holds 10; a single feature with
    // 10 shows that neither old rows nor old shapes survive.
    for (int records : {3, 1}) {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        w.Fields().Add(u("Nr"), 4);
        w.EndFieldDefinitions();
        for (int i = 0; i < records; ++i) {
            w.Fields().Item(u("Nr")).setValue(records * 10 + i);
            w.Vertices().Add(i, i, i);
            w.WriteRecord();
        }
    }
    const OgrLayer layer = readOgr(ogrinfo, file);
    ASSERT_EQ(layer.features.size(), 1) << layer.raw.toStdString();
    EXPECT_EQ(layer.features.at(0).values.value(u("Nr")), u("10"));
}

// The disk fills while a set is written: the earlier set stays as it was,
// every one of its files, and nothing of the new one is left beside it.
TEST_F(ShapeFileWriterTest, ASetWhoseWritingFailsLeavesTheEarlierSetWhole)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString file = path("again.shp");
    // close() is called outright so that a failure while finishing the set can reach the caller as
    // an exception; one leaving a destructor would end the program.
    const auto write = [&](int records) {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        w.Fields().Add(u("Nr"), 4);
        w.EndFieldDefinitions();
        for (int i = 0; i < records; ++i) {
            w.Fields().Item(u("Nr")).setValue(i);
            w.Vertices().Add(i, i, i);
            w.WriteRecord();
        }
        w.close();
    };
    write(3);
    // In alphabetical order, because the list is compared further down with a sorted directory
    // listing.
    const QStringList files{u("again.dbf"), u("again.shp"), u("again.shx")};
    QList<QByteArray> before;
    for (const QString &f : files)
        before << readBytes(dataPath(f));
    {
        // Three points make a main file of a few hundred bytes, so the limit stays below 2000. The
        // index alone needs eight bytes a record, 40,000 for 5000 records, so the write cannot
        // succeed. The block ends the limit before the files are compared and ogrinfo runs.
        FileSizeLimit limit(QFileInfo(file).size() + 1000);
        EXPECT_THROW(write(5000), SedimoError);
    }
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(readBytes(dataPath(files.at(i))), before.at(i)) << files.at(i).toStdString();
    // Hidden files are listed too, so a temporary file with a leading dot and one of these endings
    // would also count as a remnant.
    QStringList left = QDir(dataDir()).entryList({u("*.shp"), u("*.shx"), u("*.dbf")},
                                                 QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, files);
    EXPECT_EQ(readOgr(ogrinfo, file).features.size(), 3);
}

TEST_F(ShapeFileWriterTest, OtherShapeTypesModesAndFieldCodesThrow)
{
    // Real codes of the format, such as Null shape 0, the flat PolyLine 3 and Polygon 5, the
    // measured types 21 to 25 and MultiPatch 31. Create refuses them at once, so no set of an
    // unsupported type gets as far as its columns.
    for (int type : {0, 3, 5, 8, 21, 23, 25, 31}) {
        SCOPED_TRACE(type);
        ShapeFileWriter w;
        EXPECT_THROW(w.Create(path("t.shp"), 1, type), SedimoError);
    }
    ShapeFileWriter m;
    // Shape type 15 is accepted elsewhere with 1 as the second argument, so the exception here
    // comes from the 2.
    EXPECT_THROW(m.Create(path("m.shp"), 2, 15), SedimoError);
    ShapeFileWriter w;
    w.Create(path("c.shp"), 1, 11);
    // The code 11 is good as a shape type in Create but not as a column type in Add. The count
    // checked after the loop shows that a refused Add leaves no half-defined column behind.
    for (int code : {7, 11, 0, 5}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(w.Fields().Add(u("F") + QString::number(code), code, 10), SedimoError);
    }
    EXPECT_EQ(w.Fields().count(), 0);
}

TEST_F(ShapeFileWriterTest, RecordWithoutVertexIsANullShapeThatKeepsItsValues)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    for (int type : {1, 11, 13, 15}) {
        SCOPED_TRACE(type);
        const QString file = path("null") + QString::number(type) + u(".shp");
        {
            ShapeFileWriter w;
            w.Create(file, 1, type);
            w.Fields().Add(u("Name"), 10, 100);
            w.EndFieldDefinitions();
            w.Fields().Item(u("Name")).setValue(u("ohne"));
            // No vertex was added before this call. The row must still be written, since table and
            // shapes are matched by record number: a skipped shape would give every later row the
            // shape of another.
            w.WriteRecord();
            w.Fields().Item(u("Name")).setValue(u("mit"));
            // One vertex is enough for a shape even for line and polygon types; the test asks only
            // that the geometry is not empty, not what it looks like.
            w.Vertices().Add(5, 6, 7);
            w.WriteRecord();
        }
        const OgrLayer layer = readOgr(ogrinfo, file);
        ASSERT_EQ(layer.features.size(), 2) << layer.raw.toStdString();
        EXPECT_EQ(layer.features.at(0).values.value(u("Name")), u("ohne"));
        EXPECT_TRUE(layer.features.at(0).geometry.isEmpty());
        EXPECT_EQ(layer.features.at(1).values.value(u("Name")), u("mit"));
        EXPECT_FALSE(layer.features.at(1).geometry.isEmpty());
    }
}

TEST_F(ShapeFileWriterTest, TextsAreWindows1252AndNamesKeepTenCharacters)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString file = path("texts.shp");
    {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        // The dBASE header has room for ten characters of a name, so the twelve of "Beschreibung"
        // are stored as "Beschreibu". The writer keeps the full name for its own lookup, while
        // readers of the file see the short one.
        w.Fields().Add(u("Beschreibung"), 10, 254);
        w.EndFieldDefinitions();
        // Found by the full name given to Add.
        w.Fields().Item(u("Beschreibung")).setValue(u("Schädel é Łódź € „–“"));
        w.Vertices().Add(1, 1, 0);
        w.WriteRecord();
    }
    const OgrLayer layer = readOgr(ogrinfo, file);
    ASSERT_EQ(layer.fields.size(), 1);
    EXPECT_EQ(layer.fields.at(0), u("Beschreibu: String (254.0)"));
    ASSERT_EQ(layer.features.size(), 1);
    // Windows-1252 has ó, é, € and the typographic quotes, but neither Ł nor ź, so just these two
    // become question marks and the text keeps its length.
    EXPECT_EQ(layer.features.at(0).values.value(u("Beschreibu")), u("Schädel é ?ód? € „–“"));
    // The language-driver byte of the table marks Windows-1252.
    const QByteArray dbf = readBytes(path("texts.dbf"));
    // Checked with ASSERT, because at(29) on a shorter array would be out of range.
    ASSERT_GT(dbf.size(), 29);
    EXPECT_EQ(quint8(dbf.at(29)), 3);
}

TEST_F(ShapeFileWriterTest, ValueThatDoesNotFitItsColumnThrowsAndTheNextRecordStartsEmpty)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString file = path("fit.shp");
    {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        w.Fields().Add(u("Kurz"), 10, 3);
        w.Fields().Add(u("Zahl"), 19, 3, 0);
        w.Fields().Add(u("Klein"), 3);
        w.EndFieldDefinitions();
        struct Case
        {
            const char *text;
            FieldValue number;
        };
        // Each case breaks one rule: four characters in a text column of three, four digits in a
        // number column of three, and a text that is no number. In the last two the text fits, so
        // the number alone causes the exception.
        const Case refused[] = {{"abcd", 1}, {"abc", 1000}, {"abc", u("x")}};
        for (const Case &c : refused) {
            SCOPED_TRACE(c.text);
            w.Fields().Item(u("Kurz")).setValue(u(c.text));
            w.Fields().Item(u("Zahl")).setValue(c.number);
            w.Vertices().Add(9, 9, 9);
            EXPECT_THROW(w.WriteRecord(), SedimoError);
        }
        // A 16-bit column refuses what needs more.
        for (int n : {32768, -32769}) {
            // These are the first values beyond each end of the range -32768 to 32767. Both fit
            // the six characters of the column as text, so a check of the width alone would let
            // them through.
            w.Fields().Item(u("Klein")).setValue(n);
            w.Vertices().Add(9, 9, 9);
            EXPECT_THROW(w.WriteRecord(), SedimoError) << n;
        }
        EXPECT_EQ(w.recordCount(), 0);
        // Only a vertex is set, no field. A point keeps its first vertex, so if a refused record
        // had left its (9, 9, 9) behind, the shape would read POINT Z (9 9 9); likewise a leftover
        // "abc" would show in Kurz.
        w.Vertices().Add(1, 2, 3);
        w.WriteRecord();
    }
    const OgrLayer layer = readOgr(ogrinfo, file);
    ASSERT_EQ(layer.features.size(), 1) << layer.raw.toStdString();
    EXPECT_EQ(layer.features.at(0).values.value(u("Kurz")), u("(null)"));
    EXPECT_EQ(layer.features.at(0).geometry, u("POINT Z (1 2 3)"));
}

TEST_F(ShapeFileWriterTest, TableHoldsTheBytesOfShapelibsColumnByColumnWriting)
{
    // The writer builds each record of the table at once; the library's own
    // calls, one per column, must give the same file byte for byte.
    struct Column
    {
        // Code, width and decimals go to the writer; type and dbfWidth go to shapelib. For the
        // codes 4, 3 and 20 the writer is given zero width and must arrive at 11, 6 and 24 by
        // itself.
        const char *name;
        int code, width, decimals;
        DBFFieldType type;
        int dbfWidth;
    };
    const Column columns[] = {{"Name", 10, 6, 0, FTString, 6},
                              {"Zahl", 19, 11, 0, FTInteger, 11},
                              {"Dez", 19, 9, 3, FTDouble, 9},
                              {"EPSG", 4, 0, 0, FTInteger, 11},
                              {"Klein", 3, 0, 0, FTInteger, 6},
                              {"Wert", 20, 0, 0, FTDouble, 24}};
    const FieldValue null = FieldValue::null();
    // Rows picked for the edges of formatting: -1234567890 fills all eleven characters, 1e12 with
    // ten decimals fills all 24, and 9999.9995 has to be rounded at the third decimal, where even
    // 10000.000 still fits nine. Others hold a zero byte inside a text, numbers given as text, one
    // with a decimal comma, and fractions for whole-number columns.
    const QList<QList<FieldValue>> rows = {
        {u("Grube"), 42, 1.5, 31467, -7, 3500000.12345},
        {null, null, null, null, null, null},
        {u("€ä–x"), -1234567890, -0.0005, std::numeric_limits<qint32>::min(), 32767, -1.25},
        {QString::fromUtf8("ab\0cd", 5), 2.5, 9999.9995, 0, -32768, 0},
        {u("sechs6"), u("17"), u("2,25"), 3.5, 0, 5700000.000000001},
        {FieldValue(), 0, 0, 0, 0, 1e12}};

    const QString file = path("bytes.shp");
    {
        ShapeFileWriter w;
        w.Create(file, 1, 11);
        for (const Column &c : columns)
            w.Fields().Add(u(c.name), c.code, c.width, c.decimals);
        w.EndFieldDefinitions();
        for (const QList<FieldValue> &row : rows) {
            for (int i = 0; i < row.size(); ++i)
                w.Fields().Item(u(columns[i].name)).setValue(row.at(i));
            w.Vertices().Add(1, 2, 3);
            w.WriteRecord();
        }
    }
    // Kept in a variable so that the bytes behind constData() outlive the call; shapelib takes the
    // name as a C string.
    const QByteArray expectedName = QFile::encodeName(path("expected.dbf"));
    // "LDID/3" sets the language-driver byte in the header to 3, the value the writer uses;
    // otherwise the files would differ there already.
    DBFHandle dbf = DBFCreateEx(expectedName.constData(), "LDID/3");
    ASSERT_NE(dbf, nullptr);
    // DBFAddField returns the column's index, or -1 on failure, hence the test for at least 0.
    // Code 20 has zero decimals in the table above but is stored with ten, so its value is put in
    // here.
    for (const Column &c : columns)
        ASSERT_GE(DBFAddField(dbf, c.name, c.type, c.dbfWidth, c.type == FTDouble && c.code == 20
                                                                    ? 10
                                                                    : c.decimals),
                  0);
    for (int r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < rows.at(r).size(); ++i) {
            const FieldValue &v = rows.at(r).at(i);
            // Null and empty are sorted out first, because the branches below convert whatever
            // they get and would write a value. Text goes over as a C string, so "ab", zero byte,
            // "cd" ends after "ab", and the writer must cut it at the same place.
            if (v.isNull() || v.isEmpty())
                DBFWriteNULLAttribute(dbf, r, i);
            else if (columns[i].code == 10)
                DBFWriteStringAttribute(dbf, r, i, Cp1252::encode(v.toString()).constData());
            else if (columns[i].code == 4 || columns[i].code == 3)
                DBFWriteIntegerAttribute(dbf, r, i, v.toLong());
            else
                DBFWriteDoubleAttribute(dbf, r, i, v.toDouble());
        }
    }
    // Closing writes out what shapelib still buffers, the last record and the header; read
    // earlier, the file could be incomplete.
    DBFClose(dbf);
    const QByteArray written = readBytes(path("bytes.dbf"));
    const QByteArray expected = readBytes(path("expected.dbf"));
    // Equal sizes are required first, so the loop can index both arrays with one counter.
    // Comparing byte by byte makes a failure name the first differing offset, which leads to the
    // header, or to a row and column.
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        ASSERT_EQ(written.at(i), expected.at(i)) << "byte " << i;

    // Looked up only now, so the comparison with shapelib also runs where ogrinfo is not
    // available.
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const OgrLayer layer = readOgr(ogrinfo, file);
    ASSERT_EQ(layer.features.size(), rows.size()) << layer.raw.toStdString();
    EXPECT_EQ(layer.features.at(2).values.value(u("Name")), u("€ä–x"));
    EXPECT_EQ(layer.features.at(3).values.value(u("Name")), u("ab"));
    EXPECT_EQ(layer.features.at(1).values.value(u("EPSG")), u("(null)"));
    EXPECT_EQ(layer.features.at(2).values.value(u("EPSG")), u("-2147483648"));
}

TEST_F(ShapeFileWriterTest, ReleasedWithoutRecordsLeavesAnEmptyReadableSet)
{
    const QString ogrinfo = outsideChecker(u("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    const QString file = path("empty.shp");
    {
        // Neither WriteRecord nor close() is called; the columns are fixed and the writer goes out
        // of scope. Its destructor alone has to leave files that open with the column in place and
        // no feature.
        ShapeFileWriter w;
        w.Create(file, 1, 15);
        w.Fields().Add(u("Name"), 10, 100);
        w.EndFieldDefinitions();
    }
    const OgrLayer layer = readOgr(ogrinfo, file);
    EXPECT_TRUE(layer.opened) << layer.raw.toStdString();
    EXPECT_EQ(layer.featureCount, 0);
    EXPECT_EQ(layer.fields, QStringList{u("Name: String (100.0)")});
}

TEST_F(ShapeFileWriterTest, UnwritableFolderAndMisuseThrowInsteadOfCrashing)
{
    ShapeFileWriter w;
    // The folder "fehlt" is not created here, so Create fails. The same object is used for the
    // calls that follow: a failed Create must leave it as if nothing had been opened.
    EXPECT_THROW(w.Create(path("fehlt/x.shp"), 1, 15), SedimoError);
    // Nothing open: every operation refuses.
    EXPECT_THROW(w.Fields().Add(u("Name"), 10, 10), SedimoError);
    EXPECT_THROW(w.EndFieldDefinitions(), SedimoError);
    EXPECT_THROW(w.WriteRecord(), SedimoError);
    EXPECT_THROW(w.Fields().Item(u("Name")), SedimoError);
    // A default-made field belongs to no writer, so setting a value has nowhere to go and must
    // throw.
    EXPECT_THROW(ShapeField().setValue(1), SedimoError);

    ShapeFileWriter fixedTwice;
    fixedTwice.Create(path("y.shp"), 1, 11);
    EXPECT_THROW(fixedTwice.WriteRecord(), SedimoError); // columns not fixed yet
    fixedTwice.Fields().Add(u("Name"), 10, 10);
    // Column names are compared without regard to case, so "NAME" clashes with "Name".
    EXPECT_THROW(fixedTwice.Fields().Add(u("NAME"), 10, 10), SedimoError);
    fixedTwice.EndFieldDefinitions();
    // Once EndFieldDefinitions has run the layout is final: another column is refused, and so is
    // fixing the layout a second time.
    EXPECT_THROW(fixedTwice.Fields().Add(u("Mehr"), 10, 10), SedimoError);
    EXPECT_THROW(fixedTwice.EndFieldDefinitions(), SedimoError);
}

} // namespace
