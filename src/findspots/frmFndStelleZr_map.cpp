// The map half of the city register: its controls, the list of web-map
// backgrounds, the redraw with its background from the web map service, the
// layer redraw, zoom and pan; the shapes, symbols and pointer are in
// files of their own.
#include "frmFndStelleZr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/WaitCursor.h"
#include "http/HTTP.h"
#include "map/MapCanvas.h"
#include "map/WmsBackground.h"
#include "pictures/mHelpPic_scale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The range is set before the value because a slider clamps its value to the range in force. The
// value is also set before the caller connects valueChanged, so building the controls starts no
// redraw.
QSlider *zrMapSlider(Qt::Orientation o, QWidget *parent, const char *name, int min, int max,
                     int page, int value)
{
    auto *s = new QSlider(o, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setPageStep(page);
    s->setSingleStep(1);
    s->setTickPosition(QSlider::NoTicks);
    s->setValue(value);
    return s;
}

// The request timeout of the web map service: a silent server must not hold
// the window for long.
constexpr qint32 kZrWmsTimeoutMs = 10000;

} // namespace

// ------------------------------------------------------------ controls

void frmFndStelleZr::buildMapControls()
{
    // The map takes the place of the structure tree.
    PicShow = new QFrame(Frame1);
    PicShow->setObjectName(QStringLiteral("PicShow"));
    PicShow->setFrameShape(QFrame::NoFrame);
    PicShow->setGeometry(Twips::rect(6210, 1035, 7560, 6855));
    // PictureSrc is a child of PicShow and can be moved inside it. A pan drags the picture away
    // from (0, 0), and panByPictureOffset reads that offset when the button is released.
    PictureSrc = new MapCanvas(PicShow);
    PictureSrc->setObjectName(QStringLiteral("PictureSrc"));
    PictureSrc->setGeometry(QRect(QPoint(0, 0), PicShow->contentsRect().size()));

    cbMapLayer = new QComboBox(Frame1);
    cbMapLayer->setObjectName(QStringLiteral("cbMapLayer"));
    cbMapLayer->setGeometry(Twips::rect(6210, 600, 1680, 315));
    btnZoomOut = new QPushButton(QStringLiteral("-"), Frame1);
    btnZoomOut->setObjectName(QStringLiteral("btnZoomOut"));
    // 13770 is the right edge of the map frame, 6210 + 7560. The minus button runs from 13395 to
    // 13770, the plus button from 12980 to 13355, which leaves a gap of 40 twips. A change of the
    // frame's geometry has to be carried over here.
    btnZoomOut->setGeometry(Twips::rect(13770 - 375, 600, 375, 315));
    btnZoomIn = new QPushButton(QStringLiteral("+"), Frame1);
    btnZoomIn->setObjectName(QStringLiteral("btnZoomIn"));
    btnZoomIn->setGeometry(Twips::rect(13770 - 375 - 415, 600, 375, 315));
    // In a dialog an auto-default button with the focus would take the Enter key, and Enter would
    // then zoom the map.
    for (QPushButton *b : {btnZoomIn, btnZoomOut})
        b->setAutoDefault(false);

    // The zoom slider stands on the map, along its right edge.
    SliderZoom = zrMapSlider(Qt::Vertical, PicShow, "SliderZoom", FndStZrMap::kSliderMin,
                             FndStZrMap::kSliderMax, 10, 1);
    // The position counts from the frame, not from the form: 7230 + 300 ends 30 twips before the
    // frame's right edge.
    SliderZoom->setGeometry(Twips::rect(7560 - 330, 60, 300, 2400));
    auto *tools = findChild<QFrame *>(QStringLiteral("frameControlButtons"));
    lblOpacity = new QLabel(QStringLiteral("Flächentransparenz"), tools);
    lblOpacity->setObjectName(QStringLiteral("lblOpacity"));
    lblOpacity->setGeometry(Twips::rect(60, 390, 1800, 300));
    SliderOpacity = zrMapSlider(Qt::Horizontal, tools, "SliderOpacity", 0, 255, 5, 128);
    SliderOpacity->setToolTip(QStringLiteral("Tranzparenz der Flächen einstellen"));
    SliderOpacity->setGeometry(Twips::rect(1920, 390, 2000, 300));
    SliderSymbSize = zrMapSlider(Qt::Horizontal, Frame1, "SliderSymbSize", 1, 25, 2, 14);
    SliderSymbSize->setToolTip(QStringLiteral("Symbolgröße ändern"));
    SliderSymbSize->setGeometry(Twips::rect(11700, 600, 1200, 300));

    ZoomTimer = new QTimer(this);
    ZoomTimer->setObjectName(QStringLiteral("ZoomTimer"));
    // Single shot together with restartZoomTimer gathers quick zoom steps into one redraw, half a
    // second after the last of them.
    ZoomTimer->setSingleShot(true);
    ZoomTimer->setInterval(500);
    connect(ZoomTimer, &QTimer::timeout, this, [this] { ZoomTimer_Timer(); });

    wmsClient = new HTTP(this);
    wmsClient->setRequestTimeout(kZrWmsTimeoutMs);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why fillMapLayerList calls the handler itself.
    connect(cbMapLayer, qOverload<int>(&QComboBox::activated), this,
            [this] { cbMapLayer_Click(); });
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { btnZoomIn_Click(); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { btnZoomOut_Click(); });
    connect(SliderZoom, &QSlider::valueChanged, this, [this](int v) { SliderZoom_Change(v); });
    connect(SliderSymbSize, &QSlider::valueChanged, this,
            [this](int v) { SliderSymbSize_Scroll(v); });
    connect(SliderOpacity, &QSlider::valueChanged, this, [this] { SliderOpacity_Scroll(); });
    // The release ends every way of moving the slider, a click on its
    // groove among them (which sends no slider release).
    SliderSymbSize->installEventFilter(new EventForwarder(
        this,
        [this](QObject *, QEvent *e) {
            // The filter sees the release before the slider does. The queued call lets the slider
            // finish its own handling first, and the redraw, which may wait for the server, starts
            // afterwards. Returning false passes the event on to the slider.
            if (e->type() == QEvent::MouseButtonRelease)
                QMetaObject::invokeMethod(this, [this] { SliderSymbSize_MouseUp(); },
                                          Qt::QueuedConnection);
            return false;
        },
        EventForwarder::Events::InputOnly));

    buildLayerControls();
    buildViewControls();
}

// The frame is the visible window on the map, while mapPictureSize gives the size of the picture
// inside it. The zoom and pan methods centre on the frame, so the two must not be exchanged.
QSize frmFndStelleZr::mapFrameSize() const
{
    return PicShow->contentsRect().size();
}

QSize frmFndStelleZr::mapPictureSize() const
{
    return PictureSrc->size();
}

// ------------------------------------------------------------ layer list

void frmFndStelleZr::readMapLayers()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub readMapLayers()"));
    scope.step([&] {
        QList<MapLayerEntry> entries = MapLayerFile::read(MapLayerFile::locateOrCreate());
        // The kind of coordinate system is looked up once per layer here and kept in the entry,
        // where loadFromWMS takes it for the scale bar without another query.
        for (MapLayerEntry &e : entries)
            e.EPSGSysKind = Navigation::getSQLResult(
                QStringLiteral("EPSG_SYS_KIND"), QStringLiteral("tbEPSG"),
                QStringLiteral("EPSGID = ") + QString::number(MapLayerFile::epsgCode(e)));
        // The list is handed over only after the loop, so a failing lookup leaves the earlier
        // layers in place and not a half-completed list.
        map.mapLayers = entries;
    });
    scope.step([&] {
        if (map.mapLayers.isEmpty())
            return;
        // The first layer's Reserve1 to Reserve4 carry the smallest X, smallest Y, largest X and
        // largest Y. They give zoomToExtent a target until RefreshMapKoord replaces them with the
        // extent of the data.
        const MapLayerEntry &first = map.mapLayers.first();
        map.extent.minX = first.Reserve1;
        map.extent.minY = first.Reserve2;
        map.extent.maxX = first.Reserve3;
        map.extent.maxY = first.Reserve4;
    });
    scope.step([&] { fillMapLayerList(); });
}

void frmFndStelleZr::fillMapLayerList()
{
    {
        const QSignalBlocker block(cbMapLayer);
        for (const MapLayerEntry &e : std::as_const(map.mapLayers))
            cbMapLayer->addItem(e.Name);
        // An empty layer file gives index -1. cbMapLayer_Click then takes its second branch, and
        // loadFromWMS returns at the empty layer name without a request.
        cbMapLayer->setCurrentIndex(cbMapLayer->count() > 0 ? 0 : -1);
    }
    // Selecting the first entry is the user's choice of it.
    cbMapLayer_Click();
}

// The first branch is the start of the map: it needs the first entry and a map kind not yet set,
// and by setting the kind it keeps later choices of the same entry out. Later choices change the
// background and leave origin and zoom as they are.
void frmFndStelleZr::cbMapLayer_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cbMapLayer_Click()"));
    scope.step([&] {
        if (cbMapLayer->currentIndex() == 0 && map.mapKind.isEmpty()) {
            map.mapKind = QStringLiteral("Stadt");
            double x = 0, y = 0, zoom = 50;
            Module1::getLastPos(x, y, zoom);
            // The scale has to be in the view before the redraw, because loadFromWMS receives only
            // the origin.
            map.view.pixelSize = zoom;
            loadFromWMS(x, y, true, true, 1);
        } else {
            // The two ones are placeholders: with newOrigin false the origin arguments are not
            // used.
            loadFromWMS(1, 1, false, true, 1);
        }
    });
    scope.step([&] { setZoomSlider(); });
}

// Shows the view's pixel size on the slider. When this moves the slider, valueChanged runs
// SliderZoom_Change, and takeSliderValue decides there whether the value asks for a new zoom. A
// pixel size outside the slider's range stays in the view and the slider keeps its position.
void frmFndStelleZr::setZoomSlider()
{
    // A value beyond the slider's end would be clamped to it, and the
    // clamped value would come back as a zoom of 327.67.
    const int v = FndStZrMap::sliderValue(map.view.pixelSize);
    if (v >= SliderZoom->minimum() && v <= SliderZoom->maximum())
        SliderZoom->setValue(v);
}

// ------------------------------------------------------------ redraw

void frmFndStelleZr::loadFromWMS(double originX, double originY, bool newOrigin,
                                 bool withShapes, qint16 sizeFactor)
{
    // A redraw waiting for its server lets timers through; theirs is dropped
    // and the next change redraws.
    if (m_inMapRedraw)
        return;
    m_inMapRedraw = true;
    // The destructor lowers the flag on every way out, the early return for a missing layer and an
    // exception included. A flag left standing would block all later redraws.
    struct Leave
    {
        bool &flag;
        ~Leave() { flag = false; }
    } leave{m_inMapRedraw};
    ErrPtnr::Scope scope(this, QStringLiteral(
                                   "Public Sub loadFromWMS(originX As Double, originY As Double, "
                                   "newOrigin As Boolean, withShapes As Boolean, "
                                   "sizeFactor As Integer)"));
    // The scale bar step divides the pixel size by this factor, so it must not be 0. With a pixel
    // size of 0.5, factor 1 keeps 0.5 and factor 2 gives 0.25.
    if (sizeFactor < 1)
        sizeFactor = 1;
    scope.step([&] { zoomBoxRect = QRect(); });
    scope.step([&] {
        // Only the start of the map passes a new origin. The zoom and pan methods have already
        // changed the view through map and pass false, so their zeros do not overwrite it.
        if (newOrigin)
            map.view.setOrigin(originX, originY);
    });
    if (cbMapLayer->currentText().isEmpty())
        return;
    scope.step([&] {
        map.curLayer = map.getMapLayerByName(cbMapLayer->currentText());
        map.wmsURL = map.curLayer.URL;
        map.wmsLayers = map.curLayer.Layer;
        map.wmsGrey = map.curLayer.Graustufe;
    });
    WaitCursor busy;
    // Both sizes are taken once, before the request, so that the address, the fetched picture and
    // the scale in the status bar rest on the same measures.
    const QSize frame = mapFrameSize();
    const QSize picture = mapPictureSize();
    QString url;
    bool requestable = false;
    scope.step([&] { requestable = map.requestText(map.curLayer, frame, picture, &url); });
    // The stored values are the ones cbMapLayer_Click restores at the next start: C and F come
    // back as the origin, the pixel size as the zoom. They are saved before the request, so the
    // position is kept even if the server does not answer.
    scope.step([&] {
        Module1::saveLastPos(map.view.C(), map.view.F(), map.view.pixelSize);
    });
    bool timedOut = false;
    bool haveBackground = false;
    scope.step([&] {
        // Clearing first keeps the address of an earlier redraw from passing as this one's; it
        // stays empty when no request can be made.
        lastRequestUrl.clear();
        if (!requestable)
            return;
        lastRequestUrl = url;
        const WmsBackground::Outcome got = WmsBackground::fetch(
            *wmsClient, url, map.curLayer, picture, map.wmsGrey, PictureSrc, map.picture);
        haveBackground = got.loaded;
        timedOut = got.timedOut;
    });
    // There are three outcomes. A loaded background is kept for later. After a timeout the last
    // kept background, if there is one, is fitted into the present view. In the remaining cases,
    // such as a failure without a timeout, the picture is cleared, because an old background would
    // hide that the layer gave nothing.
    scope.step([&] {
        if (haveBackground) {
            map.lastBackground = map.picture.image();
            // The image is useful later only together with the world values it was fetched for,
            // since the view moves on. earlierPictureInView needs both to place the old image in
            // the new view.
            map.lastBackgroundWorld = map.view.worldArray;
        } else if (timedOut && !map.lastBackground.isNull()) {
            const QImage composed = MapView::earlierPictureInView(
                map.lastBackground, map.lastBackgroundWorld, map.view, picture);
            mHelpPic::captureMapPicture(composed, map.picture);
            PictureSrc->setPicture(composed);
        } else {
            mHelpPic::clearMapPicture(PictureSrc, map.picture);
        }
        // A pan leaves the picture shifted inside its frame. The view already contains that shift,
        // so the picture has to return to the corner, or the map would appear moved twice and the
        // next pan would start from a wrong offset.
        PictureSrc->move(0, 0);
    });
    // The order of drawing is the order of the layers: background, then shapes, then the scale bar
    // on top, and commit when all is drawn.
    scope.step([&] {
        if (withShapes)
            DrawShapes(1);
    });
    scope.step([&] {
        PictureSrc->drawOnPicture([&](QImage *image) {
            mHelpPic::drawScaleBar(image, map.view.A() / sizeFactor, image->width(),
                                   image->height(), sizeFactor, map.curLayer.EPSGSysKind);
        });
        PictureSrc->commit();
    });
    scope.step([&] {
        Navigation::setStatusText(
            2, QStringLiteral("Maßstab = 1:")
                   + GermanFormat::number(map.mapScaleDenominator(frame, picture.width()))
                   + QStringLiteral("  EPSG: ") + map.curLayer.EPSG);
    });
}

// Paints the kept background again and draws the shapes over it, without asking the server. It
// suits changes that leave the view alone, such as opacity, edited shapes or new data; a change of
// origin or zoom needs loadFromWMS.
void frmFndStelleZr::mapLayerRedraw()
{
    mHelpPic::paintMapPictureOnImage(PictureSrc, map.picture);
    DrawShapes(1);
    PictureSrc->commit();
}

// ------------------------------------------------------------ zoom and pan

void frmFndStelleZr::restartZoomTimer()
{
    // Restarting begins the waiting time anew: three clicks 200 ms apart lead to one redraw, 500
    // ms after the third.
    ZoomTimer->stop();
    ZoomTimer->start();
}

// Only the pixel size changes at once. The origin still belongs to the old zoom until the timer
// fires and zoomAroundCentre adjusts it and redraws.
void frmFndStelleZr::btnZoomIn_Click()
{
    map.view.pixelSize = FndStZrMap::zoomInStep(map.view.pixelSize);
    setZoomSlider();
    restartZoomTimer();
}

void frmFndStelleZr::btnZoomOut_Click()
{
    map.view.pixelSize = FndStZrMap::zoomOutStep(map.view.pixelSize);
    setZoomSlider();
    restartZoomTimer();
}

// Called for moves by the user and for those made by setZoomSlider. A value that takeSliderValue
// turns down starts no timer.
void frmFndStelleZr::SliderZoom_Change(int value)
{
    if (map.takeSliderValue(value))
        restartZoomTimer();
}

void frmFndStelleZr::ZoomTimer_Timer()
{
    ZoomTimer->stop();
    zoomAroundCentre();
}

// Like the four methods after it, this one changes the view first and then redraws it. The zeros
// are not used as an origin, because newOrigin is false.
void frmFndStelleZr::zoomAroundCentre()
{
    map.zoomAroundCentre(mapFrameSize());
    loadFromWMS(0, 0, false, true, 1);
}

void frmFndStelleZr::centerMapOn(double x, double y)
{
    map.centerOn(x, y, mapFrameSize());
    loadFromWMS(0, 0, false, true, 1);
}

// The picture's position inside the frame is the way it was dragged: a picture dropped at (40,
// -10) passes 40 and -10 pixels. It has to be read before the redraw, which puts the picture back
// to (0, 0).
void frmFndStelleZr::panByPictureOffset()
{
    map.panByPictureOffset(PictureSrc->x(), PictureSrc->y());
    loadFromWMS(0, 0, false, true, 1);
}

// The corners are picture pixels, as PictureSrc_MouseUp takes them from the zoom box. A Ctrl click
// without a move arrives with left equal to right and top equal to bottom.
void frmFndStelleZr::zoomToRectangle(double left, double top, double right, double bottom)
{
    map.zoomToRectangle(left, top, right, bottom, mapPictureSize(), mapFrameSize());
    loadFromWMS(0, 0, false, true, 1);
}

void frmFndStelleZr::zoomToExtent()
{
    map.zoomToExtent(mapPictureSize(), mapFrameSize());
    loadFromWMS(0, 0, false, true, 1);
}

// Moving the slider only stores the size; the redraw waits for the release, so that a drag does
// not send a request for each step. The slider ends at 25, so the value fits the small type.
void frmFndStelleZr::SliderSymbSize_Scroll(int value)
{
    if (value != map.symbSize)
        map.symbSize = static_cast<quint8>(value);
}

void frmFndStelleZr::SliderSymbSize_MouseUp()
{
    loadFromWMS(0, 0, false, true, 1);
}

// Opacity concerns only what is drawn over the background, so the kept picture is enough. Before
// the first background there is nothing to repaint.
void frmFndStelleZr::SliderOpacity_Scroll()
{
    if (map.picture.isNull())
        return;
    mapLayerRedraw();
}

// ------------------------------------------------------------ coordinates


void frmFndStelleZr::RefreshMapKoord()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub RefreshMapKoord()"));
    // The register's filter narrows the map only while its button offers to
    // switch it off.
    const bool filterOn = btnFilter->text() == QStringLiteral("Filter AUS");
    // Condition and values belong together and are switched together; values left without their
    // condition would not fit the query. The same pair goes to the record set, the work table and
    // the extent, which keeps all three on the same selection.
    const QString condition = filterOn ? m_filterMapCondition : QString();
    const QVariantList values = filterOn ? m_filterValues : QVariantList();
    scope.step([&] { map.rsMap = FndStZrMapData::open(condition, values); });
    scope.step([&] { FndStZrMapData::refillWorkTable(condition, values); });
    // The new extent is only kept: the view stays where it is.
    scope.step([&] { map.extent = FndStZrMapData::extent(condition, values); });
    // The repaint comes after the new record set is open, so that the shapes are drawn from fresh
    // data. Without a background the next loadFromWMS does the drawing.
    scope.step([&] {
        if (!map.picture.isNull())
            mapLayerRedraw();
    });
    scope.step([&] { KoordinatenFuellen(); });
}

// Binds the shape to the register's current find spot. It returns the result of the update, or 0
// when the right or a current record is missing.
qint32 frmFndStelleZr::NewFndStIDForShape(qint32 ShapeID)
{
    // Binding a geometry to a find spot is an edit of the find spots: the
    // menu offers it only with right 21, and so does the operation itself.
    if (!Module1::getUserRight(21))
        return 0;
    // Without a current row there is no FndStID to bind to.
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return 0;
    const qint32 fndStID = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    return Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbShapes SET ShapeFndStID = ? WHERE ShapeID = ?"),
        QVariantList{fndStID, ShapeID});
}

