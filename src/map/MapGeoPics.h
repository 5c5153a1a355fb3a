#pragma once

#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "pictures/mHelpPic_world.h"

#include <QList>
#include <QString>
#include <functional>

class QImage;

// The layer of georeferenced pictures under the geometries: every
// registered picture that overlaps the view, from the stored copy whose
// resolution suits the zoom, laid over the background in one blend.
namespace MapGeoPics {

struct View
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double pixelSize = 0;
    qint32 epsg = 0; // 0: every coordinate system
    mHelpPic::WorldArray world;
};

// The copy for a ratio of screen pixels per picture pixel: its suffix ("" for
// the picture itself) and its reduction.
struct Copy
{
    QString suffix;
    int reduction = 1;
};
Copy copyFor(double ratio);

// The statement of the pictures overlapping the view, back to front.
QString statement(const View &view);

// A picture file that could not be loaded or drawn, with the reason.
struct Refusal
{
    QString path;
    SedimoError error;
};

// Draws the pictures onto dc with the opacity and returns the list of the
// pictures overlapping the view (ID, XKoord, YKoord, Width, Height,
// QuelleID, AsgID, PrintIt: 0 when drawn); a closed list when none does.
// fileOpened, when given, hears of every picture file opened. A picture
// that cannot be loaded or drawn is left out (listed with its PrintIt) and
// added to refused; the others are drawn.
Recordset loadGeoPics(const View &view, QImage *dc, quint8 opacity,
                      const std::function<void(const QString &)> &fileOpened = {},
                      QList<Refusal> *refused = nullptr);

} // namespace MapGeoPics
