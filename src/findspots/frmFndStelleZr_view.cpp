// The city register's two views and its layout: the switch between the
// register's tree ("Organisation") and the map ("Karte"), the enlarged map
// and its way back, "nur aktuelle", and the resize layout applied to the
// controls' places in twips.
#include "frmFndStelleZr.h"

#include "FndStZrLayout.h"

#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "map/MapCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The map frame at its normal size; any other width counts as enlarged.
constexpr int kZrPicNormalLeft = 6210;
constexpr int kZrPicNormalTop = 1035;
constexpr int kZrPicNormalWidth = 7560;
constexpr int kZrPicNormalHeight = 6855;

// The symbol of ImageAV: four arrows out of the corners (enlarge) or into
// them (restore).
QPixmap zrEnlargeSymbol(bool restore, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    const double s = size - 1, c = s / 2, a = s * 0.3;
    const QPointF corners[4] = {{1, 1}, {s - 1, 1}, {1, s - 1}, {s - 1, s - 1}};
    for (const QPointF &k : corners) {
        const QPointF inner(k.x() < c ? k.x() + a : k.x() - a, k.y() < c ? k.y() + a : k.y() - a);
        const QPointF tip = restore ? inner : k;
        const QPointF from = restore ? k : inner;
        p.drawLine(from, tip);
        const double dx = from.x() < tip.x() ? -1 : 1, dy = from.y() < tip.y() ? -1 : 1;
        p.drawLine(tip, tip + QPointF(dx * a * 0.6, 0));
        p.drawLine(tip, tip + QPointF(0, dy * a * 0.6));
    }
    return pm;
}

} // namespace

void frmFndStelleZr::buildViewControls()
{
    frameControlButtons = findChild<QFrame *>(QStringLiteral("frameControlButtons"));
    // The map's tools cover the tree's buttons on the bottom row.
    frameControlButtons->setAutoFillBackground(true);
    ImageAV = new QLabel(Frame1);
    ImageAV->setObjectName(QStringLiteral("ImageAV"));
    ImageAV->setGeometry(Twips::rect(11280, 480, 360, 360));
    ImageAV->setAlignment(Qt::AlignCenter);
    ImageAV->setPixmap(zrEnlargeSymbol(false, ImageAV->height()));
    ImageAV->setToolTip(QStringLiteral("Karte vergrößern"));
    ImageAV->setCursor(Qt::PointingHandCursor);
    ImageAV->installEventFilter(this);
    // The filter's frame marks the map itself.
    ShapeFilter->setParent(PicShow);

    // Every place in twips, so that a layout computes from the designed
    // values and not from pixels rounded before.
    m_zrPlaces = designRects();
    for (QWidget *w : std::initializer_list<QWidget *>{
             PicShow, PictureSrc, cbMapLayer, btnZoomIn, btnZoomOut, SliderSymbSize, ImageAV})
        m_zrPlaces.insert(w->objectName(), Twips::fromPixels(w->geometry()));
    m_zrPlaces.insert(QStringLiteral("PicShow"),
                      QRect(kZrPicNormalLeft, kZrPicNormalTop, kZrPicNormalWidth,
                            kZrPicNormalHeight));
    for (int i = 0; i < 4; ++i)
        if (QCheckBox *box = layerBox(i))
            m_zrPlaces.insert(box->objectName(), Twips::fromPixels(box->geometry()));
    placeLayerBoxes();

    for (int i = 0; i < 2; ++i)
        connect(OptAuswertung[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptAuswertung_Click(qint16(i));
        });
    connect(chkFndStAnzeigeAlle, &QCheckBox::toggled, this,
            [this] { chkFndStAnzeigeAlle_Click(); });
    wireKoordList();
    wireStreetChoosers();
    placeOnMap();
    // Opened in the register: the map's controls wait for the first switch.
    setZrViewControls(false);
}

QCheckBox *frmFndStelleZr::layerBox(int index) const
{
    return findChild<QCheckBox *>(QStringLiteral("chkLayerShape(") + QString::number(index)
                                  + QLatin1Char(')'));
}

void frmFndStelleZr::setZrViewControls(bool mapView)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             PicShow, cbMapLayer, SliderSymbSize, btnZoomIn, btnZoomOut, frameControlButtons,
             ImageAV, chkFndStAnzeigeAlle, SliderZoom})
        w->setVisible(mapView);
    for (int i = 0; i < 4; ++i)
        if (QCheckBox *box = layerBox(i))
            box->setVisible(mapView);
    for (QWidget *w : std::initializer_list<QWidget *>{btnSearch, txtSearch, TVAsg})
        w->setVisible(!mapView);
    if (mapView)
        frameControlButtons->raise();
}

void frmFndStelleZr::OptAuswertung_Click(qint16 index)
{
    if (index == 0) {
        setZrViewControls(false);
        btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen"));
        btnDrucken->setText(QStringLiteral("Struktur drucken"));
        return;
    }
    if (index != 1)
        return;
    setZrViewControls(true);
    // The first switch starts the map: the first background of the layer
    // list opens at the last position.
    if (map.mapKind.isEmpty()) {
        map.view.pixelSize = 1.5;
        SliderZoom->setValue(150);
        if (cbMapLayer->count() == 0)
            readMapLayers();
    }
    zeichneKoord(QStringLiteral("Mittelpunkt"), false, 0);
}

void frmFndStelleZr::chkFndStAnzeigeAlle_Click()
{
    loadFromWMS(1, 1, false, true, 1);
}

void frmFndStelleZr::zrPlace(const QString &name, const QRect &twips)
{
    m_zrPlaces.insert(name, twips);
    if (QWidget *w = findChild<QWidget *>(name))
        w->setGeometry(Twips::toPixels(twips));
}

QRect frmFndStelleZr::zrPlaceOf(const QString &name) const
{
    if (m_zrPlaces.contains(name))
        return m_zrPlaces.value(name);
    const QWidget *w = findChild<QWidget *>(name);
    return w ? Twips::fromPixels(w->geometry()) : QRect();
}

bool frmFndStelleZr::mapEnlarged() const
{
    return zrPlaceOf(QStringLiteral("PicShow")).width() != kZrPicNormalWidth;
}

FndStZrLayout::Rects frmFndStelleZr::laidOutPlaces() const
{
    const QWidget *outer = outerWindow();
    if (!FndStZrLayout::laysOut(outer->width(), outer->height(),
                                outer->isMinimized() || isMinimized()))
        return {};
    return FndStZrLayout::resizeControls(Twips::fromPixels(outer->width()),
                                         Twips::fromPixels(outer->height()),
                                         int(mHelper::frameMargin()), m_zrPlaces);
}

void frmFndStelleZr::ImageAV_Click()
{
    // The view keeps its centre: the map point in the middle of the picture.
    const QPointF centre = map.view.toMap(PictureSrc->width() / 2.0, PictureSrc->height() / 2.0);
    const bool enlarge = !mapEnlarged();
    auto moveTo = [this](const char *name, int left, int top) {
        QRect r = zrPlaceOf(QLatin1String(name));
        if (left >= 0)
            r.moveLeft(left);
        if (top >= 0)
            r.moveTop(top);
        zrPlace(QLatin1String(name), r);
    };
    // The content frame and the rows below the map: at their designed
    // places, or where the layout puts them in a window laid out for its
    // size; enlarged they take the navigation bar's room, as far as the
    // window reaches.
    const FndStZrLayout::Rects laid = laidOutPlaces();
    QRect frame = zrPlaceOf(QStringLiteral("Frame1"));
    const int normalHeight = laid.isEmpty() ? 8595 : laid.value(QStringLiteral("Frame1")).height();
    const int normalTools =
        laid.isEmpty() ? 7875 : laid.value(QStringLiteral("frameControlButtons")).top();
    const int normalSearch = laid.isEmpty() ? 7560 : laid.value(QStringLiteral("txtSearch(0)")).top();
    const int room = Twips::fromPixels(height()) - frame.top() - 60;
    frame.setHeight(enlarge ? qMin(normalHeight + 1215, room) : normalHeight);
    zrPlace(QStringLiteral("Frame1"), frame);
    const int tools = enlarge ? frame.height() - 765 : normalTools;
    moveTo("frameControlButtons", -1, tools);
    moveTo("txtSearch(0)", -1, enlarge ? tools - 315 : normalSearch);
    moveTo("btnSearch(0)", -1, enlarge ? tools - 315 : normalSearch);
    moveTo("lblIntern", enlarge ? 2250 : 2100, -1);
    // Enlarged, the map fills the frame's width but for its margins (the
    // designed frame's 90 left and 1135 right), in a window laid out wider or
    // narrower than designed as well.
    zrPlace(QStringLiteral("PicShow"),
            enlarge ? QRect(90, 675, frame.width() - 1225, tools - 5 - 675)
                    : QRect(kZrPicNormalLeft, kZrPicNormalTop, kZrPicNormalWidth,
                            kZrPicNormalHeight));
    ImageAV->setPixmap(zrEnlargeSymbol(enlarge, ImageAV->height()));
    ImageAV->setToolTip(enlarge ? QStringLiteral("Karte verkleinern")
                                : QStringLiteral("Karte vergrößern"));
    for (const char *name : {"lblFieldLabel(2)", "lblFieldLabel(7)", "chkIntern",
                             "FrameNavigation", "OptAuswertung(0)", "OptAuswertung(1)",
                             "TabStripBD", "txtFSTNr", "lblSig", "btnDrucken"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setVisible(!enlarge);
    if (enlarge) {
        resetBeschreibungHeights();
        resetKoordListColor();
    }
    layoutMapTools();
    PicShow->raise();
    ShapeFilter->raise();
    centerMapOn(centre.x(), centre.y());
}

void frmFndStelleZr::layoutMapTools()
{
    const QRect pic = zrPlaceOf(QStringLiteral("PicShow"));
    QRect layer = zrPlaceOf(QStringLiteral("cbMapLayer"));
    layer.moveTo(pic.left(), pic.top() - 435);
    zrPlace(QStringLiteral("cbMapLayer"), layer);
    QRect image = zrPlaceOf(QStringLiteral("ImageAV"));
    image.moveTop(pic.top() - 555);
    zrPlace(QStringLiteral("ImageAV"), image);
    QRect boxes = zrPlaceOf(QStringLiteral("chkFndStAnzeigeAlle"));
    boxes.moveTop(layer.top() + 60);
    zrPlace(QStringLiteral("chkFndStAnzeigeAlle"), boxes);
    placeLayerBoxes();
    zrPlace(QStringLiteral("PictureSrc"), QRect(0, zrPlaceOf(QStringLiteral("PictureSrc")).top(),
                                                pic.width(), pic.height()));
    QRect symb = zrPlaceOf(QStringLiteral("SliderSymbSize"));
    symb.moveTop(layer.top());
    zrPlace(QStringLiteral("SliderSymbSize"), symb);
    placeOnMap();
}

void frmFndStelleZr::placeLayerBoxes()
{
    const FndStZrLayout::Rects boxes = FndStZrLayout::layerBoxes(m_zrPlaces);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        zrPlace(it.key(), it.value());
}

void frmFndStelleZr::placeOnMap()
{
    // The zoom slider along the map's right edge, the filter's frame round
    // the map.
    const QRect pic = zrPlaceOf(QStringLiteral("PicShow"));
    SliderZoom->setGeometry(
        Twips::toPixels(QRect(pic.width() - 330, 60, 300, qMin(2400, pic.height() - 120))));
    SliderZoom->raise();
    ShapeFilter->setGeometry(QRect(QPoint(0, 0), PicShow->size()));
}

// ------------------------------------------------------------ resize layout

QWidget *frmFndStelleZr::outerWindow() const
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return const_cast<frmFndStelleZr *>(this);
}

void frmFndStelleZr::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    Form_Resize();
}

void frmFndStelleZr::Form_Resize()
{
    const QWidget *outer = outerWindow();
    if (m_zrPlaces.isEmpty()
        || !FndStZrLayout::laysOut(outer->width(), outer->height(),
                                   outer->isMinimized() || isMinimized()))
        return;
    resizeControls();
}

void frmFndStelleZr::resizeControls()
{
    const QWidget *outer = outerWindow();
    resetBeschreibungHeights();
    const FndStZrLayout::Rects places = FndStZrLayout::resizeControls(
        Twips::fromPixels(outer->width()), Twips::fromPixels(outer->height()),
        int(mHelper::frameMargin()), m_zrPlaces);
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        zrPlace(it.key(), it.value());
    placeOnMap();
    // The map is drawn anew once the resizing has stopped.
    ZoomTimer->stop();
    ZoomTimer->start();
}
