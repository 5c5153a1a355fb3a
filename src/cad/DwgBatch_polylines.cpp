// Older drawings: one layer per feature, its name giving trench, area and
// feature number, its polylines the feature's outlines (colour 3: holes).
// They become outlines of the map, grouped per trench and area.

#include "DwgBatch.h"

#include "cad/DrawingTransaction.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "map/Module1_shapeTags.h"
#include "map/Module1_shapes.h"

#include <QHash>
#include <utility>

namespace {

// A call into the CAD program whose failure is passed over.
template <typename F> void polyTry(F &&call)
{
    try {
        call();
    } catch (const std::exception &) {
    }
}

CadDocumentPtr polyActiveDocument(const DwgBatch &w)
{
    CadDocumentPtr doc = w.cadApp ? w.cadApp->ActiveDocument() : CadDocumentPtr();
    if (!doc)
        throw SedimoError::objectNotSet(DwgBatch::errorSource());
    return doc;
}

// The active drawing in model space, its layout remembered; each step that
// fails is passed over.
void polyModelSpace(DwgBatch &w, CadDocumentPtr &doc, QString &layout)
{
    polyTry([&] { doc = polyActiveDocument(w); });
    polyTry([&] { layout = doc->ActiveLayout(); });
    polyTry([&] { w.setStatus(QStringLiteral("Modelspace")); });
    polyTry([&] { doc->setActiveLayout(doc->ModelSpaceLayout()); });
}

// The entity's layer when it is on and not frozen; empty otherwise. A layer
// the drawing does not know is an error.
CadLayerPtr polyVisibleLayer(const CadDocument &doc, const CadEntity &e)
{
    CadLayerPtr layer = doc.layersItem(e.Layer());
    if (!layer)
        throw SedimoError::objectNotSet(DwgBatch::errorSource());
    return layer->LayerOn() && !layer->Freeze() ? layer : CadLayerPtr();
}

// x, y alternating; the heights of a 3D polyline are dropped.
QList<double> polyVertexList(const CadEntity &e)
{
    const QVector<double> coords = e.Coordinates();
    if (e.EntityName().compare(QLatin1String("AcDb3dPolyline"), Qt::CaseInsensitive) != 0)
        return QList<double>(coords.cbegin(), coords.cend());
    QList<double> xy;
    xy.reserve(coords.size() / 3 * 2);
    for (qsizetype i = 0; i + 2 < coords.size(); i += 3)
        xy << coords[i] << coords[i + 1];
    return xy;
}

// One outline written whole or not at all: its row, vertices and measures
// in one transaction (a savepoint in the import's), so that an error
// part-way leaves no polygon of only some of its vertices on the map. Its
// ShapeID; 0 when the store made no row.
qint32 polyStoreOutline(qint32 asgID, qint32 bfnID, const QString &name, const QList<double> &xy,
                        qint32 typ, qint32 parent)
{
    Transaction tx(*Module1::dbConnection());
    qint32 color = Module1::colorBfnPoly();
    bool created = false;
    const qint32 id =
        Module1::getShapeIDForObject(asgID, bfnID, 5, color, name, typ, true, created, parent);
    if (id == 0)
        return 0;
    // The vertices in list order at height 0, in a few statements.
    QList<double> xyz;
    xyz.reserve(xy.size() / 2 * 3);
    for (qsizetype i = 0; i + 1 < xy.size(); i += 2)
        xyz << xy[i] << xy[i + 1] << 0.0;
    if (!Module1::addShapeKoords(id, xyz))
        throw SedimoError(5, QStringLiteral("Der Punkt wurde nicht gespeichert."),
                          DwgBatch::errorSource());
    Module1::InsertShapeAreaAndCentroid(id);
    tx.commit();
    return id;
}

// The group rows of the outlines stored or found, written per group in one
// go: a group's colours and visibility are looked up once, not for every
// outline of a large drawing. Written before every commit, so that no
// committed outline lacks its group row, and before the holes look for
// their outer contours in the groups.
class PolyGroupRows
{
public:
    void add(qint32 shapeID, const QString &tag)
    {
        if (!m_ids.contains(tag))
            m_order.append(tag);
        m_ids[tag].append(shapeID);
    }
    void flush()
    {
        const QStringList order = std::exchange(m_order, {});
        const QHash<QString, QList<qint32>> ids = std::exchange(m_ids, {});
        for (const QString &tag : order) {
            qint32 fore = 0, back = 0;
            Module1::addShapesToTag(ids[tag], tag, fore, back);
        }
    }

private:
    QStringList m_order;
    QHash<QString, QList<qint32>> m_ids;
};

} // namespace

DwgBatch::OldLayerName DwgBatch::OldLayerName::parse(const QString &layer)
{
    OldLayerName n;
    n.parts = layer.split(QLatin1Char('_'));
    // The first character of the first two parts is a letter (S, F) and
    // dropped whatever it is.
    n.schnitt = mHelper::stripLeadingZeros(n.parts.value(0), 2);
    const QString flaecheNr =
        n.parts.size() > 1 ? mHelper::stripLeadingZeros(n.parts[1], 2) : QString();
    n.flaeche = QStringLiteral("Planum ") + flaecheNr;
    n.befund = mHelper::stripLeadingZeros(n.parts.last(), 1);
    if (n.parts.size() > 1)
        n.tag = QStringLiteral("GK2006_S") + n.schnitt + QStringLiteral("_F") + flaecheNr;
    return n;
}

void DwgBatch::getLayerList()
{
    CadDocumentPtr doc;
    QString layout;
    polyModelSpace(*this, doc, layout);
    QString text;
    polyTry([&] {
        QString names;
        for (const CadLayerPtr &layer : doc->layers())
            names += layer->name() + QStringLiteral("\r\n");
        text = names;
    });
    polyTry([&] {
        mStringFunctions::writeTextFile(
            text, mHelper::dataFolder() + QStringLiteral("/LayerListeDxf.txt"), false);
    });
    polyTry([&] { doc->setActiveLayout(layout); });
}

bool DwgBatch::ImportShapesFromOldDoc()
{
    // Each outline is a savepoint in the import's transaction, rolled back
    // when it fails before the rest is committed and the error is shown.
    DrawingTransaction tx(*Module1::dbConnection());
    PolyGroupRows groups;
    ImportRecordMemo records;
    ErrPtnr::Scope scope(DwgBatch::errorSource(),
                         QStringLiteral("Sub ImportShapesFromOldDoc()  "), [&] {
                             groups.flush();
                             tx.commitSoFar();
                         });
    // Preparing: what fails here shows up when the polylines are read.
    CadDocumentPtr doc;
    QString layout;
    polyModelSpace(*this, doc, layout);
    polyTry([&] { SelAllPolyLine(); });

    QVector<CadEntityPtr> entities;
    scope.step([&] {
        if (!doc)
            throw SedimoError::objectNotSet(DwgBatch::errorSource());
        entities = doc->SelectionSetsItem(QStringLiteral("Polylines"))->entities();
    });
    if (scope.left())
        return false;
    const qint32 asgID = Navigation::aktAsgID();

    // Outer contours first: a hole is only stored under one stored before.
    for (const CadEntityPtr &e : std::as_const(entities)) {
        scope.step([&] {
            if (e->Color() == 3)
                return;
            const CadLayerPtr layer = polyVisibleLayer(*doc, *e);
            if (!layer)
                return;
            const QList<double> xy = polyVertexList(*e);
            if (xy.size() <= 4)
                return;
            const OldLayerName n = OldLayerName::parse(layer->name());
            if (n.parts.size() != 3)
                return;
            const qint32 schnitt = getOrCreateSchnitt(asgID, n.schnitt);
            const qint32 flaeche = schnitt != 0 ? getOrCreateFlaeche(n.flaeche, schnitt) : 0;
            const qint32 bfn = getOrCreateBefund(asgID, n.befund, schnitt, flaeche);
            qint32 id = shapeExists(bfn, xy, 1);
            if (id == 0)
                id = polyStoreOutline(asgID, bfn, n.befund, xy, 1, 0);
            if (id != 0)
                groups.add(id, n.tag);
        });
        if (scope.left())
            return false;
    }
    scope.step([&] { groups.flush(); });
    if (scope.left())
        return false;

    qint32 counter = 0;
    for (const CadEntityPtr &e : std::as_const(entities)) {
        ++counter;
        scope.step([&] {
            if (e->Color() != 3)
                return;
            const CadLayerPtr layer = polyVisibleLayer(*doc, *e);
            if (!layer)
                return;
            QList<double> xy = polyVertexList(*e);
            if (xy.size() <= 2)
                return;
            const OldLayerName n = OldLayerName::parse(layer->name());
            const qint32 bfn = getOrCreateBefund(asgID, n.befund, 0, 0);
            const qsizetype last = xy.size() - 2;
            if (e->closed() && (xy[last] != xy[0] || xy[last + 1] != xy[1]))
                xy << xy[0] << xy[1];
            const qint32 same = shapeExists(bfn, xy, 5);
            // The group needs the area part of the name.
            if (n.tag.isEmpty())
                throw SedimoError::outOfRange(DwgBatch::errorSource());
            qint32 id = same;
            if (id == 0) {
                const qint32 parent = getParentShapeID(bfn, xy, n.tag);
                if (parent != 0)
                    id = polyStoreOutline(asgID, bfn, n.befund, xy, 5, parent);
            }
            if (id != 0)
                groups.add(id, n.tag);
        });
        if (scope.left())
            return false;
        scope.step([&] { setStatus(QString::number(counter)); });
        if (scope.left())
            return false;
    }

    scope.step([&] { groups.flush(); });
    if (scope.left())
        return false;
    scope.step([&] { doc->setActiveLayout(layout); });
    if (scope.left())
        return false;
    Module1::dbConnection()->takeStatistics(
        {QStringLiteral("tbSchnitt"), QStringLiteral("tbFlaeche"), QStringLiteral("tbBefund"),
         QStringLiteral("tbShapes"), QStringLiteral("tbShapeKoordinaten"),
         QStringLiteral("tbShapeTags")});
    setStatus(QStringLiteral("Fertig"));
    return true;
}
