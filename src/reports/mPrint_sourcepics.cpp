/*
 * Looks up the picture files linked to a find and paints them, either as one small box beside the
 * report's data or as a full page for each file. Both ways load the file first and draw nothing
 * when there is no picture. The query text is shared and differs just in its order and in how file
 * endings are compared. The text measures at the top go through one piecewise routine.
 */
#include "mPrint_sourcepics.h"

#include "PrintSurface.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/db/Module1_findlookups.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "mPrint_primitives.h"
#include "pictures/FreeImageAdapter.h"

#include <QDate>

#include <cmath>

namespace mPrint {
namespace {

constexpr int kTextPiece = 300;

// Works from the end: the last piece is rounded, added to the exact width of the piece before it,
// and the sum is rounded again. Pieces of 10.4, 10.4 and 3.4 give 3, then 13, then 23, while the
// plain sum 24.2 would give 24.
int pieceWidth(const PrintSurface &s, const QString &text)
{
    if (text.size() <= kTextPiece)
        return wholeMm(s.textWidth(text));
    return wholeMm(s.textWidth(text.left(kTextPiece)) +
                   pieceWidth(s, text.mid(kTextPiece)));
}

} // namespace

// path is filled even when the picture comes back null, so callers must test the picture and not
// the path.
QImage loadSourcePicture(qint32 quelleId, QString &path)
{
    path = Navigation::getQuellFullName(quelleId, false, true);
    if (path.trimmed().isEmpty() || path.contains(QLatin1String("(n.v.)")))
        return {};
    return FreeImageAdapter::toQImage(FreeImageAdapter::load(path));
}

int getPrinterTextWidth(const PrintSurface &printer, const QString &text)
{
    return pieceWidth(printer, text);
}

int getPictureTextWidth(const QString &text, const PrintSurface &picture)
{
    return pieceWidth(picture, text);
}

// The statement holds one placeholder, for the find's id. With dbKind 1 both sides of the
// comparison are put in upper case, so ".JPG" matches as well; otherwise that is left to the
// database's LIKE.
QString sourcePictureStatement(bool newestFirst, int dbKind)
{
    const QString names =
        dbKind == 1
            ? QStringLiteral("(UPPER(tbQuelle.Name) LIKE UPPER('%.jpg') OR UPPER(tbQuelle.Name) "
                             "LIKE UPPER('%.tif') OR UPPER(tbQuelle.Name) LIKE UPPER('%.bmp') OR "
                             "UPPER(tbQuelle.Name) LIKE UPPER('%.png'))")
            : QStringLiteral("(tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                             "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png')");
    return QStringLiteral("SELECT tbQuelle.* FROM tbQuelle, tbQuellenbezug WHERE QuellenID = "
                          "QuelleID AND BezugID = ? AND PrintIt = 1 AND QuellenBezugKategorie = "
                          "395 AND ") +
           names +
           (newestFirst ? QStringLiteral(" ORDER BY tbQuelle.lastChange DESC")
                        : QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, BezName"));
}

void printSourcePicturePages(PrintSurface &s, qint32 fndId)
{
    Recordset rs = Navigation::executeSQL(sourcePictureStatement(false, Module1::dbKind()),
                                          {QVariant(fndId)});
    // Ids and captions are gathered before anything is drawn, so an error while reading them
    // leaves no picture page begun.
    QList<QPair<qint32, QString>> pages;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        // Depends on the find alone and is the same for all rows; value(0) gives 0 when the list
        // is empty instead of failing.
        const QList<qint32> group = Module1::getEinzelFndGrpNr(fndId);
        const QString caption =
            Navigation::getAsgName(Module1::nzLong(rs.field(QStringLiteral("AsgNr")))) +
            QStringLiteral(" - ") + Module1::getFndGrpName(group.value(0)) + QStringLiteral("/") +
            Module1::getEinzelFndName(fndId) + QStringLiteral(" - ") +
            Module1::nzValue(rs.field(QStringLiteral("BezName"))).toString();
        pages.append({Module1::nzLong(rs.field(QStringLiteral("QuelleID"))), caption});
    }
    for (const auto &page : pages)
        printSourcePicturePage(s, page.first, page.second);
}

void printSourcePicturePage(PrintSurface &s, qint32 quelleId, const QString &caption)
{
    QString path;
    const QImage picture = loadSourcePicture(quelleId, path);
    // Must stay ahead of newPage, or a missing file would leave an empty page; it also keeps zero
    // out of the divisions below.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    s.newPage();
    s.setScaleMode(PrintSurface::Millimetres);
    PrintMultilineText(s, Module1::ncFirmenname(), 20, 8, -20, -8);
    const double ruleY = s.currentY() + 1;
    s.line(20, ruleY, wholeMm(s.scaleWidth() - 8) - 2, ruleY);
    const int y1 = wholeMm(s.currentY() + 6);
    s.setFontSize(11);
    PrintMultilineText(s, caption, 20, y1, -20, -8, false, AlignLeft, true);
    s.setFontSize(9);
    PrintMultilineText(s, GermanFormat::date(QDate::currentDate()), 20, y1, -20, -8, false,
                       AlignRight, false);
    const int y2 = wholeMm(s.currentY() + 8);
    // Begins 20 mm above the lower edge and may fill the rest; with no page break allowed, a path
    // that is too long ends in "...".
    PrintMultilineText(s, caption + QStringLiteral(" - Pfad: ") + path, 20,
                       wholeMm(s.scaleHeight() - 20), -20, 0);
    // 4000 by 3000 pixels become 170 mm by 127.5, rounded to 128; 3000 by 4000 become 150 by 200.
    // A square counts as upright and gets 200 by 200.
    const bool landscape = picture.width() > picture.height();
    const int w = landscape ? 170 : wholeMm(200.0 * picture.width() / picture.height());
    const int h = landscape ? wholeMm(170.0 * picture.height() / picture.width()) : 200;
    s.paintPicture(printResolution(picture, w, h), wholeMm((s.scaleWidth() - w) / 2), y2 + 10, w,
                   h);
}

void printNewestSourcePicture(PrintSurface &s, qint32 fndId, int top, int unused)
{
    Q_UNUSED(unused)
    Recordset rs = Navigation::executeSQL(sourcePictureStatement(true, Module1::dbKind()),
                                          {QVariant(fndId)});
    // The rows come newest first, so the first one is enough; without a row nothing is drawn.
    if (rs.isOpen() && !rs.isEOF())
        printSourcePictureBox(s, Module1::nzLong(rs.field(QStringLiteral("QuelleID"))), top);
}

void printSourcePictureBox(PrintSurface &s, qint32 quelleId, int top)
{
    QString path;
    const QImage picture = loadSourcePicture(quelleId, path);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    // The caller's unit is kept and put back at the end, because the sizes here are in
    // millimetres.
    const int scaleMode = s.scaleMode();
    s.setScaleMode(PrintSurface::Millimetres);
    // 3000 by 2000 pixels give 50 by 33 mm; on a surface 210 mm wide the left edge is then 210 -
    // 20 - 50 = 140.
    const bool landscape = picture.width() > picture.height();
    const int w = landscape ? 50 : wholeMm(50.0 * picture.width() / picture.height());
    const int h = landscape ? wholeMm(50.0 * picture.height() / picture.width()) : 50;
    const int left = wholeMm(s.scaleWidth() - 20 - w);
    s.paintPicture(printResolution(picture, w, h), left, top, w, h);
    const int size = int(std::lround(s.font().size));
    s.setFontSize(6);
    PrintMultilineText(s, path, left, top + h + 1, -20, 0);
    // Has to happen before the old unit returns, since top is in millimetres.
    s.setCurrentY(top);
    s.setFontSize(size);
    s.setScaleMode(scaleMode);
}

} // namespace mPrint
