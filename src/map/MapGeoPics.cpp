/*
 * Selects the pictures whose extent meets the view, draws them onto the map image and returns one
 * row of placement data for each. loadGeoPics runs the query from statement, lets copyFor choose a
 * stored copy to suit the zoom, and hands the loaded copy to drawCopyPart. Drawing goes to a
 * duplicate of the canvas, which is blended back at the wanted opacity once the loop is through. A
 * picture that is not drawn still gets its row, with its PrintIt value unchanged.
 */
#include "MapGeoPics.h"

#include "MapRenderer.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_thumbs.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace MapGeoPics {

namespace {

// Halves to even, as the view transform rounds.
qint32 whole(double v)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(v));
}

// The part of a picture copy that meets the canvas, with a margin of 2
// canvas pixels, scaled by s and drawn at its place: a close zoom never
// scales the whole picture. The copy's pixel (0, 0) lies at canvas (x, y).
void drawCopyPart(QPainter &p, const FreeImageAdapter::Picture &copy, double s, int x, int y,
                  const QSize &canvas)
{
    // Canvas limits are turned back into copy pixels and clamped to the copy. With s = 0.5, x =
    // -100 and a canvas 800 wide, left is 98 / 0.5 = 196 and right is at most 902 / 0.5 = 1804;
    // the part is later drawn at -100 + 98 = -2, just outside the edge.
    const double left = std::max(0.0, std::floor((-2.0 - x) / s));
    const double top = std::max(0.0, std::floor((-2.0 - y) / s));
    const double right = std::min(double(copy.width()), std::ceil((canvas.width() + 2.0 - x) / s));
    const double bottom =
        std::min(double(copy.height()), std::ceil((canvas.height() + 2.0 - y) / s));
    // Holds when the copy lies wholly outside the canvas and its margin.
    if (right <= left || bottom <= top)
        return;
    const QRect part(int(left), int(top), int(right - left), int(bottom - top));
    FreeImageAdapter::Picture piece = FreeImageAdapter::copyRect(copy, part);
    FreeImageAdapter::Picture scaled = FreeImageAdapter::rescale(
        piece, whole(part.width() * s), whole(part.height() * s), FreeImageAdapter::Filter::Lanczos3);
    piece.reset();
    // The 32-bit format is what lets the loop below read each scan line as QRgb values.
    QImage image = FreeImageAdapter::toQImage(scaled).convertToFormat(QImage::Format_ARGB32);
    scaled.reset();
    // Magenta is the pictures' transparent colour.
    const QRgb magenta = qRgb(255, 0, 255);
    // The comparison ignores alpha, and only exact magenta becomes transparent; shades that the
    // scaling blended with neighbouring pixels stay visible.
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col)
            if ((line[col] & 0xffffff) == (magenta & 0xffffff))
                line[col] = 0;
    }
    p.drawImage(QPoint(x + whole(part.left() * s), y + whole(part.top() * s)), image);
}

} // namespace

// r is canvas pixels per pixel of the full picture. The scale for the copy comes from the
// reduction, not from the number in the suffix: r = 0.25 selects "_5" with reduction 2, so that
// copy is drawn at 0.5.
Copy copyFor(double r)
{
    if (r < 0.01)
        return {QStringLiteral("_100"), 100};
    if (r < 0.1)
        return {QStringLiteral("_10"), 10};
    if (r < 0.4)
        return {QStringLiteral("_5"), 2};
    return {QString(), 1};
}

QString statement(const View &v)
{
    using MapRenderer::sqlNumber;
    // COALESCE keeps one null path part from making the whole path null. The extent test is
    // inclusive, so a picture that only touches the view's edge is selected too.
    QString sql = QStringLiteral("SELECT tbGeoPic.*, AsgNr, COALESCE(Laufwerk, '') || "
                                 "COALESCE(Pfad, '') || COALESCE(Name, '') AS Path, PrintIt "
                                 "FROM tbGeoPic, tbQuelle WHERE ") +
                  sqlNumber(v.maxX) + QStringLiteral(" >= minx AND ") + sqlNumber(v.maxY) +
                  QStringLiteral(" >= miny AND maxx >= ") + sqlNumber(v.minX) +
                  QStringLiteral(" AND maxy >= ") + sqlNumber(v.minY) +
                  QStringLiteral(" AND tbQuelle.QuelleID = tbGeoPic.quelleid ");
    // An epsg of 0 leaves the reference system unfiltered.
    if (v.epsg != 0)
        sql += QStringLiteral("AND EPSG = ") + QString::number(v.epsg);
    // Rows are painted in this order, so the lowest lorder ends up on top.
    return sql + QStringLiteral(" ORDER BY lorder DESC");
}

Recordset loadGeoPics(const View &v, QImage *dc, quint8 opacity,
                      const std::function<void(const QString &)> &fileOpened,
                      QList<Refusal> *refused)
{
    Recordset list;
    if (!dc || dc->isNull())
        return list;
    Recordset rs = Navigation::executeSQL(statement(v));
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return list;
    // The order of these fields is fixed by the indexes 0 to 7 used with setValue below.
    list = Recordset::disconnected();
    list.appendField(QStringLiteral("ID"), QMetaType::LongLong);
    for (const char *f : {"XKoord", "YKoord", "Width", "Height"})
        list.appendField(QString::fromLatin1(f), QMetaType::Double);
    for (const char *f : {"QuelleID", "AsgID", "PrintIt"})
        list.appendField(QString::fromLatin1(f), QMetaType::LongLong);
    list.open();

    // Starting from the canvas's own content means that the final blend leaves areas without a
    // picture looking as before. An exception that leaves the loop also leaves dc untouched.
    QImage surface = dc->copy();
    {
        // The enclosing block ends this painter before surface is drawn onto dc.
        QPainter p(&surface);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            const double r = rs.field(QStringLiteral("factor")).toDouble() / v.pixelSize;
            const Copy copy = copyFor(r);
            const double s = r * copy.reduction;
            // Dividing by the reduction again gives the full picture's size on the canvas,
            // whichever copy is used: width 2000, r = 0.25 and reduction 2 give 2000 * 0.5 / 2 =
            // 500.
            const qint32 w = whole(rs.field(QStringLiteral("width")).toDouble() * s / copy.reduction);
            const qint32 h =
                whole(rs.field(QStringLiteral("height")).toDouble() * s / copy.reduction);
            // The top left corner in map coordinates; calcPosOfCoord replaces both values with the
            // canvas position.
            double x = rs.field(QStringLiteral("minx")).toDouble();
            double y = rs.field(QStringLiteral("maxy")).toDouble();
            mHelpPic::calcPosOfCoord(x, y, v.world);
            qint64 printIt = rs.field(QStringLiteral("PrintIt")).toLongLong();
            const QString path = rs.field(QStringLiteral("Path")).toString();
            // A path too short to carry an extension names no copy.
            if (printIt == 1 && v.pixelSize < 0.05 && path.size() >= 4) {
                const QString name =
                    copy.reduction == 1 ? path : mHelpPic::pyramidName(path, copy.suffix);
                if (QFileInfo::exists(name)) {
                    if (fileOpened)
                        fileOpened(name);
                    // One picture that cannot be had (a size claim above the
                    // limit, a cut-off file) hides none of the others.
                    try {
                        FreeImageAdapter::Picture picture = FreeImageAdapter::load(name);
                        if (!picture.isNull()) {
                            drawCopyPart(p, picture, s, whole(x), whole(y), surface.size());
                            // A 0 in the returned row marks a picture already drawn here.
                            printIt = 0;
                        }
                    } catch (const SedimoError &e) {
                        if (refused)
                            refused->append({name, e});
                    }
                }
            }
            list.addNew();
            list.setValue(0, rs.field(QStringLiteral("pic_id")));
            list.setValue(1, FieldValue(double(whole(x))));
            list.setValue(2, FieldValue(double(whole(y))));
            list.setValue(3, FieldValue(double(w)));
            list.setValue(4, FieldValue(double(h)));
            list.setValue(5, rs.field(QStringLiteral("quelleid")));
            list.setValue(6, rs.field(QStringLiteral("AsgNr")));
            list.setValue(7, FieldValue(printIt));
            list.update();
        }
    }
    QPainter out(dc);
    out.setOpacity(opacity / 255.0);
    out.drawImage(0, 0, surface);
    return list;
}

} // namespace MapGeoPics
