#include "pictures/mHelpPic_load.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_world.h"

#include <QPainter>

#include <cmath>

namespace mHelpPic {

namespace {

const QString kLoadModule = QStringLiteral("mHelpPic");
constexpr quint32 kBlankMapColour = 0x00F5FAFA; // RGB(250, 250, 245) as 0x00BBGGRR

// The loaders' own report of a failure: a message box, no error dialog.
void showLoadError(const std::exception &e, const QString &procedure)
{
    qint32 number = 0;
    QString description = QString::fromLocal8Bit(e.what());
    if (const auto *err = dynamic_cast<const SedimoError *>(&e)) {
        number = err->number();
        description = err->description();
    }
    DialogService::msgBox(
        QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description +
            QStringLiteral(") in procedure ") + procedure + QStringLiteral(" of Modul mHelpPic"),
        MsgStyle::OKOnly, mHelper::appTitle());
}

// Stretches the whole image onto the rectangle of the view's picture, pixel
// by pixel as the platform's colour-on-colour stretch does, and shows it.
void stretchInto(ImageView *view, const QImage &image, const QRect &target)
{
    QPainter *p = view->beginPaint();
    if (!p)
        throw SedimoError::objectNotSet(kLoadModule);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(target, image);
    view->endPaint();
}

// The file's horizontal resolution as the loader read it, in dots per inch;
// 0 (the view's default) when it gave none.
int resolutionOf(const QImage &image)
{
    return image.dotsPerMeterX() > 0 ? qRound(image.dotsPerMeterX() * 0.0254) : 0;
}

int roundedInt(double value)
{
    return int(roundHalfEven(value, 0));
}

// A box's picture of its own inner size, emptied to its background colour.
QSize emptyBox(ImageView *box)
{
    const QSize inner = innerSize(box);
    if (!box->createPicture(qMax(1, inner.width()), qMax(1, inner.height())))
        throw SedimoError(7, QStringLiteral("Nicht genügend Speicher"), kLoadModule);
    if (QPainter *p = box->beginPaint()) {
        p->fillRect(QRect(QPoint(0, 0), box->pictureSize()), box->backColor());
        box->endPaint();
    }
    return inner;
}

void showInBox(ImageView *box, const QImage &image)
{
    emptyBox(box);
    stretchInto(box, image, QRect(QPoint(0, 0), image.size()));
    box->repaintNow();
}

} // namespace

void MapPicture::set(const QImage &image, int bitsPerPixel)
{
    // Laid under the map at every redraw: kept in the form the painter
    // copies without converting each pixel again (the same pixels).
    if (image.isNull())
        m_image = image;
    else
        m_image = image.convertToFormat(image.hasAlphaChannel()
                                            ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    m_bitsPerPixel = image.isNull() ? 0 : bitsPerPixel;
}

void MapPicture::free()
{
    m_image = QImage();
    m_bitsPerPixel = 0;
}

QSize innerSize(const ImageView *box)
{
    return box->contentsRect().size();
}

void loadWithFreeImage(const QString &fileName, ImageView *control, bool release, int factor,
                       MapPicture &mapPicture)
{
    try {
        mapPicture.free();
        FreeImageAdapter::Picture picture = FreeImageAdapter::load(fileName);
        int bpp = picture.bitsPerPixel();
        // A 1-bit picture is shown from a 16-bit copy in an 8-bit picture.
        if (bpp == 1) {
            picture = FreeImageAdapter::convertTo16Bits565(picture);
            bpp = 8;
        }
        mapPicture.set(FreeImageAdapter::toQImage(picture), picture.bitsPerPixel());
        picture.reset();
        const int divisor = qMax(1, factor);
        control->clear();
        control->setZoom(100);
        if (!control->createPicture(mapPicture.image().width() / divisor,
                                    mapPicture.image().height() / divisor, bpp))
            throw SedimoError(7, QStringLiteral("Nicht genügend Speicher"), kLoadModule);
        control->setResolution(resolutionOf(mapPicture.image()));
        stretchInto(control, mapPicture.image(), QRect(QPoint(0, 0), control->pictureSize()));
        control->repaintNow();
        if (release)
            mapPicture.free();
    } catch (const std::exception &e) {
        showLoadError(e, QStringLiteral("loadWithFreeImage"));
    }
}

void loadPicWithFreeImage(const QString &fileName, ImageView *control)
{
    try {
        FreeImageAdapter::Picture picture = FreeImageAdapter::load(fileName);
        const int bpp = picture.bitsPerPixel();
        const QImage image = FreeImageAdapter::toQImage(picture);
        picture.reset();
        control->clear();
        control->setZoom(100);
        if (!control->createPicture(image.width(), image.height(), bpp))
            throw SedimoError(7, QStringLiteral("Nicht genügend Speicher"), kLoadModule);
        control->setResolution(resolutionOf(image));
        stretchInto(control, image, QRect(QPoint(0, 0), image.size()));
        control->repaintNow();
    } catch (const std::exception &e) {
        showLoadError(e, QStringLiteral("loadPicWithFreeImage"));
    }
}

namespace {

// The picture best-fit and centred into a box emptied to its inner size;
// shown at once, or with the window's next paint (a redraw during a resize,
// which paints the window anyway).
void fitDecodedInto(ErrPtnr::Scope &scope, const QImage &image, ImageView *box, const QSize &inner,
                    bool showAtOnce = true)
{
    scope.step([&] {
        const double w = image.width();
        const double h = image.height();
        const int boxH = roundedInt(inner.height());
        const int boxW = inner.width();
        const double rW = w / boxW;
        const double rH = h / boxH;
        QRect target;
        if (rW > rH) {
            const int nh = roundedInt(h / rW);
            target = QRect(0, roundedInt((inner.height() - nh) / 2.0), roundedInt(w / rW), nh);
        } else {
            const int nw = roundedInt(w / rH);
            target = QRect(roundedInt((inner.width() - nw) / 2.0), 0, nw, roundedInt(h / rH));
        }
        stretchInto(box, image, target);
        if (showAtOnce || !box->autoRepaint())
            box->repaintNow();
        else
            box->update();
    });
}

} // namespace

void loadWithFIPicBFit(const QString &fileName, ImageView *box, QImage *decoded)
{
    ErrPtnr::Scope scope(kLoadModule, QStringLiteral("Function loadWithFIPicBFit() v Variant"));
    if (decoded)
        *decoded = QImage();
    QSize inner;
    if (!scope.step([&] { inner = emptyBox(box); }))
        return;
    if (!Navigation::FileExists(fileName)) {
        box->repaintNow();
        return;
    }
    QImage image;
    scope.step([&] { image = FreeImageAdapter::toQImage(FreeImageAdapter::load(fileName)); });
    if (scope.left() || image.isNull())
        return;
    // Kept in the form the painter draws from without converting every
    // pixel of the picture again at each redraw (the same pixels).
    if (decoded)
        *decoded = image.convertToFormat(image.hasAlphaChannel()
                                             ? QImage::Format_ARGB32_Premultiplied
                                             : QImage::Format_RGB32);
    fitDecodedInto(scope, decoded ? *decoded : image, box, inner);
}

void fitWithFIPicB(const QImage &decoded, ImageView *box)
{
    ErrPtnr::Scope scope(kLoadModule, QStringLiteral("Function loadWithFIPicBFit() v Variant"));
    QSize inner;
    if (!scope.step([&] { inner = emptyBox(box); }))
        return;
    if (decoded.isNull()) {
        box->repaintNow();
        return;
    }
    fitDecodedInto(scope, decoded, box, inner, false);
}

void clearMapPicture(ImageView *box, MapPicture &mapPicture)
{
    mapPicture.free();
    const QSize inner = innerSize(box);
    // Every redraw without a server picture starts from this blank: made
    // once per size (allocating and converting it costs milliseconds), the
    // copies share it until one is drawn on.
    static QImage blank, shown; // the blank, and the box's picture showing it
    if (blank.isNull() || blank.size() != inner) {
        blank = FreeImageAdapter::toQImage(
                    FreeImageAdapter::allocate(inner.width(), inner.height(), 8, kBlankMapColour))
                    .convertToFormat(QImage::Format_RGB32);
        shown = QImage();
    }
    mapPicture.set(blank, 8);
    if (!shown.isNull()) {
        box->setPicture(shown, 24);
        box->repaintNow();
        return;
    }
    showInBox(box, mapPicture.image());
    shown = box->picture();
}

void loadMapPicture(const QString &fileName, ImageView *box, bool grey, MapPicture &mapPicture)
{
    mapPicture.free();
    FreeImageAdapter::Picture picture = FreeImageAdapter::load(fileName);
    if (grey && !picture.isGrey8())
        picture = FreeImageAdapter::convertToGrey8(picture);
    mapPicture.set(FreeImageAdapter::toQImage(picture), picture.bitsPerPixel());
    picture.reset();
    showInBox(box, mapPicture.image());
}

void captureMapPicture(const QImage &composed, MapPicture &mapPicture)
{
    mapPicture.free();
    // Shared with the view until either is drawn on.
    if (!composed.isNull())
        mapPicture.set(composed, composed.depth());
}

void paintMapPicture(QPainter *painter, const MapPicture &mapPicture)
{
    if (painter && !mapPicture.isNull())
        painter->drawImage(QPoint(0, 0), mapPicture.image());
}

void paintMapPictureOnImage(ImageView *control, const MapPicture &mapPicture)
{
    if (!control->hasPicture())
        return;
    if (!mapPicture.isNull())
        control->coverPicture(mapPicture.image());
    control->repaintNow();
}

void freeMapPicture(MapPicture &mapPicture)
{
    mapPicture.free();
}

bool isReachablePixel(double x, double y)
{
    constexpr double kFarthest = 1e9;
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kFarthest &&
           std::fabs(y) <= kFarthest;
}

void ZoomToKoord(ImageView *control, double x, double y, bool keepZoom)
{
    ErrPtnr::Scope scope(kLoadModule, QStringLiteral("Function ZoomToKoord() v Variant"));
    scope.step([&] {
        if (!control)
            throw SedimoError::objectNotSet(kLoadModule);
        const float zoom = keepZoom ? control->zoom() : 100;
        if (!isReachablePixel(x * zoom / 100, y * zoom / 100))
            return;
        if (keepZoom) {
            x = x * zoom / 100;
            y = y * zoom / 100;
            control->setFit(false);
            control->setZoom(zoom);
        } else {
            control->setFit(false);
            control->setZoom(100);
        }
        const double shownW = control->pictureWidth() * double(control->zoom()) / 100;
        const double shownH = control->pictureHeight() * double(control->zoom()) / 100;
        const double halfW = control->width() / 2.0;
        const double halfH = control->height() / 2.0;
        QPoint scroll = control->scrollPosition();
        // Centred only where more than half a view of picture lies beyond.
        if (halfW < shownW - x)
            scroll.setX(roundedInt(x - halfW));
        if (halfH < shownH - y)
            scroll.setY(roundedInt(y - halfH));
        control->setScrollPosition(scroll);
        control->repaintNow();
    });
}

} // namespace mHelpPic
