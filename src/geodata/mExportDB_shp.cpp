// The shapefile sets of the record geodata export: one set per shape kind,
// its attributes and vertices, written by the shapefile writer.
#include "geodata/mExportDB_shp.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "geodata/mExportDB_geodata.h"
#include "geodata/ShapeFileWriter.h"

#include <QVector>

#include <memory>
#include <utility>

namespace mExportDB {

namespace {

// The attribute columns of every set, in table order.
struct TextColumn
{
    // Apart from the guid, the width serves twice: it sizes the field in the table and limits the
    // text that shpText puts into it.
    const char *field;
    int width;
};
constexpr TextColumn kGuid{"guid", 100};
constexpr TextColumn kName{"name", 100};
constexpr TextColumn kDescription{"description", 254};
constexpr TextColumn kDating{"dating", 100};
constexpr TextColumn kSite{"site", 100};
const char *const kEpsg = "epsg";

SedimoError nullValue(const char *what)
{
    return SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null (") +
                               QLatin1String(what) + QLatin1Char(')'));
}

FieldValue requiredValue(const Recordset &rs, int column, const char *what)
{
    // Null alone is refused here; the further isEmpty test that the GML files make on the same
    // columns is not applied.
    const FieldValue v = rs.field(column);
    if (v.isNull())
        throw nullValue(what);
    return v;
}

using Columns = GeodataColumns;

// The shape being read: the values of its first row.
struct Geometry
{
    qint32 id = 0, art = 0, typ = 0, epsg = 0;
    // Kept as field values, not as texts, so that a Null in the optional ones is still
    // recognisable when shpText replaces it.
    FieldValue uuid, name, description, dating, site;

    // If id kept its old value after a failure, the reading loop in ExportShapesToSHP would match
    // no row, take none and never get past this one.
    void load(const Recordset &rs, const Columns &c)
    {
        // The id first: a row whose values fail is still left behind.
        id = rs.field(0).toLong();
        art = rs.field(c.art).toLong();
        typ = rs.field(c.typ).toLong();
        uuid = requiredValue(rs, c.uuid, "uuid");
        name = requiredValue(rs, c.name, "name");
        epsg = requiredValue(rs, c.epsg, "epsg").toLong();
        description = rs.field(c.description);
        dating = rs.field(c.dating);
        site = rs.field(c.site);
    }
};

} // namespace

QString shpSuffix(qint32 shapeArt, qint32 shapeTyp)
{
    // Covers the same kinds as gmlFeatureName. The empty answer for others, such as 1 or 6, makes
    // ExportShapesToSHP raise an error before a file is created.
    switch (shapeArt) {
    case 2:
        return QStringLiteral("_SitePolygon.shp");
    case 7:
        return QStringLiteral("_SitePoint.shp");
    case 3:
        return QStringLiteral("_ZonePolygon.shp");
    case 4:
        return QStringLiteral("_PlanumPolygon.shp");
    case 11:
        return QStringLiteral("_ProfileLine.shp");
    case 5:
        return shapeTyp == 5 ? QStringLiteral("_FeatureLine.shp")
                             : QStringLiteral("_FeaturePolygon.shp");
    case 8:
        return QStringLiteral("_FeaturePoint.shp");
    case 9:
        return QStringLiteral("_FindingGroupPoint.shp");
    case 10:
        return QStringLiteral("_FindingPoint.shp");
    default:
        return QString();
    }
}

int shpShapeType(qint32 shapeArt, qint32 shapeTyp)
{
    // The same tests in the same sense as gmlGeometryOf: 13 for lines, 15 for polygons, 11 for
    // points. Kind 11 has to be caught first, or it would count as a point.
    if (shapeTyp == 5 || shapeArt == 11)
        return 13;
    return shapeArt < 6 ? 15 : 11;
}

QString shpText(const FieldValue &value, int width)
{
    // Null becomes "-". The cut comes after the umlauts are replaced, so the width holds for the
    // text as it is finally stored.
    const QString text = Module1::nzValue(value, FieldValue(QStringLiteral("-"))).toString();
    return mHelper::cutText(mStringFunctions::replaceUmlauts(text), qint16(width));
}

QList<int> shpVertexOrder(qint32 shapeArt, qint32 shapeTyp, int n)
{
    QList<int> order;
    if (n <= 0)
        return order;
    // With three vertices, (4, 0) gives 0, 1, 2, 0, (5, 5) gives 0, 1, 2 and (8, 0) gives 0 alone.
    if ((shapeArt < 6 && shapeTyp != 5) || shapeArt == 11 || (shapeArt < 6 && shapeTyp == 5)) {
        for (int i = 0; i < n; ++i)
            order.append(i);
        if (shapeArt < 6 && shapeTyp != 5)
            order.append(0); // a closed ring, whether or not the stored one is
    } else if (shapeArt >= 6 && shapeArt <= 10 && shapeTyp != 5) {
        order.append(0);
    }
    return order;
}

void ExportShapesToSHP(Recordset rs, const QString &fileName)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"), QStringLiteral("Sub ExportShapesToSHP()  "));
    // Declared before the writer: the writer is released (the set
    // completed) before the rows are closed.
    struct CloseRows
    {
        Recordset &rs;
        ~CloseRows()
        {
            if (rs.isOpen())
                rs.close();
        }
    } closeRows{rs};

    if (!rs.isOpen()) {
        scope.step([] {
            throw SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt "
                                                   "nicht zulässig."));
        });
        return;
    }
    // Without rows no file is made, and closeRows still closes the recordset. Reading starts where
    // the rows stand, with no move to the first, because createSHPQuery delivers them
    // forward-only.
    if (rs.isEOF())
        return;

    // Cuts a dot and three letters, then the suffix brings its own extension: "dig.shp" with kind
    // 7 becomes "dig_SitePoint.shp".
    const QString base = fileName.left(fileName.size() - 4);
    std::unique_ptr<Columns> c;
    Geometry g;
    QString mainFile;
    // Columns and mainFile are needed by everything below, so this goes on only if the step
    // succeeded. The later steps ask scope.left() instead, so one that failed without leaving the
    // scope does not end the export.
    if (!scope.step([&] {
            c = std::make_unique<Columns>(rs);
            const QString suffix =
                shpSuffix(rs.field(c->art).toLong(), rs.field(c->typ).toLong());
            if (suffix.isEmpty())
                throw SedimoError(5, QStringLiteral("Keine Shape-Datei für die Geometrieart ") +
                                         rs.field(c->art).toString());
            mainFile = base + suffix;
        }))
        return;
    ShapeFileWriter::removeCompanions(mainFile);

    scope.step([&] { g.load(rs, *c); });
    if (scope.left())
        return;

    ShapeFileWriter writer;
    scope.step([&] {
        // The first shape fixes the shape type for the whole set, so the rows must all be of one
        // kind.
        writer.Create(mainFile, 1, shpShapeType(g.art, g.typ));
        writer.Fields().Add(QLatin1String(kGuid.field), 10, kGuid.width);
        for (const TextColumn &t : {kName, kDescription, kDating, kSite})
            writer.Fields().Add(QLatin1String(t.field), 10, t.width);
        writer.Fields().Add(QLatin1String(kEpsg), 4);
        // The fields must be complete before the first record, since the loop below finds them by
        // name to set their values.
        writer.EndFieldDefinitions();
    });
    if (scope.left())
        return;

    QVector<double> xs, ys, zs;
    while (!rs.isEOF()) {
        while (!rs.isEOF() && rs.field(0).toLong() == g.id) {
            scope.step([&] {
                // All three ordinates are read before any is appended, so a failure in one leaves
                // the lists equally long and a repeated attempt adds no vertex twice. The move to
                // the next row lies outside the step, so repeating reads the same row.
                const double x = geodataOrdinate(rs, c->x);
                const double y = geodataOrdinate(rs, c->y);
                const double z = geodataOrdinate(rs, c->z);
                xs.append(x);
                ys.append(y);
                zs.append(z);
            });
            if (scope.left())
                return;
            rs.moveNext();
        }
        // g still describes the shape whose vertices were just collected, although the cursor is
        // already past it. The guid goes in as it is, while the other texts pass through shpText.
        scope.step([&] {
            ShapeFieldList &fields = writer.Fields();
            fields.Item(QLatin1String(kGuid.field)).setValue(g.uuid.toString());
            fields.Item(QLatin1String(kName.field)).setValue(shpText(g.name, kName.width));
            fields.Item(QLatin1String(kDescription.field))
                .setValue(shpText(g.description, kDescription.width));
            fields.Item(QLatin1String(kDating.field)).setValue(shpText(g.dating, kDating.width));
            fields.Item(QLatin1String(kSite.field)).setValue(shpText(g.site, kSite.width));
            fields.Item(QLatin1String(kEpsg)).setValue(g.epsg);
            // The order gives positions in the lists, so the first vertex can be added a second
            // time to close a ring without changing the lists.
            for (int i : shpVertexOrder(g.art, g.typ, int(xs.size())))
                writer.Vertices().Add(xs.at(i), ys.at(i), zs.at(i));
            writer.WriteRecord();
        });
        if (scope.left())
            return;
        xs.clear();
        ys.clear();
        zs.clear();
        if (!rs.isEOF()) {
            scope.step([&] { g.load(rs, *c); });
            if (scope.left())
                return;
        }
    }

    // The projection is the last geometry's code.
    scope.step([&] { writer.writeProjection(g.epsg); });
}

bool createSHPQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    // Supplies the labels and the function that writes one set of rows, and hands the filters,
    // kind and file name on unchanged. The result is that of runGeodataExport.
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function createSHPQuery() b Boolean"));
    // No progress window and no stop: the export runs to its end. The
    // writer reads each step's rows once from first to last, so they come
    // forward-only instead of all held in memory first.
    return runGeodataExport(scope, QStringLiteral("shp-Datei"), QStringLiteral("shp"), filter,
                            kind, fileName, secondFilter, false,
                            [](Recordset rows, const GeodataStep &, const QString &name) {
                                // The rows are moved on, so ExportShapesToSHP holds them and
                                // closes them when it ends. The step itself is not needed, because
                                // kind and type are read from the rows.
                                ExportShapesToSHP(std::move(rows), name);
                            },
                            CursorLocation::Server);
}

} // namespace mExportDB
