// The GML writer and its schema on rows built in memory: coordinates,
// features, names, the layout and the failures.
#include "geodata/mExportDB_gml.h"

#include "core/db/Recordset.h"
#include "testsupport/TestFixtures.h"

#include "core/TextLiterals.h"

#include <QDir>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// One vertex row as the queries deliver it.
struct ShapeRow
{
    // The order of the members is the order in which tests fill them, so a row can be given by its
    // first seven values. The art, and for art 5 also the typ, decide the feature name; owner
    // becomes ShapeBezID, which groups shapes into a feature.
    qint32 shapeId, art, typ, owner;
    double x, y, z;
    // These three may not be null for the writer, so they have usable defaults and a test that
    // wants a null sets it itself.
    QVariant uuid = u("{U1}"), name = u("N"), epsg = u("31467");
    // An invalid variant stands for a database null. Description and dating are null unless a test
    // sets them.
    QVariant description = QVariant(), dating = QVariant(), site = u("Grabung Süd");
};

Recordset rowsOf(const QList<ShapeRow> &rows)
{
    // The record set has no database behind it, so its fields are declared by hand, in the same
    // order as the values passed to appendRow below.
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("ShapeID"), QMetaType::Int);
    rs.appendField(u("ShapeArt"), QMetaType::Int);
    rs.appendField(u("ShapeTyp"), QMetaType::Int);
    rs.appendField(u("ShapeBezID"), QMetaType::Int);
    rs.appendField(u("ShapeKoordX"), QMetaType::Double);
    rs.appendField(u("ShapeKoordY"), QMetaType::Double);
    rs.appendField(u("ShapeKoordZ"), QMetaType::Double);
    // As the server returns them: in lower case.
    for (const char *n : {"uuid", "name", "epsg", "description", "dating", "site"})
        rs.appendField(u(n), QMetaType::QString, 255);
    // An invalid variant has no type. It is turned into a null of type string, so the column keeps
    // its type and the value still reads as null.
    const auto text = [](const QVariant &v) {
        return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
    };
    for (const ShapeRow &r : rows)
        rs.appendRow({r.shapeId, r.art, r.typ, r.owner, r.x, r.y, r.z, text(r.uuid),
                      text(r.name), text(r.epsg), text(r.description), text(r.dating),
                      text(r.site)});
    // The fields and rows are complete before the record set is opened. It is then put on its
    // first row, which an empty one does not have.
    rs.open();
    if (!rows.isEmpty())
        rs.moveFirst();
    return rs;
}

// The tests write into the data folder of the fixture and look at the bytes on disk, so encoding,
// line ends and file handling are covered along with the content.
class GmlWriter : public SedimoTest
{
protected:
    QString path(const char *name) const { return dataPath(u(name)); }
    QString write(const QList<ShapeRow> &rows, const char *name = "t.gml")
    {
        // The schema is written along with the data, as t.xsd beside t.gml, and stays there for a
        // later call with the same name.
        mExportDB::writeGML(rowsOf(rows), path(name));
        return QString::fromUtf8(readBytes(path(name)));
    }
    // The texts of the elements of that name, in file order.
    static QStringList texts(const QString &doc, const QString &element)
    {
        // This is a plain text search for the tag without attributes. An empty element such as
        // <qelm:dating/> or a tag like <gml:Point srsName=...> is therefore not found. For
        // <qelm:id>7</qelm:id> the opening tag has 9 characters and the closing one starts at 10,
        // which leaves one character, "7".
        QStringList out;
        const QString open = u("<") + element + u(">");
        const QString close = u("</") + element + u(">");
        for (qsizetype at = doc.indexOf(open); at >= 0; at = doc.indexOf(open, at + 1)) {
            const qsizetype end = doc.indexOf(close, at);
            out << doc.mid(at + open.size(), end - at - open.size());
        }
        return out;
    }
};

TEST_F(GmlWriter, CoordinatesOfLinesPolygonsAndPointsFollowTheirGeometry)
{
    using G = mExportDB::GmlGeometry;
    const struct
    {
        // A line keeps a blank after its last vertex. A polygon repeats its first vertex at the
        // end without looking whether it is closed already, so the closed ring 1,4,1 ends with
        // "1,2,3" twice. A point takes its first vertex and ignores the rest. Large ordinates
        // appear with all their decimals and without an exponent.
        G geometry;
        QList<double> x, y, z;
        const char *text;
    } cases[] = {
        {G::Line, {1, 4}, {2, 5}, {3, 6}, "1,2,3 4,5,6 "},
        {G::Polygon, {1, 4}, {2, 5}, {3, 6}, "1,2,3 4,5,6 1,2,3"},
        {G::Polygon, {1, 4, 1}, {2, 5, 2}, {3, 6, 3}, "1,2,3 4,5,6 1,2,3 1,2,3"},
        {G::Polygon, {7}, {8}, {9}, "7,8,9 7,8,9"},
        {G::Point, {1, 4}, {2, 5}, {3, 6}, "1,2,3"},
        {G::Point, {3500000.12345}, {12.5}, {-0.25}, "3500000.12345,12.5,-0.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mExportDB::gmlCoordinates(c.geometry, c.x, c.y, c.z), u(c.text)) << c.text;
}

TEST_F(GmlWriter, OrdinatesUseAPointUnderAGermanLocale)
{
    // The default locale holds for the whole process, so it is put back straight after writing,
    // before anything is checked. A decimal comma would make 12.5 look like two ordinates, because
    // the comma also separates x, y and z.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString doc = write({{1, 8, 1, 5, 12.5, 12, -0.25}});
    QLocale::setDefault(before);
    EXPECT_EQ(texts(doc, u("gml:coordinates")), QStringList{u("12.5,12,-0.25")});
}

TEST_F(GmlWriter, ShapesOfOneOwnerShareAFeatureAndAReturningIdStartsANewShape)
{
    // The ids run 1, 1, 2, 1, 3. The id is compared with that of the row before, so the second run
    // of 1 is a third shape of owner 7 rather than more vertices of the first. A shape of one
    // vertex is closed onto itself, which gives "1,1,0 1,1,0".
    const QString doc = write({{1, 5, 1, 7, 0, 0, 0},
                               {1, 5, 1, 7, 1, 0, 0},
                               {2, 5, 1, 7, 1, 1, 0},
                               {1, 5, 1, 7, 5, 5, 5},
                               {3, 5, 1, 8, 9, 9, 9}});
    EXPECT_EQ(texts(doc, u("qelm:id")), (QStringList{u("7"), u("8")}));
    EXPECT_EQ(doc.count(u("<gml:featureMember>")), 2);
    // Owner 7 has three polygons but one MultiSurface around them, so the count equals that of the
    // features.
    EXPECT_EQ(doc.count(u("<gml:MultiSurface>")), 2);
    EXPECT_EQ(texts(doc, u("gml:coordinates")),
              (QStringList{u("0,0,0 1,0,0 0,0,0"), u("1,1,0 1,1,0"), u("5,5,5 5,5,5"),
                           u("9,9,9 9,9,9")}));
}

TEST_F(GmlWriter, TheFirstRowNamesEveryFeatureAndEachShapeKeepsItsGeometry)
{
    // The first row has art 5 and typ 5, which names the layer featureObjLine. The second would be
    // featureObjPoly on its own, but takes the name of the first, since a file holds one layer,
    // and still gets a polygon.
    const QString doc = write({{1, 5, 5, 7, 0, 0, 0}, {2, 5, 1, 8, 1, 1, 1}});
    // The blank at the end matches the start tag, which carries the guid attribute, and leaves out
    // the end tag and longer names.
    EXPECT_EQ(doc.count(u("<qelm:featureObjLine ")), 2);
    EXPECT_FALSE(doc.contains(u("featureObjPoly")));
    EXPECT_TRUE(doc.contains(u("<gml:MultiLineString>")));
    EXPECT_TRUE(doc.contains(u("<gml:MultiSurface>")));
    EXPECT_TRUE(doc.contains(u("<gml:Polygon srsName=\"EPSG:31467\">")));
}

TEST_F(GmlWriter, TheEnvelopeTakesTheFirstCodeAndEachGeometryItsOwn)
{
    // The two rows have different owners and so become two features, the second with a code of its
    // own.
    ShapeRow second{2, 8, 1, 9, 1, 1, 1};
    second.epsg = u("25832");
    const QString doc = write({{1, 8, 1, 7, 0, 0, 0}, second});
    EXPECT_TRUE(doc.contains(u("<gml:Envelope srsName=\"EPSG:31467\"/>")));
    EXPECT_TRUE(doc.contains(u("<gml:Point srsName=\"EPSG:31467\">")));
    EXPECT_TRUE(doc.contains(u("<gml:Point srsName=\"EPSG:25832\">")));
}

TEST_F(GmlWriter, ReservedCharactersAreEscapedControlsLeftOutAndNullTextsLeaveEmptyElements)
{
    ShapeRow r{1, 9, 1, 7, 0, 0, 0};
    // The control character is not allowed in XML 1.0 even when escaped, so it has to be dropped
    // for the file to stay readable.
    r.name = u("A & B\x01");
    r.description = u("<Scherbe>");
    // Dating is null already by default; site has a default text and has to be set to null here.
    r.site = QVariant();
    const QString doc = write({r});
    EXPECT_EQ(texts(doc, u("qelm:name")), QStringList{u("A &amp; B")});
    EXPECT_EQ(texts(doc, u("qelm:description")), QStringList{u("&lt;Scherbe&gt;")});
    EXPECT_TRUE(doc.contains(u("<qelm:dating/>")));
    EXPECT_TRUE(doc.contains(u("<qelm:site/>")));
}

TEST_F(GmlWriter, ANullUuidNameOrCodeReportsTheErrorAndKeepsTheOldFile)
{
    for (const char *column : {"uuid", "name", "epsg"}) {
        writeBytes(path("old.gml"), "old");
        // The faulty row comes second, after a complete feature. The old file must survive
        // although output for the first row could already have been produced.
        ShapeRow bad{2, 8, 1, 8, 1, 1, 1};
        if (qstrcmp(column, "uuid") == 0)
            bad.uuid = QVariant();
        else if (qstrcmp(column, "name") == 0)
            bad.name = QVariant();
        else
            bad.epsg = QVariant();
        // One error answer is queued for each round; the writer reports the problem itself and
        // returns nothing to the caller.
        script({u("error: 2")});
        const int m = mark();
        mExportDB::writeGML(rowsOf({{1, 8, 1, 7, 0, 0, 0}, bad}), path("old.gml"));
        EXPECT_EQ(kindsSince(m), QStringList{u("error")}) << column;
        EXPECT_EQ(readBytes(path("old.gml")), QByteArray("old")) << column;
        // The schema is not written either, so a failed export leaves no schema without its data.
        EXPECT_FALSE(QFile::exists(path("old.xsd"))) << column;
    }
}

TEST_F(GmlWriter, NoRowsWriteNeitherFileNorSchema)
{
    // No dialog is scripted, since a layer without rows is a normal case. The export relies on
    // this when it runs all its steps over a database that has just some of the layers.
    mExportDB::writeGML(rowsOf({}), path("e.gml"));
    EXPECT_FALSE(QFile::exists(path("e.gml")));
    EXPECT_FALSE(QFile::exists(path("e.xsd")));
}

TEST_F(GmlWriter, TheSchemaDeclaresTheFeatureItsPropertyAndTypeOfEachKind)
{
    // Among these cases the typ matters for art 5 alone, where 5 gives a line and 1 a polygon. Art
    // 3 stays a polygon and art 7 a point even with typ 5.
    const struct
    {
        qint32 art, typ;
        const char *feature, *property, *type;
    } cases[] = {
        {2, 1, "siteObjPoly", "geometryPropertyPolygon", "gml:MultiSurfacePropertyType"},
        {3, 5, "zoneObjPoly", "geometryPropertyPolygon", "gml:MultiSurfacePropertyType"},
        {4, 1, "planumObjPoly", "geometryPropertyPolygon", "gml:MultiSurfacePropertyType"},
        {5, 5, "featureObjLine", "geometryPropertyLineString", "gml:MultiLineStringPropertyType"},
        {5, 1, "featureObjPoly", "geometryPropertyPolygon", "gml:MultiSurfacePropertyType"},
        {7, 5, "siteObjPoint", "geometryPropertyPoint", "gml:MultiPointPropertyType"},
        {8, 1, "featureObjPoint", "geometryPropertyPoint", "gml:MultiPointPropertyType"},
        {9, 1, "findingGroupObjPoint", "geometryPropertyPoint", "gml:MultiPointPropertyType"},
        {10, 1, "findingObjPoint", "geometryPropertyPoint", "gml:MultiPointPropertyType"},
        {11, 1, "profileObjLine", "geometryPropertyLineString", "gml:MultiLineStringPropertyType"},
    };
    for (const auto &c : cases) {
        // The path is the same in all rounds, so each call has to replace the schema of the round
        // before.
        mExportDB::writeGMLXsd(path("k.xsd"), c.art, c.typ);
        const QString xsd = QString::fromUtf8(readBytes(path("k.xsd")));
        const QString f = u(c.feature);
        EXPECT_TRUE(xsd.contains(u("<xs:element name=\"") + f + u("\" type=\"qelm:") + f +
                                 u("_Type\" substitutionGroup=\"gml:_Feature\"/>")))
            << c.feature;
        EXPECT_TRUE(xsd.contains(u("<xs:complexType name=\"") + f + u("_Type\">"))) << c.feature;
        EXPECT_TRUE(xsd.contains(u("<xs:element name=\"") + u(c.property) + u("\" type=\"") +
                                 u(c.type) + u("\" nillable=\"true\" minOccurs=\"0\" "
                                               "maxOccurs=\"1\"/>")))
            << c.feature;
        // The names come in the order of their declaration, with the collection first. This list
        // is what tells a schema of one feature from that of another, so the complex types do not
        // appear in it.
        EXPECT_EQ(mExportDB::gmlSchemaElements(path("k.xsd")),
                  (QStringList{u("FeatureCollection"), f, u(c.property), u("id"), u("name"),
                               u("description"), u("dating"), u("site"), u("guid")}))
            << c.feature;
    }
}

TEST_F(GmlWriter, EveryTextPropertyIsLimitedTo255AlsoTheId)
{
    mExportDB::writeGMLXsd(path("k.xsd"), 9, 1);
    const QString xsd = QString::fromUtf8(readBytes(path("k.xsd")));
    for (const char *name : {"id", "name", "description", "dating", "site", "guid"}) {
        // The text up to nillable singles out the declaration of the property, and the search for
        // the limit then stops at its end tag, so a limit on a neighbour cannot pass for this one.
        const qsizetype at = xsd.indexOf(u("<xs:element name=\"") + u(name) + u("\" nillable"));
        ASSERT_GE(at, 0) << name;
        const qsizetype end = xsd.indexOf(u("</xs:element>"), at);
        EXPECT_TRUE(xsd.mid(at, end - at).contains(u("<xs:maxLength value=\"255\"/>"))) << name;
    }
}

TEST_F(GmlWriter, ASchemaOfTheSameFeatureIsKeptAndOneOfAnotherIsReplaced)
{
    mExportDB::writeGMLXsd(path("s.xsd"), 9, 1);
    QByteArray same = readBytes(path("s.xsd"));
    // An added XML comment changes the bytes but not the declared elements, so a rewritten schema
    // would be noticed. The XML declaration is not touched, because its version is followed by the
    // encoding and not by the closing bracket.
    same.replace("version=\"1.0\">", "version=\"1.0\">\r\n    <!-- eigene -->");
    writeBytes(path("s.xsd"), same);
    // The data file is s.gml, so its schema is the s.xsd just edited. Art 9 is the feature it
    // already declares.
    write({{1, 9, 1, 7, 0, 0, 0}}, "s.gml");
    EXPECT_EQ(readBytes(path("s.xsd")), same);

    // Art 11 under the same name no longer fits the schema on disk, which is therefore replaced,
    // the added comment included. Two vertices give the profile a real line.
    write({{1, 11, 1, 7, 0, 0, 0}, {1, 11, 1, 7, 1, 1, 1}}, "s.gml");
    EXPECT_TRUE(mExportDB::gmlSchemaElements(path("s.xsd")).contains(u("profileObjLine")));
    EXPECT_FALSE(readBytes(path("s.xsd")).contains("findingGroupObjPoint"));
}

TEST_F(GmlWriter, TheFileIsLaidOutWithCrLfAndFourBlanksPerLevel)
{
    // Whole ordinates are written without decimals, 17 and not 17.0. The coordinates lie seven
    // levels deep and so start after 28 blanks.
    const QByteArray doc = write({{1, 9, 1, 4711, 17, 17, 0.5}}).toUtf8();
    // The site text is split after \xbc because a hex escape takes in all hex digits that follow,
    // and the d of "Süd" is one. The guid appears both as an attribute and as an element.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<gml:FeatureCollection xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"https://sedimo.example/gml/sedimoGML.xsd\" "
        "xmlns:qelm=\"https://sedimo.example\" xmlns:gml=\"http://www.opengis.net/gml\">\r\n"
        "    <gml:boundedBy>\r\n"
        "        <gml:Envelope srsName=\"EPSG:31467\"/>\r\n"
        "    </gml:boundedBy>\r\n"
        "    <gml:featureMember>\r\n"
        "        <qelm:findingGroupObjPoint guid=\"{U1}\">\r\n"
        "            <qelm:id>4711</qelm:id>\r\n"
        "            <qelm:name>N</qelm:name>\r\n"
        "            <qelm:description/>\r\n"
        "            <qelm:dating/>\r\n"
        "            <qelm:site>Grabung S\xc3\xbc" "d</qelm:site>\r\n"
        "            <qelm:guid>{U1}</qelm:guid>\r\n"
        "            <qelm:geometryPropertyPoint>\r\n"
        "                <gml:MultiPoint>\r\n"
        "                    <gml:pointMember>\r\n"
        "                        <gml:Point srsName=\"EPSG:31467\">\r\n"
        "                            <gml:coordinates>17,17,0.5</gml:coordinates>\r\n"
        "                        </gml:Point>\r\n"
        "                    </gml:pointMember>\r\n"
        "                </gml:MultiPoint>\r\n"
        "            </qelm:geometryPropertyPoint>\r\n"
        "        </qelm:findingGroupObjPoint>\r\n"
        "    </gml:featureMember>\r\n"
        "</gml:FeatureCollection>\r\n";
    // Both sides are compared as standard strings, which the test framework prints as readable
    // text when they differ.
    EXPECT_EQ(QString::fromUtf8(doc).toStdString(), QString::fromUtf8(expected).toStdString());
}

} // namespace
