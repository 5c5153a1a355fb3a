// The map window's geometry layer: the drawing of the stored geometries
// with their symbols and labels, through the widget-free renderer.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapFetch.h"
#include "MapGeoPics.h"
#include "ShapeTagColors.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/Twips.h"
#include "pictures/mHelpPic_world.h"
#include "core_ui/clsBackBuffer.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>

#include <optional>

// The drawing state plus the one value that only the fetch needs, whether an extent index exists.
// DrawShapes takes this form because it builds SQL from the state. The label and search drawing,
// which build none, call drawingState() directly.
MapRenderer::RenderState frmKartierungLayer::renderState() const
{
    MapRenderer::RenderState s = drawingState();
    s.extentIndex = MapRenderer::hasExtentIndex();
    return s;
}

// Gathers all that the renderer needs to know of the window into plain values, so that the
// renderer itself touches no widget. The sliders may not exist yet, while LVDetail and PictureSrc
// must.
MapRenderer::RenderState frmKartierungLayer::drawingState() const
{
    MapRenderer::RenderState s;
    s.world = view.worldArray;
    s.canvas = PictureSrc->picture().size();
    s.pixelSize = view.A();
    // LVDetail holds two runs of n entries: first the kinds to draw, then the kinds to label. With
    // layerKindLast at 11, n is 12, rows 0 to 11 choose the drawing and rows 12 to 23 the labels.
    // The count() tests in both loops allow a list that is not yet filled.
    const int n = layerKindLast + 1;
    s.kindCount = n;
    for (int i = 0; i < n && i < LVDetail->count(); ++i) {
        const QListWidgetItem *item = LVDetail->item(i);
        if (item->checkState() == Qt::Checked)
            s.checkedKinds << item->data(Qt::UserRole).toInt();
    }
    for (int i = n; i < 2 * n && i < LVDetail->count(); ++i) {
        const QListWidgetItem *item = LVDetail->item(i);
        // The entry's own number is used as index into labelKinds, not its row, so it is checked
        // against the size first. Number 0 and below never switch on a label.
        const int kind = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && kind >= 1 && kind < s.labelKinds.size())
            s.labelKinds[kind] = true;
    }
    s.innerContours = layerState.innerContourEntry[1] != 0;
    s.checkShowMe = m_checkShowMe;
    s.mapMode = mapMode;
    s.foundShown = foundShown;
    s.dbKind = Module1::dbKind();
    s.symbolSize = Module1::symbSize();
    // Without the sliders, opacity falls back to 180 and the text size to 14.
    s.opacity = quint8(SliderOpacity ? SliderOpacity->value() : 180);
    s.textSize = SliderTxtSize ? SliderTxtSize->value() : 14;
    s.editShapeID = editShapeID;
    return s;
}

void frmKartierungLayer::applyTagColors(const QStringList &tags)
{
    ShapeTagColors::apply(tags);
}

// Rebuilds mShapes from the picture frames and the database, paints it and its labels into a copy
// of the map picture and puts that back. With refresh the selection is cleared first and the
// result committed last. svgMode leaves out the labels and the geometry being edited. The steps
// share one error scope, and scope.left() is asked wherever going on would build on a failed step.
void frmKartierungLayer::DrawShapes(bool refresh, bool svgMode)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub DrawShapes(Optional refresh As Boolean "
                                              "= True, Optional svgMode As Boolean = False)"));
    if (refresh)
        clearSelection();
    // A copy: what is painted into it shows on the canvas only after setPicture(). Without a
    // picture the method ends here, before mShapes is replaced, so the former geometries stay
    // available.
    QImage picture = PictureSrc->picture();
    if (picture.isNull())
        return;
    MapRenderer::RenderState state = renderState();
    state.svgMode = svgMode;
    MapRenderer::TagSetup tags = MapRenderer::tagSetup(m_txtTags, mapMode);
    scope.step([&] {
        // tagMode is looked up only when tags are wanted, and it follows whether the attribute
        // table exists. The colours are applied before the fetch, which is handed the same tag
        // setup.
        if (!tags.wanted)
            return;
        applyTagColors(tags.tags);
        tags.tagMode = Module1::tableExists(QStringLiteral("tbShapesAttributes"));
    });
    if (scope.left())
        return;
    // Snapping and the picture loading read the coordinate system from curMapLayer, so it is
    // brought in line with the combo here.
    scope.step([&] { curMapLayer = getMapLayerByName(cbMapLayer->currentText()); });
    // A fresh list for each run. The local pointer keeps it alive to the end of the method, even
    // if mShapes is replaced meanwhile.
    auto shapes = std::make_shared<clsShapes>();
    mShapes = shapes;
    scope.step([&] {
        // The frames of the listed pictures: magenta where one is listed but
        // not drawn (type 1), none for a drawn (0) or hidden (0) one.
        if (!rsGeoPics.isOpen() || (rsGeoPics.isBOF() && rsGeoPics.isEOF()))
            return;
        // The walk moves the cursor of the member recordset and leaves it at its end; whoever
        // reads it next must call moveFirst() again.
        for (rsGeoPics.moveFirst(); !rsGeoPics.isEOF(); rsGeoPics.moveNext()) {
            auto frame = std::make_shared<clsRectangle>();
            const auto at = [this](int i) { return qint32(rsGeoPics.field(i).toDouble()); };
            frame->Create(at(1), at(2), at(3), at(4), at(0), MapRenderer::kFrameKind,
                          qint16(at(7)), Module1::rgb(255, 0, 255), at(5), -1, at(6), 0);
            shapes->Add(frame);
        }
    });
    // Kept for later drawing, which must treat the shapes in mShapes in the mode they were fetched
    // with.
    tagModeDrawn = tags.tagMode;
    // An empty statement means there is nothing to fetch. Then the drawing and setPicture() are
    // skipped as well, but the edited geometry and the commit below still follow.
    const QString sql = MapRenderer::fetchStatement(state, tags);
    if (!sql.isEmpty()) {
        // The rows straight from the database's result where that way is
        // open; otherwise (and after its failure, which the recordset's
        // statement then reports) through a recordset.
        bool declined = false;
        scope.step([&] {
            const std::shared_ptr<Connection> conn = Module1::dbConnection();
            // Created at the first fetch and reused by the later ones.
            if (!fetchReaders)
                fetchReaders = std::make_shared<MapFetch::Readers>();
            declined = !conn ||
                       !MapFetch::fetchShapes(*conn, MapRenderer::fetchSql(state, tags, *conn),
                                              state, tags.tagMode, *shapes, fetchReaders.get());
            if (!declined)
                RS = MapFetch::resultReadToEnd(tags.tagMode);
        });
        if (declined) {
            // The session is declared outside the steps because it must span both the opening of
            // the recordset and the reading of its rows. It ends with this block, before anything
            // is drawn.
            std::optional<MapRenderer::FetchSession> session;
            scope.step([&] {
                session.emplace();
                // Without a connection the statement's failure is reported.
                const std::shared_ptr<Connection> conn = Module1::dbConnection();
                RS = Navigation::executeSQLAsGiven(
                    conn ? MapRenderer::fetchSql(state, tags, *conn) : sql, nullptr,
                    CursorLocation::Server);
            });
            scope.step([&] { MapRenderer::buildFetchedShapes(RS, state, tags.tagMode, *shapes); });
        }
        scope.step([&] {
            // Shapes first, labels second, so that no symbol covers a text. Factor 1 is the size
            // for the screen.
            MapRenderer::drawShapes(*shapes, &picture, state, tags.tagMode, shapeBuffer);
            if (!svgMode)
                MapRenderer::drawLabels(*shapes, &picture, state.labelKinds, state.textSize, 1);
            PictureSrc->setPicture(picture);
        });
        if (scope.left())
            return;
    }
    scope.step([&] {
        // The geometry being edited is drawn over the finished picture, so this step has to come
        // after setPicture().
        if (svgMode || editShapeID == 0)
            return;
        const FieldValue count = Navigation::getSQLResult(
            QStringLiteral("COUNT(ShapeID)"), QStringLiteral("tbShapeKoordinaten"),
            QStringLiteral("ShapeID = ") + QString::number(editShapeID));
        // One stored vertex makes no line yet: a count of 1 draws nothing, a count of 2 draws the
        // first segment.
        if (count.toDouble() > 1)
            drawShapeByID(editShapeID, 1, false);
    });
    if (scope.left())
        return;
    if (refresh)
        PictureSrc->commit();
}

// Draws the labels of the last DrawShapes run again, at another factor and with the current label
// choice and text size. It fetches nothing, and before the first DrawShapes it does nothing.
void frmKartierungLayer::drawShapeLabels(qint16 &factor)
{
    if (!mShapes)
        return;
    const MapRenderer::RenderState state = drawingState();
    PictureSrc->drawOnPicture([&](QImage *picture) {
        MapRenderer::drawLabels(*mShapes, picture, state.labelKinds, state.textSize, factor);
    });
}

// ------------------------------------------------------------ pictures

void frmKartierungLayer::loadGeoPics(quint8 opacity)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function loadGeoPics(...) As Boolean"));
    if (!Module1::hasGeoPic() || layerState.geoPicEntry[1] == 0)
        return;
    QList<MapGeoPics::Refusal> refused;
    scope.step([&] {
        QImage picture = PictureSrc->picture();
        if (picture.isNull())
            return;
        MapGeoPics::View v;
        v.world = view.worldArray;
        v.pixelSize = view.A();
        v.minX = view.C();
        v.maxY = view.F();
        // The corners follow from one corner and the picture size. Map y grows upwards while
        // picture rows grow downwards, hence plus for x and minus for y: 1000 by 600 pixels at 0.5
        // units each reach 500 units to the right and 300 down.
        v.maxX = view.C() + picture.width() * view.A();
        v.minY = view.F() - picture.height() * view.A();
        v.epsg = MapLayerFile::epsgCode(curMapLayer);
        rsGeoPics = MapGeoPics::loadGeoPics(v, &picture, opacity, {}, &refused);
        PictureSrc->setPicture(picture);
        mHelpPic::captureMapPicture(picture, mapPicture);
    });
    // The refused pictures are reported only after the others are on the canvas. A path is
    // reported once in the life of this list, otherwise each redraw would repeat the message.
    for (const MapGeoPics::Refusal &r : std::as_const(refused)) {
        if (scope.left() || m_reportedGeoPics.contains(r.path))
            continue;
        // Noted before it is reported, so that a redraw during the report does not raise the same
        // path again.
        m_reportedGeoPics.append(r.path);
        scope.fail(SedimoError(r.error.number(), r.error.description() + QStringLiteral(": ") +
                                                     r.path,
                               r.error.source()));
    }
}

// ------------------------------------------------------------ search layer

void frmKartierungLayer::DrawFoundShapes(qint16 factor)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub DrawFoundShapes(factor As Integer)"));
    QImage picture = PictureSrc->picture();
    if (!picture.isNull()) {
        scope.step([&] { curMapLayer = getMapLayerByName(cbMapLayer->currentText()); });
        MapRenderer::RenderState state = drawingState();
        state.symbolFactor = factor;
        auto shapes = std::make_shared<clsShapes>();
        foundShapes = shapes;
        scope.step([&] { MapRenderer::buildFoundShapes(foundRs, state, *shapes); });
        if (scope.left())
            return;
        if (shapes->Count() > 0) {
            scope.step([&] {
                {
                    // The painter lives in a block of its own because it must have ended before
                    // the image is handed on.
                    QPainter p(&picture);
                    shapes->Draw(&p, 0, 0, false);
                }
                // The labels go straight onto the canvas picture, so setPicture() must come first;
                // called afterwards it would overwrite them.
                PictureSrc->setPicture(picture);
                drawFoundShapeLabels(1);
            });
            if (scope.left())
                return;
        }
    }
    PictureSrc->commit();
}

void frmKartierungLayer::drawFoundShapeLabels(qint16 factor)
{
    if (!foundShapes)
        return;
    const MapRenderer::RenderState state = drawingState();
    PictureSrc->drawOnPicture([&](QImage *picture) {
        MapRenderer::drawLabels(*foundShapes, picture, state.labelKinds, state.textSize, factor);
    });
}

// ------------------------------------------------------------ marker

bool frmKartierungLayer::showCrossOnMap(double &x, double &y)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function showCrossOnMap(x As Double, "
                                              "y As Double) As Boolean"));
    scope.step([&] { mHelpPic::calcPosOfCoord(x, y, view.worldArray); });
    const QImage &shown = PictureSrc->picture();
    const float fx = float(x), fy = float(y);
    if (!scope.left() && fx > 0 && fx <= float(shown.width()) && fy > 0 &&
        fy <= float(shown.height())) {
        scope.step([&] { PictureSrc->cls(); });
        scope.step([&] {
            QImage picture = PictureSrc->picture();
            mHelpPic::CrossOnDC(&picture, x, y, 4, 2, 1);
            PictureSrc->setPicture(picture);
        });
        crossShown = true;
    }
    PictureSrc->update();
    return false;
}

// ------------------------------------------------------------ tool row

void frmKartierungLayer::connectToolRow()
{
    // The point symbols are characters of the map's symbol font.
    SymbolFont::registerFont();
    // The starting values are set before the connections are made, so that filling in the controls
    // starts no redraw.
    chkLayerShape[0]->setChecked(true);
    chkLayerShape[1]->setChecked(true);
    chkLayerShape[3]->setChecked(true);
    SliderSymbSize->setValue(Module1::symbSize());
    // Opacity takes effect on release only, since each change means composing the map anew.
    connect(SliderOpacity, &QSlider::sliderReleased, this,
            &frmKartierungLayer::SliderOpacity_MouseUp);
    connect(SliderSymbSize, &QSlider::sliderMoved, this,
            &frmKartierungLayer::SliderSymbSize_Scroll);
    connect(SliderSymbSize, &QSlider::sliderReleased, this,
            &frmKartierungLayer::SliderSymbSize_MouseUp);
    connect(SliderTxtSize, &QSlider::valueChanged, this,
            &frmKartierungLayer::SliderTxtSize_Change);
    connect(TSKartierungsmodus, &QTabBar::tabBarClicked, this,
            &frmKartierungLayer::TSKartierungsmodus_Click);
    for (QCheckBox *c : chkLayerShape)
        connect(c, &QCheckBox::clicked, this, &frmKartierungLayer::chkLayerShape_Click);
    connect(chkFndStAnzeigeAlle, &QCheckBox::clicked, this,
            &frmKartierungLayer::chkFndStAnzeigeAlle_Click);
    // The list tells every change of an entry, its text and its icon too:
    // only a change of a check state is a layer check.
    connect(LVDetail->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                // Code that blocks the list's signals changes it unseen.
                if (LVDetail->signalsBlocked() ||
                    (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
                    return;
                // One notification may cover a range of rows, so each row in it is passed on.
                for (int row = from.row(); row <= to.row(); ++row)
                    LVDetail_ItemCheck(LVDetail->item(row));
            });
}

// Composing the map anew loses the search layer, which is therefore drawn again on top while it is
// shown.
void frmKartierungLayer::opacityRedraw()
{
    paintComposedMap();
    if (foundShown)
        DrawFoundShapes(1);
    PictureSrc->setFocus();
}

void frmKartierungLayer::SliderOpacity_MouseUp()
{
    opacityRedraw();
}

// While the slider moves only the stored size changes, with no redraw. An unchanged value is not
// stored again.
void frmKartierungLayer::SliderSymbSize_Scroll()
{
    if (SliderSymbSize->value() != Module1::symbSize())
        Module1::setSymbSize(quint8(SliderSymbSize->value()));
}

void frmKartierungLayer::SliderSymbSize_MouseUp()
{
    // drawingState() takes the symbol size from Module1 and not from the slider, so the final
    // value has to be stored before the redraw.
    SliderSymbSize_Scroll();
    fullRedraw();
    PictureSrc->setFocus();
}

void frmKartierungLayer::SliderTxtSize_Change()
{
    // valueChanged also fires when code sets the slider, for instance while the window is being
    // filled. Until loading is done that must not draw.
    if (!m_loaded)
        return;
    fullRedraw();
    PictureSrc->setFocus();
}

void frmKartierungLayer::TSKartierungsmodus_Click(int tabIndex)
{
    const int mode = tabIndex + 1;
    // The tab bar reports -1 for a click beside the tabs and also reports a click on the current
    // tab. Neither changes the mode, which counts from 1: tab 0 is mode 1.
    if (tabIndex < 0 || mode == mapMode) {
        PictureSrc->setFocus();
        return;
    }
    PicShow->move(Twips::toPixels(mode == 1 ? 100 : 3000), PicShow->y());
    // Laid out anew at the same size: the layout then requests the redraw.
    lastWidth = 0;
    applyLayout();
    mapMode = mode;
    PictureSrc->setFocus();
}

void frmKartierungLayer::chkLayerShape_Click()
{
    layerRedraw(true);
}

void frmKartierungLayer::chkFndStAnzeigeAlle_Click()
{
    fullRedraw();
}
