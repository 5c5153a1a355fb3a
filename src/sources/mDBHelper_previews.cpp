#include "sources/mDBHelper_previews.h"

#include "core/ErrPtnr.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"

#include <FreeImage.h>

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

struct BitmapDeleter
{
    void operator()(FIBITMAP *dib) const
    {
        if (dib)
            FreeImage_Unload(dib);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

SedimoError badFileName(const QString &name)
{
    return SedimoError(52, QStringLiteral("Dateiname oder -nummer falsch: ") + name, kObject);
}

// The file name comes from an imported row and files joined from it are
// deleted: it must name a file directly in the folder.
void checkBareName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name.contains(QChar(0))
        || QDir::isAbsolutePath(name))
        throw badFileName(name);
}

// Throws unless path names an entry directly in dir, also after following a
// symbolic link.
void checkInside(const QString &path, const QString &dir)
{
    if (dir.isEmpty())
        throw badFileName(path);
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo fi(path);
    if (QFileInfo(QDir::cleanPath(fi.absoluteFilePath())).path() != root)
        throw badFileName(path);
    if (fi.exists() || fi.isSymLink()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        const QString target = fi.canonicalFilePath();
        if (target.isEmpty() || canonicalRoot.isEmpty()
            || QFileInfo(target).path() != canonicalRoot)
            throw badFileName(path);
    }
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

// The preview as the thumbnail and preview makers write it: bicubic
// rescale, a 256-colour palette by Wu's quantiser, JPEG with default flags.
void writePreview(FIBITMAP *picture, const QSize &size, const QString &path)
{
    Bitmap scaled;
    FIBITMAP *current = picture;
    if (int(FreeImage_GetWidth(picture)) != size.width()
        || int(FreeImage_GetHeight(picture)) != size.height()) {
        scaled.reset(FreeImage_Rescale(picture, size.width(), size.height(), FILTER_BICUBIC));
        if (!scaled)
            throw SedimoError::fileAccess(path, kObject);
        current = scaled.get();
    }
    Bitmap reduced;
    if (FreeImage_GetBPP(current) != 8) {
        Bitmap rgb;
        FIBITMAP *source = current;
        if (FreeImage_GetBPP(current) != 24) {
            rgb.reset(FreeImage_ConvertTo24Bits(current));
            if (!rgb)
                throw SedimoError::fileAccess(path, kObject);
            source = rgb.get();
        }
        reduced.reset(FreeImage_ColorQuantize(source, FIQ_WUQUANT));
        if (!reduced)
            throw SedimoError::fileAccess(path, kObject);
        current = reduced.get();
    }
    const QByteArray native = nativePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(native.constData());
    if (format == FIF_UNKNOWN || !FreeImage_Save(format, current, native.constData(), 0))
        throw SedimoError::fileAccess(path, kObject);
}

Bitmap loadPicture(const QString &path)
{
    const QByteArray native = nativePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(native.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(native.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return {};
    return Bitmap(FreeImage_Load(format, native.constData(), 0));
}

} // namespace

QSize previewSize(int width, int height)
{
    if (width <= kPreviewSide && height <= kPreviewSide)
        return QSize(width, height);
    // other * 1024 / longest, rounded half to even, in whole numbers.
    const auto scaled = [](qint64 other, qint64 longest) {
        const qint64 num = other * kPreviewSide;
        qint64 q = num / longest;
        const qint64 twiceRest = 2 * (num % longest);
        if (twiceRest > longest || (twiceRest == longest && (q & 1)))
            ++q;
        return int(qMax<qint64>(q, 1));
    };
    if (width > height)
        return QSize(kPreviewSide, scaled(height, width));
    return QSize(scaled(width, height), kPreviewSide);
}

void SavePicsToOracle(const QString &folder, const QString &fileName, qint32 quellID,
                      bool archive)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Public Sub SavePicsToOracle(strFolder, "
                                                 "strFileName, lngQuellID, blnArchive)"));
    QString dir;
    if (!scope.step([&] {
            checkBareName(fileName);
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
        if (!scope.step([&] { thumb = inDir + baseName(fileName) + QStringLiteral("T.jpg"); }))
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

    Bitmap picture;
    scope.step([&] { picture = loadPicture(picturePath); });
    if (scope.left() || !picture)
        return;

    const bool isJpeg =
        FreeImage_GetFileType(nativePath(dir + fileName).constData(), 0) == FIF_JPEG;
    const int width = int(FreeImage_GetWidth(picture.get()));
    const int height = int(FreeImage_GetHeight(picture.get()));
    const QSize size = previewSize(width, height);
    const bool ownPreview = isJpeg && size == QSize(width, height);

    QString previewName = fileName;
    if (!ownPreview) {
        if (!scope.step([&] {
                previewName = baseName(fileName) + QStringLiteral("PREV_1024.jpg");
                checkInside(dir + previewName, dir);
                writePreview(picture.get(), size, dir + previewName);
            }))
            return;
    }
    picture.reset();

    if (!store(dir + previewName, dir, BlobPreview, true))
        return;
    storeThumbnail(archive ? archiveDir : dir, !archive);
}

} // namespace mDBHelper
