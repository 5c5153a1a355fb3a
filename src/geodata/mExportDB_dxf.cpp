// The DXF drawing of the record geodata export: each shape as a polyline or
// a point with its label, on the layer of its record kind.
#include "geodata/mExportDB_dxf.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mStringFunctions.h"
#include "geodata/mExportDB_geodata.h"
#include "geodata/DxfFixed.h"
#include "geodata/MapExportRows.h"
#include "geodata/mHelpPic_dxf.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"

#include <QHash>
#include <QVector>

#include <cmath>
#include <limits>
#include <memory>

namespace mExportDB {

namespace {

QString layerName(const QString &text)
{
    return mStringFunctions::cleanFileName(text, QString());
}

// A layer of a configured term and the layer of its texts.
DxfShapeEntities onTermLayer(DxfShapeEntities::Entity entity, const QString &term,
                             const QString &label)
{
    DxfShapeEntities e;
    e.entity = entity;
    e.closed = entity == DxfShapeEntities::Polyline;
    e.layer = layerName(term);
    e.textLayer = QStringLiteral("Text_") + e.layer;
    e.text = label;
    return e;
}

// The first tag of every tagged shape, read once for a step: the first in
// tag order, a Null tag counting as "" (before every other tag).
QHash<qint32, QString> firstTags()
{
    Recordset rows = Navigation::executeSQL(
        QStringLiteral("SELECT ShapeID, Tag FROM tbShapeTags ORDER BY ShapeID, Tag"));
    geodataRowsOpen(rows);
    QHash<qint32, QString> tags;
    for (; !rows.isEOF(); rows.moveNext()) {
        const qint32 id = MapExportRows::wholeNumber(rows.field(0));
        const FieldValue tag = rows.field(1);
        if (tag.isNull() || tag.isEmpty())
            tags.insert(id, QString());
        else if (!tags.contains(id))
            tags.insert(id, tag.toString());
    }
    return tags;
}

QString textOrEmpty(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// A drawing reads a shape id and three ordinates per vertex: a stored
// number is taken as it is, anything else through the field's rules and
// errors.
DxfFixed coordinate(const Recordset &rs, int column)
{
    double v;
    if (!rs.storedNumber(column, v))
        v = MapExportRows::number(rs.field(column));
    return DxfFixed::fromDouble(v);
}

qint32 shapeId(const Recordset &rs)
{
    double v;
    if (rs.storedNumber(0, v) && v == std::trunc(v) && v >= std::numeric_limits<qint32>::min() &&
        v <= std::numeric_limits<qint32>::max())
        return qint32(v);
    return MapExportRows::wholeNumber(rs.field(0));
}

// The columns the drawing reads, found once per step.
struct DxfColumns
{
    int art, typ, parent, name, description, x, y, z;

    explicit DxfColumns(const Recordset &rs)
        : art(geodataColumn(rs, "ShapeArt")), typ(geodataColumn(rs, "ShapeTyp")),
          parent(geodataColumn(rs, "ParentID")), name(geodataColumn(rs, "ShapeBezeichnung")),
          description(geodataColumn(rs, "description")), x(geodataColumn(rs, "ShapeKoordX")),
          y(geodataColumn(rs, "ShapeKoordY")), z(geodataColumn(rs, "ShapeKoordZ"))
    {
    }
};

// The next shape: the rows from the current one with its id, written with
// its text. The rows stand after it afterwards.
void writeShape(Recordset &rs, const DxfColumns &c, const QHash<qint32, QString> &tags)
{
    const qint32 id = shapeId(rs);
    const qint16 art = qint16(MapExportRows::wholeNumber(rs.field(c.art)));
    const qint32 typ = MapExportRows::wholeNumber(rs.field(c.typ));
    const FieldValue parentValue = rs.field(c.parent);
    const qint32 parent =
        parentValue.isNull() || parentValue.isEmpty() ? 0 : MapExportRows::wholeNumber(parentValue);
    // An inner contour carries the tag of the outline it lies in.
    const QString label = textOrEmpty(rs.field(c.name)) + QLatin1Char('_') +
                          tags.value(parent != 0 ? parent : id);
    const QString description = textOrEmpty(rs.field(c.description));
    QVector<DxfFixed> x, y, z;
    while (!rs.isEOF() && shapeId(rs) == id) {
        x.append(coordinate(rs, c.x));
        y.append(coordinate(rs, c.y));
        z.append(coordinate(rs, c.z));
        rs.moveNext();
    }
    const DxfShapeEntities e = dxfShapeEntities(art, typ, label, description);
    if (e.entity == DxfShapeEntities::Polyline)
        mHelpPic::dxfPolyline(x, y, z, e.layer, art, e.closed);
    else if (e.entity == DxfShapeEntities::Point)
        mHelpPic::dxfPoint(x.first(), y.first(), z.first(), e.layer, art);
    if (e.entity != DxfShapeEntities::None && !e.textLayer.isEmpty())
        mHelpPic::dxfText(e.text, x.first(), y.first(), z.first(), e.textLayer, art);
}

} // namespace

DxfShapeEntities dxfShapeEntities(qint16 shapeArt, qint32 shapeTyp, const QString &label,
                                  const QString &description)
{
    using E = DxfShapeEntities;
    const QString described = label + QLatin1Char('_') + description;
    switch (shapeArt) {
    case 2:
        return onTermLayer(E::Polyline, Module1::ncAusgrabungsbezeichnung(), label);
    case 3:
        return onTermLayer(E::Polyline, Module1::ncSchnitt(), label);
    case 4:
        return onTermLayer(E::Polyline, Module1::ncFlaeche(), label);
    case 11: {
        E e = onTermLayer(E::Polyline, Module1::ncProfil(), label);
        e.closed = false;
        return e;
    }
    case 5: {
        // Only an outline is closed and labelled; inner contours and other
        // lines stand open on the layer of their label.
        E e;
        e.entity = E::Polyline;
        e.closed = shapeTyp == 1;
        e.layer = layerName(label);
        if (e.closed) {
            e.textLayer = QStringLiteral("Text_Befund");
            e.text = described;
        }
        return e;
    }
    case 7:
        return onTermLayer(E::Point, Module1::ncAusgrabungsbezeichnung(), label);
    case 8:
        return {E::Point, false, QStringLiteral("Befund"), QStringLiteral("Text_Befund"),
                described};
    case 9:
        return onTermLayer(E::Point, Module1::ncFundnummer(), label);
    case 10:
        return {E::Point, false, QStringLiteral("Einzelfund"), QStringLiteral("Text_Einzelfund"),
                described};
    default:
        return {};
    }
}

void ExportFoundShapesToDXF(Recordset &rs)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Public Sub ExportFoundShapesToDXF(rs As Recordset)"));
    std::unique_ptr<DxfColumns> columns;
    QHash<qint32, QString> tags;
    scope.step([&] {
        geodataRowsOpen(rs);
        if (rs.isBOF() && rs.isEOF())
            return;
        columns = std::make_unique<DxfColumns>(rs);
        tags = firstTags();
    });
    if (scope.left() || !columns)
        return;
    while (!rs.isEOF()) {
        const long before = rs.absolutePosition();
        scope.step([&] { writeShape(rs, *columns, tags); });
        if (scope.left())
            return;
        // Going on after an error of a shape goes on with the next row.
        if (!rs.isEOF() && rs.absolutePosition() == before)
            rs.moveNext();
    }
}

bool createDXFQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Public Function createDXFQuery() As Boolean"));
    const QString name =
        geodataTarget(fileName, QStringLiteral("dxf-Datei"), QStringLiteral("dxf"));
    if (name.isEmpty())
        return false;
    {
        const std::unique_ptr<OutputRun> run = OutputRun::start(scope);
        if (!run)
            return false;
        // Leaving after an error drops the drawing: no new file, an older
        // one of the name stays as it was.
        struct DropUnsaved
        {
            ~DropUnsaved() { mHelpPic::discardDxf(); }
        } drop;
        scope.step([&] { mHelpPic::openDxf(name); });
        if (scope.left())
            return false;
        bool featureShapesAsked = false;
        for (const GeodataStep &step : kGeodataSteps) {
            if (!geodataStepRuns(step, kind))
                continue;
            // The drawing takes outlines and inner contours of features in
            // one step, without a condition on the shape type.
            GeodataStep asked = step;
            if (step.shapeArt == 5) {
                if (featureShapesAsked)
                    continue;
                featureShapesAsked = true;
                asked.typCondition = "";
            }
            // A stop ends the drawing as after its last step.
            if (!run->letEventsThrough())
                break;
            Recordset rows;
            scope.step([&] { rows = geodataStepRows(asked, filter, secondFilter); });
            if (scope.left())
                return false;
            ExportFoundShapesToDXF(rows);
        }
        bool saved = false;
        scope.step([&] {
            mHelpPic::closeDxf();
            saved = true;
        });
        if (!saved)
            return false;
    }
    ReportFile::offerSavedFile(name);
    return true;
}

} // namespace mExportDB
