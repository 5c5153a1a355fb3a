#include "sources/mDBHelper_previews.h"

#include "core/ErrPtnr.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"
#include "pictures/ArchivePaths.h"
#include "pictures/FreeImageAdapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <memory>

namespace mDBHelper {

namespace {

const QString kObject = QStringLiteral("mDBHelper");
constexpr int kPreviewSide = 1024;

SedimoError badFileName(const QString &name)
{
    return SedimoError(52, QStringLiteral("Dateiname oder -nummer falsch: ") + name, kObject);
}

// Throws unless path names an entry directly in dir, also after following a
// symbolic link.
void checkInside(const QString &path, const QString &dir)
{
    if (!ArchivePaths::liesDirectlyIn(path, dir))
        throw badFileName(path);
}

// The name without its last four characters (the dot and a three-letter
// extension); a shorter name has none.
QString baseName(const QString &name)
{
    if (name.size() < 4)
        throw SedimoError::invalidArgument(kObject);
    return name.left(name.size() - 4);
}

bool hasCopy(qint32 quellID, qint16 kind)
{
    return !Navigation::getSQLResult(QStringLiteral("QuellID"), QStringLiteral("tbQuellData"),
                                     QStringLiteral("Kind = ") + QString::number(kind)
                                         + QStringLiteral(" AND QuellID = ")
                                         + QString::number(quellID))
                .isEmpty();
}

// The picture, or none when the library cannot read it.
FreeImageAdapter::Picture loadPreviewPicture(const QString &path)
{
    try {
        return FreeImageAdapter::load(path);
    } catch (const SedimoError &) {
        return {};
    }
}

} // namespace

QSize previewSize(int width, int height)
{
    if (width <= kPreviewSide && height <= kPreviewSide)
        return QSize(width, height);
    return sizeForSide(width, height, kPreviewSide);
}

QSize sizeForSide(int width, int height, int side)
{
    // other * side / longest, rounded half to even, in whole numbers.
    const auto scaled = [side](qint64 other, qint64 longest) {
        if (longest <= 0)
            return 1;
        const qint64 num = other * side;
        qint64 q = num / longest;
        const qint64 twiceRest = 2 * (num % longest);
        if (twiceRest > longest || (twiceRest == longest && (q & 1)))
            ++q;
        return int(qMax<qint64>(q, 1));
    };
    if (width > height)
        return QSize(side, scaled(height, width));
    return QSize(scaled(width, height), side);
}

// The file name comes from an imported row and files joined from it are
// deleted: it must name a file directly in the folder.
void checkBareFileName(const QString &name)
{
    if (!ArchivePaths::isBareName(name))
        throw badFileName(name);
}

// The preview as the thumbnail and preview makers write it: bicubic
// rescale, a 256-colour palette by Wu's quantiser, JPEG with default flags.
void writePreview(const FreeImageAdapter::Picture &picture, const QSize &size,
                  const QString &path)
{
    FreeImageAdapter::Picture scaled;
    const FreeImageAdapter::Picture *current = &picture;
    if (picture.size() != size) {
        scaled = FreeImageAdapter::rescale(picture, size.width(), size.height());
        current = &scaled;
    }
    FreeImageAdapter::save(FreeImageAdapter::reduceTo8Bits(*current), path);
}

void SavePicsToOracle(const QString &folder, const QString &fileName, qint32 quellID,
                      bool archive)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Public Sub SavePicsToOracle(strFolder, "
                                                 "strFileName, lngQuellID, blnArchive)"));
    // Only a server that keeps copies has a table to fill.
    if (!keepsServerCopies())
        return;
    QString dir;
    if (!scope.step([&] {
            checkBareFileName(fileName);
            if (folder.isEmpty())
                throw badFileName(folder);
            dir = mStringFunctions::addBackslash(QDir(folder).absolutePath());
        }))
        return;
    const QString archiveDir = Module1::quellenarchivPath;

    bool hasPreview = true;
    scope.step([&] { hasPreview = hasCopy(quellID, BlobPreview); });
    if (scope.left() || hasPreview)
        return;
    const QString readyMade = QString::number(quellID) + QStringLiteral("PREV_1024.jpg");

    // Stores path (which must lie in inDir) as the copy of kind; with remove
    // the file is deleted once its copy is in the table. False when the
    // procedure is to be left.
    const auto store = [&](const QString &path, const QString &inDir, qint16 kind, bool remove) {
        if (!scope.step([&] { checkInside(path, inDir); }))
            return false;
        addBLOB(path, quellID, kind);
        if (!remove)
            return true;
        bool stored = false;
        scope.step([&] { stored = hasCopy(quellID, kind); });
        if (stored) {
            scope.step([&] {
                if (!modShellKill::shellDeleteFiles(path))
                    throw SedimoError::fileAccess(path, kObject);
            });
        }
        return !scope.left();
    };
    // The thumbnail of the picture, where the folder (or the archive) has it.
    const auto storeThumbnail = [&](const QString &inDir, bool remove) {
        QString thumb;
        if (!scope.step([&] {
                baseName(fileName); // a name without its extension has no thumbnail
                thumb = inDir + mHelpPic::thumbName(fileName);
            }))
            return;
        if (Navigation::FileExists(thumb))
            store(thumb, inDir, BlobThumbnail, remove);
    };

    QString picturePath;
    if (archive) {
        QString located;
        scope.step([&] { located = Navigation::getQuellFullName(quellID, false, true); });
        if (scope.left() || located.contains(QLatin1String("(n.v.)")))
            return;
        if (Navigation::FileExists(archiveDir + readyMade)) {
            if (store(archiveDir + readyMade, archiveDir, BlobPreview, false))
                storeThumbnail(archiveDir, false);
            return;
        }
        if (Module1::checkExtension(fileName) != Module1::FileKind::Picture
            || !Navigation::FileExists(located))
            return;
        picturePath = located;
    } else {
        if (Navigation::FileExists(dir + readyMade)) {
            if (store(dir + readyMade, dir, BlobPreview, true))
                storeThumbnail(dir, true);
            return;
        }
        if (Module1::checkExtension(fileName) != Module1::FileKind::Picture
            || !Navigation::FileExists(dir + fileName))
            return;
        picturePath = dir + fileName;
    }

    FreeImageAdapter::Picture picture;
    scope.step([&] { picture = loadPreviewPicture(picturePath); });
    if (scope.left() || picture.isNull())
        return;

    const bool isJpeg = FreeImageAdapter::isJpegFile(dir + fileName);
    const int width = picture.width();
    const int height = picture.height();
    const QSize size = previewSize(width, height);
    const bool ownPreview = isJpeg && size == QSize(width, height);

    QString previewName = fileName;
    if (!ownPreview) {
        if (!scope.step([&] {
                previewName = baseName(fileName) + QStringLiteral("PREV_1024.jpg");
                checkInside(dir + previewName, dir);
                writePreview(picture, size, dir + previewName);
            }))
            return;
    }
    picture.reset();

    if (!store(dir + previewName, dir, BlobPreview, true))
        return;
    storeThumbnail(archive ? archiveDir : dir, !archive);
}

} // namespace mDBHelper
