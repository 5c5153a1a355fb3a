// The GML files of the record geodata export, one per shape kind, and their
// application schema.
#include "geodata/mExportDB_gml.h"
#include "core/NumberText.h"
#include "geodata/mExportDB_geodata.h"

#include "core/ErrPtnr.h"
#include "core/MakerWeb.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/XmlText.h"
#include "core/db/Recordset.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

namespace mExportDB {

namespace {

const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Both directions share this namespace: writeGMLXsd binds the xs prefix to it and
// gmlSchemaElements compares element namespaces with it, so a schema written here is recognised by
// a later export.
const QString kXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kGml = QStringLiteral("http://www.opengis.net/gml");
const QString kGmlFeatureXsd = QStringLiteral("http://schemas.opengis.net/gml/2.1.2/feature.xsd");

// A document written as the program lays out every XML file it saves: the
// declaration and CR LF, the root's children indented by four blanks per
// level, an element holding only text (or nothing) on one line, every line
// ended by CR LF. The stream writer escapes texts and attribute values;
// the layout between the tags is added here. Characters XML cannot hold are
// left out.
class LaidOutXml
{
public:
    // The writer appends straight to m_text, so its output and the line ends and blanks added by
    // hand interleave in call order. m_text stays declared before m_writer so that it exists when
    // the writer gets its address and outlives the writer on destruction.
    LaidOutXml() : m_writer(&m_text)
    {
        m_text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    }

    void open(const QString &name) { open(name, {}); }
    // Leaves the start tag unfinished: the writer holds back the closing bracket until it knows
    // whether content follows, and m_open records that state. Prefixes are part of the name as
    // plain text and xmlns bindings are ordinary attributes, so the caller has to declare a prefix
    // itself. Every open needs its own close.
    void open(const QString &name, std::initializer_list<std::pair<QString, QString>> attributes)
    {
        beginLine();
        m_writer.writeStartElement(name);
        for (const auto &a : attributes)
            m_writer.writeAttribute(a.first, XmlText::filtered(a.second));
        m_open = true;
        ++m_depth;
    }
    // If m_open is still set, nothing came since open and the tag ends on the same line. Otherwise
    // the last child has ended its line and the end tag needs an indent. The depth is lowered
    // first so that both tags line up: an element opened at depth 2 has 8 blanks before its start
    // tag and before its end tag.
    void close()
    {
        --m_depth;
        if (!m_open)
            indent();
        m_writer.writeEndElement(); // "/>" for an element that got nothing
        m_open = false;
        m_text += QStringLiteral("\r\n");
    }
    // An element with only text: "<a>text</a>", or "<a/>" for an empty text.
    void textElement(const QString &name, const QString &value)
    {
        // The test for an empty text comes after the filter, so a value made up solely of
        // characters XML cannot hold also gives "<a/>".
        const QString text = XmlText::filtered(value);
        beginLine();
        if (text.isEmpty())
            m_writer.writeEmptyElement(name);
        else
            m_writer.writeTextElement(name, text);
        // The writer leaves the tag from writeEmptyElement unfinished. This has to come before the
        // line end is appended, which would otherwise land inside the tag; after writeTextElement
        // it adds nothing.
        m_writer.writeCharacters(QString()); // closes an empty element's tag
        m_text += QStringLiteral("\r\n");
    }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    // For the first child the parent's start tag is still unfinished, so it is completed and its
    // line ended here. Later children find m_open cleared and need just the indent, because the
    // child before them has ended its own line.
    void beginLine()
    {
        if (m_open) {
            m_writer.writeCharacters(QString()); // ends the parent's start tag
            m_text += QStringLiteral("\r\n");
            m_open = false;
        }
        indent();
    }
    void indent()
    {
        if (m_depth > 0)
            m_text += QString(4 * m_depth, QLatin1Char(' '));
    }

    QString m_text;
    QXmlStreamWriter m_writer;
    int m_depth = 0; // elements open around the next one
    // True from open until the first child or the close, while the innermost element's start tag
    // is unfinished.
    bool m_open = false;
};

void saveFile(const QString &path, const QByteArray &bytes)
{
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace, QStringLiteral("mExportDB"));
}

// The four nested levels around a shape's coordinates, outermost first. gmlDocument opens property
// and container once per feature, member and geometry once per shape.
struct GeometryNames
{
    QString property;
    QString container;
    QString member;
    QString geometry;
};

GeometryNames geometryNames(GmlGeometry g)
{
    switch (g) {
    case GmlGeometry::Line:
        return {QStringLiteral("qelm:geometryPropertyLineString"),
                QStringLiteral("gml:MultiLineString"), QStringLiteral("gml:lineStringMember"),
                QStringLiteral("gml:LineString")};
    case GmlGeometry::Polygon:
        return {QStringLiteral("qelm:geometryPropertyPolygon"), QStringLiteral("gml:MultiSurface"),
                QStringLiteral("gml:surfaceMember"), QStringLiteral("gml:Polygon")};
    // Points leave the switch and use the return below it, so every path through the function
    // returns a value.
    case GmlGeometry::Point:
        break;
    }
    return {QStringLiteral("qelm:geometryPropertyPoint"), QStringLiteral("gml:MultiPoint"),
            QStringLiteral("gml:pointMember"), QStringLiteral("gml:Point")};
}

QString vertexText(double x, double y, double z)
{
    return NumberText::fifteenDigits(x) + QLatin1Char(',') + NumberText::fifteenDigits(y) +
           QLatin1Char(',') + NumberText::fifteenDigits(z);
}

// A text the writer needs: Null is an error.
QString required(const Recordset &rs, int column, const char *name)
{
    const FieldValue v = rs.field(column);
    // A value reported as empty is refused like Null and with the same error number; the column
    // name in the message tells which field it was.
    if (v.isNull() || v.isEmpty())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null (") +
                                  QLatin1String(name) + QLatin1Char(')'));
    return v.toString();
}

double ordinate(const Recordset &rs, int column)
{
    return geodataOrdinate(rs, column);
}

using Columns = GeodataColumns;

// The shape being read: the texts of its first row.
struct Shape
{
    // id tells gmlDocument where a new geometry starts, owner where a new feature starts.
    qint32 id = 0, art = 0, typ = 0, owner = 0;
    QString uuid, name, description, dating, site, epsg;

    void load(const Recordset &rs, const Columns &c)
    {
        id = rs.field(0).toLong();
        art = rs.field(c.art).toLong();
        typ = rs.field(c.typ).toLong();
        owner = rs.field(c.owner).toLong();
        // These three must be filled for every shape, also for a later shape of an owner whose
        // texts are not written again. The three fields after them are taken without a check.
        uuid = required(rs, c.uuid, "uuid");
        name = required(rs, c.name, "name");
        epsg = required(rs, c.epsg, "epsg");
        description = rs.field(c.description).toString();
        dating = rs.field(c.dating).toString();
        site = rs.field(c.site).toString();
    }
};

// The whole GML document of the rows from the first to the end.
QByteArray gmlDocument(Recordset &rs, QString &featureName, qint32 &art, qint32 &typ)
{
    const Columns c(rs);
    Shape shape;
    // The rows must already stand on the first shape, which writeGML sees to. That shape's kind
    // and type name all features of the document and go back to the caller, who needs them for the
    // schema.
    shape.load(rs, c);
    featureName = gmlFeatureName(shape.art, shape.typ);
    art = shape.art;
    typ = shape.typ;
    const QString feature = QStringLiteral("qelm:") + featureName;

    LaidOutXml xml;
    xml.open(QStringLiteral("gml:FeatureCollection"),
             {{QStringLiteral("xmlns:xsi"), kXsi},
              {QStringLiteral("xsi:schemaLocation"), QLatin1String(MakerWeb::kGmlSchemaLocation)},
              {QStringLiteral("xmlns:qelm"), QLatin1String(MakerWeb::kRoot)},
              {QStringLiteral("xmlns:gml"), kGml}});
    xml.open(QStringLiteral("gml:boundedBy"));
    // The envelope holds the reference system of the first shape and no corners, so it ends as an
    // empty element. An epsg of 4326 gives "EPSG:4326".
    xml.open(QStringLiteral("gml:Envelope"), {{QStringLiteral("srsName"), u"EPSG:" + shape.epsg}});
    xml.close();
    xml.close();

    bool featureOpen = false;
    // The start value 0 could equal a real owner number, so featureOpen, not this, decides for the
    // first shape.
    qint32 lastOwner = 0;
    QList<double> xs, ys, zs;
    // The rows must arrive grouped, with the vertices of a shape together and the shapes of an
    // owner together. Rows with the ids 7, 7, 8, all of owner 3, give one feature with two
    // members, the first of two vertices and the second of one. An owner coming back after another
    // one would get a second feature.
    while (!rs.isEOF()) {
        // shape.id came from the row the cursor stands on, so this loop takes at least one row:
        // the lists have a vertex and the outer loop moves on. Afterwards the cursor is on the
        // next shape's first row or at the end, while shape still describes the one just read.
        while (!rs.isEOF() && rs.field(0).toLong() == shape.id) {
            xs.append(ordinate(rs, c.x));
            ys.append(ordinate(rs, c.y));
            zs.append(ordinate(rs, c.z));
            rs.moveNext();
        }
        const GmlGeometry kind = gmlGeometryOf(shape.art, shape.typ);
        // A further shape of the same owner skips this block and adds its member to the open
        // container, so the texts and the guid of a feature are those of its owner's first shape.
        if (!featureOpen || shape.owner != lastOwner) {
            if (featureOpen) {
                xml.close(); // container
                xml.close(); // property
                xml.close(); // feature
                xml.close(); // featureMember
            }
            xml.open(QStringLiteral("gml:featureMember"));
            xml.open(feature, {{QStringLiteral("guid"), shape.uuid}});
            xml.textElement(QStringLiteral("qelm:id"), QString::number(shape.owner));
            xml.textElement(QStringLiteral("qelm:name"), shape.name);
            xml.textElement(QStringLiteral("qelm:description"), shape.description);
            xml.textElement(QStringLiteral("qelm:dating"), shape.dating);
            xml.textElement(QStringLiteral("qelm:site"), shape.site);
            xml.textElement(QStringLiteral("qelm:guid"), shape.uuid);
            const GeometryNames container = geometryNames(kind);
            xml.open(container.property);
            xml.open(container.container);
            featureOpen = true;
            lastOwner = shape.owner;
        }
        const GeometryNames names = geometryNames(kind);
        xml.open(names.member);
        xml.open(names.geometry, {{QStringLiteral("srsName"), u"EPSG:" + shape.epsg}});
        // Polygon coordinates sit two levels deeper. The same test after the coordinates closes
        // these two levels, so both blocks must change together.
        if (kind == GmlGeometry::Polygon) {
            xml.open(QStringLiteral("gml:outerBoundaryIs"));
            xml.open(QStringLiteral("gml:LinearRing"));
        }
        xml.textElement(QStringLiteral("gml:coordinates"), gmlCoordinates(kind, xs, ys, zs));
        if (kind == GmlGeometry::Polygon) {
            xml.close();
            xml.close();
        }
        xml.close(); // geometry
        xml.close(); // member
        xs.clear();
        ys.clear();
        zs.clear();
        // The next shape is loaded after the current one is written, because its values are needed
        // until then. At the end there is no row left to read.
        if (!rs.isEOF())
            shape.load(rs, c);
    }
    // Closes the four levels of the last feature, from container out to featureMember. Within the
    // loop they are closed when the owner changes, and no change follows the last owner.
    if (featureOpen)
        for (int i = 0; i < 4; ++i)
            xml.close();
    xml.close(); // root
    return xml.bytes();
}

} // namespace

GmlGeometry gmlGeometryOf(qint32 shapeArt, qint32 shapeTyp)
{
    // The order of the tests matters: type 5 makes a line of any kind, and kind 11 would otherwise
    // fall under the test for 6 and above. So (5, 5) and (11, 0) are lines, (8, 0) is a point and
    // (5, 0) a polygon.
    if (shapeTyp == 5 || shapeArt == 11)
        return GmlGeometry::Line;
    if (shapeArt >= 6)
        return GmlGeometry::Point;
    return GmlGeometry::Polygon;
}

QString gmlFeatureName(qint32 shapeArt, qint32 shapeTyp)
{
    // The type counts for kind 5 alone. gmlDocument, writeGMLXsd and the schema check in writeGML
    // all depend on this one name, so a new kind needs its case here before it can be exported.
    switch (shapeArt) {
    case 2:
        return QStringLiteral("siteObjPoly");
    case 7:
        return QStringLiteral("siteObjPoint");
    case 3:
        return QStringLiteral("zoneObjPoly");
    case 4:
        return QStringLiteral("planumObjPoly");
    case 11:
        return QStringLiteral("profileObjLine");
    case 5:
        return shapeTyp == 5 ? QStringLiteral("featureObjLine") : QStringLiteral("featureObjPoly");
    case 8:
        return QStringLiteral("featureObjPoint");
    case 9:
        return QStringLiteral("findingGroupObjPoint");
    case 10:
        return QStringLiteral("findingObjPoint");
    default:
        return QString();
    }
}

QString gmlCoordinates(GmlGeometry geometry, const QList<double> &x, const QList<double> &y,
                       const QList<double> &z)
{
    // x alone decides about emptiness and length, so y and z must have at least as many entries as
    // x.
    if (x.isEmpty())
        return QString();
    if (geometry == GmlGeometry::Point)
        return vertexText(x.at(0), y.at(0), z.at(0));
    QString text;
    for (int i = 0; i < x.size(); ++i)
        text += vertexText(x.at(i), y.at(i), z.at(i)) + QLatin1Char(' ');
    // The blank after the last vertex already separates the repeated one: a polygon of A, B, C
    // becomes "A B C A", while a line of the same vertices stays "A B C " with its final blank.
    // The first vertex is added without looking whether the stored ring already ends with it.
    if (geometry == GmlGeometry::Polygon)
        text += vertexText(x.at(0), y.at(0), z.at(0));
    return text;
}

void writeGML(Recordset rs, const QString &fileName)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"), QStringLiteral("Sub writeGML()"));
    scope.param(QStringLiteral("fileName"), FieldValue(fileName));
    QString featureName;
    qint32 art = 0;
    qint32 typ = 0;
    // Set as the last act of the step, so it stays false for an empty recordset and for an attempt
    // that failed; no schema is written then.
    bool written = false;
    scope.step([&] {
        if (!rs.isOpen())
            throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                                 "festgelegt"));
        if (rs.isBOF() && rs.isEOF())
            return;
        // A repeated attempt starts again from the first row.
        rs.moveFirst();
        // The document is built completely in memory before saveFile is entered, so an error in
        // any row comes before the file is touched.
        saveFile(fileName, gmlDocument(rs, featureName, art, typ));
        written = true;
    });
    // Gives up this function's hold on the rows before the schema is dealt with, on the failed
    // path too.
    rs = Recordset();
    if (!written)
        return;
    // A schema beside the file that declares another feature would make the
    // readers that use it find none.
    const QString xsd = fileName.left(fileName.size() - 4) + QStringLiteral(".xsd");
    // The schema path replaces the last four characters, so fileName must end in a dot and three
    // letters: "a.gml" gives "a.xsd". The check compares names alone, so an existing schema that
    // declares this feature among others is kept.
    if (!gmlSchemaElements(xsd).contains(featureName))
        writeGMLXsd(xsd, art, typ);
}

QStringList gmlSchemaElements(const QString &path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader r(&file);
    while (!r.atEnd()) {
        // Elements are matched by namespace, not by prefix, and at any depth, so the fields nested
        // in a feature's type are listed as well.
        if (r.readNext() == QXmlStreamReader::StartElement && r.namespaceUri() == kXs &&
            r.name() == u"element")
            names << r.attributes().value(QStringLiteral("name")).toString();
    }
    // Names gathered before a syntax error are dropped. A damaged schema thus counts as declaring
    // nothing, and writeGML writes a new one.
    if (r.hasError())
        return {};
    return names;
}

void writeGMLXsd(const QString &path, qint32 art, qint32 typ)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"), QStringLiteral("Sub writeGMLXsd()"));
    scope.param(QStringLiteral("path"), FieldValue(path));
    scope.step([&] {
        const QString feature = gmlFeatureName(art, typ);
        QString property = QStringLiteral("geometryPropertyPoint");
        QString type = QStringLiteral("gml:MultiPointPropertyType");
        // The type is passed on for kind 5 alone, as in gmlFeatureName, so the declared geometry
        // fits the feature's name. For points the values set above remain.
        switch (gmlGeometryOf(art, art == 5 ? typ : 0)) {
        case GmlGeometry::Line:
            property = QStringLiteral("geometryPropertyLineString");
            type = QStringLiteral("gml:MultiLineStringPropertyType");
            break;
        case GmlGeometry::Polygon:
            property = QStringLiteral("geometryPropertyPolygon");
            type = QStringLiteral("gml:MultiSurfacePropertyType");
            break;
        case GmlGeometry::Point:
            break;
        }
        const QString optional = QStringLiteral("optional");
        const QString ns = QLatin1String(MakerWeb::kGmlNamespace);
        LaidOutXml xml;
        // The target namespace is also bound to the qelm prefix, so that references such as
        // "qelm:FeatureCollectionType" find the types declared in this same schema.
        xml.open(QStringLiteral("xs:schema"), {{QStringLiteral("targetNamespace"), ns},
                                               {QStringLiteral("xmlns:qelm"), ns},
                                               {QStringLiteral("xmlns:xs"), kXs},
                                               {QStringLiteral("xmlns:gml"), kGml},
                                               {QStringLiteral("elementFormDefault"),
                                                QStringLiteral("qualified")},
                                               {QStringLiteral("version"), QStringLiteral("1.0")}});
        // Needed for the gml types and substitution groups that the declarations below refer to.
        xml.open(QStringLiteral("xs:import"),
                 {{QStringLiteral("namespace"), kGml}, {QStringLiteral("schemaLocation"), kGmlFeatureXsd}});
        xml.close();
        xml.open(QStringLiteral("xs:element"),
                 {{QStringLiteral("name"), QStringLiteral("FeatureCollection")},
                  {QStringLiteral("type"), QStringLiteral("qelm:FeatureCollectionType")},
                  {QStringLiteral("substitutionGroup"), QStringLiteral("gml:_FeatureCollection")}});
        xml.close();
        xml.open(QStringLiteral("xs:complexType"),
                 {{QStringLiteral("name"), QStringLiteral("FeatureCollectionType")}});
        xml.open(QStringLiteral("xs:complexContent"));
        xml.open(QStringLiteral("xs:extension"),
                 {{QStringLiteral("base"), QStringLiteral("gml:AbstractFeatureCollectionType")}});
        for (const char *attribute : {"lockId", "scope"}) {
            xml.open(QStringLiteral("xs:attribute"),
                     {{QStringLiteral("name"), QLatin1String(attribute)},
                      {QStringLiteral("type"), QStringLiteral("xs:string")},
                      {QStringLiteral("use"), optional}});
            xml.close();
        }
        // Ends the extension, the complexContent and the complexType of the collection; the
        // feature's declarations must stand directly under the schema.
        xml.close();
        xml.close();
        xml.close();
        // The substitution group lets the feature stand where GML expects a gml:_Feature, as
        // within gml:featureMember. The type name is the feature name with "_Type" added and must
        // equal that of the complexType below.
        xml.open(QStringLiteral("xs:element"),
                 {{QStringLiteral("name"), feature},
                  {QStringLiteral("type"), QStringLiteral("qelm:") + feature + u"_Type"},
                  {QStringLiteral("substitutionGroup"), QStringLiteral("gml:_Feature")}});
        xml.close();
        xml.open(QStringLiteral("xs:complexType"), {{QStringLiteral("name"), feature + u"_Type"}});
        xml.open(QStringLiteral("xs:complexContent"));
        xml.open(QStringLiteral("xs:extension"),
                 {{QStringLiteral("base"), QStringLiteral("gml:AbstractFeatureType")}});
        xml.open(QStringLiteral("xs:sequence"));
        xml.open(QStringLiteral("xs:element"), {{QStringLiteral("name"), property},
                                                {QStringLiteral("type"), type},
                                                {QStringLiteral("nillable"), QStringLiteral("true")},
                                                {QStringLiteral("minOccurs"), QStringLiteral("0")},
                                                {QStringLiteral("maxOccurs"), QStringLiteral("1")}});
        xml.close();
        // These are the text fields gmlDocument writes, so a field added there needs an entry
        // here. They have no type attribute because their type is given inside the element: a
        // string of at most 255 characters.
        for (const char *name : {"id", "name", "description", "dating", "site", "guid"}) {
            xml.open(QStringLiteral("xs:element"),
                     {{QStringLiteral("name"), QLatin1String(name)},
                      {QStringLiteral("nillable"), QStringLiteral("true")},
                      {QStringLiteral("minOccurs"), QStringLiteral("0")},
                      {QStringLiteral("maxOccurs"), QStringLiteral("1")}});
            xml.open(QStringLiteral("xs:simpleType"));
            xml.open(QStringLiteral("xs:restriction"),
                     {{QStringLiteral("base"), QStringLiteral("xs:string")}});
            xml.open(QStringLiteral("xs:maxLength"), {{QStringLiteral("value"), QStringLiteral("255")}});
            // The four closes end maxLength, restriction, simpleType and the element itself.
            xml.close();
            xml.close();
            xml.close();
            xml.close();
        }
        xml.close(); // sequence
        xml.close(); // extension
        xml.close(); // complexContent
        xml.close(); // complexType
        xml.close(); // schema
        saveFile(path, xml.bytes());
    });
}

} // namespace mExportDB
