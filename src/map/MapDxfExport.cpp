#include "MapDxfExport.h"

#include "geodata/DxfFixed.h"
#include "MapExportRows.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_texts.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "mHelpPic_dxf.h"

#include <QStringList>
#include <QVector>

namespace MapDxfExport {

namespace {

const QString kDxfSource = QStringLiteral("frmKartierungLayer");

using MapExportRows::wholeNumber;

DxfFixed dxfCoordinate(const FieldValue &v)
{
    return DxfFixed::fromDouble(MapExportRows::number(v));
}

// The next geometry: the rows from the current one with its key, written
// with its label. The rows stand after it afterwards.
void writeGeometry(Recordset &rows)
{
    const qint32 key = wholeNumber(rows.field(0));
    const qint32 kind = wholeNumber(rows.field(QStringLiteral("ShapeArt")));
    const qint32 bezID = wholeNumber(rows.field(QStringLiteral("ShapeBezID")));
    const FieldValue nameValue = rows.field(QStringLiteral("ShapeBezeichnung"));
    if (nameValue.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), kDxfSource);
    const QString name = nameValue.toString();
    QVector<DxfFixed> x, y, z;
    while (!rows.isEOF() && wholeNumber(rows.field(0)) == key) {
        x.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordX"))));
        y.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordY"))));
        z.append(dxfCoordinate(rows.field(QStringLiteral("ShapeKoordZ"))));
        rows.moveNext();
    }
    const GeometryTexts t = geometryTexts(kind, name, bezID);
    if (t.entity == GeometryTexts::None)
        return;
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
    return QStringLiteral("SELECT DISTINCT tbShapes.*, tbShapeKoordinaten.* FROM ") +
           QStringLiteral("tbShapes, tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                          "tbShapes.ShapeID ") +
           kindCondition +
           QStringLiteral(" ORDER BY tbShapes.ShapeArt, tbShapes.ShapeID, ShapeKoordNumber");
}

GeometryTexts geometryTexts(int kind, const QString &name, qint32 bezID)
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
        layer = name + QLatin1Char('_') + mDBHelper::getBfnKurzanspracheText(bezID);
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
        layer = mDBHelper::getEFundFullNr(bezID, QStringLiteral(" ")) + QLatin1Char('_') +
                mDBHelper::getEFundFormText(bezID);
        t.label = layer;
        t.labelLayer = QStringLiteral("Text_Einzelfund");
        break;
    default:
        return t;
    }
    t.entity = kind <= 5 ? GeometryTexts::Polyline : GeometryTexts::Point;
    t.layer = mStringFunctions::cleanFileName(layer, QString());
    return t;
}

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
        ~DropUnsaved() { mHelpPic::discardDxf(); }
    } drop;
    scope.step([&] { mHelpPic::openDxf(fileName); });
    if (scope.left())
        return false;
    while (!rows.isEOF()) {
        const long before = rows.absolutePosition();
        scope.step([&] { writeGeometry(rows); });
        if (scope.left())
            return false;
        // Going on after an error of a geometry goes on with the next row.
        if (!rows.isEOF() && rows.absolutePosition() == before)
            rows.moveNext();
    }
    bool saved = false;
    scope.step([&] {
        mHelpPic::closeDxf();
        saved = true;
    });
    return saved;
}

} // namespace MapDxfExport
