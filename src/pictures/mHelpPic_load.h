#pragma once

#include <QImage>
#include <QString>

class ImageView;
class QPainter;

// Picture files on screen through the image library, and the background
// picture of the map windows. An imaging control and a picture box are both
// ImageViews; a box's picture has the box's size.
namespace mHelpPic {

// The background picture of one map window: each window owns its own and
// passes it in, so no window paints or frees another's.
class MapPicture
{
public:
    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    // The depth of the library picture it was made from.
    int bitsPerPixel() const { return m_bitsPerPixel; }
    void set(const QImage &image, int bitsPerPixel);
    void free();

private:
    QImage m_image;
    int m_bitsPerPixel = 0;
};

// The box's inner size in pixels: the picture area inside its frame.
QSize innerSize(const ImageView *box);

// Loads the file into mapPicture and shows it in the control, reduced by the
// whole-number factor (at least 1); a 1-bit picture is kept as a 16-bit copy
// and shown in an 8-bit picture. With release the picture is not kept. A
// failure is shown in a message box ("Error n (text) in procedure
// loadWithFreeImage of Modul mHelpPic"); the control keeps what it showed.
void loadWithFreeImage(const QString &fileName, ImageView *control, bool release, int factor,
                       MapPicture &mapPicture);
// Shows the file in the control at full size and its own depth; failures as
// above (procedure loadPicWithFreeImage).
void loadPicWithFreeImage(const QString &fileName, ImageView *control);
// Shows the file best-fit and centred in the box; a missing file leaves the
// box empty. Failures go to the error dialog.
// decoded, when given, receives the file's picture as read (null when none
// was read), for fitWithFIPicB to draw it again without reading the file.
void loadWithFIPicBFit(const QString &fileName, ImageView *box, QImage *decoded = nullptr);
// Draws a picture that loadWithFIPicBFit read into the box again, best-fit
// and centred at the box's present size, as loadWithFIPicBFit draws it: a
// box that changes its size fits its picture once, without reading the file
// again, and shows it with the window's next paint.
void fitWithFIPicB(const QImage &decoded, ImageView *box);

// The background becomes a blank 8-bit picture of the box's size in the
// colour RGB(250, 250, 245) as the library's palette holds it, shown in the
// box.
void clearMapPicture(ImageView *box, MapPicture &mapPicture);
// The background becomes the file's picture (in 8-bit grey with grey),
// shown in the box at its own size. Failures reach the caller.
void loadMapPicture(const QString &fileName, ImageView *box, bool grey, MapPicture &mapPicture);
// The background becomes a copy of the composed view; a null view leaves
// none.
void captureMapPicture(const QImage &composed, MapPicture &mapPicture);
// Paints the background unscaled at 0, 0; nothing when there is none.
void paintMapPicture(QPainter *painter, const MapPicture &mapPicture);
// Paints the background into the control's picture when the control holds
// one, and repaints the control.
void paintMapPictureOnImage(ImageView *control, const MapPicture &mapPicture);
// Releases the background; harmless when there is none.
void freeMapPicture(MapPicture &mapPicture);

// A picture position a view can scroll to: finite and within 1e9 pixels of
// the origin on both axes (an absurd stored coordinate gives neither).
bool isReachablePixel(double x, double y);

// Scrolls the control so that the picture pixel x, y lies in its middle
// along each axis where more than half a view of picture remains beyond it;
// the zoom is kept (and the position taken at it) or set to 100 %. A
// position that is not reachable (see above) leaves the view as it is.
void ZoomToKoord(ImageView *control, double x, double y, bool keepZoom);

} // namespace mHelpPic
