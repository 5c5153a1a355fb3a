// The map window's geometry layer: the drawing of the stored geometries
// with their symbols and labels, through the widget-free renderer.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "ShapeTagColors.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/clsBackBuffer.h"
#include "shapes/clsShapes.h"

#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QTabBar>

MapRenderer::RenderState frmKartierungLayer::renderState() const
{
    MapRenderer::RenderState s;
    s.world = view.worldArray;
    s.canvas = PictureSrc->picture().size();
    s.pixelSize = view.A();
    const int n = layerKindLast + 1;
    s.kindCount = n;
    for (int i = 0; i < n && i < LVDetail->count(); ++i) {
        const QListWidgetItem *item = LVDetail->item(i);
        if (item->checkState() == Qt::Checked)
            s.checkedKinds << item->data(Qt::UserRole).toInt();
    }
    for (int i = n; i < 2 * n && i < LVDetail->count(); ++i) {
        const QListWidgetItem *item = LVDetail->item(i);
        const int kind = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && kind >= 1 && kind < s.labelKinds.size())
            s.labelKinds[kind] = true;
    }
    s.innerContours = layerState.innerContourEntry[1] != 0;
    s.checkShowMe = m_checkShowMe;
    s.mapMode = mapMode;
    s.foundShown = foundShown;
    s.dbKind = Module1::dbKind();
    s.symbolSize = SliderSymbSize ? SliderSymbSize->value() : Module1::symbSize();
    s.opacity = quint8(SliderOpacity ? SliderOpacity->value() : 180);
    s.textSize = SliderTxtSize ? SliderTxtSize->value() : 14;
    s.editShapeID = editShapeID;
    return s;
}

void frmKartierungLayer::applyTagColors(const QStringList &tags)
{
    ShapeTagColors::apply(tags);
}

void frmKartierungLayer::DrawShapes(bool refresh, bool svgMode)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub DrawShapes(Optional refresh As Boolean "
                                              "= True, Optional svgMode As Boolean = False)"));
    if (refresh)
        SSLShapes.clear();
    QImage picture = PictureSrc->picture();
    if (picture.isNull())
        return;
    MapRenderer::RenderState state = renderState();
    state.svgMode = svgMode;
    MapRenderer::TagSetup tags = MapRenderer::tagSetup(m_txtTags, mapMode);
    scope.step([&] {
        if (!tags.wanted)
            return;
        applyTagColors(tags.tags);
        tags.tagMode = Module1::tableExists(QStringLiteral("tbShapesAttributes"));
    });
    if (scope.left())
        return;
    scope.step([&] { curMapLayer = getMapLayerByName(cbMapLayer->currentText()); });
    auto shapes = std::make_shared<clsShapes>();
    mShapes = shapes;
    tagModeDrawn = tags.tagMode;
    const QString sql = MapRenderer::buildStatement(state, tags);
    if (!sql.isEmpty()) {
        scope.step([&] { RS = Navigation::executeSQL(sql); });
        scope.step([&] { MapRenderer::buildShapes(RS, state, tags.tagMode, *shapes); });
        scope.step([&] {
            MapRenderer::drawShapes(*shapes, &picture, state, tags.tagMode, shapeBuffer);
            if (!svgMode)
                MapRenderer::drawLabels(*shapes, &picture, state.labelKinds, state.textSize, 1);
            PictureSrc->setPicture(picture);
        });
        if (scope.left())
            return;
    }
    scope.step([&] {
        if (svgMode || editShapeID == 0)
            return;
        const FieldValue count = Navigation::getSQLResult(
            QStringLiteral("COUNT(ShapeID)"), QStringLiteral("tbShapeKoordinaten"),
            QStringLiteral("ShapeID = ") + QString::number(editShapeID));
        if (count.toDouble() > 1)
            drawShapeByID(editShapeID, 1, false);
    });
    if (scope.left())
        return;
    if (refresh)
        PictureSrc->commit();
}

void frmKartierungLayer::drawShapeLabels(qint16 &factor)
{
    if (!mShapes)
        return;
    QImage picture = PictureSrc->picture();
    const MapRenderer::RenderState state = renderState();
    MapRenderer::drawLabels(*mShapes, &picture, state.labelKinds, state.textSize, factor);
    PictureSrc->setPicture(picture);
}
