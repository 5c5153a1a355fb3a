// Georeferencing in the viewer: two measuring clicks with known map
// coordinates turn the picture north-up; saving it writes the world file
// and may register the picture for the excavation's map.

#include "frmBild.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mHelper_koord.h"
#include "core/mStringFunctions.h"
#include "core_ui/ImageView.h"
#include "pictures/PicturesWindows.h"
#include "pictures/mHelpPic_thumbs.h"
#include "pictures/mHelpPic_world.h"

#include <QCheckBox>
#include <cmath>

namespace {

// Two reference points, each clicked in the picture and then entered as map coordinates, become a
// turn, a scale and a fixed point for a world file. The measuring clicks put pixels into geoPoints
// 0 and 2, and askReference supplies the map coordinates for 1 and 3. turnNorthUp needs all four
// and derives 4 to 6 from them. writeGeoRef, called on saving, relies on 0 to 3 and on 6, so it
// makes sense only after that turn.
constexpr qint32 kGeoPicCategory = 965;

double distance(const POINTAPI_D &a, const POINTAPI_D &b)
{
    return std::sqrt(std::pow(b.x - a.x, 2) + std::pow(b.y - a.y, 2));
}

} // namespace

bool frmBild::askReference(POINTAPI_D &point)
{
    // The loop ends only with a coordinate or a cancel; point is written only in the first case.
    for (;;) {
        bool cancelled = false;
        double rechts = 0;
        double hoch = 0;
        if (mHelper::inputKoordinate(rechts, hoch, &cancelled)) {
            point = POINTAPI_D{rechts, hoch};
            return true;
        }
        if (cancelled) {
            // Cancel ends this georeferencing; a wrong answer asks again.
            chkGeoRef->setChecked(false);
            // setChecked does not emit clicked, so the handler that updates geoRefActive is called
            // by hand.
            chkGeoRef_Click();
            return false;
        }
    }
}

void frmBild::turnNorthUp()
{
    const float pixelAngle =
        mHelpPic::directionAngle(geoPoints[0].x, geoPoints[0].y, geoPoints[2].x, geoPoints[2].y);
    const float mapAngle =
        mHelpPic::directionAngle(geoPoints[1].x, geoPoints[1].y, geoPoints[3].x, geoPoints[3].y);
    double a = 360.0 - double(mapAngle);
    // Read before Rotate: points 0 and 4 refer to the picture as it was before the turn.
    const QRect before = lead1Tool->sourceRect();
    geoPoints[4] = POINTAPI_D{before.width() / 2.0, before.height() / 2.0};
    // With a map angle of 30 and a pixel angle of 10, a is 320 and 360 - a is 40: Rotate gets
    // 4000, in hundredths of a degree, and rotatePoint gets 40.
    a = a - double(pixelAngle);
    Rotate(qint32(std::nearbyint((360.0 - a) * 100.0)), true, false);
    const QPointF turned =
        mHelpPic::rotatePoint(QPointF(geoPoints[4].x, geoPoints[4].y),
                              QPointF(geoPoints[0].x, geoPoints[0].y), 360.0 - a);
    geoPoints[5] = POINTAPI_D{turned.x(), turned.y()};
    const QRect after = lead1Tool->sourceRect();
    // This moves the turned first click into the new picture, whose centre lies elsewhere. If the
    // centre goes from 50 to 70, a point turned to 80 ends at 70 - 50 + 80 = 100.
    geoPoints[6] = POINTAPI_D{after.width() / 2.0 - geoPoints[4].x + geoPoints[5].x,
                              after.height() / 2.0 - geoPoints[4].y + geoPoints[5].y};
}

QString frmBild::worldFileName(const QString &pictureName)
{
    return mHelpPic::writtenWorldFileName(pictureName);
}

QString frmBild::worldFileText(const mHelpPic::WorldArray &values)
{
    QString text;
    // One value a line with a decimal point: 0.05 is written as 0.050000000000.
    for (double v : values)
        text +=
            (v == 0.0 ? QStringLiteral("0") : QString::number(v, 'f', 12)) + QStringLiteral("\r\n");
    return text;
}

void frmBild::writeGeoRef(const QString &fullName)
{
    const double pixels = distance(geoPoints[0], geoPoints[2]);
    // Both reference clicks on one pixel: no scale follows from them.
    if (pixels == 0.0)
        throw SedimoError(11, QStringLiteral("Division durch Null"), QStringLiteral("frmBild"));
    // Map units per pixel: 50 units over 200 pixels give 0.25. The clicks date from before the
    // turn, which does not change their distance.
    const double A = distance(geoPoints[1], geoPoints[3]) / pixels;
    const mHelpPic::WorldArray world = mHelpPic::worldThroughPoint(
        A, geoPoints[6].x, geoPoints[6].y, geoPoints[1].x, geoPoints[1].y);
    mStringFunctions::writeTextFile(worldFileText(world), worldFileName(fullName));
    // The world file is already written here; any answer but Yes only skips the registration.
    if (DialogService::msgBox(
            QStringLiteral("Möchten Sie das georeferenzierte Bild der Maßnahme zuordnen?"),
            MsgStyle::Question | MsgStyle::YesNo, mHelper::appTitle()) != MsgResult::Yes)
        return;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT EPSG FROM tbAusgrab WHERE AsgID = ?"), {Navigation::aktAsgID()});
    const FieldValue epsg = rs.isEOF() ? FieldValue() : rs.field(0);
    if (!epsg.isNumeric())
        throw SedimoError::typeMismatch(QStringLiteral("frmBild"));
    const qint32 width = lead1Tool->pictureWidth();
    const qint32 height = lead1Tool->pictureHeight();
    const qint32 id = Pictures::addGeoPicSource(
        fullName, kGeoPicCategory, qint32(std::nearbyint(epsg.toDouble())),
        QString::number(width) + QStringLiteral(" x ") + QString::number(height) +
            QStringLiteral(" Pixel"));
    mHelpPic::addGeoPic(fullName, world, id, width, height);
}
