/*
 * Writes reduced copies of source pictures and registers georeferenced pictures in tbGeoPic.
 * Copies for the archive share one path: the target name is confined to the archive folder,
 * checked against the files that sources refer to, then scaled and saved through a temporary file.
 * Registering a picture inserts its row first and then builds the pyramid, which finds its
 * pictures by reading those rows and puts the copies beside each original. The functions at the
 * end are plain geometry and use no shared state.
 */
#include "pictures/mHelpPic_thumbs.h"

#include "core/OutputFile.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"
#include "pictures/ArchivePaths.h"
#include "pictures/FreeImageAdapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace mHelpPic {

namespace {

const QString kThumbModule = QStringLiteral("mHelpPic");

// A float as the statement text would have carried it: 15 significant
// digits.
double fifteenDigits(double value)
{
    // The trip through text drops the last binary digits: 0.1 + 0.2 is stored as 0.3 and not as
    // 0.30000000000000004.
    return QString::number(value, 'g', 15).toDouble();
}

qint32 epsgOfCurrentExcavation()
{
    const QString text = Navigation::getSQLResult(
        QStringLiteral("EPSG"), QStringLiteral("tbAusgrab"),
        QStringLiteral("AsgID = ") + QString::number(Navigation::aktAsgID()));
    bool ok = false;
    const qint32 epsg = text.trimmed().toInt(&ok);
    // An empty result fails the conversion too, so an excavation without an EPSG code ends here
    // and no picture is registered under a code of 0.
    if (!ok)
        throw SedimoError::typeMismatch(kThumbModule);
    return epsg;
}

// Writes the picture scaled to the side as an output file of the archive,
// so a failing save leaves the old one as it was.
void writeScaled(const FreeImageAdapter::Picture &picture, int side, const QString &target,
                 const QString &archive)
{
    // A picture that already has the target size skips the rescaling, but is still reduced to 8
    // bits.
    const QSize size = scaledSize(picture.width(), picture.height(), side);
    const FreeImageAdapter::Picture reduced =
        size == picture.size() ? FreeImageAdapter::reduceTo8Bits(picture)
                               : FreeImageAdapter::reduceTo8Bits(FreeImageAdapter::rescale(
                                     picture, size.width(), size.height()));
    NamedOutputFile file(target, OutputFile::Earlier::Replace, kThumbModule);
    FreeImageAdapter::save(reduced, file.temporaryPath());
    file.commit();
}

// The archive folder and the file named name in it, or empty texts when the
// name would reach outside it.
std::pair<QString, QString> archiveTarget(const QString &storedName, const QString &name)
{
    const QString archive = Module1::quellenarchivPath;
    // The stored name is tested and not only the name derived from it. Without an archive path the
    // target would otherwise be resolved against the working directory.
    if (!ArchivePaths::isBareName(storedName) || name.isEmpty() || archive.isEmpty())
        return {};
    const QString dir = QDir::cleanPath(QDir(archive).absolutePath()) + QLatin1Char('/');
    // dir ends in a slash, so the name can be appended directly. The finished path is then tested
    // once more as a whole.
    const QString target = dir + name;
    if (!ArchivePaths::liesDirectlyIn(target, dir))
        return {};
    return {dir, target};
}

QString sameFile(const QString &path)
{
    // The canonical path resolves symbolic links, so two spellings of one file compare equal. It
    // is empty for a file that does not exist, and then the cleaned absolute path has to serve.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

} // namespace

QString fileOfSourceRow(const QString &laufwerk, const QString &pfad, const QString &name)
{
    if (name.isEmpty())
        return QString();
    // The order decides which file a row stands for when several exist: the stored path alone,
    // then with its drive in front, then the archive folder.
    const QStringList candidates{pfad + name, laufwerk + pfad + name,
                                 Module1::quellenarchivPath + name};
    for (const QString &candidate : candidates)
        if (Module1::isFileOk(candidate))
            return candidate;
    return QString();
}

bool isFileOfSource(const QString &path, qint32 exceptId)
{
    const QString fileName = QFileInfo(path).fileName();
    // A path where nothing exists belongs to no source, so a new copy may be created there even if
    // a row carries the same name.
    if (fileName.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString wanted = sameFile(path);
    // Names compare without regard to case in the statement; files do not.
    Recordset rows = Navigation::executeSQL(
        QStringLiteral("SELECT QuelleID, Laufwerk, Pfad, Name FROM tbQuelle WHERE Name = ?"),
        QVariantList{fileName});
    for (; rows.isOpen() && !rows.isEOF(); rows.moveNext()) {
        // An exceptId of 0 leaves out no row.
        if (Module1::nzLong(rows.field(0)) == exceptId && exceptId != 0)
            continue;
        const QString name = Module1::nzValue(rows.field(3)).toString();
        if (name != fileName)
            continue;
        // An equal name is not enough: the row's file is located first, so a file of the same name
        // in another folder does not count.
        const QString file = fileOfSourceRow(Module1::nzValue(rows.field(1)).toString(),
                                             Module1::nzValue(rows.field(2)).toString(), name);
        if (!file.isEmpty() && sameFile(file) == wanted)
            return true;
    }
    return false;
}

// Compares the derived thumbnail names and not the stored names, since the question is whether
// another source still uses the same thumbnail file.
bool thumbSharedWithOtherSource(const QString &storedName, qint32 exceptId)
{
    const QString thumb = thumbName(storedName);
    if (thumb.isEmpty())
        return false;
    // The base name is matched in memory: it may hold LIKE's wildcards.
    Recordset rows = Navigation::executeSQL(
        QStringLiteral("SELECT Name FROM tbQuelle WHERE QuelleID <> ?"), QVariantList{exceptId});
    for (; rows.isOpen() && !rows.isEOF(); rows.moveNext())
        if (thumbName(Module1::nzValue(rows.field(0)).toString()) == thumb)
            return true;
    return false;
}

// Exceptions derived from std::exception end as false. The file is committed before the server
// copy is made, so a false result does not prove that no thumbnail was written.
bool CreateThumbFromFile(const QString &fullPath, const QString &storedName, qint32 quellID)
{
    ErrPtnr::CallStack(QStringLiteral("[mHelpPic] Function CreateThumbFromFile() b Boolean"));
    try {
        const auto [dir, target] = archiveTarget(storedName, thumbName(storedName));
        // The save replaces an existing file, so a target that is itself some source's picture
        // must be refused before anything is written.
        if (target.isEmpty() || isFileOfSource(target))
            return false;
        writeScaled(FreeImageAdapter::load(fullPath), kThumbnailSide, target, dir);
        if (mDBHelper::keepsServerCopies())
            mDBHelper::addBLOB(target, quellID, mDBHelper::BlobThumbnail);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString writeArchivePicture(const FreeImageAdapter::Picture &picture, const QString &storedName,
                            const QString &suffix, int side)
{
    // The last four characters are taken as the extension: "plan.jpg" with the suffix "_k.png"
    // gives "plan_k.png". Unlike in CreateThumbFromFile, a failing save reaches the caller as an
    // exception.
    if (storedName.size() < 4)
        return QString();
    const auto [dir, target] =
        archiveTarget(storedName, storedName.left(storedName.size() - 4) + suffix);
    if (target.isEmpty() || isFileOfSource(target))
        return QString();
    writeScaled(picture, side, target, dir);
    return target;
}

QString pyramidName(const QString &fullName, const QString &suffix)
{
    // The suffix goes in front of the last four characters: "plan.jpg" with "_10" becomes
    // "plan_10.jpg". A shorter name gets it at the very front.
    const int cut = qMax(0, fullName.size() - 4);
    return fullName.left(cut) + suffix + fullName.mid(cut);
}

void addGeoPic(const QString &fullPath, const WorldArray &world, qint32 quellID, qint32 width,
               qint32 height)
{
    if (world.size() < 6)
        throw SedimoError::outOfRange(kThumbModule);
    const qint32 epsg = epsgOfCurrentExcavation();
    const QString topText =
        Navigation::getSQLResult(QStringLiteral("max(lorder)"), QStringLiteral("tbGeoPic"),
                                 QStringLiteral("EPSG = ") + QString::number(epsg));
    // The order is counted separately for each EPSG code. No earlier picture gives an empty text
    // and so 0, and the new picture gets 1.
    const qint32 top = topText.isEmpty() ? 0 : qint32(topText.toDouble());
    const double a = world[0];
    const WorldExtent extent = pictureExtent(world, width, height);
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbGeoPic (fullname, minx, miny, maxx, maxy, width, height, "
                       "epsg, factor, lorder, quelleid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{fullPath, fifteenDigits(extent.minx), fifteenDigits(extent.miny),
                     fifteenDigits(extent.maxx), fifteenDigits(extent.maxy), width, height, epsg,
                     fifteenDigits(roundHalfEven(a, 10)), top + 1, quellID});
    // Must follow the insert, because the pyramid is built from the rows of tbGeoPic that carry
    // this source's number.
    GenGeoPicPyramid(quellID);
}

bool GenGeoPicPyramid(qint32 quellID)
{
    ErrPtnr::Scope scope(kThumbModule, QStringLiteral("Function GenGeoPicPyramid() b Boolean"));
    Recordset rs;
    if (!scope.step([&] {
            rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbGeoPic WHERE QuelleID = ?"),
                                        {quellID});
        }))
        return false;
    if (!rs.isOpen())
        return false;
    // A picture of 4000 x 3000 pixels gets copies of 2000 x 1500, 400 x 300 and 40 x 30.
    static const struct
    {
        const char *suffix;
        double scale;
    } copies[] = {{"_5", 0.5}, {"_10", 0.1}, {"_100", 0.01}};
    for (; !rs.isEOF() && !scope.left(); rs.moveNext()) {
        const QString n = rs.field(QStringLiteral("FullName")).toString();
        // The "_10" copy stands for the whole set: where it exists the row is skipped without
        // loading the picture, so a repeated run costs little.
        if (!Navigation::FileExists(n) ||
            Navigation::FileExists(pyramidName(n, QStringLiteral("_10"))))
            continue;
        FreeImageAdapter::Picture picture;
        if (!scope.step([&] { picture = FreeImageAdapter::load(n); }) || picture.isNull())
            continue;
        for (const auto &copy : copies) {
            // Each copy is computed from the full picture and not from the copy before it, so
            // rounding does not add up. A side of 40 pixels at 0.01 comes to 0.4, thus 0, and that
            // copy is left out.
            const int w = int(roundHalfEven(copy.scale * picture.width(), 0));
            const int h = int(roundHalfEven(copy.scale * picture.height(), 0));
            const QString target = pyramidName(n, QString::fromLatin1(copy.suffix));
            // A side of no pixel has no copy; another source's file is no copy.
            if (w < 1 || h < 1 || isFileOfSource(target))
                continue;
            // Each save is a step of its own, so the next copy is still tried after a failure
            // unless the scope has been left.
            scope.step([&] {
                FreeImageAdapter::save(FreeImageAdapter::rescale(picture, w, h), target);
            });
            if (scope.left())
                break;
        }
    }
    return false;
}

// The angle in degrees, counter-clockwise from the positive x axis with y growing downwards. From
// the origin, (0, -1) gives 90, (-1, 0) about 180, (0, 1) 270 and (1, 1) about 315.
float directionAngle(double x1, double y1, double x2, double y2)
{
    // Keeps the divisor from being zero and sends a level line into the branch that adds 90: to
    // the right the arctangent is nearly -90, which gives about 0.
    if (y2 == y1)
        y2 = y1 - 0.00001;
    return float(std::atan((x2 - x1) / (y2 - y1)) * 57.29578 + (y2 < y1 ? 90 : 270));
}

// Turns p about c. With c at the origin, (1, 0) turned by 90 becomes (0, 1), which is clockwise
// where y grows downwards and so opposite to the sense of directionAngle.
QPointF rotatePoint(const QPointF &c, const QPointF &p, double angle)
{
    const double t = degToRad(angle);
    return QPointF(c.x() + std::cos(t) * (p.x() - c.x()) - (p.y() - c.y()) * std::sin(t),
                   c.y() + std::sin(t) * (p.x() - c.x()) + (p.y() - c.y()) * std::cos(t));
}

double degToRad(double degrees)
{
    return degrees / 180 * 3.14159265358979;
}

} // namespace mHelpPic
