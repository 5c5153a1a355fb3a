#pragma once

#include <QColor>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

// The one widget that shows a picture: the source window's display area, the
// hover pop-up, the picture viewer, the photo log, the find-spot map and the
// museum windows all use it, each instance named as the window names its
// control ("LEAD1", "lead1Tool", "leadCtl1").
//
// The widget holds its picture as its own pixels: brightness, contrast,
// rotation, pixel writes and painting change those pixels, and only loading
// the file again brings the stored picture back.
//
// Positions on the widget (mouse events, the destination rectangle) are
// widget pixels; 15 twips make one of them. Positions in the picture (the
// source rectangle, pixel access) are picture pixels.
//
// With automatic repainting off the widget keeps showing the last snapshot it
// took of picture and geometry, whatever changes meanwhile, until
// repaintNow(): a caller can change many pixels and show them at once.
class ImageView : public QFrame
{
    Q_OBJECT

public:
    enum class Pointer { Default, Cross, Hourglass, Custom };
    // Mouse buttons and shift states as the events report them; added up.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum Shift { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

    // A header that announces more pixels than this is refused before decoding.
    static constexpr qint64 maxPixels = 250'000'000;
    // The resolution reported for a picture whose file names none.
    static constexpr int defaultResolution = 96;

    explicit ImageView(QWidget *parent = nullptr);
    ~ImageView() override;

    // --- Picture ---------------------------------------------------------
    // Drops the picture held and makes a new one of the given size, filled
    // white, for a loader to paint into (beginPaint). bitsPerPixel is the
    // colour depth the picture reports (1, 4, 8, 16, 24 or 32); the pixels are
    // kept as 32-bit RGB whatever it is. False (and no picture) for a size
    // below 1 or above maxPixels.
    bool createPicture(int width, int height, int bitsPerPixel = 24);
    // Takes a picture over (converted to 32-bit RGB) with the resolution it
    // carries (dotsPerMeterX; Qt's default counts as none); a null image
    // clears. bitsPerPixel 0 takes the image's own depth, 32-bit RGB without
    // alpha counting as 24.
    void setPicture(const QImage &picture, int bitsPerPixel = 0);
    // Loads a file through Qt's image reader, the format told from the
    // contents. On failure (a JPEG cut short among them) the previous picture
    // stays and lastError() says why.
    bool load(const QString &fileName);
    QString lastError() const { return m_lastError; }
    // Drops the picture ("handle 0").
    void clear();
    bool hasPicture() const;
    // The picture as it is now: every adjustment and pixel write included.
    const QImage &picture() const { return m_picture; }
    int pictureWidth() const;
    int pictureHeight() const;
    QSize pictureSize() const;
    int bitsPerPixel() const { return m_bitsPerPixel; }
    // Horizontal resolution in dots per inch: the file's or image's when it
    // names one, else defaultResolution; a loader may set it.
    int resolution() const { return m_resolution; }
    void setResolution(int dotsPerInch);
    // Rescales the picture to a new size (smooth).
    void resample(int width, int height);

    // --- Painting on the picture, in place of a device context -------------
    // A painter on the picture; valid until endPaint(). Nested calls hand out
    // the same painter. Null when there is no picture.
    QPainter *beginPaint();
    // Ends the painter; the change shows now when automatic repainting is on.
    void endPaint();
    // Lets draw change the picture itself, as setPicture of a drawn copy
    // would, without copying the pixels first: the view holds no picture
    // while draw runs and takes it back drawn, also when draw throws.
    // Nothing when there is no picture.
    void drawOnPicture(const std::function<void(QImage *)> &draw);
    // As painting image at 0, 0 over the whole picture (beginPaint): an
    // opaque 32-bit RGB image of the picture's size and resolution becomes
    // the picture without a copy, the two sharing the pixels until either is
    // drawn on; any other image is painted. Nothing when there is no picture.
    void coverPicture(const QImage &image);

    // --- Pixels (colours as 0x00BBGGRR: red in the low byte) ---------------
    // The pixel under a picture position (the fractions dropped towards the
    // pixel that holds the point); 0 outside the picture.
    quint32 pixel(double x, double y) const;
    // Sets that pixel; outside the picture nothing happens.
    void setPixel(double x, double y, quint32 colorBgr);
    static quint32 toBgr(QRgb rgb);
    static QRgb fromBgr(quint32 colorBgr);

    // --- Display -----------------------------------------------------------
    // Flat appearance, or a sunken 3-D frame.
    void setFlat(bool flat);
    bool isFlat() const { return m_flat; }
    // A single-line border around the picture area, or none.
    void setBorder(bool singleLine);
    bool hasBorder() const { return m_border; }
    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    // Sizing itself to the picture (at 100 %) whenever it gets one.
    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }
    // Fit: the whole picture scaled into the widget, aspect kept, centred.
    // Off: the picture shown at the zoom percentage from the scroll position.
    void setFit(bool fit);
    bool isFit() const { return m_fit; }
    // The percentage the picture is shown at; when fitted, the fitted scale.
    float zoom() const;
    // Sets the percentage (values at or below 0 are refused and ignored).
    // It is used when fit is off; setting it does not switch fit off.
    void setZoom(float percent);
    // The percentage as typed in the German number form ("75", "37,5");
    // false and nothing changed when it is no positive number.
    bool setZoomText(const QString &typed);
    // The picture pixel (at the zoom) shown at the widget's top-left corner,
    // kept within the picture; (0, 0) when fitted or when the picture fits.
    QPoint scrollPosition() const;
    void setScrollPosition(const QPoint &position);

    // --- Geometry ----------------------------------------------------------
    // Where the shown part of the picture lies on the widget (widget pixels;
    // it may reach beyond the widget).
    QRectF destinationRect() const;
    // Places the destination's top-left corner again (a scroll position in
    // zoom mode; kept within the picture as setScrollPosition keeps it).
    void setDestinationTopLeft(const QPointF &topLeft);
    // Which part of the picture is shown (picture pixels): the whole picture
    // unless setSourceRect chose a part.
    QRect sourceRect() const;
    // A part of the picture to show (cut to the picture); an empty rectangle
    // shows the whole picture again. A new picture resets it.
    void setSourceRect(const QRect &part);
    // A widget position as a picture position: fx = (x - destination left) /
    // destination width, fy likewise (single precision); px = source left +
    // source width * fx, py likewise. roundedDestination first rounds the
    // destination width and height to whole numbers, 0 counting as 1. With no
    // picture the position comes back as (0, 0).
    QPointF toPicture(const QPointF &widgetPosition, bool roundedDestination = false) const;

    // --- Repainting --------------------------------------------------------
    // Takes a new snapshot of picture and geometry and paints it at once.
    void repaintNow();
    void setAutoRepaint(bool on);
    bool autoRepaint() const { return m_autoRepaint; }

    // --- Adjustments ---------------------------------------------------------
    // Adds amount to every colour channel (positive is brighter), clamped to
    // 0..255.
    void changeBrightness(int amount);
    // Stretches every channel around the middle grey 128 by (100 + amount) %;
    // amounts at or below -100 give a flat grey.
    void changeContrast(int amount);
    // Turns the picture by angle hundredths of a degree, clockwise on the
    // screen for positive angles. Multiples of 90 degrees move pixels exactly;
    // other angles grow the picture around its centre so that nothing is cut
    // off and fill the uncovered corners with fill. options is accepted for
    // the callers that pass one and changes nothing.
    void rotate(int angle, int options = 0, const QColor &fill = QColor(255, 0, 255));

    // --- Pointers ------------------------------------------------------------
    // While the pointer is Pointer::Custom (the hand), dragging with the left
    // button moves a picture shown at its zoom percentage.
    void setMousePointer(Pointer pointer);
    Pointer mousePointer() const { return m_pointer; }
    // The look of Pointer::Custom (a hand by default).
    void setCustomPointer(const QCursor &cursor);

    // The key code the key events report for a Qt key: letters and digits as
    // their upper-case character, Enter 13, Escape 27, space 32, the
    // Windows-style codes for the editing, arrow and function keys; 0 for a
    // key without one.
    static int keyCodeOf(int qtKey);
    // The shift state (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
    static int shiftOf(Qt::KeyboardModifiers modifiers);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt added;
    // x, y: widget pixels.
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // button: the buttons held, added up.
    void mouseMove(int button, int shift, double x, double y);
    // The second press of a double-click raises this instead of mouseDown.
    void doubleClicked();
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    // A file dropped onto the widget, after the widget has loaded it; not
    // raised when it could not be read (the picture shown stays).
    void fileDropped(const QString &fullName);
    void focusLost();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Snapshot;
    struct Render;

    void pictureChanged(bool newPicture);
    void endPaintIfActive();
    Snapshot liveState() const;
    void geometryChanged();
    void refreshIfAuto();
    QSizeF shownSize() const;
    double fitScale() const;
    QPoint clampScroll(const QPoint &position) const;
    void applyFrame();
    void applyAutoSize();

    QImage m_picture;
    int m_bitsPerPixel = 0;
    int m_resolution = defaultResolution;
    QString m_lastError;
    QRect m_sourcePart; // empty: the whole picture
    std::unique_ptr<QPainter> m_painter;

    bool m_flat = true;
    bool m_border = true;
    QColor m_backColor = Qt::black;
    bool m_autoSize = false;
    bool m_fit = false;
    float m_zoom = 100.0f;
    QPoint m_scroll;
    QPointF m_panFrom; // where the drag that moves the picture last was
    bool m_autoRepaint = true;

    Pointer m_pointer = Pointer::Default;
    QCursor m_customPointer;

    quint64 m_generation = 0; // counts the picture's changes
    std::unique_ptr<Snapshot> m_shown; // set while automatic repainting is off
    std::unique_ptr<Render> m_render;
};
