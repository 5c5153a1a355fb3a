/*
 * Writes the geometries of an open recordset into a DXF drawing, each as a polyline or a point
 * with a text at its first vertex. The caller's rows must come grouped by geometry and in vertex
 * order, as layerStatement sorts them. One pass over the rows first announces the owners whose
 * labels need the database, then a second pass draws, taking layer and label from geometryTexts.
 * Each stage runs as a step of the error scope, which decides after an error whether the export
 * goes on.
 */
#include "MapDxfExport.h"

#include "geodata/DxfFixed.h"
#include "geodata/MapExportRows.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "geodata/mHelpPic_dxf.h"

#include <QStringList>
#include <QVector>

namespace MapDxfExport {

namespace {

using MapExportRows::wholeNumber;

// Geometries whose labels are read by one query.
constexpr int kLabelBatch = 500;

// The second column of the statement's rows by their first; "" for Null.
// The ids go in as bound values after the statement's condition.
QHash<qint32, QString> dxfLabelTexts(const QString &select, const QString &idColumn,
                                     const QList<qint32> &ids)
{
    QVariantList binds;
    // The condition is appended with AND, so select must already have a WHERE clause and must end
    // inside it. Its columns are read by position: id first, text second.
    const QString sql = select + QStringLiteral(" AND ") + idColumn + QStringLiteral(" IN ") +
                        boundIdList(ids, &binds);
    Recordset rs = Navigation::executeSQL(sql, binds);
    QHash<qint32, QString> out;
    if (!rs.isOpen())
        return out; // left in the statement's own dialog: the texts stay empty
    for (; !rs.isEOF(); rs.moveNext()) {
        const qint32 id = Module1::nzLong(rs.field(0));
        if (!out.contains(id)) // the first row counts, as for one record
            out.insert(id, Module1::nzValue(rs.field(1), FieldValue(QString())).toString());
    }
    return out;
}

// The owners of the geometries from the current row on, in their order,
// the rows standing where they stood. A value the geometry's own write
// refuses is its write's error, not this one's: it counts as 0 here.
void expectLabels(Recordset &rows, LabelLookups &lookups)
{
    QList<qint32> bfn, fnd;
    // The look-ahead walks to the end of the rows, so the place is kept and restored below;
    // otherwise the drawing loop would find no rows left.
    const QVariant at = rows.bookmark();
    const int kindColumn = rows.fieldIndex(QStringLiteral("ShapeArt"));
    const int ownerColumn = rows.fieldIndex(QStringLiteral("ShapeBezID"));
    if (kindColumn < 0 || ownerColumn < 0)
        return; // the geometry's write names the missing column
    // Stays invalid until the first row, so that row is never skipped. Comparing with the previous
    // key alone is enough because a geometry's rows are adjacent; its owner is taken from its
    // first row.
    QVariant last;
    for (; !rows.isEOF(); rows.moveNext()) {
        const QVariant key = rows.field(0).toVariant();
        if (last.isValid() && key == last)
            continue;
        last = key;
        const qint32 kind = Module1::nzLong(rows.field(kindColumn));
        // These kinds must match the cases in geometryTexts that ask the lookups: 5 and 8 by
        // bfnID, 10 by fndID. A new kind with a label from the database needs an entry in both
        // places.
        if (kind == 5 || kind == 8)
            bfn << Module1::nzLong(rows.field(ownerColumn));
        else if (kind == 10)
            fnd << Module1::nzLong(rows.field(ownerColumn));
    }
    rows.setBookmark(at);
    lookups.expect(bfn, fnd);
}

// Throws through fromDouble for a value that is not finite or too large. writeGeometry converts
// all vertices before it draws, so such a value leaves no partial geometry behind.
DxfFixed dxfCoordinate(const FieldValue &v)
{
    return DxfFixed::fromDouble(MapExportRows::number(v));
}

// The next geometry: the rows from the current one with its key, written
// with its label. The rows stand after it afterwards.
void writeGeometry(Recordset &rows, LabelLookups &lookups)
{
    // These values are read before the loop below moves the rows off this geometry. The rows must
    // not be at their end on entry.
    const qint32 key = wholeNumber(rows.field(0));
    const qint32 kind = wholeNumber(rows.field(QStringLiteral("ShapeArt")));
    const qint32 bezID = wholeNumber(rows.field(QStringLiteral("ShapeBezID")));
    // A geometry without a name is drawn with its name's text empty.
    const QString name = rows.field(QStringLiteral("ShapeBezeichnung")).toString();
    QVector<DxfFixed> x, y, z;
    // The current row matches its own key, so at least one vertex is collected and the first()
    // calls below have an element. The end is tested before the key, as no field may be read past
    // the last row.
    while (!rows.isEOF() && wholeNumber(rows.field(0)) == key) {
        x.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordX"))));
        y.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordY"))));
        z.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordZ"))));
        rows.moveNext();
    }
    // Asked only after the rows have moved on, so a kind without an entity is skipped whole and
    // the caller still advances.
    const GeometryTexts t = geometryTexts(kind, name, bezID, lookups);
    if (t.entity == GeometryTexts::None)
        return;
    // The kind number doubles as the colour number, so geometry and text of one kind share a
    // colour.
    const qint16 colour = qint16(kind);
    if (t.entity == GeometryTexts::Polyline)
        mHelpPic::dxfPolyline(x, y, z, t.layer, colour, true);
    else
        mHelpPic::dxfPoint(x.first(), y.first(), z.first(), t.layer, colour);
    mHelpPic::dxfText(t.label, x.first(), y.first(), z.first(), t.labelLayer, colour);
}

} // namespace

QString kindCondition(const QList<int> &checkedKinds, int entryCount)
{
    // An empty selection and a complete one both mean no filter. With 10 entries, kinds 1 and 5
    // give " AND shapeArt IN(1,5) ".
    if (checkedKinds.isEmpty() || checkedKinds.size() >= entryCount)
        return QString();
    QStringList kinds;
    for (int k : checkedKinds)
        kinds << QString::number(k);
    return QStringLiteral(" AND shapeArt IN(") + kinds.join(QLatin1Char(',')) +
           QStringLiteral(") ");
}

QString layerStatement(const QString &kindCondition)
{
    // The order is part of the contract: sorting by ShapeID within ShapeArt keeps a geometry's
    // rows together, and ShapeKoordNumber puts its vertices in sequence. tbShapes.* comes first
    // because the readers take the geometry's key from column 0. The condition is inserted into
    // the WHERE clause and so has to be empty or start with AND.
    return QStringLiteral("SELECT DISTINCT tbShapes.*, tbShapeKoordinaten.* FROM ") +
           QStringLiteral("tbShapes, tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                          "tbShapes.ShapeID ") +
           kindCondition +
           QStringLiteral(" ORDER BY tbShapes.ShapeArt, tbShapes.ShapeID, ShapeKoordNumber");
}

// Each lookup pairs the batch size with a loader that turns a list of ids into texts. Every
// statement selects the id first and the text second, as dxfLabelTexts expects.
LabelLookups::LabelLookups()
    : m_kurzansprache(kLabelBatch,
                      [](const QList<qint32> &ids) {
                          return dxfLabelTexts(
                              QStringLiteral("SELECT BfnID, Auswahlkategorie FROM tbAuswahl, "
                                             "tbBefund WHERE AuswahlID = Bfnkurzansprache"),
                              QStringLiteral("BfnID"), ids);
                      }),
      m_fullNr(kLabelBatch,
               [](const QList<qint32> &ids) {
                   // The database joins the numbers as for one record.
                   return dxfLabelTexts(
                       QStringLiteral("SELECT FndID, tbFundGrp.FndNr & ' ' & tbEFund.FndNr FROM "
                                      "tbFundGrp, tbEFund WHERE FndGrpNr = FndGrpID"),
                       QStringLiteral("FndID"), ids);
               }),
      m_form(kLabelBatch, [](const QList<qint32> &ids) {
          return dxfLabelTexts(QStringLiteral("SELECT FndID, Auswahlkategorie FROM tbAuswahl, "
                                              "tbEFund WHERE AuswahlID = FndForm"),
                               QStringLiteral("FndID"), ids);
      })
{
}

// Announces the owners before their texts are asked for, so that they can be read in batches. The
// fndIds go to two lookups because a label of kind 10 joins the number and the form.
void LabelLookups::expect(const QList<qint32> &bfnIds, const QList<qint32> &fndIds)
{
    m_kurzansprache.expect(bfnIds);
    m_fullNr.expect(fndIds);
    m_form.expect(fndIds);
}

QString LabelLookups::bfnKurzansprache(qint32 bfnID)
{
    return m_kurzansprache.value(bfnID);
}

QString LabelLookups::efundFullNr(qint32 fndID)
{
    return m_fullNr.value(fndID);
}

QString LabelLookups::efundForm(qint32 fndID)
{
    return m_form.value(fndID);
}

// Chooses entity, layers and label by kind. An unknown kind returns early, before an entity or a
// layer is set.
GeometryTexts geometryTexts(int kind, const QString &name, qint32 bezID, LabelLookups &lookups)
{
    GeometryTexts t;
    QString layer;
    switch (kind) {
    case 1:
        layer = name + QStringLiteral("_Bodendenkmal");
        t.label = name;
        t.labelLayer = QStringLiteral("Text_Bodendenkmal");
        break;
    case 2:
    case 7:
        layer = name + QStringLiteral("_Maßnahme");
        t.label = name;
        t.labelLayer = QStringLiteral("Text_Maßnahme");
        break;
    case 3:
        layer = name + QLatin1Char('_') + Module1::ncSchnitt();
        t.label = name;
        t.labelLayer = QStringLiteral("Text_") + Module1::ncSchnitt();
        break;
    case 4:
        layer = name + Module1::ncFlaeche();
        t.label = name;
        t.labelLayer = QStringLiteral("Text_") + Module1::ncFlaeche();
        break;
    case 5:
    case 8:
        layer = name + QLatin1Char('_') + lookups.bfnKurzansprache(bezID);
        // The label takes the joined text before the layer name is cleaned: name "12" with the
        // text "Grube" reads "12_Grube".
        t.label = layer;
        t.labelLayer = QStringLiteral("Text_Befund");
        break;
    case 6:
        layer = name + QStringLiteral("_Fundstelle");
        t.label = name;
        t.labelLayer = QStringLiteral("Text_Fundstelle");
        break;
    case 9:
        layer = name + QLatin1Char('_') + Module1::ncFundnummer();
        t.label = name;
        t.labelLayer = QStringLiteral("Text_") + Module1::ncFundnummer();
        break;
    case 10:
        layer = lookups.efundFullNr(bezID) + QLatin1Char('_') + lookups.efundForm(bezID);
        t.label = layer;
        t.labelLayer = QStringLiteral("Text_Einzelfund");
        break;
    default:
        return t;
    }
    // Kinds 1 to 5 are drawn as polylines, 6 to 10 as points. This is why 2 and 7, or 5 and 8, can
    // share their texts above and still differ in shape.
    t.entity = kind <= 5 ? GeometryTexts::Polyline : GeometryTexts::Point;
    // Only the layer is cleaned, since it contains free text from the data; the label is drawn as
    // it stands.
    t.layer = mStringFunctions::cleanFileName(layer, QString());
    return t;
}

// Returns true only when the drawing was closed without an error; empty or unopened rows give a
// message and false.
bool writeDrawing(Recordset &rows, const QString &fileName, ErrPtnr::Scope &scope,
                  QObject *owner)
{
    if (!rows.isOpen() || rows.isEOF()) {
        DialogService::msgBox(QStringLiteral("Keine Daten vorhanden!"), MsgStyle::OKOnly,
                              mHelper::appTitle(), owner);
        return false;
    }
    // Leaving after an error drops the drawing: no half file is saved.
    struct DropUnsaved
    {
        // Declared before openDxf runs, so every return from here on passes through the discard,
        // including one after a failed opening.
        ~DropUnsaved() { mHelpPic::discardDxf(); }
    } drop;
    scope.step([&] { mHelpPic::openDxf(fileName); });
    if (scope.left())
        return false;
    LabelLookups lookups;
    // Has to run before the first geometry is written, while the rows still stand at the start.
    scope.step([&] { expectLabels(rows, lookups); });
    if (scope.left())
        return false;
    while (!rows.isEOF()) {
        // An error can strike before writeGeometry has moved the rows, for example on an
        // unreadable key. Without this comparison the loop would try the same row forever.
        const long before = rows.absolutePosition();
        scope.step([&] { writeGeometry(rows, lookups); });
        if (scope.left())
            return false;
        // Going on after an error of a geometry goes on with the next row.
        if (!rows.isEOF() && rows.absolutePosition() == before)
            rows.moveNext();
    }
    // Set inside the step and after closeDxf, so an error while closing leaves it false even if
    // the scope goes on.
    bool saved = false;
    scope.step([&] {
        mHelpPic::closeDxf();
        saved = true;
    });
    return saved;
}

} // namespace MapDxfExport
