#include "ZoomPictureView.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

// The picture itself, inside the scrolling view: as large as the view in
// fit mode, as large as the zoomed picture in zoom mode.
class ZoomPictureView::Canvas : public QWidget
{
public:
    explicit Canvas(ZoomPictureView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("canvas"));
        setAutoFillBackground(true);
    }

    // The picture or the view's size changed: the fitted copy is made anew.
    void invalidate()
    {
        m_fitted = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QImage &image = m_view->picture();
        if (image.isNull())
            return;
        QPainter p(this);
        if (m_view->displayMode() == ZoomPictureView::ZoomMode) {
            // Only the part that is to be painted is scaled.
            const double scale = double(m_view->zoomFactor()) / 100.0;
            if (scale <= 0)
                return;
            const QRectF target = QRectF(event->rect()) & QRectF(rect());
            QRectF source(target.x() / scale, target.y() / scale, target.width() / scale,
                          target.height() / scale);
            source &= QRectF(image.rect());
            if (source.isEmpty())
                return;
            const QRectF drawn(source.x() * scale, source.y() * scale, source.width() * scale,
                               source.height() * scale);
            p.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
            p.drawImage(drawn, image, source);
            return;
        }
        const QSize target = image.size().scaled(size(), Qt::KeepAspectRatio);
        if (target.isEmpty())
            return;
        if (m_fitted.size() != target)
            m_fitted = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2),
                    m_fitted);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_fitted = QImage();
    }

private:
    ZoomPictureView *m_view;
    QImage m_fitted; // the picture at its fitted size, made on first paint
};

ZoomPictureView::ZoomPictureView(QWidget *parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setAlignment(Qt::AlignCenter);
    setWidget(m_canvas);
    setWidgetResizable(true);
    setAppearance(0);
}

QImage ZoomPictureView::readPicture(const QString &path)
{
    QImageReader reader(path);
    // Skeleton scans are large; Qt's default limit (128 MB decoded) would
    // leave a 6000 x 6000 scan unshown without a word.
    reader.setAllocationLimit(1024);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

void ZoomPictureView::setPicture(const QImage &picture)
{
    m_image = picture;
    m_canvas->invalidate();
    repaintPicture();
}

void ZoomPictureView::clearPicture()
{
    setPicture(QImage());
}

void ZoomPictureView::setDisplayMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    repaintPicture();
}

void ZoomPictureView::setZoomFactor(float percent)
{
    m_zoom = percent;
}

void ZoomPictureView::setAppearance(int appearance)
{
    m_appearance = appearance;
    if (appearance == 1) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(3);
    } else {
        setFrameStyle(QFrame::Panel | QFrame::Plain);
        setLineWidth(1);
    }
}

void ZoomPictureView::repaintPicture()
{
    const bool zoomed = m_mode == ZoomMode && !m_image.isNull() && m_zoom > 0;
    if (!zoomed) {
        setWidgetResizable(true);
        m_canvas->invalidate();
        return;
    }
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const QSize seen = viewport()->size();
    // The picture point in the middle of the view, as a share of the picture.
    const double cx = (h->value() + seen.width() / 2.0) / qMax(1, m_canvas->width());
    const double cy = (v->value() + seen.height() / 2.0) / qMax(1, m_canvas->height());
    const double scale = double(m_zoom) / 100.0;
    const QSize size(qMax(1, qRound(m_image.width() * scale)),
                     qMax(1, qRound(m_image.height() * scale)));
    setWidgetResizable(false);
    m_canvas->resize(size);
    m_canvas->invalidate();
    h->setValue(qRound(cx * size.width() - seen.width() / 2.0));
    v->setValue(qRound(cy * size.height() - seen.height() / 2.0));
}

void ZoomPictureView::mousePressEvent(QMouseEvent *event)
{
    QScrollArea::mousePressEvent(event);
    emit clicked();
}

#include "moc_ZoomPictureView.cpp"
