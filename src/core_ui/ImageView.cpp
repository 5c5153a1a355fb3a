/*
 * Shows a picture in a framed widget, whole or in part, fitted, zoomed and scrolled, and lets
 * callers paint on it and adjust it. The picture is held as one QImage; methods that change its
 * pixels pass through pictureChanged, which raises a generation number. paintEvent compares that
 * number and the geometry with a cached render and scales again only when something differs. A
 * painter from beginPaint works directly on the held image, so methods that replace the image drop
 * that painter first. With automatic repainting off, painting uses a frozen snapshot until
 * repaintNow renews it. Mouse, key and drop events leave as signals.
 */
#include "ImageView.h"

#include "core/GermanFormat.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

// What the widget shows: a picture generation with its geometry. While
// automatic repainting is off the widget keeps one of these frozen.
struct ImageView::Snapshot
{
    QImage image;
    // Stands for the picture's content: comparing two numbers replaces comparing pixels.
    quint64 generation = 0;
    QRectF dest;
    QRect source;
};

// The shown area rendered once at the widget's size, so that an expose does
// not scale a large picture again.
struct ImageView::Render
{
    QImage image;
    // Starts at the highest value, so that an empty cache does not pass for the render of a
    // picture with a low generation.
    quint64 generation = ~quint64(0);
    QRectF dest;
    QRect source;
    QRect contents;
    QColor back;
};

namespace {

// The depth a picture reports for a Qt image: a 32-bit image without alpha
// counts as the 24-bit colour picture it was decoded from.
int reportedDepthOf(const QImage &image)
{
    if (image.isNull())
        return 0;
    if (image.format() == QImage::Format_RGB32)
        return 24;
    return image.depth();
}

// An image already in RGB32 comes back as a shared copy without touching its pixels. The fixed
// format matters to applyTable, which reads each pixel as one 32-bit QRgb.
QImage asRgb32(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

int clampChannel(int v)
{
    return std::clamp(v, 0, 255);
}

// Runs one 256-entry table over the three colour channels of an RGB32 image.
void applyTable(QImage &image, const std::array<uchar, 256> &table)
{
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        // The non-const scanLine detaches a shared image first, so other holders of the same
        // pixels, such as a frozen snapshot, keep theirs.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            // The top byte is forced to 0xFF and the three channels are looked up separately in
            // the same table.
            line[x] = 0xFF000000u | (uint(table[(p >> 16) & 0xFF]) << 16)
                      | (uint(table[(p >> 8) & 0xFF]) << 8) | uint(table[p & 0xFF]);
        }
    }
}

// The pixel of image that holds the position x, y (fractions dropped towards
// it); false outside the picture.
bool pixelOf(const QImage &image, double x, double y, QPoint *at)
{
    // floor rather than a plain cast: int(-0.5) would be 0 and hit the first column, while floor
    // gives -1 and is refused. 2.9 lands in column 2.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // Written as a negated "inside" test so that NaN, for which each comparison is false, is also
    // refused before the cast to int.
    if (image.isNull() || !(fx >= 0 && fy >= 0 && fx < image.width() && fy < image.height()))
        return false;
    *at = QPoint(int(fx), int(fy));
    return true;
}

int buttonCodeOf(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= ImageView::LeftButton;
    if (buttons & Qt::RightButton)
        code |= ImageView::RightButton;
    if (buttons & Qt::MiddleButton)
        code |= ImageView::MiddleButton;
    return code;
}

} // namespace

// Mouse tracking makes move events arrive without a held button. WA_OpaquePaintEvent tells Qt not
// to clear the background, which obliges paintEvent to cover the whole contents area itself.
ImageView::ImageView(QWidget *parent)
    : QFrame(parent), m_customPointer(Qt::OpenHandCursor), m_render(std::make_unique<Render>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyFrame();
}

// A painter has to end before the image it draws on is destroyed.
ImageView::~ImageView()
{
    endPaintIfActive();
}

// --- Picture -------------------------------------------------------------

bool ImageView::createPicture(int width, int height, int bitsPerPixel)
{
    // The old picture is given up before the size is checked, so a refused size leaves the view
    // empty, not unchanged.
    endPaintIfActive();
    m_picture = QImage();
    m_bitsPerPixel = 0;
    // The product is formed in 64 bits: 70000 x 70000 would overflow an int and could slip below
    // the limit.
    if (width >= 1 && height >= 1 && qint64(width) * height <= maxPixels) {
        m_picture = QImage(width, height, QImage::Format_RGB32);
        if (!m_picture.isNull()) {
            m_picture.fill(Qt::white);
            // The depth is only remembered for reporting; the pixels are RGB32 whatever the caller
            // asks for.
            m_bitsPerPixel = bitsPerPixel;
        }
    }
    m_resolution = defaultResolution;
    pictureChanged(true);
    return !m_picture.isNull();
}

void ImageView::setPicture(const QImage &picture, int bitsPerPixel)
{
    endPaintIfActive();
    m_picture = asRgb32(picture);
    // The depth comes from the image as handed in, not from the converted copy: an 8-bit grey
    // image reports 8, although it is now stored with 32 bits. A positive bitsPerPixel overrides
    // this, and a null image reports 0.
    m_bitsPerPixel = picture.isNull() ? 0 : (bitsPerPixel > 0 ? bitsPerPixel
                                                                : reportedDepthOf(picture));
    // A Qt image whose source named no resolution carries the screen's; that
    // is not the picture's, so such a picture reports the default.
    const int unstated = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const int dpm = picture.dotsPerMeterX();
    // Dots per metre become dots per inch by 0.0254: 11811 gives 299.9994, which rounds to 300.
    m_resolution = (dpm <= 0 || dpm == unstated) ? defaultResolution
                                                 : int(std::lround(dpm * 0.0254));
    pictureChanged(true);
}

namespace {

// Qt's JPEG reader shows what it could decode of a file cut short; the
// picture library refuses such a file with libjpeg's warning, and so does
// the view. Entropy-coded data never holds an unescaped marker, so a whole
// file has its end-of-image marker after its last start-of-scan.
bool jpegCutShort(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened or is empty is not reported as cut short; mapping zero bytes
    // would fail anyway.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return false;
    // Mapping spares a copy of a large file; where it fails, the bytes are read into memory. The
    // view below points into one or the other, so file and read must outlive it.
    const uchar *mapped = file.map(0, file.size());
    const QByteArray read = mapped ? QByteArray() : file.readAll();
    const QByteArrayView bytes =
        mapped ? QByteArrayView(reinterpret_cast<const char *>(mapped), file.size())
               : QByteArrayView(read);
    const qsizetype scan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    // The last markers are compared because an embedded preview can carry an end marker of its
    // own. With the last scan at 6000 and the last end marker at 2000, the main image has no end
    // and counts as cut short. A file without any scan marker does not.
    return scan >= 0 && end < scan;
}

} // namespace

// Every failure returns before setPicture, so the picture shown so far stays and only m_lastError
// changes.
bool ImageView::load(const QString &fileName)
{
    // Qt's own ceiling (256 MB unless raised) would refuse a large scanned plan
    // that the widget takes from a loader; the widget's ceiling is maxPixels.
    constexpr int neededMegabytes = int((maxPixels * 4 + (1 << 20) - 1) >> 20);
    // The limit is static in QImageReader, so raising it also counts for the other readers of the
    // program. It is worked out from four bytes per pixel, rounded up to whole megabytes.
    if (QImageReader::allocationLimit() < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // The size is taken from the header, so a picture that is too large is refused before its
    // pixels are decoded. A format that announces no size gets past this check.
    const QSize announced = reader.size();
    if (announced.isValid() && qint64(announced.width()) * announced.height() > maxPixels) {
        m_lastError = QStringLiteral("Nicht genügend Speicher");
        return false;
    }
    // Asked before read(), because a reader that has already delivered its image may no longer
    // name a format.
    const bool jpeg = reader.format() == "jpeg";
    const QImage read = reader.read();
    if (read.isNull()) {
        m_lastError = reader.errorString();
        return false;
    }
    if (jpeg && jpegCutShort(fileName)) {
        m_lastError = QStringLiteral("Ungültiges Dateiformat: Premature end of JPEG file");
        return false;
    }
    m_lastError.clear();
    setPicture(read);
    return true;
}

void ImageView::clear()
{
    endPaintIfActive();
    m_picture = QImage();
    m_bitsPerPixel = 0;
    pictureChanged(true);
}

bool ImageView::hasPicture() const
{
    return !m_picture.isNull();
}

int ImageView::pictureWidth() const
{
    return m_picture.width();
}

int ImageView::pictureHeight() const
{
    return m_picture.height();
}

QSize ImageView::pictureSize() const
{
    return m_picture.isNull() ? QSize(0, 0) : m_picture.size();
}

void ImageView::setResolution(int dotsPerInch)
{
    // Zero or a negative value brings back the default.
    m_resolution = dotsPerInch > 0 ? dotsPerInch : defaultResolution;
}

void ImageView::resample(int width, int height)
{
    if (!hasPicture() || width < 1 || height < 1)
        return;
    endPaintIfActive();
    // Assigned directly rather than through setPicture, so the reported depth and resolution stay
    // as they were.
    m_picture = m_picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pictureChanged(true);
}

// --- Painting on the picture -----------------------------------------------

QPainter *ImageView::beginPaint()
{
    // Repeated calls return the same painter until endPaint, and the view keeps ownership of it.
    // Callers must expect null when there is no picture.
    if (!hasPicture())
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_picture);
    return m_painter.get();
}

void ImageView::endPaint()
{
    if (!m_painter)
        return;
    m_painter.reset();
    // Only here does the painting count as a change and reach the screen; what is drawn before
    // stays unannounced. The false keeps the shown part and the widget's size.
    pictureChanged(false);
}

void ImageView::drawOnPicture(const std::function<void(QImage *)> &draw)
{
    if (!hasPicture())
        return;
    endPaintIfActive();
    // Held here alone, the picture is drawn on where it lies.
    QImage picture = std::move(m_picture);
    // While draw runs the view has no picture, so calls that draw makes to the view see an empty
    // one.
    m_picture = QImage();
    struct GiveBack
    {
        ImageView &view;
        QImage &picture;
        // Running in a destructor, this puts the picture back even when draw throws. It goes
        // through setPicture, so depth and resolution are worked out anew, the shown part is reset
        // and automatic sizing applies again.
        ~GiveBack() { view.setPicture(picture); }
    } giveBack{*this, picture};
    draw(&picture);
}

void ImageView::coverPicture(const QImage &image)
{
    if (!hasPicture())
        return;
    // An image matching in format, size and resolution simply takes the picture's place, sharing
    // its pixels, with no drawing. The resolution is compared because the new image brings its
    // own.
    if (image.format() == QImage::Format_RGB32 && image.size() == m_picture.size() &&
        image.dotsPerMeterX() == m_picture.dotsPerMeterX() &&
        image.dotsPerMeterY() == m_picture.dotsPerMeterY()) {
        endPaintIfActive();
        m_picture = image;
        pictureChanged(false);
        return;
    }
    // Any other image is drawn over the top left corner: what reaches beyond the picture is cut
    // off, and what it does not cover stays.
    if (QPainter *p = beginPaint()) {
        p->drawImage(QPoint(0, 0), image);
        endPaint();
    }
}

// Unlike endPaint this counts no change and asks for no repaint.
void ImageView::endPaintIfActive()
{
    m_painter.reset();
}

// --- Pixels ------------------------------------------------------------------

quint32 ImageView::toBgr(QRgb rgb)
{
    // Red goes into the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023. The alpha is dropped.
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

// Bits above the lowest 24 are ignored, and qRgb makes the colour opaque.
QRgb ImageView::fromBgr(quint32 colorBgr)
{
    return qRgb(int(colorBgr & 0xFF), int((colorBgr >> 8) & 0xFF), int((colorBgr >> 16) & 0xFF));
}

quint32 ImageView::pixel(double x, double y) const
{
    QPoint at;
    // Outside the picture the result is 0, which is also the value of a black pixel; callers who
    // need the difference must check the position.
    return pixelOf(m_picture, x, y, &at) ? toBgr(m_picture.pixel(at)) : 0;
}

void ImageView::setPixel(double x, double y, quint32 colorBgr)
{
    QPoint at;
    if (!pixelOf(m_picture, x, y, &at))
        return;
    m_picture.setPixel(at, fromBgr(colorBgr));
    // Each pixel set counts as a change of its own and makes the cached render stale; beginPaint
    // suits larger drawings better.
    pictureChanged(false);
}

// --- Display -------------------------------------------------------------------

void ImageView::setFlat(bool flat)
{
    m_flat = flat;
    applyFrame();
}

void ImageView::setBorder(bool singleLine)
{
    m_border = singleLine;
    applyFrame();
}

void ImageView::applyFrame()
{
    // The frame takes 0, 1 or 2 pixels on each side. contentsRect shrinks by that much, which
    // moves the destination, hence the geometry change at the end.
    if (!m_border) {
        setFrameStyle(QFrame::NoFrame);
    } else if (m_flat) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    geometryChanged();
}

void ImageView::setBackColor(const QColor &color)
{
    // No new generation is needed, since paintEvent compares the background colour itself.
    m_backColor = color;
    refreshIfAuto();
}

void ImageView::setAutoSize(bool on)
{
    m_autoSize = on;
    applyAutoSize();
}

void ImageView::applyAutoSize()
{
    if (!m_autoSize || !hasPicture())
        return;
    const int f = frameWidth();
    // The frame is added on both sides so that the contents area equals the picture: 400 x 300
    // with a frame of 2 asks for 404 x 304.
    resize(m_picture.width() + 2 * f, m_picture.height() + 2 * f);
}

void ImageView::setFit(bool fit)
{
    m_fit = fit;
    geometryChanged();
}

double ImageView::fitScale() const
{
    const QRect part = sourceRect();
    const QRect area = contentsRect();
    // Leaves before a division by an empty part, and keeps a widget with no room from yielding a
    // zero scale.
    if (part.isEmpty() || area.isEmpty())
        return 1.0;
    // The smaller ratio wins so that both axes fit: a part of 1000 x 500 in an area of 400 x 300
    // gives 0.4 and 0.6, so it is shown at 0.4 as 400 x 200.
    return std::min(double(area.width()) / part.width(), double(area.height()) / part.height());
}

float ImageView::zoom() const
{
    // While fitting, the percentage follows the widget's size; the zoom set earlier is kept in
    // m_zoom and counts again once fitting ends.
    return m_fit ? float(fitScale() * 100.0) : m_zoom;
}

void ImageView::setZoom(float percent)
{
    // The negated test refuses NaN as well as zero and negative values.
    if (!(percent > 0.0f))
        return;
    m_zoom = percent;
    geometryChanged();
}

bool ImageView::setZoomText(const QString &typed)
{
    bool ok = false;
    const double value = GermanFormat::toDouble(typed, &ok);
    if (!ok || !(value > 0.0))
        return false;
    setZoom(float(value));
    return true;
}

QSizeF ImageView::shownSize() const
{
    const QRect part = sourceRect();
    const double scale = m_fit ? fitScale() : double(m_zoom) / 100.0;
    return QSizeF(part.width() * scale, part.height() * scale);
}

QPoint ImageView::clampScroll(const QPoint &position) const
{
    if (m_fit || !hasPicture())
        return QPoint(0, 0);
    const QSizeF shown = shownSize();
    const QRect area = contentsRect();
    // The furthest scroll brings the far edge into view: 800 shown in an area of 300 allows 0 to
    // 500. ceil makes a last fraction reachable, so 800.4 allows 501. An axis that fits allows
    // only 0.
    const int maxX = std::max(0, int(std::ceil(shown.width() - area.width())));
    const int maxY = std::max(0, int(std::ceil(shown.height() - area.height())));
    return QPoint(std::clamp(position.x(), 0, maxX), std::clamp(position.y(), 0, maxY));
}

QPoint ImageView::scrollPosition() const
{
    // Clamped on reading because zoom, widget size or shown part may have changed since m_scroll
    // was stored. The stored value is left alone, so zooming out and back in returns to the old
    // place.
    return clampScroll(m_scroll);
}

void ImageView::setScrollPosition(const QPoint &position)
{
    m_scroll = clampScroll(position);
    geometryChanged();
}

// --- Geometry --------------------------------------------------------------------

QRectF ImageView::destinationRect() const
{
    if (!hasPicture())
        return QRectF();
    // With an area 300 wide starting at 2, a picture shown 200 wide begins at 2 + 50 = 52, and one
    // 800 wide scrolled by 120 begins at 2 - 120 = -118.
    const QSizeF shown = shownSize();
    const QRectF area(contentsRect());
    const QPoint scroll = scrollPosition();
    // An axis the picture does not fill is centred; a larger one starts at the
    // scroll position.
    const double x = shown.width() <= area.width()
                         ? area.left() + (area.width() - shown.width()) / 2.0
                         : area.left() - scroll.x();
    const double y = shown.height() <= area.height()
                         ? area.top() + (area.height() - shown.height()) / 2.0
                         : area.top() - scroll.y();
    return QRectF(QPointF(x, y), shown);
}

void ImageView::setDestinationTopLeft(const QPointF &topLeft)
{
    const QRect area = contentsRect();
    // Undoes destinationRect's rule for an axis larger than the area: a left edge of -118 in an
    // area starting at 2 gives scroll 120. On a centred axis the clamping turns any value into 0.
    setScrollPosition(QPoint(int(std::lround(area.left() - topLeft.x())),
                             int(std::lround(area.top() - topLeft.y()))));
}

QRect ImageView::sourceRect() const
{
    if (!hasPicture())
        return QRect();
    const QRect whole = m_picture.rect();
    const QRect part = m_sourcePart.intersected(whole);
    // A part that is unset or lies wholly outside the picture means the whole picture, so the
    // result is empty only without a picture.
    return part.isEmpty() ? whole : part;
}

void ImageView::setSourceRect(const QRect &part)
{
    m_sourcePart = part;
    geometryChanged();
}

QPointF ImageView::toPicture(const QPointF &widgetPosition, bool roundedDestination) const
{
    if (!hasPicture())
        return QPointF(0, 0);
    const QRectF dest = destinationRect();
    const QRect source = sourceRect();
    double dw = dest.width();
    double dh = dest.height();
    if (roundedDestination) {
        // Whole numbers, a half to the even neighbour.
        dw = std::nearbyint(dw);
        dh = std::nearbyint(dh);
        // A picture shown less than half a pixel wide rounds to 0, which would be a division by
        // zero below.
        if (dw == 0)
            dw = 1;
        if (dh == 0)
            dh = 1;
    }
    // The position becomes a fraction of the destination and then of the shown part: with a
    // destination from 52, 200 wide, and a part 400 wide from 0, x = 102 gives 0.25 and so 100.
    // Positions beside the destination are not clamped and yield coordinates outside the part.
    const double fx = (widgetPosition.x() - dest.left()) / dw;
    const double fy = (widgetPosition.y() - dest.top()) / dh;
    return QPointF(source.left() + source.width() * fx, source.top() + source.height() * fy);
}

// --- Repainting ----------------------------------------------------------------------

ImageView::Snapshot ImageView::liveState() const
{
    // Copying the QImage only shares its pixels, so taking a state is cheap even for a large
    // picture.
    return Snapshot{m_picture, m_generation, destinationRect(), sourceRect()};
}

void ImageView::repaintNow()
{
    // With automatic repainting off this is the way newer changes reach the screen, as paintEvent
    // reads only the snapshot then. repaint() paints at once, whereas update() waits for the event
    // loop.
    if (m_shown)
        *m_shown = liveState();
    repaint();
}

void ImageView::setAutoRepaint(bool on)
{
    // Without this, switching off a second time would replace the frozen snapshot by the current
    // state.
    if (on == m_autoRepaint)
        return;
    m_autoRepaint = on;
    if (on) {
        m_shown.reset();
        update();
    } else {
        m_shown = std::make_unique<Snapshot>(liveState());
    }
}

void ImageView::pictureChanged(bool newPicture)
{
    ++m_generation;
    if (newPicture) {
        // The part is given in the old picture's pixels and would mean nothing in a picture of
        // another size or content.
        m_sourcePart = QRect();
        applyAutoSize();
    }
    refreshIfAuto();
}

void ImageView::geometryChanged()
{
    refreshIfAuto();
}

void ImageView::refreshIfAuto()
{
    if (m_autoRepaint)
        update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    // While frozen the live state is not worked out at all; state then refers to the snapshot.
    const Snapshot live = m_shown ? Snapshot() : liveState();
    const Snapshot &state = m_shown ? *m_shown : live;
    const QRect area = contentsRect();
    QPainter p(this);
    if (!area.isEmpty() && state.image.format() == QImage::Format_RGB32 &&
        state.dest == QRectF(area) && state.source.size() == area.size() &&
        state.image.rect().contains(state.source)) {
        // The picture fills the area pixel for pixel: shown as it is, which
        // is what a render over the background would hold.
        p.drawImage(area.topLeft(), state.image, state.source);
        drawFrame(&p);
        return;
    }
    Render &r = *m_render;
    // Anything that influences the render is compared here. A new influence on the drawing below
    // must join both this test and the assignments, or a stale render stays on screen.
    if (r.generation != state.generation || r.dest != state.dest || r.source != state.source
        || r.contents != area || r.back != m_backColor) {
        r.generation = state.generation;
        r.dest = state.dest;
        r.source = state.source;
        r.contents = area;
        r.back = m_backColor;
        // At least 1 x 1, because a widget smaller than its frame has an empty area and a null
        // image cannot be painted on.
        r.image = QImage(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        r.image.fill(m_backColor);
        if (!state.image.isNull() && !state.dest.isEmpty()) {
            QPainter rp(&r.image);
            // Reduced pictures are smoothed; enlarged ones keep their pixels
            // square so that single pixels can be seen and hit.
            rp.setRenderHint(QPainter::SmoothPixmapTransform,
                             state.dest.width() < state.source.width());
            // The destination is in widget coordinates while the render starts at the area's
            // corner: with the area at 2, a destination at 52 is drawn at 50. Parts beyond the
            // render's edges are cut off.
            rp.drawImage(state.dest.translated(-area.topLeft()), state.image, state.source);
        }
    }
    p.drawImage(area.topLeft(), r.image);
    drawFrame(&p);
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Fit scale, centring and scroll range depend on the contents area and change with it.
    geometryChanged();
}

// --- Adjustments ----------------------------------------------------------------------

void ImageView::changeBrightness(int amount)
{
    if (!hasPicture())
        return;
    endPaintIfActive();
    std::array<uchar, 256> table{};
    // One table of 256 results replaces a calculation per pixel. With amount 80 a value of 200
    // becomes 280 and is held at 255, so the opposite amount does not bring clipped values back.
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uchar(clampChannel(v + amount));
    applyTable(m_picture, table);
    pictureChanged(false);
}

void ImageView::changeContrast(int amount)
{
    if (!hasPicture())
        return;
    endPaintIfActive();
    // The amount is a percentage added to 100, and -100 or less gives factor 0, which turns every
    // pixel into the grey 128. With amount 50 a value of 200 lies 72 above grey, 72 * 150 / 100 =
    // 108, and becomes 236.
    const int factor = std::max(0, 100 + amount);
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const int n = (v - 128) * factor;
        // Integer rounding, halves away from grey, so a replay gives the same pixels.
        const int step = (n >= 0 ? n + 50 : n - 50) / 100;
        table[size_t(v)] = uchar(clampChannel(128 + step));
    }
    applyTable(m_picture, table);
    pictureChanged(false);
}

void ImageView::rotate(int angle, int options, const QColor &fill)
{
    Q_UNUSED(options)
    if (!hasPicture())
        return;
    endPaintIfActive();
    // Angles are hundredths of a degree, brought into 0 to 35999. The remainder keeps the sign in
    // C++, so -4500 stays negative and needs the added full turn to become 31500.
    int a = angle % 36000;
    if (a < 0)
        a += 36000;
    if (a == 0)
        return;
    if (a % 9000 == 0) {
        // Qt turns by quarter turns without resampling.
        m_picture = m_picture.transformed(QTransform().rotate(a / 100));
    } else {
        const double degrees = a / 100.0;
        const QRectF bounds =
            QTransform().rotate(degrees).mapRect(QRectF(QPointF(0, 0), QSizeF(m_picture.size())));
        // The turned picture gets the size of its bounding box: 100 x 100 at 45 degrees needs
        // 141.42 and so 142 pixels. The tiny deduction keeps floating-point noise such as
        // 100.0000001 from adding an empty row or column.
        const int w = std::max(1, int(std::ceil(bounds.width() - 1e-6)));
        const int h = std::max(1, int(std::ceil(bounds.height() - 1e-6)));
        QImage turned(w, h, QImage::Format_RGB32);
        turned.fill(fill);
        {
            QPainter p(&turned);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Painter transformations apply to the drawing last one first: the picture's centre
            // moves to the origin, is turned there and then moves to the centre of the new image.
            // Corners left uncovered keep the fill colour.
            p.translate(w / 2.0, h / 2.0);
            p.rotate(degrees);
            p.translate(-m_picture.width() / 2.0, -m_picture.height() / 2.0);
            p.drawImage(QPointF(0, 0), m_picture);
        }
        m_picture = turned;
    }
    pictureChanged(true);
}

// --- Pointers ------------------------------------------------------------------------------

void ImageView::setMousePointer(Pointer pointer)
{
    // The choice is remembered besides setting the cursor, because mouseMoveEvent pans only under
    // the custom pointer.
    m_pointer = pointer;
    switch (pointer) {
    case Pointer::Default:
        unsetCursor();
        break;
    case Pointer::Cross:
        setCursor(Qt::CrossCursor);
        break;
    case Pointer::Hourglass:
        setCursor(Qt::WaitCursor);
        break;
    case Pointer::Custom:
        setCursor(m_customPointer);
        break;
    }
}

void ImageView::setCustomPointer(const QCursor &cursor)
{
    m_customPointer = cursor;
    if (m_pointer == Pointer::Custom)
        setCursor(m_customPointer);
}

int ImageView::keyCodeOf(int qtKey)
{
    // Qt's values for these letters and digits are their ASCII codes, so they pass through
    // unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // The function keys run on from 112, so F5 gives 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both give 9, and the shift state tells them apart.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // A key without a code gives 0, and the key signals are still sent with it.
    default: return 0;
    }
}

int ImageView::shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftKey;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlKey;
    if (modifiers & Qt::AltModifier)
        shift |= AltKey;
    return shift;
}

// --- Events --------------------------------------------------------------------------------

void ImageView::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    // The start of a possible drag, from which mouseMoveEvent measures.
    m_panFrom = event->position();
    emit mouseDown(buttonCodeOf(event->button()), shiftOf(event->modifiers()),
                   event->position().x(), event->position().y());
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // button() names the button just let go; buttons() would no longer contain it.
    emit mouseUp(buttonCodeOf(event->button()), shiftOf(event->modifiers()),
                 event->position().x(), event->position().y());
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    QFrame::mouseMoveEvent(event);
    // Under the hand pointer a drag with the left button moves a zoomed picture.
    if (m_pointer == Pointer::Custom && (event->buttons() & Qt::LeftButton) && !m_fit) {
        const QPointF moved = event->position() - m_panFrom;
        const QPoint delta(int(std::lround(moved.x())), int(std::lround(moved.y())));
        if (!delta.isNull()) {
            // Subtracted so that the picture follows the hand: dragging right lowers the scroll
            // position and uncovers what lies to the left.
            setScrollPosition(scrollPosition() - delta);
            // Only the whole pixels used are taken off, so fractions add up: a move of 0.4 does
            // nothing yet, and at 0.8 it pans by one.
            m_panFrom += QPointF(delta);
        }
    }
    emit mouseMove(buttonCodeOf(event->buttons()), shiftOf(event->modifiers()),
                   event->position().x(), event->position().y());
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double-click is the double-click alone: no
    // mouse-down of its own, so a measuring click is not taken twice.
    emit doubleClicked();
}

void ImageView::wheelEvent(QWheelEvent *event)
{
    // The wheel pans a zoomed picture: vertically, or across with Shift.
    if (m_fit || !hasPicture()) {
        // The base class leaves the event unaccepted, so a surrounding scroll area can use it.
        QFrame::wheelEvent(event);
        return;
    }
    // Some systems deliver a turn with a modifier key as horizontal movement, so x stands in when
    // y is 0.
    const int steps = event->angleDelta().y() != 0 ? event->angleDelta().y()
                                                   : event->angleDelta().x();
    // A usual wheel step of 120 pans 48 pixels, and turning away from the user moves towards the
    // top. Finer steps are scaled down, 15 to 6 pixels, with fractions dropped.
    const int delta = -steps * 48 / 120;
    const QPoint scroll = scrollPosition();
    if (event->modifiers() & Qt::ShiftModifier)
        setScrollPosition(scroll + QPoint(delta, 0));
    else
        setScrollPosition(scroll + QPoint(0, delta));
    // Accepted even at the end of the scroll range, so the surroundings do not start to scroll
    // there.
    event->accept();
}

void ImageView::keyPressEvent(QKeyEvent *event)
{
    // The base class is not called, so the event stays accepted and does not travel on to the
    // parent: a dialog around the view does not see Escape or Enter typed here.
    emit keyDown(keyCodeOf(event->key()), shiftOf(event->modifiers()));
}

void ImageView::keyReleaseEvent(QKeyEvent *event)
{
    emit keyUp(keyCodeOf(event->key()), shiftOf(event->modifiers()));
}

void ImageView::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    emit focusLost();
}

void ImageView::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first entry decides. Without acceptance here Qt sends no drop for this drag.
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void ImageView::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString fullName = QFileInfo(urls.first().toLocalFile()).absoluteFilePath();
    event->acceptProposedAction();
    // The signal comes after the picture is in place, so receivers can already read it. When
    // loading fails there is no signal; the old picture stays and the reason is in m_lastError.
    if (load(fullName))
        emit fileDropped(fullName);
}

#include "moc_ImageView.cpp"
