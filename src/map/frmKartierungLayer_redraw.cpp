// The map window's redraw: the server list and the layer list it draws
// from, the full redraw with its web-map background, the layer redraw and
// the two timers that merge redraw requests.
#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "WmsBackground.h"
#include "WmsRequest.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/WaitCursor.h"
#include "http/HTTP.h"
#include "pictures/mHelpPic_scale.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

// ------------------------------------------------------------ server list

void frmKartierungLayer::loadMapLayers()
{
    const QString path = MapLayerFile::locateOrCreate();
    QList<MapLayerEntry> entries = MapLayerFile::read(path);
    // Each entry is changed through a reference, so the kind stays with it in the list. An EPSG
    // code is a plain number, which lets it be joined into the condition; the scale bar later uses
    // the result.
    for (MapLayerEntry &e : entries)
        e.EPSGSysKind = Navigation::getSQLResult(
            QStringLiteral("EPSG_SYS_KIND"), QStringLiteral("tbEPSG"),
            QStringLiteral("EPSGID = ") + QString::number(MapLayerFile::epsgCode(e)));
    // The list must be in place before the combo is filled, because the click handler looks up the
    // chosen name in mapLayers.
    mapLayers = entries;
    fillMapLayerCombo();
}

void frmKartierungLayer::fillMapLayerCombo()
{
    {
        // Adding the first item to an empty combo already makes it current. With the signals
        // blocked, that does not start a map load, and the handler runs once through the explicit
        // call below.
        const QSignalBlocker block(cbMapLayer);
        for (const MapLayerEntry &e : std::as_const(mapLayers))
            cbMapLayer->addItem(e.Name);
        cbMapLayer->setCurrentIndex(cbMapLayer->count() > 0 ? 0 : -1);
    }
    // Selecting the first item is the user's choice of it.
    cbMapLayer_Click();
    fillLayerList();
}

MapLayerEntry frmKartierungLayer::getMapLayerByName(const QString &name) const
{
    return MapLayerFile::entryByName(mapLayers, name);
}

// Rebuilds the layer list for the selected map. Without a selection the layer text stays empty,
// while curMapLayer keeps the entry it had.
void frmKartierungLayer::fillLayerList()
{
    QString layers;
    if (!cbMapLayer->currentText().isEmpty()) {
        curMapLayer = getMapLayerByName(cbMapLayer->currentText());
        layers = curMapLayer.Layer;
    }
    MapLayerList::Variant variant;
    variant.findSpotVariant = Module1::isZr() || Module1::isFndStMode();
    variant.cityVariant = Module1::isZr();
    variant.hasGeoPic = Module1::hasGeoPic();
    // Noted before the fill, which may add the kinds itself. The click below therefore follows
    // only the fill that turned an empty choice into a filled one, and later map changes keep the
    // user's kind.
    const bool kindsEmpty = cbObjektAuswahl->count() == 0;
    {
        // Check marks set while the list is built must not reach LVDetail_ItemCheck as if the user
        // had set them.
        const QSignalBlocker block(LVDetail);
        MapLayerList::fillLayerList(LVDetail, cbObjektAuswahl, layerState, variant, layers);
    }
    // The first kind chosen by the set-up is the user's choice of it.
    if (kindsEmpty && cbObjektAuswahl->count() > 0)
        cbObjektAuswahl_Click();
}

void frmKartierungLayer::cbMapLayer_Click()
{
    fillLayerList();
    if (cbMapLayer->currentIndex() < 0) {
        PictureSrc->setFocus();
        return;
    }
    // The stored position is restored once, when the first map is chosen and lastPosRestored is
    // still empty. The mark is set before loading, so later choices take the other branch and keep
    // the current view.
    if (cbMapLayer->currentIndex() == 0 && lastPosRestored.isEmpty()) {
        lastPosRestored = QStringLiteral("Stadt");
        double x = 0, y = 0, zoom = 50;
        Module1::getLastPos(x, y, zoom);
        // The pixel size has to be set before the load, which derives the visible box from the
        // view and saves the position with this size.
        view.pixelSize = zoom;
        loadFromWMS(x, y, true, true, 1);
    } else {
        fullRedraw();
    }
    checkMapEPSG();
    PictureSrc->setFocus();
}

void frmKartierungLayer::checkMapEPSG()
{
    if (cbMapLayer->currentText().isEmpty())
        return;
    curMapLayer = getMapLayerByName(cbMapLayer->currentText());
    const qint32 epsg = MapLayerFile::epsgCode(curMapLayer);
    // Without a positive code there is nothing to compare, so no message appears.
    if (epsg <= 0)
        return;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt FROM tbAusgrab WHERE EPSG = ? ORDER BY AsgTxt"),
        QVariantList{epsg});
    // BOF and EOF together mean an empty result. A query that did not open gives no message, since
    // it says nothing about the excavations.
    if (rs.isOpen() && rs.isBOF() && rs.isEOF())
        DialogService::msgBox(QStringLiteral("Im Koordinatensystem der gewählten Karte kann "
                                             "keine Maßnahme kartiert werden."),
                              MsgStyle::OKOnly);
}

// Element 0 of the two entry arrays is a position in the list and element 1 the checked state;
// only the positions are passed here.
QString frmKartierungLayer::getCheckedLayerNames() const
{
    return WmsRequest::getCheckedLayerNames(*LVDetail->model(), layerKindLast + 1,
                                            layerState.innerContourEntry[0],
                                            layerState.geoPicEntry[0]);
}

double frmKartierungLayer::calcScale() const
{
    return view.calcScale(viewSize().width(), PictureSrc->width());
}

// ------------------------------------------------------------ layer list

void frmKartierungLayer::LVDetail_ItemCheck(QListWidgetItem *item)
{
    if (layerState.layerListBuilding || !item)
        return;
    // Positions count from 1, as in the entry arrays. With layerKindLast = 4, n is 5: positions 1
    // to 10 belong to layerChecks[0] to [9], and later ones are told apart by the search, picture
    // and contour entries.
    const int position = LVDetail->row(item) + 1;
    const int n = layerKindLast + 1;
    const int search = MapLayerList::searchEntryPosition(LVDetail, layerState);
    const bool checked = item->checkState() == Qt::Checked;
    // A state the list already holds (set again by code) is no change.
    if (position <= 2 * n && position - 1 < layerState.layerChecks.size()) {
        if (layerState.layerChecks[position - 1] == checked)
            return;
    } else if (position == layerState.geoPicEntry[0]) {
        if ((layerState.geoPicEntry[1] != 0) == checked)
            return;
    } else if (position == layerState.innerContourEntry[0]) {
        if ((layerState.innerContourEntry[1] != 0) == checked)
            return;
    }
    // Restarting the timer merges several quick checks into one redraw. reloadPending is set here
    // but never taken back, so a later check that needs only the layers cannot cancel a full
    // redraw already due.
    LayerTimer->stop();
    if ((position > 2 * n && position < search) || position == layerState.geoPicEntry[0])
        reloadPending = true;
    if (position <= 2 * n && position - 1 < layerState.layerChecks.size())
        layerState.layerChecks[position - 1] = checked;
    else if (position == layerState.geoPicEntry[0])
        layerState.geoPicEntry[1] = checked ? 1 : 0;
    else if (position == layerState.innerContourEntry[0])
        layerState.innerContourEntry[1] = checked ? 1 : 0;
    LayerTimer->start();
}

// Checks or unchecks the whole list in one go. The item handler stays silent meanwhile, so the
// stored states are set by hand afterwards and one full redraw is requested instead of one per
// item.
void frmKartierungLayer::settAllLayer(bool bEnabled)
{
    {
        const QSignalBlocker block(LVDetail);
        layerState.layerListBuilding = true;
        for (int i = 0; i < LVDetail->count(); ++i)
            LVDetail->item(i)->setCheckState(bEnabled ? Qt::Checked : Qt::Unchecked);
        layerState.layerListBuilding = false;
    }
    // What the user sees checked is what the next builds keep.
    for (int i = 0; i < layerState.layerChecks.size(); ++i)
        layerState.layerChecks[i] = bEnabled;
    layerState.innerContourEntry[1] = bEnabled ? 1 : 0;
    layerState.geoPicEntry[1] = bEnabled ? 1 : 0;
    LVDetail->update();
    requestFullRedraw();
}

void frmKartierungLayer::ReloadDrawing()
{
    requestFullRedraw();
}

// Each call starts the waiting time anew, so a burst of requests ends in a single redraw after the
// last of them.
void frmKartierungLayer::requestFullRedraw()
{
    reloadPending = true;
    LayerTimer->stop();
    LayerTimer->start();
}

// ------------------------------------------------------------ timers

void frmKartierungLayer::LayerTimer_Timer()
{
    LayerTimer->stop();
    if (m_inRedraw) {
        // A redraw is waiting for its server: try again after it.
        LayerTimer->start();
        return;
    }
    // A full redraw includes what the layer redraw would do, so one of the two is enough.
    if (reloadPending)
        fullRedraw();
    else
        layerRedraw(true);
    reloadPending = false;
}

void frmKartierungLayer::ZoomTimer_Timer()
{
    ZoomTimer->stop();
    // A loadFromWMS begun during a redraw returns at once without drawing, so the zoom waits for
    // another timer run.
    if (m_inRedraw) {
        ZoomTimer->start();
        return;
    }
    applyZoom();
}

// ------------------------------------------------------------ redraw

void frmKartierungLayer::layerRedraw(bool recomputeFound)
{
    if (recomputeFound) {
        // The position counts from 1, and a value of 0 or less means that there is no search
        // entry. Found shapes show only if the entry exists, is checked and foundRs is open.
        const int search = MapLayerList::searchEntryPosition(LVDetail, layerState);
        QListWidgetItem *entry = search > 0 ? LVDetail->item(search - 1) : nullptr;
        foundShown = entry && entry->checkState() == Qt::Checked && foundRs.isOpen();
    }
    // Starting from the stored map picture removes the shapes of the previous drawing; without it
    // they would pile up.
    mHelpPic::paintMapPictureOnImage(PictureSrc, mapPicture);
    DrawShapes(false);
    PictureSrc->commit();
    if (foundShown)
        DrawFoundShapes(1);
}

void frmKartierungLayer::loadFromWMS(double originX, double originY, bool setOrigin,
                                     bool withShapes, qint16 scaleBarFactor)
{
    // A nested call is dropped, not queued. The two timers therefore test the same flag first and
    // try again later.
    if (m_inRedraw)
        return;
    m_inRedraw = true;
    // Resets the flag on every way out, including the early return for a missing layer. If it
    // stayed set, no later call would draw and the timers would restart without end.
    struct Leave
    {
        bool &flag;
        ~Leave() { flag = false; }
    } leave{m_inRedraw};
    ErrPtnr::Scope scope(this, QStringLiteral(
                                   "Public Sub loadFromWMS(originX As Double, originY As Double, "
                                   "setOrigin As Boolean, withShapes As Boolean, "
                                   "scaleBarFactor As Integer)"));
    // The steps pass their results on through these variables. The initial values describe
    // failure, so a step that does not get to its assignments leads to the branch without a
    // background.
    MapView::Box box;
    QString url;
    bool requestable = false;
    bool haveBackground = false;
    bool timedOut = false;
    scope.step([&] {
        edit.dragRect = MapDragRect();
        wmsImageFile.clear();
    });
    scope.step([&] { clearSelectionObjects(); });
    scope.step([&] {
        if (setOrigin)
            view.setOrigin(originX, originY);
    });
    scope.step([&] {
        if (rsGeoPics.isOpen())
            rsGeoPics.close();
    });
    // Stands outside a step because a return inside a step's lambda would leave only that lambda,
    // not the method.
    if (cbMapLayer->currentText().isEmpty()) {
        DialogService::msgBox(QStringLiteral("Kein Layer definiert!"), MsgStyle::OKOnly);
        return;
    }
    scope.step([&] {
        curMapLayer = getMapLayerByName(cbMapLayer->currentText());
        wmsUrl = curMapLayer.URL;
        wmsGrey = curMapLayer.Graustufe;
    });
    scope.step([&] { wmsLayerNames = getCheckedLayerNames(); });
    WaitCursor busy;
    const QSize canvas = canvasSize();
    scope.step([&] {
        // The box follows from the view, so it is computed after the origin has been set. Layer
        // names and map entry must be current as well, since the request address is built from
        // them.
        box = view.visibleBox(viewSize());
        requestable = WmsRequest::getMapUrl(curMapLayer, wmsLayerNames, box, canvas.width(),
                                            canvas.height(), &url);
    });
    // Saved before the request, so the position is kept even if the server does not answer.
    scope.step([&] { Module1::saveLastPos(view.C(), view.F(), view.pixelSize); });
    scope.step([&] {
        lastRequestUrl.clear();
        // This return skips only the fetch. Both flags stay false, and the drawing goes on over a
        // cleared picture.
        if (!requestable || !wmsClient)
            return;
        lastRequestUrl = url;
        const WmsBackground::Outcome got = WmsBackground::fetch(
            *wmsClient, url, curMapLayer, canvas, wmsGrey, PictureSrc, mapPicture);
        haveBackground = got.loaded;
        timedOut = got.timedOut;
        if (got.loaded)
            wmsImageFile = got.cacheFile;
    });
    scope.step([&] {
        if (haveBackground) {
            PictureSrc->move(0, 0);
            // The picture and its world values are kept as a pair, for the earlier picture can be
            // fitted into a new view only with the values it was made for. They are taken before
            // loadGeoPics runs.
            m_lastBackground = mapPicture.image();
            m_lastBackgroundWorld = view.worldArray;
            loadGeoPics(240);
        } else {
            // Only a timeout falls back on the last background; other failures, or a timeout with
            // none stored, clear the picture.
            if (timedOut && !m_lastBackground.isNull())
                paintPreviousBackground();
            else
                mHelpPic::clearMapPicture(PictureSrc, mapPicture);
            loadGeoPics(255);
            PictureSrc->move(0, 0);
        }
    });
    scope.step([&] {
        if (withShapes)
            DrawShapes(false);
    });
    scope.step([&] {
        if (foundShown)
            DrawFoundShapes(1);
    });
    scope.step([&] {
        // Drawn after the shapes so that they do not cover the bar, and before the commit.
        PictureSrc->drawOnPicture([&](QImage *picture) {
            // A factor of 0 would divide by zero and counts as 1 here. With A = 0.5 and a factor
            // of 2 the bar is drawn for 0.25.
            mHelpPic::drawScaleBar(picture, view.A() / (scaleBarFactor ? scaleBarFactor : 1),
                                   picture->width(), picture->height(), scaleBarFactor,
                                   curMapLayer.EPSGSysKind);
        });
        PictureSrc->commit();
    });
    scope.step([&] {
        Navigation::setStatusText(2, QStringLiteral("Maßstab = 1:") +
                                         GermanFormat::number(calcScale()) +
                                         QStringLiteral("  EPSG: ") + curMapLayer.EPSG);
    });
}

// Fits the last delivered background into the current view and makes it the base for later layer
// redraws. m_lastBackground itself is not replaced, so repeated timeouts start from the delivered
// picture and not from one already resampled.
void frmKartierungLayer::paintPreviousBackground()
{
    const QImage composed = MapView::earlierPictureInView(m_lastBackground, m_lastBackgroundWorld,
                                                          view, canvasSize());
    mHelpPic::captureMapPicture(composed, mapPicture);
    PictureSrc->setPicture(composed);
}
